/*
 * Checks SettingsStore as a typed key-value map in memory and as a file that has to survive
 * damage, newer formats, a second running copy and a killed writer. Tests that need exact control
 * use a write delay of one hour, so saves happen on flush() or when the store closes. Many open a
 * store in an inner scope, let it close, and then reopen the path to see what reached the disk.
 * The log is process-wide and cleared before checks, since the exact messages are part of what is
 * tested.
 */
#include "platform/core/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace busway {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough that the background writer never runs during a test.
constexpr auto kNoBackgroundWrites = std::chrono::hours(1);

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// which the test of keys set together relies on.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file on
    // return. No folder is created, so the parent must exist.
    std::ofstream(path, std::ios::binary) << text;
}

// The temporary files of unfinished writes next to the settings file.
std::vector<std::string> temporaries(const std::string& path) {
    // Matching by prefix finds both the plain ".tmp" name and names with a suffix such as
    // ".tmp-Ab12Cd". The parent folder must exist, or the iterator throws.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        if (entry.path().filename().string().starts_with(fs::path(path).filename().string() +
                                                         ".tmp"))
            found.push_back(entry.path().string());
    return found;
}

// Returns whole lines, so a test can demand exactly one message, or none, about a path.
std::vector<std::string> logLinesMentioning(const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : Log::lines()) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

TEST(SettingsStoreValues, MissingKeysReadAsTheirDefaults) {
    SettingsStore store;
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", -7), -7);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
}

// One stored value and the answer of all three getters. For the int 3 these are 3, 9.5f and
// "none": the getters of the other types fall back to their defaults.
struct TypedCase {
    const char* name;
    SettingsStore::Value written;
    // What each getter returns, given the defaults -1, 9.5f and "none".
    std::int32_t asInt;
    float asFloat;
    std::string asString;
};

// A variant holds one alternative and get_if gives null for the others, so exactly one setter
// runs.
void write(SettingsStore& store, const std::string& key, const SettingsStore::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

TEST(SettingsStoreValues, EachTypeReadsBackOnlyAsItself) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const TypedCase cases[] = {
        {"int", std::int32_t{3}, 3, 9.5f, "none"},
        {"smallest int", kMin, kMin, 9.5f, "none"},
        {"largest int", kMax, kMax, 9.5f, "none"},
        {"zero int", std::int32_t{0}, 0, 9.5f, "none"},
        {"float", 1.5f, -1, 1.5f, "none"},
        {"zero float", 0.0f, -1, 0.0f, "none"},
        {"string", std::string("1 0"), -1, 9.5f, "1 0"},
        {"numeric string", std::string("42"), -1, 9.5f, "42"},
        {"empty string", std::string(), -1, 9.5f, ""},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore store;
        write(store, "key", c.written);
        EXPECT_TRUE(store.hasKey("key"));
        // The defaults differ from each stored value, so a stored zero or empty string cannot be
        // mistaken for a missing key.
        EXPECT_EQ(store.getInt("key", -1), c.asInt);
        EXPECT_EQ(store.getFloat("key", 9.5f), c.asFloat);
        EXPECT_EQ(store.getString("key", "none"), c.asString);
    }
}

TEST(SettingsStoreValues, KeysAreCaseSensitive) {
    SettingsStore store;
    store.setInt("level", 1);
    store.setInt("Level", 2);
    EXPECT_EQ(store.getInt("level"), 1);
    EXPECT_EQ(store.getInt("Level"), 2);
    EXPECT_FALSE(store.hasKey("LEVEL"));
    EXPECT_EQ(store.getInt("LEVEL", -1), -1);
}

TEST(SettingsStoreValues, WritingAnotherTypeReplacesTheValue) {
    SettingsStore store;
    store.setInt("k", 3);
    store.setString("k", "three");
    // The default -1 comes back and not 3, so a key holds one value in total and not one per type.
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "three");
    store.setFloat("k", 0.5f);
    EXPECT_EQ(store.getString("k", "none"), "none");
    EXPECT_EQ(store.getFloat("k"), 0.5f);
    store.setFloat("k", 0.25f);
    EXPECT_EQ(store.getFloat("k"), 0.25f);
}

