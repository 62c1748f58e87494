/*
 * Turns a chain of parent-linked path nodes into the two texts a fault needs, and collects faults
 * into a sorted report. PathArena hands out the nodes while a file is read; FaultList::add later
 * spells a node out as a JSON pointer, looks that pointer up in the document's text to get a line
 * and column, and puts the readable path before the message. Faults stay in arrival order until
 * sorted() or joined() works on a copy. The nodes must still exist when a fault is added, but not
 * afterwards, because a Fault holds only its own strings and position.
 */
#include "platform/scenefile/Faults.h"

#include <algorithm>
#include <tuple>

#include "platform/scenefile/Document.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

using Shown = PathNode::Shown;

// Parent links run from leaf to root, so the chain is gathered backwards and reversed. A null node
// gives an empty chain, hence an empty pointer and path.
std::vector<const PathNode*> chainTo(const PathNode* node) {
    std::vector<const PathNode*> chain;
    for (; node; node = node->parent)
        chain.push_back(node);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::string indexText(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

}  // namespace

const PathNode* PathArena::member(const PathNode* parent, std::string_view key, Shown shown,
                                  std::string_view label) {
    // Growing a deque at its end leaves existing elements in place, so earlier node pointers stay
    // valid. The key and label are views: their characters must outlive the node.
    return &nodes_.emplace_back(PathNode{parent, key, 0, false, shown, label});
}

const PathNode* PathArena::element(const PathNode* parent, std::string_view listKey,
                                   std::size_t index, Shown shown, std::string_view label) {
    return &nodes_.emplace_back(PathNode{parent, listKey, index, true, shown, label});
}

void PathArena::drop(const PathNode* node) {
    // A node that is not the newest stays, since later nodes may have it as their parent.
    if (!nodes_.empty() && &nodes_.back() == node) nodes_.pop_back();
}

std::string jsonPointerOf(const PathNode* node) {
    std::string pointer;
    for (const PathNode* step : chainTo(node)) {
        if (step->shown == Shown::Root) continue;
        // An element with list key "children" and index 2 adds "/children/2"; with an empty key it
        // adds just "/2", its parent having already named the list.
        if (!step->isElement || !step->key.empty()) {
            pointer += '/';
            for (const char c : step->key) {
                // A slash inside a key would read as a separator, so "a/b" becomes "a~1b", and "~"
                // becomes "~0" to keep the escapes unambiguous.
                if (c == '~')
                    pointer += "~0";
                else if (c == '/')
                    pointer += "~1";
                else
                    pointer += c;
            }
        }
        if (step->isElement) pointer += "/" + std::to_string(step->index);
    }
    return pointer;
}

std::string readablePathOf(const PathNode* node) {
    std::string out;
    Shown previous = Shown::Hidden;
    auto step = [&out](const std::string& text) {
        if (!out.empty()) out += " > ";
        out += text;
    };
    for (const PathNode* n : chainTo(node)) {
        switch (n->shown) {
            case Shown::Hidden:
                // Skips the update of `previous` too, so a hidden node between a component and its
                // member does not break the dotted form.
                continue;
            case Shown::Root:
                step(inQuotes(n->label));
                break;
            case Shown::Object:
                step(std::string(n->key) + indexText(n->index) +
                     (n->label.empty() ? "" : " " + inQuotes(n->label)));
                break;
            case Shown::Component:
                step(n->label.empty() ? "components" + indexText(n->index) : std::string(n->label));
                break;
            case Shown::Override:
                step("overrides[" + inQuotes(n->key) + "]");
                break;
            case Shown::AddEntry:
                step("add" + indexText(n->index));
                break;
            case Shown::Member:
                // Members join with a dot only after these kinds; after an object, a root or an
                // add entry, or at the start, they open a new " > " step. Component "Mover",
                // member "stops", index 3 gives "Mover.stops[3]".
                if (previous == Shown::Component || previous == Shown::Override ||
                    previous == Shown::Member || previous == Shown::Index)
                    out += "." + std::string(n->key);
                else
                    step(std::string(n->key));
                break;
            case Shown::Index:
                out += indexText(n->index);
                break;
        }
        previous = n->shown;
    }
    return out;
}

Fault Fault::at(const std::string& file, TextPosition position, const std::string& message) {
    return Fault{file, position, formatLocation(file, position) + ": " + message};
}

void FaultList::add(const Document& doc, const PathNode* node, FaultAt at,
                    const std::string& message) {
    const std::string pointer = jsonPointerOf(node);
    const std::optional<TextPosition> position = at == FaultAt::Key
                                                     ? locateJsonPointer(doc.text, pointer)
                                                     : locateJsonPointerValue(doc.text, pointer);
    // The position still comes from the full pointer; only the readable path stops at the parent
    // for a key fault.
    const std::string path = readablePathOf(at == FaultAt::Key && node ? node->parent : node);
    faults_.push_back(Fault::at(doc.file, position.value_or(TextPosition{}),
                                path.empty() ? message : path + ": " + message));
}

void FaultList::append(const std::vector<Fault>& faults) {
    faults_.insert(faults_.end(), faults.begin(), faults.end());
}

std::vector<Fault> FaultList::sorted() const {
    std::vector<Fault> list = faults_;
    // The tuple holds references into the fault, so the parameter must stay a reference; by value
    // they would dangle.
    auto place = [](const Fault& f) {
        return std::tie(f.file, f.position.line, f.position.column, f.line);
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const Fault& a, const Fault& b) { return place(a) < place(b); });
    // std::unique drops only neighbours, which is why the line text is the last sort key: equal
    // lines at one place end up side by side.
    list.erase(std::unique(list.begin(), list.end(),
                           [](const Fault& a, const Fault& b) { return a.line == b.line; }),
               list.end());
    return list;
}

std::string FaultList::joined() const {
    std::string text;
    for (const Fault& fault : sorted()) {
        if (!text.empty()) text += '\n';
        text += fault.line;
    }
    return text;
}

}  // namespace busway
