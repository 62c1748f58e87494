/*
 * Poses the map camera late in each frame according to northUp_, which is read from the store at
 * the start and written back at each toggle. The local pose recorded in onStart is the base for
 * both ways up.
 */
#include "level/MinimapView.h"

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"

namespace busway {

void MinimapView::describe(Describe<MinimapView>& d) {
    d.field("mapCamera", &MinimapView::mapCamera);
    d.field("label", &MinimapView::label);
    d.field("frame", &MinimapView::frame);
    d.method("ToggleNorthUp", &MinimapView::ToggleNorthUp);
}

void MinimapView::onStart() {
    // The button comes with every level; one without a minimap has nothing to switch.
    if (!mapCamera) {
        if (frame) frame->setActive(false);
        object().setActive(false);
        return;
    }
    localPosition_ = mapCamera->transform().localPosition();
    localRotation_ = mapCamera->transform().localRotation();
    // A stored value other than 1 means heading-up.
    northUp_ = Engine::current().store().getInt(keys::MapNorthUp) == 1;
    showLabel();
}

void MinimapView::ToggleNorthUp() {
    northUp_ = !northUp_;
    Engine::current().store().setInt(keys::MapNorthUp, northUp_ ? 1 : 0);
    showLabel();
}

void MinimapView::onLateFrame() {
    if (!mapCamera) return;
    Transform& camera = mapCamera->transform();
    // Restored in both modes: heading-up needs nothing more, and north-up takes its height from
    // the world y this pose gives.
    camera.setLocalPosition(localPosition_);
    camera.setLocalRotation(localRotation_);
    if (!northUp_) return;
    const Transform* pointer = camera.parent();
    const glm::vec3 above = pointer ? pointer->position() : glm::vec3(0.0f);
    // Only x and z come from the parent, which keeps the map centred on the pointer.
    camera.setPosition({above.x, camera.position().y, above.z});
    // Looking straight down with +z at the top of the picture.
    camera.setRotation(
        glm::quatLookAtLH(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void MinimapView::showLabel() {
    if (label) label->setText(northUp_ ? "Map: north up" : "Map: heading up");
}

}  // namespace busway
