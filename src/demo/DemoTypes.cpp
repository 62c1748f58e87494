#include "demo/DemoTypes.h"

namespace busway {

void registerDemoTypes() {}

}  // namespace busway
