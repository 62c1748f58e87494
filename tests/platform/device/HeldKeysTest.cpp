/*
 * Checks the layer that merges several devices holding the same key into one stream of key events.
 * HeldKeys remembers which device holds what and passes on to Input only the first press and the
 * last release. Input applies those at its next frame, so the tests run a frame before looking.
 */
#include "platform/device/HeldKeys.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

class HeldKeysTest : public ::testing::Test {
  protected:
    static constexpr int kPad = 3;

    // What the game saw of `key` in the frame just run: "down", "up" or "".
    std::string frame(Key key) {
        // Runs the frame first, since a change made through HeldKeys reaches the events only then.
        t.frame();
        std::string seen;
        for (const InputEvent& e : input.frameEvents())
            if (e.key == key) seen += e.type == InputEvent::Type::KeyDown ? "down" : "up";
        return seen;
    }

    test::TestEngine t;
    // Must stay declared after `t`, because members are initialised in order and this one refers
    // into the engine.
    Input& input = t.engine().system<Input>();
    HeldKeys keys;
};

TEST_F(HeldKeysTest, AKeyIsUpOnlyWhenTheLastDeviceLetsGo) {
    keys.set(HeldKeys::kKeyboard, Key::W, true, input);
    EXPECT_EQ(frame(Key::W), "down");
    keys.set(kPad, Key::W, true, input);
    keys.set(HeldKeys::kKeyboard, Key::W, true, input);  // a repeat
    // Neither the second device nor the repeat may produce another "down".
    EXPECT_EQ(frame(Key::W), "");
    keys.set(HeldKeys::kKeyboard, Key::W, false, input);
    EXPECT_EQ(frame(Key::W), "") << "the trigger still holds it";
    EXPECT_TRUE(input.isHeld(Key::W));
    keys.set(kPad, Key::W, false, input);
    EXPECT_EQ(frame(Key::W), "up");
    EXPECT_FALSE(keys.held(Key::W));
}

TEST_F(HeldKeysTest, ReleasingADeviceLetsGoOfItsKeysOnly) {
    keys.set(kPad, Key::N, true, input);
    keys.set(kPad, Key::W, true, input);
    keys.set(HeldKeys::kKeyboard, Key::W, true, input);
    keys.set(HeldKeys::kKeyboard, Key::D, true, input);
    t.frame();
    // N was held by the pad alone and goes up. W stays down because the keyboard holds it too.
    keys.releaseDevice(kPad, input);
    EXPECT_EQ(frame(Key::N), "up");
    EXPECT_TRUE(input.isHeld(Key::W));
    EXPECT_FALSE(keys.heldBy(kPad, Key::W));

    keys.releaseAll(input);
    t.frame();
    EXPECT_FALSE(input.isHeld(Key::W));
    EXPECT_FALSE(input.isHeld(Key::D));
    EXPECT_TRUE(input.wasReleased(Key::D));
}

}  // namespace
}  // namespace busway
