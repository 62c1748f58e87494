/*
 * Checks the scenario parser mostly through tables: a good line must give exactly one command, a
 * bad line exactly one error with its exact message. Commands are compared whole, so line number,
 * action, file and include trail all count. Expectations also go the other way, through describe
 * and back through the parser, which ties the two together. Includes are tried first with a reader
 * held in memory and then with loadScenarioFile on real files in a temporary folder.
 */
#include "app/Scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace busway::scenario {
namespace {

// Only a label for parseScenario, which is handed the text itself; it comes back in the errors and
// in file.path.
const std::string kPath = "tests/demo.scenario";

// Turns a condition such as ExpectScene into an Action in two steps, first to Expect on the way in
// and then to Action on return. C++ applies only one user-defined conversion implicitly, so a bare
// ExpectScene would not convert to Action by itself.
Action expectation(Expect e) {
    return e;
}

struct GoodLine {
    std::string line;
    // The value's type counts as well as its size: the integer 3, the float 3.0f and the string
    // "3" are three different actions.
    Action action;
};

// The spelling picks a stored value's type: 3 is an integer, while 1.5, 2e3, -.5 and 3. are floats
// and a quoted "3" is a string. A duration's flag is true for frames, so 30f becomes {30, true}
// and 2.5s becomes {2.5, false}. A quoted "within" is plain text, not the keyword, and # opens a
// comment anywhere outside quotes, even right after a word. The expect lines here are used again
// by DescribedExpectationsParseBack.
const std::vector<GoodLine> kGoodLines = {
    {"launch", Launch{}},
    {"launch keep", Launch{true, std::nullopt}},
    {"launch scene Garage", Launch{false, "Garage"}},
    {"launch keep scene \"Environment Selection\"", Launch{true, "Environment Selection"}},
    {"store set Controls 3", StoreSet{"Controls", 3}},
    {"store set Controls -2", StoreSet{"Controls", -2}},
    {"store set Cash 2147483647", StoreSet{"Cash", std::numeric_limits<std::int32_t>::max()}},
    {"store set Volume 1.5", StoreSet{"Volume", 1.5f}},
    {"store set Volume 2e3", StoreSet{"Volume", 2000.0f}},
    {"store set Volume -.5", StoreSet{"Volume", -0.5f}},
    {"store set Volume 3.", StoreSet{"Volume", 3.0f}},
    {R"(store set Name "Ann \"A\" \\ B")", StoreSet{"Name", std::string(R"(Ann "A" \ B)")}},
    {R"(store set Name "")", StoreSet{"Name", std::string()}},
    {R"(store set Name "3")", StoreSet{"Name", std::string("3")}},
    {"run 2.5s", Run{{2.5, false}}},
    {"run 30f", Run{{30, true}}},
    {"run 0s", Run{{0, false}}},
    {"until active Level/Skip within 10s", Until{ExpectActive{"Level/Skip", true}, {10, false}}},
    {"until near Cars/Bus1 10 0 5 within 0.5 within 300f",
     Until{ExpectNear{"Cars/Bus1", 10, 0, 5, 0.5}, {300, true}}},
    {R"(until log "within" within 2s)", Until{ExpectLog{"within", true}, {2, false}}},
    {"click Hud/Pause", Click{"Hud/Pause"}},
    {R"(click "Menu/Main Panel/Play")", Click{"Menu/Main Panel/Play"}},
    {"press Hud/Accel", Press{"Hud/Accel"}},
    {"release Hud/Accel", Release{"Hud/Accel"}},
    {"drag Hud/Wheel 120 0 over 0.5s", Drag{"Hud/Wheel", 120, 0, {0.5, false}}},
    {"drag Hud/Wheel -40.5 +3 over 12f", Drag{"Hud/Wheel", -40.5, 3, {12, true}}},
    {"key escape", Key{"escape"}},
    {"key f12", Key{"f12"}},
    {"key 7", Key{"7"}},
    {"hold w", Hold{"w"}},
    {"let w", Let{"w"}},
    {"hold left", Hold{"left"}},
    {"tilt 0.5", Tilt{0.5}},
    {"tilt -1", Tilt{-1}},
    {"drive-to Stops/Bay1", DriveTo{"Stops/Bay1"}},
    {"walk-to Hotel/Valet", WalkTo{"Hotel/Valet"}},
    {"ad close", AdClose{}},
    {"ad reward", AdReward{}},
    {"ads fill off", AdsFill{false}},
    {"ads fill on", AdsFill{true}},
    {"ads latency 0.3s", AdsLatency{0.3}},
    {"expect scene Level1", expectation(ExpectScene{"Level1"})},
    {R"(expect scene "Environment Selection")", expectation(ExpectScene{"Environment Selection"})},
    {"expect active Hud/Pause", expectation(ExpectActive{"Hud/Pause", true})},
    {"expect inactive Hud/Pause", expectation(ExpectActive{"Hud/Pause", false})},
    {R"(expect text Hud/Time "0 : 42 ")", expectation(ExpectText{"Hud/Time", "0 : 42 "})},
    {"expect store TotalEarning 437",
     expectation(ExpectStore{"TotalEarning", Comparison::Equal, 437})},
    {"expect store TotalEarning >= 300",
     expectation(ExpectStore{"TotalEarning", Comparison::GreaterEqual, 300})},
    {"expect store Ratio < 0.25", expectation(ExpectStore{"Ratio", Comparison::Less, 0.25f})},
    {R"(expect store Name != "x")",
     expectation(ExpectStore{"Name", Comparison::NotEqual, std::string("x")})},
    {R"(expect log "Exit Car button Clicked")",
     expectation(ExpectLog{"Exit Car button Clicked", true})},
    {R"(expect no-log "Error")", expectation(ExpectLog{"Error", false})},
    {"expect timescale 0", expectation(ExpectTimescale{0})},
    {"expect near Cars/Bus1 10 0 5 within 0.5",
     expectation(ExpectNear{"Cars/Bus1", 10, 0, 5, 0.5})},
    {"expect pixel 640 20 255 200 0 within 40", expectation(ExpectPixel{640, 20, 255, 200, 0, 40})},
    {"screenshot shots/level1.png", Screenshot{"shots/level1.png"}},
    {"window 800x600", WindowSize{800, 600}},
    {"window 3840x2160", WindowSize{3840, 2160}},
    {"  \tclick\tHud/Pause  \t# tabs, spaces and a comment", Click{"Hud/Pause"}},
    {R"(expect log "a # not a comment"# but this is)",
     expectation(ExpectLog{"a # not a comment", true})},
    {"click Hud/Pause#comment", Click{"Hud/Pause"}},
};

TEST(ScenarioParseTest, GoodLines) {
    for (const GoodLine& good : kGoodLines) {
        SCOPED_TRACE(good.line);
        const ScenarioParseResult result = parseScenario(good.line, kPath);
        // ASSERT leaves the whole test, so lines after a failing one are not tried. The message is
        // built only on failure, when there is an error for front() to return.
        ASSERT_TRUE(result.ok()) << result.errors.front().text();
        ASSERT_EQ(result.file.commands.size(), 1u);
        EXPECT_EQ(result.file.commands.front(), (ScenarioCommand{1, good.action}));
    }
}

struct BadLine {
    std::string line;
    // The reason alone, without the path and line number that text() puts in front.
    std::string message;
};

// Many entries sit just past a limit: 3600.5s against 3600s, 1000001f against 1000000f, 2147483648
// against the largest 32-bit integer, and 256 against 255 for a colour. A quoted word is reported
// as "the string", because quotes keep it from counting as a number or a duration. Arguments are
// read from left to right: in "drag Hud/Wheel 120 over 0.5s" the word "over" lands in the place of
// DY, so the complaint is about a number and not about a missing argument.
const std::vector<BadLine> kBadLines = {
    {"clik Hud/Pause", R"(unknown command "clik")"},
    {"run abc", R"(run needs a duration like 2.5s or 30f, saw "abc")"},
    {"run 2.5", R"(run needs a duration like 2.5s or 30f, saw "2.5")"},
    {"run 1.5f", R"(run needs a duration like 2.5s or 30f, saw "1.5f")"},
    {"run -1s", R"(run needs a duration like 2.5s or 30f, saw "-1s")"},
    {"run infs", R"(run needs a duration like 2.5s or 30f, saw "infs")"},
    {R"(run "2s")", R"(run needs a duration like 2.5s or 30f, saw the string "2s")"},
    {"run 3600.5s", R"(run needs a duration of at most 3600s (or 1000000f), saw "3600.5s")"},
    {"run 1e12s", R"(run needs a duration of at most 3600s (or 1000000f), saw "1e12s")"},
    {"run 1000001f", R"(run needs a duration of at most 3600s (or 1000000f), saw "1000001f")"},
    {"run 99999999999999999999f",
     R"(run needs a duration of at most 3600s (or 1000000f), saw "99999999999999999999f")"},
    {"until active Level/Skip within 1e12s",
     R"(until needs a duration of at most 3600s (or 1000000f), saw "1e12s")"},
    {"ads latency 1e12s",
     R"(ads latency needs a duration of at most 3600s (or 1000000f), saw "1e12s")"},
    {"expect pixel 1e20 0 0 0 0 within 5",
     R"(expect pixel needs a number of at most 65535 for X, saw "1e20")"},
    {"screenshot ../x.png",
     R"(screenshot needs a FILE inside the folder the scenario runs in (no .., not absolute), saw "../x.png")"},
    {"screenshot shots/../../x.png",
     R"(screenshot needs a FILE inside the folder the scenario runs in (no .., not absolute), saw "shots/../../x.png")"},
    {"screenshot /tmp/x.png",
     R"(screenshot needs a FILE inside the folder the scenario runs in (no .., not absolute), saw "/tmp/x.png")"},
    {"run", "missing argument: run DURATION"},
    {"expect text Hud/Time", R"(missing argument: expect text PATH "string")"},
    {"expect text Hud/Time 42", "expect text needs the text in double quotes, saw 42"},
    {R"(expect log "abc)", "unterminated string"},
    {R"(expect log "abc\)", "unterminated string"},
    {R"(expect log "a\n")", R"(unknown escape \n in a string (only \" and \\ are escapes))"},
    {R"(click "Hud"x)", R"(missing space after the closing quote of "Hud")"},
    {R"(click Hud"x")", R"(missing space before the opening quote after "Hud")"},
    {"click Hud/Pause x", R"(extra argument "x")"},
    {R"(click Hud/Pause "x")", R"(extra argument the string "x")"},
    {"launch fresh", R"(extra argument "fresh")"},
    {"launch scene", "missing argument: launch [keep] [scene NAME]"},
    {"click @Hud/Pause", R"(click needs a PATH without '@', saw "@Hud/Pause")"},
    {"click Hud//Pause", R"(click needs a PATH like Hud/Pause, saw "Hud//Pause")"},
    {"click Hud/", R"(click needs a PATH like Hud/Pause, saw "Hud/")"},
    {R"(click "")", R"(click needs a PATH like Hud/Pause, saw the string "")"},
    {"store set Controls abc",
     R"(store set needs a VALUE (an integer like 3, a float like 1.5 or a "string"), saw "abc")"},
    {"store set Controls inf",
     R"(store set needs a VALUE (an integer like 3, a float like 1.5 or a "string"), saw "inf")"},
    {"store set Controls 2147483648",
     R"(store set needs an integer that fits 32 bits, saw "2147483648")"},
    {"store set Controls 1e39", R"(store set needs a float in the range of a float, saw "1e39")"},
    {R"(store set "" 1)", R"(store set needs a KEY, saw the string "")"},
    {"store get Controls", R"(unknown command "store get" (store set KEY VALUE))"},
    {"store", "missing argument: store set KEY VALUE"},
    {"ad", "missing argument: ad close | ad reward"},
    {"ad skip", R"(unknown command "ad skip" (ad close | ad reward))"},
    {"ad close now", R"(extra argument "now")"},
    {"window 800", R"(window needs a size like 800x600, each side 320 to 7680 pixels, saw "800")"},
    {"window 800x0", R"(window needs a size like 800x600, each side 320 to 7680 pixels, saw "800x0")"},
    {"window 800X600",
     R"(window needs a size like 800x600, each side 320 to 7680 pixels, saw "800X600")"},
    {"window -800x600",
     R"(window needs a size like 800x600, each side 320 to 7680 pixels, saw "-800x600")"},
    {"window 99999999999x600",
     R"(window needs a size like 800x600, each side 320 to 7680 pixels, saw "99999999999x600")"},
    {"window 800x600x2",
     R"(window needs a size like 800x600, each side 320 to 7680 pixels, saw "800x600x2")"},
    {"window 800x600 full", R"(extra argument "full")"},
    {"ads fill yes", R"(ads fill needs on or off, saw "yes")"},
    {"ads latency 30f", R"(ads latency needs a duration in seconds like 0.3s, saw "30f")"},
    {"key Esc",
     R"(key needs a key (a-z, 0-9, escape, space, enter, tab, backspace, up, down, left, right, f1-f12), saw "Esc")"},
    {"hold f13",
     R"(hold needs a key (a-z, 0-9, escape, space, enter, tab, backspace, up, down, left, right, f1-f12), saw "f13")"},
    {"let f01",
     R"(let needs a key (a-z, 0-9, escape, space, enter, tab, backspace, up, down, left, right, f1-f12), saw "f01")"},
    {"tilt left", R"(tilt needs a number for X, saw "left")"},
    {R"(tilt "0.5")", R"(tilt needs a number for X, saw the string "0.5")"},
    {"tilt 1e999", R"(tilt needs a number for X, saw "1e999")"},
    {"tilt 1e300", R"(tilt needs a number of at most 16 for X, saw "1e300")"},
    {"drag Hud/Wheel 1e300 0 over 0.5s",
     R"(drag needs a number of at most 65535 for DX, saw "1e300")"},
    {"drag Hud/Wheel 120 0 in 0.5s", R"(drag needs "over", saw "in")"},
    {"drag Hud/Wheel 120 over 0.5s", R"(drag needs a number for DY, saw "over")"},
    {"drag Hud/Wheel 120 0 over", "missing argument: drag PATH DX DY over DURATION"},
    {"expect store Total == 3", R"(expect store needs an operator (= != < <= > >=), saw "==")"},
    {"expect store Total >=", "missing argument: expect store KEY [OP] VALUE"},
    {"expect near Cars/Bus1 10 0 5 within -1",
     R"(expect near needs a number of at least 0 for the radius R, saw "-1")"},
    {"expect near Cars/Bus1 10 0 within 1", R"(expect near needs a number for Z, saw "within")"},
    {"expect timescale fast", R"(expect timescale needs a number for the time scale, saw "fast")"},
    {"expect visible Hud",
     R"(unknown expectation "visible" (scene, active, inactive, text, store, log, no-log, timescale, near, pixel))"},
    {"expect pixel 1 2 3 4 256 within 5",
     R"(expect pixel needs a number of at most 255 for B, saw "256")"},
    {"expect", "missing argument: expect CONDITION"},
    {"until active Level/Skip", "missing argument: until CONDITION within DURATION"},
    {"until active Level/Skip within", "missing argument: until CONDITION within DURATION"},
    {"until within 5s", "missing argument: until CONDITION within DURATION"},
    {"until active Level/Skip within 10", R"(until needs a duration like 2.5s or 30f, saw "10")"},
    {"until text Hud/Time within 5s",
     R"(missing argument: until text PATH "string" within DURATION)"},
    {"until active Level/Skip x within 5s", R"(extra argument "x")"},
    {"until active Level/Skip within 5s 6s", R"(extra argument "6s")"},
    // The last "within" belongs to until, so near lacks its own.
    {"until near Cars/Bus1 1 2 3 within 5s",
     "missing argument: until near PATH X Y Z within R within DURATION"},
};

TEST(ScenarioParseTest, BadLinesSayWhatWasWrong) {
    for (const BadLine& bad : kBadLines) {
        SCOPED_TRACE(bad.line);
        const ScenarioParseResult result = parseScenario("launch\n\n" + bad.line + "\n", kPath);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.file.commands.empty());
        // Exactly one error for a line, however much of it is wrong. ASSERT, since front() on an
        // empty list would be undefined.
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors.front().line, 3);
        EXPECT_EQ(result.errors.front().path, kPath);
        EXPECT_EQ(result.errors.front().message, bad.message);
    }
}

