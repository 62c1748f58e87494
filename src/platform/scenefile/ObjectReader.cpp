/*
 * Turns the parsed JSON of a scene or prefab file into objects and components in the session's
 * scene. Both entry points lead to readObject, which makes a plain object or hands over to
 * readInstance when there is a "prefab" key; children come back through readList, so the walk is
 * recursive and kMaxObjectDepth ends it. Object properties and "enabled" are set during the walk,
 * while component fields are only queued on the session. Wrong input is reported as a fault with
 * its path in the file, and the walk goes on with what can still be read.
 */
#include "platform/scenefile/ObjectReader.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldCodecs.h"
#include "platform/core/Scene.h"
#include "platform/scenefile/Nesting.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

using json = nlohmann::json;
using Shown = PathNode::Shown;

// Every key an object may have; which of them apply depends on the kind of object.
enum ObjectKey {
    kName,
    kTag,
    kActive,
    kTransform,
    kComponents,
    kChildren,
    kPrefab,
    kOverrides,
    kAdd,
    kVersion,
    kObjectKeyCount
};
// Same order as ObjectKey, because collect() puts the value of names[i] in slot i: "prefab" is
// entry 6 here and kPrefab is 6, so m[kPrefab] finds it.
constexpr std::string_view kObjectKeys[kObjectKeyCount] = {
    "name",     "tag",    "active",    "transform", "components",
    "children", "prefab", "overrides", "add",       "version"};

// Neither this list nor the next has "version": that key is accepted only at the top of a prefab
// file, through allowVersion in reportUnknownKeys.
constexpr std::string_view kPlainKeys[] = {"name",      "tag",        "active",
                                           "transform", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab",    "name",      "tag", "active",
                                              "transform", "overrides", "add"};
// Order matters in this list and the three key lists after it: their slots are read by plain
// index, and these four go into Properties in the order of its fields.
constexpr std::string_view kPropertyKeys[] = {"name", "tag", "active", "transform"};
constexpr std::string_view kSceneKeys[] = {"version", "objects"};
constexpr std::string_view kAddKeys[] = {"at", "components", "children"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};
constexpr int kFileVersion = 1;

// The members named in `names`, found in one pass over the object (a lookup per name costs
// more on a large scene); false when the object has other members as well.
template <std::size_t N>
bool collect(const json& object, const std::string_view (&names)[N],
             std::array<const json*, N>& slots) {
    // Slots of absent names are left untouched, so callers pass an array of nulls. A key whose
    // value is JSON null still gets a non-null slot and counts as present.
    bool onlyKnown = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        std::size_t i = 0;
        while (i < N && names[i] != key)
            ++i;
        if (i < N)
            slots[i] = &*it;
        else
            onlyKnown = false;
    }
    return onlyKnown;
}

std::string found(const json& value) {
    return codec::typeNameOfJson(value);
}

// The result is a view into the JSON string or the fallback and must not outlive it. A value of
// another type is passed over quietly here; the code that reads the property reports it.
std::string_view stringOr(const json* value, std::string_view fallback) {
    return value && value->is_string() ? std::string_view(value->get_ref<const std::string&>())
                                       : fallback;
}

}  // namespace

// The session and the context are kept by reference, so both have to outlive the reader.
ObjectReader::ObjectReader(BuildSession& session, const FileContext& context)
    : session_(session), context_(context), paths_(session.paths()) {}

void ObjectReader::fault(const PathNode* node, FaultAt at, const std::string& message) {
    session_.fault(context_, node, at, message);
}

// Hands `ok` back so a caller can test and report in one condition. What to skip after a failure
// is the caller's decision.
bool ObjectReader::expect(bool ok, const json& value, const PathNode* node,
                          const std::string& expected) {
    if (!ok) fault(node, FaultAt::Value, "expected " + expected + ", found " + found(value));
    return ok;
}

void ObjectReader::reportUnknownKeys(const json& object, const PathNode* node, Keys known,
                                     std::string_view what, bool allowVersion) {
    const std::vector<std::string_view> names(known.begin(), known.end());
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        if (allowVersion && key == "version") continue;
        // A near miss gets a suggestion; otherwise the whole list of valid keys is shown.
        // "version" is not in `names`, so it is not offered even where it is allowed.
        std::string hint = didYouMean(key, names);
        if (hint.empty()) hint = " (" + std::string(what) + " has: " + listNames(names) + ")";
        fault(paths_.member(node, key), FaultAt::Key, "unknown key " + inQuotes(key) + hint);
    }
}

