#pragma once

#include "platform/ui/Text.h"

namespace busway {

// The counting step the stunt tasks share. Up to `lastItem` items each add one to `counter` and
// show "count /total". The item after the last-item threshold finishes the task: it is counted and
// shown too, and it takes the driving buttons away; every item after that only takes them away
// again.
void countStuntItem(int& counter, int lastItem, Text& text, int total);

}  // namespace busway