TEST(SettingsStoreValues, DefaultDataDirFollowsTheEnvironment) {
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and the path falls back to HOME. With
    // neither variable there is no folder, and the result is empty.
    const Case cases[] = {
        {"/data", "/home/p", "/data/busway"},
        {nullptr, "/home/p", "/home/p/.local/share/busway"},
        {"", "/home/p", "/home/p/.local/share/busway"},
        {"relative/path", "/home/p", "/home/p/.local/share/busway"},
        {nullptr, nullptr, ""},
    };
    // Copies the text, because the pointer from getenv() may not stay valid once the variable is
    // changed.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto assign = [](const char* name, const char* value) {
        // Null removes the variable, which is a different case from setting it to an empty string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    const auto savedXdg = saved("XDG_DATA_HOME");
    const auto savedHome = saved("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        assign("XDG_DATA_HOME", c.xdgDataHome);
        assign("HOME", c.home);
        EXPECT_EQ(SettingsStore::defaultDataDir(), c.expected);
    }
    // The environment belongs to the whole process, so it is put back for later tests. The loop
    // uses EXPECT, so a failed case still gets here.
    assign("XDG_DATA_HOME", savedXdg ? savedXdg->c_str() : nullptr);
    assign("HOME", savedHome ? savedHome->c_str() : nullptr);
}

// Each test gets its own empty folder; the settings file lives in a sub-folder not created yet.
class SettingsStoreFile : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "busway-settings-XXXXXX").string();
        // mkdtemp() writes the chosen name over the X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        path_ = (root_ / "data" / SettingsStore::kFileName).string();
        // Lines from earlier tests would upset the checks that count messages.
        Log::clear();
    }
    // Runs after the test body's own stores have closed, so a save on closing cannot bring the
    // folder back.
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    std::string path_;
};

TEST_F(SettingsStoreFile, ValuesSurviveReopening) {
    // Covers keys that differ in case, an empty key, characters that JSON must escape, UTF-8 text
    // and an empty string.
    const std::vector<std::pair<std::string, SettingsStore::Value>> values = {
        {"level", std::int32_t{3}},
        {"Level", std::int32_t{-4}},
        {"BusSpeed", 1.5f},
        {"1", std::string("1 0")},
        {"", std::string("empty key")},
        {"quote\" back\\slash", std::string("line\nbreak\ttab")},
        {"na\xc3\xafve", std::string("\xe2\x82\xac 5")},
        {"blank", std::string()},
    };
    {
        SettingsStore store(path_, kNoBackgroundWrites);
        for (const auto& [key, value] : values)
            write(store, key, value);
        store.setInt("replaced", 1);
        store.setString("replaced", "now a string");
    }  // no flush(): closing the store saves
    SettingsStore reopened(path_);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        SettingsStore::Value read;
        // The getter follows the type of the expected value, and its default is not among the
        // values, so a lost entry shows up as a mismatch.
        if (std::holds_alternative<std::int32_t>(value)) read = reopened.getInt(key, -99);
        if (std::holds_alternative<float>(value)) read = reopened.getFloat(key, -99.0f);
        if (std::holds_alternative<std::string>(value)) read = reopened.getString(key, "none");
        EXPECT_EQ(read, value);
    }
    EXPECT_EQ(reopened.getInt("replaced", -1), -1);
    EXPECT_EQ(reopened.getString("replaced"), "now a string");
    // A clean save and load must not log anything about this folder.
    EXPECT_TRUE(logLinesMentioning(root_.string()).empty());
}

