#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "art/ArtParts.h"
#include "art/Palette.h"
#include "platform/render/mesh/FarMeshes.h"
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

// Beyond this (for the unit bus wheel) the holes are a pixel or two and the tyre's facets
// stray under a pixel: far wheels are a plain tyre and rim.
constexpr float kWheelFarFrom = 25.0f;

MeshData makeWheel(const WheelShape& w, Detail detail) {
    const bool near = detail == Detail::Near;
    MeshBuilder b;
    b.setColor(palette::kTyre);
    b.append(makeCylinder(w.radius, w.width, near ? 20 : 8), alongX(w.width));
    // The rim stands a little proud of the sidewall on both sides, so left and right wheels
    // are the same mesh.
    const float rimWidth = w.width + 0.02f;
    b.setColor(w.rimColour);
    b.append(makeCylinder(w.radius * w.rim, rimWidth, near ? 16 : 8), alongX(rimWidth));
    if (!near) return std::move(b).build();
    b.setColor(w.rimColour * 0.75f);
    b.append(makeCylinder(w.radius * 0.16f, rimWidth + 0.04f, 10), alongX(rimWidth + 0.04f));
    b.setColor(palette::kTrim);
    // The holes are dark patches a hair off each face of the rim: their edges would be a
    // centimetre deep, too thin to see.
    const float holeRadius = w.radius * w.rim * 0.62f;
    const float face = rimWidth * 0.5f + 0.01f;
    for (int i = 0; i < w.holes; ++i) {
        const float angle =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(w.holes);
        const glm::vec3 radial(0.0f, std::sin(angle), std::cos(angle));
        const glm::vec3 across(0.0f, std::cos(angle), -std::sin(angle));
        for (float side : {-1.0f, 1.0f})
            b.addRect(glm::vec3(side * face, 0.0f, 0.0f) + radial * holeRadius,
                      across * (w.radius * 0.06f), radial * (w.radius * 0.1f), {side, 0, 0});
    }
    return std::move(b).build();
}

}  // namespace

void registerWheels(AssetRegistry& registry) {
    // The bus wheel is the unit the prefabs scale per bus; the car wheel is life-size.
    const WheelShape bus{0.5f, 0.3f, 0.62f, 8, palette::kMetal};
    const WheelShape car{0.32f, 0.2f, 0.66f, 5, palette::kMetal * 0.9f};
    registry.addProceduralMesh("mesh/bus_wheel", makeWheel(bus, Detail::Near));
    addFarMesh(registry, "mesh/bus_wheel", makeWheel(bus, Detail::Far), kWheelFarFrom);
    registry.addProceduralMesh("mesh/car_wheel", makeWheel(car, Detail::Near));
    addFarMesh(registry, "mesh/car_wheel", makeWheel(car, Detail::Far),
               kWheelFarFrom * car.radius / bus.radius);
}

}  // namespace busway::art
