#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutoplayMenus.h"
#include "app/Fingers.h"
#include "level/GameplayScript.h"
#include "level/Level1Script.h"
#include "level/RouteGuide.h"
#include "missions/ChallanPositionScript.h"
#include "missions/ExitCarScript.h"
#include "missions/FinalPositionScript.h"
#include "missions/HotelParkingScript.h"
#include "missions/Hotelfinallparking.h"
#include "missions/ParkingPositionScript.h"
#include "missions/ParkingboyScript.h"
#include "missions/PlayerSitInCar.h"
#include "missions/StuntFinalPosition.h"
#include "missions/TrafficStop.h"
#include "platform/anim/WaypointMover.h"
#include "platform/consent/ConsentLook.h"
#include "platform/consent/TermsOfServiceDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/scenefile/BuildList.h"
#include "platform/vehicle/VehicleController.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {
namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

// Simulated seconds a screen may take to show what the player waits for.
constexpr double kDialogWait = 10.0;
// After a stop's lock: the door to show, and the passenger's walk.
constexpr double kDoorWait = 5.0;
constexpr double kBoardingWait = 30.0;
// The start-up scene and the splash, up to the main menu.
constexpr double kStartUpWait = 20.0;
// Beyond the level's own time limit, simulated seconds before the run gives up on a level.
constexpr double kLevelSlack = 60.0;

struct Level {
    std::string scene;
    int number = 0;
};

// The road the completion dialogs' Next walks: "Level1" to the last level, split into the levels
// the build list holds and those it does not hold yet.
struct Road {
    std::vector<Level> built;
    std::vector<std::string> missing;
};

Road roadOf(const std::vector<std::string>& scenes) {
    Road road;
    for (int number = 1; number <= GameplayScript::kLastLevel; ++number) {
        const std::string scene = scenes::level(number);
        if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end())
            road.built.push_back({scene, number});
        else
            road.missing.push_back(scene);
    }
    return road;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// What a level asks of the player next, as it shows on the map: a bus stop, the hotel's arrival
// bay (the whole valet errand follows), a traffic car held at a checkpoint (the ticket follows),
// a stunt run (the level's whole route, driven as it asks, to the finish) or a crate run (the
// crates the bus in use still has to count, on the route into the stop the last one brings up).
// Another kind adds a case here and in Player::pursue.
struct Objective {
    enum class Kind { BusStop, Hotel, TrafficStop, StuntRun, CrateRun };
    Kind kind = Kind::BusStop;
    Ref<SceneObject> place;
    Ref<SceneObject> door;  // none: the stop opens its door by itself
};

// A bay waits for the bus while its marker (its first child) shows.
bool waiting(const SceneObject& bay) {
    return bay.transform().childCount() > 0 &&
           bay.transform().child(0).object().activeInHierarchy();
}

std::optional<Objective> nextObjective(const Engine& engine) {
    for (auto* stop : engine.findAllOfType<ParkingPositionScript>())
        if (waiting(stop->object()))
            return Objective{Objective::Kind::BusStop, &stop->object(), stop->OpenGateButton};
    for (auto* stop : engine.findAllOfType<FinalPositionScript>())
        if (waiting(stop->object()))
            return Objective{Objective::Kind::BusStop, &stop->object(), {}};
    for (auto* hotel : engine.findAllOfType<HotelParkingScript>()) {
        const auto* bay = hotel->object().get<BoxCollider>();
        if (bay && bay->enabled() && hotel->parkingimageobject->activeInHierarchy())
            return Objective{Objective::Kind::Hotel, &hotel->object(), {}};
    }
    // The car to pull over is the one a stop zone holds, as the objective tells the player.
    for (auto* car : engine.findAllOfType<TrafficStop>()) {
        const auto* mover = car->object().get<WaypointMover>();
        if (mover && mover->isPaused() && !car->parkingpath->activeInHierarchy())
            return Objective{Objective::Kind::TrafficStop, &car->object(), car->stopcarButton};
    }
    SceneObject* route = engine.find("Route");
    if (!route || route->transform().childCount() == 0) return std::nullopt;
    SceneObject& routeEnd = route->transform().child(route->transform().childCount() - 1).object();
    if (engine.findOfType<StuntFinalPosition>())
        return Objective{Objective::Kind::StuntRun, &routeEnd, {}};
    // A box counter on the bus in use with boxes still to count.
    for (auto* counter : engine.findAllOfType<Level1Script>())
        if (counter->object().get<VehicleController>() && counter->object().activeInHierarchy() &&
            counter->totalbox < Level1Script::kBoxes)
            return Objective{Objective::Kind::CrateRun, &routeEnd, {}};
    return std::nullopt;
}

