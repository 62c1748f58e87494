#pragma once

namespace busway {

// The engine demo's scripts, played by the demo fixture scenes.
void registerDemoTypes();

}  // namespace busway
