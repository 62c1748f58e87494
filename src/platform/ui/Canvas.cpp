/*
 * Registers the canvas with the UiSystem in onEnable and takes it out in onDisable, and binds its
 * two scene-file fields.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace busway {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("sortOrder", &Canvas::sortOrder_);
    d.field("safeArea", &Canvas::safeArea_);
}

void Canvas::onEnable() {
    Engine::current().system<UiSystem>().addCanvas(*this);
}

void Canvas::onDisable() {
    Engine::current().system<UiSystem>().removeCanvas(*this);
}

}  // namespace busway