// What the player presses once a level is completed.
enum class AfterLevel { Next, MainMenu };

struct LevelReport {
    bool completed = false;
    std::string outcome;  // "completed", "failed", "stuck at ...", ...
    double used = 0.0;
    double limit = 0.0;
    int reward = 0;
    double simulated = 0.0;
    double wall = 0.0;
    double slowestFrame = 0.0;  // wall seconds
};

// The new player at the screen: fingers on it, eyes on it, the autopilot for the driving.
class Player {
  public:
    explicit Player(GameSession& session)
        : session_(session),
          engine_(session.engine()),
          fingers_(engine_),
          pilot_(engine_, fingers_, [this] { return frame(); }) {}

    // The road of a launch up to the main menu: the terms dialog's Accept when it shows (a new
    // player accepts), then the splash. Empty once the main menu is there, else what went wrong.
    std::string reachMainMenu() {
        const std::string accept = std::string(consent::kOverlayName) + "/" +
                                   consent::TermsOfServiceDialog::kName + "/Window/Accept";
        bool accepted = false;
        const bool reached = waitFor(
            [&] {
                if (engine_.scenes().activeSceneName() == scenes::MainMenu) return true;
                SceneObject* button = engine_.findPath(accept);
                if (!accepted && button && fingers_.pressProblem(*button).empty()) {
                    accepted = tap(button, "Accept").empty();
                }
                return false;
            },
            kStartUpWait);
        if (reached) return "";
        return "the launch did not reach the main menu (the scene is " +
               engine_.scenes().activeSceneName() + ")";
    }

    ScreenHands hands() {
        return {[this](const Ref<SceneObject>& widget, const std::string& what) {
                    return tap(widget, what);
                },
                [this](const std::function<bool()>& ready, double seconds) {
                    return waitFor(ready, seconds);
                }};
    }

    // Plays the loaded level to its end; a completed level leaves its dialog up for `leave`.
    LevelReport play(const Level& level) {
        const std::int64_t firstFrame = frames_;
        const auto wallStart = WallClock::now();
        slowestFrame_ = 0.0;
        LevelReport report = playLevel(level);
        report.simulated = static_cast<double>(frames_ - firstFrame) * session_.frameDelta();
        report.wall = std::chrono::duration<double>(WallClock::now() - wallStart).count();
        report.slowestFrame = slowestFrame_;
        return report;
    }

    // On the completion dialog: "Later" on the rate-us panel when it stands over the dialog
    // (noted in rateUsOffers), then Next or Main Menu. Empty once pressed, else what went wrong.
    std::string leave(const Level& level, AfterLevel after) {
        Ref<GameplayScript> game = engine_.findOfType<GameplayScript>();
        if (!game || !shows(game->GameCompleteDialog)) return "no completion dialog";
        if (shows(game->rateUsPanel)) {
            rateUsOffers_.push_back(level.scene);
            if (std::string later = tap(at(*game->rateUsPanel, "Window/Later"), "Later");
                !later.empty())
                return later;
        }
        const char* button = after == AfterLevel::Next ? "Window/Next" : "Window/MainMenu";
        return tap(at(*game->GameCompleteDialog, button), button);
    }

    // Empty once the main menu shows, else what the screen is.
    std::string awaitMainMenu() {
        if (waitFor([&] { return engine_.scenes().activeSceneName() == scenes::MainMenu; },
                    kDialogWait))
            return "";
        return "the main menu did not show (the scene is " + engine_.scenes().activeSceneName() +
               ")";
    }

