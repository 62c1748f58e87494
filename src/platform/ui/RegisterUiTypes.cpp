/*
 * Registers the UI component types one by one.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyPointer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace busway {

// Graphic and Selectable are not listed: they are bases without BUSWAY_COMPONENT, and their fields
// reach scene files through the describe functions of the classes built on them.
void registerUiTypes() {
    registerType<Canvas>();
    registerType<UiRect>();
    registerType<Text>();
    registerType<Image>();
    registerType<Button>();
    registerType<Toggle>();
    registerType<Slider>();
    registerType<PointerEvents>();
    registerType<KeyPointer>();
    registerType<Modal>();
}

}  // namespace busway
