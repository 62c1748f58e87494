#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/AnimClip.h"
#include "platform/core/Describe.h"

namespace busway {

// Plays keyframed clips on its object's local transform, chosen by boolean parameters: the first
// clip (in scene order) whose "when" parameter is true plays, else the clip without "when".
// A newly chosen clip starts from its beginning. A non-looping clip holds its last pose and then
// stops driving the transform; at its end (or each wrap of a looping one) its endEvent method is
// called on the object's scripts.
//
// Keys are offsets from the rest pose: the local pose the object has when the animator is first
// enabled. Offsets from a fixed pose keep clips from drifting when they switch or loop, and a pose
// written into the scene stays the anchor. Re-enabling restarts the chosen clip; the rest pose
// stays.
//
// Advanced in the frame's animator phase by game delta x speed (speed below 0 counts as 0).
// Scene fields: clips (none), speed (1).
class Animator : public Behaviour {
    BUSWAY_COMPONENT(Animator)

  public:
    static void describe(Describe<Animator>& d);

    AnimClips clips;
    float speed = 1.0f;

    // Parameters need no declaring: an unknown one reads false.
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(std::string_view name) const;

    // The chosen clip (nullptr when none) and the time into it; a finished clip stays chosen.
    const AnimClip* currentClip() const;
    float clipTime() const { return time_; }
    // The local pose the keys are offsets from (taken when the animator is first enabled).
    const AnimPose& restPose() const { return rest_; }

    void advance(float seconds);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    int chooseClip() const;
    void sendEndEvent(const std::string& method);

    std::map<std::string, bool, std::less<>> bools_;
    int current_ = -1;
    float time_ = 0.0f;
    bool finished_ = false;
    bool restTaken_ = false;
    AnimPose rest_;
    std::set<std::string> reportedMissing_;
};

}  // namespace busway
