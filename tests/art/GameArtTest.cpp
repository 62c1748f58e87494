#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/mesh/FarMeshes.h"
#include "platform/render/mesh/MeshMeasure.h"
#include "tests/art/ArtFixture.h"
#include "tests/platform/render/mesh/MeshChecks.h"

namespace busway::meshtest {
namespace {

// Every mesh name scenes are written against (and the extra passers-by), with the size each
// model is meant to have, give or take a tenth (x, y, z; 0 where it is free, and for the unit
// primitives, which their own tests measure exactly), and the vertex budget that keeps a town
// cheap to draw.
struct ModelCase {
    const char* name;
    glm::vec3 size;
    std::size_t budget;
};

const ModelCase kModels[] = {
    {"mesh/bevel_box", {0, 0, 0}, 200},
    {"mesh/cylinder", {0, 0, 0}, 200},
    {"mesh/sphere", {0, 0, 0}, 400},
    {"mesh/plane", {0, 0, 0}, 100},
    {"mesh/capsule", {0, 0, 0}, 400},
    {"mesh/cone", {0, 0, 0}, 200},
    {"mesh/bus_1", {2.3f, 2.45f, 8.5f}, 3000},
    {"mesh/bus_2", {2.5f, 2.65f, 12}, 3000},
    {"mesh/bus_3", {2.5f, 2.95f, 12.5f}, 3000},
    {"mesh/bus_4", {2.55f, 3.15f, 13.5f}, 3000},
    {"mesh/bus_wheel", {0, 1, 1}, 600},
    {"mesh/car_wheel", {0, 0.64f, 0.64f}, 600},
    {"mesh/person", {0, 1.8f, 0}, 600},
    {"mesh/person_2", {0, 1.8f, 0}, 600},
    {"mesh/person_3", {0, 1.8f, 0}, 600},
    {"mesh/car", {1.8f, 0, 4.2f}, 1500},
    {"mesh/tree", {0, 5, 0}, 300},
    {"mesh/bus_shelter", {1.6f, 2.6f, 4}, 800},
    {"mesh/house", {8, 6, 8}, 500},
    {"mesh/shop", {10, 5, 9}, 800},
    {"mesh/office", {12, 18, 12}, 800},
    {"mesh/street_lamp", {0, 5, 0}, 400},
    {"mesh/road_straight", {10, 0.1f, 10}, 100},
    {"mesh/road_junction", {10, 0.1f, 10}, 100},
    {"mesh/arrow", {0.76f, 1, 0.76f}, 200},
    {"mesh/bay_marking", {1, 0, 1}, 400},
    {"mesh/barrier", {2, 1, 0}, 600},
    {"mesh/traffic_cone", {0.4f, 0.7f, 0.4f}, 300},
    {"mesh/fence", {4, 1.1f, 0}, 800},
    {"mesh/tunnel_shell", {29, 8.6f, 45.2f}, 600},
    {"mesh/tunnel_bank", {27.5f, 8.2f, 44}, 100},
    {"mesh/tunnel_lights", {10.5f, 0, 42.4f}, 100},
};

TEST_F(GameArtTest, EveryModelIsWellFormedSizedAndWithinBudget) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.name);
        const MeshData& m = mesh(c.name);
        expectWellFormed(m, c.name);
        EXPECT_LE(m.positions.size(), c.budget);
        const glm::vec3 size = meshBounds(m).size();
        for (int axis = 0; axis < 3; ++axis) {
            if (c.size[axis] > 0.0f) {
                EXPECT_NEAR(size[axis], c.size[axis], c.size[axis] * 0.1f) << "axis " << axis;
            }
        }
    }
}

// A far version stands in for its mesh where that looks small, and casts its shadows: it must
// fill the same box (give or take the paint's lift off the walls), with fewer triangles. Road
// tiles are the exception below the road: far ones leave out the skirt under their edges.
TEST_F(GameArtTest, FarVersionsKeepTheirMeshesBoundsWithFewerTriangles) {
    struct FarCase {
        const char* name;
        bool keepsDepth;
    };
    const FarCase withFar[] = {
        {"mesh/house", true},          {"mesh/shop", true},           {"mesh/office", true},
        {"mesh/road_straight", false}, {"mesh/road_junction", false}, {"mesh/bus_wheel", true},
        {"mesh/car_wheel", true},      {"mesh/street_lamp", true},    {"mesh/person", true},
        {"mesh/person_2", true},       {"mesh/person_3", true},       {"mesh/cylinder", true},
        {"mesh/sphere", true},         {"mesh/bevel_box", true}};
    for (const FarCase& c : withFar) {
        SCOPED_TRACE(c.name);
        const FarMesh* far = farMeshOf(c.name);
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(far->name, std::string(c.name) + "/far");
        EXPECT_GT(far->fromMetres, 0.0f);
        const MeshData& near = mesh(c.name);
        const MeshData& simpler = mesh(far->name);
        expectWellFormed(simpler, far->name);
        EXPECT_LT(simpler.indices.size(), near.indices.size());
        const MeshBounds a = meshBounds(near), b = meshBounds(simpler);
        for (int axis = 0; axis < 3; ++axis) {
            if (axis != 1 || c.keepsDepth) {
                EXPECT_NEAR(b.min[axis], a.min[axis], 0.03f) << "axis " << axis;
            }
            EXPECT_NEAR(b.max[axis], a.max[axis], 0.03f) << "axis " << axis;
        }
    }
    EXPECT_EQ(farMeshOf("mesh/box"), nullptr) << "nothing simpler than a box";
}

