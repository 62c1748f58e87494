// The monkey player: random touches, drags and keys on every scene of the build list for some
// simulated minutes each, headless. It fails when the game logs an error or a scene will not
// start; a crash ends it with the signal's status.
//
//   busway_monkey [--assets DIR] [--minutes M] [--seed N] [--scene NAME]...
#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Fingers.h"
#include "app/GameSession.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/device/Input.h"
#include "platform/scenefile/BuildList.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr std::size_t kMaxFingers = 3;
// With fewer than three fingers down, a new touch begins about once in 25 frames on average.
constexpr float kTouchChance = 0.04f;  // per frame
constexpr float kKeyChance = 0.03f;
constexpr float kSlideChance = 0.3f;
// Half the keys are the ones the game reads (drive, nitro, reset, pause), so the bus moves.
constexpr Key kGameKeys[] = {Key::W, Key::A, Key::S, Key::D, Key::N, Key::R, Key::Escape};

struct Touch {
    int id;
    // The last position, kept because the next slide starts from it and the lift is reported
    // there.
    glm::vec2 at;
    int framesLeft;
};

struct SceneResult {
    double simulatedSeconds = 0;
    int touches = 0;
    int keys = 0;
    int restarts = 0;  // the game asked to quit and was started again
    std::vector<std::string> errors;
};

// Holds the fingers and keys that are down between frames. It is tied to one session, so a
// restarted game needs a new Monkey, while the random generator is borrowed and carries on its
// sequence across restarts.
class Monkey {
  public:
    Monkey(GameSession& session, Random& random)
        : session_(session), random_(random), fingers_(session.engine()) {}

    // Makes one frame's worth of input, so it is called once before each `session.frame()`.
    void act(SceneResult& result) {
        Input& input = session_.engine().system<Input>();
        if (touches_.size() < kMaxFingers && random_.value() < kTouchChance) {
            const glm::vec2 at{random_.range(0.0f, kScreen.x), random_.range(0.0f, kScreen.y)};
            touches_.push_back({fingers_.touch(at), at, random_.range(1, 90)});
            ++result.touches;
        }
        for (Touch& touch : touches_) {
            if (random_.value() < kSlideChance) {
                touch.at = glm::clamp(touch.at + glm::vec2{random_.range(-40.0f, 40.0f),
                                                           random_.range(-40.0f, 40.0f)},
                                      glm::vec2(0.0f), kScreen);
                fingers_.slide(touch.id, touch.at);
            }
            // A touch drawn with one frame left drops to 0 here and is lifted in the same call
            // that began it.
            if (--touch.framesLeft <= 0) fingers_.lift(touch.id, touch.at);
        }
        // Finished touches are removed after the loop, since erasing inside it would invalidate
        // the iteration.
        std::erase_if(touches_, [](const Touch& t) { return t.framesLeft <= 0; });
        if (random_.value() < kKeyChance) {
            const Key key =
                random_.value() < 0.5f
                    ? kGameKeys[random_.range(0, static_cast<int>(std::size(kGameKeys)))]
                    : static_cast<Key>(random_.range(0, static_cast<int>(kKeyCount)));
            // Drawing a key toggles it: the first draw presses it, and it stays down until it is
            // drawn again. `held_` records which keys are down, so a press is not sent twice in a
            // row.
            const auto held = std::find(held_.begin(), held_.end(), key);
            if (held == held_.end()) {
                input.pushKeyDown(key);
                held_.push_back(key);
            } else {
                input.pushKeyUp(key);
                held_.erase(held);
            }
            ++result.keys;
        }
    }

  private:
    GameSession& session_;
    Random& random_;
    Fingers fingers_;
    std::vector<Touch> touches_;
    std::vector<Key> held_;
};

