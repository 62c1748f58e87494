/*
 * Checks the mapping from places in JSON text to line and column: for JSON pointers, byte offsets,
 * parser errors and repeated keys. One scene text and a table of hand-counted positions serve
 * several tests, which read it whole, with CRLF endings and cut off after each byte. Lines and
 * columns start at 1, and a leading byte order mark takes no column.
 */
#include "platform/scenefile/JsonLocation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace busway {

// Kept outside the unnamed namespace: GoogleTest finds it by argument lookup in the namespace of
// TextPosition, and that lookup does not see into an unnamed one.
void PrintTo(const TextPosition& position, std::ostream* out) {
    *out << position.line << ":" << position.column;
}

namespace {

// Line by line so the expected columns can be counted off the text.
const std::string kScene = R"({
  "objects": [
    { "name": "Cars",
      "children": [ { "name": "Bus1", "active": false } ] },
    { "name": "Level",
      "components": [
        { "type": "GameplayScript", "levelTime": 180,
          "GameButtons": ["@Hud/Left", "@Hud/Right"] },
        { "type": "Rings", "levelTime": 1, "levelTime": 2 }
      ] }
  ],
  "a/b": { "m~n": [ [], {}, "x" ] },
  "caf\u00e9": { "\"q\"": true },
  "": 0,
  "s": "a \"}]\" \\ \ud83d\ude8c",
  "n": [-1.5e+3, 0, true, null, {"deep": [[{"x": 1}]]}]
}
)";

// The added \r stands at the end of its line, after everything the table points at, so the same
// columns hold for both endings.
std::string withCrlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The key position is the opening quote of the member's name, the value position the first
// character of its value. Array elements and the root have no name, so there the two are equal.
struct Located {
    std::string pointer;
    TextPosition key;
    TextPosition value;
};

const std::vector<Located> kLocated = {
    {"", {1, 1}, {1, 1}},
    {"/objects", {2, 3}, {2, 14}},
    {"/objects/0", {3, 5}, {3, 5}},
    {"/objects/0/name", {3, 7}, {3, 15}},
    {"/objects/0/children/0/active", {4, 39}, {4, 49}},
    {"/objects/1/components/0/levelTime", {7, 37}, {7, 50}},
    {"/objects/1/components/0/GameButtons/1", {8, 40}, {8, 40}},
    // The parser keeps the last of duplicated keys, so that is the one to point at.
    {"/objects/1/components/1/levelTime", {9, 44}, {9, 57}},
    {"/a~1b", {12, 3}, {12, 10}},
    {"/a~1b/m~0n/0", {12, 21}, {12, 21}},
    {"/a~1b/m~0n/1", {12, 25}, {12, 25}},
    {"/a~1b/m~0n/2", {12, 29}, {12, 29}},
    {"/caf\xC3\xA9/\"q\"", {13, 18}, {13, 27}},
    {"/", {14, 3}, {14, 7}},
    {"/s", {15, 3}, {15, 8}},
    {"/n", {16, 3}, {16, 8}},
    {"/n/3", {16, 27}, {16, 27}},
    {"/n/4/deep/0/0/x", {16, 45}, {16, 50}},
};

bool before(TextPosition a, TextPosition b) {
    return std::tie(a.line, a.column) < std::tie(b.line, b.column);
}

TEST(JsonLocationTest, LocatesKeysAndValuesWithAnyLineEnding) {
    for (const std::string& text : {kScene, withCrlf(kScene)}) {
        for (const Located& c : kLocated) {
            SCOPED_TRACE(c.pointer);
            EXPECT_EQ(locateJsonPointer(text, c.pointer), c.key);
            EXPECT_EQ(locateJsonPointerValue(text, c.pointer), c.value);
        }
    }
}

TEST(JsonLocationTest, MissingOrMalformedPointersAreNotFound) {
    // An index must be plain decimal: "-", "+1", a leading zero and a number too big for an index
    // find nothing. A tilde needs a 0 or 1 after it, and the bare slash in "/a/b" makes two steps.
    // The escape in the "caf" pointer is not decoded, so it does not match the name.
    const std::vector<std::string> pointers = {
        "/nope",
        "/objects/2",
        "/objects/-",
        "/objects/01",
        "/objects/+1",
        "/objects/0/name/0",
        "/objects/0/children/0/Active",
        "/caf\\u00e9",
        "/a~2b",
        "/a~",
        "/a/b",
        "objects",
        "/n/1/x",
        "/n/99999999999999999999",
        "/a~1b/m~0n/0/0",
    };
    for (const std::string& pointer : pointers) {
        SCOPED_TRACE(pointer);
        EXPECT_EQ(locateJsonPointer(kScene, pointer), std::nullopt);
        EXPECT_EQ(locateJsonPointerValue(kScene, pointer), std::nullopt);
    }
}

