/*
 * Turns the live canvases into one flat list of quads, back to front. build() passes each canvas
 * to a Walker, which goes down the hierarchy carrying a UiFrame, collects an object's own quads in
 * its local rect, tints them by widget state and appends them mapped to the screen. A parent is
 * drawn before its children, so they land on top of it. title() lays out a single line with the
 * same text code but no scene. The texture store and fonts stay in the builder between frames, and
 * both entry points finish by telling the fonts that a frame has ended.
 */
#include "platform/render/ui/UiDrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/ui/UiFrame.h"
#include "platform/render/ui/UiShapes.h"
#include "platform/render/ui/UiTextLayout.h"
#include "platform/render/ui/UiWidgetLooks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace busway {
namespace {

constexpr float kButtonCornerRadius = 12.0f;
constexpr float kPressedShade = 0.7f;

enum class WidgetState { Normal, Pressed, Disabled };

// A widget that cannot be operated is greyed; one a pointer (or its key) holds is darker.
WidgetState stateOf(const SceneObject& object, const UiSystem* ui) {
    // One live selectable that is not interactable is enough, and it wins over being held. Without
    // a UI system nothing counts as pressed.
    for (const Selectable* selectable : object.getAll<Selectable>())
        if (selectable->isLive() && !selectable->interactable()) return WidgetState::Disabled;
    return ui && ui->isHeld(object) ? WidgetState::Pressed : WidgetState::Normal;
}

Color tinted(Color color, WidgetState state) {
    switch (state) {
        case WidgetState::Normal:
            return color;
        case WidgetState::Pressed:
            return {glm::vec3(color) * kPressedShade, color.a};
        case WidgetState::Disabled: {
            // Pulls the colour most of the way to its own brightness, then darkens and fades it.
            // Opaque red (1, 0, 0) has grey 0.3, mixes to (0.44, 0.24, 0.24) and ends as (0.352,
            // 0.192, 0.192) with alpha 0.6.
            const float grey = glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.59f, 0.11f));
            return {glm::mix(glm::vec3(color), glm::vec3(grey), 0.8f) * 0.8f, color.a * 0.6f};
        }
    }
    return color;
}

bool isGlyph(const UiQuad& quad) {
    return quad.role == UiQuadRole::Glyph || quad.role == UiQuadRole::GlyphShadow;
}

// Light text gets a soft drop shadow so it reads over a bright sky or road.
bool wantsShadow(Color color) {
    // Weighted brightness, ignoring alpha: white gives 1.0 and pure green 0.59, so both get a
    // shadow, while pure red at 0.3 does not.
    return glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.59f, 0.11f)) > 0.5f;
}

// A text's glyphs, with a soft drop shadow under light text, all shadows first so none falls
// over a neighbouring glyph.
void appendText(std::vector<UiQuad>& quads, UiQuad style, const std::vector<UiTextRun>& runs,
                TextAlignment alignment, const ScreenRect& rect, Color color, float fontSize,
                float pixelsPerUnit, UiFonts& fonts) {
    const std::vector<UiPlacedGlyph> glyphs =
        layoutText(runs, alignment, rect, color, pixelsPerUnit, fonts);
    // The offset grows with the text within limits: size 12 gives 1, size 24 gives 1.5 and
    // anything from 48 up gives 3.
    const float drop = std::clamp(fontSize / 16.0f, 1.0f, 3.0f);
    for (const UiPlacedGlyph& glyph : glyphs) {
        // Decided for each glyph by its own colour, so one text can mix shadowed and unshadowed
        // glyphs.
        if (!wantsShadow(glyph.color)) continue;
        style.role = UiQuadRole::GlyphShadow;
        style.texture = glyph.texture;
        style.color = {0.0f, 0.0f, 0.0f, 0.55f * glyph.color.a};
        // With y pointing up, the negative y moves the shadow down and to the right.
        const glm::vec2 by(drop, -drop);
        quads.push_back(rectQuad(style, {glyph.rect.min + by, glyph.rect.max + by}, glyph.uv));
    }
    for (const UiPlacedGlyph& glyph : glyphs) {
        style.role = UiQuadRole::Glyph;
        style.texture = glyph.texture;
        style.color = glyph.color;
        quads.push_back(rectQuad(style, glyph.rect, glyph.uv));
    }
}

// One walker serves all canvases of a frame. It must be entered through layer(), which sets the
// start mark that visit() cuts back to. It owns none of the stores, fonts or list it refers to, so
// they have to outlive it.
class Walker {
  public:
    Walker(UiTextureStore& textures, UiFonts& fonts, const UiSystem* ui, float pixelsPerUnit,
           UiDrawList& out)
        : textures_(textures), fonts_(fonts), ui_(ui), pixelsPerUnit_(pixelsPerUnit), out_(out) {}

    void layer(const SceneObject& canvasObject) {
        layerStart_ = out_.quads.size();
        visit(canvasObject, frameOf(canvasObject));
    }

