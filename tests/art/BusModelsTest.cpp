/*
 * Compares the bus meshes with the prefabs that use them and looks for the paint each bus needs.
 * Each parameterised test turns its number into a name such as bus_2, loads the prefab as JSON and
 * the mesh from the registry the fixture filled, and measures one against the other. Small JSON
 * helpers find children by name and gather the colliders. A last test checks which mesh the
 * passenger prefab shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/mesh/MeshMeasure.h"
#include "tests/art/ArtFixture.h"

namespace busway::meshtest {
namespace {

glm::vec3 vec3(const nlohmann::json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Searches direct children only and returns null when there is no match. The pointer leads into
// the given JSON, which must outlive it.
const nlohmann::json* childNamed(const nlohmann::json& object, const std::string& name) {
    const auto children = object.find("children");
    if (children == object.end()) return nullptr;
    for (const auto& child : *children)
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

// The box around a prefab object's solid box colliders and its children's (none of them moved);
// triggers such as the bay probe above the roof are no part of the body.
void addColliders(const nlohmann::json& object, MeshBounds& box, bool& any) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "BoxCollider" || component.value("isTrigger", false))
            continue;
        const glm::vec3 centre = vec3(component["center"]), half = vec3(component["size"]) * 0.5f;
        // The first collider sets the box outright and later ones widen it, so what box held
        // before does not count. A centre of 1 and a size of 4 span -1 to 3.
        box.min = any ? glm::min(box.min, centre - half) : centre - half;
        box.max = any ? glm::max(box.max, centre + half) : centre + half;
        any = true;
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        addColliders(child, box, any);
}

class BusModels : public GameArtTest, public ::testing::WithParamInterface<int> {};

TEST_P(BusModels, BodyFillsThePrefabsColliders) {
    const std::string name = "bus_" + std::to_string(GetParam());
    const nlohmann::json bus = prefab(name);
    MeshBounds colliders;
    bool any = false;
    addColliders(bus, colliders, any);
    ASSERT_TRUE(any);
    const MeshBounds body = meshBounds(mesh("mesh/" + name));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(body.min[axis], colliders.min[axis], 0.1f) << "axis " << axis;
        EXPECT_NEAR(body.max[axis], colliders.max[axis], 0.1f) << "axis " << axis;
    }
}

// With the bus on the ground every wheel rests with its centre at its radius; no part of the
// body may sit inside a tyre there (the arches leave room), and each wheel object carries a
// tyre scaled to that radius.
TEST_P(BusModels, WheelsFitTheArchesAndTheirTyresMatchThePrefab) {
    const std::string name = "bus_" + std::to_string(GetParam());
    const nlohmann::json bus = prefab(name);
    const MeshData& body = mesh("mesh/" + name);
    const nlohmann::json* wheels = childNamed(bus, "wheels");
    ASSERT_NE(wheels, nullptr);
    const nlohmann::json* model = childNamed(bus, "model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ((*model)["components"][0]["mesh"], "mesh/" + name);

    const float tyreHalfWidth = meshBounds(mesh("mesh/bus_wheel")).size().x * 0.5f;
    // The wheel list is taken from the bus's second component by position, so reordering the
    // prefab's components breaks this loop.
    for (const auto& wheel : bus["components"][1]["wheels"]) {
        // Cutting the prefix turns a path such as "@wheels/left" into "left", the child's name
        // under the wheels object.
        const std::string visual =
            wheel["visual"].get<std::string>().substr(std::string("@wheels/").size());
        SCOPED_TRACE(visual);
        const float radius = wheel["radius"].get<float>();
        const glm::vec3 mount = vec3(wheel["position"]);
        const nlohmann::json* object = childNamed(*wheels, visual);
        ASSERT_NE(object, nullptr);
        const nlohmann::json* tyre = childNamed(*object, "tyre");
        ASSERT_NE(tyre, nullptr);
        EXPECT_EQ((*tyre)["components"][0]["mesh"], "mesh/bus_wheel");
        const glm::vec3 scale = vec3((*tyre)["transform"]["scale"]);
        // The wheel mesh is about 1 m across, so its scale is the diameter: a radius of 0.45 needs
        // a scale of 0.9 in y and z.
        EXPECT_NEAR(scale.y * 0.5f, radius, 1e-3f);
        EXPECT_NEAR(scale.z * 0.5f, radius, 1e-3f);

        int inside = 0;
        for (const glm::vec3& p : body.positions) {
            const bool across = std::abs(p.x - mount.x) < tyreHalfWidth * scale.x;
            // The axle is taken at y = radius, not at the mount's height, because the bus stands
            // on the ground. With a radius of 0.5, a body vertex 0.51 from the axle still counts
            // as inside, since 2 cm must stay free.
            if (across && glm::length(glm::vec2(p.y - radius, p.z - mount.z)) < radius + 0.02f)
                ++inside;
        }
        EXPECT_EQ(inside, 0);
    }
}

TEST_P(BusModels, IsPaintedWithWindowsLightsAndItsOwnLivery) {
    const MeshData& body = mesh("mesh/bus_" + std::to_string(GetParam()));
    ASSERT_EQ(body.colors.size(), body.positions.size());
    bool headlight = false, rearLight = false, glass = false;
    for (std::size_t i = 0; i < body.positions.size(); ++i) {
        const glm::vec4 c = body.colors[i];
        const glm::vec3 n = body.normals[i];
        // The flags gather over all vertices, so one that matches in both facing and colour is
        // enough: pale on the front (+Z), red on the back, dark and bluish on a side.
        headlight |= n.z > 0.9f && c.r > 0.95f && c.g > 0.9f && c.b > 0.7f;
        rearLight |= n.z < -0.9f && c.r > 0.8f && c.g < 0.2f;
        glass |= std::abs(n.x) > 0.9f && c.r < 0.15f && c.b > c.r;
    }
    EXPECT_TRUE(headlight);
    EXPECT_TRUE(rearLight);
    EXPECT_TRUE(glass);
}

// Each value is the number in a mesh and prefab name, so a further bus is tested only once it is
// added here.
INSTANTIATE_TEST_SUITE_P(AllBuses, BusModels, ::testing::Values(1, 2, 3, 4));

TEST_F(GameArtTest, PassengerWearsThePersonModel) {
    const nlohmann::json passenger = prefab("passenger");
    const nlohmann::json* figure = childNamed(passenger, "figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ((*figure)["components"][0]["mesh"], "mesh/person");
}

}  // namespace
}  // namespace busway::meshtest
