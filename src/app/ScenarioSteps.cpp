/*
 * Plays scenario commands one at a time on a running game session and writes a line for what went
 * wrong. A command enters through execute, and step picks its handler by type; handlers that need
 * game time advance it through runFrames, which looks for new script faults after each frame.
 * Touches go through one shared Fingers object, which the autopilot also uses, and expectations go
 * through check, which reads state without running a frame. Handlers report their own failure
 * before returning false, so callers just pass the false on.
 */
#include "app/ScenarioSteps.h"

#include <cmath>

#include "app/Autopilot.h"
#include "app/ScenarioAds.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Input.h"
#include "platform/ui/Text.h"

namespace busway {
namespace {

using namespace scenario;

// Joins several lambdas into one callable for std::visit by inheriting the call operator of each.
// Overload resolution then picks the lambda for the held type, and a lambda for an exact type wins
// over a generic one.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// clang 14 does not deduce aggregate templates yet.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string describeStored(const std::optional<SettingsStore::Value>& value) {
    if (!value) return "no value";
    if (const auto* i = std::get_if<std::int32_t>(&*value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&*value)) return formatFloat(*f);
    return quoted(std::get<std::string>(*value));
}

template <class T>
bool compare(const T& a, Comparison op, const T& b) {
    switch (op) {
        case Comparison::Equal:
            return a == b;
        case Comparison::NotEqual:
            return a != b;
        case Comparison::Less:
            return a < b;
        case Comparison::LessEqual:
            return a <= b;
        case Comparison::Greater:
            return a > b;
        case Comparison::GreaterEqual:
            return a >= b;
    }
    return false;
}

// Numbers compare as numbers whichever of int or float the store holds; strings only with strings.
bool storeMatches(const std::optional<SettingsStore::Value>& stored, Comparison op,
                  const StoreValue& wanted) {
    // A key with no value meets no comparison, not even NotEqual. The same goes for a string set
    // against a number.
    if (!stored) return false;
    if (const auto* text = std::get_if<std::string>(&wanted)) {
        const auto* have = std::get_if<std::string>(&*stored);
        return have && compare(*have, op, *text);
    }
    if (std::holds_alternative<std::string>(*stored)) return false;
    // Int and float both fit a double exactly, so a stored 3 equals a wanted 3.0. Strings have
    // been dealt with above; their branch is there because std::visit must compile for every
    // alternative.
    auto number = [](const auto& v) -> double {
        return std::visit(
            [](const auto& x) -> double {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                    return 0.0;
                else
                    return static_cast<double>(x);
            },
            v);
    };
    return compare(number(*stored), op, number(wanted));
}

}  // namespace

// The alternative held by the value decides the setter, so an int is stored as an int and a float
// as a float. Serves both the seeds of a launch and store sets during play.
void applyStoreValue(SettingsStore& store, const std::string& key, const StoreValue& value) {
    std::visit(Overloaded{[&](std::int32_t i) { store.setInt(key, i); },
                          [&](float f) { store.setFloat(key, f); },
                          [&](const std::string& s) { store.setString(key, s); }},
               value);
}

ScenarioPlayer::ScenarioPlayer(GameSession& session, std::string path, std::ostream& out)
    : session_(session), path_(std::move(path)), out_(out), fingers_(session.engine()) {}

void ScenarioPlayer::fail(const ScenarioCommand& command, const std::string& message) {
    out_ << command.where(path_) << ": " << message << "\n";
}

void ScenarioPlayer::fail(int line, const std::string& message) {
    // The line is one of the command being played, in the file that command came from.
    ScenarioCommand at{line, {}, {}, {}};
    if (playing_) {
        at.file = playing_->file;
        at.includedAt = playing_->includedAt;
    }
    fail(at, message);
}