// Where a good "b" follows the bad token it must still not be found: the search ends at the error
// instead of guessing where the next member starts. The last three texts hold no JSON value, so
// even the root pointer finds nothing.
TEST(JsonLocationTest, InvalidTextBeforeTheElementHidesIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"a": tru, "b": 1})", "/b"},
        {R"({"a": "x\q", "b": 1})", "/b"},
        {R"({"a": "\ud800", "b": 1})", "/b"},
        {R"({"a": "\udc00", "b": 1})", "/b"},
        {R"({"a": "\u12", "b": 1})", "/b"},
        {"{\"a\": \"tab\there\", \"b\": 1}", "/b"},
        {R"({"a": 01, "b": 1})", "/b"},
        {R"({"a": -, "b": 1})", "/b"},
        {R"({"a": 1., "b": 1})", "/b"},
        {R"({"a": [1,], "b": 1})", "/b"},
        {R"({"a": {"x" 1}, "b": 1})", "/b"},
        {R"({"a": 1 "b": 1})", "/b"},
        {R"({'b': 1})", "/b"},
        {R"({"b": })", "/b"},
        {R"("not a container")", "/b"},
        {R"([1, 2])", "/b"},
        {"", ""},
        {" \n\t", ""},
        {"garbage", ""},
    };
    for (const auto& [text, pointer] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(locateJsonPointer(text, pointer), std::nullopt);
    }
}

// Every prefix of the scene is a truncated file: an element is found exactly when the text
// reaches its value's first character, and then where it is in the whole file.
TEST(JsonLocationTest, TruncatedTextFindsOnlyWhatItReaches) {
    // Left out below because a text cut between the two levelTime members finds the first of them,
    // so the simple rule of reached or not does not hold.
    const std::string duplicated = "/objects/1/components/1/levelTime";
    for (std::size_t length = 0; length <= kScene.size(); ++length) {
        const std::string_view prefix(kScene.data(), length);
        // This is the position of the first byte cut off, so a value is reached when it starts
        // strictly before it. The value of "/objects" is at 2:14: a cut there loses the bracket, a
        // cut at 2:15 keeps it.
        const TextPosition end = positionOfOffset(kScene, length);
        for (const Located& c : kLocated) {
            if (c.pointer == duplicated) continue;
            SCOPED_TRACE(c.pointer + " in the first " + std::to_string(length) + " bytes");
            const bool reached = before(c.value, end);
            EXPECT_EQ(locateJsonPointer(prefix, c.pointer),
                      reached ? std::optional(c.key) : std::nullopt);
            EXPECT_EQ(locateJsonPointerValue(prefix, c.pointer),
                      reached ? std::optional(c.value) : std::nullopt);
        }
    }
}

TEST(JsonLocationTest, DuplicateKeyInTruncatedObjectIsTheLastOneRead) {
    // The third name breaks off before its closing quote and does not count, which leaves the
    // second, at column 10.
    const std::string text = R"({"a": 1, "a": 2, "a)";
    EXPECT_EQ(locateJsonPointer(text, "/a"), (TextPosition{1, 10}));
}

TEST(JsonLocationTest, DeepNestingIsSkippedWithoutRecursion) {
    // Deep enough that one stack frame per bracket would risk running out of stack. The text ends
    // in "1}", so the value of "b" is one column before the last. "/a" opens at column 7 and each
    // step inwards adds one, giving 10 for "/a/0/0/0".
    const std::size_t depth = 200000;
    const std::string text =
        "{\"a\": " + std::string(depth, '[') + std::string(depth, ']') + ", \"b\": 1}";
    EXPECT_EQ(locateJsonPointerValue(text, "/b"),
              (TextPosition{1, static_cast<int>(text.size()) - 1}));
    EXPECT_EQ(locateJsonPointer(text, "/a/0/0/0"), (TextPosition{1, 10}));
}

