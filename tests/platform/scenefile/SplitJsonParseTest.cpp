/*
 * Holds the split parser to the results of an ordinary one-pass parse. Large generated lists are
 * parsed both ways, and values, error texts and byte offsets must agree. Text that cannot be split
 * has to give an empty result, which means "use the ordinary parser" and not "the text is wrong".
 */
#include "platform/scenefile/SplitJsonParse.h"

#include <gtest/gtest.h>

#include <string>

namespace busway {
namespace {

using json = nlohmann::json;

// A list large enough to be split, with strings that hold brackets, quotes and escapes.
std::string bigList(std::size_t count) {
    // The brackets and quotes inside the strings would mislead a search for element boundaries
    // that did not track strings and escapes.
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) list += ",\n";
        list += R"({"name": "Item)" + std::to_string(i) +
                R"(", "note": "a]}\"{[ \\ \u00e9", "values": [1, -2.5e3, true, null, [[]], {}],)"
                R"( "nested": {"deep": [{"x": ")" +
                std::to_string(i) + R"("}]}})";
    }
    return list + "]";
}

// Gives the reference error for broken text. For valid text it returns an empty string and leaves
// `byte` as it was.
std::string parseFault(const std::string& text, std::size_t& byte) {
    try {
        const json parsed = json::parse(text);
    } catch (const json::parse_error& e) {
        byte = e.byte;
        return e.what();
    }
    return "";
}

TEST(SplitJsonParse, PartsMakeTheValueOfAOnePassParse) {
    const std::string list = bigList(2000);
    // The list is tried both as the last member and with another member after it.
    for (const std::string& text : {"{\"version\": 1, \"objects\": " + list + "}",
                                    "{\"objects\": " + list + ",\n \"version\": [1]}"}) {
        const std::optional<json> parts = parseInParts(text);
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(*parts, json::parse(text));
    }
}

TEST(SplitJsonParse, TextThatDoesNotSplitIsLeftToTheParser) {
    const std::string list = bigList(50);
    for (const std::string& text : {
             "{\"objects\": " + list + ", \"objects\": []}",  // the parser keeps the last
             "{\"objects\": {\"a\": " + list + "}}",
             "\xEF\xBB\xBF{\"objects\": " + list + "}",
             "{\"objects\": " + list + ", \"v\\u0065rsion\": 1}",
             "[" + list + "]",
         }) {
        EXPECT_FALSE(parseInParts(text).has_value()) << text.substr(0, 40);
    }
}

TEST(SplitJsonParse, SyntaxErrorsAreThoseOfAOnePassParse) {
    const std::string list = bigList(2000);
    // One fault lies inside the list, one at its end, one after the document, and one is a missing
    // closing brace.
    const std::string broken[] = {
        "{\"objects\": " + list.substr(0, list.size() / 2) + "{\"x\": tru}" +
            list.substr(list.size() / 2) + "}",
        "{\"objects\": " + list.substr(0, list.size() - 1) + " {\"missing\": \"comma\"}]}",
        "{\"objects\": " + list + "} trailing",
        "{\"objects\": " + list,
    };
    for (const std::string& text : broken) {
        std::size_t expectedByte = 0;
        const std::string expected = parseFault(text, expectedByte);
        // Makes sure that the text really is broken; otherwise there would be no error to compare.
        ASSERT_FALSE(expected.empty());
        try {
            (void)parseSplitJson(text);
            ADD_FAILURE() << "no error for " << expected;
        } catch (const json::parse_error& e) {
            // The offset must count from the start of the whole text, even when the fault was met
            // in a part.
            EXPECT_EQ(e.byte, expectedByte);
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

}  // namespace
}  // namespace busway
