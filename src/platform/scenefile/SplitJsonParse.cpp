/*
 * Parses a large scene file faster by cutting its top-level list into runs that separate threads
 * handle. Splitter walks the text once and notes where each value begins and ends; parseInParts
 * groups the list elements into runs, parses them at the same time and joins the results in file
 * order. When the text cannot be split or a piece does not parse, the result is empty and
 * parseSplitJson parses the whole text in the ordinary way, so a failed split costs time but does
 * not change the outcome. The spans are offsets, so the text must stay alive until the tasks end.
 */
#include "platform/scenefile/SplitJsonParse.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace busway {
namespace {

using json = nlohmann::json;

constexpr std::size_t kSplitAbove = 64 * 1024;  // smaller files parse faster in one go
// Counts the run done on the calling thread as well.
constexpr std::size_t kMaxParts = 8;
constexpr std::string_view kListKey = "objects";

struct Span {
    // Byte offsets into the text; end is one past the last byte.
    std::size_t begin, end;
};

// The top level of a file: the members other than the list, and the list's elements.
struct Skeleton {
    std::vector<std::pair<std::string, Span>> members;
    std::vector<Span> elements;
    // Tells an empty list from a missing one.
    bool hasList = false;
};

// Finds where values start and end without checking them (json::parse checks every piece); it
// checks the punctuation between them, so pieces that all parse make a valid whole.
class Splitter {
  public:
    explicit Splitter(std::string_view text) : text_(text) {}

    // On false, out may be half filled and must be dropped.
    bool split(Skeleton& out) {
        if (text_.starts_with("\xEF\xBB\xBF")) return false;
        skipSpace();
        if (!consume('{')) return false;
        // At least one member is required, so "{}" is refused, and so is a comma before the
        // closing brace, because a key must follow.
        do {
            std::string key;
            skipSpace();
            if (!readKey(key)) return false;
            skipSpace();
            if (!consume(':')) return false;
            skipSpace();
            if (key == kListKey) {
                if (out.hasList || !readList(out.elements)) return false;
                out.hasList = true;
            } else {
                for (const auto& member : out.members)
                    if (member.first == key) return false;  // duplicates: let the parser decide
                const std::size_t begin = pos_;
                if (!skipValue()) return false;
                out.members.emplace_back(std::move(key), Span{begin, pos_});
            }
            skipSpace();
        } while (consume(','));
        if (!consume('}')) return false;
        skipSpace();
        // Only white space may follow the closing brace.
        return pos_ == text_.size() && out.hasList;
    }

  private:
    // Moves on only when the character matches, so it also serves as a test for optional
    // punctuation.
    bool consume(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }

    // Plain ASCII keys only; anything else is left to the parser.
    bool readKey(std::string& key) {
        if (!consume('"')) return false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20 ||
                static_cast<unsigned char>(c) >= 0x80)
                return false;
            key += c;
        }
        return false;
    }

    bool readList(std::vector<Span>& elements) {
        if (!consume('[')) return false;
        skipSpace();
        if (consume(']')) return true;
        do {
            skipSpace();
            const std::size_t begin = pos_;
            // In "[1,]" the value after the comma has no length, so skipValue fails and the list
            // is refused.
            if (!skipValue()) return false;
            elements.push_back({begin, pos_});
            skipSpace();
        } while (consume(','));
        return consume(']');
    }

    bool skipString() {
        ++pos_;  // the opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            // Steps over the escaped character, so an escaped quote does not end the string. A
            // backslash at the very end puts pos_ one past the size; the loop then stops and the
            // string counts as unfinished.
            if (c == '\\') ++pos_;
        }
        return false;
    }

    bool skipValue() {
        if (pos_ >= text_.size()) return false;
        const char first = text_[pos_];
        if (first == '"') return skipString();
        // A number or word runs up to the next delimiter. Nonsense such as "tru" passes here and
        // fails when its piece is parsed.
        if (first != '{' && first != '[') {
            const std::size_t begin = pos_;
            while (pos_ < text_.size() &&
                   std::string_view(",]} \t\r\n").find(text_[pos_]) == std::string_view::npos)
                ++pos_;
            return pos_ > begin;
        }
        // Braces and brackets share one counter: {"a":[1]} goes 1, 2, 1, 0 and ends there. A
        // mismatched pair such as "{]" also reaches zero, and is left for json::parse to refuse.
        int depth = 0;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            // Strings are skipped whole so that brackets inside them are not counted.
            if (c == '"') {
                if (!skipString()) return false;
                continue;
            }
            ++pos_;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return true;
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Throws unless the span holds exactly one valid value, which is what lets skipValue be so loose.
json parseSpan(std::string_view text, Span span) {
    return json::parse(text.data() + span.begin, text.data() + span.end);
}

// Elements [first, last) of the list, or nothing when one of them does not parse.
std::optional<std::vector<json>> parseElements(std::string_view text,
                                               const std::vector<Span>& spans, std::size_t first,
                                               std::size_t last) {
    std::vector<json> values;
    values.reserve(last - first);
    try {
        for (std::size_t i = first; i < last; ++i)
            values.push_back(parseSpan(text, spans[i]));
    } catch (const json::exception&) {
        // Caught inside the task, so a syntax error reaches the caller as an empty result and not
        // as an exception from the future.
        return std::nullopt;
    }
    return values;
}

std::size_t partsFor(const Skeleton& skeleton) {
    // hardware_concurrency may return 0, so it is raised to at least 2. The element count is a
    // limit too: 16 cores and 5 elements give 5 parts.
    const std::size_t cores = std::thread::hardware_concurrency();
    return std::min({std::max<std::size_t>(cores, 2), kMaxParts, skeleton.elements.size()});
}

}  // namespace

