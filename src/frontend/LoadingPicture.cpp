/*
 * Looks the object up by name on each call; a missing object and a missing image end alike, in a
 * log line and a plain return to the caller.
 */
#include "frontend/LoadingPicture.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace busway {

void showLoadingPicture() {
    SceneObject* loading = Engine::current().find("Loading");
    Image* picture = loading ? loading->get<Image>() : nullptr;
    if (!picture) {
        Log::error("The scene has no \"Loading\" object with an image to show while it loads");
        return;
    }
    picture->setEnabled(true);
}

}  // namespace busway