    // Simulated seconds of every frame played so far, menus included.
    double simulated() const { return static_cast<double>(frames_) * session_.frameDelta(); }

    // The levels whose completion offered the rate-us panel, in order.
    const std::vector<std::string>& rateUsOffers() const { return rateUsOffers_; }

  private:
    bool frame() {
        if (engine_.quitRequested()) return false;
        const auto start = WallClock::now();
        session_.frame();
        slowestFrame_ = std::max(
            slowestFrame_, std::chrono::duration<double>(WallClock::now() - start).count());
        ++frames_;
        return true;
    }

    bool waitFor(const std::function<bool()>& ready, double seconds) {
        const auto limit = static_cast<std::int64_t>(seconds / session_.frameDelta());
        for (std::int64_t i = 0; !ready(); ++i)
            if (i >= limit || !frame()) return false;
        return true;
    }

    // Waits for the widget to take a press, then taps it; the reason when it never does.
    std::string tap(const Ref<SceneObject>& widget, const std::string& what) {
        if (!widget) return "no " + what;
        std::string problem;
        const bool pressable = waitFor(
            [&] {
                problem = widget ? fingers_.pressProblem(*widget) : "gone";
                return problem.empty();
            },
            kDialogWait);
        if (!pressable) return pathOf(*widget) + " " + problem;
        const glm::vec2 point = Fingers::centre(*widget).value_or(glm::vec2(0.0f));
        const int finger = fingers_.touch(point);
        frame();
        fingers_.lift(finger, point);
        frame();
        return "";
    }

    SceneObject* at(const SceneObject& root, const std::string& path) const {
        return engine_.findPath(pathOf(root) + "/" + path);
    }

    static bool shows(const Ref<SceneObject>& object) {
        return object && object->activeInHierarchy();
    }

    LevelReport playLevel(const Level& level) {
        LevelReport report;
        if (!waitFor([&] { return engine_.scenes().activeSceneName() == level.scene; },
                     kDialogWait)) {
            report.outcome = "not loaded (the scene is " + engine_.scenes().activeSceneName() + ")";
            return report;
        }
        Ref<GameplayScript> game = engine_.findOfType<GameplayScript>();
        if (!game) {
            report.outcome = "has no level controller";
            return report;
        }
        report.limit = game->levelTime;
        const SceneObject& root = game->object();
        for (const char* button : {"Dialogs/Objective/Dialog/Window/OK", "Hud/Skip"}) {
            report.outcome = tap(at(root, button), button);
            if (!report.outcome.empty()) return report;
        }
        report.outcome = followMissions(*game, report.limit + kLevelSlack);
        if (!report.outcome.empty()) return report;
        report.completed = shows(game->GameCompleteDialog);
        report.outcome = report.completed ? "completed" : "failed";
        report.used = report.limit - std::max(game->levelTime, 0.0f);
        report.reward = report.completed ? engine_.store().getInt(keys::Earning) : 0;
        return report;
    }

    // Serves the level's objectives until the completion or failure dialog shows; empty when one
    // did, else what went wrong.
    std::string followMissions(GameplayScript& game, double seconds) {
        const Ref<GameplayScript> level(&game);
        auto over = [&] {
            return !level || shows(level->GameCompleteDialog) || shows(level->GameFailDialog);
        };
        const std::int64_t limit =
            frames_ + static_cast<std::int64_t>(seconds / session_.frameDelta());
        while (!over()) {
            if (frames_ > limit) return "still running after " + oneDecimal(seconds) + " s";
            if (const std::optional<Objective> objective = nextObjective(engine_)) {
                std::string failure = pursue(*objective, over);
                if (!failure.empty()) return failure;
            } else if (!frame()) {
                return "the game quit";
            }
        }
        return "";
    }

    std::string pursue(const Objective& objective, const std::function<bool()>& over) {
        switch (objective.kind) {
            case Objective::Kind::BusStop:
                return serveStop(objective, over);
            case Objective::Kind::Hotel:
                return serveHotel(objective, over);
            case Objective::Kind::TrafficStop:
                return serveTrafficStop(objective, over);
            case Objective::Kind::StuntRun:
                return runStunts(objective, over);
            // The last crate brings up a stop, where the passenger still gets off.
            case Objective::Kind::CrateRun:
                return runStunts(objective, over, kBoardingWait);
        }
        return "";
    }

