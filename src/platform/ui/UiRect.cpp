/*
 * Binds the stored layout values of a rect to the field names they are described under.
 */
#include "platform/ui/UiRect.h"

namespace busway {

void UiRect::describe(Describe<UiRect>& d) {
    d.field("anchorMin", &UiRect::anchorMin_);
    d.field("anchorMax", &UiRect::anchorMax_);
    d.field("pivot", &UiRect::pivot_);
    d.field("anchoredPosition", &UiRect::anchoredPosition_);
    d.field("sizeDelta", &UiRect::sizeDelta_);
}

}  // namespace busway
