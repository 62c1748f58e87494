/*
 * Each advance picks a clip from the boolean parameters, moves the clip time on, writes the pose
 * to the transform and then sends end events. onEnable has to come first: it captures the rest
 * pose handed to applyClip and registers with AnimatorSystem, which calls advance. Choice and
 * playback share current_, time_ and finished_, which are reset together when the chosen clip
 * changes.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace busway {

void Animator::describe(Describe<Animator>& d) {
    d.field("clips", &Animator::clips);
    d.field("speed", &Animator::speed);
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const AnimClip* Animator::currentClip() const {
    // The clip list is public and may have shrunk since current_ was chosen, so the index is
    // checked on every read.
    if (current_ < 0 || current_ >= static_cast<int>(clips.clips.size())) return nullptr;
    return &clips.clips[current_];
}

void Animator::advance(float seconds) {
    const int chosen = chooseClip();
    if (chosen != current_) {
        current_ = chosen;
        time_ = 0.0f;
        finished_ = false;
    }
    const AnimClip* clip = currentClip();
    if (!clip || finished_) return;

    time_ += seconds;
    int ends = 0;
    if (clip->loop && clip->duration > 0.0f) {
        // A long step can wrap several times: with duration 0.5, a time of 1.6 gives 3 ends and
        // leaves 0.1.
        ends = static_cast<int>(std::floor(time_ / clip->duration));
        time_ -= static_cast<float>(ends) * clip->duration;
    } else if (time_ >= clip->duration) {
        time_ = clip->duration;
        finished_ = true;
        ends = 1;
    }
    applyClip(*clip, time_, rest_, transform());

    // The event may change the clips or switch this animator off; it works from a copy.
    const std::string endEvent = clip->endEvent;
    for (int i = 0; i < ends && !endEvent.empty() && isLive(); ++i)
        sendEndEvent(endEvent);
}

void Animator::onEnable() {
    if (!restTaken_) {
        // Captured once, before applyClip first moves the transform; a later capture could take an
        // animated pose.
        rest_ = {transform().localPosition(), transform().localRotation(),
                 transform().localScale()};
        restTaken_ = true;
    }
    current_ = -1;
    time_ = 0.0f;
    finished_ = false;
    Engine::current().system<AnimatorSystem>().add(*this);
}

void Animator::onDisable() {
    Engine::current().system<AnimatorSystem>().remove(*this);
}

int Animator::chooseClip() const {
    int fallback = -1;
    for (int i = 0; i < static_cast<int>(clips.clips.size()); ++i) {
        const AnimClip& clip = clips.clips[i];
        if (clip.when.empty()) {
            // Only remembered, so a conditional clip further down still wins.
            if (fallback < 0) fallback = i;
        } else if (getBool(clip.when)) {
            return i;
        }
    }
    return fallback;
}

void Animator::sendEndEvent(const std::string& method) {
    for (const auto& component : object().components()) {
        const TypeInfo& type = component->typeInfo();
        if (type.isScript && type.method(method)) {
            Engine::current().sendMessage(object(), method);
            // The message goes to the whole object, so going on to another matching script would
            // send it twice.
            return;
        }
    }
    if (reportedMissing_.insert(method).second)
        Log::error("Animator on \"" + object().name() + "\": no script on it has the end event \"" +
                   method + "\"");
}

}  // namespace busway
