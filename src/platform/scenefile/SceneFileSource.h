#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"

namespace busway {

class PrefabLibrary;
class SceneObject;

// Scenes from <assets>/scenes/<name>.json and prefabs from <assets>/prefabs/<name>.json, in the
// format of design.md, "Scene files". Every fault is one line
//   file:line:column: path: message
// e.g. `assets/scenes/Level.json:7:22: objects[1] "Level" > GameplayScript.levelTime: expected
// integer, found a string`, where the file is shown from the assets folder's own name (so the
// same on every machine) and the place is that of the offending value (of the key, for unknown
// keys and fields). A scene with any fault is refused, with all of them, sorted by place.
//
// References: "@A/B" starts at the top of the file it is written in (a scene's roots; a
// prefab's root's children), "@./x/y" at the object holding the field, and "@." is that object
// (in a prefab's own values: its root). Prefab values are read in the prefab's context, an
// instance's overrides and additions in the context of the file holding the instance.
class SceneFileSource final : public SceneSource {
  public:
    SceneFileSource(std::string assetsDir, std::vector<std::string> buildList);
    ~SceneFileSource() override;

    // Safe on a worker thread. Only names of the build list are read, only as scenes/<name>.json.
    std::unique_ptr<ParsedScene> parse(const std::string& sceneName, std::string& error) override;
    // Main thread. The scene comes back not live; the engine activates it.
    std::unique_ptr<Scene> build(ParsedScene& parsed, const std::string& sceneName, int buildIndex,
                                 std::string& error) override;

    // A prefab's template (what a "prefab:name" field holds); nullptr, with its faults in
    // `error`, when it has any. Main thread.
    SceneObject* prefab(const std::string& name, std::string& error);
    std::vector<std::string> prefabNames() const;

    const std::vector<std::string>& buildList() const { return buildList_; }

  private:
    std::string assetsDir_;
    std::vector<std::string> buildList_;
    std::unique_ptr<PrefabLibrary> prefabs_;
};

}  // namespace busway
