#include "platform/scenefile/ObjectReader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldCodecs.h"
#include "platform/core/Scene.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

using json = nlohmann::json;
using Shown = PathNode::Shown;

constexpr std::string_view kSceneKeys[] = {"version", "objects"};
constexpr std::string_view kObjectKeys[] = {"name",      "tag",        "active",
                                            "transform", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab",    "name",      "tag", "active",
                                              "transform", "overrides", "add"};
constexpr std::string_view kPropertyKeys[] = {"name", "tag", "active", "transform"};
constexpr std::string_view kAddKeys[] = {"at", "components", "children"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};
constexpr int kFileVersion = 1;

std::string found(const json& value) { return codec::typeNameOfJson(value); }

// The name an object goes by in fault paths, before it is made.
std::string_view labelOf(const json& object) {
    if (!object.is_object()) return {};
    for (const char* key : {"name", "prefab"}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string()) return it->get_ref<const std::string&>();
    }
    return "GameObject";
}

const json* member(const json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::vector<std::string_view> typeNames() {
    std::vector<std::string_view> names;
    for (const TypeInfo* type : TypeRegistry::global().all()) names.push_back(type->name);
    return names;
}

std::vector<std::string_view> componentNames(const SceneObject& object) {
    std::vector<std::string_view> names;
    for (const auto& component : object.components()) names.push_back(component->typeName());
    return names;
}

}  // namespace

ObjectReader::ObjectReader(BuildSession& session, const FileContext& context)
    : session_(session), context_(context), paths_(session.paths()) {}

void ObjectReader::fault(const PathNode* node, FaultAt at, const std::string& message) {
    session_.fault(context_, node, at, message);
}

bool ObjectReader::expect(bool ok, const json& value, const PathNode* node,
                          const std::string& expected) {
    if (!ok) fault(node, FaultAt::Value, "expected " + expected + ", found " + found(value));
    return ok;
}

void ObjectReader::checkKeys(const json& object, const PathNode* node, Keys known,
                             std::string_view what, bool allowVersion) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        if (allowVersion && key == "version") continue;
        const std::vector<std::string_view> names(known.begin(), known.end());
        std::string hint = didYouMean(key, names);
        if (hint.empty()) hint = " (" + std::string(what) + " has: " + listNames(names) + ")";
        fault(paths_.member(node, key), FaultAt::Key, "unknown key " + inQuotes(key) + hint);
    }
}

void ObjectReader::checkVersion(const json& root, const PathNode* node, std::string_view what) {
    const json* version = member(root, "version");
    if (!version || (version->is_number_integer() && version->get<long long>() == kFileVersion))
        return;
    fault(paths_.member(node, "version", Shown::Hidden), FaultAt::Value,
          "unsupported " + std::string(what) + " version " + version->dump() +
              " (this game reads version " + std::to_string(kFileVersion) + ")");
}

void ObjectReader::readScene(const json& root) {
    if (!root.is_object()) {
        fault(nullptr, FaultAt::Value,
              "a scene file holds { \"objects\": [...] }, found " + found(root));
        return;
    }
    checkKeys(root, nullptr, kSceneKeys, "a scene file");
    checkVersion(root, nullptr, "scene file");
    const json* objects = member(root, "objects");
    if (!objects) {
        fault(nullptr, FaultAt::Value, "a scene file needs an \"objects\" list");
        return;
    }
    readList(*objects, paths_.member(nullptr, "objects", Shown::Hidden), nullptr);
}

SceneObject* ObjectReader::readPrefab(const json& root, std::string_view defaultName) {
    const std::string_view label = root.contains("name") ? labelOf(root) : defaultName;
    const PathNode* node = paths_.member(nullptr, {}, Shown::Root, label);
    if (!root.is_object()) {
        fault(nullptr, FaultAt::Value, "a prefab file holds one object, found " + found(root));
        return &session_.target().createObject(std::string(defaultName));
    }
    checkVersion(root, nullptr, "prefab file");
    SceneObject* made = readObject(root, node, nullptr, true);
    if (!root.contains("name") && !root.contains("prefab")) made->setName(std::string(defaultName));
    return made;
}

void ObjectReader::readList(const json& list, const PathNode* listNode, Transform* parent) {
    if (!expect(list.is_array(), list, listNode, "a list of objects")) return;
    for (std::size_t i = 0; i < list.size(); ++i)
        readObject(list[i], paths_.element(listNode, i, Shown::Object, labelOf(list[i])), parent,
                   false);
}

