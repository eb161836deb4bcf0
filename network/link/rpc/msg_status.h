#pragma once
// The results of the remote-call frame, and a value wrapper that reads as
// true exactly for SUCCESS.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace KLDMatchProtocol {

enum class MsgStatus : std::int32_t {
    NONE = 0,
    SUCCESS = 1,
    FAIL_NOT_CONNECTED = 2,
    FAIL_BUFFER_FULL = 3,
    FAIL_DISCONNECT = 4,
    FAIL_TIMEOUT = 5,
    FAIL_NOT_IMPLEMENTED = 6,
    FAIL_CORRUPT_MESSAGE = 7,
    FAIL_INVALID_MESSAGE = 8
};

// The member's name ("FAIL_TIMEOUT"), or the number for a value without one.
std::string ToString(MsgStatus value);

class MsgStatusCode;

namespace detail {
template <class T>
concept Number = std::is_arithmetic_v<T> && !std::same_as<T, bool>;
template <class T>
concept NeitherStatusNorTruth =
    !std::same_as<T, MsgStatusCode> && !std::same_as<T, MsgStatus> && !std::same_as<T, bool>;
}  // namespace detail

// One MsgStatus. Compared with a status by value and with a bool by its truth
// value, in either order.
class MsgStatusCode {
public:
    constexpr MsgStatusCode() noexcept = default;
    constexpr MsgStatusCode(MsgStatus code) noexcept : c(code) {}  // implicit: a status is a code

    constexpr MsgStatus Code() const noexcept { return c; }
    constexpr bool AsBool() const noexcept { return c == MsgStatus::SUCCESS; }
    constexpr explicit operator bool() const noexcept { return AsBool(); }
    constexpr bool operator!() const noexcept { return !AsBool(); }

    constexpr bool operator==(const MsgStatusCode& other) const noexcept { return c == other.c; }
    constexpr bool operator==(MsgStatus other) const noexcept { return c == other; }
    constexpr bool operator==(bool other) const noexcept { return AsBool() == other; }
    // A number is neither a status nor a truth value.
    template <detail::Number T>
    bool operator==(T) const = delete;

    constexpr bool Equals(const MsgStatusCode& other) const noexcept { return c == other.c; }
    constexpr bool Equals(MsgStatus other) const noexcept { return c == other; }
    constexpr bool Equals(bool other) const noexcept { return AsBool() == other; }
    // Anything else is never equal.
    template <detail::NeitherStatusNorTruth T>
    constexpr bool Equals(const T&) const noexcept {
        return false;
    }

    std::string ToString() const { return KLDMatchProtocol::ToString(c); }

    MsgStatus c = MsgStatus::NONE;
};

}  // namespace KLDMatchProtocol

template <>
struct std::hash<KLDMatchProtocol::MsgStatusCode> {
    std::size_t operator()(const KLDMatchProtocol::MsgStatusCode& value) const noexcept {
        return std::hash<std::int32_t>()(static_cast<std::int32_t>(value.c));
    }
};