TEST(ScenarioParseTest, EveryBadLineOfAFileIsReported) {
    const std::string text =
        "launch\n"
        "clik Hud/Pause\n"
        "run 2s\n"
        "\n"
        "expect log \"open\n"
        "# a comment\n"
        "tilt\n";
    const ScenarioParseResult result = parseScenario(text, kPath);
    ASSERT_EQ(result.errors.size(), 3u);
    // text() gives path, line and message separated by colons.
    EXPECT_EQ(result.errors[0].text(), kPath + ":2: unknown command \"clik\"");
    EXPECT_EQ(result.errors[1].text(), kPath + ":5: unterminated string");
    EXPECT_EQ(result.errors[2].text(), kPath + ":7: missing argument: tilt X");
    EXPECT_TRUE(result.file.commands.empty());
}

TEST(ScenarioParseTest, CommentsBlankLinesAndLineEndings) {
    // Starts with the three bytes of a UTF-8 byte order mark, which must not hide the # after it.
    // Line endings are mixed on purpose, and a leftover carriage return must not become part of a
    // word. The quoted #1 on the last line is text, not a comment.
    const std::string text =
        "\xEF\xBB\xBF# Pause and resume\r\n"
        "launch\r\n"
        "\r\n"
        "   # indented comment\n"
        "\t\n"
        "click Hud/Pause # inline\r\n"
        "expect text Hud/Title \"#1 \\\"Paused\\\"\"";  // no newline at the end
    const ScenarioParseResult result = parseScenario(text, kPath);
    ASSERT_TRUE(result.ok()) << result.errors.front().text();
    EXPECT_EQ(result.file.path, kPath);
    const std::vector<ScenarioCommand> expected = {
        {2, Launch{}},
        {6, Click{"Hud/Pause"}},
        {7, expectation(ExpectText{"Hud/Title", "#1 \"Paused\""})},
    };
    EXPECT_EQ(result.file.commands, expected);
}

