#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

class Camera;

// Holds the shared parking gauge (a ring on the HUD) at the bay the bus stands in, at `offset`
// (metres in the bay's own axes: beside the bus by the kerb and up) as the full-screen camera
// sees it, so the player reads the gauge at the stop rather than over the bus. The `hint` under
// the ring ("Hold still") shows only while the gauge fills. Where that point is behind the camera
// the gauge stays where it was.
//
// Scene fields: hint (none), offset ([3.5, 3, 0]).
class BayGauge : public Script {
    BUSWAY_COMPONENT(BayGauge)

  public:
    static void describe(Describe<BayGauge>& d);

    Ref<Text> hint;
    glm::vec3 offset{3.5f, 3.0f, 0.0f};

    void onLateFrame() override;

  private:
    Ref<SceneObject> bay_;  // the bay the bus stood in last frame
};

// Where `world` lands on the HUD's layout screen (reference pixels from its centre) through
// `camera` on a layout screen of `screen`; none behind the camera.
std::optional<glm::vec2> layoutPointOf(const Camera& camera, const glm::vec3& world,
                                       glm::vec2 screen);

}  // namespace busway
