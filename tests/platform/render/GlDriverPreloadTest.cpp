/*
 * Checks which GL libraries are picked from environment variables, where the driver is looked for,
 * and that the preload leaves them in the process. The choice tests read a map in place of the
 * real environment, so the variables of the shell they run in do not matter. The last test carries
 * a choice through to the dynamic loader and needs Mesa installed.
 */
#include "platform/render/GlDriverPreload.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <map>

namespace busway {
namespace {

EnvironmentLookup environment(std::map<std::string, std::string> values) {
    // The map moves into the closure, so the lookup owns its values after this returns. A missing
    // name gives nullopt and a variable set to nothing gives an empty string, which lets the cases
    // test both.
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

TEST(GlDriverLibraries, FollowTheEnvironmentAsSdlAndTheGlVendorsRead) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::string gl;
        std::optional<std::string> mesaGlx;
        // Rows that leave this out expect true, except in a build with a sanitizer runtime; the
        // preload and audit rows expect false in either build.
        bool ownSymbolsFirst = !kSanitizerRuntime;
    };
    const Case cases[] = {
        {"nothing set", {}, "libGL.so.1", "libGLX_mesa.so.0"},
        {"SDL told another GL", {{"SDL_VIDEO_GL_DRIVER", "libOther.so"}}, "libOther.so",
         "libGLX_mesa.so.0"},
        {"SDL's variable empty", {{"SDL_VIDEO_GL_DRIVER", ""}}, "libGL.so.1", "libGLX_mesa.so.0"},
        {"Mesa chosen", {{"__GLX_VENDOR_LIBRARY_NAME", "mesa"}}, "libGL.so.1",
         "libGLX_mesa.so.0"},
        {"another vendor chosen", {{"__GLX_VENDOR_LIBRARY_NAME", "nvidia"}}, "libGL.so.1",
         std::nullopt},
        {"a library preloaded", {{"LD_PRELOAD", "libheaptrack_preload.so"}}, "libGL.so.1",
         "libGLX_mesa.so.0", false},
        {"an audit library", {{"LD_AUDIT", "libaudit.so"}}, "libGL.so.1", "libGLX_mesa.so.0",
         false},
        {"the preload variable empty", {{"LD_PRELOAD", ""}}, "libGL.so.1", "libGLX_mesa.so.0"},
    };
    for (const Case& c : cases) {
        const GlDriverLibraries chosen = GlDriverLibraries::choose(environment(c.env));
        EXPECT_EQ(chosen.gl, c.gl) << c.name;
        EXPECT_EQ(chosen.mesaGlx, c.mesaGlx) << c.name;
        EXPECT_EQ(chosen.ownSymbolsFirst, c.ownSymbolsFirst) << c.name;
    }
}

TEST(GlDriverLibraries, LookForMesasDriverBesideItsGlxLibraryUnlessTheEnvironmentSaysWhere) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::string mesaFolder;
        std::vector<std::string> folders;
    };
    // The value ":/a::/b/dri:" splits at its colons into five pieces, three of them empty, which
    // leaves /a and /b/dri in that order.
    const Case cases[] = {
        {"beside Mesa's GLX", {}, "/usr/lib/x86_64-linux-gnu", {"/usr/lib/x86_64-linux-gnu/dri"}},
        {"Mesa's folder unknown", {}, "", {}},
        {"one folder given", {{"LIBGL_DRIVERS_PATH", "/opt/mesa/dri"}}, "/usr/lib",
         {"/opt/mesa/dri"}},
        {"several, empty ones skipped", {{"LIBGL_DRIVERS_PATH", ":/a::/b/dri:"}}, "/usr/lib",
         {"/a", "/b/dri"}},
        {"an empty variable is unset", {{"LIBGL_DRIVERS_PATH", ""}}, "/usr/lib", {"/usr/lib/dri"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlDriverLibraries::choose(environment(c.env)).driverFolders(c.mesaFolder),
                  c.folders)
            << c.name;
}

bool loaded(const std::string& library) {
    // RTLD_NOLOAD gives a handle only if the library is already resident, so asking loads nothing.
    // The handle still adds a reference, which the close gives back.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}

// This machine's GL is Mesa's (the tests draw with its software rasteriser): once the preload is
// done, its GLX library and its driver are in the process. The tests' own contexts come through
// EGL, which never loads Mesa's GLX library.
TEST(GlDriverPreload, LeavesMesasGlxLibraryAndItsDriverLoaded) {
    const GlDriverLibraries libraries = GlDriverLibraries::choose(environment({}));
    { const GlDriverPreload preload(libraries); }
    // The preload object is already destroyed here, so the libraries have to outlive it. The
    // assert also guards the handle that dlinfo needs next.
    ASSERT_TRUE(loaded(*libraries.mesaGlx));
    void* glx = ::dlopen(libraries.mesaGlx->c_str(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_DI_ORIGIN copies the library's folder without being told the buffer's size, so there
    // has to be room for the longest path.
    char folder[4096] = {};
    ASSERT_EQ(::dlinfo(glx, RTLD_DI_ORIGIN, folder), 0);
    ::dlclose(glx);
    EXPECT_TRUE(loaded(libraries.driverFolders(folder).at(0) + "/" + kMesaDriverFile));
    EXPECT_TRUE(loaded(libraries.gl));
}

}  // namespace
}  // namespace busway