TEST(ScenarioParseTest, EmptyFileHasNoCommands) {
    // The braces hold plain character pointers, so each pass builds its own string.
    for (const std::string text : {"", "\n\n", "# only a comment"}) {
        const ScenarioParseResult result = parseScenario(text, kPath);
        // A file with nothing to do is not an error.
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(result.file.commands.empty());
    }
}

TEST(ScenarioParseTest, DescribeWritesScenarioText) {
    // describe leaves out the leading word "expect". The float 2.0f is written as 2.0, because a
    // bare 2 would be read back as an integer. A path with a space gets quotes, while Hud/Time
    // needs none.
    const std::vector<std::pair<Expect, std::string>> cases = {
        {ExpectStore{"TotalEarning", Comparison::GreaterEqual, 300}, "store TotalEarning >= 300"},
        {ExpectStore{"Volume", Comparison::Equal, 2.0f}, "store Volume = 2.0"},
        {ExpectStore{"Name", Comparison::NotEqual, std::string("a \"b\"")},
         R"(store Name != "a \"b\"")"},
        {ExpectActive{"Menu/Main Panel", false}, R"(inactive "Menu/Main Panel")"},
        {ExpectScene{"Level1"}, "scene Level1"},
        {ExpectText{"Hud/Time", "0 : 42 "}, R"(text Hud/Time "0 : 42 ")"},
        {ExpectLog{"Ready", false}, R"(no-log "Ready")"},
        {ExpectTimescale{0.5}, "timescale 0.5"},
        {ExpectNear{"Cars/Bus1", 10, 0, -5.25, 0.5}, "near Cars/Bus1 10 0 -5.25 within 0.5"},
    };
    // The name expectation hides the helper function of the same name inside this loop.
    for (const auto& [expectation, text] : cases) {
        EXPECT_EQ(describe(expectation), text);
    }
    // The describe overloads for durations and stored values, which have no keyword in front.
    EXPECT_EQ(describe(Duration{2.5, false}), "2.5s");
    EXPECT_EQ(describe(Duration{30, true}), "30f");
    EXPECT_EQ(describe(StoreValue(-2)), "-2");
    // The exponent marks it as a float; written out as 10000000000 it would be an integer too
    // large for 32 bits.
    EXPECT_EQ(describe(StoreValue(1e10f)), "1e+10");
}