TEST_F(SettingsStoreFile, FloatsSurviveBitForBit) {
    // These are the edges of the format: negative zero, the smallest subnormal, the extremes and
    // the infinities. 16777217 is 2^24 + 1, which a float rounds to 16777216.
    std::vector<float> floats = {
        0.1f,
        -0.0f,
        1.0f / 3.0f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::epsilon(),
        16777217.0f,
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    Random random(42);
    while (floats.size() < 2000) {
        // Reading a random int as raw bits reaches nearly all float patterns. The excluded top
        // value, 0x7fffffff, is a NaN and would be skipped below anyway.
        const auto bits = std::bit_cast<std::uint32_t>(
            random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        const float value = std::bit_cast<float>(bits);
        // NaN gets its own check, since it has many bit patterns, and both infinities are already
        // in the list.
        if (std::isfinite(value)) floats.push_back(value);
    }
    {
        SettingsStore store(path_, kNoBackgroundWrites);
        for (std::size_t i = 0; i < floats.size(); ++i)
            store.setFloat(std::to_string(i), floats[i]);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.flush();
    }
    SettingsStore reopened(path_);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = reopened.getFloat(std::to_string(i), 99.0f);
        // Comparing bits tells -0.0f from 0.0f, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << floats[i] << " came back as " << read;
    }
    // The value must come back as some NaN; its bits are not compared.
    EXPECT_TRUE(std::isnan(reopened.getFloat("nan")));
}

TEST_F(SettingsStoreFile, AWriteDuringAFrameCostsNoDiskAccess) {
    SettingsStore store(path_, kNoBackgroundWrites);
    store.setInt("cash", 100);
    EXPECT_FALSE(fs::exists(path_)) << "setInt wrote the file on the caller's thread";
    store.flush();
    const std::string saved = readText(path_);
    EXPECT_NE(saved.find("\"cash\":{\"int\":100}"), std::string::npos) << saved;

    store.setInt("cash", 250);
    // The getter already answers 250 while the file still holds 100: memory runs ahead of the disk
    // until flush().
    EXPECT_EQ(readText(path_), saved);
    EXPECT_EQ(store.getInt("cash"), 250);
    store.flush();
    // The first store is still open, so this second one can read the file but not save to it.
    EXPECT_EQ(SettingsStore(path_).getInt("cash"), 250);
}

TEST_F(SettingsStoreFile, FlushWritesOnlyWhenSomethingChanged) {
    SettingsStore store(path_, kNoBackgroundWrites);
    store.setInt("a", 1);
    store.flush();
    // With the file gone, its return is the sign that a flush really wrote.
    ASSERT_TRUE(fs::remove(path_));
    store.flush();
    store.setInt("a", 1);  // the same value again is no change
    store.flush();
    EXPECT_FALSE(fs::exists(path_));
    store.setInt("a", 2);
    store.flush();
    EXPECT_TRUE(fs::exists(path_));
}

TEST_F(SettingsStoreFile, BackgroundWriterSavesWithoutFlush) {
    // Uses the store's own delay instead of the one-hour one, and never calls flush().
    SettingsStore store(path_);
    store.setString("name", "saved later");
    // The file only ever appears whole (by rename); wait for it with a generous ceiling.
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(path_) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(fs::exists(path_)) << "the background writer never saved";
    EXPECT_NE(readText(path_).find("saved later"), std::string::npos);
}

TEST_F(SettingsStoreFile, ADamagedFileIsKeptAsideAndDefaultsUsed) {
    struct Case {
        const char* name;
        std::string contents;
        std::string reason;
    };
    // The reason is the exact text expected in the log. The truncated case is 40 bytes long, so
    // the parser meets the end of input at byte 41.
    const Case cases[] = {
        {"truncated", R"({"version":1,"values":{"level":{"int":3})", "parse error at byte 41"},
        {"empty", "", "the file is empty"},
        {"garbage", "\x01\x02garbage", "parse error at byte 1"},
        {"not an object", "[1,2]", "it is not a JSON object"},
        {"no version", R"({"values":{}})", "no \"version\" number"},
        {"older version", R"({"version":0,"values":{}})", "unsupported version 0"},
        {"values not an object", R"({"version":1,"values":[]})", "no \"values\" object"},
    };
    fs::create_directories(fs::path(path_).parent_path());
    const std::string aside = path_ + ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(path_, c.contents);
        Log::clear();
        {
            SettingsStore store(path_, kNoBackgroundWrites);
            EXPECT_FALSE(store.hasKey("level"));
            EXPECT_FALSE(store.hasKey("ok"));
            // Comparing the whole list also proves that the damage is reported just once.
            EXPECT_EQ(
                logLinesMentioning(path_),
                std::vector<std::string>{"Settings file " + path_ + " is damaged (" + c.reason +
                                         "); kept it as " + aside + " and started from defaults"});
            // The bad file is moved and not copied: its old name is free and its bytes are
            // unchanged under the new one.
            EXPECT_FALSE(fs::exists(path_));
            EXPECT_EQ(readText(aside), c.contents);
            // Saved when the scope ends, so the reopening below shows that the store works
            // normally after the damage.
            store.setInt("level", 5);
        }
        EXPECT_EQ(SettingsStore(path_).getInt("level"), 5);
        // Otherwise the next case would be kept under ".damaged.1" and miss its expected message.
        fs::remove(aside);
        fs::remove(path_ + ".previous");  // else the next case rolls back to it
    }
}

