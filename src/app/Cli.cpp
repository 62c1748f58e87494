#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/SessionSeed.h"
#include "app/WindowRunner.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/QualitySettings.h"
#include "platform/scenefile/Validator.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// The assets folder next to where the game is run from, else the one it was built from.
std::string defaultAssetsDir() {
    if (fs::exists("assets/build.json")) return "assets";
    return BUSWAY_SOURCE_DIR "/assets";
}

int runHeadless(const SessionOptions& options, double runFor) {
    GameSession session(options);
    if (!session.start()) return 1;
    if (runFor > 0) {
        session.runFrames(static_cast<std::int64_t>(runFor * options.frameRate + 0.5));
    } else {
        while (!session.engine().quitRequested())
            session.frame();
    }
    return 0;
}

}  // namespace

int runCli(int argc, char** argv) {
    CLI::App app{"Busway: drive the bus, keep the timetable."};
    app.set_version_flag("--version", "Busway 0.1");

    SessionOptions options;
    bool headless = false;
    bool autoplay = false;
    double runFor = 0;
    std::vector<std::string> scenarios;
    std::uint64_t seed = 1;
    std::string startScene;
    int quality = QualitySettings::kDefaultLevel;
    app.add_flag("--headless", headless, "Run without a window or GPU");
    app.add_option("--assets", options.assetsDir,
                   "The assets folder (build.json, scenes, prefabs)");
    app.add_option("--data-dir", options.dataDir, "Where settings, the log and screenshots go");
    CLI::Option* seedOption = app.add_option(
        "--seed", seed, "Seed of the game's random numbers (headless: 1 unless given)");
    app.add_option("--frame-rate", options.frameRate, "Simulated frames per second when headless")
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    app.add_option("--scenario", scenarios, "Scenario files to play (headless)")
        ->check(CLI::ExistingFile);
    app.add_option("--run-for", runFor,
                   "Stop after this many seconds (simulated when headless, real in the window)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--scene", startScene,
                   "Start in this scene of the build list (until the menus exist, the way to play "
                   "a level: --scene Level1)");
    app.add_option("--quality", quality, "Render quality preset, 0 (lowest) to 4 (highest)")
        ->check(CLI::Range(0, QualitySettings::kLevelCount - 1))
        ->capture_default_str();
    app.add_flag("--autoplay", autoplay, "Headless: play every level as a new player would");
    std::string adsMode = "fill";
    app.add_option("--ads", adsMode,
                   "How the simulated ad network behaves: every load fills, none does, loads "
                   "fail with a network error, or they take 5 s")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "slow"}))
        ->capture_default_str();

    CLI::App* validate = app.add_subcommand("validate", "Check every scene of the build list");
    std::string validateDir;
    std::string fieldsOf;
    validate->add_option("--assets", validateDir, "The assets folder");
    validate->add_option("--fields", fieldsOf, "Print the fields and methods of a component type");

    CLI11_PARSE(app, argc, argv);
    options.seed = sessionSeed(seedOption->count() > 0 ? std::optional(seed) : std::nullopt,
                               headless, systemEntropy);
    options.ads = *ads::adsConfigForMode(adsMode);
    if (!startScene.empty()) options.startScene = startScene;
    QualitySettings::setLevel(quality);
    if (options.assetsDir.empty() || options.assetsDir == "assets")
        options.assetsDir = defaultAssetsDir();

    if (*validate) {
        registerAllTypes();
        if (!fieldsOf.empty()) {
            const TypeInfo* type = TypeRegistry::global().find(fieldsOf);
            if (!type) {
                std::cerr << "busway validate: no component type named \"" << fieldsOf << "\"\n";
                return 2;
            }
            std::cout << describeFields(*type);
            return 0;
        }
        Log::setEcho(false);
        const int faults =
            validateAssets(validateDir.empty() ? defaultAssetsDir() : validateDir, std::cout);
        return faults == 0 ? 0 : 1;
    }
    if (autoplay) return runAutoplay(options, std::cout);
    if (!scenarios.empty()) return runScenarios(options, scenarios, std::cout);
    if (!headless) return runWindowed(options, runFor);
    return runHeadless(options, runFor);
}

}  // namespace busway
