#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Value.h"

namespace busway {

class Component;
class SceneObject;
class Sequence;
class TypeInfo;

// What a field codec needs from the scene loader while it reads a value. Resolvers report their
// own faults (at the element being read) and return nullptr.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual void error(const std::string& message) = 0;
    virtual void pushIndex(std::size_t index) = 0;
    virtual void pushKey(std::string_view key) = 0;
    virtual void pop() = 0;
    virtual SceneObject* resolveObject(const std::string& reference) = 0;
    // "@path:Type" names a component; a bare "@path" takes the first one `accepts` likes.
    virtual Component* resolveComponent(const std::string& reference,
                                        const std::function<bool(const Component&)>& accepts,
                                        std::string_view wantedType) = 0;
    virtual SceneObject* resolvePrefab(const std::string& name) = 0;
    virtual bool assetExists(AssetKind kind, const std::string& name) = 0;
    virtual bool sceneInBuild(const std::string& name) = 0;
};

// Maps objects and components of a copied tree to their copies (anything else maps to itself).
struct CopyContext {
    std::function<SceneObject*(SceneObject*)> mapObject;
    std::function<Component*(Component*)> mapComponent;
};

struct FieldInfo {
    std::string name;
    std::string label;  // the value's kind for messages and the field list ("integer", "Text")
    std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
    std::function<void(Component& to, const Component& from, const CopyContext&)> copy;
    // The field's own name ("GameButtons[2]") when the handle at `address` lives in it, else "".
    std::function<std::string(const Component&, const void* address)> nameHandle;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
};

struct SequenceInfo {
    std::string name;
    std::function<Sequence(Component&)> start;
};

// Script hook bits, so each frame phase visits only the scripts that have that hook.
enum HookBits : unsigned {
    kHookStart = 1u << 0,
    kHookPhysicsStep = 1u << 1,
    kHookFrame = 1u << 2,
    kHookLateFrame = 1u << 3,
    kHookTriggerEnter = 1u << 4,
    kHookTriggerStay = 1u << 5,
    kHookTriggerExit = 1u << 6,
    kHookCollisionEnter = 1u << 7,
};

class TypeInfo {
  public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<SequenceInfo> sequences;
    unsigned hooks = 0;
    bool isScript = false;

    const FieldInfo* field(std::string_view fieldName) const;
    const MethodInfo* method(std::string_view methodName) const;
    const SequenceInfo* sequence(std::string_view sequenceName) const;
};

// Every component type the scene files may name, by its registered name.
class TypeRegistry {
  public:
    static TypeRegistry& global();

    void add(const TypeInfo& type);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

  private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

}  // namespace busway
