#include "state/GameTypes.h"

namespace busway {

// Game scripts register here as they are written.
void registerGameTypes() {}

}  // namespace busway
