#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "art/ArtParts.h"
#include "art/Palette.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

struct WheelShape {
    float radius, width;
    float rim;  // rim radius as a share of the wheel's
    int holes;  // dark openings around the hub, so a turning wheel shows it turns
    glm::vec3 rimColour;
};

// A cylinder lying along X, centred on the origin.
glm::mat4 alongX(float width) {
    return glm::translate(glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), {0, 0, 1}),
                          {0.0f, -width * 0.5f, 0.0f});
}

MeshData makeWheel(const WheelShape& w) {
    MeshBuilder b;
    b.setColor(palette::kTyre);
    b.append(makeCylinder(w.radius, w.width, 20), alongX(w.width));
    // The rim stands a little proud of the sidewall on both sides, so left and right wheels
    // are the same mesh.
    const float rimWidth = w.width + 0.02f;
    b.setColor(w.rimColour);
    b.append(makeCylinder(w.radius * w.rim, rimWidth, 16), alongX(rimWidth));
    b.setColor(w.rimColour * 0.75f);
    b.append(makeCylinder(w.radius * 0.16f, rimWidth + 0.04f, 10), alongX(rimWidth + 0.04f));
    b.setColor(palette::kTrim);
    const float holeRadius = w.radius * w.rim * 0.62f;
    const glm::vec3 hole(rimWidth + 0.02f, w.radius * 0.12f, w.radius * 0.2f);
    for (int i = 0; i < w.holes; ++i) {
        const float angle =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(w.holes);
        const glm::mat4 place = glm::scale(
            glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, holeRadius * std::sin(angle),
                                                         holeRadius * std::cos(angle)}),
                        -angle, {1, 0, 0}),
            hole);
        b.append(makeBox(glm::vec3(1.0f)), place);
    }
    return std::move(b).build();
}

}  // namespace

void registerWheels(AssetRegistry& registry) {
    // The bus wheel is the unit the prefabs scale per bus; the car wheel is life-size.
    registry.addProceduralMesh("mesh/bus_wheel",
                               makeWheel({0.5f, 0.3f, 0.62f, 8, palette::kMetal}));
    registry.addProceduralMesh("mesh/car_wheel",
                               makeWheel({0.32f, 0.2f, 0.66f, 5, palette::kMetal * 0.9f}));
}

}  // namespace busway::art
