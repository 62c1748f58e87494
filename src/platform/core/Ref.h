#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace busway {

// Shared liveness flag of an engine object; handles keep it so they can tell when their target is
// gone without touching freed memory.
struct Lifetime {
    bool alive = true;
};

// Base of everything a handle can point at (scene objects and components).
class Object {
  public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifetime_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

  private:
    std::shared_ptr<Lifetime> lifetime_;
};

// Thrown when a script dereferences an empty handle. The engine catches it around every hook,
// names the field it came from, and abandons that call.
struct EmptyRefError {
    const void* handleAddress;
    const char* targetType;
};

// A handle to an object or component that reads as none once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), lifetime_(target ? target->lifetime() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return target_ && lifetime_->alive ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) throw EmptyRefError{this, typeid(T).name()};
        return *target;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* target_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace busway