TEST_F(SettingsStoreFile, AnEntryItCannotReadIsDroppedAlone) {
    struct Case {
        const char* name;
        const char* entry;
    };
    // The int limits are missed by one on each side, and 4294967306 is 2^32 + 10, which would pass
    // as 10 if cut to 32 bits. 1e39 fits a double but not a float, and 1e999 fits neither.
    const Case cases[] = {
        {"int as text", R"({"int":"3"})"},
        {"int above its type", R"({"int":2147483648})"},
        {"int below its type", R"({"int":-2147483649})"},
        {"int wrapping to 10", R"({"int":4294967306})"},
        {"int as a fraction", R"({"int":3.5})"},
        {"float above its type", R"({"float":1e39})"},
        {"float above a double", R"({"float":1e999})"},
        {"float below a double", R"({"float":-1e999})"},
        {"float as a word", R"({"float":"much"})"},
        {"two types", R"({"int":1,"float":2})"},
        {"unknown type", R"({"bool":true})"},
        {"not an object", "7"},
    };
    fs::create_directories(fs::path(path_).parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad entry sits between two good ones, so the loss of a neighbour on either side
        // would show.
        const std::string text = std::string(R"({"version":1,"values":{"ok":{"int":7},"level":)") +
                                 c.entry + R"(,"name":{"string":"kept"}}})";
        writeText(path_, text);
        Log::clear();
        SettingsStore store(path_, kNoBackgroundWrites);
        EXPECT_FALSE(store.hasKey("level"));
        EXPECT_EQ(store.getInt("ok"), 7);
        EXPECT_EQ(store.getString("name"), "kept");
        EXPECT_EQ(logLinesMentioning(path_),
                  std::vector<std::string>{"Settings file " + path_ +
                                           ": dropped the entries it could not read (\"level\") "
                                           "and kept the rest"});
        // Opening the store must not rewrite the file, so the dropped entry is still there as
        // text, and nothing is moved aside.
        EXPECT_EQ(readText(path_), text);
        EXPECT_FALSE(fs::exists(path_ + ".damaged"));
    }
}