// `playing_` is set only while the command runs, so that failures reported by line number can find
// its file. The fault check after the step also catches faults from commands that run no frame,
// and is skipped when the step failed, which has already been reported.
bool ScenarioPlayer::execute(const ScenarioCommand& command) {
    playing_ = &command;
    const bool passed = step(command.line, command.action) && noNewScriptFaults(command.line);
    playing_ = nullptr;
    return passed;
}

bool ScenarioPlayer::noNewScriptFaults(int line) {
    // Script faults are error lines; most frames add none, so the lines are read only when the
    // error count moved.
    const std::size_t errors = Log::errorCount();
    if (errors == errorsSeen_) return true;
    errorsSeen_ = errors;
    const std::vector<std::string> lines = Log::lines();
    for (std::size_t i = logLinesChecked_; i < lines.size(); ++i) {
        if (lines[i].starts_with("Script fault: ")) {
            fail(line, "expected no script fault, saw " + quoted(lines[i]));
            return false;
        }
    }
    logLinesChecked_ = lines.size();
    return true;
}

// Seconds are rounded to the nearest frame: at 60 frames a second 0.25 gives 15 and 0.01 gives 1,
// but 0.008 gives 0. An amount given in frames is used as it is, less any fraction.
std::int64_t ScenarioPlayer::framesOf(const Duration& duration) const {
    if (duration.frames) return static_cast<std::int64_t>(duration.amount);
    return static_cast<std::int64_t>(std::llround(duration.amount * session_.options().frameRate));
}

// A game that asks to quit ends the run early, and that still counts as success; callers that
// care, such as until and pilot, check for the quit themselves. False means a script fault that
// has been reported.
bool ScenarioPlayer::runFrames(int line, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (session_.engine().quitRequested()) break;
        session_.frame();
        if (!noNewScriptFaults(line)) return false;
    }
    return true;
}

bool ScenarioPlayer::step(int line, const Action& action) {
    return std::visit(
        Overloaded{
            [&](const Launch&) { return true; },  // the runner starts processes
            [&](const StoreSet& s) {
                applyStoreValue(session_.store(), s.key, s.value);
                return true;
            },
            [&](const Run& r) { return runFrames(line, framesOf(r.duration)); },
            [&](const Until& u) { return until(line, u); },
            [&](const Click& c) { return click(line, c.path); },
            [&](const Press& p) { return press(line, p.path); },
            [&](const Release& r) { return release(line, r.path); },
            [&](const Drag& d) { return drag(line, d); },
            [&](const scenario::Key& k) { return key(line, k.name, true, true); },
            [&](const Hold& h) { return key(line, h.name, true, false); },
            [&](const Let& l) { return key(line, l.name, false, true); },
            [&](const Tilt& t) { return tilt(t.x); },
            [&](const Expect& e) { return expect(line, e); },
            [&](const DriveTo& d) { return pilot(line, false, d.path); },
            [&](const WalkTo& w) { return pilot(line, true, w.path); },
            [&](const WindowSize& size) {
                resizeScreen(size);
                return true;
            },
            [&](const Screenshot& shot) { return screenshot(line, shot.file); },
            [&](const auto& ad) {
                // The generic lambda takes each action without a handler of its own above, so a
                // new action type needs its own lambda if it is not an ad command.
                const std::string failure = playAdCommand(ad);
                if (!failure.empty()) fail(line, failure);
                return failure.empty();
            },
        },
        action);
}