  private:
    void visit(const SceneObject& object, const UiFrame& frame) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object.activeInHierarchy() || object.isBeingDestroyed()) return;
        // A live modal discards what its canvas has drawn so far, its own ancestors included, but
        // nothing from earlier canvases. If the layer began at quad 40 and the list holds 55, the
        // last 15 go. Siblings visited later are still drawn over it.
        if (const Modal* modal = object.get<Modal>(); modal && modal->isLive())
            out_.quads.resize(layerStart_);
        drawOwn(object, frame);
        const Transform& t = object.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            const SceneObject& child = t.child(i).object();
            if (child.get<Canvas>()) continue;  // drawn as a layer of its own
            visit(child, frame.child(child));
        }
    }

    void drawOwn(const SceneObject& object, const UiFrame& frame) {
        const ScreenRect& rect = frame.placement.rect;
        // The base each quad of this object is copied from. `source` is a plain pointer, so it is
        // good only while the object exists.
        const UiQuad style{{}, {}, Color(1.0f), kUiSolidTexture, UiQuadRole::Image, &object};
        std::vector<UiQuad> quads;
        bool ownImage = false;
        // Images and texts are drawn in component order. The slider, toggle and joystick looks
        // follow after the loop, so they lie above both, and `ownImage` tells them whether the
        // object has drawn an image itself.
        for (const auto& component : object.components()) {
            if (!component->isLive()) continue;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                ownImage = true;
                addImage(quads, style, *image, rect);
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                addText(quads, style, *text, rect, frame.unitScale());
            }
        }
        const UiTextureId disc = textures_.disc();
        if (const Slider* slider = object.get<Slider>(); slider && slider->isLive())
            appendSliderLook(quads, style, *slider, rect, ownImage, disc);
        if (const Toggle* toggle = object.get<Toggle>(); toggle && toggle->isLive())
            appendToggleLook(quads, style, *toggle, rect, ownImage, disc);
        if (const Joystick* joystick = object.get<Joystick>(); joystick && joystick->isLive()) {
            const float unitScale = frame.unitScale();
            // A frame scaled down to zero passes 0 here instead of dividing by zero.
            appendJoystickLook(quads, style, *joystick, rect, ownImage,
                               unitScale > 0.0f ? 1.0f / unitScale : 0.0f, disc);
        }

        const WidgetState state = stateOf(object, ui_);
        for (UiQuad& quad : quads) {
            // Text keeps its colour whatever the state; only the other quads are darkened or
            // greyed.
            if (!isGlyph(quad)) quad.color = tinted(quad.color, state);
            // Fully transparent quads are left out of the list. Mapping to the screen comes last,
            // so the code above can work in the object's own rect.
            if (quad.color.a > 0.0f) out_.quads.push_back(frame.onScreen(quad));
        }
    }

    void addImage(std::vector<UiQuad>& quads, UiQuad style, const Image& image,
                  const ScreenRect& rect) {
        style.color = image.color();
        // Without a sprite the style keeps the solid white texture, so the image shows as its
        // plain colour.
        if (!image.sprite().empty()) style.texture = textures_.sprite(image.sprite().name);
        // Rounded corners are only for a button image with neither sprite nor fill method. The
        // other cases go through appendFill, which receives the fill method and amount.
        const bool plainButton = image.sprite().empty() && image.fillMethod() == FillMethod::None &&
                                 image.object().get<Button>() != nullptr;
        if (plainButton)
            appendRoundedRect(quads, style, rect, kButtonCornerRadius, textures_.disc());
        else
            appendFill(quads, style, rect, kWholeTexture, image.fillMethod(), image.fillAmount());
    }

    void addText(std::vector<UiQuad>& quads, UiQuad style, const Text& text, const ScreenRect& rect,
                 float unitScale) {
        // Leaves before any layout, so an empty text or a size of zero or less never asks the
        // fonts for glyphs.
        if (text.text().empty() || text.fontSize() <= 0) return;
        const auto fontSize = static_cast<float>(text.fontSize());
        // The object's scale is included in the pixel density so that glyphs suit their final
        // size: 1.5 pixels per unit on an object scaled by 2 gives 3.
        appendText(quads, style, parseRichText(text.text(), text.richText(), fontSize),
                   text.alignment(), rect, text.color(), fontSize, pixelsPerUnit_ * unitScale,
                   fonts_);
    }

    UiTextureStore& textures_;
    UiFonts& fonts_;
    const UiSystem* ui_;
    float pixelsPerUnit_;
    UiDrawList& out_;
    std::size_t layerStart_ = 0;  // the first quad of the canvas being drawn
};

}  // namespace

// fonts_ keeps a reference to textures_, and its glyph atlases remove their pages from that store
// when destroyed. textures_ must therefore stay declared before fonts_, so that it is built first
// and destroyed last.
UiDrawListBuilder::UiDrawListBuilder(std::string fontFolder)
    : fonts_(textures_, std::move(fontFolder)) {}

// Without a UI system the list comes back empty, yet the frame still counts for the fonts.
UiDrawList UiDrawListBuilder::build(Engine& engine, float pixelsPerUnit) {
    UiDrawList list;
    const UiSystem* ui = engine.findSystem<UiSystem>();
    Walker walker(textures_, fonts_, ui, pixelsPerUnit, list);
    // The UI system keeps the live canvases: no search of the whole scene each frame.
    if (ui)
        for (const Canvas* canvas : ui->canvasesInDrawOrder())
            walker.layer(canvas->object());
    // Has to follow all the text layout, as it moves the frame count on and drops atlases that
    // have gone unused for more than kKeepFrames frames.
    fonts_.endFrame();
    return list;
}

UiDrawList UiDrawListBuilder::title(const std::string& text, float fontSize,
                                    float pixelsPerUnit) {
    UiDrawList list;
    const UiQuad style{{}, {}, Color(1.0f), kUiSolidTexture, UiQuadRole::Glyph, nullptr};
    // The rect is already the whole layout screen, so the quads go straight into the list with no
    // frame mapping or state tint. White text is bright enough to get the drop shadow.
    appendText(list.quads, style, parseRichText(text, false, fontSize), TextAlignment::Center,
               {glm::vec2(0.0f), layoutScreen()}, Color(1.0f), fontSize, pixelsPerUnit, fonts_);
    fonts_.endFrame();
    return list;
}

}  // namespace busway
