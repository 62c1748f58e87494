#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/scenefile/Faults.h"

namespace busway {

struct PrefabTemplate {
    SceneObject* root = nullptr;
    std::vector<Fault> faults;  // of its file and of the prefabs it holds
};

// Prefab files, each built once into a template tree that instances copy and PrefabRef fields
// hand to scripts. Templates are never live and in no loaded scene; they last as long as the
// library (the scene source, so the engine). Used on the main thread only, where scenes are built.
class PrefabLibrary {
  public:
    PrefabLibrary(std::string assetsDir, const std::vector<std::string>& buildList);

    // The template of assets/prefabs/<name>.json, built on first use. A template is returned even
    // when its file has faults (they come with it); nullptr, with the reason in `problem`, for a
    // name that is not a prefab file or a prefab that would contain itself.
    const PrefabTemplate* get(std::string_view name, std::string& problem);

    // Every prefab file by name ("bus_city", "hud/level_hud"), sorted.
    std::vector<std::string> names() const;

  private:
    const PrefabTemplate& build(const std::string& name);

    std::string assetsDir_;
    const std::vector<std::string>& buildList_;
    // Objects can only be parented inside a scene, so templates live in one that never goes live.
    Scene holding_{"prefab templates", -1};
    std::map<std::string, PrefabTemplate, std::less<>> templates_;
    std::vector<std::string> building_;  // prefabs being built, outermost first
};

}  // namespace busway