    // What an errand step's outcome says: "" to go on (also when the level ended on the way).
    static std::string failureOf(const PilotOutcome& outcome, const std::function<bool()>& over) {
        if (over() || outcome.arrived) return "";
        return outcome.failure.empty() ? "the game quit" : outcome.failure;
    }

    // Waits for a dialog of the mission and presses its OK.
    std::string confirm(const Ref<SceneObject>& dialog, const char* what) {
        if (!waitFor([&] { return shows(dialog); }, kDialogWait))
            return std::string(what) + " never showed";
        return tap(at(*dialog, "Window/OK"), what);
    }

    // Park at the entrance, walk to the valet, hand over, walk the valet back to the bus and
    // park it in the final bay.
    std::string serveHotel(const Objective& arrival, const std::function<bool()>& over) {
        Ref<HotelParkingScript> hotel = arrival.place->get<HotelParkingScript>();
        std::string failure = failureOf(pilot_.driveTo(pathOf(*arrival.place)), over);
        if (!failure.empty() || over()) return failure;
        Ref<ParkingboyScript> valet = engine_.findOfType<ParkingboyScript>();
        Ref<Hotelfinallparking> finalBay = engine_.findOfType<Hotelfinallparking>();
        if (!valet || !finalBay) return "the hotel has no valet or no final bay";
        for (const auto& step : std::vector<std::function<std::string()>>{
                 [&] { return confirm(hotel->hotelparkingobjectivedialouge, "the arrival's OK"); },
                 [&] { return tap(hotel->exitcarbutton, "exit button"); },
                 [&] { return failureOf(pilot_.walkTo(pathOf(valet->object())), over); },
                 [&] { return confirm(valet->parkingboydialouge, "the valet's OK"); },
                 [&] {
                     return waitFor([&] { return shows(valet->parkingboyoriginal); }, kDialogWait)
                                ? ""
                                : "the valet never came";
                 },
                 [&] { return failureOf(pilot_.walkTo(pathOf(*::busway::activeBus())), over); },
                 [&] { return tap(enterButtonOf(*valet->parkingboyoriginal), "enter button"); },
                 [&] { return failureOf(pilot_.driveTo(pathOf(finalBay->object())), over); }}) {
            failure = step();
            if (!failure.empty() || over()) return failure;
        }
        waitFor(over, kDialogWait);
        return "";
    }

    // Pull up behind the held car, stop it, walk to its ticket zone, write the ticket and dance.
    std::string serveTrafficStop(const Objective& car, const std::function<bool()>& over) {
        std::string failure = failureOf(pilot_.driveTo(pathOf(*car.place)), over);
        if (!failure.empty() || over()) return failure;
        failure = tap(car.door, "stop-car button");
        if (!failure.empty()) return failure;
        failure = failureOf(pilot_.walkTo(pathOf(*car.place)), over);
        if (!failure.empty() || over()) return failure;
        Ref<ChallanPositionScript> ticket = engine_.findOfType<ChallanPositionScript>();
        Ref<ExitCarScript> onFoot = engine_.findOfType<ExitCarScript>();
        if (!ticket || !onFoot) return "no ticket on the walker";
        failure = confirm(ticket->challandialouge, "the ticket's OK");
        if (failure.empty()) failure = confirm(onFoot->DanceDialog, "the dance button");
        if (failure.empty()) waitFor(over, kDialogWait);
        return failure;
    }

    static Ref<SceneObject> enterButtonOf(const SceneObject& walker) {
        const auto* reach = walker.getInChildren<PlayerSitInCar>();
        return reach ? reach->enterCarButton : Ref<SceneObject>{};
    }

    // The run's last items take the driving buttons away; the bus carries on into the finish.
    std::string runStunts(const Objective& run, const std::function<bool()>& over,
                          double finishWait = kDialogWait) {
        const PilotOutcome drive = pilot_.driveTo(pathOf(*run.place));
        if (over()) return "";
        if (!drive.arrived) return drive.failure.empty() ? "the game quit" : drive.failure;
        if (!waitFor(over, finishWait)) return "the bus did not reach the finish";
        return "";
    }

