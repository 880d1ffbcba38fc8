// What can fail in the ordinary course (a file, an argument, a write): the
// value, or the one line that says why not, without a newline. Named as
// std::expected names its parts (C++23, beyond the C++20 this project is
// built as), so that moving to it is a rename: Result<T> for
// std::expected<T, std::string>, Unexpected for std::unexpected.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vantrel {

// The line of a failure, made into any Result by returning it.
struct Unexpected {
    explicit Unexpected(std::string line) : error(std::move(line)) {}
    std::string error;
};

// Holds a T or the line that says why there is none. value() of a failure
// throws std::bad_variant_access, a fault of the caller who did not look.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Unexpected failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::string& error() const { return std::get<1>(state_); }

private:
    std::variant<T, std::string> state_;
};

// Done, or the line that says why not.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Unexpected failure) : error_(std::move(failure.error)), failed_(true) {}

    bool has_value() const { return !failed_; }
    explicit operator bool() const { return has_value(); }

    const std::string& error() const { return error_; }  // empty when done

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace vantrel
