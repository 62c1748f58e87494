/*
 * Works out from the environment which GL libraries a window will need and opens them on a worker
 * thread. The choice is a plain value made by choose, and the worker gets its own copy, so it
 * reads no environment variables here itself. The handles are never closed, which is what keeps
 * the libraries in the process for later loads.
 */
#include "platform/render/GlDriverPreload.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace busway {
namespace {

constexpr const char* kGlDispatchLibrary = "libGL.so.1";
constexpr const char* kMesaGlxLibrary = "libGLX_mesa.so.0";

// As the GL loaders open them: the dispatch library and the driver bound at once (the driver
// globally, as Mesa opens it); a library that cannot bind every symbol now is opened lazily, as
// its loader would. Mesa's own later opens find them loaded, bound as they were here.
void* open(const std::string& library, int scope) {
    if (void* handle = ::dlopen(library.c_str(), RTLD_NOW | scope)) return handle;
    return ::dlopen(library.c_str(), RTLD_LAZY | scope);
}

// An empty result on failure leaves driverFolders with only driversPath to go by.
std::string folderOf(void* handle) {
    char origin[PATH_MAX] = {};
    return ::dlinfo(handle, RTLD_DI_ORIGIN, origin) == 0 ? origin : "";
}

void load(const GlDriverLibraries& libraries) {
    // The result is ignored: Mesa's libraries are still tried when this one fails to open.
    open(libraries.gl, RTLD_LOCAL);
    if (!libraries.mesaGlx) return;
    const int binding = libraries.ownSymbolsFirst ? RTLD_DEEPBIND : 0;
    void* glx = open(*libraries.mesaGlx, RTLD_LOCAL | binding);
    if (!glx) return;
    // The first folder with a readable driver ends the search, even if opening that driver fails.
    for (const std::string& folder : libraries.driverFolders(folderOf(glx))) {
        const std::string driver = folder + "/" + kMesaDriverFile;
        if (::access(driver.c_str(), R_OK) == 0) {
            open(driver, RTLD_GLOBAL | binding);
            return;
        }
    }
}

}  // namespace

GlDriverLibraries GlDriverLibraries::choose(const EnvironmentLookup& env) {
    GlDriverLibraries chosen;
    const std::optional<std::string> gl = env("SDL_VIDEO_GL_DRIVER");
    chosen.gl = gl && !gl->empty() ? *gl : kGlDispatchLibrary;
    const std::optional<std::string> vendor = env("__GLX_VENDOR_LIBRARY_NAME");
    // An empty variable counts as unset here, as it does for the others.
    if (!vendor || vendor->empty() || *vendor == "mesa") chosen.mesaGlx = kMesaGlxLibrary;
    const std::optional<std::string> drivers = env("LIBGL_DRIVERS_PATH");
    if (drivers && !drivers->empty()) chosen.driversPath = drivers;
    const auto set = [&](const char* name) {
        const std::optional<std::string> value = env(name);
        return value && !value->empty();
    };
    chosen.ownSymbolsFirst = !kSanitizerRuntime && !set("LD_PRELOAD") && !set("LD_AUDIT");
    return chosen;
}

// Empty entries are skipped, so "/a::/b" gives "/a" and "/b". A driversPath of only colons gives
// no folders at all, without falling back to mesaFolder.
std::vector<std::string> GlDriverLibraries::driverFolders(const std::string& mesaFolder) const {
    std::vector<std::string> folders;
    if (driversPath) {
        std::size_t from = 0;
        while (from <= driversPath->size()) {
            // The last entry has no colon after it; find then returns npos, which is cut to the
            // length, and the next from ends the loop.
            const std::size_t to = std::min(driversPath->find(':', from), driversPath->size());
            if (to > from) folders.push_back(driversPath->substr(from, to - from));
            from = to + 1;
        }
        return folders;
    }
    if (!mesaFolder.empty()) folders.push_back(mesaFolder + "/dri");
    return folders;
}

GlDriverPreload::GlDriverPreload(GlDriverLibraries libraries)
    : worker_([libraries = std::move(libraries)] { load(libraries); }) {}

// Destroying a thread that is still joinable would end the process, so this may block until
// loading is done.
GlDriverPreload::~GlDriverPreload() {
    worker_.join();
}

GlDriverLibraries GlDriverPreload::fromEnvironment() {
    return GlDriverLibraries::choose([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

}  // namespace busway
