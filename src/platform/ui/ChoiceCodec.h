#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/FieldCodecs.h"

namespace busway {

// The scene-file names of an enum's values, in enum order. Specialise with
// `static constexpr std::array<std::string_view, N> names`.
template <class E>
struct Choices;

template <class E>
std::string_view choiceName(E value) {
    return Choices<E>::names[static_cast<std::size_t>(value)];
}

// Reads an enum field written as one of its names, so a typo is caught where it was written.
template <class E>
struct ChoiceCodec : PlainCopy<E> {
    static std::string label() {
        std::string list;
        for (std::string_view name : Choices<E>::names)
            list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        return "one of " + list;
    }
    static void read(E& out, const nlohmann::json& v, FieldReader& r) {
        const std::string* text = codec::textOf(v, r, label());
        if (!text) return;
        const std::string& given = *text;
        for (std::size_t i = 0; i < Choices<E>::names.size(); ++i) {
            if (Choices<E>::names[i] != given) continue;
            out = static_cast<E>(i);
            return;
        }
        r.error("unknown value \"" + given + "\", expected " + label());
    }
};

}  // namespace busway
