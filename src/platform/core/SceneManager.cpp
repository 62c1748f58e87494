/*
 * Switches scenes by name or build index, either at once, at the end of the frame, or over several
 * frames with the parsing on a worker thread. Requests are checked against the build list, and a
 * refused scene is logged while the current one stays. Parsed data is built into a scene on the
 * calling side, and every route ends in activate, which hands the scene to the engine. endOfFrame
 * must be called once per frame, since it carries out the pending load and moves the running
 * operations along.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FreedMemory.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace busway {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
    // Worker parses finish before their futures go.
    for (auto& op : operations_)
        if (op->parsing_.valid()) op->parsing_.wait();
}

void SceneManager::setSource(std::unique_ptr<SceneSource> source) {
    source_ = std::move(source);
}

void SceneManager::setBuildList(std::vector<std::string> scenes) {
    buildList_ = std::move(scenes);
}

// Gives the first match if a name is listed twice, and -1 if it is absent.
int SceneManager::buildIndexOf(std::string_view name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

bool SceneManager::checkName(std::string_view name, int& index) const {
    index = buildIndexOf(name);
    if (index < 0) {
        Log::error("Scene \"" + std::string(name) +
                   "\" is not in the build list; the current scene stays");
        return false;
    }
    return true;
}

// Only notes the request, so the running scene survives until the frame ends. A later valid
// request in the same frame replaces an earlier one; an unknown name leaves the earlier one
// standing.
void SceneManager::load(std::string_view name) {
    int index;
    if (checkName(name, index)) pendingLoad_ = index;
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("Scene build index " + std::to_string(buildIndex) +
                   " is not in the build list (" + std::to_string(buildList_.size()) +
                   " scenes); the current scene stays");
        return;
    }
    pendingLoad_ = buildIndex;
}

std::shared_ptr<LoadOperation> SceneManager::loadAsync(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        // Called only to log the error; the name is already known to be missing.
        checkName(name, index);
        // The caller gets a finished operation rather than null, and it never enters the list that
        // endOfFrame works through.
        auto failed = std::make_shared<LoadOperation>();
        failed->sceneName_ = name;
        failed->done_ = true;
        return failed;
    }
    return loadAsync(index);
}

std::shared_ptr<LoadOperation> SceneManager::loadAsync(int buildIndex) {
    auto op = std::make_shared<LoadOperation>();
    op->buildIndex_ = buildIndex;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()) || !source_) {
        load(buildIndex);  // logs why
        pendingLoad_ = -1;
        op->done_ = true;
        return op;
    }
    op->sceneName_ = buildList_[buildIndex];
    SceneSource* source = source_.get();
    const std::string name = op->sceneName_;
    // The worker writes its error through this raw pointer. The operation outlives it because
    // operations_ holds a reference until the operation is done, which comes only after its future
    // has been collected.
    LoadOperation* raw = op.get();
    op->parsing_ = std::async(
        std::launch::async, [source, name, raw] { return source->parse(name, raw->parseError_); });
    operations_.push_back(op);
    return op;
}

std::unique_ptr<Scene> SceneManager::parseAndBuild(const std::string& name, int index) {
    if (!source_) {
        Log::error("Scene \"" + name + "\" cannot load: no scene source is set");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<ParsedScene> parsed = source_->parse(name, error);
    std::unique_ptr<Scene> scene = parsed ? source_->build(*parsed, name, index, error) : nullptr;
    if (!scene) Log::error("Scene \"" + name + "\" was refused:\n" + error);
    return scene;
}

// Parses, builds and activates before returning, without touching a pending load, which still runs
// at the end of the frame.
bool SceneManager::loadNow(std::string_view name) {
    int index;
    if (!checkName(name, index)) return false;
    std::unique_ptr<Scene> scene = parseAndBuild(std::string(name), index);
    if (!scene) return false;
    activate(std::move(scene));
    return true;
}

// The swap comes first, since trimming can only return memory that is already free. The allocator
// limits follow once a scene is in; setting them again at later loads repeats the same values.
void SceneManager::activate(std::unique_ptr<Scene> scene) {
    engine_.replaceActiveScene(std::move(scene));
    returnFreedMemory();
    returnLargeBlocksAtOnce();
}

// Runs one frame's step of an operation: progress only, then the build, then activation once it is
// allowed. If kFrames were 10, the third call would set 0.27 and the tenth would build.
void SceneManager::advance(LoadOperation& op) {
    op.framesElapsed_ += 1;
    if (!op.built_ && op.framesElapsed_ < LoadOperation::kFrames) {
        op.progress_ = 0.9f * static_cast<float>(op.framesElapsed_) / LoadOperation::kFrames;
        return;
    }
    if (!op.built_) {
        // The last step waits for the worker, so the schedule never depends on thread timing.
        std::unique_ptr<ParsedScene> parsed = op.parsing_.get();
        // Read only after get() has returned, when the worker has finished writing it. If parsing
        // failed, this is the reason that gets logged.
        std::string error = op.parseError_;
        if (parsed) op.built_ = source_->build(*parsed, op.sceneName_, op.buildIndex_, error);
        op.progress_ = 0.9f;
        if (!op.built_) {
            Log::error("Scene \"" + op.sceneName_ + "\" was refused:\n" + error);
            op.done_ = true;
            return;
        }
    }
    // While activation is held back, the built scene waits here at 0.9 and this test repeats every
    // frame.
    if (!op.allowActivation) return;
    // The flags are set before activating, so hooks of the new scene already see the operation as
    // finished.
    op.progress_ = 1.0f;
    op.done_ = true;
    op.succeeded_ = true;
    activate(std::move(op.built_));
}

void SceneManager::endOfFrame() {
    if (pendingLoad_ >= 0) {
        // Cleared before the load runs, so a load requested by the new scene's hooks is kept for
        // the next frame instead of being wiped.
        const int index = std::exchange(pendingLoad_, -1);
        if (std::unique_ptr<Scene> scene = parseAndBuild(buildList_[index], index))
            activate(std::move(scene));
    }
    // Copy: activating a scene may start new loads from its hooks.
    auto operations = operations_;
    for (auto& op : operations)
        if (!op->done_) advance(*op);
    // Works on the real list, not the copy, so operations started during activation stay and get
    // their first step next frame.
    std::erase_if(operations_, [](const auto& op) { return op->done_; });
}

std::string SceneManager::activeSceneName() const {
    return engine_.activeScene() ? engine_.activeScene()->name() : std::string();
}

// Gives -1 when no scene is active, the same value buildIndexOf uses for an unknown name.
int SceneManager::activeSceneBuildIndex() const {
    return engine_.activeScene() ? engine_.activeScene()->buildIndex() : -1;
}

}  // namespace busway