// Plays one scene until its frames are used up or an error turns up. The outer loop starts a
// session and the inner one runs its frames; `frame` counts across both, so a game that quits is
// started again for the remaining frames only.
SceneResult play(const SessionOptions& base, const std::string& scene, double minutes,
                 std::uint64_t seed) {
    SceneResult result;
    Random random(seed);
    // At a frame rate of 60, one minute makes 3600 frames.
    const auto frames = static_cast<std::int64_t>(minutes * 60.0 * base.frameRate);
    std::int64_t frame = 0;
    while (frame < frames && result.errors.empty()) {
        SessionOptions options = base;
        options.startScene = scene;
        Log::clear();
        // The baseline is taken before the session exists, so errors logged during a start that
        // succeeds are caught by the first check in the frame loop.
        const std::size_t clean = Log::errorCount();
        GameSession session(options);
        if (!session.start()) {
            result.errors.push_back("the scene did not start");
            break;
        }
        Monkey monkey(session, random);
        for (; frame < frames && !session.engine().quitRequested(); ++frame) {
            if (Log::errorCount() > clean) {
                result.errors = Log::lines();
                break;
            }
            monkey.act(result);
            session.frame();
        }
        if (session.engine().quitRequested()) ++result.restarts;
    }
    // Worked out from the frames played and not from a clock, so 3600 frames at 60 per second
    // count as 60 s however fast they ran.
    result.simulatedSeconds = static_cast<double>(frame) / base.frameRate;
    return result;
}

// Returns 0 when no scene failed, 1 when at least one did, and 2 when the numbers, the build list
// or the temporary folder cannot be used. Bad options leave earlier, with the code CLI11 gives.
int runMonkey(int argc, char** argv) {
    CLI::App app{
        "Random play on every scene; fails on an error line or a scene that will not start"};
    std::string assets = BUSWAY_SOURCE_DIR "/assets";
    // The numbers are taken as text so that `readNumber` can check their range and name the option
    // in its error; minutes go up to 1440, one day.
    std::string minutes = "1";
    std::string seed = "1";
    std::vector<std::string> scenes;
    app.add_option("--assets", assets, "The assets folder")->capture_default_str();
    app.add_option("--minutes", minutes, "Simulated minutes per scene")->capture_default_str();
    app.add_option("--seed", seed, "Seed of the random play")->capture_default_str();
    app.add_option("--scene", scenes, "Play only these scenes (default: the whole build list)");
    CLI11_PARSE(app, argc, argv);
    std::string error;
    const auto playMinutes = readNumber<double>(minutes, {0.0, 24.0 * 60.0}, error, "--minutes");
    const auto playSeed = readNumber<std::uint64_t>(
        seed, {0, std::numeric_limits<std::uint64_t>::max()}, error, "--seed");
    if (!playMinutes || !playSeed) {
        std::cerr << error << "\n";
        return 2;
    }

    // Done once, before the first session loads a scene.
    registerAllTypes();
    Log::setEcho(false);
    std::vector<std::string> listErrors;
    if (scenes.empty()) scenes = loadBuildList(assets, listErrors);
    for (const std::string& e : listErrors)
        std::cerr << e << "\n";
    std::string pattern = (fs::temp_directory_path() / "busway-monkey-XXXXXX").string();
    // The order matters: the folder is made only if the build list had no errors, so that early
    // exit leaves nothing behind. `mkdtemp` writes the real name over the X's in `pattern`.
    if (!listErrors.empty() || !::mkdtemp(pattern.data())) return 2;

    SessionOptions options;
    options.assetsDir = assets;
    // The sessions of a run share this folder, restarts included, and it is new for each run.
    options.dataDir = pattern;
    int failed = 0;
    double total = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // Each scene gets its own seed. With `--seed 1` the third scene plays with seed 3, so to
        // draw the same numbers for it alone, pass `--scene` with its name and `--seed 3`.
        const SceneResult r = play(options, scenes[i], *playMinutes, *playSeed + i);
        total += r.simulatedSeconds;
        std::cout << scenes[i] << "  " << r.simulatedSeconds << " s simulated  " << r.touches
                  << " touches  " << r.keys << " keys  " << r.restarts << " restarts  "
                  << (r.errors.empty() ? "ok" : "FAILED") << "\n";
        for (const std::string& line : r.errors)
            std::cout << "    " << line << "\n";
        if (!r.errors.empty()) ++failed;
    }
    std::cout << scenes.size() - failed << " of " << scenes.size() << " scenes without errors, "
              << total << " s simulated\n";
    // Each session lives inside `play`, so none is still open when the folder is removed.
    fs::remove_all(pattern);
    return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace busway

int main(int argc, char** argv) {
    return busway::runMonkey(argc, argv);
}
