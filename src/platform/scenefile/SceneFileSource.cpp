/*
 * Loads scenes in two steps and hands out prefab templates. parse checks the name, reads the file
 * and parses its text; build then creates the objects from that result and reads the fields that
 * were queued on the way. Failures come back as null with the reason in the error string. Scenes
 * and direct prefab requests share one library, so a prefab used in several places is built once.
 */
#include "platform/scenefile/SceneFileSource.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Scene.h"
#include "platform/scenefile/AssetPaths.h"
#include "platform/scenefile/BuildList.h"
#include "platform/scenefile/BuildSession.h"
#include "platform/scenefile/Document.h"
#include "platform/scenefile/JsonLocation.h"
#include "platform/scenefile/ObjectReader.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

// NOLINTNEXTLINE(bugprone-exception-escape): as Document
class ParsedSceneFile final : public ParsedScene {
  public:
    // Carries the file's text and parsed values from parse to build, where the file context points
    // into it.
    Document doc;
};

}  // namespace

// Members are initialised in declaration order, so the library receives the filled members and not
// the moved-from parameters. It keeps a reference to buildList_, which therefore has to be
// declared before it and outlive it.
SceneFileSource::SceneFileSource(std::string assetsDir, std::vector<std::string> buildList)
    : assetsDir_(std::move(assetsDir)),
      buildList_(std::move(buildList)),
      prefabs_(std::make_unique<PrefabLibrary>(assetsDir_, buildList_)) {}

// Defined here because the header only declares PrefabLibrary, and deleting it through unique_ptr
// needs the full type.
SceneFileSource::~SceneFileSource() = default;

std::unique_ptr<ParsedScene> SceneFileSource::parse(const std::string& sceneName,
                                                    std::string& error) {
    // The name becomes a file name only once it is known to be a plain name of the build list.
    if (std::find(buildList_.begin(), buildList_.end(), sceneName) == buildList_.end() ||
        !isSafeAssetName(sceneName, false)) {
        error = buildListLocation(assetsDir_, sceneName) + ": scene " + inQuotes(sceneName) +
                " is not in the build list";
        return nullptr;
    }
    const std::string file = "scenes/" + sceneName + ".json";
    auto parsed = std::make_unique<ParsedSceneFile>();
    parsed->doc.file = displayPath(assetsDir_, file);
    if (!readTextFile(std::filesystem::path(assetsDir_) / file, parsed->doc.text)) {
        error = buildListLocation(assetsDir_, sceneName) + ": scene " + inQuotes(sceneName) +
                " has no file " + parsed->doc.file;
        return nullptr;
    }
    if (std::optional<Fault> fault = parseDocument(parsed->doc)) {
        error = fault->line;
        return nullptr;
    }
    return parsed;
}

std::unique_ptr<Scene> SceneFileSource::build(ParsedScene& parsed, const std::string& sceneName,
                                              int buildIndex, std::string& error) {
    // A parsed scene from another kind of source gives null here and is refused with a message.
    auto* file = dynamic_cast<ParsedSceneFile*>(&parsed);
    if (!file) {
        error = "scene " + inQuotes(sceneName) + " was not parsed by the scene-file source";
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(sceneName, buildIndex);
    BuildSession session(*scene, *prefabs_, buildList_);
    // A scene's context carries the scene, whereas the one PrefabLibrary makes carries the
    // prefab's root.
    const FileContext context{&file->doc, scene.get(), nullptr};
    ObjectReader(session, context).readScene(file->doc.root);
    // Runs after the whole tree has been read, so a field can refer to an object that appears
    // later in the file.
    session.readQueuedFields();
    // Faults are collected through both passes and looked at only here. On failure the unfinished
    // scene is destroyed on return.
    if (session.faults().empty()) return scene;
    error = session.faults().joined();
    return nullptr;
}

SceneObject* SceneFileSource::prefab(const std::string& name, std::string& error) {
    std::string problem;
    const PrefabTemplate* found = prefabs_->get(name, problem);
    // Without a template the problem names no place, so the file is put in front of it. Faults
    // that come with a template already carry their places and are only joined.
    if (!found) {
        const std::string file = displayPath(assetsDir_, "prefabs/" + name + ".json");
        error = formatLocation(file, {}) + ": " + problem;
        return nullptr;
    }
    if (found->faults.empty()) return found->root;
    FaultList faults;
    faults.append(found->faults);
    error = faults.joined();
    return nullptr;
}

std::vector<std::string> SceneFileSource::prefabNames() const {
    return prefabs_->names();
}

}  // namespace busway
