/*
 * Builds level scene names without a range check: 0 gives "Level0".
 */
#include "state/SceneNames.h"

namespace busway::scenes {

std::string level(int number) {
    return "Level" + std::to_string(number);
}

}  // namespace busway::scenes