TEST_F(SettingsStoreFile, AFileFromANewerVersionIsReadButNeverOverwritten) {
    fs::create_directories(fs::path(path_).parent_path());
    struct Case {
        const char* name;
        std::string text;
        std::int32_t level;  // as read; 0 when this version cannot find it
    };
    // The first file keeps the known layout with additions. The second has no "values" at all,
    // which counts as damage in version 1 but here just leaves the key unset.
    const Case cases[] = {
        {"values it understands",
         R"({"version":2,"values":{"level":{"int":4},"shiny":{"colour":"red"}},"more":[]})", 4},
        {"values kept elsewhere", R"({"version":3,"slots":[{"level":7}]})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(path_, c.text);
        Log::clear();
        {
            SettingsStore store(path_, kNoBackgroundWrites);
            EXPECT_TRUE(store.readOnly());
            EXPECT_EQ(store.getInt("level"), c.level);
            EXPECT_EQ(logLinesMentioning("newer version").size(), 1u);
            // The change must hold in memory for this run, while neither flush() nor closing may
            // touch the file.
            store.setInt("level", 5);
            store.flush();
            EXPECT_EQ(store.getInt("level"), 5);
        }
        EXPECT_EQ(readText(path_), c.text);
        EXPECT_FALSE(fs::exists(path_ + ".damaged"));
    }
    // The log was last cleared for the second case, so the message names version 3.
    EXPECT_TRUE(Log::contains("Settings file " + path_ +
                              " is from a newer version of the game (3); this one reads it but "
                              "will not save"));
}

TEST_F(SettingsStoreFile, ADamagedFileRollsBackToThePreviousGoodCopy) {
    {
        // Closing this store writes the good file that the next opening turns into the copy.
        SettingsStore store(path_, kNoBackgroundWrites);
        store.setInt("level", 3);
        store.setInt("TotalEarning", 900);
    }
    { SettingsStore opened(path_, kNoBackgroundWrites); }  // a clean load keeps the copy
    // The text breaks off inside a key after 47 bytes, so the error is reported at byte 48.
    writeText(path_, R"({"version":1,"values":{"level":{"int":3},"Total)");
    Log::clear();
    {
        SettingsStore store(path_, kNoBackgroundWrites);
        // These values come from the copy, since the file on disk no longer parses.
        EXPECT_EQ(store.getInt("level"), 3);
        EXPECT_EQ(store.getInt("TotalEarning"), 900);
        EXPECT_EQ(
            logLinesMentioning(path_),
            std::vector<std::string>{"Settings file " + path_ +
                                     " is damaged (parse error at byte 48); kept it as " + path_ +
                                     ".damaged and rolled back to the previous "
                                     "good copy " +
                                     path_ + ".previous"});
    }
    // The file itself is rebuilt from the copy.
    EXPECT_EQ(SettingsStore(path_).getInt("TotalEarning"), 900);
}

TEST_F(SettingsStoreFile, OnlyARegularFileOfBoundedSizeIsRead) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string reason;
    };
    // Opening a FIFO to read can block until a writer comes, and /dev/zero never ends, so the kind
    // of file must be known before reading starts.
    const Case cases[] = {
        {"folder", [&] { fs::create_directories(path_); }, "not a regular file"},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0); }, "not a regular file"},
        {"link to an endless device", [&] { fs::create_symlink("/dev/zero", path_); },
         "not a regular file"},
        {"too large",
         [&] {
             // The JSON itself is valid. The string alone fills the limit and the text around it
             // goes over, so size is the one reason to refuse it.
             writeText(path_, R"x({"version":1,"values":{"a":{"string":")x" +
                                  std::string(SettingsStore::kMaxFileBytes, 'x') + R"x("}}})x");
         },
         "larger than " + std::to_string(SettingsStore::kMaxFileBytes) + " bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting afresh removes the aside file and any good copy of the last case, either of
        // which would change the expected message.
        fs::remove_all(root_ / "data");
        fs::create_directories(root_ / "data");
        c.make();
        Log::clear();
        {
            SettingsStore store(path_, kNoBackgroundWrites);
            EXPECT_EQ(logLinesMentioning(path_),
                      std::vector<std::string>{"Settings file " + path_ + " is unreadable (" +
                                               c.reason + "); kept it as " + path_ +
                                               ".damaged and started from defaults"});
            // Looks at the entry itself and does not follow it, since the symbolic link is what
            // was moved.
            EXPECT_TRUE(fs::exists(fs::symlink_status(path_ + ".damaged")));
            store.setInt("a", 1);
        }
        // The old name must be free for an ordinary file again, even where a folder stood before.
        EXPECT_EQ(SettingsStore(path_).getInt("a"), 1);
    }
}

