#include "platform/anim/WaypointMover.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace busway::test {
namespace {

enum class Motion { Driven, MovedByCode, Teleported, OnWaypoints };

struct TimingCase {
    const char* name;
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
    Motion motion;
};

class TriggerTiming : public PhysicsTest, public ::testing::WithParamInterface<TimingCase> {};

// A 1 m box crosses a 2 m trigger along x at 0.1 m per step (or jumps in and out), one step per
// frame. Each step both sides hear enter on the first step the box overlaps the trigger, stay
// on every later one and exit on the first step it does not, judged at the pose the step used:
// where a dynamic body ended up, or where code put a kinematic one before the step.
TEST_P(TriggerTiming, EnterStayAndExitFollowTheOverlapStepByStep) {
    const Motion motion = GetParam().motion;
    world().setGravity(glm::vec3(0.0f));
    SceneObject& zone = object("Zone", glm::vec3(0.0f));
    BoxCollider& trigger = box(zone, glm::vec3(2.0f), true);
    ContactProbe& zoneHears = probe(zone);

    SceneObject& mover = object("Mover", {-3.05f, 0, 0});
    const bool kinematic = motion == Motion::MovedByCode || motion == Motion::OnWaypoints;
    PhysicsBody& moverBody = body(mover, 100.0f, kinematic);
    BoxCollider& shell = box(mover, glm::vec3(1.0f));
    ContactProbe& moverHears = probe(mover);
    if (motion == Motion::Driven) moverBody.setVelocity({5, 0, 0});
    if (motion == Motion::OnWaypoints) {
        SceneObject& end = object("End", {3.05f, 0, 0});
        auto& path = mover.addComponent<WaypointMover>();
        path.setEnabled(false);
        path.waypoints.emplace_back(&end);
        path.speed = 5.0f;
        path.setEnabled(true);
    }

    bool wasInside = false;
    int insideSteps = 0;
    for (int frame = 0; frame < 70; ++frame) {
        Transform& t = mover.transform();
        if (motion == Motion::MovedByCode) t.setPosition(t.position() + glm::vec3(0.1f, 0, 0));
        if (motion == Motion::Teleported && frame == 10) t.setPosition({0.3f, 0, 0});
        if (motion == Motion::Teleported && frame == 25) t.setPosition({5.0f, 0, 0});
        const float before = t.position().x;
        zoneHears.heard.clear();
        moverHears.heard.clear();
        this->t.frame(Time::kFixedDelta);

        const float seen = motion == Motion::Driven ? t.position().x : before;
        const bool inside = std::abs(seen) < 1.5f;
        const std::string expected = inside ? (wasInside ? "S" : "E") : (wasInside ? "X" : "");
        EXPECT_EQ(zoneHears.kinds(), expected) << "frame " << frame << ", box at x = " << seen;
        EXPECT_EQ(moverHears.kinds(), expected) << "frame " << frame << ", box at x = " << seen;
        for (const auto& h : zoneHears.heard)
            EXPECT_EQ(h.other, &shell);
        for (const auto& h : moverHears.heard)
            EXPECT_EQ(h.other, &trigger);
        wasInside = inside;
        insideSteps += inside;
    }
    EXPECT_GE(insideSteps, 14) << "the box spent a while inside";
    EXPECT_FALSE(wasInside) << "and came out again";
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerTiming,
                         ::testing::Values(TimingCase{"DrivenDynamicBody", Motion::Driven},
                                           TimingCase{"KinematicMovedByCode", Motion::MovedByCode},
                                           TimingCase{"TeleportedByCode", Motion::Teleported},
                                           TimingCase{"KinematicOnWaypoints", Motion::OnWaypoints}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busway::test
