/*
 * Reads an animator's clips from a JSON array, splitting each key object into entries in its
 * clip's separate channel lists. The work goes down from the array through readClip and readKeys
 * to readKey, and key times come back up to settle or check the clip's duration. Problems are
 * reported to the FieldReader and reading goes on where it can, so a clip may be partly filled
 * after an error. Each pushKey or pushIndex must be matched by a pop.
 */
#include "platform/anim/AnimClip.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Format.h"
#include "platform/core/Transform.h"

namespace busway {
namespace {

// A new field needs an entry here as well as its read below, or it is reported as unknown.
constexpr std::array<std::string_view, 6> kClipFields = {"name",     "when", "loop",
                                                         "duration", "keys", "endEvent"};
constexpr std::array<std::string_view, 4> kKeyFields = {"t", "position", "rotation", "scale"};

template <std::size_t N>
std::string joined(const std::array<std::string_view, N>& names) {
    std::string text;
    for (std::string_view n : names)
        text += (text.empty() ? "" : ", ") + std::string(n);
    return text;
}

// Reports every member that is not one of `known`; true when there was none.
template <std::size_t N>
bool onlyKnownMembers(const nlohmann::json& object, const std::array<std::string_view, N>& known,
                      const char* what, FieldReader& r) {
    bool clean = true;
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        r.pushKey(key);
        r.error(std::string("unknown ") + what + " field \"" + key + "\" (known: " + joined(known) +
                ")");
        r.pop();
        clean = false;
    }
    return clean;
}

// Reads object[key] with its codec when present; false when it is missing.
template <class T>
bool readMember(T& out, const nlohmann::json& object, std::string_view key, FieldReader& r) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    r.pushKey(key);
    FieldCodec<T>::read(out, *it, r);
    r.pop();
    return true;
}

// The key's time, or none when it has no usable one.
std::optional<float> readKey(AnimClip& clip, const nlohmann::json& v, FieldReader& r) {
    if (!v.is_object()) {
        codec::wrongType(r, "animation key object", v);
        return std::nullopt;
    }
    onlyKnownMembers(v, kKeyFields, "animation key", r);
    // Starts negative, so a time that its codec leaves unset is refused below and not taken as 0.
    float t = -1.0f;
    if (!readMember(t, v, "t", r)) {
        r.error("an animation key needs its time \"t\"");
        return std::nullopt;
    }
    if (t < 0.0f) {
        r.error("an animation key's time \"t\" must not be negative");
        return std::nullopt;
    }

    bool any = false;
    glm::vec3 value(0.0f);
    if (readMember(value, v, "position", r)) {
        clip.position.push_back({t, value});
        any = true;
    }
    if (readMember(value, v, "rotation", r)) {
        // Converted once here, so that sampling can slerp between quaternions.
        clip.rotation.push_back({t, Transform::fromEuler(value)});
        any = true;
    }
    if (readMember(value, v, "scale", r)) {
        clip.scale.push_back({t, value});
        any = true;
    }
    // The time is still returned, so a key that sets nothing counts toward the order and the
    // length.
    if (!any) r.error("an animation key sets \"position\", \"rotation\" or \"scale\"");
    return t;
}

// The last key time of the clip, or none when a key came before the one ahead of it.
std::optional<float> readKeys(AnimClip& clip, const nlohmann::json& keys, FieldReader& r) {
    r.pushKey("keys");
    float last = 0.0f;
    bool ordered = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        r.pushIndex(i);
        // A key without a usable time is passed over, and the next one is compared with the last
        // good time.
        if (const std::optional<float> t = readKey(clip, keys[i], r)) {
            // Equal times are allowed; they make a channel jump from one value to the next.
            if (*t < last) {
                r.error("keys must be in time order: t = " + formatFloat(*t) +
                        " comes after t = " + formatFloat(last));
                ordered = false;
            }
            // Keeps the latest time seen: for keys at 0, 2, 1 and 1.5 it stays 2, so both 1 and
            // 1.5 are reported.
            last = std::max(last, *t);
        }
        r.pop();
    }
    r.pop();
    return ordered ? std::optional<float>(last) : std::nullopt;
}

// An unknown field or a missing name is reported without stopping the read; a missing or empty key
// array, or keys out of order, end it before the duration is settled.
void readClip(AnimClip& clip, const nlohmann::json& v, FieldReader& r) {
    if (!v.is_object()) return codec::wrongType(r, "animation clip object", v);
    onlyKnownMembers(v, kClipFields, "animation clip", r);
    if (!readMember(clip.name, v, "name", r)) r.error("an animation clip needs a \"name\"");
    readMember(clip.when, v, "when", r);
    readMember(clip.loop, v, "loop", r);
    readMember(clip.endEvent, v, "endEvent", r);

    auto keys = v.find("keys");
    if (keys == v.end() || !keys->is_array() || keys->empty())
        return r.error("animation clip \"" + clip.name + "\" needs an array of \"keys\"");
    const std::optional<float> lastKey = readKeys(clip, *keys, r);
    if (!lastKey) return;

    // A written duration may run past the last key: with keys up to t = 1 and a duration of 1.5,
    // the last values hold for the final 0.5.
    if (readMember(clip.duration, v, "duration", r)) {
        r.pushKey("duration");
        if (clip.duration <= 0.0f)
            r.error("a clip's duration must be above 0");
        else if (*lastKey > clip.duration)
            r.error("a key at t = " + formatFloat(*lastKey) + " lies past the duration");
        r.pop();
    } else if (*lastKey > 0.0f) {
        clip.duration = *lastKey;
    } else {
        // Reached when no key lies after t = 0, which includes the case where no key had a usable
        // time.
        r.error("animation clip \"" + clip.name +
                "\" has no length: give \"duration\" or a key after t = 0");
    }
}

}  // namespace

void FieldCodec<AnimClips>::read(AnimClips& out, const nlohmann::json& v, FieldReader& r) {
    if (!v.is_array()) return codec::wrongType(r, label(), v);
    // Sized once before the loop, because defaultClip points into this vector and growing it could
    // leave that pointer dangling.
    out.clips.assign(v.size(), AnimClip{});
    const AnimClip* defaultClip = nullptr;
    for (std::size_t i = 0; i < v.size(); ++i) {
        r.pushIndex(i);
        AnimClip& clip = out.clips[i];
        readClip(clip, v[i], r);
        // An empty "when" counts the same as a missing one. An entry that is not an object also
        // has an empty "when", but readClip has already reported it. The first default clip is
        // kept, so a second and a third are each reported against it.
        if (v[i].is_object() && clip.when.empty()) {
            if (defaultClip)
                r.error("clips \"" + defaultClip->name + "\" and \"" + clip.name +
                        "\" both leave out \"when\"; only the default state may");
            else
                defaultClip = &clip;
        }
        r.pop();
    }
}

}  // namespace busway