void ObjectReader::checkVersion(const json* version, std::string_view what) {
    // A file without a version is accepted. The number has to be an integer: 1 passes, while 1.0
    // and "1" are reported. Reading continues after the fault, since the callers don't look at a
    // result.
    if (!version || (version->is_number_integer() && version->get<long long>() == kFileVersion))
        return;
    fault(paths_.member(nullptr, "version", Shown::Hidden), FaultAt::Value,
          "unsupported " + std::string(what) + " version " + version->dump() +
              " (this game reads version " + std::to_string(kFileVersion) + ")");
}

void ObjectReader::readScene(const json& root) {
    if (!root.is_object()) {
        fault(nullptr, FaultAt::Value,
              "a scene file holds { \"objects\": [...] }, found " + found(root));
        return;
    }
    std::array<const json*, std::size(kSceneKeys)> members{};
    if (!collect(root, kSceneKeys, members))
        reportUnknownKeys(root, nullptr, kSceneKeys, "a scene file");
    checkVersion(members[0], "scene file");
    if (!members[1]) {
        fault(nullptr, FaultAt::Value, "a scene file needs an \"objects\" list");
        return;
    }
    // Without a parent transform the entries become root objects of the scene.
    readList(*members[1], nullptr, "objects", nullptr);
}

SceneObject* ObjectReader::readPrefab(const json& root, std::string_view defaultName) {
    if (!root.is_object()) {
        fault(nullptr, FaultAt::Value, "a prefab file holds one object, found " + found(root));
        // Callers rely on getting an object, so a file of the wrong shape still yields an empty
        // one under the default name.
        return &session_.target().createObject(std::string(defaultName));
    }
    Members m{};
    const bool onlyKnown = collect(root, kObjectKeys, m);
    checkVersion(m[kVersion], "prefab file");
    const PathNode* node = paths_.member(nullptr, {}, Shown::Root, stringOr(m[kName], defaultName));
    // The depth limit refuses only objects that have a parent, so with a null parent the result
    // can't be null and is used unchecked below.
    SceneObject* made = readObject(root, m, onlyKnown, node, nullptr, true);
    // An instance at the top keeps the name that came with its prefab; only a plain object without
    // "name" takes the default one.
    if (!m[kName] && !m[kPrefab]) made->setName(std::string(defaultName));
    return made;
}

void ObjectReader::readList(const json& list, const PathNode* parentNode, std::string_view key,
                            Transform* parent) {
    if (!list.is_array()) {
        expect(false, list, paths_.member(parentNode, key), "a list of objects");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        // A wrong entry costs only itself: the rest of the list is still read, so one pass reports
        // faults in several entries.
        if (!entry.is_object()) {
            expect(false, entry, paths_.element(parentNode, key, i, Shown::Object), "an object");
            continue;
        }
        Members m{};
        const bool onlyKnown = collect(entry, kObjectKeys, m);
        // The label for fault paths is the object's name, else the prefab's name, else empty. An
        // instance of "Bus" without a name is labelled "Bus".
        const std::string_view label = stringOr(m[kName], stringOr(m[kPrefab], {}));
        readObject(entry, m, onlyKnown, paths_.element(parentNode, key, i, Shown::Object, label),
                   parent, false);
    }
}

