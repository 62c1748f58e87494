/*
 * Turns a trigger entry into a HUD notice; the tag is compared first, so the engine is searched
 * for a HudNotice only when a collider tagged reactsTo enters.
 */
#include "level/TriggerFeedback.h"

#include "level/HudNotice.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace busway {

void TriggerFeedback::describe(Describe<TriggerFeedback>& d) {
    d.field("reactsTo", &TriggerFeedback::reactsTo);
    d.field("message", &TriggerFeedback::message);
    d.field("sound", &TriggerFeedback::sound);
}

void TriggerFeedback::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(reactsTo)) return;
    if (auto* notice = Engine::current().findOfType<HudNotice>()) notice->notify(message, sound);
}

}  // namespace busway
