#pragma once

#include <string>

#include "platform/render/ui/UiDrawList.h"
#include "platform/render/ui/UiFonts.h"
#include "platform/render/ui/UiTextureStore.h"

namespace busway {

class Engine;

// The CPU half of drawing the UI: walks the engine's live canvases (lowest sortOrder first,
// hierarchy order within; a nested canvas is a layer of its own) and lists what each live
// widget draws, back to front, in layout-screen pixels. Keeps the textures the list refers to.
class UiDrawListBuilder {
  public:
    explicit UiDrawListBuilder(std::string fontFolder = kUiFontFolder);

    // `pixelsPerUnit` is how many framebuffer pixels a layout pixel covers; glyphs are baked at
    // that size.
    UiDrawList build(Engine& engine, float pixelsPerUnit = 1.0f);
    // One line of white text of `fontSize` centred on the layout screen: a title before any
    // scene exists.
    UiDrawList title(const std::string& text, float fontSize, float pixelsPerUnit = 1.0f);

    const UiTextureStore& textures() const { return textures_; }

  private:
    UiTextureStore textures_;
    UiFonts fonts_;
};

}  // namespace busway