// Whatever an expectation holds, its description parses back to it.
TEST(ScenarioParseTest, DescribedExpectationsParseBack) {
    // Values that are easy to lose on the way through text: 0.1 has no exact binary form, so
    // enough digits must be written, and a key containing # must be quoted or the rest of the line
    // would become a comment.
    std::vector<Expect> expectations = {
        ExpectStore{"Ratio", Comparison::Less, 0.1f},
        ExpectStore{"Weird # key", Comparison::Greater, -7},
        ExpectNear{"A b/C", 0.1, 1e-7, 123456.789, 0},
    };
    for (const GoodLine& good : kGoodLines) {
        // Picks only the actions that are an Expect. The until lines hold a condition too, but
        // inside an Until, so they are passed over.
        if (const Expect* e = std::get_if<Expect>(&good.action)) expectations.push_back(*e);
    }
    for (const Expect& e : expectations) {
        const std::string line = "expect " + describe(e);
        SCOPED_TRACE(line);
        const ScenarioParseResult result = parseScenario(line, kPath);
        ASSERT_TRUE(result.ok()) << result.errors.front().text();
        // Compares the whole action, so a value that came back with another type would fail even
        // if the number were equal.
        EXPECT_EQ(result.file.commands.front().action, Action(e));
    }
}

// Included files, kept in memory: a reader that hands out their text and notes what was read.
struct Library {
    // Keyed by the resolved path, such as a/shared.steps, not by the words after include.
    std::map<std::string, std::string> files;
    // Every path asked for, in order and with repeats.
    std::vector<std::string> read;

