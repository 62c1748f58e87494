#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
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

int runDemo(SessionOptions options) {
    std::cout << "Busway has no window yet; playing the engine demo headless.\n";
    const fs::path demo = fs::path(BUSWAY_SOURCE_DIR) / "tests/fixtures/demo";
    std::vector<std::string> scenarios;
    for (const auto& entry : fs::directory_iterator(demo / "scenarios"))
        if (entry.path().extension() == ".scenario") scenarios.push_back(entry.path().string());
    std::sort(scenarios.begin(), scenarios.end());
    options.assetsDir = demo.string();
    return runScenarios(options, scenarios, std::cout);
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
    app.add_flag("--headless", headless, "Run without a window or GPU");
    app.add_option("--assets", options.assetsDir,
                   "The assets folder (build.json, scenes, prefabs)");
    app.add_option("--data-dir", options.dataDir, "Where settings, the log and screenshots go");
    app.add_option("--seed", seed, "Seed of the game's random numbers")->capture_default_str();
    app.add_option("--frame-rate", options.frameRate, "Simulated frames per second when headless")
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    app.add_option("--scenario", scenarios, "Scenario files to play (headless)")
        ->check(CLI::ExistingFile);
    app.add_option("--run-for", runFor, "Headless: stop after this many simulated seconds")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--autoplay", autoplay, "Headless: play every level as a new player would");

    CLI::App* validate = app.add_subcommand("validate", "Check every scene of the build list");
    std::string validateDir;
    std::string fieldsOf;
    validate->add_option("--assets", validateDir, "The assets folder");
    validate->add_option("--fields", fieldsOf, "Print the fields and methods of a component type");

    CLI11_PARSE(app, argc, argv);
    options.seed = seed;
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
    if (autoplay) {
        std::cerr << "busway: --autoplay needs the levels and the autopilot, which this build does "
                     "not have\n";
        return 2;
    }
    if (!scenarios.empty()) return runScenarios(options, scenarios, std::cout);
    if (!headless) return runDemo(options);
    return runHeadless(options, runFor);
}

}  // namespace busway
