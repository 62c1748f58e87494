#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace busway {

class Component;
class Scene;
class SceneObject;

// "@Hud/Time:Text#1" taken apart: where the path starts, its names, and the component it names.
struct ReferenceParts {
    enum class Start {
        Top,     // "@A/B": from the top of the file the value is written in
        Dot,     // "@.": the object holding the field (a prefab's own values: its root)
        Holder,  // "@./x/y": from the object holding the field
    };
    Start start = Start::Top;
    std::string_view names;  // "A/B", "x/y"; empty for "@."
    std::string_view type;   // empty when no component is named
    int typeIndex = 0;       // "#1" is the second component of that type
};

// False with what is wrong in `problem`.
bool splitReference(std::string_view reference, ReferenceParts& parts, std::string& problem);

// "Type" or "Type#1" after the colon of a reference or an override key.
bool splitComponentName(std::string_view text, std::string_view& type, int& index);

// The `index`-th component whose type is called `type` (nullptr when there is none).
Component* nthComponent(const SceneObject& object, std::string_view type, int index);

// For messages: the type names of an object's components, and every registered type name.
std::vector<std::string_view> componentNames(const SceneObject& object);
std::vector<std::string_view> registeredTypeNames();

struct NameMatch {
    SceneObject* first = nullptr;
    int count = 0;
};

// Finds children by name. Once the tree stops changing (the second phase of a build), parents
// with many children get an index, so a large scene's references don't scan their siblings.
class ChildLookup {
  public:
    // Among `parent`'s children, or `scene`'s roots when `parent` is null.
    NameMatch find(const Scene& scene, const SceneObject* parent, std::string_view name);
    void freeze() { frozen_ = true; }

  private:
    using Index = std::unordered_map<std::string_view, NameMatch>;
    std::unordered_map<const void*, Index> indexes_;
    bool frozen_ = false;
};

}  // namespace busway