// `saw` is filled in whether or not the check is met, so expect and until can word the failure
// from the same result. A missing object is unmet in each case that looks one up, even when the
// scenario expects it to be inactive.
ScenarioPlayer::Check ScenarioPlayer::check(const Expect& expectation) const {
    Engine& engine = session_.engine();
    auto object = [&](const std::string& path) { return engine.findPath(path); };
    return std::visit(
        Overloaded{
            [&](const ExpectScene& e) {
                const std::string name = engine.scenes().activeSceneName();
                return Check{name == e.name, "scene " + quoted(name)};
            },
            [&](const ExpectActive& e) {
                SceneObject* o = object(e.path);
                if (!o) return Check{false, "no object " + e.path};
                const bool active = o->activeInHierarchy();
                return Check{active == e.active, active ? "it active" : "it inactive"};
            },
            [&](const ExpectText& e) {
                SceneObject* o = object(e.path);
                if (!o) return Check{false, "no object " + e.path};
                Text* text = o->getInChildren<Text>(true);
                if (!text) return Check{false, e.path + " has no text"};
                return Check{text->text() == e.text, quoted(text->text())};
            },
            [&](const ExpectStore& e) {
                const auto stored = session_.store().find(e.key);
                return Check{storeMatches(stored, e.comparison, e.value), describeStored(stored)};
            },
            [&](const ExpectLog& e) {
                const bool present = Log::contains(e.text);
                return Check{present == e.present, present ? "that line" : "no such line"};
            },
            [&](const ExpectTimescale& e) {
                const float scale = Time::scale();
                // A float seldom holds a decimal exactly (0.1f is about 0.1000000015), so the
                // scale is compared within a small margin.
                return Check{std::abs(scale - e.value) < 1e-6, "timescale " + formatFloat(scale)};
            },
            [&](const ExpectNear& e) {
                SceneObject* o = object(e.path);
                if (!o) return Check{false, "no object " + e.path};
                const glm::vec3 p = o->transform().position();
                const double distance = glm::distance(glm::dvec3(p), glm::dvec3(e.x, e.y, e.z));
                return Check{distance <= e.radius, "it at " + formatFloat(p.x) + " " +
                                                       formatFloat(p.y) + " " + formatFloat(p.z)};
            },
            [&](const ExpectPixel& e) { return pixelCheck(e); },
        },
        expectation);
}

bool ScenarioPlayer::expect(int line, const Expect& expectation) {
    const Check result = check(expectation);
    if (!result.met) fail(line, "expected " + describe(expectation) + ", saw " + result.saw);
    return result.met;
}

// The condition is checked before the first frame and again after each one, so a limit of 3 frames
// allows four checks, and a condition that already holds costs no frame.
bool ScenarioPlayer::until(int line, const Until& u) {
    const std::int64_t limit = framesOf(u.within);
    for (std::int64_t i = 0;; ++i) {
        const Check result = check(u.condition);
        if (result.met) return true;
        if (i >= limit || session_.engine().quitRequested()) {
            fail(line, "expected " + describe(u.condition) + " within " + describe(u.within) +
                           ", saw " + result.saw);
            return false;
        }
        if (!runFrames(line, 1)) return false;
    }
}

// Existence is checked first, then whether a press would reach the widget, then its place on
// screen. The failure is written here, so callers only return false on an empty result.
std::optional<glm::vec2> ScenarioPlayer::pressablePoint(int line, const std::string& path) {
    SceneObject* widget = session_.engine().findPath(path);
    if (!widget) {
        fail(line, "expected a widget " + path + ", saw no such object");
        return std::nullopt;
    }
    const std::string problem = fingers_.pressProblem(*widget);
    if (!problem.empty()) {
        fail(line, "expected to press " + path + ", saw it " + problem);
        return std::nullopt;
    }
    const auto centre = Fingers::centre(*widget);
    if (!centre) {
        fail(line, "expected a widget " + path + ", saw an object with no place on screen");
        return std::nullopt;
    }
    return centre;
}

// Touch and lift each get a frame of their own, so the game sees the finger down before it goes
// up. The lift uses the point of the touch, even if the widget has moved since.
bool ScenarioPlayer::click(int line, const std::string& path) {
    const auto point = pressablePoint(line, path);
    if (!point) return false;
    const int finger = fingers_.touch(*point);
    if (!runFrames(line, 1)) return false;
    fingers_.lift(finger, *point);
    return runFrames(line, 1);
}