SceneObject* ObjectReader::readObject(const json& object, const Members& m, bool onlyKnown,
                                      const PathNode* node, Transform* parent, bool fileTop) {
    // Ties the literal 10 in the header's Members to the enum, so a key added in one place only
    // fails to compile.
    static_assert(std::tuple_size_v<Members> == kObjectKeyCount);
    const bool instance = m[kPrefab] != nullptr;
    // These keys are known to kObjectKeys, so collect() did not flag them, but they belong to the
    // other kind of object: "children" on an instance, say, or "add" on a plain object. They are
    // reported as unknown for this kind and their values are not read.
    const bool misplaced = instance ? m[kComponents] || m[kChildren] : m[kOverrides] || m[kAdd];
    if (!onlyKnown || misplaced || (m[kVersion] && !fileTop)) {
        if (instance)
            reportUnknownKeys(object, node, kInstanceKeys, "a prefab instance", fileTop);
        else
            reportUnknownKeys(object, node, kPlainKeys, "an object", fileTop);
    }
    const Properties properties{m[kName], m[kTag], m[kActive], m[kTransform]};
    // depthOf(*parent) + 1 is the depth the new object would have: under a parent at depth 63 it
    // gets 64 and is made, under one at 64 it would get 65 and is refused. Checking before
    // anything is created also bounds the recursion through readList.
    if (parent && depthOf(*parent) + 1 > kMaxObjectDepth) {
        fault(node, FaultAt::Key,
              "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                  " levels here; this one and what it holds are left out");
        return nullptr;
    }
    if (instance)
        return &readInstance(*m[kPrefab], properties, m[kOverrides], m[kAdd], node, parent);

    SceneObject& made = session_.target().createObject("GameObject", parent);
    readProperties(made, properties, node);
    if (m[kComponents]) readComponents(*m[kComponents], node, made);
    // The object already hangs under its parent here, so the depth check for its children counts
    // the whole chain up to the root.
    if (m[kChildren]) readList(*m[kChildren], node, "children", &made.transform());
    return &made;
}

SceneObject& ObjectReader::readInstance(const json& name, const Properties& properties,
                                        const json* overrides, const json* additions,
                                        const PathNode* node, Transform* parent) {
    const PathNode* nameNode = paths_.member(node, "prefab", Shown::Hidden);
    const PrefabTemplate* prefab = nullptr;
    if (expect(name.is_string(), name, nameNode, "a prefab name")) {
        std::string problem;
        prefab = session_.prefabs().get(name.get_ref<const std::string&>(), problem);
        // The copied tree arrives in one piece, without passing the check in readObject, so its
        // full height has to fit. With the parent at depth 9 the instance sits at 10: a prefab of
        // height 54 reaches 64 and fits, one of height 55 does not.
        const int depth = parent ? depthOf(*parent) + 1 : 0;
        if (prefab && depth + heightOf(prefab->root->transform()) > kMaxObjectDepth) {
            problem = "prefab " + inQuotes(name.get_ref<const std::string&>()) +
                      " placed here nests objects deeper than " + std::to_string(kMaxObjectDepth) +
                      " levels";
            prefab = nullptr;
        }
        // `problem` was filled either by the library or by the depth check above. A name that
        // isn't a string has already been reported by expect().
        if (!prefab) fault(nameNode, FaultAt::Value, problem);
    }
    Scene& scene = session_.target();
    // Without its prefab the instance still stands, so references to it don't fail as well.
    SceneObject& made =
        prefab ? scene.adopt(Engine::copyTree(*prefab->root), parent)
               : scene.createObject(std::string(stringOr(&name, "GameObject")), parent);
    // Faults found while the prefab itself was built are passed on to this build's list, so they
    // show up for the file that uses it.
    if (prefab) session_.faults().append(prefab->faults);
    // Properties come after the copy so that the instance's own values replace the prefab's; keys
    // that are absent leave the prefab's values alone.
    readProperties(made, properties, node);
    if (!prefab) return made;
    // Overrides go first, so their paths and component numbers are matched against the prefab's
    // own tree, before additions put more into it.
    if (overrides) readOverrides(made, *overrides, paths_.member(node, "overrides", Shown::Hidden));
    if (additions) readAdditions(made, *additions, paths_.member(node, "add", Shown::Hidden));
    return made;
}

void ObjectReader::readProperties(SceneObject& object, const Properties& properties,
                                  const PathNode* node) {
    // Nodes are made only for a fault: this runs for every object of the file.
    auto check = [&](const json& value, bool ok, std::string_view key, const char* expected) {
        // expect() takes a std::string and a finished node, so calling it for good values would
        // build both for nothing; `ok ||` avoids that.
        return ok || expect(false, value, paths_.member(node, key), expected);
    };
    if (const json* name = properties.name;
        name && check(*name, name->is_string(), "name", "a string"))
        object.setName(name->get<std::string>());
    if (const json* tag = properties.tag; tag && check(*tag, tag->is_string(), "tag", "a string"))
        object.setTag(tag->get<std::string>());
    if (const json* active = properties.active;
        active && check(*active, active->is_boolean(), "active", "a bool"))
        object.setActive(active->get<bool>());
    if (properties.transform)
        readTransform(object, *properties.transform, paths_.member(node, "transform"));
}

void ObjectReader::readTransform(SceneObject& object, const json& value, const PathNode* node) {
    if (!expect(value.is_object(), value, node, "a transform { position, rotation, scale }"))
        return;
    std::array<const json*, std::size(kTransformKeys)> vectors{};
    if (!collect(value, kTransformKeys, vectors))
        reportUnknownKeys(value, node, kTransformKeys, "a transform");
    Transform& transform = object.transform();
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        // A missing vector keeps its current value, which for an instance is the one from the
        // prefab.
        if (!vectors[i]) continue;
        glm::vec3 read(0.0f);
        const std::size_t faultsBefore = session_.faults().size();
        // Faults are spelled out as they are reported, so a node on the stack does here.
        const PathNode vectorNode{node, kTransformKeys[i], 0, false, Shown::Member, {}};
        // The codec gets only the value and the session, so the session must be told beforehand
        // which object and path its faults belong to.
        session_.aim(context_, &object, &vectorNode);
        FieldCodec<glm::vec3>::read(read, *vectors[i], session_);
        // Success is judged by the fault count: if reading added one, this vector is dropped and
        // the transform keeps its old value, while the other vectors are still read.
        if (session_.faults().size() != faultsBefore) continue;
        if (i == 0)
            transform.setLocalPosition(read);
        else if (i == 1)
            transform.setLocalEulerAngles(read);
        else
            transform.setLocalScale(read);
    }
}

