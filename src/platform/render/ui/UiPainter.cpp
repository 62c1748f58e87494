/*
 * Turns the engine's UI, or a single title line, into a draw list and hands it to the GL pass. The
 * list is built before it is drawn because text is baked into the builder's textures on the way.
 */
#include "platform/render/ui/UiPainter.h"

#include "platform/render/ui/UiDrawListBuilder.h"
#include "platform/render/ui/UiGlPass.h"
#include "platform/ui/UiLayout.h"

namespace busway {

UiPainter::UiPainter()
    : builder_(std::make_unique<UiDrawListBuilder>()), pass_(std::make_unique<UiGlPass>()) {}

// Defaulted here, where the two members' types are complete, as unique_ptr needs for deleting
// them.
UiPainter::~UiPainter() = default;

void UiPainter::draw(Engine& engine, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    const glm::vec2 screen = layoutScreen();
    // Framebuffer pixels per layout unit: 1080 pixels over a 720 high screen would give 1.5.
    const UiDrawList list = builder_->build(engine, static_cast<float>(size.y) / screen.y);
    pass_->draw(list, builder_->textures(), screen, size);
}

void UiPainter::drawTitle(const std::string& text, float fontSize, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    const glm::vec2 screen = layoutScreen();
    const UiDrawList list =
        builder_->title(text, fontSize, static_cast<float>(size.y) / screen.y);
    pass_->draw(list, builder_->textures(), screen, size);
}

}  // namespace busway
