#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning Task that
// co_awaits the waits below; the engine resumes it in the frame the wait is over.
//
//   Task PlayText() {
//       for (char c : story) { txt->text += c; co_await WaitForSeconds{0.2f}; }
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace hc {

struct SequenceWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    float seconds = 0;
    std::function<bool()> until;
};

class Task {
public:
    struct promise_type {
        SequenceWait wait;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in scaled game time; at most one resumption per frame, so a wait shorter than a frame lasts one frame.
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{SequenceWait::Kind::Seconds, seconds, {}}};
}
// Resumes in the next frame.
inline detail::WaitAwaiter WaitForNextFrame() { return {{SequenceWait::Kind::NextFrame, 0, {}}}; }
// Resumes after the frame has been drawn.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {{SequenceWait::Kind::EndOfFrame, 0, {}}}; }
// Checked once per frame from the next frame on; resumes in the first frame it holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{SequenceWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace hc
