#include "app/SceneHotReload.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/SceneFileSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// Above every canvas a scene draws.
constexpr int kFaultsSortOrder = 10000;

UiRect& fillParent(SceneObject& object, glm::vec2 margin) {
    UiRect& rect = object.addComponent<UiRect>();
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    rect.setSizeDelta(-2.0f * margin);
    return rect;
}

}  // namespace

SceneHotReload::SceneHotReload(Engine& engine, std::string assetsDir)
    : engine_(engine), assetsDir_(std::move(assetsDir)), seen_(stamps()) {}

SceneHotReload::Stamps SceneHotReload::stamps() const {
    Stamps found;
    std::error_code ec;
    for (const char* folder : {"scenes", "prefabs"})
        for (fs::directory_iterator it(fs::path(assetsDir_) / folder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().extension() == ".json") found[it->path()] = it->last_write_time(ec);
    return found;
}

void SceneHotReload::poll(double realTime) {
    if (realTime - lastPoll_ < kPollSeconds) return;
    lastPoll_ = realTime;
    reloadIfChanged();
}

bool SceneHotReload::reloadIfChanged() {
    SceneManager& manager = engine_.scenes();
    // A load in flight still reads from the current source; the change waits for it.
    if (manager.loading()) return false;
    Stamps now = stamps();
    if (now == seen_) return false;
    seen_ = std::move(now);

    const std::string name = manager.activeSceneName();
    // A fresh source, so prefabs are read again too; it replaces the old one only if the scene
    // builds from it.
    auto source = std::make_unique<SceneFileSource>(assetsDir_, manager.buildList());
    std::string error;
    std::unique_ptr<ParsedScene> parsed = source->parse(name, error);
    std::unique_ptr<Scene> trial =
        parsed ? source->build(*parsed, name, manager.activeSceneBuildIndex(), error) : nullptr;
    if (!trial) {
        refusal_ = error;
        Log::error("Scene \"" + name + "\" changed on disk and was refused:\n" + error);
        showFaults();
        return false;
    }
    trial.reset();
    refusal_.clear();
    manager.setSource(std::move(source));
    Log::info("Scene \"" + name + "\" changed on disk: reloaded");
    return manager.loadNow(name);
}

void SceneHotReload::showFaults() {
    Scene* scene = engine_.activeScene();
    if (!scene) return;
    SceneObject* shown = scene->findRoot(kFaultsObject);
    if (!shown) {
        shown = &scene->createObject(kFaultsObject);
        shown->addComponent<Canvas>().setSortOrder(kFaultsSortOrder);
        fillParent(*shown, {0, 0});
        SceneObject& text = scene->createObject("Faults", &shown->transform());
        fillParent(text, {24, 24});
        Text& label = text.addComponent<Text>();
        label.setFontSize(18);
        label.setColor({1.0f, 0.35f, 0.3f, 1.0f});
    }
    shown->transform().child(0).object().get<Text>()->setText(
        "The changed scene was not loaded:\n" + refusal_);
}

}  // namespace busway
