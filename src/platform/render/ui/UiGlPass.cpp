/*
 * Uploads the textures of a draw list and issues its quads as indexed triangles. On each draw the
 * GPU copies are first brought in line with the texture store, then the vertices are rebuilt, then
 * the list is cut into runs of equal texture. GL objects and shaders are made on demand, and a
 * failed build is logged and not tried again. The vertex array, the index buffer and the screen
 * uniforms of both programs are shared state that draw prepares before its first draw call.
 */
#include "platform/render/ui/UiGlPass.h"

#include <epoxy/gl.h>

#include <bit>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/GlProgram.h"

namespace busway {
namespace {

// The fill order in fillBuffers, the stride and the attribute offsets in create, and the locations
// in the vertex shader all depend on this layout.
constexpr int kFloatsPerVertex = 8;  // position, uv, colour

// The two stages; GlProgram puts the line that picks desktop GL or GLES in front.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
out vec4 fragColor;
void main() {
    fragColor = texture(image, vUv) * vColor;
}
)";

// Plain rects (the white texture) skip the texture read: most of the UI's area is panels and
// buttons, and a software rasteriser pays for every read.
constexpr const char* kSolidFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Puts a GL capability back as it was when the pass began.
class KeptCapability {
  public:
    // The old state is read in the initialiser list, before set changes it.
    KeptCapability(GLenum capability, bool wanted)
        : capability_(capability), was_(glIsEnabled(capability) == GL_TRUE) {
        set(wanted);
    }
    ~KeptCapability() { set(was_); }

  private:
    void set(bool on) const { on ? glEnable(capability_) : glDisable(capability_); }

    GLenum capability_;
    bool was_;
};

}  // namespace

UiGlPass::UiGlPass() = default;

