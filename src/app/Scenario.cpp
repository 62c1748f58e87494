/*
 * Turns scenario text into typed commands with line numbers, and writes values and expectations
 * back in the same notation. Each line is split into tokens, its first one or two words select an
 * entry of kCommands, and that entry's parser reads the rest through Args, which throws LineError
 * at the first misfit. parseInto catches these per line, so one pass reports every bad line, and
 * an include recurses into it with the open files kept in Reading. A single error leaves the
 * result without commands.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/core/Numbers.h"

namespace busway {
namespace scenario {
namespace {

// Bounds that keep a typo from running a scenario for days (60 Hz: an hour is 216000 frames).
constexpr double kMaxDurationSeconds = 3600;
constexpr double kMaxDurationFrames = 1000000;
// Quoted in error messages, so it has to change along with the two limits above.
constexpr const char* kDurationBounds = "a duration of at most 3600s (or 1000000f)";
// Limits both the coordinates of a pixel check and the distance of a drag, well inside the range
// of an int.
constexpr double kMaxPixel = 65535;
constexpr double kMaxTilt = 16;  // g: more than any phone's accelerometer reads

// Merges several lambdas into one visitor for std::visit. A variant alternative that no lambda
// takes then fails to compile instead of being missed at run time.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// clang 14 does not deduce aggregate templates yet.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A bad line; caught per line by parseScenario, never leaves this file.
struct LineError {
    std::string message;
};

// `quoted` is kept because quoting changes the meaning: "3" in quotes is a string and never a
// number, and "within" in quotes is never the keyword.
struct Token {
    std::string text;
    bool quoted = false;
};

// Newlines are not listed because parseInto has already cut the text into lines.
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The reverse of readQuoted: a quote or backslash gets a backslash in front, and nothing else is
// escaped.
std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A token as the author wrote it, for messages.
std::string shown(const Token& token) {
    return token.quoted ? "the string " + inQuotes(token.text) : inQuotes(token.text);
}

// A name or path written so that it reads back as one token.
std::string asToken(std::string_view text) {
    // An empty name needs quotes or it would vanish from the line; a space or # would split it or
    // cut it short.
    const bool plain = !text.empty() && text.find_first_of(" \t\r#\"") == std::string_view::npos;
    return plain ? std::string(text) : inQuotes(text);
}

// Called with `i` on the opening quote; leaves it just after the closing one, where tokenize goes
// on.
Token readQuoted(std::string_view line, std::size_t& i) {
    Token token{"", true};
    ++i;  // the opening quote
    while (true) {
        if (i >= line.size()) throw LineError{"unterminated string"};
        char c = line[i++];
        if (c == '"') break;
        if (c == '\\') {
            if (i >= line.size()) throw LineError{"unterminated string"};
            // The character after a backslash is taken literally, so an escaped quote does not end
            // the string.
            c = line[i++];
            if (c != '"' && c != '\\') {
                throw LineError{std::string("unknown escape \\") + c +
                                " in a string (only \\\" and \\\\ are escapes)"};
            }
        }
        token.text += c;
    }
    // Refuses "a"b, which would otherwise silently become two arguments.
    if (i < line.size() && !isSeparator(line[i]) && line[i] != '#') {
        throw LineError{"missing space after the closing quote of " + inQuotes(token.text)};
    }
    return token;
}

// Splits a line at blanks and stops at a # outside quotes, even one right after a word: `click
// Hud/Pause#x` gives `click` and `Hud/Pause`. A blank or comment line gives no tokens, which
// parseInto skips.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        if (i >= line.size() || line[i] == '#') return tokens;
        if (line[i] == '"') {
            // Unlike a bare word, a quoted one may be empty and may hold blanks and #.
            tokens.push_back(readQuoted(line, i));
            continue;
        }
        Token token;
        while (i < line.size() && !isSeparator(line[i]) && line[i] != '#') {
            // Refuses a"b" for the same reason readQuoted refuses "a"b: a forgotten space should
            // not go unnoticed.
            if (line[i] == '"') {
                throw LineError{"missing space before the opening quote after " +
                                inQuotes(token.text)};
            }
            token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
}

bool isWord(const Token& token, std::string_view word) {
    return !token.quoted && token.text == word;
}

// False for empty text, which the number checks below rely on to refuse a lone sign or a bare
// exponent mark.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes off one sign at most, so "+-3" still has a sign left and fails the digit check. With
// keepMinus a minus stays, as conversion needs it for the value.
std::string_view withoutSign(std::string_view text, bool keepMinus) {
    if (!text.empty() && (text.front() == '+' || (text.front() == '-' && !keepMinus))) {
        text.remove_prefix(1);
    }
    return text;
}

// [+-] then digits with an optional fraction (or a bare fraction), then an optional exponent.
// Stricter than from_chars, which would also take "inf" and "nan".
bool isNumberText(std::string_view text, bool& integer) {
    // For "-1.5e3" the sign goes, the mantissa is "1.5" and the exponent "3". `integer` is set
    // only as far as the exponent check passes, so callers read it after a true result.
    text = withoutSign(text, false);
    const std::size_t exponent = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponent);
    if (exponent != std::string_view::npos) {
        if (!allDigits(withoutSign(text.substr(exponent + 1), false))) return false;
    }
    const std::size_t dot = mantissa.find('.');
    // Decided by spelling, not value: 3 is an integer, while 3.0 and 3e0 are not. storeValue picks
    // the stored type by this.
    integer = exponent == std::string_view::npos && dot == std::string_view::npos;
    if (dot == std::string_view::npos) return allDigits(mantissa);
    const std::string_view whole = mantissa.substr(0, dot);
    const std::string_view fraction = mantissa.substr(dot + 1);
    // One side of the dot may be missing, so "5." and ".5" pass, but "." alone does not.
    return (allDigits(whole) || whole.empty()) && (allDigits(fraction) || fraction.empty()) &&
           !(whole.empty() && fraction.empty());
}

// The number of a token isNumberText accepts; nothing when T cannot hold it.
template <class T>
std::optional<T> convert(std::string_view text) {
    return readNumber<T>(withoutSign(text, true));
}

std::optional<double> parseNumber(const Token& token) {
    bool integer = false;
    if (token.quoted || !isNumberText(token.text, integer)) return std::nullopt;
    return convert<double>(token.text);
}

// The last character is the unit and the rest the amount: "2.5s" is 2.5 seconds, "30f" is 30
// frames. Bounds are left to the caller, so a duration that is too long gets its own message.
std::optional<Duration> parseDuration(const Token& token, bool framesAllowed) {
    if (token.quoted || token.text.size() < 2) return std::nullopt;
    const char unit = token.text.back();
    const Token amount{token.text.substr(0, token.text.size() - 1), false};
    if (unit == 's') {
        const std::optional<double> seconds = parseNumber(amount);
        if (!seconds || *seconds < 0) return std::nullopt;
        return Duration{*seconds, false};
    }
    // Frames must be bare digits, so "2.5f" and "+3f" are refused, while seconds may have a
    // fraction.
    if (unit == 'f' && framesAllowed && allDigits(amount.text)) {
        const std::optional<double> frames = convert<double>(amount.text);
        if (!frames) return std::nullopt;
        return Duration{*frames, true};
    }
    return std::nullopt;
}

bool withinBounds(const Duration& duration) {
    // The limits are inclusive: 3600s passes, 3600.5s does not.
    return duration.amount <= (duration.frames ? kMaxDurationFrames : kMaxDurationSeconds);
}

// A file name below the folder the scenario runs in: no absolute path, no way up.
bool staysInside(const std::string& file) {
    // Judged by the text alone, part by part: "shots/../a.png" is refused although it would end up
    // inside, while "a..b.png" passes because no whole part is "..".
    const std::filesystem::path path(file);
    if (file.empty() || path.is_absolute() || path.has_root_name()) return false;
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

// Used in both directions, for parsing and for printing, so the two cannot drift apart. Whole
// tokens are compared, so the order does not matter and "<" cannot swallow "<=".
constexpr std::array<std::pair<Comparison, std::string_view>, 6> kComparisons = {{
    {Comparison::Equal, "="},
    {Comparison::NotEqual, "!="},
    {Comparison::Less, "<"},
    {Comparison::LessEqual, "<="},
    {Comparison::Greater, ">"},
    {Comparison::GreaterEqual, ">="},
}};

std::optional<Comparison> parseComparison(const Token& token) {
    for (const auto& [comparison, text] : kComparisons) {
        if (isWord(token, text)) return comparison;
    }
    return std::nullopt;
}

std::string_view comparisonText(Comparison comparison) {
    for (const auto& [candidate, text] : kComparisons) {
        if (candidate == comparison) return text;
    }
    return "?";
}

// Shortest text that reads back to the same value.
template <class T>
std::string formatNumber(T value) {
    // Given no format, to_chars chooses the shorter of plain and exponent notation, so large
    // values may come out like 1e+20. 64 characters hold any float or double written this way.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "?";
    return std::string(buffer.data(), end);
}

std::string describeValue(const StoreValue& value) {
    return std::visit(Overloaded{
                          [](std::int32_t integer) { return std::to_string(integer); },
                          [](float real) {
                              // Keep it a float when read back.
                              std::string text = formatNumber(real);
                              // 3.0f is formatted as "3", which would read back as an integer;
                              // ".0" prevents that. Text with a dot or exponent already reads as a
                              // float.
                              if (text.find_first_of(".e") == std::string::npos) text += ".0";
                              return text;
                          },
                          [](const std::string& text) { return inQuotes(text); },
                      },
                      value);
}

// Each branch writes the form that its entry in kExpectations describes, so a change of syntax has
// to be made in both places.
std::string describeExpectation(const Expect& expectation) {
    return std::visit(
        Overloaded{
            [](const ExpectScene& e) { return "scene " + asToken(e.name); },
            [](const ExpectActive& e) {
                return std::string(e.active ? "active " : "inactive ") + asToken(e.path);
            },
            [](const ExpectText& e) { return "text " + asToken(e.path) + " " + inQuotes(e.text); },
            [](const ExpectStore& e) {
                return "store " + asToken(e.key) + " " + std::string(comparisonText(e.comparison)) +
                       " " + describeValue(e.value);
            },
            [](const ExpectLog& e) {
                return std::string(e.present ? "log " : "no-log ") + inQuotes(e.text);
            },
            [](const ExpectTimescale& e) { return "timescale " + formatNumber(e.value); },
            [](const ExpectNear& e) {
                return "near " + asToken(e.path) + " " + formatNumber(e.x) + " " +
                       formatNumber(e.y) + " " + formatNumber(e.z) + " within " +
                       formatNumber(e.radius);
            },
            [](const ExpectPixel& e) {
                return "pixel " + std::to_string(e.x) + " " + std::to_string(e.y) + " " +
                       std::to_string(e.red) + " " + std::to_string(e.green) + " " +
                       std::to_string(e.blue) + " within " + std::to_string(e.tolerance);
            },
        },
        expectation);
}

bool isKeyName(const Token& token) {
    // Built on the first call and kept. The message in Args::keyName spells out the same set and
    // has to follow any change here.
    static const std::vector<std::string> kKeys = [] {
        std::vector<std::string> keys = {"escape", "space", "enter", "tab",  "backspace",
                                         "up",     "down",  "left",  "right"};
        for (char c = 'a'; c <= 'z'; ++c)
            keys.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c)
            keys.emplace_back(1, c);
        for (int f = 1; f <= 12; ++f)
            keys.push_back("f" + std::to_string(f));
        return keys;
    }();
    return !token.quoted && std::find(kKeys.begin(), kKeys.end(), token.text) != kKeys.end();
}

bool isPath(std::string_view path) {
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // Each round checks one name. "/Hud" and "Hud//Pause" have a slash where a name should
        // start; "" and "Hud/" leave the start at the end of the text. "Hud/Pause" finds no second
        // slash and passes.
        if (slash == start || start == path.size()) return false;  // an empty name
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// The arguments of one command, read left to right. Every reader names what it wanted, so a bad
// line says "<command> needs <what>, saw <token>" or "missing argument: <usage>".
class Args {
  public:
    // Holds a view of the tokens, not a copy, so the token vector must outlive this object and the
    // references that next() returns.
    Args(std::span<const Token> tokens, std::string command, std::string usage)
        : tokens_(tokens), command_(std::move(command)), usage_(std::move(usage)) {}

    // Once the command is known more precisely (`expect text` after `expect`).
    void rename(std::string command, std::string usage) {
        command_ = std::move(command);
        usage_ = std::move(usage);
    }

    std::size_t remaining() const { return tokens_.size() - next_; }
    const Token* peek() const { return next_ < tokens_.size() ? &tokens_[next_] : nullptr; }

    // The position moves on before the caller judges the token, so a reader that fails has already
    // used it up. That does no harm, as the failure ends the line.
    const Token& next() {
        if (next_ >= tokens_.size()) throw LineError{"missing argument: " + usage_};
        return tokens_[next_++];
    }

    // Without this check a surplus word would be silently ignored.
    void finish() const {
        if (const Token* extra = peek()) throw LineError{"extra argument " + shown(*extra)};
    }

    // Marked noreturn, so the readers below can use their optional straight after the failure
    // branch.
    [[noreturn]] void fail(std::string_view what, const Token& token) const {
        throw LineError{command_ + " needs " + std::string(what) + ", saw " + shown(token)};
    }

    // Splits off what follows the last bare `word`; none when there is no such word.
    std::optional<Args> splitAtLast(std::string_view word) {
        // Searches from the end because a condition can contain the word itself, as in `near Hud 1
        // 2 3 within 2 within 10s`: the cut falls at the second `within`. The search stops at
        // next_, so tokens already read are never cut off.
        for (std::size_t i = tokens_.size(); i > next_; --i) {
            if (!isWord(tokens_[i - 1], word)) continue;
            // The tail keeps the command name of this moment; a later rename of the front part
            // does not reach it.
            Args tail(tokens_.subspan(i), command_, usage_);
            tokens_ = tokens_.first(i - 1);
            return tail;
        }
        return std::nullopt;
    }

    // Consumes the token only on a match, which makes it fit for optional words.
    bool accept(std::string_view word) {
        if (!peek() || !isWord(*peek(), word)) return false;
        ++next_;
        return true;
    }

    void expectWord(std::string_view word) {
        const Token& token = next();
        if (!isWord(token, word)) fail(inQuotes(word), token);
    }

    // A scene name, store key or file: anything but empty.
    std::string name(std::string_view what) {
        const Token& token = next();
        // Only a quoted "" can be empty here, since bare tokens have at least one character.
        if (token.text.empty()) fail(what, token);
        return token.text;
    }

    std::string fileInside(std::string_view what) {
        const Token& token = next();
        if (!staysInside(token.text))
            fail(
                std::string(what) + " inside the folder the scenario runs in (no .., not absolute)",
                token);
        return token.text;
    }

    std::string path() {
        const Token& token = next();
        // Tested apart from isPath, which would accept the sign as part of a name.
        if (token.text.starts_with('@')) fail("a PATH without '@'", token);
        if (!isPath(token.text)) fail("a PATH like Hud/Pause", token);
        return token.text;
    }

    std::string text() {
        const Token& token = next();
        // Insisting on quotes catches a text of several bare words, of which only the first would
        // be read here.
        if (!token.quoted) {
            throw LineError{command_ + " needs the text in double quotes, saw " + token.text};
        }
        return token.text;
    }

    // Both limits are inclusive, and by default there are none. The comparisons are dependable
    // because isNumberText lets no "nan" through.
    double number(std::string_view name,
                  double minimum = -std::numeric_limits<double>::infinity(),
                  double maximum = std::numeric_limits<double>::infinity()) {
        const Token& token = next();
        const std::optional<double> value = parseNumber(token);
        if (!value) fail("a number for " + std::string(name), token);
        if (*value < minimum) {
            fail("a number of at least " + formatNumber(minimum) + " for " + std::string(name),
                 token);
        }
        if (*value > maximum) {
            fail("a number of at most " + formatNumber(maximum) + " for " + std::string(name),
                 token);
        }
        return *value;
    }

    Duration duration() {
        const Token& token = next();
        const std::optional<Duration> duration = parseDuration(token, true);
        if (!duration) fail("a duration like 2.5s or 30f", token);
        if (!withinBounds(*duration)) fail(kDurationBounds, token);
        return *duration;
    }

    // Takes only the `s` form, so the result is a plain number of seconds and the caller need not
    // look at a unit.
    double seconds() {
        const Token& token = next();
        const std::optional<Duration> duration = parseDuration(token, false);
        if (!duration) fail("a duration in seconds like 0.3s", token);
        if (!withinBounds(*duration)) fail(kDurationBounds, token);
        return duration->amount;
    }

    std::string keyName() {
        const Token& token = next();
        if (!isKeyName(token)) {
            fail(
                "a key (a-z, 0-9, escape, space, enter, tab, backspace, up, down, left, right, "
                "f1-f12)",
                token);
        }
        return token.text;
    }

    Comparison comparison() {
        const Token& token = next();
        const std::optional<Comparison> comparison = parseComparison(token);
        if (!comparison) fail("an operator (= != < <= > >=)", token);
        return *comparison;
    }

    // Looks ahead without consuming, and is false at the end of the line.
    bool nextIsComparison() const { return peek() && parseComparison(*peek()); }

    // The spelling sets the stored type: 3 is an integer, 3.0 a float, "3" a string.
    StoreValue storeValue() {
        const Token& token = next();
        if (token.quoted) return token.text;
        bool integer = false;
        if (!isNumberText(token.text, integer)) {
            fail("a VALUE (an integer like 3, a float like 1.5 or a \"string\")", token);
        }
        if (integer) {
            // A whole number that is too big, such as 3000000000, is an error and does not quietly
            // turn into a float.
            const std::optional<std::int32_t> value = convert<std::int32_t>(token.text);
            if (!value) fail("an integer that fits 32 bits", token);
            return *value;
        }
        const std::optional<float> value = convert<float>(token.text);
        if (!value) fail("a float in the range of a float", token);
        return *value;
    }

  private:
    std::span<const Token> tokens_;
    // Never exceeds the number of tokens: next() and accept() check first, and splitAtLast cuts
    // only at or after it. remaining() depends on this, being an unsigned subtraction.
    std::size_t next_ = 0;
    std::string command_;
    std::string usage_;
};

// Expectations.

Expect parseScene(Args& args) {
    return ExpectScene{args.name("a scene NAME")};
}
Expect parseActive(Args& args) {
    return ExpectActive{args.path(), true};
}
Expect parseInactive(Args& args) {
    return ExpectActive{args.path(), false};
}
Expect parseLog(Args& args) {
    return ExpectLog{args.text(), true};
}
Expect parseNoLog(Args& args) {
    return ExpectLog{args.text(), false};
}
Expect parseTimescale(Args& args) {
    return ExpectTimescale{args.number("the time scale", 0)};
}

Expect parseText(Args& args) {
    return ExpectText{args.path(), args.text()};  // braces read left to right
}

Expect parseStore(Args& args) {
    ExpectStore store;
    store.key = args.name("a KEY");
    // `store coins 5` has one token left that is no operator, so the comparison keeps its default.
    // With two left the first must be an operator. For `store coins >=` the look-ahead reads the
    // operator, so the complaint is about the missing value.
    if (args.remaining() >= 2 || args.nextIsComparison()) store.comparison = args.comparison();
    store.value = args.storeValue();
    return store;
}

Expect parseNear(Args& args) {
    ExpectNear near;
    near.path = args.path();
    near.x = args.number("X");
    near.y = args.number("Y");
    near.z = args.number("Z");
    args.expectWord("within");
    near.radius = args.number("the radius R", 0);
    return near;
}

Expect parsePixel(Args& args) {
    // The range is checked before the cast, so the cast cannot overflow; a fraction is cut off,
    // 12.7 becoming 12.
    const auto channel = [&](const char* what) {
        return static_cast<int>(args.number(what, 0, 255));
    };
    ExpectPixel pixel;
    pixel.x = static_cast<int>(args.number("X", 0, kMaxPixel));
    pixel.y = static_cast<int>(args.number("Y", 0, kMaxPixel));
    pixel.red = channel("R");
    pixel.green = channel("G");
    pixel.blue = channel("B");
    args.expectWord("within");
    pixel.tolerance = channel("the tolerance D");
    return pixel;
}

// One row per expectation: the word, the rest of its usage line, and the function that reads its
// arguments.
struct ExpectationSyntax {
    std::string_view name;
    std::string_view usage;  // what follows the name
    Expect (*parse)(Args&);
};

// The order only shows in the list that an unknown expectation prints, as names are matched whole.
constexpr std::array<ExpectationSyntax, 10> kExpectations = {{
    {"scene", "NAME", parseScene},
    {"active", "PATH", parseActive},
    {"inactive", "PATH", parseInactive},
    {"text", "PATH \"string\"", parseText},
    {"store", "KEY [OP] VALUE", parseStore},
    {"log", "\"text\"", parseLog},
    {"no-log", "\"text\"", parseNoLog},
    {"timescale", "NUMBER", parseTimescale},
    {"near", "PATH X Y Z within R", parseNear},
    {"pixel", "X Y R G B within D", parsePixel},
}};

// `lead` is the command word in front (expect or until), `trail` what follows the expectation.
Expect parseExpectation(Args& args, const std::string& lead, std::string_view trail) {
    const Token& kind = args.next();
    for (const ExpectationSyntax& syntax : kExpectations) {
        if (!isWord(kind, syntax.name)) continue;
        const std::string command = lead + " " + std::string(syntax.name);
        // Renamed before parsing, so messages say `expect near needs ...` and a missing argument
        // shows the full usage. After `until` that usage ends in " within DURATION".
        args.rename(command, command + " " + std::string(syntax.usage) + std::string(trail));
        return syntax.parse(args);
    }
    std::string known;
    for (const ExpectationSyntax& syntax : kExpectations) {
        known += (known.empty() ? "" : ", ") + std::string(syntax.name);
    }
    // Reached only when no row matched, so the message can list every known word.
    throw LineError{"unknown expectation " + shown(kind) + " (" + known + ")"};
}

// Commands.

template <class T>
Action pathCommand(Args& args) {
    // Shared by the commands that take one path and nothing else; T is the command to make.
    return T{args.path()};
}

template <class T>
Action keyCommand(Args& args) {
    return T{args.keyName()};
}

template <class T>
Action bareCommand(Args&) {
    return T{};
}

Action parseLaunch(Args& args) {
    Launch launch;
    // The order is fixed: in `launch scene Menu keep` the last word is left over, and parseCommand
    // reports it as extra.
    launch.keepStore = args.accept("keep");
    if (args.accept("scene")) launch.scene = args.name("a scene NAME");
    return launch;
}

Action parseStoreSet(Args& args) {
    return StoreSet{args.name("a KEY"), args.storeValue()};
}

Action parseRun(Args& args) {
    return Run{args.duration()};
}

Action parseUntil(Args& args) {
    // The duration is split off first, so the condition's parser cannot run into it. If `until
    // near Hud 1 2 3 within 2` lacks its duration, the cut takes near's own `within`, and the
    // condition then reports a missing argument with the full usage.
    std::optional<Args> tail = args.splitAtLast("within");
    if (!tail) throw LineError{"missing argument: until CONDITION within DURATION"};
    Expect condition = parseExpectation(args, "until", " within DURATION");
    // Catches words between the condition and the final `within`, which parseCommand cannot name
    // as clearly once the duration has been read.
    args.finish();
    const Duration within = tail->duration();
    tail->finish();
    return Until{std::move(condition), within};
}

Action parseDrag(Args& args) {
    Drag drag;
    drag.path = args.path();
    // Negative distances are allowed, for drags in the opposite direction on either axis.
    drag.dx = args.number("DX", -kMaxPixel, kMaxPixel);
    drag.dy = args.number("DY", -kMaxPixel, kMaxPixel);
    args.expectWord("over");
    drag.over = args.duration();
    return drag;
}

Action parseTilt(Args& args) {
    return Tilt{args.number("X", -kMaxTilt, kMaxTilt)};
}

Action parseAdsFill(Args& args) {
    const Token& token = args.next();
    // Anything but the two bare words has failed by the time the value is made, so "not on" can
    // only mean off.
    if (!isWord(token, "on") && !isWord(token, "off")) args.fail("on or off", token);
    return AdsFill{token.text == "on"};
}

Action parseAdsLatency(Args& args) {
    return AdsLatency{args.seconds()};
}

Action parseExpect(Args& args) {
    return parseExpectation(args, "expect", "");
}

// `800x600`: whole pixels, from the smallest window the game allows to an 8K screen.
Action parseWindow(Args& args) {
    constexpr int kSmallest = 320, kLargest = 7680;
    const Token& token = args.next();
    // A quoted size is treated like one without an `x`, so it ends in the same message.
    const std::size_t x = token.quoted ? std::string::npos : token.text.find('x');
    const auto side = [&](std::string_view digits) -> std::optional<int> {
        // Digits only, so signs fail, and so does a second `x`: "800x600x2" leaves "600x2" as its
        // height.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        const std::optional<std::int32_t> value = convert<std::int32_t>(digits);
        if (!value || *value < kSmallest || *value > kLargest) return std::nullopt;
        return *value;
    };
    const std::string_view text = token.text;
    // The test for a missing `x` matters: substr(0, npos) is the whole text and npos + 1 wraps to
    // 0, so a lone "800" would pass as 800x800.
    const std::optional<int> width = x == std::string::npos ? std::nullopt : side(text.substr(0, x));
    const std::optional<int> height =
        x == std::string::npos ? std::nullopt : side(text.substr(x + 1));
    if (!width || !height)
        args.fail("a size like 800x600, each side " + std::to_string(kSmallest) + " to " +
                      std::to_string(kLargest) + " pixels",
                  token);
    return WindowSize{*width, *height};
}

Action parseScreenshot(Args& args) {
    return Screenshot{args.fileInside("a FILE")};
}

struct CommandSyntax {
    std::string_view name;  // one word, or two for families like `ads fill`
    std::string_view usage;
    Action (*parse)(Args&);
};

// `usage` holds the whole line here, whereas kExpectations lists only what follows the name. The
// size is written out: one entry too many does not compile, one too few leaves a blank entry with
// a null parser.
constexpr std::array<CommandSyntax, 21> kCommands = {{
    {"launch", "launch [keep] [scene NAME]", parseLaunch},
    {"store set", "store set KEY VALUE", parseStoreSet},
    {"run", "run DURATION", parseRun},
    {"until", "until CONDITION within DURATION", parseUntil},
    {"click", "click PATH", pathCommand<Click>},
    {"press", "press PATH", pathCommand<Press>},
    {"release", "release PATH", pathCommand<Release>},
    {"drag", "drag PATH DX DY over DURATION", parseDrag},
    {"key", "key NAME", keyCommand<Key>},
    {"hold", "hold NAME", keyCommand<Hold>},
    {"let", "let NAME", keyCommand<Let>},
    {"tilt", "tilt X", parseTilt},
    {"drive-to", "drive-to PATH", pathCommand<DriveTo>},
    {"walk-to", "walk-to PATH", pathCommand<WalkTo>},
    {"ad close", "ad close", bareCommand<AdClose>},
    {"ad reward", "ad reward", bareCommand<AdReward>},
    {"ads fill", "ads fill on|off", parseAdsFill},
    {"ads latency", "ads latency SECONDS", parseAdsLatency},
    {"expect", "expect CONDITION", parseExpect},
    {"window", "window WxH", parseWindow},
    {"screenshot", "screenshot FILE", parseScreenshot},
}};

const CommandSyntax* findCommand(std::string_view name) {
    for (const CommandSyntax& syntax : kCommands) {
        if (syntax.name == name) return &syntax;
    }
    return nullptr;
}

// The command the line starts with, and how many words its name took.
std::pair<const CommandSyntax*, std::size_t> lookUp(std::span<const Token> tokens) {
    // Needs at least one token; parseInto has skipped empty lines by then.
    const std::string& first = tokens[0].text;
    // Two words are tried first, so `ads fill on` finds "ads fill". For `expect scene Menu` the
    // pair is unknown and the single word is tried next.
    if (tokens.size() > 1 && !tokens[1].quoted) {
        if (const CommandSyntax* syntax = findCommand(first + " " + tokens[1].text)) {
            return {syntax, 2};
        }
    }
    if (const CommandSyntax* syntax = findCommand(first)) return {syntax, 1};
    std::string family;
    for (const CommandSyntax& syntax : kCommands) {
        // The added space keeps `ad` from matching the `ads` commands. For `ads` alone this
        // collects "ads fill on|off | ads latency SECONDS".
        if (!syntax.name.starts_with(first + " ")) continue;
        family += (family.empty() ? "" : " | ") + std::string(syntax.usage);
    }
    if (family.empty()) throw LineError{"unknown command " + inQuotes(first)};
    if (tokens.size() == 1) throw LineError{"missing argument: " + family};
    throw LineError{"unknown command " + inQuotes(first + " " + tokens[1].text) + " (" + family +
                    ")"};
}

Action parseCommand(const std::vector<Token>& tokens) {
    const auto [syntax, words] = lookUp(tokens);
    // Only the words after the command's name are passed on, one or two having been used by
    // lookUp.
    Args args(std::span<const Token>(tokens).subspan(words), std::string(syntax->name),
              std::string(syntax->usage));
    Action action = syntax->parse(args);
    // Done here for every command, so a parser need not check for surplus words itself.
    args.finish();
    return action;
}

// Includes deeper than this are a cycle the names did not show (a link back to an earlier file).
constexpr std::size_t kMaxIncludeDepth = 16;

// One file being read, and the files that included it.
struct Reading {
    // May be empty when the text did not come from a file; include() then refuses the line.
    const ScenarioReader& read;
    std::vector<std::string> chain;  // the files open, outermost first
    ScenarioParseResult& result;
};

// Declared ahead because include() and parseInto() call each other.
void parseInto(std::string_view text, const std::string& path, const std::string& includedAt,
               Reading& reading);

// `include FILE` at `line` of `path`: FILE's commands, read and parsed in place.
void include(const std::vector<Token>& tokens, const std::string& path, int line,
             const std::string& includedAt, Reading& reading) {
    Args args(std::span<const Token>(tokens).subspan(1), "include", "include FILE");
    const Token& token = args.next();
    // Unlike fileInside, this lets `..` through, so a file in a neighbouring folder can be
    // included.
    const std::filesystem::path file(token.text);
    if (token.text.empty() || file.is_absolute() || file.has_root_name())
        args.fail("a FILE relative to the folder of the file it is in", token);
    args.finish();
    const std::string what = "include " + asToken(token.text) + ": ";
    if (!reading.read) throw LineError{what + "this text is not read from a file"};
    // Relative to the including file: `../common/login` in `tests/menu/main` becomes
    // `tests/common/login`. Normalising gives it the spelling used in the chain, which the cycle
    // check compares.
    const std::string target =
        (std::filesystem::path(path).parent_path() / file).lexically_normal().generic_string();
    // Only files still open are searched, so including one file twice in a row is fine, while a
    // including b including a is reported as "a -> b -> a".
    const auto open = std::find(reading.chain.begin(), reading.chain.end(), target);
    if (open != reading.chain.end()) {
        std::string cycle;
        for (auto name = open; name != reading.chain.end(); ++name)
            cycle += *name + " -> ";
        throw LineError{what + target + " includes itself (" + cycle + target + ")"};
    }
    // The outermost file counts too, so with 16 files open the next include is refused.
    if (reading.chain.size() >= kMaxIncludeDepth)
        throw LineError{what + "includes nested deeper than " +
                        std::to_string(kMaxIncludeDepth) + " files"};
    std::string why;
    const std::optional<std::string> included = reading.read(target, why);
    if (!included) throw LineError{what + "cannot read " + target + ": " + why};
    // The nearest place comes first: "b:4, included at main:2". Bad lines of the included file are
    // recorded in the nested call and do not surface here.
    const std::string at = path + ":" + std::to_string(line);
    parseInto(*included, target, includedAt.empty() ? at : at + ", included at " + includedAt,
              reading);
}

void parseInto(std::string_view text, const std::string& path, const std::string& includedAt,
               Reading& reading) {
    reading.chain.push_back(std::filesystem::path(path).lexically_normal().generic_string());
    // A UTF-8 byte order mark would otherwise stick to the first word and make it an unknown
    // command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::string where = includedAt.empty() ? "" : " (included at " + includedAt + ")";
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // A last line without a newline runs to the end of the text. The newline is removed along
        // with its line, so one at the very end adds no empty line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        // One failure costs one line; reading goes on with the next, so later mistakes are
        // reported too.
        try {
            const std::vector<Token> tokens = tokenize(line);
            if (tokens.empty()) continue;
            if (isWord(tokens.front(), "include")) {
                include(tokens, path, lineNumber, includedAt, reading);
                continue;
            }
            // The file name stays empty for commands of the outermost file; where() puts the
            // scenario's name in its place.
            reading.result.file.commands.push_back(
                {lineNumber, parseCommand(tokens), includedAt.empty() ? "" : path, includedAt});
        } catch (const LineError& error) {
            reading.result.errors.push_back({path, lineNumber, error.message + where});
        }
    }
    // Reached after bad lines as well, since their errors are caught inside the loop, so the chain
    // again matches the files still open.
    reading.chain.pop_back();
}

// The text of a file, or nothing with `why` set.
std::optional<std::string> readFile(const std::string& path, std::string& why) {
    std::error_code error;
    // Linux lets a directory be opened for reading and fails only at the read, so this case gets
    // its own message first.
    if (std::filesystem::is_directory(path, error)) {
        why = "it is a directory";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // errno is read at once, before another call can change it.
        why = std::generic_category().message(errno);
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "reading failed";
        return std::nullopt;
    }
    return text;
}

}  // namespace
}  // namespace scenario

std::string ScenarioError::text() const {
    if (line <= 0) return path + ": " + message;
    return path + ":" + std::to_string(line) + ": " + message;
}

std::string ScenarioCommand::where(const std::string& scenario) const {
    const std::string at = (file.empty() ? scenario : file) + ":" + std::to_string(line);
    return includedAt.empty() ? at : at + " (included at " + includedAt + ")";
}

ScenarioParseResult parseScenario(std::string_view text, const std::string& path,
                                  const ScenarioReader& read) {
    ScenarioParseResult result;
    result.file.path = path;
    // Holds references to `read` and `result`, so it must not outlive this call.
    scenario::Reading reading{read, {}, result};
    scenario::parseInto(text, path, "", reading);
    // Drops the good lines as well, so a scenario with mistakes cannot be run in part.
    if (!result.errors.empty()) result.file.commands.clear();
    return result;
}

ScenarioParseResult loadScenarioFile(const std::string& path) {
    std::string why;
    const std::optional<std::string> text = scenario::readFile(path, why);
    if (!text) {
        ScenarioParseResult result;
        result.file.path = path;
        result.errors.push_back({path, 0, "cannot read the scenario file: " + why});
        return result;
    }
    // Passing readFile along is what allows includes here; given an empty reader, each include
    // line is an error.
    return parseScenario(*text, path, scenario::readFile);
}

// 2.5 seconds comes out as "2.5s" and 30 frames as "30f".
std::string describe(const scenario::Duration& duration) {
    return scenario::formatNumber(duration.amount) + (duration.frames ? "f" : "s");
}

std::string describe(const scenario::StoreValue& value) {
    return scenario::describeValue(value);
}

std::string describe(const scenario::Expect& expectation) {
    return scenario::describeExpectation(expectation);
}

}  // namespace busway