    // The returned function captures this, so the Library has to stay alive and in place while a
    // parse uses it.
    ScenarioReader reader() {
        return [this](const std::string& path, std::string& why) -> std::optional<std::string> {
            // Noted before the lookup, so a path that is not found is recorded as well.
            read.push_back(path);
            const auto file = files.find(path);
            if (file != files.end()) return file->second;
            // Filled in only on failure; the parser puts it at the end of its "cannot read"
            // message.
            why = "No such file or directory";
            return std::nullopt;
        };
    }
};

TEST(ScenarioIncludeTest, AnIncludedFileIsPlayedInPlaceAndSaysWhereItCameFrom) {
    Library library;
    library.files["tests/parts/drive.steps"] =
        "# the route\nclick Hud/Skip\ninclude stop.steps\ndrive-to Stops/Final\n";
    library.files["tests/parts/stop.steps"] = "\ndrive-to Stops/Bay1\n";
    const ScenarioParseResult result = parseScenario(
        "launch\ninclude parts/drive.steps\nexpect scene Level1\n", "tests/road.scenario",
        library.reader());
    ASSERT_TRUE(result.ok()) << result.errors.front().text();
    const std::string outer = "tests/road.scenario:2";
    const std::string inner = "tests/parts/drive.steps:3, included at " + outer;
    // Included commands stand where the include line was, so the stop at Bay1 comes between the
    // two commands of drive.steps. Their line numbers count within their own file, which is why
    // the order 1, 2, 2, 4, 3 is right.
    const std::vector<ScenarioCommand> expected = {
        {1, Launch{}},
        {2, Click{"Hud/Skip"}, "tests/parts/drive.steps", outer},
        {2, DriveTo{"Stops/Bay1"}, "tests/parts/stop.steps", inner},
        {4, DriveTo{"Stops/Final"}, "tests/parts/drive.steps", outer},
        {3, expectation(ExpectScene{"Level1"})},
    };
    EXPECT_EQ(result.file.commands, expected);
    // The main file's path is passed in, because commands from that file do not carry one, as
    // index 4 shows; an included command names its own file.
    EXPECT_EQ(result.file.commands[2].where("tests/road.scenario"),
              "tests/parts/stop.steps:2 (included at " + inner + ")");
    EXPECT_EQ(result.file.commands[4].where("tests/road.scenario"), "tests/road.scenario:3");
}

