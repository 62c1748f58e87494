#pragma once

namespace busway {

// Makes every component type of the engine layer known to scene files (once per process).
void registerPlatformTypes();

}  // namespace busway