std::optional<json> parseInParts(std::string_view text) {
    Skeleton skeleton;
    // At least two elements are needed to share work, and front and back below rely on the list
    // not being empty.
    if (!Splitter(text).split(skeleton) || skeleton.elements.size() < 2) return std::nullopt;

    // Contiguous runs of elements of about equal size, one per part; the last runs here.
    const std::size_t parts = partsFor(skeleton);
    const std::vector<Span>& spans = skeleton.elements;
    const std::size_t listBytes = spans.back().end - spans.front().begin;
    std::vector<std::size_t> starts{0};
    // A new run starts at the first element whose offset reaches the next equal share of the
    // bytes. With 2 parts and elements at 0, 100, 200 and 300 of 400 bytes, element 1 gives 200
    // against 400 and element 2 gives 400, so the runs start at 0 and 2. A huge last element can
    // leave fewer runs than parts.
    for (std::size_t i = 1; i < spans.size() && starts.size() < parts; ++i)
        if ((spans[i].begin - spans.front().begin) * parts >= listBytes * starts.size())
            starts.push_back(i);
    // The closing bound, so run p covers starts[p] up to starts[p + 1]. Starts of 0, 2 and 4 mean
    // one task for the first two elements and the last two for this thread.
    starts.push_back(spans.size());

    // Futures from std::async wait for their task when destroyed. Being declared after skeleton,
    // they go first, so no task outlives the spans it refers to.
    std::vector<std::future<std::optional<std::vector<json>>>> pending;
    try {
        for (std::size_t p = 0; p + 2 < starts.size(); ++p)
            pending.push_back(std::async(std::launch::async, parseElements, text, std::cref(spans),
                                         starts[p], starts[p + 1]));
    } catch (const std::system_error&) {
        return std::nullopt;  // no thread to be had; the started parts finish before we go
    }
    std::optional<std::vector<json>> last =
        parseElements(text, spans, starts[starts.size() - 2], starts.back());

    json root = json::object();
    json::array_t& list = (root[std::string(kListKey)] = json::array()).get_ref<json::array_t&>();
    list.reserve(spans.size());
    bool whole = last.has_value();
    for (auto& part : pending) {  // every part is waited for, even after one failed
        std::optional<std::vector<json>> values = part.get();
        // Once one run has failed, nothing more is added and the half-filled list is discarded
        // below.
        whole = whole && values;
        if (whole) std::move(values->begin(), values->end(), std::back_inserter(list));
    }
    if (!whole) return std::nullopt;
    std::move(last->begin(), last->end(), std::back_inserter(list));
    try {
        // The key order of the file does not matter here, since json keeps object members sorted
        // by key.
        for (const auto& [key, span] : skeleton.members)
            root[key] = parseSpan(text, span);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    return root;
}

json parseSplitJson(std::string_view text) {
    // A core count of 0, meaning unknown, also takes the plain route.
    if (text.size() >= kSplitAbove && std::thread::hardware_concurrency() > 1)
        if (std::optional<json> value = parseInParts(text)) return std::move(*value);
    // Also reached after a failed split, so the position in a syntax error counts from the start
    // of the whole text.
    return json::parse(text);
}

}  // namespace busway
