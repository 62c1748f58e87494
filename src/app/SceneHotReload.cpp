#include "app/SceneHotReload.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/SceneFileSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// Above every canvas a scene draws.
constexpr int kFaultsSortOrder = 10000;

// A band across the top of the screen, on a dark backdrop that lets the game be seen through it
// and takes no clicks, so the player can still press what lies below.
constexpr float kBandHeight = 170.0f;

UiRect& stretch(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
    UiRect& rect = object.addComponent<UiRect>();
    rect.setAnchorMin(anchorMin);
    rect.setAnchorMax(anchorMax);
    rect.setPivot({0.5f, 1.0f});
    rect.setSizeDelta(size);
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
        stretch(*shown, {0, 0}, {1, 1}, {0, 0});
        SceneObject& band = scene->createObject("Band", &shown->transform());
        stretch(band, {0, 1}, {1, 1}, {0, kBandHeight});
        Image& backdrop = band.addComponent<Image>();
        backdrop.setColor({0.0f, 0.0f, 0.0f, 0.75f});
        backdrop.setRaycastTarget(false);
        SceneObject& text = scene->createObject("Faults", &band.transform());
        stretch(text, {0, 0}, {1, 1}, {-48, -24}).setAnchoredPosition({0, -12});
        Text& label = text.addComponent<Text>();
        label.setFontSize(18);
        label.setColor({1.0f, 0.45f, 0.4f, 1.0f});
    }
    shown->getInChildren<Text>()->setText("The changed scene was not loaded:\n" + refusal_);
}

}  // namespace busway
