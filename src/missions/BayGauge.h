#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

class Camera;

// Holds the shared parking gauge (a ring on the HUD) over the bay the bus stands in, `lift`
// metres above the bay's centre as the full-screen camera sees it, so the player reads the gauge
// at the stop rather than over the bus. The `hint` under the ring ("Hold still") shows only while
// the gauge fills. Where the bay is behind the camera the gauge stays where it was.
//
// Scene fields: hint (none), lift (5).
class BayGauge : public Script {
    BUSWAY_COMPONENT(BayGauge)

  public:
    static void describe(Describe<BayGauge>& d);

    Ref<Text> hint;
    float lift = 5.0f;

    void onLateFrame() override;
};

// Where `world` lands on the HUD's layout screen (reference pixels from its centre) through
// `camera` on a layout screen of `screen`; none behind the camera.
std::optional<glm::vec2> layoutPointOf(const Camera& camera, const glm::vec3& world,
                                       glm::vec2 screen);

}  // namespace busway
