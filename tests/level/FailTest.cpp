/*
 * Runs a Fail component through one parameterised scenario and checks what a contact does to its
 * display, the time scale and the log. Each Case row picks trigger or collision, the entering
 * collider's tag and the number of cars; the test body builds the scene from the row, makes the
 * contact and compares. The rows pair both outcomes with near misses: the same contact without
 * cars, or with another tag.
 */
#include "level/Fail.h"

#include <gtest/gtest.h>

#include "tests/level/TriggerTestSupport.h"

namespace busway {
namespace {

enum class Contact { Trigger, Collision };

struct Case {
    const char* name;
    Contact contact;
    const char* tag;
    int cars;
    bool shown;
    bool frozen;
    bool loggedPlayer;
};

class FailZone : public testing::TestWithParam<Case> {};

TEST_P(FailZone, ShowsItsDisplayAndFreezesOnlyOnACrash) {
    const Case& c = GetParam();
    test::TestEngine t;
    SceneObject& zone = t.create("FailZone");
    auto& script = zone.addComponent<Fail>();
    SceneObject& display = t.create("FailDisplay");
    // Starts hidden, so a display that is active at the end was shown by the contact.
    display.setActive(false);
    script.fail = &display;
    for (int i = 0; i < c.cars; ++i)
        script.cars.emplace_back(&t.create("Car" + std::to_string(i)));
    BoxCollider& entering = test::taggedCollider(t, "Collider", c.tag);
    t.frame();

    if (c.contact == Contact::Trigger)
        test::enterTrigger(t, zone, entering);
    else
        test::collide(t, zone, entering);
    EXPECT_EQ(display.activeSelf(), c.shown);
    // Both scales are exact floats, so plain equality is enough. Of the six rows only the Player
    // crash with cars expects 0.
    EXPECT_EQ(Time::scale(), c.frozen ? 0.0f : 1.0f);
    // Expected for a Player crash even with an empty car list, but not for the Player trigger.
    EXPECT_EQ(Log::contains("Player"), c.loggedPlayer);
    EXPECT_EQ(Log::errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Contacts, FailZone,
                         testing::Values(Case{"DrivingIntoTheTriggerShowsTheDisplayAndTimeRunsOn",
                                              Contact::Trigger, "Player", 1, true, false, false},
                                         Case{"CrashingIntoItShowsTheDisplayAndFreezes",
                                              Contact::Collision, "Player", 2, true, true, true},
                                         Case{"WithoutCarsACrashOnlyLogs", Contact::Collision,
                                              "Player", 0, false, false, true},
                                         Case{"WithoutCarsTheTriggerDoesNothing", Contact::Trigger,
                                              "Player", 0, false, false, false},
                                         Case{"OtherCollidersAreIgnoredOnACrash",
                                              Contact::Collision, "sitcar", 1, false, false, false},
                                         Case{"OtherCollidersAreIgnoredInTheTrigger",
                                              Contact::Trigger, "Untagged", 1, false, false,
                                              false}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace busway
