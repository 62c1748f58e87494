/*
 * Binds the text's scene-file fields, adding the colour and raycast fields through
 * describeGraphic.
 */
#include "platform/ui/Text.h"

namespace busway {

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text_);
    d.field("fontSize", &Text::fontSize_);
    d.field("alignment", &Text::alignment_);
    d.field("richText", &Text::richText_);
    describeGraphic(d);
}

}  // namespace busway
