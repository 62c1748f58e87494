/*
 * Checks how pushed key, pointer and tilt changes become the state that scripts read through
 * Input's static calls. Changes wait in the engine's Input system until the next frame applies
 * them together. The tests therefore push, run a frame and then read, and the order of those steps
 * decides what is seen.
 */
#include <gtest/gtest.h>

#include "platform/device/Input.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

TEST(KeyNames, ReadAnyCaseAndRoundTrip) {
    const std::vector<std::pair<const char*, std::optional<Key>>> cases = {
        {"w", Key::W},         {"W", Key::W},      {"escape", Key::Escape}, {"Escape", Key::Escape},
        {"f1", Key::F1},       {"F12", Key::F12},  {"0", Key::Digit0},      {"space", Key::Space},
        {"f13", std::nullopt}, {"", std::nullopt}, {"esc ", std::nullopt},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(keyFromName(name), key) << name;
    // Guards the two tables against drifting apart: the name given for each key must lead back to
    // that key.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
}

// Writes down, each frame, what a script sees of one key.
struct KeyWatcher : Script {
    BUSWAY_COMPONENT(KeyWatcher)
    std::vector<std::string> frames;
    // Writes P, H and R for pressed, held and released, with a dash for each that is false, so
    // "PH-" is the frame in which a key goes down.
    void onFrame() override {
        frames.push_back(std::string(Input::pressed(Key::Space) ? "P" : "-") +
                         (Input::held(Key::Space) ? "H" : "-") +
                         (Input::released(Key::Space) ? "R" : "-"));
    }
};

TEST(InputKeys, PressedHeldAndReleasedAcrossFrames) {
    test::TestEngine t;
    auto& watcher = t.create("Watcher").addComponent<KeyWatcher>();
    Input& input = t.engine().system<Input>();

    input.pushKeyDown(Key::Space);
    EXPECT_FALSE(Input::held(Key::Space)) << "applied at the next input phase, not at once";
    t.frame();
    // A second down without an up between gives "-H-": still held, but not pressed anew.
    input.pushKeyDown(Key::Space);  // auto-repeat
    t.frame();
    input.pushKeyUp(Key::Space);
    t.frame();
    t.frame();
    // Both edges are reported in the same frame, yet held is false because the key has ended up
    // released, hence "P-R".
    input.pushKeyDown(Key::Space);  // a tap within one frame
    input.pushKeyUp(Key::Space);
    t.frame();
    EXPECT_EQ(watcher.frames, (std::vector<std::string>{"PH-", "-H-", "--R", "---", "P-R"}));
}

TEST(InputPointers, TrackSeveralFingersThroughTheirPhases) {
    test::TestEngine t;
    Input& input = t.engine().system<Input>();
    input.pushPointerDown(4, {100, 50});
    input.pushPointerMove(9, {1, 1});  // never went down: ignored
    t.frame();
    // Taken right after the frame that applied the press. The later moves must not change the time
    // stored with the pointer.
    const double pressedAt = t.engine().clock().realTime;
    input.pushPointerDown(2, {600, 300});
    input.pushPointerMove(4, {130, 50});
    input.pushPointerMove(4, {140, 60});
    t.frame();
    ASSERT_EQ(Input::pointerCount(), 2u);
    const Pointer& first = Input::pointer(0);
    EXPECT_EQ(first.id, 4);
    EXPECT_EQ(first.phase, PointerPhase::Moved);
    // Both moves of the frame add up: from (100, 50) to (140, 60) is (40, 10). The press position
    // stays where the finger first landed.
    EXPECT_EQ(first.delta, glm::vec2(40, 10));
    EXPECT_EQ(first.pressPosition, glm::vec2(100, 50));
    EXPECT_EQ(first.pressRealTime, pressedAt);
    // Pointers are listed in the order they went down, not by id, so finger 2 comes after finger
    // 4.
    EXPECT_EQ(Input::pointer(1).phase, PointerPhase::Began);

    input.pushPointerUp(4, {140, 60});
    t.frame();
    EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Ended) << "seen the frame it ends";
    EXPECT_EQ(Input::pointer(1).phase, PointerPhase::Stationary);
    t.frame();
    ASSERT_EQ(Input::pointerCount(), 1u);
    // Once the ended finger is dropped the rest close up, so an index does not identify a finger
    // across frames. Only the id does.
    EXPECT_EQ(Input::pointer(0).id, 2);
    EXPECT_THROW(Input::pointer(1), std::out_of_range);
}

TEST(InputTilt, AccelerationChangesAtTheNextFrame) {
    test::TestEngine t;
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1)) << "lying flat";
    t.engine().system<Input>().setAcceleration({0.5f, 0, -0.8f});
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1));
    t.frame();
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.5f, 0, -0.8f));
}

// The static calls must also answer when no engine exists, with nothing held and no pointers.
TEST(InputWithoutEngine, NothingIsHeld) {
    EXPECT_FALSE(Input::held(Key::W));
    EXPECT_EQ(Input::pointerCount(), 0u);
}

}  // namespace
}  // namespace busway