bool ScenarioPlayer::press(int line, const std::string& path) {
    // Held fingers are kept by path, so a second press of the same path would overwrite the first
    // finger and leave it with nothing to lift it. Different paths can be held together.
    if (heldPointers_.contains(path)) {
        fail(line, "expected " + path + " to be free to press, saw it already held");
        return false;
    }
    const auto point = pressablePoint(line, path);
    if (!point) return false;
    heldPointers_[path] = fingers_.touch(*point);
    return runFrames(line, 1);
}

bool ScenarioPlayer::release(int line, const std::string& path) {
    auto it = heldPointers_.find(path);
    if (it == heldPointers_.end()) {
        fail(line, "expected " + path + " to be held, saw it not pressed");
        return false;
    }
    SceneObject* widget = session_.engine().findPath(path);
    const auto centre = widget ? Fingers::centre(*widget) : std::nullopt;
    // The widget may have moved since the press, so its centre is looked up again. If it is gone,
    // the finger is still lifted, at the origin.
    fingers_.lift(it->second, centre.value_or(glm::vec2(0.0f)));
    heldPointers_.erase(it);
    return runFrames(line, 1);
}

bool ScenarioPlayer::drag(int line, const Drag& d) {
    const auto start = pressablePoint(line, d.path);
    if (!start) return false;
    const glm::vec2 offset(static_cast<float>(d.dx), static_cast<float>(d.dy));
    const int finger = fingers_.touch(*start);
    if (!runFrames(line, 1)) return false;
    // At least one step, so a drag of no duration still moves and the division below is never by
    // zero. Each position is worked out from the start, not added up: an offset of 100 over 4
    // frames gives 25, 50, 75 and 100.
    const std::int64_t steps = std::max<std::int64_t>(1, framesOf(d.over));
    for (std::int64_t i = 1; i <= steps; ++i) {
        fingers_.slide(finger,
                       *start + offset * (static_cast<float>(i) / static_cast<float>(steps)));
        if (!runFrames(line, 1)) return false;
    }
    fingers_.lift(finger, *start + offset);
    return runFrames(line, 1);
}

// With both flags set this is a tap: down, a frame, up, a frame. With one flag it only queues that
// half and runs no frame. An unknown name fails before any input is sent.
bool ScenarioPlayer::key(int line, const std::string& name, bool down, bool up) {
    const std::optional<busway::Key> k = keyFromName(name);
    if (!k) {
        fail(line, "expected a key name, saw " + quoted(name));
        return false;
    }
    Input& input = session_.engine().system<Input>();
    if (down) input.pushKeyDown(*k);
    if (down && up && !runFrames(line, 1)) return false;
    if (up) input.pushKeyUp(*k);
    // A hold or a let takes effect at the next frame, with whatever the scenario runs next.
    return !(down && up) || runFrames(line, 1);
}

bool ScenarioPlayer::tilt(double x) {
    Input& input = session_.engine().system<Input>();
    glm::vec3 g = Input::acceleration();
    // Only x is replaced; the other two axes keep their current values.
    g.x = static_cast<float>(x);
    input.setAcceleration(g);
    return true;
}

bool ScenarioPlayer::pilot(int line, bool walk, const std::string& path) {
    Engine& engine = session_.engine();
    // The autopilot gets game time only through this callback, which runs one frame per call and
    // turns false on a quit or a script fault.
    Autopilot autopilot(engine, fingers_,
                        [&] { return !engine.quitRequested() && runFrames(line, 1); });
    const PilotOutcome outcome = walk ? autopilot.walkTo(path) : autopilot.driveTo(path);
    // No reason given: a script fault, already reported, or the game quit under the drive.
    const std::string failure =
        outcome.failure.empty() && engine.quitRequested() ? "the game quit" : outcome.failure;
    if (!outcome.arrived && !failure.empty())
        fail(line, (walk ? "walk-to " : "drive-to ") + path + ": " + failure);
    return outcome.arrived;
}

}  // namespace busway
