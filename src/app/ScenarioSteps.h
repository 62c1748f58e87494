#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include <glm/glm.hpp>

#include "app/Fingers.h"
#include "app/GameSession.h"
#include "app/Scenario.h"
#include "platform/render/Picture.h"

namespace busway {

void applyStoreValue(SettingsStore& store, const std::string& key,
                     const scenario::StoreValue& value);

// Plays the commands of one launch against a running session, as a player's fingers and eyes
// would: presses land on widget centres, checks read what the screen and the store hold.
class ScenarioPlayer {
  public:
    ScenarioPlayer(GameSession& session, std::string path, std::ostream& out);

    // False once the command failed; the failure line has been written.
    bool execute(const ScenarioCommand& command);
    void fail(const ScenarioCommand& command, const std::string& message);

  private:
    struct Check {
        bool met = false;
        std::string saw;
    };

    // `line` of the command being played.
    void fail(int line, const std::string& message);
    bool step(int line, const scenario::Action& action);
    Check check(const scenario::Expect& expectation) const;
    Check pixelCheck(const scenario::ExpectPixel& expectation) const;
    bool screenshot(int line, const std::string& file);
    void resizeScreen(const scenario::WindowSize& size);
    bool expect(int line, const scenario::Expect& expectation);
    bool until(int line, const scenario::Until& until);
    bool click(int line, const std::string& path);
    bool press(int line, const std::string& path);
    bool release(int line, const std::string& path);
    bool drag(int line, const scenario::Drag& drag);
    bool key(int line, const std::string& name, bool down, bool up);
    bool tilt(double x);
    // drive-to and walk-to: the autopilot on this player's fingers.
    bool pilot(int line, bool walk, const std::string& path);

    // The widget's centre when a press there reaches it, else the reason it can't be pressed.
    std::optional<glm::vec2> pressablePoint(int line, const std::string& path);
    std::int64_t framesOf(const scenario::Duration& duration) const;
    bool runFrames(int line, std::int64_t count);
    bool noNewScriptFaults(int line);

    GameSession& session_;
    std::string path_;
    std::ostream& out_;
    Fingers fingers_;
    std::map<std::string, int> heldPointers_;
    std::size_t logLinesChecked_ = 0;
    std::size_t errorsSeen_ = 0;
    std::optional<Picture> lastScreenshot_;  // what `expect pixel` reads
    glm::ivec2 screenSize_{1280, 720};      // what `window` set, in pixels
    const ScenarioCommand* playing_ = nullptr;
};

}  // namespace busway
