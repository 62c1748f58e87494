#pragma once

#include <string>
#include <vector>

#include "platform/device/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace busway::test {

// Writes down every pointer event it takes, as "down 3" (event and pointer id).
struct UiPointerLog : Script, PointerReceiver {
    BUSWAY_COMPONENT(UiPointerLog)
    std::vector<std::string> seen;
    std::vector<PointerEvent> events;

    void note(const char* what, const PointerEvent& e) {
        seen.push_back(std::string(what) + " " + std::to_string(e.pointerId));
        events.push_back(e);
    }
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onDrag(const PointerEvent& e) override { note("drag", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }
};

// A live scene with canvases of bottom-left anchored widgets and a way to press on them.
class UiTestScene {
  public:
    TestEngine t;

    SceneObject& canvas(const std::string& name, int sortOrder = 0) {
        SceneObject& root = t.create(name);
        root.addComponent<Canvas>().setSortOrder(sortOrder);
        return root;
    }

    // An object whose rect's bottom-left corner is at `corner` of its parent's, `size` big.
    SceneObject& rect(const std::string& name, SceneObject& parent, glm::vec2 corner,
                      glm::vec2 size) {
        SceneObject& object = t.create(name, &parent);
        auto& layout = object.addComponent<UiRect>();
        layout.setAnchorMin({0.0f, 0.0f});
        layout.setAnchorMax({0.0f, 0.0f});
        layout.setPivot({0.0f, 0.0f});
        layout.setAnchoredPosition(corner);
        layout.setSizeDelta(size);
        return object;
    }

    // A rect with a raycast image: a panel that blocks, or a widget once a receiver is added.
    SceneObject& panel(const std::string& name, SceneObject& parent, glm::vec2 corner,
                       glm::vec2 size) {
        SceneObject& object = rect(name, parent, corner, size);
        object.addComponent<Image>();
        return object;
    }

    // A button that counts its clicks.
    Button& button(const std::string& name, SceneObject& parent, glm::vec2 corner, glm::vec2 size) {
        auto& b = panel(name, parent, corner, size).addComponent<Button>();
        b.onClick().addListener([this, &b] { clicks.push_back(b.object().name()); });
        return b;
    }

    Input& input() { return t.engine().system<Input>(); }
    UiSystem& ui() { return t.engine().system<UiSystem>(); }

    void down(int id, glm::vec2 p) { input().pushPointerDown(id, p); }
    void move(int id, glm::vec2 p) { input().pushPointerMove(id, p); }
    void up(int id, glm::vec2 p) { input().pushPointerUp(id, p); }
    void tap(glm::vec2 p, int id = 0) {
        down(id, p);
        up(id, p);
        t.frame();
    }

    std::vector<std::string> clicks;
};

}  // namespace busway::test