SceneObject* ObjectReader::readObject(const json& object, const PathNode* node, Transform* parent,
                                      bool fileTop) {
    if (!expect(object.is_object(), object, node, "an object")) return nullptr;
    if (object.contains("prefab")) return &readInstance(object, node, parent, fileTop);
    checkKeys(object, node, kObjectKeys, "an object", fileTop);
    SceneObject& made = session_.target().createObject("GameObject", parent);
    readProperties(made, object, node);
    if (const json* components = member(object, "components"))
        readComponents(*components, paths_.member(node, "components", Shown::Hidden), made);
    if (const json* children = member(object, "children"))
        readList(*children, paths_.member(node, "children", Shown::Hidden), &made.transform());
    return &made;
}

SceneObject& ObjectReader::readInstance(const json& object, const PathNode* node,
                                        Transform* parent, bool fileTop) {
    checkKeys(object, node, kInstanceKeys, "a prefab instance", fileTop);
    const json& name = object["prefab"];
    const PathNode* nameNode = paths_.member(node, "prefab", Shown::Hidden);
    const PrefabTemplate* prefab = nullptr;
    if (expect(name.is_string(), name, nameNode, "a prefab name")) {
        std::string problem;
        prefab = session_.prefabs().get(name.get_ref<const std::string&>(), problem);
        if (!prefab) fault(nameNode, FaultAt::Value, problem);
    }
    Scene& scene = session_.target();
    // Without its prefab the instance still stands, so references to it don't fail as well.
    SceneObject& made = prefab ? scene.adopt(Engine::copyTree(*prefab->root), parent)
                               : scene.createObject(std::string(labelOf(object)), parent);
    if (prefab) session_.faults().append(prefab->faults);
    readProperties(made, object, node);
    if (!prefab) return made;
    if (const json* overrides = member(object, "overrides"))
        readOverrides(made, *overrides, paths_.member(node, "overrides", Shown::Hidden));
    if (const json* additions = member(object, "add"))
        readAdditions(made, *additions, paths_.member(node, "add", Shown::Hidden));
    return made;
}

void ObjectReader::readProperties(SceneObject& object, const json& value, const PathNode* node) {
    // Nodes are made only for a fault: this runs for every object of the file.
    auto check = [&](const json& property, bool ok, std::string_view key, const char* expected) {
        return ok || expect(false, property, paths_.member(node, key), expected);
    };
    if (const json* name = member(value, "name");
        name && check(*name, name->is_string(), "name", "a string"))
        object.setName(name->get<std::string>());
    if (const json* tag = member(value, "tag");
        tag && check(*tag, tag->is_string(), "tag", "a string"))
        object.setTag(tag->get<std::string>());
    if (const json* active = member(value, "active");
        active && check(*active, active->is_boolean(), "active", "a bool"))
        object.setActive(active->get<bool>());
    if (const json* transform = member(value, "transform"))
        readTransform(object, *transform, paths_.member(node, "transform"));
}

void ObjectReader::readTransform(SceneObject& object, const json& value, const PathNode* node) {
    if (!expect(value.is_object(), value, node, "a transform { position, rotation, scale }"))
        return;
    checkKeys(value, node, kTransformKeys, "a transform");
    Transform& transform = object.transform();
    for (const std::string_view key : kTransformKeys) {
        const json* vector = member(value, key);
        if (!vector) continue;
        glm::vec3 read(0.0f);
        const std::size_t faultsBefore = session_.faults().size();
        session_.aim(context_, &object, paths_.member(node, key));
        FieldCodec<glm::vec3>::read(read, *vector, session_);
        if (session_.faults().size() != faultsBefore) continue;
        if (key == "position") transform.setLocalPosition(read);
        else if (key == "rotation") transform.setLocalEulerAngles(read);
        else transform.setLocalScale(read);
    }
}

void ObjectReader::readComponents(const json& list, const PathNode* listNode,
                                  SceneObject& object) {
    if (!expect(list.is_array(), list, listNode, "a list of components")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const json* typeName = entry.is_object() ? member(entry, "type") : nullptr;
        const TypeInfo* type = typeName && typeName->is_string()
                                   ? TypeRegistry::global().find(typeName->get_ref<const std::string&>())
                                   : nullptr;
        const PathNode* node =
            paths_.element(listNode, i, Shown::Component, type ? std::string_view(type->name) : "");
        if (!expect(entry.is_object(), entry, node, "a component { \"type\": ... }")) continue;
        if (!typeName || !typeName->is_string()) {
            fault(node, FaultAt::Value, "a component needs a \"type\" (a component type name)");
            continue;
        }
        const PathNode* typeNode = paths_.member(node, "type", Shown::Hidden);
        if (!type) {
            const std::string& wrong = typeName->get_ref<const std::string&>();
            fault(typeNode, FaultAt::Value,
                  "unknown component type " + inQuotes(wrong) + didYouMean(wrong, typeNames()));
            continue;
        }
        if (!type->create) {
            fault(typeNode, FaultAt::Value,
                  type->name + " cannot be made from a file (it has no default constructor)");
            continue;
        }
        Component& made = object.addComponent(type->create());
        readFields(made, entry, node, true);
    }
}