    std::string serveStop(const Objective& stop, const std::function<bool()>& over) {
        const PilotOutcome drive = pilot_.driveTo(pathOf(*stop.place));
        // A level that ends on the way (its time ran out) covers the controls with its dialog.
        if (over()) return "";
        if (!drive.arrived) return drive.failure.empty() ? "the game quit" : drive.failure;
        auto served = [&] { return over() || !shows(stop.place) || !waiting(*stop.place); };
        waitFor(
            [&] {
                return served() && (over() || !stop.door || shows(stop.door) || !shows(stop.place));
            },
            kDoorWait);
        if (shows(stop.door)) {
            std::string door = tap(stop.door, "door button");
            if (!door.empty()) return door;
        }
        waitFor([&] { return over() || !shows(stop.place); }, kBoardingWait);
        return "";
    }

    GameSession& session_;
    Engine& engine_;
    Fingers fingers_;
    Autopilot pilot_;
    std::int64_t frames_ = 0;
    double slowestFrame_ = 0.0;
    std::vector<std::string> rateUsOffers_;
};

// A data folder for a new player: the given one with its store cleared, or a temporary one that
// goes when the run ends.
class DataFolder {
  public:
    explicit DataFolder(std::string given) {
        if (!given.empty()) {
            path_ = std::move(given);
            std::error_code ignored;
            fs::create_directories(path_, ignored);
            fs::remove(fs::path(path_) / SettingsStore::kFileName, ignored);
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "busway-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
            temporary_ = true;
        }
    }
    ~DataFolder() {
        std::error_code ignored;
        if (temporary_) fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool temporary_ = false;
};

}  // namespace

namespace {

// The whole run's sums and what it saw, for the report's last lines.
struct RoadTally {
    std::size_t completed = 0;
    double used = 0.0;
    double simulated = 0.0;
    double wall = 0.0;
    double slowestFrame = 0.0;
    int reward = 0;
    bool endedInMainMenu = false;  // after the last level played, its Next led to the main menu

    void add(const LevelReport& report) {
        used += report.used;
        simulated += report.simulated;
        wall += report.wall;
        slowestFrame = std::max(slowestFrame, report.slowestFrame);
        reward += report.reward;
        if (report.completed) ++completed;
    }
};

std::string milliseconds(double seconds) {
    return oneDecimal(seconds * 1000.0) + " ms";
}

void printLevel(std::ostream& out, const Level& level, const LevelReport& report) {
    out << level.scene << "  " << report.outcome;
    if (report.completed) {
        out << "  time " << oneDecimal(report.used) << " s of "
            << formatFloat(static_cast<float>(report.limit)) << " s  reward " << report.reward;
    }
    out << "  sim/wall " << static_cast<long>(report.simulated / std::max(report.wall, 1e-6))
        << "x  slowest frame " << milliseconds(report.slowestFrame) << "\n";
    out.flush();
}

}  // namespace

