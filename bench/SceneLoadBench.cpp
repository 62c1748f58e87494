/*
 * Times how long a generated scene takes to load from disk, as a whole and split into parsing its
 * text and building its objects. The scene and the one prefab it uses are written once, on first
 * use, to a temporary folder that the three benchmarks share, each reading it through its own
 * SceneFileSource. The two component types exist to give the loader plain values, references,
 * lists and an event binding to fill in. Freeing the results is kept off the clock, and a load
 * that fails ends its benchmark with the loader's message.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Describe.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/scenefile/SceneFileSource.h"

namespace busway {
namespace {

struct BenchTag : Component {
    BUSWAY_COMPONENT(BenchTag)
    int id = 0;
    std::string label;
    // The names given here are the keys that the scene and prefab text use, so renaming one means
    // changing item() or the crate text too.
    static void describe(Describe<BenchTag>& d) {
        d.field("id", &BenchTag::id);
        d.field("label", &BenchTag::label);
    }
};

struct BenchMover : Script {
    BUSWAY_COMPONENT(BenchMover)
    float speed = 0.0f;
    glm::vec3 axis{0.0f};
    // Written in the text as an object path, just like the tag below; the declared type decides
    // whether the object itself or its BenchTag is wanted.
    Ref<SceneObject> target;
    Ref<BenchTag> tag;
    std::vector<Ref<SceneObject>> route;
    EventList onArrive;
    void Arrive() {}
    static void describe(Describe<BenchMover>& d) {
        d.field("speed", &BenchMover::speed);
        d.field("axis", &BenchMover::axis);
        d.field("target", &BenchMover::target);
        d.field("tag", &BenchMover::tag);
        d.field("route", &BenchMover::route);
        d.field("onArrive", &BenchMover::onArrive);
        // Registered by name because the onArrive entries in the text bind to "Arrive"; its empty
        // body is enough, as no benchmark here runs a frame.
        d.method("Arrive", &BenchMover::Arrive);
    }
};

constexpr int kAreas = 100;
constexpr int kItemsPerArea = 19;  // 100 areas + 1900 items = 2000 objects

// Of the indices 0 to 18, the five 0, 4, 8, 12 and 16 become crates, so the scene has 500 prefab
// instances and 1,400 written-out items. Both kinds carry a BenchTag, so a tag reference may land
// on either.
std::string item(int area, int index) {
    const std::string name = "\"Item" + std::to_string(index) + "\"";
    // Every fourth item is a prefab instance with an override; the rest are written out.
    if (index % 4 == 0)
        return "{\"prefab\": \"crate\", \"name\": " + name +
               ", \"overrides\": {\":BenchTag\": {\"id\": " + std::to_string(index) + "}}}";
    // The wrap keeps each path pointing at an object that exists: items in Area99 target Area0,
    // and the tag of Item18 names Item0 of its own area. Most targets lie further on in the text
    // than the item naming them.
    const std::string next = "Area" + std::to_string((area + 1) % kAreas);
    return "{\"name\": " + name + ", \"tag\": \"Item\", \"transform\": {\"position\": [" +
           std::to_string(area) + ", 0, " + std::to_string(index) +
           "], \"rotation\": [0, 90, 0]}, \"components\": ["
           "{\"type\": \"BenchTag\", \"id\": " +
           std::to_string(index) +
           ", \"label\": \"item\"}, "
           "{\"type\": \"BenchMover\", \"speed\": 2.5, \"axis\": [0, 1, 0], "
           "\"target\": \"@" +
           next + "/Item" + std::to_string(index) +
           "\", "
           "\"tag\": \"@Area" +
           std::to_string(area) + "/Item" + std::to_string((index + 1) % kItemsPerArea) +
           "\", "
           "\"route\": [\"@" +
           next +
           "\", \"@.\"], "
           "\"onArrive\": [{\"target\": \"@.\", \"method\": \"Arrive\"}]}]}";
}

std::string sceneText() {
    std::string text = "{\"version\": 1, \"objects\": [\n";
    for (int area = 0; area < kAreas; ++area) {
        text += "  {\"name\": \"Area" + std::to_string(area) + "\", \"children\": [\n";
        for (int index = 0; index < kItemsPerArea; ++index)
            text += "    " + item(area, index) + (index + 1 < kItemsPerArea ? ",\n" : "\n");
        // JSON allows no comma after the last element, hence the check here and for the items.
        text += std::string("  ]}") + (area + 1 < kAreas ? ",\n" : "\n");
    }
    return text + "]}\n";
}

// A temporary assets folder with the generated scene and its prefab, removed at exit.
class BenchAssets {
  public:
    BenchAssets() {
        // Both types are registered before any source parses text that names them.
        registerType<BenchTag>();
        registerType<BenchMover>();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "busway-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        top_ = pattern;
        const std::filesystem::path assets = top_ / "assets";
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directories(assets / "prefabs");
        // The temporary stream closes at the end of the statement, so the file is flushed before
        // anything reads it.
        std::ofstream(assets / "scenes" / "Big.json") << sceneText();
        std::ofstream(assets / "prefabs" / "crate.json")
            << R"({"name": "crate", "components": [{"type": "BenchTag"},
                 {"type": "BenchMover", "target": "@.", "tag": "@."}]})";
        dir_ = assets.string();
    }
    ~BenchAssets() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
    }
    const std::string& dir() const { return dir_; }

  private:
    std::filesystem::path top_;
    std::string dir_;
};

BenchAssets& assets() {
    // Built on the first call, so a run whose filter picks none of these benchmarks writes no
    // files.
    static BenchAssets made;
    return made;
}

void failOn(benchmark::State& state, const std::string& error) {
    state.SkipWithError(error.substr(0, 500).c_str());
}

// Releasing the parsed text and the built scene is not part of loading; it is left out.
template <class T>
void releaseUntimed(benchmark::State& state, std::unique_ptr<T>& made) {
    state.PauseTiming();
    made.reset();
    state.ResumeTiming();
}

// Parse and build of the whole 2,000-object scene, as a load does (prefab templates warm).
void BM_SceneLoad(benchmark::State& state) {
    SceneFileSource source(assets().dir(), {"Big"});
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<ParsedScene> parsed = source.parse("Big", error);
        // A failed parse leaves scene null as well, so the single check below covers both steps.
        std::unique_ptr<Scene> scene = parsed ? source.build(*parsed, "Big", 0, error) : nullptr;
        if (!scene) return failOn(state, error);
        releaseUntimed(state, scene);
        releaseUntimed(state, parsed);
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// Reading and parsing the file alone (the part that may run on a worker thread).
void BM_SceneParse(benchmark::State& state) {
    SceneFileSource source(assets().dir(), {"Big"});
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<ParsedScene> parsed = source.parse("Big", error);
        if (!parsed) return failOn(state, error);
        releaseUntimed(state, parsed);
    }
}
BENCHMARK(BM_SceneParse)->Unit(benchmark::kMillisecond);

// Building objects from a parsed file alone (the main thread's part).
void BM_SceneBuild(benchmark::State& state) {
    SceneFileSource source(assets().dir(), {"Big"});
    std::string error;
    // Parsed once before the loop, where the clock is not yet running; every iteration then builds
    // from this same parsed scene.
    std::unique_ptr<ParsedScene> parsed = source.parse("Big", error);
    if (!parsed) return failOn(state, error);
    for (auto _ : state) {
        std::unique_ptr<Scene> scene = source.build(*parsed, "Big", 0, error);
        if (!scene) return failOn(state, error);
        releaseUntimed(state, scene);
    }
}
BENCHMARK(BM_SceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace busway
