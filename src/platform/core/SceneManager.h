#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace busway {

class Engine;
class Scene;

// A scene file read and parsed, not yet built into objects.
class ParsedScene {
  public:
    virtual ~ParsedScene() = default;
};

// Where scenes come from. parse() may run on a worker thread; build() runs on the main thread.
// Both report faults as text (file:line:column lines) and return nullptr.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual std::unique_ptr<ParsedScene> parse(const std::string& sceneName,
                                               std::string& error) = 0;
    virtual std::unique_ptr<Scene> build(ParsedScene& parsed, const std::string& sceneName,
                                         int buildIndex, std::string& error) = 0;
};

// An asynchronous load. Progress runs over a fixed number of frames (so runs repeat exactly),
// holds at 0.9 until the scene is built and activation is allowed, and reads 1 once active.
class LoadOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // False when the scene could not be loaded (it is then done, and the current scene stays).
    bool succeeded() const { return succeeded_; }
    bool allowActivation = true;

    static constexpr int kFrames = 10;

  private:
    friend class SceneManager;
    std::string sceneName_;
    int buildIndex_ = -1;
    int framesElapsed_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
    bool succeeded_ = false;
    std::future<std::unique_ptr<ParsedScene>> parsing_;
    std::string parseError_;
    std::unique_ptr<Scene> built_;
};

// The build list and scene loading by name or build index.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void setSource(std::unique_ptr<SceneSource> source);
    void setBuildList(std::vector<std::string> scenes);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view name) const;  // -1 when not in the list

    // Replaces the scene at the end of the frame. A name outside the build list logs one line
    // and the current scene stays.
    void load(std::string_view name);
    void load(int buildIndex);
    std::shared_ptr<LoadOperation> loadAsync(std::string_view name);
    std::shared_ptr<LoadOperation> loadAsync(int buildIndex);

    // Loads and activates at once (start-up, tests); false with the fault in the log.
    bool loadNow(std::string_view name);

    // True while a load waits for the end of the frame or an asynchronous one runs.
    bool loading() const { return pendingLoad_ >= 0 || !operations_.empty(); }

    std::string activeSceneName() const;
    int activeSceneBuildIndex() const;

    // Called by the engine at the end of every frame.
    void endOfFrame();

  private:
    bool checkName(std::string_view name, int& index) const;
    std::unique_ptr<Scene> parseAndBuild(const std::string& name, int index);
    void advance(LoadOperation& op);
    void activate(std::unique_ptr<Scene> scene);

    Engine& engine_;
    std::unique_ptr<SceneSource> source_;
    std::vector<std::string> buildList_;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<LoadOperation>> operations_;
};

}  // namespace busway
