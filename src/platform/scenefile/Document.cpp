#include "platform/scenefile/Document.h"

#include "platform/scenefile/JsonLocation.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." says the
// place again; keep only what went wrong.
std::string whatWentWrong(const std::string& what) {
    std::size_t start = what.find("] ");
    start = start == std::string::npos ? 0 : start + 2;
    if (const std::size_t column = what.find(", column ", start); column != std::string::npos)
        if (const std::size_t colon = what.find(": ", column); colon != std::string::npos)
            start = colon + 2;
    return what.substr(start);
}

// A number too large for a double is refused after it was read, so its place is where its text
// ("number overflow parsing '1e999'") first appears.
TextPosition placeOfQuotedToken(const std::string& text, const std::string& what) {
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    if (open == std::string::npos || close <= open + 1) return {};
    const std::size_t at = text.find(what.substr(open + 1, close - open - 1));
    return at == std::string::npos ? TextPosition{} : positionOfOffset(text, at);
}

}  // namespace

std::optional<Fault> parseDocument(Document& doc) {
    try {
        doc.root = nlohmann::json::parse(doc.text);
    } catch (const nlohmann::json::parse_error& e) {
        return Fault::at(doc.file, positionOfParseError(doc.text, e.byte), whatWentWrong(e.what()));
    } catch (const nlohmann::json::exception& e) {
        return Fault::at(doc.file, placeOfQuotedToken(doc.text, e.what()), whatWentWrong(e.what()));
    }
    if (const std::optional<DuplicateKey> duplicate = findDuplicateKey(doc.text)) {
        return Fault::at(doc.file, positionOfOffset(doc.text, duplicate->offset),
                         "duplicate key " + inQuotes(duplicate->key) +
                             ": its object already has one, and only one is read");
    }
    return std::nullopt;
}

}  // namespace busway
