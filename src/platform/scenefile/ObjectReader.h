#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

#include "platform/scenefile/BuildSession.h"

namespace busway {

class Transform;

// The first phase of a build: the objects, prefab instances and components a file describes,
// made in the session's scene with their fields queued on the session (read once every object
// exists). Object properties (name, tag, active, transform) and "enabled" are set at once.
class ObjectReader {
  public:
    ObjectReader(BuildSession& session, const FileContext& context);

    // A scene file: { "version": 1, "objects": [...] }.
    void readScene(const nlohmann::json& root);
    // A prefab file: one object, which may itself be a prefab instance. Never null.
    SceneObject* readPrefab(const nlohmann::json& root, std::string_view defaultName);

  private:
    using Keys = std::span<const std::string_view>;
    // The values of an object's keys, in the order of kObjectKeys (ObjectReader.cpp).
    using Members = std::array<const nlohmann::json*, 10>;
    struct Properties {
        const nlohmann::json* name = nullptr;
        const nlohmann::json* tag = nullptr;
        const nlohmann::json* active = nullptr;
        const nlohmann::json* transform = nullptr;
    };

    void readList(const nlohmann::json& list, const PathNode* parentNode, std::string_view key,
                  Transform* parent);
    SceneObject* readObject(const nlohmann::json& object, const Members& members, bool onlyKnown,
                            const PathNode* node, Transform* parent, bool fileTop);
    SceneObject& readInstance(const nlohmann::json& name, const Properties& properties,
                              const nlohmann::json* overrides, const nlohmann::json* additions,
                              const PathNode* node, Transform* parent);
    void readProperties(SceneObject& object, const Properties& properties, const PathNode* node);
    void readTransform(SceneObject& object, const nlohmann::json& value, const PathNode* node);
    void readComponents(const nlohmann::json& list, const PathNode* parentNode,
                        SceneObject& object);
    void readFields(Component& component, const nlohmann::json& fields, const PathNode* node,
                    bool hasTypeKey);
    void readEnabled(Component& component, const nlohmann::json& value, const PathNode* node);
    void readOverrides(SceneObject& root, const nlohmann::json& overrides, const PathNode* node);
    void readOverride(SceneObject& root, std::string_view key, const nlohmann::json& value,
                      const PathNode* node);
    void readAdditions(SceneObject& root, const nlohmann::json& additions, const PathNode* node);

    // A path inside a prefab instance: "." (or "") is its root, else names below the root.
    SceneObject* findInside(SceneObject& root, std::string_view path, std::string& problem);
    void reportUnknownKeys(const nlohmann::json& object, const PathNode* node, Keys known,
                           std::string_view what, bool allowVersion = false);
    void checkVersion(const nlohmann::json* version, std::string_view what);
    bool expect(bool ok, const nlohmann::json& value, const PathNode* node,
                const std::string& expected);
    void fault(const PathNode* node, FaultAt at, const std::string& message);

    BuildSession& session_;
    const FileContext& context_;
    PathArena& paths_;
};

}  // namespace busway
