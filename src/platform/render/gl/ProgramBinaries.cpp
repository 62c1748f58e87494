/*
 * Stores linked GL programs on disk and loads them back to spare a compile. A file holds the
 * driver's format code followed by the raw binary, under a name hashed from the sources, so
 * changed sources lead to another file. The order is load(), and if that returns false, prepare(),
 * link and save(). All three do nothing while no folder is set or the context offers no binary
 * format.
 */
#include "platform/render/gl/ProgramBinaries.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ShaderBinaries.h"

namespace busway::programBinaries {

std::string& folder() {
    static std::string path;
    return path;
}

namespace {

namespace fs = std::filesystem;

bool supported() {
    // Asked once and remembered, so the first call needs a current GL context.
    static const bool has = [] {
        const bool api = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 ||
                         epoxy_has_gl_extension("GL_ARB_get_program_binary");
        if (!api) return false;
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        // A driver may have the calls and still offer no format to store.
        return formats > 0;
    }();
    return has;
}

bool active() {
    // The folder is tested first, so without one no GL query is made.
    return !folder().empty() && supported();
}

// Named only by a hash of the sources (FNV-1a), so nothing outside the game picks the path.
fs::path fileFor(std::string_view sources) {
    std::uint64_t hash = 14695981039346656037ull;
    // Reading bytes as unsigned keeps values above 127 from being sign-extended into the hash; the
    // multiplication is meant to wrap at 64 bits.
    for (unsigned char c : sources) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return fs::path(folder()) / name;
}

}  // namespace

bool load(GLuint program, std::string_view sources) {
    if (!active()) return false;
    std::ifstream in(fileFor(sources), std::ios::binary);
    GLenum format = 0;
    // A missing file ends here too, since reading from an unopened stream fails.
    if (!in.read(reinterpret_cast<char*>(&format), sizeof format)) return false;
    const std::vector<char> binary((std::istreambuf_iterator<char>(in)), {});
    if (binary.empty()) return false;
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = GL_FALSE;
    // A refused binary shows up as a false link status, and the caller can still compile into the
    // same program object.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void prepare(GLuint program) {
    if (active()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void save(GLuint program, std::string_view sources) {
    if (!active()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    glGetProgramBinary(program, length, nullptr, &format, binary.data());
    const fs::path path = fileFor(sources);
    // Written aside and renamed over, so a run killed meanwhile never leaves half a binary.
    const fs::path written = fs::path(path).concat(".new");
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&format), sizeof format);
        out.write(binary.data(), length);
        // The stream remembers earlier failures, so this one test also catches a folder that could
        // not be created or a write that failed.
        if (!out.flush()) {
            Log::info("shader binaries: cannot write " + written.string() +
                      "; they are compiled again next run");
            return;
        }
    }
    fs::rename(written, path, ec);
    // A failed rename leaves an earlier binary in place and drops the new one.
    if (ec) fs::remove(written, ec);
}

}  // namespace busway::programBinaries

namespace busway {

// Affects later loads and saves, so it belongs before the first program is made.
void keepShaderBinariesIn(std::string folder) {
    programBinaries::folder() = std::move(folder);
}

}  // namespace busway
