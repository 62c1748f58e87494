#include "platform/scenefile/Document.h"

#include "platform/scenefile/JsonLocation.h"

namespace busway {

std::optional<Fault> parseDocument(Document& doc) {
    try {
        doc.root = nlohmann::json::parse(doc.text);
        return std::nullopt;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's text repeats the place ("parse error at line 3, column 5: ..."); keep
        // only what went wrong.
        std::string what = e.what();
        const std::size_t column = what.find("column ");
        const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
        if (colon != std::string::npos) what = what.substr(colon + 2);
        return Fault::at(doc.file, positionOfParseError(doc.text, e.byte), what);
    }
}

}  // namespace busway
