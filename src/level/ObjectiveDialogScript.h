#pragma once

#include "platform/core/Script.h"

namespace busway {

// The objective dialog every level opens with. Its OK lets game time run and offers the level
// controller's skip button, which starts the drive.
class ObjectiveDialogScript : public Script {
    BUSWAY_COMPONENT(ObjectiveDialogScript)

  public:
    static void describe(Describe<ObjectiveDialogScript>& d);

    Ref<SceneObject> ObjectiveDialog;

    void ShowObjectiveDialog();
    void HideObjectiveDialog();
    void OkButtonClicked();
};

}  // namespace busway
