/*
 * Opens and closes the objective dialog, and lets its OK button hand over to the level
 * controller's skip button. OK also sets the time scale to 1 and plays the click.
 */
#include "level/ObjectiveDialogScript.h"

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/ButtonClick.h"

namespace busway {

void ObjectiveDialogScript::describe(Describe<ObjectiveDialogScript>& d) {
    d.field("ObjectiveDialog", &ObjectiveDialogScript::ObjectiveDialog);
    d.method("ShowObjectiveDialog", &ObjectiveDialogScript::ShowObjectiveDialog);
    d.method("HideObjectiveDialog", &ObjectiveDialogScript::HideObjectiveDialog);
    d.method("OkButtonClicked", &ObjectiveDialogScript::OkButtonClicked);
}

void ObjectiveDialogScript::ShowObjectiveDialog() {
    ObjectiveDialog->setActive(true);
}

void ObjectiveDialogScript::HideObjectiveDialog() {
    ObjectiveDialog->setActive(false);
}

void ObjectiveDialogScript::OkButtonClicked() {
    Time::setScale(1.0f);
    playButtonClick();
    // The button is reached through the controller, so a scene without one gets a logged error and
    // no skip button.
    if (auto* controller = Engine::current().findOfType<GameplayScript>())
        controller->skipbutton->setActive(true);
    else
        Log::error("ObjectiveDialogScript on \"" + pathOf(object()) +
                   "\": the scene has no GameplayScript whose skip button OK could show");
    // Runs in both cases, so the dialog closes even when no controller was found.
    HideObjectiveDialog();
}

}  // namespace busway