void ObjectReader::readFields(Component& component, const json& fields, const PathNode* node,
                              bool hasTypeKey) {
    const TypeInfo& type = component.typeInfo();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (hasTypeKey && key == "type") continue;
        if (key == "enabled") {
            readEnabled(component, *it, paths_.member(node, key));
            continue;
        }
        if (const FieldInfo* field = type.field(key)) {
            session_.queueField(component, *field, *it, node, key, context_);
            continue;
        }
        std::vector<std::string_view> names;
        for (const FieldInfo& f : type.fields) names.push_back(f.name);
        std::string hint = didYouMean(key, names);
        if (hint.empty()) hint = " (its fields: " + listNames(names) + ")";
        fault(paths_.member(node, key), FaultAt::Key,
              type.name + " has no field " + inQuotes(key) + hint);
    }
}

void ObjectReader::readEnabled(Component& component, const json& value, const PathNode* node) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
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
    const std::size_t colon = key.find(':');
    std::string problem;
    SceneObject* target = findInside(root, key.substr(0, colon), problem);
    if (!target) {
        fault(node, FaultAt::Key, "override " + inQuotes(key) + ": " + problem);
        return;
    }
    if (colon == std::string_view::npos) {
        if (!expect(value.is_object(), value, node, "an object of properties")) return;
        checkKeys(value, node, kPropertyKeys, "an object override");
        readProperties(*target, value, node);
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
        const std::string which = std::string(type) + (index > 0 ? " #" + std::to_string(index) : "");
        const std::string hint = TypeRegistry::global().find(type)
                                     ? " (it has: " + listNames(componentNames(*target)) + ")"
                                     : didYouMean(type, typeNames());
        fault(node, FaultAt::Key,
              "override " + inQuotes(key) + ": " + inQuotes(target->name()) + " has no " + which +
                  " component" + hint);
        return;
    }
    if (expect(value.is_object(), value, node, "an object of fields"))
        readFields(*component, value, node, false);
}

void ObjectReader::readAdditions(SceneObject& root, const json& additions, const PathNode* node) {
    if (!expect(additions.is_array(), additions, node, "a list of additions")) return;
    for (std::size_t i = 0; i < additions.size(); ++i) {
        const json& entry = additions[i];
        const PathNode* entryNode = paths_.element(node, i, Shown::AddEntry);
        if (!expect(entry.is_object(), entry, entryNode, "{ \"at\", \"components\", \"children\" }"))
            continue;
        checkKeys(entry, entryNode, kAddKeys, "an addition");
        SceneObject* target = &root;
        if (const json* at = member(entry, "at")) {
            const PathNode* atNode = paths_.member(entryNode, "at");
            if (!expect(at->is_string(), *at, atNode, "a path inside the prefab")) continue;
            std::string problem;
            target = findInside(root, at->get_ref<const std::string&>(), problem);
            if (!target) {
                fault(atNode, FaultAt::Value, problem);
                continue;
            }
        }
        if (const json* components = member(entry, "components"))
            readComponents(*components, paths_.member(entryNode, "components", Shown::Hidden),
                           *target);
        if (const json* children = member(entry, "children"))
            readList(*children, paths_.member(entryNode, "children", Shown::Hidden),
                     &target->transform());
    }
}

SceneObject* ObjectReader::findInside(SceneObject& root, std::string_view path,
                                      std::string& problem) {
    if (path.empty() || path == ".") return &root;
    if (path.starts_with("./")) path.remove_prefix(2);
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find("//") != std::string_view::npos) {
        problem = "malformed path " + inQuotes(path) + " (\".\" or names like \"body/Light\")";
        return nullptr;
    }
    bool ambiguous = false;
    SceneObject* found = session_.walk(&root, path, problem, ambiguous);
    if (ambiguous) problem = "ambiguous path: " + problem;
    return found;
}

}  // namespace busway
