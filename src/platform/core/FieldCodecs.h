#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace busway {

// How a field of type T is read from a scene file and copied by instantiate. Specialise it to
// let scripts hold a new kind of value.
template <class T>
struct FieldCodec;

// Colours are RGBA in 0..1.
using Color = glm::vec4;

// A field that holds a prefab to copy at run time ("prefab:ramp").
struct PrefabRef {
    std::string name;
    Ref<SceneObject> root;  // the prefab's template tree, never live
};

// What the templates below need of a JSON value, out of line so that this header (which nearly
// every file includes through the type registry) needs only the JSON declarations.
namespace codec {
std::string typeNameOfJson(const nlohmann::json& value);
void wrongType(FieldReader& reader, const std::string& expected, const nlohmann::json& value);
bool isNull(const nlohmann::json& value);
// The text of a string value; else the fault is reported and the answer is null.
const std::string* textOf(const nlohmann::json& value, FieldReader& reader,
                          const std::string& expected);
// `count` numbers into `out`; with `lastMayBeLeftOut` the last may be missing (and reads 1).
// False, with the fault reported, when the value is not such an array.
bool readNumbers(const nlohmann::json& value, float* out, int count, bool lastMayBeLeftOut,
                 FieldReader& reader, const std::string& expected);
// The length of an array value; else the fault is reported and the answer is empty.
std::optional<std::size_t> arrayLength(const nlohmann::json& value, FieldReader& reader,
                                       const std::string& expected);
const nlohmann::json& element(const nlohmann::json& array, std::size_t index);
}  // namespace codec

template <class T>
struct PlainCopy {
    static void copy(T& to, const T& from, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
    static std::string label() { return "integer"; }
    static void read(int& out, const nlohmann::json& v, FieldReader& r);
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
    static std::string label() { return "number"; }
    static void read(float& out, const nlohmann::json& v, FieldReader& r);
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static std::string label() { return "bool"; }
    static void read(bool& out, const nlohmann::json& v, FieldReader& r);
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static std::string label() { return "string"; }
    static void read(std::string& out, const nlohmann::json& v, FieldReader& r);
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>>
    : PlainCopy<glm::vec<N, float, glm::defaultp>> {
    static std::string label() { return "array of " + std::to_string(N) + " numbers"; }
    static void read(glm::vec<N, float, glm::defaultp>& out, const nlohmann::json& v,
                     FieldReader& r) {
        // Colours may leave out their alpha.
        glm::vec<N, float, glm::defaultp> numbers;
        if (codec::readNumbers(v, &numbers[0], N, N == 4, r, label())) out = numbers;
    }
};

template <>
struct FieldCodec<SceneName> : PlainCopy<SceneName> {
    static std::string label() { return "scene name"; }
    static void read(SceneName& out, const nlohmann::json& v, FieldReader& r);
};

template <AssetKind K>
struct FieldCodec<AssetRef<K>> : PlainCopy<AssetRef<K>> {
    static std::string label() { return std::string(assetKindName(K)) + " asset"; }
    static void read(AssetRef<K>& out, const nlohmann::json& v, FieldReader& r) {
        if (codec::isNull(v)) return void(out.name.clear());
        const std::string* name = codec::textOf(v, r, label());
        if (!name) return;
        out.name = *name;
        if (!out.name.empty() && !r.assetExists(K, out.name))
            r.error(std::string("no ") + assetKindName(K) + " asset named \"" + out.name + "\"");
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string label() { return "object reference"; }
    static void read(Ref<SceneObject>& out, const nlohmann::json& v, FieldReader& r);
    static void copy(Ref<SceneObject>& to, const Ref<SceneObject>& from, const CopyContext& c) {
        to = from.get() ? c.mapObject(from.get()) : nullptr;
    }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    static std::string label() { return std::string(C::kTypeName) + " reference"; }
    static void read(Ref<C>& out, const nlohmann::json& v, FieldReader& r) {
        if (codec::isNull(v)) return void(out = nullptr);
        const std::string* path = codec::textOf(v, r, label());
        if (!path) return;
        Component* found = r.resolveComponent(
            *path, [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; },
            C::kTypeName);
        out = found ? dynamic_cast<C*>(found) : nullptr;
    }
    static void copy(Ref<C>& to, const Ref<C>& from, const CopyContext& c) {
        to = from.get() ? dynamic_cast<C*>(c.mapComponent(from.get())) : nullptr;
    }
};

template <>
struct FieldCodec<PrefabRef> {
    static std::string label() { return "prefab (\"prefab:name\")"; }
    static void read(PrefabRef& out, const nlohmann::json& v, FieldReader& r);
    static void copy(PrefabRef& to, const PrefabRef& from, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<EventList> {
    static std::string label() { return "event list"; }
    static void read(EventList& out, const nlohmann::json& v, FieldReader& r);
    static void copy(EventList& to, const EventList& from, const CopyContext& c);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string label() { return "array of " + FieldCodec<T>::label(); }
    static void read(std::vector<T>& out, const nlohmann::json& v, FieldReader& r) {
        const std::optional<std::size_t> length = codec::arrayLength(v, r, label());
        if (!length) return;
        out.assign(*length, T{});
        for (std::size_t i = 0; i < *length; ++i) {
            r.pushIndex(i);
            FieldCodec<T>::read(out[i], codec::element(v, i), r);
            r.pop();
        }
    }
    static void copy(std::vector<T>& to, const std::vector<T>& from, const CopyContext& c) {
        to.assign(from.size(), T{});
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldCodec<T>::copy(to[i], from[i], c);
    }
};

// Which element of a field holds the handle at `address` ("" when none does).
template <class T>
std::string nameHandleIn(const T& field, const void* address, const std::string& name) {
    if (static_cast<const void*>(&field) == address) return name;
    if constexpr (requires {
                      field.size();
                      field[0];
                      typename T::value_type;
                  }) {
        if constexpr (!std::is_same_v<T, std::string>) {
            for (std::size_t i = 0; i < field.size(); ++i)
                if (static_cast<const void*>(&field[i]) == address)
                    return name + "[" + std::to_string(i) + "]";
        }
    }
    return {};
}

}  // namespace busway
