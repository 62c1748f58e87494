/*
 * Casts rays into one fixed scene and checks what is hit, how far away and with which normal. The
 * fixture builds the scene and runs one step; a single test then serves each row of the table,
 * which gives the ray, the filters and the answer. A row with an empty object name expects a miss,
 * and its distance and normal are not looked at.
 */
#include "platform/core/AssetRegistry.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace busway::test {
namespace {

struct RayCase {
    const char* name;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
    glm::vec3 origin, direction;
    float maxDistance;
    bool ignoreCrate, hitTriggers;
    const char* hitObject;  // "" for a miss
    float distance;
    glm::vec3 normal;
};

// Ground (top at y = 0); a kinematic crate at x = 5 whose lid, a child collider, tops out at
// y = 1.2; a trigger at x = -5 whose top is at y = 2; a slab (the box mesh asset, scaled) at
// x = -15 topping out at y = 1; a sheet (one triangle made in code) at x = 15, y = 3.
class Raycast : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
  protected:
    Raycast() {
        registerPlaceholderAssets();
        ground();
        box(object("Zone", {-5, 1, 0}), glm::vec3(2.0f), true);
        body(crate, 30.0f, true);
        box(crate, glm::vec3(1.0f));
        box(object("Lid", {0, 0.6f, 0}, &crate), {1, 0.2f, 1});
        SceneObject& slab = object("Slab", {-15, 0.5f, 0});
        slab.transform().setLocalScale({2, 1, 2});
        slab.addComponent<MeshCollider>().setMesh(MeshRef{"mesh/box"});
        auto sheet = std::make_shared<MeshData>();
        sheet->positions = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 2}};
        // In the order 0, 2, 1 the triangle's normal points to +y by the right-hand rule.
        sheet->indices = {0, 2, 1};
        object("Sheet", {15, 3, 0}).addComponent<MeshCollider>().setMeshData(sheet);
        t.frame(Time::kFixedDelta);
    }
    // This initialiser runs after the base fixture has its engine and before the constructor body,
    // which gives the crate its body, box and lid.
    SceneObject& crate = object("Crate", {5, 0.5f, 0});
};

TEST_P(Raycast, FindsTheNearestColliderAlongTheRay) {
    const RayCase& c = GetParam();
    const auto hit =
        world().raycast(c.origin, c.direction, c.maxDistance,
                        c.ignoreCrate ? crate.get<PhysicsBody>() : nullptr, c.hitTriggers);
    if (std::string(c.hitObject).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object().name(), c.hitObject);
    // For the lid this is the crate's body, reached through the parent object; for the ground it
    // is null.
    EXPECT_EQ(hit->body, hit->collider->attachedBody());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The expected point is measured along the unit direction. The row with a zero direction has
    // returned above, before normalize could divide by zero.
    EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance),
                0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f);
}

const glm::vec3 kDown{0, -1, 0};
const glm::vec3 kUp{0, 1, 0};

// The lid's top is at 0.5 + 0.6 + 0.1 = 1.2, so a ray from y = 10 travels 8.8. Ignoring the
// crate's body leaves out the lid as well, and the ray goes on to the ground at 10. A direction
// seven times as long still reports 10, not 10/7.
INSTANTIATE_TEST_SUITE_P(
    Rays, Raycast,
    ::testing::Values(
        RayCase{"DownOntoTheGround", {0, 10, 0}, kDown, 50, false, false, "Ground", 10, kUp},
        RayCase{"ALongDirectionIsNormalised",
                {0, 10, 0},
                kDown * 7.0f,
                50,
                false,
                false,
                "Ground",
                10,
                kUp},
        RayCase{"OntoTheLidOfTheCrate", {5, 10, 0}, kDown, 50, false, false, "Lid", 8.8f, kUp},
        RayCase{"ThroughTheIgnoredCrate", {5, 10, 0}, kDown, 50, true, false, "Ground", 10, kUp},
        RayCase{"Sideways", {0, 0.5f, 0}, {1, 0, 0}, 50, false, false, "Crate", 4.5f, {-1, 0, 0}},
        RayCase{"ThroughATrigger", {-5, 10, 0}, kDown, 50, false, false, "Ground", 10, kUp},
        RayCase{"OntoATriggerWhenAsked", {-5, 10, 0}, kDown, 50, false, true, "Zone", 8, kUp},
        RayCase{"TooShort", {0, 10, 0}, kDown, 5, false, false, "", 0, kUp},
        RayCase{"Skywards", {0, 10, 0}, kUp, 50, false, false, "", 0, kUp},
        RayCase{"WithoutADirection", {0, 10, 0}, glm::vec3(0.0f), 50, false, false, "", 0, kUp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busway::test
