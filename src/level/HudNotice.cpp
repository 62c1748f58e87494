/*
 * Keeps one countdown, left_, behind the notice: Show sets it together with the text, and onFrame
 * takes real time off it and blanks the text on the frame it runs out.
 */
#include "level/HudNotice.h"

#include <stdexcept>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace busway {

void HudNotice::describe(Describe<HudNotice>& d) {
    d.field("seconds", &HudNotice::seconds);
    d.method("Show", &HudNotice::Show);
}

Text& HudNotice::text() {
    auto* shown = object().get<Text>();
    if (!shown) throw std::logic_error("HudNotice on \"" + pathOf(object()) + "\" needs a Text");
    return *shown;
}

void HudNotice::onStart() {
    // A Show that came before this call keeps its text; an idle notice starts blank.
    if (left_ <= 0.0f) text().setText("");
}

void HudNotice::Show(std::string message) {
    text().setText(std::move(message));
    left_ = seconds;
}

void HudNotice::notify(const std::string& message, const AudioClipRef& sound) {
    // An empty message leaves a notice already showing, and its remaining time, untouched.
    if (!message.empty()) Show(message);
    if (sound.empty()) return;
    if (auto* source = object().get<AudioSource>()) source->playOneShot(sound);
}

void HudNotice::onFrame() {
    if (left_ <= 0.0f) return;
    left_ -= Time::unscaledDelta();
    if (left_ <= 0.0f) text().setText("");
}

}  // namespace busway
