#include "platform/scenefile/JsonLocation.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace busway {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::optional<int> hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The keys of the objects a scan is inside, to find a key that repeats in its object. Keys are
// views into the text (a decoded copy only for one with escapes), compared when the object
// closes: sorting them there costs far less than a set per object.
class KeyLedger {
  public:
    void open() { starts_.push_back(keys_.size()); }
    void add(std::string_view key, std::size_t offset) { keys_.push_back({key, offset}); }
    std::string_view keep(std::string decoded) { return decoded_.emplace_back(std::move(decoded)); }

    // Closes the innermost object: the offset of the earliest key that repeats one before it.
    std::optional<std::size_t> close() {
        const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(starts_.back());
        std::sort(first, keys_.end());
        std::optional<std::size_t> repeat;
        for (auto it = first; it != keys_.end() && it + 1 != keys_.end(); ++it)
            if (it->key == (it + 1)->key)
                repeat = std::min(repeat.value_or((it + 1)->offset), (it + 1)->offset);
        keys_.erase(first, keys_.end());
        starts_.pop_back();
        return repeat;
    }

  private:
    struct Entry {
        std::string_view key;
        std::size_t offset;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> keys_;
    std::vector<std::size_t> starts_;  // where each open object's keys begin
    std::deque<std::string> decoded_;  // stable, so views into it stay valid
};

// A cursor over JSON text that reads just enough to find its way. Every read is bounds-checked
// and nesting is tracked on the heap, so garbage or truncated text only ever makes it fail.
// It does not check the UTF-8 of string contents: the text was parsed by the real parser first.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::size_t pos() const { return pos_; }
    void seek(std::size_t pos) { pos_ = std::min(pos, text_.size()); }
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    bool consume(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    void skipByteOrderMark() {
        if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
    }

    void skipWhitespace() {
        while (pos_ < text_.size() && isJsonSpace(text_[pos_]))
            ++pos_;
    }

    bool atValueStart() const {
        const char c = peek();
        return c == '{' || c == '[' || c == '"' || c == '-' || isDigit(c) || c == 't' || c == 'f' ||
               c == 'n';
    }

    // Reads a string from its opening quote; decodes it into `out` when given.
    bool readString(std::string* out) {
        if (!consume('"')) return false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                if (out) *out += c;
                continue;
            }
            if (pos_ >= text_.size()) return false;
            const char escaped = text_[pos_++];
            if (escaped == 'u') {
                const std::optional<char32_t> codePoint = readUnicodeEscape();
                if (!codePoint) return false;
                if (out) appendUtf8(*out, *codePoint);
                continue;
            }
            const std::optional<char> decoded = simpleEscape(escaped);
            if (!decoded) return false;
            if (out) *out += *decoded;
        }
        return false;
    }

    // Reads `"key" :` and the whitespace after it, leaving the cursor on the member's value.
    bool readMemberKey(std::string* key) {
        skipWhitespace();
        if (!readString(key)) return false;
        skipWhitespace();
        if (!consume(':')) return false;
        skipWhitespace();
        return true;
    }

    // Skips one whole value, however deeply nested, without recursion. With a ledger, it stops
    // (false) at the first object that repeats a key and sets `duplicate` to that key's offset.
    bool skipValue(KeyLedger* ledger = nullptr, std::optional<std::size_t>* duplicate = nullptr) {
        std::vector<char> closers;
        const auto nextKey = [&] {
            if (!ledger) return readMemberKey(nullptr);
            skipWhitespace();
            const std::size_t offset = pos_;
            if (!readString(nullptr)) return false;
            std::string_view key = text_.substr(offset + 1, pos_ - offset - 2);
            if (key.find('\\') != std::string_view::npos) {
                std::string decoded;
                seek(offset);
                readString(&decoded);
                key = ledger->keep(std::move(decoded));
            }
            ledger->add(key, offset);
            skipWhitespace();
            if (!consume(':')) return false;
            skipWhitespace();
            return true;
        };
        while (true) {
            skipWhitespace();
            const char c = peek();
            if (c == '{' || c == '[') {
                ++pos_;
                const char closer = c == '{' ? '}' : ']';
                skipWhitespace();
                if (!consume(closer)) {
                    closers.push_back(closer);
                    if (closer == '}') {
                        if (ledger) ledger->open();
                        if (!nextKey()) return false;
                    }
                    continue;
                }
            } else if (!skipScalar()) {
                return false;
            }
            // A value ended: close the containers it ends, or step to the next element.
            while (true) {
                if (closers.empty()) return true;
                skipWhitespace();
                if (consume(closers.back())) {
                    if (ledger && closers.back() == '}') {
                        if ((*duplicate = ledger->close())) return false;
                    }
                    closers.pop_back();
                    continue;
                }
                if (!consume(',')) return false;
                if (closers.back() == '}' && !nextKey()) return false;
                break;
            }
        }
    }

  private:
    static std::optional<char> simpleEscape(char escaped) {
        switch (escaped) {
            case '"':
            case '\\':
            case '/':
                return escaped;
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            default:
                return std::nullopt;
        }
    }

    std::optional<char32_t> readHex4() {
        if (text_.size() - pos_ < 4) return std::nullopt;
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<int> digit = hexValue(text_[pos_++]);
            if (!digit) return std::nullopt;
            value = value * 16 + static_cast<char32_t>(*digit);
        }
        return value;
    }

    // After "\u": one code unit, or a surrogate pair written as two escapes.
    std::optional<char32_t> readUnicodeEscape() {
        const std::optional<char32_t> first = readHex4();
        if (!first || (*first >= 0xDC00 && *first <= 0xDFFF)) return std::nullopt;
        if (*first < 0xD800 || *first > 0xDBFF) return first;
        if (!consume('\\') || !consume('u')) return std::nullopt;
        const std::optional<char32_t> second = readHex4();
        if (!second || *second < 0xDC00 || *second > 0xDFFF) return std::nullopt;
        return 0x10000 + ((*first - 0xD800) << 10) + (*second - 0xDC00);
    }

    bool skipDigits() {
        const std::size_t start = pos_;
        while (isDigit(peek()))
            ++pos_;
        return pos_ > start;
    }

    bool skipNumber() {
        consume('-');
        if (!consume('0')) {
            if (peek() < '1' || peek() > '9') return false;
            skipDigits();
        }
        if (consume('.') && !skipDigits()) return false;
        if (consume('e') || consume('E')) {
            if (!consume('+')) consume('-');
            if (!skipDigits()) return false;
        }
        return true;
    }

    bool skipLiteral(std::string_view word) {
        if (!text_.substr(pos_).starts_with(word)) return false;
        pos_ += word.size();
        return true;
    }

    bool skipScalar() {
        switch (peek()) {
            case '"':
                return readString(nullptr);
            case 't':
                return skipLiteral("true");
            case 'f':
                return skipLiteral("false");
            case 'n':
                return skipLiteral("null");
            default:
                return skipNumber();
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The reference tokens of a pointer, with ~1 and ~0 decoded.
std::optional<std::vector<std::string>> splitPointer(std::string_view pointer) {
    std::vector<std::string> tokens;
    if (pointer.empty()) return tokens;
    if (pointer.front() != '/') return std::nullopt;
    tokens.emplace_back();
    for (std::size_t i = 1; i < pointer.size(); ++i) {
        char c = pointer[i];
        if (c == '/') {
            tokens.emplace_back();
            continue;
        }
        if (c == '~') {
            if (++i >= pointer.size()) return std::nullopt;
            if (pointer[i] == '0') {
                c = '~';
            } else if (pointer[i] == '1') {
                c = '/';
            } else {
                return std::nullopt;
            }
        }
        tokens.back() += c;
    }
    return tokens;
}

// Array indices are plain decimals without leading zeros; "-" (past the end) never exists.
std::optional<std::size_t> arrayIndex(const std::string& token) {
    constexpr std::size_t kMaxDigits = 18;  // keeps the value inside std::size_t
    if (token.empty() || token.size() > kMaxDigits) return std::nullopt;
    if (token.size() > 1 && token.front() == '0') return std::nullopt;
    std::size_t index = 0;
    for (const char c : token) {
        if (!isDigit(c)) return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index;
}

struct MemberOffsets {
    std::size_t key;
    std::size_t value;
};

// With the scanner on an object's '{': the last member called `name` read before the object ends
// or the text stops making sense. Leaves the scanner anywhere.
std::optional<MemberOffsets> findMember(Scanner& scanner, const std::string& name) {
    std::optional<MemberOffsets> found;
    scanner.consume('{');
    scanner.skipWhitespace();
    if (scanner.consume('}')) return found;
    std::string key;
    while (true) {
        scanner.skipWhitespace();
        const std::size_t keyOffset = scanner.pos();
        key.clear();
        if (!scanner.readMemberKey(&key) || !scanner.atValueStart()) return found;
        if (key == name) found = MemberOffsets{keyOffset, scanner.pos()};
        if (!scanner.skipValue()) return found;
        scanner.skipWhitespace();
        if (!scanner.consume(',')) return found;
    }
}

// With the scanner on an array's '[': leaves it on the first character of element `index`.
bool findElement(Scanner& scanner, std::size_t index) {
    scanner.consume('[');
    for (std::size_t i = 0;; ++i) {
        scanner.skipWhitespace();
        if (!scanner.atValueStart()) return false;
        if (i == index) return true;
        if (!scanner.skipValue()) return false;
        scanner.skipWhitespace();
        if (!scanner.consume(',')) return false;
    }
}

std::optional<std::size_t> locateOffset(std::string_view text, std::string_view pointer,
                                        bool memberValue) {
    const std::optional<std::vector<std::string>> tokens = splitPointer(pointer);
    if (!tokens) return std::nullopt;
    Scanner scanner(text);
    scanner.skipByteOrderMark();
    scanner.skipWhitespace();
    if (!scanner.atValueStart()) return std::nullopt;
    std::size_t offset = scanner.pos();
    for (const std::string& token : *tokens) {
        if (scanner.peek() == '{') {
            const std::optional<MemberOffsets> member = findMember(scanner, token);
            if (!member) return std::nullopt;
            offset = memberValue ? member->value : member->key;
            scanner.seek(member->value);
        } else if (scanner.peek() == '[') {
            const std::optional<std::size_t> index = arrayIndex(token);
            if (!index || !findElement(scanner, *index)) return std::nullopt;
            offset = scanner.pos();
        } else {
            return std::nullopt;
        }
    }
    return offset;
}

std::optional<TextPosition> positionOf(std::string_view text, std::optional<std::size_t> offset) {
    if (!offset) return std::nullopt;
    return positionOfOffset(text, *offset);
}

}  // namespace

TextPosition positionOfOffset(std::string_view text, std::size_t byteOffset) {
    const std::size_t end = std::min(byteOffset, text.size());
    std::size_t lineStart = 0;
    int line = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    if (line == 1 && text.starts_with(kByteOrderMark)) {
        lineStart = std::min(end, kByteOrderMark.size());
    }
    return {line, static_cast<int>(end - lineStart) + 1};
}

TextPosition positionOfParseError(std::string_view text, std::size_t parseErrorByte) {
    return positionOfOffset(text, parseErrorByte == 0 ? 0 : parseErrorByte - 1);
}

std::optional<TextPosition> locateJsonPointer(std::string_view text, std::string_view pointer) {
    return positionOf(text, locateOffset(text, pointer, false));
}

std::optional<TextPosition> locateJsonPointerValue(std::string_view text,
                                                   std::string_view pointer) {
    return positionOf(text, locateOffset(text, pointer, true));
}

std::optional<DuplicateKey> findDuplicateKey(std::string_view text) {
    Scanner scanner(text);
    scanner.skipByteOrderMark();
    KeyLedger ledger;
    std::optional<std::size_t> duplicate;
    scanner.skipValue(&ledger, &duplicate);
    if (!duplicate) return std::nullopt;
    scanner.seek(*duplicate);
    DuplicateKey found{*duplicate, {}};
    scanner.readString(&found.key);
    return found;
}

std::string formatLocation(const std::string& file, TextPosition position) {
    return file + ":" + std::to_string(position.line) + ":" + std::to_string(position.column);
}

}  // namespace busway
