/*
 * Takes reference texts apart and looks up the children and components they name. splitReference
 * first cuts off the component part, which splitComponentName reads, and then decides where the
 * path starts. The names stay one slash-separated string, to be looked up one at a time through
 * ChildLookup. The parts are views into the caller's text, which must outlive them.
 */
#include "platform/scenefile/References.h"

#include <charconv>

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

constexpr std::size_t kIndexAbove = 16;  // siblings scanned before an index pays off

std::size_t siblingCount(const Scene& scene, const SceneObject* parent) {
    return parent ? parent->transform().childCount() : scene.rootCount();
}

SceneObject& sibling(const Scene& scene, const SceneObject* parent, std::size_t i) {
    return parent ? parent->transform().child(i).object() : scene.root(i);
}

}  // namespace

// "Text" gives index 0 and "Text#1" gives index 1, while "#1", "Text#" and "Text#1x" fail. The
// outputs are written even on failure, so use them only after true.
bool splitComponentName(std::string_view text, std::string_view& type, int& index) {
    const std::size_t hash = text.find('#');
    type = text.substr(0, hash);
    index = 0;
    if (type.empty()) return false;
    if (hash == std::string_view::npos) return true;
    const std::string_view digits = text.substr(hash + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character that is not a digit, so the end must be compared
    // too. It also accepts a minus sign, hence the range check, and it reports a number too large
    // for int as an error.
    return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
           index >= 0;
}

bool splitReference(std::string_view reference, ReferenceParts& parts, std::string& problem) {
    if (!reference.starts_with('@')) {
        problem = "expected a reference \"@path\", found " + inQuotes(reference);
        return false;
    }
    std::string_view path = reference.substr(1);
    parts.type = {};
    parts.typeIndex = 0;
    if (const std::size_t colon = path.find(':'); colon != std::string_view::npos) {
        if (!splitComponentName(path.substr(colon + 1), parts.type, parts.typeIndex)) {
            problem = "malformed reference " + inQuotes(reference) +
                      ": after ':' comes a component type, optionally with #index";
            return false;
        }
        path = path.substr(0, colon);
    }
    // Must come before the name checks below, since this form has no names.
    if (path == ".") {
        parts.start = ReferenceParts::Start::Dot;
        parts.names = {};
        return true;
    }
    parts.start = ReferenceParts::Start::Top;
    if (path.starts_with("./")) {
        parts.start = ReferenceParts::Start::Holder;
        path.remove_prefix(2);
    }
    parts.names = path;
    // The empty test comes first because front and back need at least one character. It also
    // refuses "@", "@./" and "@:Text", whose paths are empty once the prefix and type are gone.
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find("//") != std::string_view::npos) {
        problem = "malformed reference " + inQuotes(reference) + ": a path of names is \"A/B/C\"";
        return false;
    }
    return true;
}

Component* nthComponent(const SceneObject& object, std::string_view type, int index) {
    int seen = 0;
    for (const auto& component : object.components())
        if (component->typeName() == type && seen++ == index) return component.get();
    return nullptr;
}

std::vector<std::string_view> componentNames(const SceneObject& object) {
    std::vector<std::string_view> names;
    for (const auto& component : object.components())
        names.push_back(component->typeName());
    return names;
}

std::vector<std::string_view> registeredTypeNames() {
    std::vector<std::string_view> names;
    for (const TypeInfo* type : TypeRegistry::global().all())
        names.push_back(type->name);
    return names;
}

// The count lets a caller tell a unique name from a shared one. No match gives a null pointer and
// zero.
NameMatch ChildLookup::find(const Scene& scene, const SceneObject* parent, std::string_view name) {
    const std::size_t count = siblingCount(scene, parent);
    // An index is filled once and not refreshed, so it may be used only after freeze, when
    // children are no longer added, removed or renamed. Before that, each call scans the siblings.
    if (frozen_ && count > kIndexAbove) {
        // Root objects have no parent, so the scene's address serves as the key for their list.
        const void* key = parent ? static_cast<const void*>(parent) : &scene;
        auto [it, added] = indexes_.try_emplace(key);
        if (added) {
            for (std::size_t i = 0; i < count; ++i) {
                SceneObject& child = sibling(scene, parent, i);
                NameMatch& match = it->second[child.name()];
                // Keeps the earliest sibling of a shared name, so the index and the scan below
                // give the same answer.
                if (!match.first) match.first = &child;
                ++match.count;
            }
        }
        auto found = it->second.find(name);
        return found == it->second.end() ? NameMatch{} : found->second;
    }
    NameMatch match;
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& child = sibling(scene, parent, i);
        if (child.name() != name) continue;
        if (!match.first) match.first = &child;
        ++match.count;
    }
    return match;
}

}  // namespace busway
