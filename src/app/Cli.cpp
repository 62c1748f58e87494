#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/Autoplay.h"
#include "app/ClosestName.h"
#include "app/GameFolders.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/WindowRunner.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/QualitySettings.h"
#include "platform/scenefile/BuildList.h"
#include "platform/scenefile/Validator.h"

namespace busway {
namespace {

// Exit status of a command line that cannot be run as written.
constexpr int kUsageError = 2;

const char* const kHelpFooter = R"(Keys:
  W, S        accelerator, brake
  A, D        steer (also the wheel and tilt, whichever scheme is chosen)
  N           nitro
  R           reset the bus
  Escape      pause and back
  F           screenshot, into the data folder's screenshots/
  F11         full screen
  F3          the developer's overlay: frame times, render passes, draws, physics, the log
  A gamepad works too: the triggers are the pedals, the left stick steers, A is nitro, B reset
  and Start pause.

Files:
  DATA/settings.json    progress and preferences
  DATA/logs/            the logs of the last few runs
  DATA/screenshots/     pictures taken with F
  DATA is --data-dir, else $XDG_DATA_HOME/busway (~/.local/share/busway). The scenes and
  prefabs come from --assets, else the game's installed data folder.

Examples:
  busway                          play in a window
  busway --scene Level2           start in Level 2
  busway --headless --autoplay    watch the autopilot play every level
  busway validate                 check every scene and print each fault
)";

// A start scene the build list does not hold, with the names it does hold.
std::string unknownSceneMessage(const std::string& scene, const std::vector<std::string>& scenes) {
    std::string message = "busway: --scene " + scene + ": no scene of that name in the build list";
    if (const std::optional<std::string> meant = closestName(scene, scenes))
        message += "; did you mean " + *meant + "?";
    message += "\nThe scenes:";
    for (const std::string& name : scenes)
        message += " " + name;
    return message;
}

int runHeadless(const SessionOptions& options, double runFor) {
    GameSession session(options);
    if (!session.start()) return 1;
    if (runFor > 0) {
        session.runFrames(std::llround(runFor * options.frameRate));
    } else {
        while (!session.engine().quitRequested())
            session.frame();
    }
    return 0;
}

}  // namespace

int runCli(int argc, char** argv) {
    CLI::App app{"Busway: drive the bus, keep the timetable."};
    app.set_version_flag("--version", "busway " BUSWAY_VERSION);
    app.footer(kHelpFooter);
    app.get_formatter()->column_width(36);

    SessionOptions options;
    bool headless = false;
    bool autoplay = false;
    double runFor = 0;
    std::vector<std::string> scenarios;
    std::uint64_t seed = 1;
    std::string startScene;
    int quality = QualitySettings::kDefaultLevel;
    app.add_flag("--headless", headless, "Run without a window or GPU");
    std::string assetsDir;
    app.add_option("--assets", assetsDir, "The assets folder (build.json, scenes, prefabs)");
    app.add_option("--data-dir", options.dataDir, "Where settings, the log and screenshots go");
    app.add_option("--seed", seed, "Seed of the game's random numbers")->capture_default_str();
    app.add_option("--frame-rate", options.frameRate, "Simulated frames per second when headless")
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    app.add_option("--scenario", scenarios, "Scenario files to play (headless)")
        ->check(CLI::ExistingFile);
    app.add_option("--run-for", runFor,
                   "Stop after this many seconds (simulated when headless, real in the window)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--scene", startScene, "Start in this scene of the build list (--scene Level1)");
    app.add_option("--quality", quality, "Render quality preset, 0 (lowest) to 4 (highest)")
        ->check(CLI::Range(0, QualitySettings::kLevelCount - 1))
        ->capture_default_str();
    app.add_flag("--autoplay", autoplay, "Headless: play every level as a new player would");
    app.add_flag("--reload-scenes", options.reloadScenes,
                 "In the window: reload the running scene when its file or a prefab changes");

    CLI::App* validate = app.add_subcommand("validate", "Check every scene of the build list");
    std::string validateDir;
    std::string fieldsOf;
    validate->add_option("--assets", validateDir, "The assets folder");
    validate->add_option("--fields", fieldsOf, "Print the fields and methods of a component type");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end the parse too, successfully.
        return app.exit(e) == 0 ? 0 : kUsageError;
    }
    options.seed = seed;
    QualitySettings::setLevel(quality);
    // The component types are known without any assets.
    if (*validate && !fieldsOf.empty()) {
        registerAllTypes();
        const TypeInfo* type = TypeRegistry::global().find(fieldsOf);
        if (!type) {
            std::cerr << "busway validate: no component type named \"" << fieldsOf << "\"\n";
            return kUsageError;
        }
        std::cout << describeFields(*type);
        return 0;
    }

    const GameFoldersSearch folders = findGameFolders();
    if (*validate && !validateDir.empty()) assetsDir = validateDir;
    options.assetsDir = assetsDir;
    if (options.assetsDir.empty()) {
        if (!folders.found) {
            std::cerr << "busway: the game's scenes are not where they were installed or built ("
                      << folders.tried << "); name their folder with --assets DIR\n";
            return 1;
        }
        options.assetsDir = folders.found->assets.string();
    }

    if (*validate) {
        registerAllTypes();
        Log::setEcho(false);
        const int faults = validateAssets(options.assetsDir, std::cout);
        return faults == 0 ? 0 : 1;
    }
    if (!startScene.empty()) {
        std::vector<std::string> errors;
        const std::vector<std::string> scenes = loadBuildList(options.assetsDir, errors);
        if (errors.empty() && std::find(scenes.begin(), scenes.end(), startScene) == scenes.end()) {
            std::cerr << unknownSceneMessage(startScene, scenes) << "\n";
            return kUsageError;
        }
        options.startScene = startScene;
    }
    if (autoplay) return runAutoplay(options, std::cout);
    if (!scenarios.empty()) return runScenarios(options, scenarios, std::cout);
    if (!headless) {
        WindowOptions window;
        if (folders.found) window.icon = folders.found->windowIcon.string();
        return runWindowed(options, runFor, window);
    }
    return runHeadless(options, runFor);
}

}  // namespace busway
