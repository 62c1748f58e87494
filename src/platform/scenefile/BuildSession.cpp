/*
 * Fills component fields from JSON in two phases and resolves the references they hold. Fields are
 * first queued with their value and place in the file; readQueuedFields then aims the session at
 * each one and lets its codec read the value, calling back into this object. Those callbacks
 * depend on the aimed state: context_ and holder_ decide where a reference starts, and node_
 * decides where an error is reported. Failed references are recorded in faults_ and return null,
 * so the remaining fields are still read.
 */
#include "platform/scenefile/BuildSession.h"

#include <algorithm>
#include <exception>

#include "platform/core/AssetRegistry.h"
#include "platform/core/Scene.h"
#include "platform/scenefile/Document.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

// A null parent stands for the scene itself, whose children are the roots.
std::vector<std::string_view> childNames(const Scene& scene, const SceneObject* parent) {
    std::vector<std::string_view> names;
    const std::size_t count = parent ? parent->transform().childCount() : scene.rootCount();
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(parent ? parent->transform().child(i).object().name()
                               : scene.root(i).name());
    return names;
}

}  // namespace

BuildSession::BuildSession(Scene& target, PrefabLibrary& prefabs,
                           const std::vector<std::string>& buildList)
    : target_(target), prefabs_(prefabs), buildList_(buildList) {}

// For faults whose place the caller knows; error() instead reports at the place the session is
// aimed at.
void BuildSession::fault(const FileContext& context, const PathNode* node, FaultAt at,
                         const std::string& message) {
    faults_.add(*context.doc, node, at, message);
}

void BuildSession::queueField(Component& component, const FieldInfo& field,
                              const nlohmann::json& value, const PathNode* componentNode,
                              std::string_view key, const FileContext& context) {
    // Only addresses are kept, so the component, field, JSON value and context must stay alive and
    // in place until readQueuedFields has run. Waiting lets a field name an object that is built
    // after it.
    queued_.push_back({&component, &field, &value, &context,
                       PathNode{componentNode, key, 0, false, PathNode::Shown::Member, {}}});
}

void BuildSession::aim(const FileContext& context, SceneObject* holder, const PathNode* node) {
    context_ = &context;
    holder_ = holder;
    node_ = node;
}

void BuildSession::readQueuedFields() {
    children_.freeze();
    for (QueuedField& queued : queued_) {
        // Sets node_ afresh for each field, so index or key steps left behind by a codec that
        // threw do not carry over to the next.
        aim(*queued.context, &queued.component->object(), &queued.node);
        try {
            queued.field->read(*queued.component, *queued.value, *this);
        } catch (const std::exception& e) {
            // A codec that throws must not take the game down with it.
            error(e.what());
        }
    }
}

// Follows a path such as "Panel/Button" one name at a time, starting among the children of from,
// or among the scene's roots when from is null. Each name must match exactly one object; none or
// several ends the walk with null, a problem text, and ambiguous telling the two cases apart.
SceneObject* BuildSession::walk(SceneObject* from, std::string_view names, std::string& problem,
                                bool& ambiguous) {
    SceneObject* at = from;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(names.find('/', start), names.size());
        const std::string_view name = names.substr(start, end - start);
        const NameMatch match = children_.find(target_, at, name);
        ambiguous = match.count > 1;
        if (match.count != 1) {
            // The path walked so far, from the start object's name.
            std::string under = from ? from->name() : "";
            // start - 1 drops the slash before the failed name: if C fails in "A/B/C", start is 4
            // and the first 3 characters give "A/B", or "Bus/A/B" when the walk began at an object
            // named Bus.
            if (start > 0) under += (from ? "/" : "") + std::string(names.substr(0, start - 1));
            problem = missedName(at, under, name, match.count);
            return nullptr;
        }
        at = match.first;
        if (end == names.size()) return at;
        start = end + 1;
    }
}

// Several matches need no hint, as the name itself was right. For a missing name, a close spelling
// among the siblings is suggested, and the siblings are listed only if there is none.
std::string BuildSession::missedName(const SceneObject* at, const std::string& under,
                                     std::string_view name, int count) const {
    if (count > 1)
        return std::to_string(count) + (at ? " objects named " : " root objects named ") +
               inQuotes(name) + (at ? " under " + inQuotes(under) : "");
    const std::vector<std::string_view> siblings = childNames(target_, at);
    std::string hint = didYouMean(name, siblings);
    if (hint.empty()) hint = (at ? " (its children: " : " (roots: ") + listNames(siblings) + ")";
    return (at ? "no object " + inQuotes(name) + " under " + inQuotes(under)
               : "no root object " + inQuotes(name)) +
           hint;
}

