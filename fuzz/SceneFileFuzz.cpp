// Feeds any bytes to the scene-file reader as a scene of a real assets folder (its prefabs
// included), then builds what parses. Faults are fine; a crash, a hang or a sanitizer report is
// not.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/scenefile/SceneFileSource.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = "Fuzz";

struct Workspace {
    fs::path assets;
    busway::SettingsStore store;
    busway::Engine engine{store};
    std::unique_ptr<busway::SceneFileSource> source;

    Workspace() {
        busway::registerAllTypes();
        busway::Log::setEcho(false);
        std::string pattern = (fs::temp_directory_path() / "busway-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        assets = fs::path(pattern) / "assets";
        fs::create_directories(assets / "scenes");
        // The real prefabs, so instances in the input find something to copy.
        fs::create_directory_symlink(fs::absolute(BUSWAY_ASSETS_DIR "/prefabs"),
                                     assets / "prefabs");
        source = std::make_unique<busway::SceneFileSource>(assets.string(),
                                                           std::vector<std::string>{kScene});
    }
    ~Workspace() { fs::remove_all(assets.parent_path()); }
};

Workspace& workspace() {
    static Workspace made;
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Workspace& w = workspace();
    std::ofstream(w.assets / "scenes" / (std::string(kScene) + ".json"), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    std::unique_ptr<busway::ParsedScene> parsed = w.source->parse(kScene, error);
    if (parsed) w.source->build(*parsed, kScene, 0, error);
    busway::Log::clear();
    return 0;
}
