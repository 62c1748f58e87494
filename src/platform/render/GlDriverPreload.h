#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace busway {

// Reads one variable of the environment; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

// Which GL libraries a window's context will load, as the environment chooses them.
struct GlDriverLibraries {
    // What the window's GL is loaded from: SDL_VIDEO_GL_DRIVER, else the GL dispatch library.
    std::string gl;
    // Mesa's GLX library; none when the environment names another GL vendor.
    std::optional<std::string> mesaGlx;
    // LIBGL_DRIVERS_PATH: the folders Mesa looks in for its drivers instead of its own.
    std::optional<std::string> driversPath;
    // Whether Mesa's libraries bind to their own dependencies before the process's libraries
    // (RTLD_DEEPBIND). The driver and its compiler bind some 13,000 symbols, and each lookup
    // otherwise searches the sixty-odd libraries SDL brought in first: about a third of the
    // load. On Debian the two sets define nothing in common but a template copy and a BSD
    // function neither calls. Off where something stands in for the process's functions (a
    // sanitizer's runtime, or LD_PRELOAD and LD_AUDIT: heaptrack, valgrind), whose versions the
    // driver must call too.
    bool ownSymbolsFirst = false;

    static GlDriverLibraries choose(const EnvironmentLookup& env);
    // Where Mesa's driver is looked for, most wanted first: the folders of driversPath, else
    // the "dri" folder beside Mesa's GLX library (in `mesaFolder`).
    std::vector<std::string> driverFolders(const std::string& mesaFolder) const;
};

// Built with a sanitizer, whose runtime replaces malloc and friends for every library.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerRuntime = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr bool kSanitizerRuntime = true;
#else
inline constexpr bool kSanitizerRuntime = false;
#endif
#else
inline constexpr bool kSanitizerRuntime = false;
#endif

// Mesa's drivers are one shared library under many names (swrast_dri.so, iris_dri.so, ...);
// the software one is there wherever Mesa's GL is.
inline constexpr const char* kMesaDriverFile = "swrast_dri.so";

// Loads the window's GL libraries and Mesa's driver on a worker while the caller connects to
// the display. Loading and relocating the driver (and the shader compiler
// it links) is most of what opening a GL window costs; done here, the window's own loads find
// them in the process already. Nothing is initialised: a library that is missing is skipped and
// the window reports what really fails. They stay loaded for the process's life, as the GL
// stack keeps them anyway. On a machine whose GL is not Mesa's, the driver is loaded for
// nothing, on the worker.
class GlDriverPreload {
  public:
    explicit GlDriverPreload(GlDriverLibraries libraries);
    ~GlDriverPreload();  // waits for the worker
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    // The libraries the process's environment chooses.
    static GlDriverLibraries fromEnvironment();

  private:
    std::thread worker_;
};

}  // namespace busway
