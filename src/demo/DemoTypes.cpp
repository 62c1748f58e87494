/*
 * Registers both demo scripts with the engine in one call.
 */
#include "demo/DemoTypes.h"

#include "demo/DemoController.h"

namespace busway {

void registerDemoTypes() {
    registerType<DemoController>();
    registerType<DemoBack>();
}

}  // namespace busway
