/*
 * Gives loader tests two component types, a temporary assets folder and a helper that loads a
 * scene. A test registers the types, writes scene and prefab files through TempAssets and calls
 * loadScene with a source. LoaderProbe then shows the outcome: its fields hold what was bound, and
 * its counters tell which hooks and methods ran.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Describe.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/scenefile/SceneFileSource.h"

namespace busway::test {

// A plain component (no enabled flag) for component references.
struct LoaderMark : Component {
    BUSWAY_COMPONENT(LoaderMark)
    int id = 0;
    static void describe(Describe<LoaderMark>& d) { d.field("id", &LoaderMark::id); }
};

// A script with one field of each kind the loader binds, and hooks it counts.
struct LoaderProbe : Script {
    BUSWAY_COMPONENT(LoaderProbe)
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> list;
    Ref<LoaderMark> mark;
    Ref<LoaderProbe> peer;
    EventList onHit;
    PrefabRef spawn;
    SceneName next;
    AudioClipRef clip;

    // These members are not listed in describe(): they are results for a test to read, not fields
    // to bind.
    int hits = 0;
    std::vector<std::string> said;
    int created = 0, enabledCount = 0, started = 0;

    void Hit() { ++hits; }
    void Say(std::string text) { said.push_back(std::move(text)); }
    void onCreate() override { ++created; }
    void onEnable() override { ++enabledCount; }
    // Invoking onHit here lets a test see from hits or said whether the calls bound to the event
    // were wired up.
    void onStart() override {
        ++started;
        onHit.invoke();
    }

    static void describe(Describe<LoaderProbe>& d) {
        d.field("count", &LoaderProbe::count);
        d.field("speed", &LoaderProbe::speed);
        d.field("label", &LoaderProbe::label);
        d.field("offset", &LoaderProbe::offset);
        d.field("target", &LoaderProbe::target);
        d.field("list", &LoaderProbe::list);
        d.field("mark", &LoaderProbe::mark);
        d.field("peer", &LoaderProbe::peer);
        d.field("onHit", &LoaderProbe::onHit);
        d.field("spawn", &LoaderProbe::spawn);
        d.field("next", &LoaderProbe::next);
        d.field("clip", &LoaderProbe::clip);
        d.method("Hit", &LoaderProbe::Hit);
        d.method("Say", &LoaderProbe::Say);
    }
};

inline void registerLoaderTypes() {
    registerType<LoaderMark>();
    registerType<LoaderProbe>();
}

// A throwaway assets folder (<tmp>/<unique>/assets), removed with the fixture.
class TempAssets {
  public:
    TempAssets() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the real folder name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "busway-scenefile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        top_ = pattern;
        dir_ = (top_ / "assets").string();
        std::filesystem::create_directories(std::filesystem::path(dir_) / "scenes");
    }
    ~TempAssets() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& dir() const { return dir_; }
    std::filesystem::path top() const { return top_; }

    // Binary mode keeps line endings as given. The stream closes at the end of its statement, so
    // the file can be read as soon as this returns.
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = std::filesystem::path(dir_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void scene(const std::string& name, const std::string& text) const {
        write("scenes/" + name + ".json", text);
    }
    void prefab(const std::string& name, const std::string& text) const {
        write("prefabs/" + name + ".json", text);
    }

  private:
    std::filesystem::path top_;
    std::string dir_;
};

// Parses and builds one scene of `source`; the faults land in `error`.
inline std::unique_ptr<Scene> loadScene(SceneFileSource& source, const std::string& name,
                                        std::string& error) {
    // Clears faults left from an earlier load, so that the text afterwards belongs to this one.
    error.clear();
    std::unique_ptr<ParsedScene> parsed = source.parse(name, error);
    if (!parsed) return nullptr;
    const auto& list = source.buildList();
    // The index is the scene's place in the build list. A name that is not listed gets one past
    // the end, such as 2 for a list of two.
    const int index = static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    return source.build(*parsed, name, index, error);
}

}  // namespace busway::test
