/*
 * Moves on to the next checkpoint group each time a checkpoint is entered. onTriggerEnter raises
 * the index to 1, and enableNextCheckPoint shows that child and puts the index back to 0.
 */
#include "level/CheckPointScript.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void CheckPointScript::onStart() {
    checkpointcount = 0;
    checkpointParent = Engine::current().find(names::checkpoints);
}

void CheckPointScript::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::checkpoint)) return;
    Transform* group = other.object().transform().parent();
    if (!group)
        throw std::logic_error("checkpoint \"" + pathOf(other.object()) +
                               "\" is not inside a checkpoint group");
    checkpointcount += 1;
    enableNextCheckPoint();
    group->object().setActive(false);
    // Detached only after the next group is shown, since this shifts the children: with A, B and
    // C, passing A shows B, which then becomes child 0.
    group->setParent(nullptr);
}

void CheckPointScript::enableNextCheckPoint() {
    Transform& groups = checkpointParent->transform();
    // Past the last checkpoint there is nothing to show; the passed group still goes.
    if (static_cast<std::size_t>(checkpointcount) < groups.childCount())
        groups.child(checkpointcount).object().setActive(true);
    checkpointcount -= 1;
}

}  // namespace busway
