/*
 * Turns collisions with tagged boxes into a count that drives the counter text, the notice, the
 * next objective and the driving buttons.
 */
#include "level/Level1Script.h"

#include <string>

#include "level/GameplayScript.h"
#include "level/HudNotice.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void Level1Script::describe(Describe<Level1Script>& d) {
    d.field("boxCount", &Level1Script::boxCount);
    d.field("nextObjective", &Level1Script::nextObjective);
    d.field("countSound", &Level1Script::countSound);
    d.field("allCountedMessage", &Level1Script::allCountedMessage);
}

void Level1Script::onStart() {
    totalbox = 0;
}

void Level1Script::onCollisionEnter(Collision& collision) {
    SceneObject& box = collision.collider->object();
    if (!box.compareTag(tags::box)) return;
    // Without its tag the box fails the test above, so its later collisions do not count again.
    box.setTag(tags::Untagged);
    if (totalbox < kBoxes) {
        totalbox += 1;
        boxCount->setText(std::to_string(totalbox) + " /" + std::to_string(kBoxes));
        // Boxes 1 to 19 pass an empty message, so they play the sound without replacing the
        // notice's text.
        if (auto* notice = Engine::current().findOfType<HudNotice>())
            notice->notify(totalbox == kBoxes ? allCountedMessage : std::string(), countSound);
        if (totalbox == kBoxes && nextObjective) nextObjective->setActive(true);
    }
    // A box hit after the twentieth still gets here and hides the buttons again, but no longer
    // changes the count.
    if (totalbox == kBoxes) {
        Ref<GameplayScript> controller = Engine::current().findOfType<GameplayScript>();
        controller->HideGameButtons();
    }
}

}  // namespace busway