UiGlPass::~UiGlPass() {
    // Before a first successful draw the map is empty and the names are 0, so a pass that never
    // drew makes no GL calls here.
    for (const auto& [id, texture] : uploaded_)
        glDeleteTextures(1, &texture.name);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// The program comes first: if it does not build, no buffers are made and program_ stays null,
// which draw takes as the sign to do nothing.
void UiGlPass::create() {
    try {
        program_ = std::make_unique<GlProgram>("UI painter", kVertexShader, kFragmentShader);
    } catch (const std::exception& error) {
        Log::error(error.what());
        program_.reset();
        return;
    }
    program_->use();
    // A uniform keeps its value with its program, so the sampler is pointed at texture unit 0 just
    // once.
    glUniform1i(program_->uniform("image"), 0);
    screenLocation_ = program_->uniform("screen");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    // The vertex array records this binding, so binding the array later brings the index buffer
    // with it. The GL_ARRAY_BUFFER binding is not recorded that way, which is why fillBuffers
    // binds the vertex buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
}

const GlProgram& UiGlPass::solidProgram(glm::vec2 screen) {
    if (!triedSolid_) {
        // Set before the attempt, so a failing shader is compiled and logged once and not on every
        // frame.
        triedSolid_ = true;
        try {
            solidProgram_ = std::make_unique<GlProgram>("UI painter, plain", kVertexShader,
                                                        kSolidFragmentShader);
            solidScreenLocation_ = solidProgram_->uniform("screen");
            solidProgram_->use();
            // draw sets this uniform before its loop, but only if the program already exists. One
            // made in the middle of a list has to receive the screen here or its first frame would
            // be misplaced.
            glUniform2f(solidScreenLocation_, screen.x, screen.y);
        } catch (const std::exception& error) {
            Log::error(error.what());
        }
    }
    return solidProgram_ ? *solidProgram_ : *program_;
}

void UiGlPass::syncTextures(const UiTextureStore& textures) {
    // Textures that have left the store are deleted first; erase returns the next iterator, so the
    // loop advances by itself only when it keeps an entry.
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (textures.entries().contains(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.name);
        it = uploaded_.erase(it);
    }
    for (const auto& [id, entry] : textures.entries()) {
        auto [slot, isNew] = uploaded_.try_emplace(id);
        Uploaded& texture = slot->second;
        // A new slot has no GL texture yet, so it goes on to the upload whatever version the entry
        // carries.
        if (!isNew && texture.version == entry.version) continue;
        if (isNew) {
            glGenTextures(1, &texture.name);
            glBindTexture(GL_TEXTURE_2D, texture.name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, texture.name);
        }
        // A coverage mask is stored as one channel and read as white at that alpha.
        const bool mask = entry.image.channels == 1;
        // Set on every upload, not just the first, because a later version of the image may have a
        // different channel count.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, mask ? GL_ONE : GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, mask ? GL_ONE : GL_GREEN);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, mask ? GL_ONE : GL_BLUE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, mask ? GL_RED : GL_ALPHA);
        // Mask rows are packed to the byte. With an alignment of 4, a mask 5 pixels wide would be
        // read in steps of 8 bytes and come out slanted.
        glPixelStorei(GL_UNPACK_ALIGNMENT, mask ? 1 : 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, mask ? GL_R8 : GL_RGBA8, entry.image.width,
                     entry.image.height, 0, mask ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                     entry.image.rgba.data());
        texture.version = entry.version;
    }
}

void UiGlPass::fillBuffers(const UiDrawList& list) {
    vertices_.clear();
    vertices_.reserve(list.quads.size() * 4 * kFloatsPerVertex);
    for (const UiQuad& quad : list.quads) {
        for (std::size_t i = 0; i < 4; ++i) {
            vertices_.insert(vertices_.end(),
                             {quad.corners[i].x, quad.corners[i].y, quad.uvs[i].x, quad.uvs[i].y,
                              quad.color.r, quad.color.g, quad.color.b, quad.color.a});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(float));
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());

    // The indices depend on the quad count alone, so the buffer is rebuilt only when a list
    // outgrows it. Rounding up to a power of two keeps that rare: 5 quads make room for 8, or 48
    // indices.
    if (list.quads.size() <= indexQuads_) return;
    indexQuads_ = std::bit_ceil(list.quads.size());
    std::vector<std::uint32_t> indices;
    indices.reserve(indexQuads_ * 6);
    for (std::uint32_t q = 0; q < indexQuads_; ++q) {
        const std::uint32_t first = q * 4;
        // Corners 0, 1, 2 and 0, 2, 3 form the two triangles; quad 1 gives 4, 5, 6, 4, 6, 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // This goes to the buffer of the bound vertex array, so draw has to bind vertexArray_ before
    // it calls fillBuffers.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void UiGlPass::draw(const UiDrawList& list, const UiTextureStore& textures, glm::vec2 screen,
                    glm::ivec2 size) {
    if (list.quads.empty() || size.x <= 0 || size.y <= 0) return;
    if (!triedCreate_) {
        triedCreate_ = true;
        create();
    }
    if (!program_) return;  // the shader did not build; already reported

    // The viewport is put back by hand at the end, whereas the four capabilities below return when
    // their guards leave scope.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const KeptCapability blend(GL_BLEND, true);
    const KeptCapability depth(GL_DEPTH_TEST, false);
    const KeptCapability cull(GL_CULL_FACE, false);
    const KeptCapability scissor(GL_SCISSOR_TEST, false);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, size.x, size.y);

    // Each program holds its own copy of the screen size. The textured program is set last, so it
    // is the one in use when the loop starts, as inUse assumes.
    if (solidProgram_) {
        solidProgram_->use();
        glUniform2f(solidScreenLocation_, screen.x, screen.y);
    }
    program_->use();
    glUniform2f(screenLocation_, screen.x, screen.y);
    // Both syncTextures and the loop bind to the active unit, which must be the one the sampler
    // reads.
    glActiveTexture(GL_TEXTURE0);
    syncTextures(textures);
    glBindVertexArray(vertexArray_);
    fillBuffers(list);

    // One draw per run of quads on one texture, in list order so layering holds.
    const GlProgram* inUse = program_.get();
    std::size_t runStart = 0;
    // The index runs one past the end so that the last run is drawn too. With textures A, A, B the
    // first draw takes 12 indices from byte 0, and the second, at i = 3, takes 6 from byte 48.
    for (std::size_t i = 1; i <= list.quads.size(); ++i) {
        if (i < list.quads.size() && list.quads[i].texture == list.quads[runStart].texture)
            continue;
        const auto found = uploaded_.find(list.quads[runStart].texture);
        // A texture id with no upload is drawn as plain colour rather than with whatever texture
        // is still bound.
        const bool solid = found == uploaded_.end() || found->first == kUiSolidTexture;
        const GlProgram* wanted = solid ? &solidProgram(screen) : program_.get();
        if (wanted != inUse) {
            wanted->use();
            inUse = wanted;
        }
        // When the plain program did not build, solid quads arrive here as well and need their own
        // texture bound.
        if (wanted == program_.get() && found != uploaded_.end())
            glBindTexture(GL_TEXTURE_2D, found->second.name);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((i - runStart) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(runStart * 6 * sizeof(std::uint32_t)));
        runStart = i;
    }

    glBindVertexArray(0);
    glUseProgram(0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace busway