TEST(JsonLocationTest, ByteOrderMarkIsNotAColumn) {
    const std::string text = "\xEF\xBB\xBF{\"a\": 1}";
    EXPECT_EQ(locateJsonPointer(text, ""), (TextPosition{1, 1}));
    EXPECT_EQ(locateJsonPointer(text, "/a"), (TextPosition{1, 2}));
    EXPECT_EQ(locateJsonPointerValue(text, "/a"), (TextPosition{1, 7}));
}

TEST(JsonLocationTest, PositionOfOffset) {
    const std::string text = "ab\ncd\r\nef";
    const std::string bom =
        "\xEF\xBB\xBF"
        "ab\nc";
    // A \r counts as a column: offset 5 is 2:3, and offset 6, the \n, is 2:4. Offsets past the end
    // stop at the end, so 100 gives 3:3, and offsets inside the byte order mark give 1:1.
    const std::vector<std::tuple<std::string, std::size_t, TextPosition>> cases = {
        {text, 0, {1, 1}}, {text, 2, {1, 3}}, {text, 3, {2, 1}}, {text, 5, {2, 3}},
        {text, 6, {2, 4}}, {text, 7, {3, 1}}, {text, 9, {3, 3}}, {text, 100, {3, 3}},
        {bom, 0, {1, 1}},  {bom, 2, {1, 1}},  {bom, 3, {1, 1}},  {bom, 4, {1, 2}},
        {bom, 6, {2, 1}},  {"", 5, {1, 1}},
    };
    for (const auto& [input, offset, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(input) + " @" + std::to_string(offset));
        EXPECT_EQ(positionOfOffset(input, offset), expected);
    }
}

struct ParseFailure {
    std::size_t byte = 0;
    std::string message;
};

// A text that parses is a mistake in the test, so it is recorded as a failure and the caller goes
// on with an empty result.
ParseFailure parseFailureOf(const std::string& text) {
    try {
        std::ignore = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        return {error.byte, error.what()};
    }
    ADD_FAILURE() << "parsed: " << text;
    return {};
}

TEST(JsonLocationTest, ParseErrorPointsAtTheOffendingCharacter) {
    // The parser's byte counts characters read, so it is one more than the offset: in the first
    // text x is the tenth character, at offset 9. When the text ends too soon the error stands one
    // past its last character, so "{" gives 1:2.
    const std::vector<std::pair<std::string, TextPosition>> cases = {
        {"{\n  \"a\": x\n}", {2, 8}},
        {"[1,\r\n 2,,]", {2, 4}},
        {"{\"a\": 1}}", {1, 9}},
        {"{", {1, 2}},
        {"", {1, 1}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const ParseFailure failure = parseFailureOf(text);
        EXPECT_EQ(positionOfParseError(text, failure.byte), expected);
        // Without a byte order mark the parser's own message agrees.
        EXPECT_NE(failure.message.find("line " + std::to_string(expected.line) + ", column " +
                                       std::to_string(expected.column)),
                  std::string::npos)
            << failure.message;
    }
}

TEST(JsonLocationTest, ParseErrorAfterByteOrderMarkSkipsIt) {
    const std::string text = "\xEF\xBB\xBF{\"a\":}";
    EXPECT_EQ(positionOfParseError(text, parseFailureOf(text).byte), (TextPosition{1, 6}));
}

TEST(JsonLocationTest, FormatLocation) {
    EXPECT_EQ(formatLocation("scenes/Level1.json", {12, 5}), "scenes/Level1.json:12:5");
}

TEST(FindDuplicateKey, FindsAKeyRepeatedInItsOwnObjectOnly) {
    struct Case {
        std::string text;
        std::optional<std::size_t> offset;  // of the repeating key's opening quote
        std::string key;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", std::nullopt, ""},
        {R"({"a": 1, "b": 2, "a": 3})", 17, "a"},
        {R"({"x": {"k": 1, "k": 2}, "x": 3})", 15, "k"},
        {R"({"a": 1, "\u0061": 2})", 9, "a"},
        {R"({"b": 1, "a": 2, "b": 3, "a": 4})", 17, "b"},
        {R"([{"z": 1}, {"z": 2, "y": 0, "z": 3}])", 28, "z"},
        {R"({"a": 1, "a")", std::nullopt, ""},  // the text ends before the object closes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DuplicateKey> found = findDuplicateKey(c.text);
        ASSERT_EQ(found.has_value(), c.offset.has_value());
        if (!found) continue;
        EXPECT_EQ(found->offset, *c.offset);
        EXPECT_EQ(found->key, c.key);
    }
}

}  // namespace
}  // namespace busway
