#pragma once

#include <string>

#include "platform/anim/Tween.h"

namespace busway {

class Slider;
class Text;

// A slider's value towards `to` over `duration` game seconds, from where it stands now; in whole
// numbers unless told otherwise. The tween dies with the slider.
TweenHandle tweenSliderValue(Slider& slider, float to, float duration, bool wholeNumbers = true);

// Reveals `to` in the text over `duration` game seconds (see tweenText in Tween.h). The tween
// dies with the text widget.
TweenHandle tweenText(Text& text, std::string to, float duration, bool scramble);

}  // namespace busway
