#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "art/ArtParts.h"
#include "art/Palette.h"
#include "platform/render/mesh/Extrude.h"
#include "platform/render/mesh/FarMeshes.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

constexpr glm::vec3 kPost{0.32f, 0.35f, 0.38f};
constexpr glm::vec3 kPaintedWood{0.94f, 0.92f, 0.86f};
constexpr glm::vec3 kStopSign{0.1f, 0.55f, 0.3f};

void box(MeshBuilder& b, const glm::vec3& colour, const glm::vec3& centre, const glm::vec3& size) {
    b.setColor(colour);
    b.appendAt(makeBox(size), centre);
}

// 1.6 deep (x) x 2.6 high x 4 long (z), open towards -X where the road is: a roof, glass back
// and ends, a bench along the back, an advert on one end and the stop's sign pole.
MeshData makeBusShelter() {
    MeshBuilder b;
    for (float x : {-0.7f, 0.7f})
        for (float z : {-1.9f, 1.9f})
            box(b, kPost, {x, 1.25f, z}, {0.08f, 2.5f, 0.08f});
    b.setColor(kPost);
    b.appendAt(makeBevelBox({1.6f, 0.1f, 4.0f}, 0.03f), {0.0f, 2.55f, 0.0f});
    box(b, palette::kGlassLight, {0.7f, 1.35f, 0.0f}, {0.03f, 1.9f, 3.72f});
    box(b, palette::kGlassLight, {0.2f, 1.35f, -1.9f}, {0.9f, 1.9f, 0.03f});
    // The advert end: a lit poster in a frame.
    box(b, kPost, {0.2f, 1.35f, 1.9f}, {0.9f, 1.9f, 0.05f});
    box(b, glm::vec3(0.98f, 0.72f, 0.25f), {0.2f, 1.35f, 1.93f}, {0.76f, 1.7f, 0.01f});
    box(b, glm::vec3(0.6f, 0.36f, 0.2f), {0.45f, 0.48f, 0.0f}, {0.36f, 0.06f, 3.0f});
    for (float z : {-1.3f, 1.3f})
        box(b, kPost, {0.5f, 0.225f, z}, {0.06f, 0.45f, 0.3f});
    // The pole stands at the kerb end with a round sign on top.
    b.setColor(kPost);
    b.appendAt(makeCylinder(0.04f, 2.2f, 8), {-0.55f, 0.0f, 2.0f});
    b.setColor(kStopSign);
    const glm::mat4 disc = glm::rotate(glm::translate(glm::mat4(1.0f), {-0.55f, 2.35f, 1.97f}),
                                       glm::half_pi<float>(), {1, 0, 0});
    b.append(makeCylinder(0.25f, 0.06f, 16, true, Shading::Flat), disc);
    // The inner disc stands a little proud of both faces.
    b.setColor(palette::kMarking);
    b.append(makeCylinder(0.16f, 0.07f, 16, true, Shading::Flat),
             glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -0.005f}) * disc);
    return std::move(b).build();
}

// Beyond this the lamp's post is two pixels wide and its head's bevel under one: six facets
// and a plain box do.
constexpr float kLampFarFrom = 25.0f;

// A 5 m lamp post on y = 0 whose arm reaches 1.2 m towards -X, over the road.
MeshData makeStreetLamp(Detail detail) {
    const bool near = detail == Detail::Near;
    const int facets = near ? 10 : 6;
    MeshBuilder b;
    b.setColor(kPost);
    b.append(makeCylinder(0.14f, 0.5f, facets));
    b.append(makeFrustum(0.09f, 0.06f, 4.9f, facets));
    b.appendAt(makeBox(glm::vec3(1.0f)), {-0.6f, 4.85f, 0.0f}, {1.3f, 0.08f, 0.08f});
    const glm::vec3 head(0.6f, 0.15f, 0.32f);
    b.appendAt(near ? makeBevelBox(head, 0.04f) : makeBox(head), {-1.15f, 4.9f, 0.0f});
    b.setColor(palette::kHeadlight);
    b.addRect({-1.15f, 4.82f, 0.0f}, {0.25f, 0, 0}, {0, 0, 0.12f}, {0, -1, 0});
    return std::move(b).build();
}

