#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

// The minimap's two ways up, switched by the button it sits on. Heading-up (the default) the map
// camera keeps the pose the scene gives it under the bus pointer, so it turns with the bus;
// north-up it stays the same height above the pointer with north (+z) at the top of the map,
// and the pointer's arrow shows the heading. The player's choice is kept as "MapNorthUp"; the
// button's `label` names the way up that shows. In a level without a minimap the button hides,
// and so does the map's `frame`, which would otherwise show an empty box.
//
// Scene fields: mapCamera (none), label (none), frame (none).
class MinimapView : public Script {
    BUSWAY_COMPONENT(MinimapView)

  public:
    static void describe(Describe<MinimapView>& d);

    Ref<SceneObject> mapCamera;
    Ref<Text> label;
    Ref<SceneObject> frame;

    void ToggleNorthUp();
    bool northUp() const { return northUp_; }

    void onStart() override;
    void onLateFrame() override;

  private:
    void showLabel();

    bool northUp_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace busway
