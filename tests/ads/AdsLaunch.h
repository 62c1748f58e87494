#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsPluginScript.h"
#include "app/Fingers.h"
#include "app/GameSession.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"

namespace busway::test {

// One launch of the real game, headless, on the game's assets and a data folder that later
// launches of the same test share. The ad manager's process-lifetime values start as at a
// process start.
class AdsLaunch {
  public:
    AdsLaunch(const std::string& dataDir, const ads::AdsConfig& config,
              const std::optional<std::string>& startScene) {
        AdsPluginScript::userConsent = false;
        AdsPluginScript::instance = nullptr;
        Log::clear();
        Log::setEcho(false);
        Device::clearRecords();
        SessionOptions options;
        options.assetsDir = BUSWAY_TEST_FIXTURES "/../../assets";
        options.dataDir = dataDir;
        options.ads = config;
        options.startScene = startScene;
        session_ = std::make_unique<GameSession>(options);
        fingers_ = std::make_unique<Fingers>(session_->engine());
        started_ = session_->start();
    }

    bool started() const { return started_; }
    Engine& engine() { return session_->engine(); }
    SettingsStore& store() { return session_->store(); }
    ads::AdsSystem& sdk() { return engine().system<ads::AdsSystem>(); }
    AdsPluginScript& manager() { return *AdsPluginScript::Instance(); }
    std::string scene() { return engine().scenes().activeSceneName(); }

    void frames(int count) { session_->runFrames(count); }
    void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    bool shows(const std::string& path) {
        SceneObject* object = engine().findPath(path);
        return object && object->activeInHierarchy();
    }
    // A finger on the widget's centre, as a player presses it.
    void press(const std::string& path) {
        SceneObject* widget = engine().findPath(path);
        ASSERT_NE(widget, nullptr) << path;
        ASSERT_EQ(fingers_->pressProblem(*widget), "") << path;
        const glm::vec2 at = *Fingers::centre(*widget);
        const int finger = fingers_->touch(at);
        frames(1);
        fingers_->lift(finger, at);
        frames(1);
    }
    // Through the terms dialog and the splash, to the main menu.
    void acceptTermsAndReachTheMainMenu() {
        frames(1);
        press("ConsentOverlay/TermsOfService/Window/Accept");
        run(2.0);
        ASSERT_EQ(scene(), "MainMenu");
    }

  private:
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Fingers> fingers_;
    bool started_ = false;
};

// A data folder of the test's own, shared by its launches.
class AdsLaunchTest : public ::testing::Test {
  protected:
    AdsLaunchTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("busway-ads-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~AdsLaunchTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // At build index 0 as a player's launch, or at `startScene`.
    std::unique_ptr<AdsLaunch> launch(const std::optional<std::string>& startScene = {}) {
        auto game = std::make_unique<AdsLaunch>(folder.string(), config, startScene);
        EXPECT_TRUE(game->started());
        return game;
    }

    std::filesystem::path folder;
    ads::AdsConfig config;
};

}  // namespace busway::test
