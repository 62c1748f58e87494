/*
 * Keeps one pill in step with the device's current toast, rebuilding it only when the toast
 * changes. The time shown counts as well as the text, so a repeated message gets a fresh pill.
 */
#include "platform/device/ToastOverlay.h"

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"

namespace busway {

using namespace uibuild;

void ToastOverlay::tweenPhase() {
    const std::optional<Device::Toast> toast = Device::currentToast();
    const bool same = toast && pill_ && toast->text == shown_ && toast->shownAt == shownAt_;
    if (same) return;
    Engine& engine = Engine::current();
    if (pill_) engine.destroy(*pill_);
    // Cleared before the early return, so an ended toast leaves no pill to destroy again.
    pill_ = {};
    if (!toast) return;
    if (!root_) root_ = &canvas(engine.persistentScene(), kRootName, kSortOrder);
    SceneObject& pill = panel(*root_, "Toast", cornered({900.0f, 64.0f}, {0.5f, 0.0f}, 60.0f),
                              {0.1f, 0.1f, 0.12f, 0.9f});
    pill.get<Image>()->setRaycastTarget(false);  // presses go through to what lies under it
    label(pill, "Text", filling(8.0f), toast->text, 24);
    pill_ = &pill;
    shown_ = toast->text;
    shownAt_ = toast->shownAt;
}

}  // namespace busway
