#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/SessionSeed.h"
#include "app/WindowRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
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

// Numbers go through the game's bounded reader: CLI11 alone takes "nan" and wraps -1 into an
// unsigned seed. The option keeps its text; `number` reads it once the check has passed.
template <class T>
CLI::Validator bounded(NumberRange<T> range) {
    std::ostringstream shown;
    shown << "in [" << range.min << " - " << range.max << "]";
    return CLI::Validator(
        [range](std::string& text) {
            std::string error;
            readNumber<T>(text, range, error, "");
            return error;
        },
        shown.str());
}

template <class T>
T number(const std::string& text) {
    return readNumber<T>(text).value_or(T{});
}

// Long enough for any run; short enough that seconds times frames per second fits a count.
constexpr double kMaxRunForSeconds = 1e6;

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
    std::string runFor = "0";
    std::vector<std::string> scenarios;
    std::string seed = "1";
    std::string frameRate = "60";
    std::string startScene;
    std::string quality = std::to_string(QualitySettings::kDefaultLevel);
    app.add_flag("--headless", headless, "Run without a window or GPU");
    app.add_option("--assets", options.assetsDir,
                   "The assets folder (build.json, scenes, prefabs)");
    app.add_option("--data-dir", options.dataDir, "Where settings, the log and screenshots go");
    CLI::Option* seedOption =
        app.add_option("--seed", seed,
                       "Seed of the game's random numbers (headless: 1 unless given)")
            ->type_name("UINT")
            ->check(bounded<std::uint64_t>({0, std::numeric_limits<std::uint64_t>::max()})
                        .description(""))
        ->capture_default_str();
    app.add_option("--frame-rate", frameRate, "Simulated frames per second when headless")
        ->type_name("FLOAT")
        ->check(bounded<double>({1.0, 1000.0}))
        ->capture_default_str();
    CLI::Option* scenarioOption =
        app.add_option("--scenario", scenarios, "Scenario files to play (headless)")
            ->check(CLI::ExistingFile);
    app.add_option("--run-for", runFor,
                   "Stop after this many seconds (simulated when headless, real in the window)")
        ->type_name("FLOAT")
        ->check(bounded<double>({0.0, kMaxRunForSeconds}));
    app.add_option("--scene", startScene,
                   "Start in this scene of the build list (until the menus exist, the way to play "
                   "a level: --scene Level1)");
    app.add_option("--quality", quality, "Render quality preset, 0 (lowest) to 4 (highest)")
        ->type_name("INT")
        ->check(bounded<std::int32_t>({0, QualitySettings::kLevelCount - 1}))
        ->capture_default_str();
    app.add_flag("--autoplay", autoplay, "Headless: play every level as a new player would")
        ->excludes(scenarioOption);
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
    options.seed =
        sessionSeed(seedOption->count() > 0 ? std::optional(number<std::uint64_t>(seed))
                                            : std::nullopt,
                    headless, systemEntropy);
    options.frameRate = number<double>(frameRate);
    options.ads = *ads::adsConfigForMode(adsMode);
    if (!startScene.empty()) options.startScene = startScene;
    QualitySettings::setLevel(number<std::int32_t>(quality));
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
    if (!headless) return runWindowed(options, number<double>(runFor));
    return runHeadless(options, number<double>(runFor));
}

}  // namespace busway
