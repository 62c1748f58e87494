#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/ui/UiDrawList.h"
#include "platform/render/ui/UiTextureStore.h"

namespace busway {

class GlProgram;

// The GL half of drawing the UI: a textured shader and one for plain rects, one vertex buffer
// refilled each frame, one draw call per run of quads that share a texture. Needs a current GL 3.3
// core or GLES 3.0 context; its GL objects are made on the first draw and must be released while
// that context is current.
class UiGlPass {
  public:
    UiGlPass();
    ~UiGlPass();
    UiGlPass(const UiGlPass&) = delete;
    UiGlPass& operator=(const UiGlPass&) = delete;

    // Draws the list over the bound framebuffer of `size` pixels; `screen` is the layout screen
    // the list is in. Blending, depth test, culling and scissor are restored afterwards.
    void draw(const UiDrawList& list, const UiTextureStore& textures, glm::vec2 screen,
              glm::ivec2 size);

  private:
    struct Uploaded {
        unsigned name = 0;
        unsigned version = 0;
    };

    void create();
    // The plain quads' program, made with the first list that has one (the title has none);
    // the textured program stands in when it does not build.
    const GlProgram& solidProgram(glm::vec2 screen);
    void syncTextures(const UiTextureStore& textures);
    void fillBuffers(const UiDrawList& list);

    bool triedCreate_ = false;
    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<GlProgram> solidProgram_;  // for quads on the plain white texture
    bool triedSolid_ = false;
    int screenLocation_ = -1;
    int solidScreenLocation_ = -1;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;  // quads the index buffer covers
    std::map<UiTextureId, Uploaded> uploaded_;
    std::vector<float> vertices_;
};

}  // namespace busway
