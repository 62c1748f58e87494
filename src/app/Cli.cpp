/*
 * Turns the command line into one run of the program and its exit status. Options are parsed and
 * checked first, then copied into the session options, and the assets folder is settled before
 * anything that reads scenes. Control then goes to exactly one of the validator, the autoplay, the
 * scenarios, the window or a plain headless run. Numeric options stay as text until parsing has
 * ended, so the bounded reader judges what was typed.
 */
#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/Autoplay.h"
#include "app/ClosestName.h"
#include "app/GameFolders.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/SessionSeed.h"
#include "app/WindowRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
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
  F           screenshot at twice the window's size, into the data folder's screenshots/
  F11         full screen
  F3          the developer's overlay: frame times, render passes, draws, physics, the log
  A gamepad works too: the triggers are the pedals, the left stick steers, A is nitro, B reset
  and Start pause.

Files:
  DATA/settings.json    progress and preferences
  DATA/logs/            the logs of the last few runs
  DATA/screenshots/     pictures taken with F: Image1.png, Image2.png, ...
  DATA/shader-cache/    the GL driver's compiled shaders, made again when missing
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
    // The suggestion is added only when a close name exists; the full list of scenes follows
    // either way.
    std::string message = "busway: --scene " + scene + ": no scene of that name in the build list";
    if (const std::optional<std::string> meant = closestName(scene, scenes))
        message += "; did you mean " + *meant + "?";
    message += "\nThe scenes:";
    for (const std::string& name : scenes)
        message += " " + name;
    return message;
}

// Numbers go through the game's bounded reader: CLI11 alone takes "nan" and wraps -1 into an
// unsigned seed. The option keeps its text; `number` reads it once the check has passed.
template <class T>
CLI::Validator bounded(NumberRange<T> range) {
    // The range is built as text because it becomes the validator's description, which the help
    // shows beside the option.
    std::ostringstream shown;
    shown << "in [" << range.min << " - " << range.max << "]";
    // CLI11 takes an empty string from a validator as a pass and other text as the error to
    // report. The range is captured by value because the validator outlives this call.
    return CLI::Validator(
        [range](std::string& text) {
            std::string error;
            readNumber<T>(text, range, error, "");
            return error;
        },
        shown.str());
}

// Reads without a range, since the option's check has already applied it. The fallback to zero
// keeps the return defined if the text does not parse.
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
        // Seconds become a whole number of frames, rounded to the nearest: 2.5 s at 60 frames per
        // second is 150 frames. The largest accepted values, 1e6 s at 1000, give 1e9.
        session.runFrames(std::llround(runFor * options.frameRate));
    } else {
        // A run time of 0, the default, means no limit: the loop ends only when the game asks to
        // quit.
        while (!session.engine().quitRequested())
            session.frame();
    }
    return 0;
}

}  // namespace

