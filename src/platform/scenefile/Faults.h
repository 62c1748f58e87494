#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenefile/JsonLocation.h"

namespace busway {

struct Document;

// One step from the top of a file down to a value. Loading only links these up; the JSON
// pointer and the readable path ("objects[1] \"Level\" > GameplayScript.levelTime") are spelled
// out when a fault is reported, so a clean load never builds them.
struct PathNode {
    enum class Shown {
        Hidden,     // in the pointer only ("objects", "components", "type")
        Root,       // a prefab's root: in the readable path only, as its quoted name
        Object,     // children[2] "Body"
        Component,  // its type name, or components[i] when it has none
        Override,   // overrides["body:VehicleController"]
        AddEntry,   // add[0]
        Member,     // .levelTime
        Index,      // [3]
    };

    const PathNode* parent = nullptr;
    // A member's name; for an element, the name of the list member it sits in ("children"), or
    // empty when its parent node is the list itself.
    std::string_view key;
    std::size_t index = 0;
    bool isElement = false;
    Shown shown = Shown::Hidden;
    std::string_view label;  // an object's name or a component's type
};

// Owns the nodes of one build; nodes never move, so children may point at their parents.
class PathArena {
  public:
    const PathNode* member(const PathNode* parent, std::string_view key,
                           PathNode::Shown shown = PathNode::Shown::Member,
                           std::string_view label = {});
    const PathNode* element(const PathNode* parent, std::string_view listKey, std::size_t index,
                            PathNode::Shown shown = PathNode::Shown::Index,
                            std::string_view label = {});
    // Forgets `node` when it is the newest one (element paths pushed and popped by codecs).
    void drop(const PathNode* node);

  private:
    std::deque<PathNode> nodes_;
};

std::string jsonPointerOf(const PathNode* node);
std::string readablePathOf(const PathNode* node);

// One line "file:line:column: path: message", with its place kept for sorting.
struct Fault {
    std::string file;
    TextPosition position;
    std::string line;

    static Fault at(const std::string& file, TextPosition position, const std::string& message);
};

// Whether a fault is placed at a member's value or at its key. A key fault is about the key in
// its object, so its readable path is the object's.
enum class FaultAt { Value, Key };

class FaultList {
  public:
    void add(const Document& doc, const PathNode* node, FaultAt at, const std::string& message);
    void add(Fault fault) { faults_.push_back(std::move(fault)); }
    void append(const std::vector<Fault>& faults);

    bool empty() const { return faults_.empty(); }
    std::size_t size() const { return faults_.size(); }
    // By file and place, each distinct line once.
    std::vector<Fault> sorted() const;
    std::string joined() const;

  private:
    std::vector<Fault> faults_;
};

}  // namespace busway
