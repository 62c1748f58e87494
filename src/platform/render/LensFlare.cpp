/*
 * Registers the flare's colour and brightness under their scene field names.
 */
#include "platform/render/LensFlare.h"

namespace busway {

void LensFlare::describe(Describe<LensFlare>& d) {
    d.field("color", &LensFlare::color);
    d.field("brightness", &LensFlare::brightness);
}

}  // namespace busway