void ObjectReader::readComponents(const json& list, const PathNode* parentNode,
                                  SceneObject& object) {
    if (!list.is_array()) {
        expect(false, list, paths_.member(parentNode, "components"), "a list of components");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const json* typeName = nullptr;
        if (entry.is_object())
            if (auto it = entry.find("type"); it != entry.end()) typeName = &*it;
        // The type is looked up before any check so that the node can carry its name in fault
        // paths. Null covers several cases, a non-object entry, a missing or non-string "type" and
        // an unregistered name, which the checks below tell apart in that order.
        const TypeInfo* type =
            typeName && typeName->is_string()
                ? TypeRegistry::global().find(typeName->get_ref<const std::string&>())
                : nullptr;
        const PathNode* node = paths_.element(parentNode, "components", i, Shown::Component,
                                              type ? std::string_view(type->name) : "");
        if (!expect(entry.is_object(), entry, node, "a component { \"type\": ... }")) continue;
        if (!typeName || !typeName->is_string()) {
            fault(node, FaultAt::Value, "a component needs a \"type\" (a component type name)");
            continue;
        }
        const PathNode* typeNode = paths_.member(node, "type", Shown::Hidden);
        if (!type) {
            const std::string& wrong = typeName->get_ref<const std::string&>();
            fault(typeNode, FaultAt::Value,
                  "unknown component type " + inQuotes(wrong) +
                      didYouMean(wrong, registeredTypeNames()));
            continue;
        }
        if (!type->create) {
            fault(typeNode, FaultAt::Value,
                  type->name + " cannot be made from a file (it has no default constructor)");
            continue;
        }
        // Only now, past all the checks, does the object change; a rejected entry leaves no
        // half-made component behind.
        Component& made = object.addComponent(type->create());
        readFields(made, entry, node, true);
    }
}

// Serves both component entries and overrides. Only an entry has a "type" key to pass over; in an
// override, where hasTypeKey is false, "type" is treated like any other field name.
void ObjectReader::readFields(Component& component, const json& fields, const PathNode* node,
                              bool hasTypeKey) {
    const TypeInfo& type = component.typeInfo();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (hasTypeKey && key == "type") continue;
        // Tested before the type's own fields, so a field called "enabled" could not be reached
        // from a file.
        if (key == "enabled") {
            readEnabled(component, *it, paths_.member(node, key));
            continue;
        }
        if (const FieldInfo* field = type.field(key)) {
            // The value is not read yet: a field may refer to an object that comes later in the
            // file.
            session_.queueField(component, *field, *it, node, key, context_);
            continue;
        }
        std::vector<std::string_view> names;
        for (const FieldInfo& f : type.fields)
            names.push_back(f.name);
        std::string hint = didYouMean(key, names);
        if (hint.empty()) hint = " (its fields: " + listNames(names) + ")";
        fault(paths_.member(node, key), FaultAt::Key,
              type.name + " has no field " + inQuotes(key) + hint);
    }
}

void ObjectReader::readEnabled(Component& component, const json& value, const PathNode* node) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // Only a Behaviour can be switched on and off. For other components the key itself is at
    // fault, whatever its value.
    if (!behaviour) {
        fault(node, FaultAt::Key, component.typeName() + " has no \"enabled\" flag");
        return;
    }
    if (expect(value.is_boolean(), value, node, "a bool")) behaviour->setEnabled(value.get<bool>());
}

void ObjectReader::readOverrides(SceneObject& root, const json& overrides, const PathNode* node) {
    if (!expect(overrides.is_object(), overrides, node, "an object of overrides")) return;
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        readOverride(root, it.key(), *it, paths_.member(node, it.key(), Shown::Override));
}

