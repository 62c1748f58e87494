#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/FieldCodecs.h"

namespace busway {

class Transform;

template <class V>
struct AnimKey {
    float t = 0.0f;
    V value{};
};

// A keyframed clip on an object's local transform. Each channel has its own keys; a channel
// without keys is left alone, so a clip that only turns an object lets a mover place it.
// Values are offsets from the object's rest pose: position added, rotation (written as Euler
// degrees) applied after the rest rotation, scale multiplied.
struct AnimClip {
    std::string name;
    std::string when;  // the bool parameter it plays under; empty: the default state
    bool loop = false;
    float duration = 0.0f;
    std::string endEvent;  // method called on the object's scripts at the end (or each wrap)
    std::vector<AnimKey<glm::vec3>> position;
    std::vector<AnimKey<glm::quat>> rotation;
    std::vector<AnimKey<glm::vec3>> scale;
};

struct AnimPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// The clips of one animator, as the scene file lists them.
struct AnimClips {
    std::vector<AnimClip> clips;
};

// Sets the channels `clip` animates to their values at `time`, relative to `rest`.
void applyClip(const AnimClip& clip, float time, const AnimPose& rest, Transform& transform);

// Scene form: an array of
// { "name": "walk", "when": "walk", "loop": true, "duration": 1.0, "endEvent": "Method",
//   "keys": [ { "t": 0, "position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z] }, ... ] }
// "name" and "keys" are required; "duration" defaults to the last key's time; keys come in time
// order within the duration; at most one clip leaves out "when".
template <>
struct FieldCodec<AnimClips> : PlainCopy<AnimClips> {
    static std::string label() { return "array of animation clips"; }
    static void read(AnimClips& out, const nlohmann::json& v, FieldReader& r);
};

}  // namespace busway
