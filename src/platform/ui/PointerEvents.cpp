/*
 * Passes pointer events on to listeners; for a down or an up, the scene-file calls run before the
 * C++ ones.
 */
#include "platform/ui/PointerEvents.h"

namespace busway {
namespace {

void notify(const std::vector<PointerEvents::Listener>& listeners, const PointerEvent& event) {
    // Copied: a listener may add another.
    const auto calls = listeners;  // NOLINT(performance-unnecessary-copy-initialization)
    // A listener added during this loop is first called at the next event; growing the member
    // vector itself would invalidate the loop's iterators.
    for (const auto& call : calls)
        call(event);
}

}  // namespace

void PointerEvents::onPointerDown(const PointerEvent& event) {
    onPointerDown_.invoke();
    notify(down_, event);
}

void PointerEvents::onDrag(const PointerEvent& event) {
    notify(drag_, event);
}

void PointerEvents::onPointerUp(const PointerEvent& event) {
    onPointerUp_.invoke();
    notify(up_, event);
}

void PointerEvents::describe(Describe<PointerEvents>& d) {
    d.field("onPointerDown", &PointerEvents::onPointerDown_);
    d.field("onPointerUp", &PointerEvents::onPointerUp_);
}

}  // namespace busway
