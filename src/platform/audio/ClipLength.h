#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace busway {

// What a clip we cannot measure counts as (OGG files, unknown names).
constexpr float kDefaultClipSeconds = 1.0f;

// How long a clip plays once: procedural clips know their samples, WAV files say so in their
// header, anything else counts as kDefaultClipSeconds.
float clipSeconds(std::string_view clip);

// The length a WAV file's header gives; none when the file is missing or not a PCM WAV.
std::optional<float> wavSeconds(const std::string& path);

}  // namespace busway
