#pragma once
// The outcome of an operation that can fail with one message: the value, or the message. A caller
// tests the result itself, never a string it passed in, so text left from an earlier call cannot
// turn a success into a failure.
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// The message of a failed operation; converts to a Result of any type.
struct Failure {
    std::string message;
};

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
    Result(Failure failure) : state(std::in_place_index<1>, std::move(failure.message)) {}  // NOLINT

    bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    /// The value; throws std::logic_error on a failed result (a programming fault).
    T& Value() & { return Checked(), std::get<0>(state); }
    const T& Value() const& { return Checked(), std::get<0>(state); }
    T&& Value() && { return Checked(), std::get<0>(std::move(state)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    /// The value, or `fallback` on failure.
    T ValueOr(T fallback) const { return Ok() ? std::get<0>(state) : std::move(fallback); }

    /// The message; empty on success.
    const std::string& Error() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(state);
    }

private:
    void Checked() const {
        if (!Ok()) throw std::logic_error("the value of a failed result: " + std::get<1>(state));
    }
    std::variant<T, std::string> state;
};

/// An operation with no value: success, or the message.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : error(std::move(failure.message)), failed(true) {}  // NOLINT

    bool Ok() const { return !failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error; }

private:
    std::string error;
    bool failed = false;
};

}  // namespace engine
