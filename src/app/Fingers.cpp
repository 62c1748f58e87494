/*
 * Turns finger actions into pointer events for Input, and asks UiSystem where a widget lies and
 * whether a press would reach it.
 */
#include "app/Fingers.h"

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/ui/UiSystem.h"

namespace busway {

std::string Fingers::pressProblem(SceneObject& widget) const {
    return engine_.system<UiSystem>().clickProblem(widget);
}

std::optional<glm::vec2> Fingers::centre(const SceneObject& widget) {
    const auto rect = UiSystem::screenRect(widget);
    if (!rect) return std::nullopt;
    return rect->center();
}

int Fingers::touch(glm::vec2 point) {
    // Ids only count up, so a late event for a lifted finger cannot be taken for a newer one.
    const int id = nextId_++;
    engine_.system<Input>().pushPointerDown(id, point);
    return id;
}

void Fingers::slide(int finger, glm::vec2 point) {
    engine_.system<Input>().pushPointerMove(finger, point);
}

void Fingers::lift(int finger, glm::vec2 point) {
    engine_.system<Input>().pushPointerUp(finger, point);
}

}  // namespace busway
