#pragma once

namespace busway {

// Makes every game script type known to the scene files.
void registerGameTypes();

}  // namespace busway
