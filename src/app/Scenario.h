#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace busway {

// A scenario file is parsed whole before anything runs, so a typo on line 40 is reported before
// the game spends a minute getting there. One command a line, `#` starts a comment outside double
// quotes, tokens are separated by spaces or tabs, and a double-quoted token (with \" and \\) may
// hold anything. Paths are scene-object paths without the '@' of scene files. `include FILE`
// (FILE relative to the including file's folder) puts FILE's commands in its place, so one
// walkthrough of a level serves several scenarios.
namespace scenario {

// `2.5s` or `30f`: `amount` is seconds, or a whole number of frames.
struct Duration {
    double amount = 0;
    bool frames = false;

    bool operator==(const Duration&) const = default;
};

// `3` and `-2` are integers, `1.5` and `2e3` floats (a . or an e makes one), `"text"` a string.
using StoreValue = std::variant<std::int32_t, float, std::string>;

enum class Comparison { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// The expectations, written after `expect` or between `until` and `within`.
struct ExpectScene {  // scene NAME
    std::string name;
    bool operator==(const ExpectScene&) const = default;
};
struct ExpectActive {  // active PATH | inactive PATH
    std::string path;
    bool active = true;
    bool operator==(const ExpectActive&) const = default;
};
struct ExpectText {  // text PATH "string"
    std::string path;
    std::string text;
    bool operator==(const ExpectText&) const = default;
};
struct ExpectStore {  // store KEY VALUE | store KEY OP VALUE
    std::string key;
    Comparison comparison = Comparison::Equal;
    StoreValue value;
    bool operator==(const ExpectStore&) const = default;
};
struct ExpectLog {  // log "text" | no-log "text"
    std::string text;
    bool present = true;
    bool operator==(const ExpectLog&) const = default;
};
struct ExpectTimescale {  // timescale NUMBER
    double value = 0;
    bool operator==(const ExpectTimescale&) const = default;
};
struct ExpectNear {  // near PATH X Y Z within R
    std::string path;
    double x = 0;
    double y = 0;
    double z = 0;
    double radius = 0;
    bool operator==(const ExpectNear&) const = default;
};
struct ExpectPixel {  // pixel X Y R G B within D: in the last screenshot, channels 0..255
    int x = 0;
    int y = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    int tolerance = 0;
    bool operator==(const ExpectPixel&) const = default;
};
using Expect = std::variant<ExpectScene, ExpectActive, ExpectText, ExpectStore, ExpectLog,
                            ExpectTimescale, ExpectNear, ExpectPixel>;

// The commands.
struct Launch {  // launch [keep] [scene NAME]
    bool keepStore = false;
    std::optional<std::string> scene;  // none: build index 0
    bool operator==(const Launch&) const = default;
};
struct StoreSet {  // store set KEY VALUE
    std::string key;
    StoreValue value;
    bool operator==(const StoreSet&) const = default;
};
struct Run {  // run DURATION
    Duration duration;
    bool operator==(const Run&) const = default;
};
struct Until {  // until CONDITION within DURATION
    Expect condition;
    Duration within;
    bool operator==(const Until&) const = default;
};
struct Click {  // click PATH
    std::string path;
    bool operator==(const Click&) const = default;
};
struct Press {  // press PATH
    std::string path;
    bool operator==(const Press&) const = default;
};
struct Release {  // release PATH
    std::string path;
    bool operator==(const Release&) const = default;
};
struct Drag {  // drag PATH DX DY over DURATION (pixels)
    std::string path;
    double dx = 0;
    double dy = 0;
    Duration over;
    bool operator==(const Drag&) const = default;
};
// Key names: a-z, 0-9, escape, space, enter, tab, backspace, up, down, left, right, f1..f12.
struct Key {  // key NAME: press and release
    std::string name;
    bool operator==(const Key&) const = default;
};
struct Hold {  // hold NAME: keep it down
    std::string name;
    bool operator==(const Hold&) const = default;
};
struct Let {  // let NAME: let go of a held key
    std::string name;
    bool operator==(const Let&) const = default;
};
struct Tilt {  // tilt X (device acceleration x, in g)
    double x = 0;
    bool operator==(const Tilt&) const = default;
};
struct DriveTo {  // drive-to PATH
    std::string path;
    bool operator==(const DriveTo&) const = default;
};
struct WalkTo {  // walk-to PATH
    std::string path;
    bool operator==(const WalkTo&) const = default;
};
struct AdClose {  // ad close
    bool operator==(const AdClose&) const = default;
};
struct AdReward {  // ad reward
    bool operator==(const AdReward&) const = default;
};
struct AdsFill {  // ads fill on|off
    bool on = true;
    bool operator==(const AdsFill&) const = default;
};
struct AdsLatency {  // ads latency SECONDS (like 0.3s)
    double seconds = 0;
    bool operator==(const AdsLatency&) const = default;
};
struct WindowSize {  // window WxH: the shape of the screen the game lays out and draws on
    int width = 1280;
    int height = 720;
    bool operator==(const WindowSize&) const = default;
};
struct Screenshot {  // screenshot FILE
    std::string file;
    bool operator==(const Screenshot&) const = default;
};
using Action =
    std::variant<Launch, StoreSet, Run, Until, Click, Press, Release, Drag, Key, Hold, Let, Tilt,
                 DriveTo, WalkTo, AdClose, AdReward, AdsFill, AdsLatency, Expect, WindowSize,
                 Screenshot>;

}  // namespace scenario

struct ScenarioCommand {
    int line = 0;
    scenario::Action action;
    // A command of an included file: that file, and where it was included ("road.scenario:12",
    // or "a.steps:3, included at road.scenario:12" for an include inside an include).
    std::string file = {};
    std::string includedAt = {};

    bool operator==(const ScenarioCommand&) const = default;

    // "file:line" for messages, with where it was included; `scenario` is the file run.
    std::string where(const std::string& scenario) const;
};

struct ScenarioFile {
    std::string path;
    std::vector<ScenarioCommand> commands;
};

struct ScenarioError {
    std::string path;
    int line = 0;  // 0: the file as a whole
    std::string message;

    // "path:line: message" ("path: message" for line 0).
    std::string text() const;
};

// Either commands or errors: a file with errors keeps no commands, so nothing half-runs.
struct ScenarioParseResult {
    ScenarioFile file;
    std::vector<ScenarioError> errors;

    bool ok() const { return errors.empty(); }
};

// What `include` reads: the text of the file at the path, or nothing with `why` saying what kept
// it from being read.
using ScenarioReader =
    std::function<std::optional<std::string>(const std::string& path, std::string& why)>;

// Parses text; all errors of the file are collected (one per bad line; an included file's own
// errors name that file and line). Never throws. Includes are read through `read`; without one
// an include line is an error. A file that includes itself, directly or through others, is an
// error on the include line that closes the cycle.
ScenarioParseResult parseScenario(std::string_view text, const std::string& path,
                                  const ScenarioReader& read = {});
// An unreadable file gives one error with line 0; its includes are read from files.
ScenarioParseResult loadScenarioFile(const std::string& path);

// Written back as scenario text, for messages: `store TotalEarning >= 300`, `2.5s`, `"Ready"`.
// An expectation reads as it would after `expect`, and parses back to the same value.
std::string describe(const scenario::Expect& expectation);
std::string describe(const scenario::Duration& duration);
std::string describe(const scenario::StoreValue& value);

}  // namespace busway