TEST_F(SettingsStoreFile, ASecondCopyOnTheSameFolderRunsWithoutSaving) {
    // Stays open for the whole test, which is what makes the folder count as in use.
    SettingsStore first(path_, kNoBackgroundWrites);
    first.setInt("level", 2);
    first.flush();
    // The first copy is in the middle of a write (the name older games used, too).
    const std::vector<std::string> inProgress = {path_ + ".tmp", path_ + ".tmp-Ab12Cd"};
    for (const std::string& temp : inProgress)
        writeText(temp, "half a write");
    Log::clear();
    {
        // Opening is the moment when leftover temporaries would be cleaned up, so the second copy
        // is tried while both files are present.
        SettingsStore second(path_, kNoBackgroundWrites);
        EXPECT_TRUE(second.readOnly());
        EXPECT_EQ(second.getInt("level"), 2);
        EXPECT_EQ(logLinesMentioning(path_),
                  std::vector<std::string>{"Settings file " + path_ +
                                           " is in use: the game is already running on this "
                                           "data folder, so this copy will not save"});
        // Closing normally saves, so leaving this scope also checks that a read-only store skips
        // that step.
        second.setInt("level", 9);
    }
    for (const std::string& temp : inProgress)
        EXPECT_TRUE(fs::exists(temp)) << temp << " of the first copy was removed";
    first.setInt("TotalEarning", 10);
    first.flush();
    // The first copy saves after the second has closed, and its level must still be 2 and not 9.
    const std::string saved = readText(path_);
    EXPECT_NE(saved.find(R"("level":{"int":2})"), std::string::npos) << saved;
}

TEST_F(SettingsStoreFile, KeysSetTogetherAreSavedTogether) {
    SettingsStore store(path_, kNoBackgroundWrites);
    std::atomic<bool> done = false;
    // Keeps changing the three keys while the main thread saves. Each call holds Earning = i,
    // TotalEarning = 2i and UnlockedLevel = i.
    std::thread rewarding([&] {
        for (std::int32_t i = 1; !done; ++i)
            store.setTogether({{"Earning", i}, {"TotalEarning", i * 2}, {"UnlockedLevel", i}});
    });
    // Mismatches are counted and not asserted in the loop, because returning while the thread
    // still runs would destroy a joinable std::thread and end the program.
    int mismatches = 0;
    for (int save = 0; save < 200; ++save) {
        store.flush();
        const std::string text = readText(path_);
        // The thread may not have set anything yet, and then flush() leaves no file to read.
        if (text.empty()) continue;
        const auto values = nlohmann::json::parse(text)["values"];
        const int earning = values["Earning"]["int"];
        // Earning 7 belongs with 14 and 7. A file with 7 and 12 would mix two calls.
        if (values["TotalEarning"]["int"] != earning * 2 ||
            values["UnlockedLevel"]["int"] != earning)
            ++mismatches;
    }
    // Must come before join(), since the thread loops until it sees this flag.
    done = true;
    rewarding.join();
    EXPECT_EQ(mismatches, 0);
}

TEST_F(SettingsStoreFile, AnotherDamagedFileGetsTheNextFreeName) {
    fs::create_directories(fs::path(path_).parent_path());
    // Both names are taken, so the new file has to go to ".damaged.2" and leave the earlier ones
    // untouched.
    writeText(path_ + ".damaged", "first");
    writeText(path_ + ".damaged.1", "second");
    // JSON cannot start with "#", hence the error at byte 1.
    writeText(path_, "#third");
    SettingsStore store(path_, kNoBackgroundWrites);
    EXPECT_EQ(readText(path_ + ".damaged"), "first");
    EXPECT_EQ(readText(path_ + ".damaged.1"), "second");
    EXPECT_EQ(readText(path_ + ".damaged.2"), "#third");
    EXPECT_TRUE(Log::contains("Settings file " + path_ +
                              " is damaged (parse error at byte 1); kept it as " + path_ +
                              ".damaged.2 and started from defaults"));
}

TEST_F(SettingsStoreFile, AStaleTemporaryFileIsIgnoredAndRemoved) {
    {
        SettingsStore store(path_, kNoBackgroundWrites);
        store.setInt("a", 1);
    }
    writeText(path_ + ".tmp", R"({"version":1,"val)");
    // This one is complete and valid with a different value, so reading 2 below would mean that a
    // temporary had been loaded.
    writeText(path_ + ".tmp-x1Y2z3", R"({"version":1,"values":{"a":{"int":2}}})");
    SettingsStore store(path_, kNoBackgroundWrites);
    EXPECT_EQ(store.getInt("a"), 1);
    // No other store is open on the folder, so these leftovers belong to nobody and are removed on
    // opening, without a message.
    EXPECT_TRUE(temporaries(path_).empty());
    EXPECT_TRUE(logLinesMentioning(root_.string()).empty());
}

