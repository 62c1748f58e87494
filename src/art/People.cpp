#include "art/ArtParts.h"
#include "platform/render/mesh/FarMeshes.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

struct Outfit {
    const char* name;
    glm::vec3 skin, shirt, trousers, hair;
};

// A few passers-by, so a queue at a stop is not a row of twins.
constexpr Outfit kOutfits[] = {
    {"mesh/person",
     {0.94f, 0.76f, 0.6f},
     {0.2f, 0.55f, 0.85f},
     {0.22f, 0.24f, 0.32f},
     {0.3f, 0.2f, 0.12f}},
    {"mesh/person_2",
     {0.78f, 0.56f, 0.4f},
     {0.86f, 0.3f, 0.25f},
     {0.35f, 0.3f, 0.24f},
     {0.12f, 0.1f, 0.09f}},
    {"mesh/person_3",
     {0.55f, 0.38f, 0.26f},
     {0.95f, 0.78f, 0.25f},
     {0.18f, 0.3f, 0.5f},
     {0.1f, 0.08f, 0.07f}},
};
constexpr glm::vec3 kShoes{0.16f, 0.11f, 0.08f};
constexpr glm::vec3 kEyes{0.08f, 0.08f, 0.1f};
// Beyond this the eyes are under a pixel and the torso's bevel too: far figures leave them out
// and have a coarser head.
constexpr float kPersonFarFrom = 30.0f;

// Limbs are plain blocks; only the torso gets bevelled edges, which keeps the figure well
// under 600 vertices for crowds at the stops.
void part(MeshBuilder& b, const glm::vec3& colour, const glm::vec3& centre, const glm::vec3& size) {
    b.setColor(colour);
    b.appendAt(makeBox(size), centre);
}

// 1.8 m tall, feet on y = 0, looking along +Z: blocky enough to read from a chase camera.
MeshData makePerson(const Outfit& o, Detail detail) {
    const bool near = detail == Detail::Near;
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        part(b, kShoes, {side * 0.1f, 0.045f, 0.03f}, {0.13f, 0.09f, 0.27f});
        part(b, o.trousers, {side * 0.1f, 0.49f, 0.0f}, {0.15f, 0.82f, 0.18f});
        part(b, o.shirt, {side * 0.275f, 1.18f, 0.0f}, {0.11f, 0.56f, 0.13f});
        part(b, o.skin, {side * 0.275f, 0.85f, 0.0f}, {0.09f, 0.13f, 0.1f});
        if (near) part(b, kEyes, {side * 0.045f, 1.665f, 0.125f}, {0.035f, 0.025f, 0.02f});
    }
    b.setColor(o.shirt);
    const glm::vec3 torso(0.44f, 0.62f, 0.25f);
    b.appendAt(near ? makeBevelBox(torso, 0.04f) : makeBox(torso), {0.0f, 1.16f, 0.0f});
    b.setColor(o.skin);
    b.appendAt(makeCylinder(0.06f, 0.12f, near ? 8 : 5), {0.0f, 1.44f, 0.0f});
    b.appendAt(near ? makeSphere(0.13f, 10, 6) : makeSphere(0.13f, 6, 4), {0.0f, 1.64f, 0.0f});
    part(b, o.hair, {0.0f, 1.75f, -0.01f}, {0.27f, 0.1f, 0.27f});
    part(b, o.hair, {0.0f, 1.66f, -0.1f}, {0.27f, 0.2f, 0.08f});
    return std::move(b).build();
}

}  // namespace

void registerPeople(AssetRegistry& registry) {
    for (const Outfit& outfit : kOutfits) {
        registry.addProceduralMesh(outfit.name, makePerson(outfit, Detail::Near));
        addFarMesh(registry, outfit.name, makePerson(outfit, Detail::Far), kPersonFarFrom);
    }
}

}  // namespace busway::art
