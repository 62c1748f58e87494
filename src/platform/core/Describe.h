/*
 * Builds the run-time description of a component type, which lets code that knows only Component
 * read, copy and call its members by name. typeOf<T>() is the way in: on first use it runs
 * buildTypeInfo, which fills in the name, factory and hooks and then passes a Describe<T> to the
 * type's own describe(). Each Describe call wraps a member pointer in a lambda that casts
 * Component back to T, so an entry may only be used on a component that really is a T.
 */
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/FieldCodecs.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeRegistry.h"

namespace busway {

// Declared ahead because Describe::base() calls it; the definition follows buildTypeInfo.
template <class T>
const TypeInfo& typeOf();

namespace detail {

template <class A>
constexpr ArgKind argKindFor() {
    using D = std::remove_cvref_t<A>;
    // bool is tested before the integral case because it is an integral type too and would
    // otherwise become Int. References and const are stripped first, so `const std::string&`
    // counts as String.
    if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, SceneObject*> || std::is_same_v<D, Ref<SceneObject>>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0,
                      "a method takes a string, integer, float, bool or SceneObject");
}

// Unpacks a value for a parameter of type A. Engine::sendMessage has already converted it to the
// kind from argKindFor, so the std::get below finds the alternative it names.
template <class A>
auto argFrom(const Value& value) {  // by value: `v` is local
    using D = std::remove_cvref_t<A>;
    Value v;
    coerceValue(value, argKindFor<A>(), v);
    if constexpr (std::is_same_v<D, std::string>)
        return std::get<std::string>(v);
    else if constexpr (std::is_same_v<D, bool>)
        return std::get<bool>(v);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<D>(std::get<int>(v));
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(std::get<float>(v));
    else if constexpr (std::is_same_v<D, SceneObject*>)
        return std::get<Ref<SceneObject>>(v).get();
    else
        return std::get<Ref<SceneObject>>(v);
}

}  // namespace detail

// What a component type tells the registry about itself: its fields and methods by the names the
// scene files use. Written once per type in its static describe().
template <class T>
class Describe {
  public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    // Takes over a base class's fields, methods and sequences.
    template <class B>
    requires std::is_base_of_v<B, T> Describe& base() {
        // Builds B's description first if nobody asked for it yet. The copied lambdas cast to B,
        // which also holds for a T because T derives from B.
        const TypeInfo& b = typeOf<B>();
        info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
        info_.methods.insert(info_.methods.end(), b.methods.begin(), b.methods.end());
        info_.sequences.insert(info_.sequences.end(), b.sequences.begin(), b.sequences.end());
        return *this;
    }

    template <class C, class M>
    requires std::is_base_of_v<C, T> Describe& field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.label = FieldCodec<M>::label();
        // The lambda keeps the member pointer, not an address, so one entry serves all components
        // of the type.
        f.read = [member](Component& c, const nlohmann::json& v, FieldReader& r) {
            FieldCodec<M>::read(static_cast<T&>(c).*member, v, r);
        };
        // Both components must be a T; `ctx` lets the codec redirect references while a tree is
        // copied.
        f.copy = [member](Component& to, const Component& from, const CopyContext& ctx) {
            FieldCodec<M>::copy(static_cast<T&>(to).*member, static_cast<const T&>(from).*member,
                                ctx);
        };
        // Yields the field's name when `address` is a handle inside this field, and an empty
        // string otherwise; Engine::reportEmptyRef relies on that.
        f.nameHandle = [member, n = f.name](const Component& c, const void* address) {
            return nameHandleIn(static_cast<const T&>(c).*member, address, n);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> Describe& method(const char* name, void (C::*fn)()) {
        info_.methods.push_back({name, ArgKind::None,
                                 [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class C, class A>
    requires std::is_base_of_v<C, T> Describe& method(const char* name, void (C::*fn)(A)) {
        // The declared kind and the unpacking both come from A, so they cannot disagree.
        info_.methods.push_back({name, detail::argKindFor<A>(), [fn](Component& c, const Value& v) {
                                     (static_cast<T&>(c).*fn)(detail::argFrom<A>(v));
                                 }});
        return *this;
    }

    // The caller gets the Sequence the member returns; nothing is scheduled here.
    template <class C>
    requires std::is_base_of_v<C, T> Describe& sequence(const char* name, Sequence (C::*fn)()) {
        info_.sequences.push_back(
            {name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

  private:
    // Refers to the local in buildTypeInfo, so a Describe must not be kept beyond describe().
    TypeInfo& info_;
};

template <class T>
TypeInfo buildTypeInfo() {
    TypeInfo info;
    info.name = T::kTypeName;
    // Abstract types and those without a default constructor get no factory, and Engine::cloneTree
    // refuses to copy them.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    // Having detectHooks is what makes a type a script, and Engine casts to Script on the strength
    // of this flag.
    if constexpr (requires { T::template detectHooks<T>(); }) {
        info.hooks = T::template detectHooks<T>();
        info.isScript = true;
    }
    if constexpr (requires(Describe<T> & d) { T::describe(d); }) {
        Describe<T> d(info);
        T::describe(d);
    }
    return info;
}

// The type's description, built the first time it is asked for.
template <class T>
const TypeInfo& typeOf() {
    // A function-local static is initialised once, even with several threads asking, and its
    // address stays the same, so references to it can be kept.
    static const TypeInfo info = buildTypeInfo<T>();
    return info;
}

// Registers the type's name so scene files can name it.
template <class T>
void registerType() {
    TypeRegistry::global().add(typeOf<T>());
}

}  // namespace busway

// Names a component type and ties it to its description. Put it first in the class body.
#define BUSWAY_COMPONENT(T)                               \
  public:                                                 \
    static constexpr const char* kTypeName = #T;          \
    const ::busway::TypeInfo& typeInfo() const override { \
        return ::busway::typeOf<T>();                     \
    }
