/*
 * Adds the component to the UiSystem in onEnable and removes it in onDisable.
 */
#include "platform/ui/KeyPointer.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace busway {

void KeyPointer::setKey(std::optional<Key> key) {
    if (key == key_) return;
    // Released before key_ changes, so the hold ends while the component still carries the key
    // that began it.
    if (isLive()) Engine::current().system<UiSystem>().releaseKeyPointer(*this);
    key_ = key;
}

void KeyPointer::describe(Describe<KeyPointer>& d) {
    d.field("key", &KeyPointer::key_);
}

void KeyPointer::onEnable() {
    Engine::current().system<UiSystem>().addKeyPointer(*this);
}

void KeyPointer::onDisable() {
    Engine::current().system<UiSystem>().removeKeyPointer(*this);
}

}  // namespace busway
