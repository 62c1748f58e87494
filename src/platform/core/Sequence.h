#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace busway {

// What a suspended sequence waits for.
struct WaitSpec {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

// A timed sequence: a coroutine started on a script that waits on game time, real time, the
// next frame or a condition between its steps. It dies with its object.
class Sequence {
  public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    // Hands the coroutine to the scheduler, which destroys it when it ends.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaitable {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) { handle.promise().wait = std::move(spec); }
    void await_resume() const noexcept {}
};

inline WaitAwaitable waitSeconds(double seconds) {
    return {{WaitSpec::Kind::GameSeconds, seconds, {}}};
}
inline WaitAwaitable waitRealSeconds(double seconds) {
    return {{WaitSpec::Kind::RealSeconds, seconds, {}}};
}
inline WaitAwaitable nextFrame() {
    return {{WaitSpec::Kind::NextFrame, 0.0, {}}};
}
inline WaitAwaitable waitUntil(std::function<bool()> predicate) {
    return {{WaitSpec::Kind::Until, 0.0, std::move(predicate)}};
}

}  // namespace busway
