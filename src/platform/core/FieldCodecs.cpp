/*
 * Turns the JSON values of a scene file into typed fields and reports what doesn't fit through the
 * FieldReader. The helpers in codec check a value's shape and word the fault; the FieldCodec
 * specialisations build on them. A field given the wrong JSON type keeps the value it had. Event
 * calls are checked furthest: target, method and argument are matched against the live objects
 * while reading, so those objects need their components by then.
 */
#include "platform/core/FieldCodecs.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Describe.h"
#include "platform/core/Numbers.h"

namespace busway {

namespace codec {

// These words complete "found ..." in a fault. The two integer kinds differ only in how the
// library stores the sign, so they share one wording.
std::string typeNameOfJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

void wrongType(FieldReader& reader, const std::string& expected, const nlohmann::json& value) {
    reader.error("expected " + expected + ", found " + typeNameOfJson(value));
}

// Writes `out` only on success, so a faulty value leaves the field's default in place. For an int,
// 2.5 is refused as the wrong type, while 3000000000 is a whole number and fails on range instead.
template <class T>
bool readBounded(T& out, const nlohmann::json& value, const std::string& label,
                 FieldReader& reader) {
    // A fraction is no integer; a number of the wrong size is reported as out of range below.
    const bool fraction = std::is_integral_v<T> && value.is_number_float() &&
                          std::floor(value.get<double>()) != value.get<double>();
    if (!value.is_number() || fraction) {
        wrongType(reader, label, value);
        return false;
    }
    const auto number =
        readJsonNumber<std::conditional_t<std::is_integral_v<T>, std::int32_t, T>>(value);
    if (!number) {
        reader.error("expected " + label + ", found " + value.dump() + ", out of its range");
        return false;
    }
    out = *number;
    return true;
}

bool isNull(const nlohmann::json& value) {
    return value.is_null();
}

// The pointer leads into the JSON value itself, so it holds only as long as that value lives
// unchanged.
const std::string* textOf(const nlohmann::json& value, FieldReader& reader,
                          const std::string& expected) {
    if (value.is_string()) return &value.get_ref<const std::string&>();
    wrongType(reader, expected, value);
    return nullptr;
}

// The shape is checked in full before anything is written, but a number out of range can still
// stop the second loop with `out` partly filled. Callers should therefore read into a temporary.
bool readNumbers(const nlohmann::json& value, float* out, int count, bool lastMayBeLeftOut,
                 FieldReader& reader, const std::string& expected) {
    const auto wanted = static_cast<std::size_t>(count);
    // With count 4, an array of 3 passes because 3 + 1 == 4.
    const bool lastLeftOut = lastMayBeLeftOut && value.is_array() && value.size() + 1 == wanted;
    bool fits = value.is_array() && (value.size() == wanted || lastLeftOut);
    // Testing `fits` first keeps a value that isn't an array from being indexed.
    for (std::size_t i = 0; fits && i < value.size(); ++i)
        fits = value[i].is_number();
    if (!fits) {
        wrongType(reader, expected, value);
        return false;
    }
    for (std::size_t i = 0; i < wanted; ++i) {
        // The 1 stays only where the array has no element: [0.2, 0.4, 0.6] read as four numbers
        // ends in 1.
        out[i] = 1.0f;
        if (i < value.size() && !readBounded(out[i], value[i], expected, reader)) return false;
    }
    return true;
}

// An empty array gives 0, which is a valid length and differs from the empty answer for a fault.
std::optional<std::size_t> arrayLength(const nlohmann::json& value, FieldReader& reader,
                                       const std::string& expected) {
    if (value.is_array()) return value.size();
    wrongType(reader, expected, value);
    return std::nullopt;
}

// The const operator[] doesn't check bounds, so `index` must be below the length from arrayLength.
const nlohmann::json& element(const nlohmann::json& array, std::size_t index) {
    return array[index];
}

}  // namespace codec

void FieldCodec<int>::read(int& out, const nlohmann::json& v, FieldReader& r) {
    codec::readBounded(out, v, label(), r);
}

void FieldCodec<float>::read(float& out, const nlohmann::json& v, FieldReader& r) {
    codec::readBounded(out, v, label(), r);
}

// Numbers don't stand in for bools: 0 and 1 are reported as the wrong type.
void FieldCodec<bool>::read(bool& out, const nlohmann::json& v, FieldReader& r) {
    if (v.is_boolean())
        out = v.get<bool>();
    else
        codec::wrongType(r, label(), v);
}

void FieldCodec<std::string>::read(std::string& out, const nlohmann::json& v, FieldReader& r) {
    if (const std::string* text = codec::textOf(v, r, label())) out = *text;
}

void FieldCodec<SceneName>::read(SceneName& out, const nlohmann::json& v, FieldReader& r) {
    const std::string* name = codec::textOf(v, r, label());
    if (!name) return;
    out.value = *name;
    // The name is stored before this check, so an unlisted scene is reported but stays in the
    // field.
    if (!r.sceneInBuild(out.value)) r.error("scene \"" + out.value + "\" is not in the build list");
}

void FieldCodec<Ref<SceneObject>>::read(Ref<SceneObject>& out, const nlohmann::json& v,
                                        FieldReader& r) {
    // Null is a valid value that clears the reference, not a fault.
    if (v.is_null()) return void(out = nullptr);
    if (const std::string* path = codec::textOf(v, r, label())) out = r.resolveObject(*path);
}

void FieldCodec<PrefabRef>::read(PrefabRef& out, const nlohmann::json& v, FieldReader& r) {
    static constexpr std::string_view prefix = "prefab:";
    if (v.is_null()) return void(out = {});
    // The string test must come first, since get_ref throws on another type. A string without the
    // prefix also counts as the wrong type.
    if (!v.is_string() || !v.get_ref<const std::string&>().starts_with(prefix))
        return codec::wrongType(r, label(), v);
    // "prefab:ramp" leaves "ramp" as the name.
    out.name = v.get<std::string>().substr(prefix.size());
    out.root = r.resolvePrefab(out.name);
}

namespace {

// "@path:Type#1" -> "@path", "Type", 1
void splitTarget(const std::string& target, std::string& path, std::string& type, int& index) {
    // Without a colon, substr takes the whole text as the path, and the empty type later means any
    // component.
    const std::size_t colon = target.find(':');
    path = target.substr(0, colon);
    type.clear();
    index = 0;
    if (colon == std::string::npos) return;
    type = target.substr(colon + 1);
    const std::size_t hash = type.find('#');
    if (hash != std::string::npos) {
        // The number has to be read before resize cuts it off. atoi gives 0 when no digits follow
        // the '#', which is the first component.
        index = std::atoi(type.c_str() + hash + 1);
        type.resize(hash);
    }
}

// Each case that accepts the JSON type returns by itself; a break leads to the shared fault below.
// `kind` comes from the registered method, so the stored alternative is the one that method takes.
bool readArgument(const nlohmann::json& arg, ArgKind kind, Value& out, FieldReader& r) {
    switch (kind) {
        case ArgKind::None:
            return true;
        case ArgKind::String:
            if (!arg.is_string()) break;
            out = arg.get<std::string>();
            return true;
        case ArgKind::Int:
            // Stricter than an int field: 2.0 is stored as a float in JSON and is refused here.
            if (!arg.is_number_integer()) break;
            // Puts the int alternative into the variant first, so that std::get has an int to hand
            // out for filling. The float case does the same.
            out = 0;
            return codec::readBounded(std::get<int>(out), arg, argKindName(kind), r);
        case ArgKind::Float:
            if (!arg.is_number()) break;
            out = 0.0f;
            return codec::readBounded(std::get<float>(out), arg, argKindName(kind), r);
        case ArgKind::Bool:
            if (!arg.is_boolean()) break;
            out = arg.get<bool>();
            return true;
        case ArgKind::Object:
            if (!arg.is_string() && !arg.is_null()) break;
            out =
                Ref<SceneObject>(arg.is_null() ? nullptr : r.resolveObject(arg.get<std::string>()));
            return true;
    }
    r.error(std::string("the method takes ") + argKindName(kind) + ", found " +
            codec::typeNameOfJson(arg));
    return false;
}

// Goes from target to method to argument, because each step needs the one before: the target's
// components give the method, and the method gives the kind of argument. A fault ends the reading,
// except an unknown key, which is reported and passed over. Whatever was filled in before a fault
// stays in the binding.
void readBinding(const nlohmann::json& v, EventBinding& binding, FieldReader& r) {
    if (!v.is_object())
        return codec::wrongType(r, "an event call { \"target\", \"method\", \"arg\" }", v);
    for (const auto& [key, value] : v.items()) {
        if (key != "target" && key != "method" && key != "arg") {
            r.pushKey(key);
            r.error("unknown key \"" + key + "\" in an event call (target, method, arg)");
            r.pop();
        }
    }
    if (!v.contains("target") || !v["target"].is_string())
        return r.error("an event call needs a \"target\" reference");
    if (!v.contains("method") || !v["method"].is_string())
        return r.error("an event call needs a \"method\" name");
    std::string path;
    splitTarget(v["target"].get<std::string>(), path, binding.componentType,
                binding.componentIndex);
    binding.method = v["method"].get<std::string>();

    // The key is pushed around the lookup so that faults raised inside it are placed at "target".
    // Each push needs its pop before any return.
    r.pushKey("target");
    SceneObject* target = r.resolveObject(path);
    r.pop();
    if (!target) return;
    binding.target = target;

    // setActive belongs to the object, so no component is searched and a type named in the target
    // goes unchecked. invokeBinding makes the same exception, and the two must stay in step.
    ArgKind kind = ArgKind::Bool;
    if (binding.method != "setActive") {
        Component* owner =
            findMethodOwner(*target, binding.componentType, binding.componentIndex, binding.method);
        if (!owner) {
            r.pushKey("method");
            const std::string where =
                binding.componentType.empty()
                    ? "any component of \"" + target->name() + "\""
                    : binding.componentType + " on \"" + target->name() + "\"";
            r.error("no method \"" + binding.method + "\" on " + where);
            r.pop();
            return;
        }
        // The method lookup can't be null here, as findMethodOwner returns only a component that
        // has the method.
        kind = owner->typeInfo().method(binding.method)->arg;
    }
    if (kind == ArgKind::None) {
        // Even an "arg" of null counts as given and is reported.
        if (v.contains("arg")) {
            r.pushKey("arg");
            r.error("method \"" + binding.method + "\" takes no argument");
            r.pop();
        }
        return;
    }
    if (!v.contains("arg")) {
        r.error("method \"" + binding.method + "\" takes " + argKindName(kind) +
                "; add an \"arg\"");
        return;
    }
    r.pushKey("arg");
    readArgument(v["arg"], kind, binding.arg, r);
    r.pop();
}

}  // namespace

void FieldCodec<EventList>::read(EventList& out, const nlohmann::json& v, FieldReader& r) {
    if (!v.is_array()) return codec::wrongType(r, label(), v);
    // Replaces earlier bindings with one blank slot per element, so a faulty call keeps its place
    // and the order of the others. Listeners added by code aren't touched.
    out.bindings.assign(v.size(), EventBinding{});
    for (std::size_t i = 0; i < v.size(); ++i) {
        r.pushIndex(i);
        readBinding(v[i], out.bindings[i], r);
        r.pop();
    }
}

// Copies the bindings, then sends target and object argument through the map, so that a copied
// tree can call its own objects. Type, index and method need no mapping, as they are looked up
// again on the new target. Listeners added by code are not copied.
void FieldCodec<EventList>::copy(EventList& to, const EventList& from, const CopyContext& c) {
    to.bindings = from.bindings;
    for (EventBinding& binding : to.bindings) {
        if (binding.target.get()) binding.target = c.mapObject(binding.target.get());
        // get_if gives null when the argument holds another type, and an empty reference is left
        // as it is.
        if (auto* object = std::get_if<Ref<SceneObject>>(&binding.arg); object && object->get())
            binding.arg = Ref<SceneObject>(c.mapObject(object->get()));
    }
}

}  // namespace busway