TEST(ScenarioIncludeTest, PathsAreRelativeToTheIncludingFilesFolderAndMayRepeat) {
    Library library;
    // From a/b this leads to a/shared.steps. Counted from the main file's folder a, the same words
    // would lead to the other shared.steps, whose content differs.
    library.files["a/b/route.steps"] = "include ../shared.steps\n";
    library.files["a/shared.steps"] = "run 1f\n";
    library.files["shared.steps"] = "run 2f\n";
    const ScenarioParseResult result =
        parseScenario("include b/route.steps\ninclude b/route.steps\ninclude ./../shared.steps\n",
                      "a/main.scenario", library.reader());
    ASSERT_TRUE(result.ok()) << result.errors.front().text();
    // The second include of route.steps reads both files again. Repeating a file is allowed
    // because the first pass through it has ended; only a file that is still being included counts
    // as a loop.
    EXPECT_EQ(library.read, (std::vector<std::string>{"a/b/route.steps", "a/shared.steps",
                                                      "a/b/route.steps", "a/shared.steps",
                                                      "shared.steps"}));
    // One run from each pass through route.steps and one from the outer shared.steps; include
    // lines give no command of their own.
    EXPECT_EQ(result.file.commands.size(), 3u);
}

TEST(ScenarioIncludeTest, BadIncludesSayWhatWasWrongAndWhere) {
    Library library;
    library.files["s/loop.steps"] = "run 1f\ninclude back.steps\n";
    library.files["s/back.steps"] = "include loop.steps\n";
    library.files["s/self.steps"] = "include self.steps\n";
    library.files["s/typo.steps"] = "run 1f\nclik Hud/Pause\n";
    struct Case {
        std::string line;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"include", "s/main.scenario:2: missing argument: include FILE"},
        {"include a.steps b.steps", "s/main.scenario:2: extra argument \"b.steps\""},
        {"include \"\"",
         "s/main.scenario:2: include needs a FILE relative to the folder of the file it is in, "
         "saw the string \"\""},
        {"include /etc/passwd",
         "s/main.scenario:2: include needs a FILE relative to the folder of the file it is in, "
         "saw \"/etc/passwd\""},
        {"include missing.steps",
         "s/main.scenario:2: include missing.steps: cannot read s/missing.steps: No such file or "
         "directory"},
        {"include main.scenario",
         "s/main.scenario:2: include main.scenario: s/main.scenario includes itself "
         "(s/main.scenario -> s/main.scenario)"},
        {"include self.steps",
         "s/self.steps:1: include self.steps: s/self.steps includes itself (s/self.steps -> "
         "s/self.steps) (included at s/main.scenario:2)"},
        {"include loop.steps",
         "s/back.steps:1: include loop.steps: s/loop.steps includes itself (s/loop.steps -> "
         "s/back.steps -> s/loop.steps) (included at s/loop.steps:2, included at "
         "s/main.scenario:2)"},
        {"include typo.steps",
         "s/typo.steps:2: unknown command \"clik\" (included at s/main.scenario:2)"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.line);
        const ScenarioParseResult result =
            parseScenario("launch\n" + bad.line + "\n", "s/main.scenario", library.reader());
        EXPECT_TRUE(result.file.commands.empty());
        // A mistake in an included file is reported once, in that file; the include line leading
        // to it adds no second error.
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors.front().text(), bad.error);
    }
}