void ObjectReader::readOverride(SceneObject& root, std::string_view key, const json& value,
                                const PathNode* node) {
    // The key is a path, optionally followed by ':' and a component. "body/Light:Lamp#1" splits
    // into path "body/Light" and component "Lamp#1"; ":Lamp" has an empty path, which means the
    // root. Without a colon, substr(0, npos) is the whole key.
    const std::size_t colon = key.find(':');
    std::string problem;
    SceneObject* target = findInside(root, key.substr(0, colon), problem);
    if (!target) {
        fault(node, FaultAt::Key, "override " + inQuotes(key) + ": " + problem);
        return;
    }
    // No colon: the override sets properties of the object itself, through the same code as an
    // object in a list, so only the keys present change anything.
    if (colon == std::string_view::npos) {
        if (!expect(value.is_object(), value, node, "an object of properties")) return;
        std::array<const json*, std::size(kPropertyKeys)> p{};
        if (!collect(value, kPropertyKeys, p))
            reportUnknownKeys(value, node, kPropertyKeys, "an object override");
        readProperties(*target, Properties{p[0], p[1], p[2], p[3]}, node);
        return;
    }
    std::string_view type;
    int index = 0;
    if (!splitComponentName(key.substr(colon + 1), type, index)) {
        fault(node, FaultAt::Key,
              "malformed override key " + inQuotes(key) +
                  ": after ':' comes a component type, optionally with #index");
        return;
    }
    Component* component = nthComponent(*target, type, index);
    if (!component) {
        const std::string which =
            std::string(type) + (index > 0 ? " #" + std::to_string(index) : "");
        // A registered type means the name is right but this object lacks such a component, or has
        // too few of them, so its components are listed. Otherwise the name is probably misspelt
        // and a similar one is suggested.
        const std::string hint = TypeRegistry::global().find(type)
                                     ? " (it has: " + listNames(componentNames(*target)) + ")"
                                     : didYouMean(type, registeredTypeNames());
        fault(node, FaultAt::Key,
              "override " + inQuotes(key) + ": " + inQuotes(target->name()) + " has no " + which +
                  " component" + hint);
        return;
    }
    // Override fields are queued like those of a new component, but "enabled" takes effect at
    // once.
    if (expect(value.is_object(), value, node, "an object of fields"))
        readFields(*component, value, node, false);
}

void ObjectReader::readAdditions(SceneObject& root, const json& additions, const PathNode* node) {
    if (!expect(additions.is_array(), additions, node, "a list of additions")) return;
    for (std::size_t i = 0; i < additions.size(); ++i) {
        const json& entry = additions[i];
        const PathNode* entryNode = paths_.element(node, {}, i, Shown::AddEntry);
        if (!expect(entry.is_object(), entry, entryNode,
                    "{ \"at\", \"components\", \"children\" }"))
            continue;
        std::array<const json*, std::size(kAddKeys)> parts{};
        if (!collect(entry, kAddKeys, parts))
            reportUnknownKeys(entry, entryNode, kAddKeys, "an addition");
        // Without "at" the addition goes to the instance's root.
        SceneObject* target = &root;
        if (const json* at = parts[0]) {
            const PathNode* atNode = paths_.member(entryNode, "at");
            // An "at" that can't be resolved drops the whole entry. Falling back to the root would
            // put its components and children in the wrong place.
            if (!expect(at->is_string(), *at, atNode, "a path inside the prefab")) continue;
            std::string problem;
            target = findInside(root, at->get_ref<const std::string&>(), problem);
            if (!target) {
                fault(atNode, FaultAt::Value, problem);
                continue;
            }
        }
        if (parts[1]) readComponents(*parts[1], entryNode, *target);
        // The instance is already attached to its parent, so the depth limit for added children
        // counts from the top of the scene, not from the prefab's root.
        if (parts[2]) readList(*parts[2], entryNode, "children", &target->transform());
    }
}

SceneObject* ObjectReader::findInside(SceneObject& root, std::string_view path,
                                      std::string& problem) {
    if (path.empty() || path == ".") return &root;
    // "./body" and "body" mean the same object. "./" alone becomes empty here and is rejected
    // below, unlike a path that was empty from the start.
    if (path.starts_with("./")) path.remove_prefix(2);
    // Each name between slashes must be non-empty, so "/body", "body/" and "body//Light" are
    // refused before the walk.
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find("//") != std::string_view::npos) {
        problem = "malformed path " + inQuotes(path) + " (\".\" or names like \"body/Light\")";
        return nullptr;
    }
    bool ambiguous = false;
    // On failure the walk's `problem` text goes back to the caller, which adds the place in the
    // file; nothing is reported from here.
    SceneObject* found = session_.walk(&root, path, problem, ambiguous);
    if (ambiguous) problem = "ambiguous path: " + problem;
    return found;
}

}  // namespace busway
