/*
 * Exercises the static calls through which the game opens links, shows toasts and asks to quit.
 * Their records are shared by the whole process, so the fixture empties them around each test and
 * turns headless mode on. The tests then read those records, the log and the engine's state to see
 * what each call did.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Device::clearRecords();
        Device::setHeadless(true);
    }
    void TearDown() override { Device::clearRecords(); }

    test::TestEngine t;
};

TEST_F(DeviceTest, OnlyHttpAndHttpsLinksOpenTheRestAreRefusedWithALogLine) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Collects the accepted links in call order, since openedUrls() must list exactly these and
    // none of the refused ones.
    std::vector<std::string> expected;
    for (const Case& c : {
             Case{"https://example.com/game?id=1", true},
             Case{"http://example.com", true},
             Case{"HTTPS://EXAMPLE.COM", true},
             Case{"file:///etc/passwd", false},
             Case{"javascript:alert(1)", false},
             Case{"ftp://example.com/file", false},
             Case{"", false},
             Case{"https://", false},
             Case{"http:/example.com", false},
             Case{" https://example.com", false},
             Case{"https://example.com/a b", false},
             Case{"https://example.com\n--help", false},
         }) {
        // Counted afresh for each case, as earlier refusals have already added lines.
        const std::size_t lines = Log::lines().size();
        EXPECT_EQ(Device::openUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(Log::lines().size(), lines + (c.opens ? 0 : 1)) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(Device::openedUrls(), expected);
}

TEST_F(DeviceTest, AToastShowsForTwoSecondsOfRealTimeAndANewOneReplacesIt) {
    EXPECT_FALSE(Device::currentToast());
    Device::toast("Sorry! no Video is available Right Now Try again Later");
    // Uses up part of the first toast's time, so the second passes the later checks only if its
    // own time starts from zero.
    t.run(1.0);
    Device::toast("second");
    ASSERT_TRUE(Device::currentToast());
    EXPECT_EQ(Device::currentToast()->text, "second");
    // Game time stands still from here, so a toast timed by it would never end.
    Time::setScale(0.0f);
    t.run(Device::kToastSeconds - 0.1);
    EXPECT_TRUE(Device::currentToast()) << "toasts run on real time";
    t.run(0.2);
    EXPECT_FALSE(Device::currentToast());
    // The record keeps both toasts, including the replaced one, after neither is showing.
    EXPECT_EQ(Device::toasts().size(), 2u);
    Time::setScale(1.0f);
}

TEST_F(DeviceTest, QuitAsksTheEngineToStop) {
    EXPECT_FALSE(t.engine().quitRequested());
    Device::quit();
    EXPECT_TRUE(t.engine().quitRequested());
}

}  // namespace
}  // namespace busway
