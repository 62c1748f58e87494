#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace busway {

// Where something is in a text file, as an editor shows it. Lines end at '\n' (a '\r' before it
// is just the last byte of its line); columns count bytes, and a leading UTF-8 byte order mark is
// not part of line 1's columns.
struct TextPosition {
    int line = 1;
    int column = 1;

    bool operator==(const TextPosition&) const = default;
};

// An offset past the end is taken as the end of the text.
TextPosition positionOfOffset(std::string_view text, std::size_t byteOffset);

// nlohmann::json::parse_error::byte is the 1-based count of characters read when the parser gave
// up, so the offending character sits at offset byte - 1 (at the end of a truncated text, that is
// one past the last character). Pass the error's `byte` here.
TextPosition positionOfParseError(std::string_view text, std::size_t parseErrorByte);

// Scene files are parsed without positions; when the loader finds a fault it knows the JSON
// pointer of the element and asks for its place in the original text.
//
// Position of the element at `pointer`: for an object member, the opening quote of its key; for an
// array element, its first character; "" is the root value's first character. A duplicated key
// resolves to its last occurrence, as the parser keeps that one. Returns nullopt when the pointer
// is malformed or does not exist in the text; only the text up to the element has to be valid
// JSON (in a truncated object, the last occurrence read before the fault counts).
std::optional<TextPosition> locateJsonPointer(std::string_view text, std::string_view pointer);

// The same, but for an object member the first character of its value (for "wrong value type").
std::optional<TextPosition> locateJsonPointerValue(std::string_view text, std::string_view pointer);

struct DuplicateKey {
    std::size_t offset;  // of its opening quote
    std::string key;
};

// The first key that repeats one of its own object's (the parser would silently keep only the
// last of them), or nothing.
std::optional<DuplicateKey> findDuplicateKey(std::string_view text);

// "file:line:column".
std::string formatLocation(const std::string& file, TextPosition position);

}  // namespace busway