TEST_F(GameArtTest, ModelsStandWhereScenesPutThem) {
    // Things that stand on the ground start at y = 0; tiles and paint lie on it.
    for (const char* name :
         {"mesh/person", "mesh/tree", "mesh/bus_shelter", "mesh/house", "mesh/shop", "mesh/office",
          "mesh/street_lamp", "mesh/barrier", "mesh/traffic_cone", "mesh/fence", "mesh/arrow",
          "mesh/tunnel_shell", "mesh/tunnel_bank"})
        EXPECT_NEAR(meshBounds(mesh(name)).min.y, 0.0f, 1e-4f) << name;
    EXPECT_NEAR(meshBounds(mesh("mesh/road_straight")).max.y, 0.0f, 1e-5f);
    // The car's body rides on wheels it does not include; its roof is 1.5 m up.
    EXPECT_NEAR(meshBounds(mesh("mesh/car")).max.y, 1.5f, 0.01f);
    EXPECT_NEAR(meshBounds(mesh("mesh/bay_marking")).min.y, 0.01f, 1e-5f);
    // The tunnel's lamps lie flat on its ceiling, 6 m over the road: clear of the tallest bus and
    // of the camera that comes down inside.
    EXPECT_NEAR(meshBounds(mesh("mesh/tunnel_lights")).min.y, 6.0f, 0.02f);
    // Wheels turn about X through their centre.
    const MeshBounds wheel = meshBounds(mesh("mesh/bus_wheel"));
    EXPECT_LT(glm::length(wheel.centre()), 1e-4f);
    EXPECT_NEAR(wheel.size().x, 0.3f, 0.1f);
}

TEST_F(GameArtTest, PersonFacesForward) {
    // The eyes (the only near-black paint at head height) are on the +Z side of the head.
    const MeshData& person = mesh("mesh/person");
    ASSERT_EQ(person.colors.size(), person.positions.size());
    int eyeVertices = 0;
    for (std::size_t i = 0; i < person.positions.size(); ++i) {
        const glm::vec3 p = person.positions[i];
        if (p.y < 1.55f || person.colors[i].r > 0.15f) continue;
        ++eyeVertices;
        EXPECT_GT(p.z, 0.08f);
    }
    EXPECT_GT(eyeVertices, 0);
}

TEST_F(GameArtTest, EveryMaterialIsRegisteredAndItsTextureHasItsPixels) {
    const char* names[] = {"material/plain",        "material/asphalt",     "material/road",
                           "material/junction",     "material/pavement",    "material/kerb",
                           "material/grass",        "material/brick",       "material/plaster",
                           "material/roof",         "material/glass",       "material/bay",
                           "material/marker",       "material/paint_red",   "material/paint_blue",
                           "material/paint_yellow", "material/paint_white", "material/paint_green",
                           "material/metal",        "material/rubber",      "material/leaves",
                           "material/bark",         "material/skin",        "material/cloth",
                           "material/water",        "material/glow"};
    int textured = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const MaterialData* material = AssetRegistry::global().proceduralMaterial(name);
        ASSERT_NE(material, nullptr);
        EXPECT_TRUE(AssetRegistry::global().exists(AssetKind::Material, name));
        if (material->texture.empty()) continue;
        ++textured;
        const std::optional<TextureData> texture =
            AssetRegistry::global().proceduralTexture(material->texture);
        ASSERT_TRUE(texture.has_value()) << material->texture;
        EXPECT_GT(texture->width, 0);
        EXPECT_EQ(texture->rgba.size(),
                  static_cast<std::size_t>(texture->width) * texture->height * 4);
    }
    EXPECT_GE(textured, 10);
    // Markers glow so they read from afar; the road does not.
    EXPECT_GT(AssetRegistry::global().proceduralMaterial("material/marker")->emission, 0.3f);
    EXPECT_GT(AssetRegistry::global().proceduralMaterial("material/bay")->emission, 0.3f);
    EXPECT_EQ(AssetRegistry::global().proceduralMaterial("material/road")->emission, 0.0f);
}

}  // namespace
}  // namespace busway::meshtest
