#pragma once
// Waiting routines: C++20 coroutines owned by a component, resumed by the world once per frame
// after the due delayed calls. A routine runs synchronously up to its first wait, never resumes in
// the frame it suspended in, dies with its owner and stops when the owner's object is deactivated.
#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;

struct RoutineState {
    bool done = false;
};

// Handle of a started routine; awaiting it waits until the routine ends.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Done() const { return !state_ || state_->done; }
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

  private:
    std::shared_ptr<RoutineState> state_;
};

struct RoutineWait {
    enum class Kind { None, Scaled, Realtime, Frame, Until };
    Kind kind = Kind::None;
    double until = 0.0;
    int suspendFrame = 0;
    std::function<bool()> pred;
};

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForNextFrame {};
struct WaitForCondition {
    std::function<bool()> pred;
};

inline WaitForSeconds Wait(float seconds) { return {seconds}; }
inline WaitForSecondsRealtime WaitRealtime(float seconds) { return {seconds}; }
inline WaitForNextFrame NextFrame() { return {}; }
inline WaitForCondition WaitUntil(std::function<bool()> pred) { return {std::move(pred)}; }
inline WaitForCondition WaitWhile(std::function<bool()> pred) {
    return {[p = std::move(pred)] { return !p(); }};
}

// Anything that can be polled for completion (a web request, a routine handle) can be awaited.
template <class T>
concept Pollable = requires(const T& t) {
    { t.Done() } -> std::convertible_to<bool>;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineWait wait;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    template <class T> struct PollAwaiter {
        T target;
        bool await_ready() const { return target.Done(); }
        void await_suspend(Handle h);
        decltype(auto) await_resume() {
            if constexpr (requires { target.Result(); }) return target.Result();
        }
    };

    struct promise_type {
        RoutineWait wait;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Component* owner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitForNextFrame w);
        WaitAwaiter await_transform(WaitForCondition w);
        // Starts a nested routine under the same owner and waits for it to end.
        PollAwaiter<Coroutine> await_transform(Routine&& child);
        template <Pollable T> PollAwaiter<std::decay_t<T>> await_transform(T&& t) { return {std::forward<T>(t)}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_{};
};

template <class T> void Routine::PollAwaiter<T>::await_suspend(Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.pred = [t = target] { return t.Done(); };
    WaitAwaiter{std::move(w)}.await_suspend(h);
}

} // namespace engine