int runAutoplay(SessionOptions options, std::ostream& out) {
    std::vector<std::string> errors;
    const std::vector<std::string> scenes = loadBuildList(options.assetsDir, errors);
    for (const std::string& error : errors)
        out << error << "\n";
    if (!errors.empty()) return 1;
    const Road road = roadOf(scenes);
    if (road.built.empty()) {
        out << options.assetsDir << "/build.json lists no levels (scenes named Level<N>)\n";
        return 1;
    }
    const DataFolder data(options.dataDir);
    if (data.path().empty()) {
        out << "autoplay: cannot make a data folder under " << fs::temp_directory_path().string()
            << "\n";
        return 1;
    }
    options.dataDir = data.path();
    options.startScene.reset();
    const auto wallStart = WallClock::now();
    GameSession session(options);
    if (!session.start()) {
        out << "autoplay: the game did not start\n";
        return 1;
    }

    Player player(session);
    if (const std::string failure = player.reachMainMenu(); !failure.empty()) {
        out << "autoplay: " << failure << "\n";
        return 1;
    }
    // Into a level through the menus (a main menu without them, a fixture's title screen, is left
    // by loading the level as the level selection would), then from level to level by the
    // completion dialog's Next. The player goes back to the menus only where the garage has a bus
    // the cash now covers, and where the road has a gap: a level not built yet, whose Next leads
    // to the main menu; there the next built level is let on to as if the missing ones had been
    // played.
    MenuRoad menus(session.engine(), player.hands());
    const bool withMenus = menus.available();
    SettingsStore& store = session.store();
    auto enter = [&](const Level& level, bool afterGap) -> std::string {
        if (afterGap || !withMenus)
            store.setInt(keys::UnlockedLevel,
                         std::max(store.getInt(keys::UnlockedLevel), level.number));
        if (withMenus) return menus.startLevel(level.number);
        store.setInt(keys::level, level.number);
        session.engine().scenes().load(level.scene);
        return "";
    };
    RoadTally tally;
    bool inMenus = true;
    for (std::size_t i = 0; i < road.built.size(); ++i) {
        const Level& level = road.built[i];
        if (inMenus) {
            const bool afterGap = i > 0 && road.built[i - 1].number + 1 != level.number;
            if (const std::string failure = enter(level, afterGap); !failure.empty()) {
                out << level.scene << "  not reached from the menus: " << failure << "\n";
                break;
            }
        }
        const LevelReport report = player.play(level);
        tally.add(report);
        printLevel(out, level, report);
        if (!report.completed) break;
        const bool last = i + 1 == road.built.size();
        const bool nextIsBuilt = !last && road.built[i + 1].number == level.number + 1;
        const AfterLevel after =
            nextIsBuilt && withMenus && menus.busWithinReach() ? AfterLevel::MainMenu
                                                               : AfterLevel::Next;
        if (const std::string failure = player.leave(level, after); !failure.empty()) {
            out << level.scene << "  left with a failure: " << failure << "\n";
            break;
        }
        inMenus = after == AfterLevel::MainMenu || !nextIsBuilt;
        if (last) {
            const std::string menu = player.awaitMainMenu();
            tally.endedInMainMenu = menu.empty();
            out << "after " << level.scene << ": "
                << (menu.empty() ? "the main menu, \"level\" " + std::to_string(store.getInt(keys::level))
                                 : menu)
                << "\n";
        }
    }
    if (withMenus) {
        out << "garage:";
        for (const std::string& purchase : menus.purchases())
            out << (&purchase == &menus.purchases().front() ? " bought " : ", ") << purchase;
        out << (menus.purchases().empty() ? " nothing bought\n" : "\n");
    }
    out << "rate-us: "
        << (player.rateUsOffers().empty() ? "never offered"
                                          : "offered after " + joined(player.rateUsOffers()))
        << "\n";
    const bool everyBuiltLevel = tally.completed == road.built.size() && tally.endedInMainMenu;
    const bool whole = everyBuiltLevel && road.missing.empty() &&
                       store.getInt(keys::level) == GameplayScript::kLastLevel + 1;
    out << tally.completed << " of " << GameplayScript::kLastLevel << " levels completed";
    if (everyBuiltLevel && !road.missing.empty())
        out << ", all that are built (not built: " << joined(road.missing) << ")";
    else if (!road.missing.empty())
        out << " (not built: " << joined(road.missing) << ")";
    out << "  time " << oneDecimal(tally.used) << " s  reward " << tally.reward << "  simulated "
        << oneDecimal(tally.simulated) << " s in " << oneDecimal(tally.wall) << " s  sim/wall "
        << static_cast<long>(tally.simulated / std::max(tally.wall, 1e-6)) << "x  slowest frame "
        << milliseconds(tally.slowestFrame) << "\n";
    const double wall = std::chrono::duration<double>(WallClock::now() - wallStart).count();
    out << "whole run (start-up and menus too): " << oneDecimal(player.simulated() / 60.0)
        << " simulated minutes in " << oneDecimal(wall) << " s  sim/wall "
        << static_cast<long>(player.simulated() / std::max(wall, 1e-6)) << "x\n";
    return whole ? 0 : 1;
}

}  // namespace busway
