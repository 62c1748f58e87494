/*
 * Counts one item and ends the task in the same call when it is the last: with `lastItem` 2, the
 * third item moves `counter` to 3, shows it and hides the buttons.
 */
#include "missions/StuntCount.h"

#include <string>

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"

namespace busway {

void countStuntItem(int& counter, int lastItem, Text& text, int total) {
    if (counter <= lastItem) {
        counter += 1;
        text.setText(std::to_string(counter) + " /" + std::to_string(total));
    }
    if (counter > lastItem) {
        Ref<GameplayScript> controller = Engine::current().findOfType<GameplayScript>();
        controller->HideGameButtons();
    }
}

}  // namespace busway