// Returns 0 on success, 1 when a run or validation fails or no assets folder is found, and 2 for a
// command line that cannot be run as written; the runners' own results are passed through.
int runCli(int argc, char** argv) {
    CLI::App app{"Busway: drive the bus, keep the timetable."};
    app.set_version_flag("--version", "busway " BUSWAY_VERSION);
    app.footer(kHelpFooter);
    app.get_formatter()->column_width(36);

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
    std::string assetsDir;
    app.add_option("--assets", assetsDir, "The assets folder (build.json, scenes, prefabs)");
    app.add_option("--data-dir", options.dataDir, "Where settings, the log and screenshots go");
    // The option's handle is kept because the default text "1" alone cannot show whether a seed
    // was typed; its count can. The blank description replaces the 64-bit range in the help.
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
    // Kept so that --autoplay can exclude it below: giving both is a parse error.
    CLI::Option* scenarioOption =
        app.add_option("--scenario", scenarios, "Scenario files to play (headless)")
            ->check(CLI::ExistingFile);
    app.add_option("--run-for", runFor,
                   "Stop after this many seconds (simulated when headless, real in the window)")
        ->type_name("FLOAT")
        ->check(bounded<double>({0.0, kMaxRunForSeconds}));
    app.add_option("--scene", startScene, "Start in this scene of the build list (--scene Level1)");
    app.add_option("--quality", quality, "Render quality preset, 0 (lowest) to 4 (highest)")
        ->type_name("INT")
        ->check(bounded<std::int32_t>({0, QualitySettings::kLevelCount - 1}))
        ->capture_default_str();
    app.add_flag("--autoplay", autoplay, "Headless: play every level as a new player would")
        ->excludes(scenarioOption);
    // The membership check covers every typed value, and the lookup after parsing relies on it
    // when it dereferences the mode's configuration without a test.
    std::string adsMode = "fill";
    app.add_option("--ads", adsMode,
                   "How the simulated ad network behaves: every load fills, none does, loads "
                   "fail with a network error, or they take 5 s")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "slow"}))
        ->capture_default_str();
    app.add_flag("--reload-scenes", options.reloadScenes,
                 "In the window: reload the running scene when its file or a prefab changes");

    // The subcommand has its own --assets, held in a separate variable, so the folder may be named
    // before or after the word validate.
    CLI::App* validate = app.add_subcommand("validate", "Check every scene of the build list");
    std::string validateDir;
    std::string fieldsOf;
    validate->add_option("--assets", validateDir, "The assets folder");
    validate->add_option("--fields", fieldsOf, "Print the fields and methods of a component type");

    try {
        // CLI11 reports through exceptions, and app.exit prints the help, version or error text.
        // Its various nonzero codes are folded into the single usage status.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end the parse too, successfully.
        return app.exit(e) == 0 ? 0 : kUsageError;
    }
    // An absent seed is passed on as empty rather than as 1, leaving the choice to sessionSeed,
    // which is also given the headless flag and the entropy source.
    options.seed =
        sessionSeed(seedOption->count() > 0 ? std::optional(number<std::uint64_t>(seed))
                                            : std::nullopt,
                    headless, systemEntropy);
    options.frameRate = number<double>(frameRate);
    options.ads = *ads::adsConfigForMode(adsMode);
    // The quality level is set globally, not through the session options, so it has to happen
    // before a runner starts.
    QualitySettings::setLevel(number<std::int32_t>(quality));
    // The component types are known without any assets.
    if (*validate && !fieldsOf.empty()) {
        // The registry must be filled before the lookup; otherwise the named type could not be
        // found.
        registerAllTypes();
        const TypeInfo* type = TypeRegistry::global().find(fieldsOf);
        if (!type) {
            std::cerr << "busway validate: no component type named \"" << fieldsOf << "\"\n";
            return kUsageError;
        }
        std::cout << describeFields(*type);
        return 0;
    }

    // The search runs even when --assets is given, because the window's icon comes from its result
    // too.
    const GameFoldersSearch folders = findGameFolders();
    // The folder given after validate wins over the one given before it, and the installed folder
    // is used only when both are empty.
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
        // The count is reduced to 0 or 1 because a POSIX exit status keeps only eight bits: 256
        // faults returned directly would read as success.
        const int faults = validateAssets(options.assetsDir, std::cout);
        return faults == 0 ? 0 : 1;
    }
    if (!startScene.empty()) {
        std::vector<std::string> errors;
        const std::vector<std::string> scenes = loadBuildList(options.assetsDir, errors);
        // The name is judged only when the build list loaded without errors. If it did not, the
        // scene goes through unchecked, so the user is not told that a name is missing from a list
        // that could not be read.
        if (errors.empty() && std::find(scenes.begin(), scenes.end(), startScene) == scenes.end()) {
            std::cerr << unknownSceneMessage(startScene, scenes) << "\n";
            return kUsageError;
        }
        options.startScene = startScene;
    }
    // Autoplay and scenarios are chosen before the headless flag is looked at, so they open no
    // window here even without it. Neither is passed the --run-for limit.
    if (autoplay) return runAutoplay(options, std::cout);
    if (!scenarios.empty()) return runScenarios(options, scenarios, std::cout);
    if (!headless) {
        WindowOptions window;
        if (folders.found) window.icon = folders.found->windowIcon.string();
        return runWindowed(options, number<double>(runFor), window);
    }
    return runHeadless(options, number<double>(runFor));
}

}  // namespace busway
