#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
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

namespace codec {
std::string typeNameOfJson(const nlohmann::json& value);
void wrongType(FieldReader& reader, const std::string& expected, const nlohmann::json& value);
// Reads a number into T (int or float), reporting one the type cannot hold. False on a fault.
template <class T>
bool readBounded(T& out, const nlohmann::json& value, const std::string& label,
                 FieldReader& reader);
}  // namespace codec

template <class T>
struct PlainCopy {
    static void copy(T& to, const T& from, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
    static std::string label() { return "integer"; }
    static void read(int& out, const nlohmann::json& v, FieldReader& r) {
        codec::readBounded(out, v, label(), r);
    }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
    static std::string label() { return "number"; }
    static void read(float& out, const nlohmann::json& v, FieldReader& r) {
        codec::readBounded(out, v, label(), r);
    }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static std::string label() { return "bool"; }
    static void read(bool& out, const nlohmann::json& v, FieldReader& r) {
        if (v.is_boolean())
            out = v.get<bool>();
        else
            codec::wrongType(r, label(), v);
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static std::string label() { return "string"; }
    static void read(std::string& out, const nlohmann::json& v, FieldReader& r) {
        if (v.is_string())
            out = v.get<std::string>();
        else
            codec::wrongType(r, label(), v);
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>>
    : PlainCopy<glm::vec<N, float, glm::defaultp>> {
    static std::string label() { return "array of " + std::to_string(N) + " numbers"; }
    static void read(glm::vec<N, float, glm::defaultp>& out, const nlohmann::json& v,
                     FieldReader& r) {
        // Colours may leave out their alpha.
        const bool alphaLeftOut = N == 4 && v.is_array() && v.size() == 3;
        if (!v.is_array() || (v.size() != N && !alphaLeftOut))
            return codec::wrongType(r, label(), v);
        for (const auto& e : v)
            if (!e.is_number()) return codec::wrongType(r, label(), v);
        glm::vec<N, float, glm::defaultp> read(1.0f);
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!codec::readBounded(read[static_cast<int>(i)], v[i], label(), r)) return;
        out = read;
    }
};

template <>
struct FieldCodec<SceneName> : PlainCopy<SceneName> {
    static std::string label() { return "scene name"; }
    static void read(SceneName& out, const nlohmann::json& v, FieldReader& r) {
        if (!v.is_string()) return codec::wrongType(r, label(), v);
        out.value = v.get<std::string>();
        if (!r.sceneInBuild(out.value))
            r.error("scene \"" + out.value + "\" is not in the build list");
    }
};

template <AssetKind K>
struct FieldCodec<AssetRef<K>> : PlainCopy<AssetRef<K>> {
    static std::string label() { return std::string(assetKindName(K)) + " asset"; }
    static void read(AssetRef<K>& out, const nlohmann::json& v, FieldReader& r) {
        if (v.is_null()) return void(out.name.clear());
        if (!v.is_string()) return codec::wrongType(r, label(), v);
        out.name = v.get<std::string>();
        if (!out.name.empty() && !r.assetExists(K, out.name))
            r.error(std::string("no ") + assetKindName(K) + " asset named \"" + out.name + "\"");
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string label() { return "object reference"; }
    static void read(Ref<SceneObject>& out, const nlohmann::json& v, FieldReader& r) {
        if (v.is_null()) return void(out = nullptr);
        if (!v.is_string()) return codec::wrongType(r, label(), v);
        out = r.resolveObject(v.get<std::string>());
    }
    static void copy(Ref<SceneObject>& to, const Ref<SceneObject>& from, const CopyContext& c) {
        to = from.get() ? c.mapObject(from.get()) : nullptr;
    }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    static std::string label() { return std::string(C::kTypeName) + " reference"; }
    static void read(Ref<C>& out, const nlohmann::json& v, FieldReader& r) {
        if (v.is_null()) return void(out = nullptr);
        if (!v.is_string()) return codec::wrongType(r, label(), v);
        Component* found = r.resolveComponent(
            v.get<std::string>(),
            [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }, C::kTypeName);
        out = found ? dynamic_cast<C*>(found) : nullptr;
    }
    static void copy(Ref<C>& to, const Ref<C>& from, const CopyContext& c) {
        to = from.get() ? dynamic_cast<C*>(c.mapComponent(from.get())) : nullptr;
    }
};

template <>
struct FieldCodec<PrefabRef> {
    static std::string label() { return "prefab (\"prefab:name\")"; }
    static void read(PrefabRef& out, const nlohmann::json& v, FieldReader& r) {
        static constexpr std::string_view prefix = "prefab:";
        if (v.is_null()) return void(out = {});
        if (!v.is_string() || !v.get<std::string>().starts_with(prefix))
            return codec::wrongType(r, label(), v);
        out.name = v.get<std::string>().substr(prefix.size());
        out.root = r.resolvePrefab(out.name);
    }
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
        if (!v.is_array()) return codec::wrongType(r, label(), v);
        out.assign(v.size(), T{});
        for (std::size_t i = 0; i < v.size(); ++i) {
            r.pushIndex(i);
            FieldCodec<T>::read(out[i], v[i], r);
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
