#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace busway {

class Engine;

// Reloads the running scene when its file or a prefab changes on disk, so a level author sees an
// edit at once. A change that does not load is refused: the running scene stays, and the faults
// (file:line:column: message) show over it and in the log until a later change loads.
class SceneHotReload {
  public:
    static constexpr double kPollSeconds = 0.5;
    // The object that shows a refused change's faults in the running scene.
    static constexpr const char* kFaultsObject = "SceneReloadFaults";

    SceneHotReload(Engine& engine, std::string assetsDir);

    // Looks at the files at most every kPollSeconds of real time.
    void poll(double realTime);
    // Looks at the files now; true when the running scene was reloaded.
    bool reloadIfChanged();
    // The faults of the last refused change; empty once a change loads.
    const std::string& refusal() const { return refusal_; }

  private:
    using Stamps = std::map<std::filesystem::path, std::filesystem::file_time_type>;
    Stamps stamps() const;
    void showFaults();

    Engine& engine_;
    std::string assetsDir_;
    Stamps seen_;
    double lastPoll_ = 0;
    std::string refusal_;
};

}  // namespace busway
