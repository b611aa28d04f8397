#pragma once
#include <optional>
#include <string>
#include <utility>

namespace vl {

// A value or the reason there is none. Loaders return these instead of throwing.
template <class T>
class Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    static Expected Fail(std::string why) {
        Expected e;
        e.error_ = std::move(why);
        return e;
    }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    Expected() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace vl