TEST_F(SettingsStoreFile, AFailedWriteKeepsTheValuesAndLogsOnce) {
    // A plain file where the data folder should be makes every write fail.
    writeText(root_ / "blocked", "not a folder");
    const std::string path = (root_ / "blocked" / SettingsStore::kFileName).string();
    {
        SettingsStore store(path, kNoBackgroundWrites);
        store.setInt("a", 1);
        store.flush();
        store.setInt("a", 2);
        // The second failure in a row must keep the newer value and add no second line.
        store.flush();
        EXPECT_EQ(store.getInt("a"), 2);
        const auto lines = logLinesMentioning(path);
        ASSERT_EQ(lines.size(), 1u);
        // The system's own reason stands between the two parts, so the start and the end are
        // checked separately.
        EXPECT_TRUE(lines[0].starts_with("Settings not saved to " + path +
                                         " (cannot create folder " + (root_ / "blocked").string() +
                                         ": "))
            << lines[0];
        EXPECT_TRUE(lines[0].ends_with("); keeping them in memory")) << lines[0];
    }
    // Checked again after closing, where a last attempt to save must not log either.
    EXPECT_EQ(logLinesMentioning(path).size(), 1u);
}

// Saves two equal counters (and a padding string whose length changes the file size) in every
// write, as fast as it can, until killed. Tells the parent through the pipe once one save is done.
[[noreturn]] void saveForever(const std::string& path, int readyPipe) {
    // The child must never return or throw into the test runner it was forked from, so all
    // failures leave through _exit().
    try {
        // Without background writes, saving happens only in flush(), so no file can hold a new "a"
        // beside an old "b".
        SettingsStore store(path, kNoBackgroundWrites);
        // Continues one above the saved count, so the numbers keep rising from one child to the
        // next.
        for (std::int32_t count = store.getInt("a") + 1;; ++count) {
            store.setInt("a", count);
            // The length runs from 0 to 1008 characters in steps of 16; a count of 70 gives 6 * 16
            // = 96.
            store.setString("padding", std::string(static_cast<std::size_t>(count % 64) * 16, 'x'));
            store.setInt("b", count);
            store.flush();
            // The signal is sent once, after the first completed save; -1 then marks the pipe as
            // closed.
            if (readyPipe >= 0) {
                if (::write(readyPipe, "!", 1) != 1) ::_exit(2);
                ::close(readyPipe);
                readyPipe = -1;
            }
        }
    } catch (...) {
        ::_exit(1);
    }
}

TEST_F(SettingsStoreFile, AWriterKilledMidWriteLeavesAWholeSnapshot) {
    Random random(7);
    // The first child finds no value, reads 0 and starts at 1, so its first save already exceeds
    // this.
    std::int32_t previous = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveForever(path_, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies before signalling, the
        // read returns 0 and does not block forever.
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // A wait of up to 20 milliseconds lets the kill fall at a different point of the save
        // cycle in each round.
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, 20000)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone ensures that it no longer writes or holds the folder
        // when the parent opens the store.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer process exited early with status " << status;
        // Proves that the signal ended the child and that it had not already left through one of
        // its error exits.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        Log::clear();
        SettingsStore store(path_, kNoBackgroundWrites);
        const std::int32_t a = store.getInt("a", -1);
        // The defaults -1 and -2 differ, so two missing keys cannot pass as equal.
        ASSERT_EQ(store.getInt("b", -2), a);
        // The child said it had saved at least once beyond what the last round saw.
        ASSERT_GT(a, previous);
        // The padding must match the same count, so all three values come from a single save.
        EXPECT_EQ(store.getString("padding", "none"),
                  std::string(static_cast<std::size_t>(a % 64) * 16, 'x'));
        EXPECT_TRUE(logLinesMentioning(root_.string()).empty());
        // Opening the store has also cleared away whatever the interrupted save left behind.
        EXPECT_TRUE(temporaries(path_).empty());
        previous = a;
    }
}

}  // namespace
}  // namespace busway