SceneObject* BuildSession::follow(const std::string& reference, const ReferenceParts& parts) {
    SceneObject* from = nullptr;
    switch (parts.start) {
        case ReferenceParts::Start::Dot:
            // The dot takes no names to walk: it is the prefab's root inside a prefab, and
            // otherwise the object holding the field.
            return context_->prefabRoot ? context_->prefabRoot : holder_;
        case ReferenceParts::Start::Holder:
            from = holder_;
            break;
        case ReferenceParts::Start::Top:
            // Null when the context has no prefab root, which makes the walk start at the scene's
            // roots.
            from = context_->prefabRoot;
            break;
    }
    std::string problem;
    bool ambiguous = false;
    SceneObject* found = walk(from, parts.names, problem, ambiguous);
    if (!found)
        error((ambiguous ? "ambiguous reference " : "unresolved reference ") + inQuotes(reference) +
              ": " + problem);
    return found;
}

// Needs an earlier aim(), since context_ is dereferenced.
void BuildSession::error(const std::string& message) {
    faults_.add(*context_->doc, node_, FaultAt::Value, message);
}

void BuildSession::pushIndex(std::size_t index) {
    node_ = paths_.element(node_, {}, index);
}

void BuildSession::pushKey(std::string_view key) {
    node_ = paths_.member(node_, key);
}

// Undoes one pushIndex or pushKey, so calls must pair up. The node aimed at first belongs to the
// queue, not to paths_, and must not be popped.
void BuildSession::pop() {
    const PathNode* parent = node_->parent;
    paths_.drop(node_);
    node_ = parent;
}

SceneObject* BuildSession::resolveObject(const std::string& reference) {
    ReferenceParts parts;
    std::string problem;
    if (!splitReference(reference, parts, problem)) {
        error(problem);
        return nullptr;
    }
    if (!parts.type.empty()) {
        error(inQuotes(reference) + " names a component; this takes an object (leave out \":" +
              std::string(parts.type) + "\")");
        return nullptr;
    }
    return follow(reference, parts);
}

// Without a type in the reference, the first component that accepts() takes wins, in the object's
// own order. With a type, that exact component is looked up first and accepts() can only confirm
// or refuse it; no other is tried.
Component* BuildSession::resolveComponent(const std::string& reference,
                                          const std::function<bool(const Component&)>& accepts,
                                          std::string_view wantedType) {
    ReferenceParts parts;
    std::string problem;
    if (!splitReference(reference, parts, problem)) {
        error(problem);
        return nullptr;
    }
    SceneObject* object = follow(reference, parts);
    if (!object) return nullptr;
    auto unresolved = [&] { return "unresolved reference " + inQuotes(reference) + ": "; };
    if (parts.type.empty()) {
        for (const auto& component : object->components())
            if (accepts(*component)) return component.get();
        error(unresolved() + inQuotes(object->name()) + " has no " + std::string(wantedType) +
              " component (it has: " + listNames(componentNames(*object)) + ")");
        return nullptr;
    }
    // Checked before the object's components, so a misspelt type gets a spelling hint instead of a
    // message that the object lacks it.
    if (!TypeRegistry::global().find(parts.type)) {
        error(unresolved() + "unknown component type " + inQuotes(parts.type) +
              didYouMean(parts.type, registeredTypeNames()));
        return nullptr;
    }
    Component* component = nthComponent(*object, parts.type, parts.typeIndex);
    if (!component) {
        error(unresolved() + inQuotes(object->name()) + " has no " + std::string(parts.type) +
              (parts.typeIndex > 0 ? " #" + std::to_string(parts.typeIndex) : "") +
              " component (it has: " + listNames(componentNames(*object)) + ")");
        return nullptr;
    }
    if (!accepts(*component)) {
        error(inQuotes(reference) + " names a " + std::string(parts.type) + "; this takes a " +
              std::string(wantedType));
        return nullptr;
    }
    return component;
}

SceneObject* BuildSession::resolvePrefab(const std::string& name) {
    std::string problem;
    const PrefabTemplate* found = prefabs_.get(name, problem);
    if (!found) {
        error(problem);
        return nullptr;
    }
    // The template's own faults join this session's, so problems inside a prefab are reported
    // along with those of the file that uses it.
    faults_.append(found->faults);
    return found->root;
}

bool BuildSession::assetExists(AssetKind kind, const std::string& name) {
    return AssetRegistry::global().exists(kind, name);
}

bool BuildSession::sceneInBuild(const std::string& name) {
    // Names must match exactly, including case.
    return std::find(buildList_.begin(), buildList_.end(), name) != buildList_.end();
}

}  // namespace busway
