/*
 * Binds the image's scene-file fields straight to its members, past the clamp in setFillAmount.
 */
#include "platform/ui/Image.h"

namespace busway {

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite_);
    d.field("fillAmount", &Image::fillAmount_);
    d.field("fillMethod", &Image::fillMethod_);
    describeGraphic(d);
}

}  // namespace busway