// Text that is not read from a file (a test's, a fuzzer's) has no folder to include from.
TEST(ScenarioIncludeTest, TextWithoutAReaderCannotInclude) {
    // No reader is passed, which gets its own message instead of the one for a missing file.
    const ScenarioParseResult result = parseScenario("launch\ninclude a.steps\n", kPath);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front().text(),
              kPath + ":2: include a.steps: this text is not read from a file");
}

// Gives each test a real folder, made before it runs and removed afterwards, even when an ASSERT
// ends the test early.
class ScenarioFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so the tests of this fixture do not see each other's
        // files.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(ScenarioFileTest, LoadsAFile) {
    const std::string path = (folder_ / "pause.scenario").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "launch\nclick Hud/Pause\n";
    const ScenarioParseResult result = loadScenarioFile(path);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.file.path, path);
    EXPECT_EQ(result.file.commands.size(), 2u);
}

TEST_F(ScenarioFileTest, IncludesAreReadFromTheFilesBesideIt) {
    std::filesystem::create_directories(folder_ / "parts");
    std::ofstream(folder_ / "parts" / "drive.steps") << "click Hud/Skip\ninclude stop.steps\n";
    std::ofstream(folder_ / "parts" / "stop.steps") << "drive-to Stops/Bay1\n";
    const std::string path = (folder_ / "level.scenario").string();
    std::ofstream(path) << "launch\ninclude parts/drive.steps\ninclude parts\n";
    const ScenarioParseResult result = loadScenarioFile(path);
    ASSERT_EQ(result.errors.size(), 1u);
    // Included paths are reported normalised and with forward slashes, so the expected text has to
    // be built the same way.
    const std::string parts = (folder_ / "parts").lexically_normal().generic_string();
    EXPECT_EQ(result.errors.front().text(),
              path + ":3: include parts: cannot read " + parts + ": it is a directory");

    // Opening the file again empties it first, so the faulty third line is gone.
    std::ofstream(path) << "launch\ninclude parts/drive.steps\n";
    const ScenarioParseResult good = loadScenarioFile(path);
    ASSERT_TRUE(good.ok()) << good.errors.front().text();
    // The launch, the click from drive.steps and the stop from stop.steps.
    ASSERT_EQ(good.file.commands.size(), 3u);
    EXPECT_EQ(good.file.commands[2].action, Action(DriveTo{"Stops/Bay1"}));
    // stop.steps was named without a folder and is found beside drive.steps, not beside the main
    // file.
    EXPECT_EQ(good.file.commands[2].file, parts + "/stop.steps");
}

TEST_F(ScenarioFileTest, UnreadableFileIsOneErrorWithoutALine) {
    const std::string missing = (folder_ / "missing.scenario").string();
    const std::string folder = folder_.string();
    // Both fail before any text is parsed, but the reason tells a missing file from a folder.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {missing, missing + ": cannot read the scenario file: No such file or directory"},
        {folder, folder + ": cannot read the scenario file: it is a directory"},
    };
    for (const auto& [path, text] : cases) {
        const ScenarioParseResult result = loadScenarioFile(path);
        ASSERT_EQ(result.errors.size(), 1u);
        // Lines count from 1, so 0 stands for the file as a whole, and text() then leaves the
        // number out.
        EXPECT_EQ(result.errors.front().line, 0);
        EXPECT_EQ(result.errors.front().text(), text);
    }
}

}  // namespace
}  // namespace busway::scenario
