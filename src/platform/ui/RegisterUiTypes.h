#pragma once

namespace busway {

// Makes the UI component types known to scene files.
void registerUiTypes();

}  // namespace busway
