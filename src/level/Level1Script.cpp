#include "level/Level1Script.h"

#include <string>

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void Level1Script::describe(Describe<Level1Script>& d) {
    d.field("boxCount", &Level1Script::boxCount);
}

void Level1Script::onStart() {
    totalbox = 0;
}

void Level1Script::onCollisionEnter(Collision& collision) {
    SceneObject& box = collision.collider->object();
    if (!box.compareTag(tags::box)) return;
    box.setTag(tags::Untagged);
    if (totalbox < kBoxes) {
        totalbox += 1;
        boxCount->setText(std::to_string(totalbox) + " /" + std::to_string(kBoxes));
    }
    if (totalbox == kBoxes) {
        Ref<GameplayScript> controller = Engine::current().findOfType<GameplayScript>();
        controller->HideGameButtons();
    }
}

}  // namespace busway
