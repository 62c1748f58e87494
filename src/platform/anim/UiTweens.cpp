/*
 * Binds the general tweens to widgets. The callbacks hold a Ref to the widget, and the same Ref is
 * the tween's owner, so the tween system checks that the widget still exists before it calls the
 * setter in a later phase.
 */
#include "platform/anim/UiTweens.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace busway {

TweenHandle tweenSliderValue(Slider& slider, float to, float duration, bool wholeNumbers) {
    Ref<Slider> target(&slider);
    FloatTweenOptions options;
    options.owner = target;
    options.wholeNumbers = wholeNumbers;
    return tweenFloat([target] { return target->value(); },
                      [target](float value) { target->setValue(value); }, to, duration,
                      std::move(options));
}

TweenHandle tweenText(Text& text, std::string to, float duration, bool scramble) {
    Ref<Text> target(&text);
    TweenOptions options;
    options.owner = target;
    return tweenText([target](std::string value) { target->setText(std::move(value)); },
                     std::move(to), duration, scramble, std::move(options));
}

}  // namespace busway
