#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/scenefile/Faults.h"
#include "platform/scenefile/References.h"

namespace busway {

class PrefabLibrary;
class Scene;
struct Document;

// Where "@A/B" starts in the file a value is written in.
struct FileContext {
    const Document* doc = nullptr;
    Scene* scene = nullptr;             // a scene file: "@A" is one of the scene's roots
    SceneObject* prefabRoot = nullptr;  // a prefab file: "@A" is a child of its root, "@." the root
};

// The state of building one scene or prefab template. Objects and components come first
// (ObjectReader), with their fields queued; readQueuedFields() then reads every field, so a
// reference may point at an object written later in the file. It is also the FieldReader the
// codecs report to, resolving references in the file context of the value being read.
class BuildSession final : public FieldReader {
  public:
    BuildSession(Scene& target, PrefabLibrary& prefabs, const std::vector<std::string>& buildList);

    Scene& target() { return target_; }
    PrefabLibrary& prefabs() { return prefabs_; }
    PathArena& paths() { return paths_; }
    FaultList& faults() { return faults_; }

    void fault(const FileContext& context, const PathNode* node, FaultAt at,
               const std::string& message);

    void queueField(Component& component, const FieldInfo& field, const nlohmann::json& value,
                    const PathNode* componentNode, std::string_view key,
                    const FileContext& context);
    // Points the reader at a value read while objects are still being made (a transform).
    void aim(const FileContext& context, SceneObject* holder, const PathNode* node);
    void readQueuedFields();

    // Follows "a/b/c" down from `from` (nullptr: the target scene's roots). On failure
    // `problem` says which name was not found among which children, or that it was ambiguous.
    SceneObject* walk(SceneObject* from, std::string_view names, std::string& problem,
                      bool& ambiguous);

    void error(const std::string& message) override;
    void pushIndex(std::size_t index) override;
    void pushKey(std::string_view key) override;
    void pop() override;
    SceneObject* resolveObject(const std::string& reference) override;
    Component* resolveComponent(const std::string& reference,
                                const std::function<bool(const Component&)>& accepts,
                                std::string_view wantedType) override;
    SceneObject* resolvePrefab(const std::string& name) override;
    bool assetExists(AssetKind kind, const std::string& name) override;
    bool sceneInBuild(const std::string& name) override;

  private:
    struct QueuedField {
        Component* component;
        const FieldInfo* field;
        const nlohmann::json* value;
        const FileContext* context;
        PathNode node;  // the field itself; codecs hang element paths under it
    };

    SceneObject* follow(const std::string& reference, const ReferenceParts& parts);
    // Why `name` matched `count` objects (not one) among the children of `at` (null: the roots).
    std::string missedName(const SceneObject* at, const std::string& under, std::string_view name,
                           int count) const;

    Scene& target_;
    PrefabLibrary& prefabs_;
    const std::vector<std::string>& buildList_;
    PathArena paths_;
    FaultList faults_;
    ChildLookup children_;
    std::vector<QueuedField> queued_;

    // What the codecs are reading now.
    const FileContext* context_ = nullptr;
    SceneObject* holder_ = nullptr;
    const PathNode* node_ = nullptr;
};

}  // namespace busway
