/*
 * Checks that the overlay follows Device's current toast: its scene objects appear with the toast,
 * change with its text and go when its time is up.
 */
#include "platform/device/ToastOverlay.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

TEST(ToastOverlay, ShowsTheToastForItsTimeWithoutTakingPresses) {
    test::TestEngine t;
    t.engine().system<ToastOverlay>();
    // Toasts are kept outside the engine, so one left by an earlier test would make the next check
    // fail.
    Device::clearRecords();
    t.frame();
    EXPECT_EQ(t.engine().findPath("ToastOverlay/Toast"), nullptr);

    Device::toast("No video right now");
    t.frame();
    SceneObject* text = t.engine().findPath("ToastOverlay/Toast/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get<Text>()->text(), "No video right now");
    const glm::vec2 centre = UiSystem::screenRect(*text)->center();
    // No receiver at the middle of the text means a press there still reaches whatever lies under
    // the toast.
    EXPECT_EQ(t.engine().system<UiSystem>().receiverAt(centre), nullptr);

    Device::toast("Another");
    t.frame();
    EXPECT_EQ(t.engine().findPath("ToastOverlay/Toast/Text")->get<Text>()->text(), "Another");
    t.run(Device::kToastSeconds + 0.1);
    EXPECT_EQ(t.engine().findPath("ToastOverlay/Toast"), nullptr);
}

}  // namespace
}  // namespace busway