// A 2 m road barrier, 1 m high: a red and white striped beam on two feet.
MeshData makeBarrier() {
    MeshBuilder b;
    for (float x : {-0.85f, 0.85f}) {
        box(b, kPost, {x, 0.45f, 0.0f}, {0.08f, 0.9f, 0.08f});
        box(b, kPost, {x, 0.04f, 0.0f}, {0.16f, 0.08f, 0.6f});
    }
    const int stripes = 8;
    for (int i = 0; i < stripes; ++i) {
        const float x = -1.0f + (static_cast<float>(i) + 0.5f) * 2.0f / stripes;
        box(b, i % 2 == 0 ? glm::vec3(0.86f, 0.12f, 0.1f) : palette::kWhite, {x, 0.85f, 0.0f},
            {2.0f / stripes, 0.3f, 0.06f});
    }
    return std::move(b).build();
}

// A 0.7 m traffic cone with a white band, on a square base.
MeshData makeTrafficCone() {
    MeshBuilder b;
    box(b, palette::kTrim, {0.0f, 0.02f, 0.0f}, {0.4f, 0.04f, 0.4f});
    b.setColor(glm::vec3(1.0f, 0.45f, 0.08f));
    b.appendAt(makeCone(0.17f, 0.66f, 14), {0.0f, 0.04f, 0.0f});
    // The band hugs the cone between 0.3 and 0.45 of its height, a hair outside it.
    const auto radiusAt = [](float t) { return 0.17f * (1.0f - t) + 0.004f; };
    b.setColor(palette::kWhite);
    b.appendAt(makeFrustum(radiusAt(0.3f), radiusAt(0.45f), 0.66f * 0.15f, 14, false),
               {0.0f, 0.04f + 0.66f * 0.3f, 0.0f});
    return std::move(b).build();
}

// Beyond this the pickets' 2.5 cm edges are under a pixel: far pickets are flat boards.
constexpr float kFenceFarFrom = 20.0f;

// A 4 m picket fence segment along X, 1 m high, centred on the origin.
MeshData makeFence(Detail detail) {
    MeshBuilder b;
    for (float x : {-1.95f, 1.95f})
        box(b, kPaintedWood * 0.85f, {x, 0.55f, 0.0f}, {0.1f, 1.1f, 0.1f});
    for (float y : {0.3f, 0.75f})
        box(b, kPaintedWood, {0.0f, y, -0.05f}, {3.9f, 0.08f, 0.04f});
    // Pointed pickets: a board with a gable on top.
    const int pickets = 14;
    const float half = 0.045f, top = 0.9f, back = -0.0975f, front = -0.0725f;
    b.setColor(kPaintedWood);
    for (int i = 0; i < pickets; ++i) {
        const float x = -1.75f + static_cast<float>(i) * 3.5f / (pickets - 1);
        const std::vector<glm::vec2> board = {{x - half, 0.05f},
                                              {x + half, 0.05f},
                                              {x + half, top},
                                              {x, top + 0.08f},
                                              {x - half, top}};
        if (detail == Detail::Near) {
            appendExtrusion(b, board, ExtrudeAxis::Z, back, front);
            continue;
        }
        for (const float z : {back, front}) {
            const auto at = [&](std::size_t k) { return glm::vec3(board[k], z); };
            const glm::vec3 out(0.0f, 0.0f, z == front ? 1.0f : -1.0f);
            for (std::size_t k = 1; k + 1 < board.size(); ++k)
                b.addTriangleFacing(at(0), at(k), at(k + 1), out);
        }
    }
    return std::move(b).build();
}

}  // namespace

void registerProps(AssetRegistry& registry) {
    registry.addProceduralMesh("mesh/bus_shelter", makeBusShelter());
    registry.addProceduralMesh("mesh/street_lamp", makeStreetLamp(Detail::Near));
    addFarMesh(registry, "mesh/street_lamp", makeStreetLamp(Detail::Far), kLampFarFrom);
    registry.addProceduralMesh("mesh/barrier", makeBarrier());
    registry.addProceduralMesh("mesh/traffic_cone", makeTrafficCone());
    registry.addProceduralMesh("mesh/fence", makeFence(Detail::Near));
    addFarMesh(registry, "mesh/fence", makeFence(Detail::Far), kFenceFarFrom);
}

}  // namespace busway::art
