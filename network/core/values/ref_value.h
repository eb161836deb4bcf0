#pragma once
// RefValue<T>: a holder object for one value, so that a plain value (a
// number, a Swizzle record, a data container) can travel where an object that
// may be absent is needed: the response of a typed request, absent after a
// failure, or a shared slot replaced as a whole.
//
// Holders are reference objects, held as std::shared_ptr<RefValue<T>>; their
// equality is identity (the pointers), so two holders of equal values differ.
// GetHashCode and ToString forward to the held value.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/text/format.h"

namespace network::core::values {

template <class T>
class RefValue {
public:
    RefValue() = default;  // the default value of T
    explicit RefValue(T value) : value_(std::move(value)) {}

    // A holder has identity: it is shared, never copied.
    RefValue(const RefValue&) = delete;
    RefValue& operator=(const RefValue&) = delete;
    // Equality is identity: compare the holders' pointers, not the holders.
    bool operator==(const RefValue&) const = delete;

    // A new holder with the value.
    static std::shared_ptr<RefValue> Create(T value) { return std::make_shared<RefValue>(std::move(value)); }

    const T& Value() const { return value_; }
    T& Value() { return value_; }
    void SetValue(T value) { value_ = std::move(value); }

    // The held value.
    operator const T&() const { return value_; }

    // The hash of the held value (std::hash); 0 for types without one.
    std::size_t GetHashCode() const {
        if constexpr (requires { std::hash<T>{}(value_); }) {
            return std::hash<T>{}(value_);
        } else {
            return 0;
        }
    }

    // The text of the held value (platform::text::ToText); empty for types
    // without one.
    std::string ToString() const {
        using platform::text::ToText;
        if constexpr (requires { ToText(value_); }) {
            return ToText(value_);
        } else {
            return {};
        }
    }

private:
    T value_{};
};

}  // namespace network::core::values
