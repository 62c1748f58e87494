#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "art/ArtParts.h"
#include "art/Palette.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

constexpr glm::vec3 kRampDeck{0.95f, 0.55f, 0.1f};
constexpr glm::vec3 kRampSide{0.3f, 0.3f, 0.34f};
constexpr glm::vec3 kHazard{0.12f, 0.12f, 0.13f};

// A ramp 1 wide (x -0.5..0.5) and 1 long (z 0..1) whose deck rises along `height(z)` from 0 at
// z = 0 to 1 at z = 1, with a plain back: scaled in the scene, and its collider built from the
// same mesh. Dark chevrons on the deck make the run-up read at speed.
MeshData makeRamp(float (*height)(float)) {
    constexpr int kSteps = 12;
    MeshBuilder b;
    auto deck = [&](float x, int i) {
        const float z = static_cast<float>(i) / kSteps;
        return glm::vec3(x, height(z), z);
    };
    for (int i = 0; i < kSteps; ++i) {
        const glm::vec3 a = deck(-0.5f, i), c = deck(0.5f, i);
        const glm::vec3 d = deck(-0.5f, i + 1), e = deck(0.5f, i + 1);
        const glm::vec3 up = glm::cross(a - c, e - c);
        b.setColor(i % 3 == 1 ? kHazard : kRampDeck);
        b.addQuadFacing(a, c, e, d, up);
        b.setColor(kRampSide);
        b.addQuadFacing(a, d, {-0.5f, 0, d.z}, {-0.5f, 0, a.z}, {-1, 0, 0});
        b.addQuadFacing(c, e, {0.5f, 0, e.z}, {0.5f, 0, c.z}, {1, 0, 0});
    }
    b.setColor(kRampSide);
    b.addQuadFacing({-0.5f, 0, 1}, {0.5f, 0, 1}, {0.5f, 1, 1}, {-0.5f, 1, 1}, {0, 0, 1});
    b.addQuadFacing({-0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 1}, {-0.5f, 0, 1}, {0, -1, 0});
    return std::move(b).build();
}

// A kicker curves up from flat, so a long bus's overhang clears the start of the run-up; a
// wedge is a straight slope, for landings.
float kicker(float z) {
    return z * z;
}
float wedge(float z) {
    return z;
}

// A ring of radius 1 round the z axis (it faces along z), its tube `tube` thick.
MeshData makeRing(float tube) {
    MeshBuilder b;
    constexpr int kAround = 32;
    constexpr int kTube = 8;
    auto at = [&](int i, int j) {
        const float u = glm::two_pi<float>() * static_cast<float>(i) / kAround;
        const float v = glm::two_pi<float>() * static_cast<float>(j) / kTube;
        const glm::vec3 centre{std::cos(u), std::sin(u), 0.0f};
        return centre * (1.0f + tube * std::cos(v)) + glm::vec3(0, 0, tube * std::sin(v));
    };
    for (int i = 0; i < kAround; ++i) {
        // Stripes every quarter turn, as on a circus hoop.
        b.setColor((i / 4) % 2 == 0 ? glm::vec3(0.9f, 0.15f, 0.12f) : palette::kWhite);
        for (int j = 0; j < kTube; ++j) {
            const float u = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / kAround;
            const glm::vec3 ringCentre{std::cos(u), std::sin(u), 0.0f};
            const glm::vec3 p = at(i, j), q = at(i + 1, j), r = at(i + 1, j + 1), s = at(i, j + 1);
            b.addQuadFacing(p, q, r, s, (p + r) * 0.5f - ringCentre);
        }
    }
    return std::move(b).build();
}

// A basket: a hoop of radius 1 on y = 0 over an open net that narrows to 0.6 at y = -1.2.
MeshData makeBasket() {
    MeshBuilder b;
    b.setColor(glm::vec3(0.95f, 0.45f, 0.1f));
    b.append(makeRing(0.07f), glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {1, 0, 0}));
    b.setColor(palette::kWhite);
    b.appendAt(makeFrustum(0.6f, 0.98f, 1.2f, 16, false), {0.0f, -1.2f, 0.0f});
    return std::move(b).build();
}

// A cannon barrel along +z, 1 long and 1 across at the muzzle, on a squat carriage.
MeshData makeCannon() {
    MeshBuilder b;
    b.setColor(glm::vec3(0.2f, 0.22f, 0.26f));
    const glm::mat4 along = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {1, 0, 0});
    b.append(makeFrustum(0.42f, 0.5f, 1.0f, 20, false), along);
    // The bore, seen from inside as the bus drives in.
    constexpr int kSides = 20;
    b.setColor(glm::vec3(0.08f, 0.08f, 0.1f));
    for (int i = 0; i < kSides; ++i) {
        const auto at = [](int k, float radius, float z) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / kSides;
            return glm::vec3(radius * std::cos(a), radius * std::sin(a), z);
        };
        const glm::vec3 p = at(i, 0.41f, 0.0f), q = at(i + 1, 0.41f, 0.0f);
        const glm::vec3 r = at(i + 1, 0.49f, 1.0f), t = at(i, 0.49f, 1.0f);
        b.addQuadFacing(p, q, r, t, -(p + r) * glm::vec3(1.0f, 1.0f, 0.0f));
    }
    b.setColor(palette::kMarking);
    b.append(makeFrustum(0.51f, 0.53f, 0.08f, 20, false),
             glm::translate(glm::mat4(1.0f), {0, 0, 0.92f}) * along);
    b.setColor(glm::vec3(0.45f, 0.28f, 0.15f));
    b.appendAt(makeBox(glm::vec3(1.0f)), {0.0f, -0.55f, 0.4f}, {0.9f, 0.2f, 0.9f});
    return std::move(b).build();
}

}  // namespace

void registerStuntProps(AssetRegistry& registry) {
    registry.addProceduralMesh("mesh/stunt_ramp", makeRamp(kicker));
    registry.addProceduralMesh("mesh/stunt_wedge", makeRamp(wedge));
    registry.addProceduralMesh("mesh/stunt_ring", makeRing(0.06f));
    registry.addProceduralMesh("mesh/stunt_basket", makeBasket());
    registry.addProceduralMesh("mesh/stunt_cannon", makeCannon());
}

}  // namespace busway::art
