#include "missions/BayGauge.h"

#include "missions/FinalPositionScript.h"
#include "missions/ParkingPositionScript.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace busway {

void BayGauge::describe(Describe<BayGauge>& d) {
    d.field("hint", &BayGauge::hint);
    d.field("offset", &BayGauge::offset);
}

namespace {

template <class Bay>
bool holdsTheBus(const SceneObject& object) {
    const Bay* bay = object.get<Bay>();
    return bay && bay->isInParkingPosition;
}

bool holdsTheBus(const SceneObject& bay) {
    return bay.activeInHierarchy() &&
           (holdsTheBus<ParkingPositionScript>(bay) || holdsTheBus<FinalPositionScript>(bay));
}

// The bay whose gauge this is: the one the bus stands in.
template <class Bay>
SceneObject* occupiedBay(SceneObject* found) {
    if (found) return found;
    for (Bay* bay : Engine::current().findAllOfType<Bay>())
        if (bay->isInParkingPosition) return &bay->object();
    return nullptr;
}

// The camera that draws last over the whole screen: the driving camera, or a bay's fixed view.
const Camera* screenCamera() {
    const Camera* last = nullptr;
    for (const Camera* camera : Camera::drawOrder())
        if (camera->viewport.z >= 0.99f && camera->viewport.w >= 0.99f) last = camera;
    return last;
}

}  // namespace

std::optional<glm::vec2> layoutPointOf(const Camera& camera, const glm::vec3& world,
                                       glm::vec2 screen) {
    const glm::vec4 clip =
        camera.projectionMatrix(screen.x / screen.y) * camera.viewMatrix() * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-4f) return std::nullopt;
    return glm::vec2(clip.x / clip.w, clip.y / clip.w) * screen * 0.5f;
}

void BayGauge::onLateFrame() {
    auto* rect = object().get<UiRect>();
    auto* ring = object().get<Image>();
    if (hint && ring) {
        const float fill = ring->fillAmount();
        hint->object().setActive(fill > 0.0f && fill < 1.0f);
    }
    // The gauge shows for as long as the bus stands in one bay: looked for once, not every frame.
    if (!bay_ || !holdsTheBus(*bay_))
        bay_ = occupiedBay<FinalPositionScript>(occupiedBay<ParkingPositionScript>(nullptr));
    const SceneObject* bay = bay_.get();
    const Camera* camera = screenCamera();
    if (!rect || !bay || !camera) return;
    const glm::vec3 beside = bay->transform().transformPoint(offset);
    if (auto point = layoutPointOf(*camera, beside, layoutScreen()))
        rect->setAnchoredPosition(*point);
}

}  // namespace busway
