#pragma once
// The outcome of a remote operation: a status code and optional named values.
// Failures are values of this type, never exceptions.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "network/core/status/request_status_code.h"
#include "platform/text/number_text.h"

namespace network::core::status {

namespace detail {
template <std::size_t Size, bool Signed>
struct IntegerOf;
template <> struct IntegerOf<1, true> { using type = std::int8_t; };
template <> struct IntegerOf<1, false> { using type = std::uint8_t; };
template <> struct IntegerOf<2, true> { using type = std::int16_t; };
template <> struct IntegerOf<2, false> { using type = std::uint16_t; };
template <> struct IntegerOf<4, true> { using type = std::int32_t; };
template <> struct IntegerOf<4, false> { using type = std::uint32_t; };
template <> struct IntegerOf<8, true> { using type = std::int64_t; };
template <> struct IntegerOf<8, false> { using type = std::uint64_t; };

// The fixed-width kind of an integer type (long long and long are both the 64-bit kind).
template <class T>
using CanonicalInteger = typename IntegerOf<sizeof(T), std::is_signed_v<T>>::type;

// The alternative a value of type T is stored as.
template <class T>
struct StoredAs {
    using type = T;
};
template <std::integral T>
struct StoredAs<T> {
    using type = CanonicalInteger<T>;
};
}  // namespace detail

// The integer types a status value may hold: characters and bool are no numbers here.
template <class T>
concept StatusInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                        !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                        !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// An integer of one of the eight kinds, in the order of the header's type tags.
using IntegerValue = std::variant<std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                                  std::uint32_t, std::int64_t, std::uint64_t>;

// An enumeration value: its type and its value as its underlying integer kind.
struct EnumValue {
    std::type_index type;
    IntegerValue value;
    friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

// One named value. monostate is an absent value (what the header reader stores for an unquoted
// text); the ten numbers and the text follow the order of the header's type tags.
using StatusValue = std::variant<std::monostate, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t,
                                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double,
                                 std::string, EnumValue>;

// Types that SetValue and TryGetValue take: the integers, float, double, std::string, enumerations.
template <class T>
concept StatusValueType = StatusInteger<T> || std::same_as<T, float> || std::same_as<T, double> ||
                          std::same_as<T, std::string> || std::is_enum_v<T>;

// A plain value: copies share the value map once it exists (a copy taken while it is absent gets
// a map of its own on its first SetValue). A receiver that must add values without touching the
// map of a status it was handed first takes a fresh map with `status + SUCCESS`.
// A default status has code CriticalConnectionError and no values.
class RequestStatus {
public:
    // Keys in insertion order; replacing a value keeps the key's place.
    using ValueMap = std::vector<std::pair<std::string, StatusValue>>;

    static const RequestStatus SUCCESS;  // 200, no values
    static const RequestStatus FAIL;     // 800, no values
    // Key of the name of the request function that produced a status (a text).
    static constexpr std::string_view VALUE_CALLER_KEY = "caller";

    constexpr RequestStatus() noexcept = default;
    constexpr RequestStatus(RequestStatusCode code) noexcept : code_(code) {}  // NOLINT: implicit by design
    static RequestStatus FromCode(RequestStatusCode code) noexcept { return RequestStatus(code); }

    constexpr RequestStatusCode Code() const noexcept { return code_; }
    constexpr operator RequestStatusCode() const noexcept { return code_; }  // NOLINT: implicit by design

    constexpr bool IsSuccess() const noexcept { return RequestStatusCodeExtensions::IsSuccess(code_); }
    constexpr bool IsFail() const noexcept { return !IsSuccess(); }
    // The map exists and holds at least one entry (absent values count).
    bool HasValues() const noexcept { return values_ && !values_->empty(); }
    // The shared map, or null while no value was set.
    std::shared_ptr<const ValueMap> Values() const noexcept { return values_; }

    // Stores a value under `key`, replacing an existing one; creates the map on first use.
    // Integers are stored as their fixed-width kind, texts as std::string, enumerations with
    // their type and underlying value.
    template <class T>
        requires StatusValueType<std::remove_cvref_t<T>> || std::convertible_to<T, std::string_view>
    void SetValue(std::string_view key, T&& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_enum_v<V>) {
            using U = std::underlying_type_t<V>;
            using I = typename detail::IntegerOf<sizeof(U), std::is_signed_v<U>>::type;
            SetValue(key, StatusValue(EnumValue{typeid(V), IntegerValue(static_cast<I>(value))}));
        } else if constexpr (StatusInteger<V>) {
            SetValue(key, StatusValue(static_cast<detail::CanonicalInteger<V>>(value)));
        } else if constexpr (std::same_as<V, float> || std::same_as<V, double> || std::same_as<V, std::string>) {
            SetValue(key, StatusValue(std::forward<T>(value)));
        } else {
            SetValue(key, StatusValue(std::string(std::string_view(value))));
        }
    }
    void SetValue(std::string_view key, StatusValue value);

    // True with the value when `key` holds a value of type T. For an enumeration T a value of
    // another kind is converted to T's underlying integer type (integers and other enumerations
    // in range, floats rounded to nearest-even, texts holding a decimal integer); nothing else
    // converts. False leaves `value` as T's default.
    template <StatusValueType T>
    bool TryGetValue(std::string_view key, T& value) const {
        value = T{};
        const StatusValue* stored = Find(key);
        if (!stored) return false;
        if constexpr (std::is_enum_v<T>) {
            using U = typename detail::IntegerOf<sizeof(std::underlying_type_t<T>),
                                                  std::is_signed_v<std::underlying_type_t<T>>>::type;
            if (const auto* e = std::get_if<EnumValue>(stored); e && e->type == typeid(T)) {
                value = static_cast<T>(std::get<U>(e->value));
                return true;
            }
            const auto converted = ConvertToInteger<U>(*stored);
            if (!converted) return false;
            value = static_cast<T>(*converted);
            return true;
        } else {
            const auto* v = std::get_if<typename detail::StoredAs<T>::type>(stored);
            if (!v) return false;
            value = static_cast<T>(*v);
            return true;
        }
    }

    // Codes alone are compared; values take no part.
    friend constexpr bool operator==(const RequestStatus& a, const RequestStatus& b) noexcept {
        return a.code_ == b.code_;
    }
    friend constexpr bool operator==(const RequestStatus& a, RequestStatusCode b) noexcept {
        return a.code_ == b;
    }

    // "RequestStatus: Success (status code HttpOK) (source Login)": Success, Critical (900-999) or
    // Fail; the code's name (the first declared of names sharing a code) or its number; the source
    // part when a text is stored under "caller".
    std::string ToString() const { return ToString("RequestStatus"); }
    std::string ToString(std::string_view prefix) const;

    // Code of the first failure in order (200 when none fails), with every status's values merged
    // in order; a "caller" value met after the first failure is left out. The result never shares
    // a map with an input.
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, const RequestStatus&>
    static RequestStatus Combine(R&& statusCodes) {
        RequestStatus result = SUCCESS;
        for (const RequestStatus& status : statusCodes) CombineInto(result, status);
        return result;
    }
    friend RequestStatus operator+(const RequestStatus& a, const RequestStatus& b) {
        RequestStatus result = SUCCESS;
        CombineInto(result, a);
        CombineInto(result, b);
        return result;
    }

    // Header text form: "<code> " then entries "key:tag:value" joined by ",".
    static constexpr char SERIALIZE_SPLIT_VALUES = ',';
    static constexpr char SERIALIZE_SPLIT_VALUE_PARTS = ':';
    static constexpr char SERIALIZE_CHAR_QUOTES = '"';
    static constexpr std::string_view SERIALIZE_STRING_QUOTES = "\"";
    static constexpr std::string_view SERIALIZE_TYPE_BYTE = "b";
    static constexpr std::string_view SERIALIZE_TYPE_SBYTE = "sb";
    static constexpr std::string_view SERIALIZE_TYPE_SHORT = "s";
    static constexpr std::string_view SERIALIZE_TYPE_USHORT = "us";
    static constexpr std::string_view SERIALIZE_TYPE_INT = "i";
    static constexpr std::string_view SERIALIZE_TYPE_UINT = "ui";
    static constexpr std::string_view SERIALIZE_TYPE_LONG = "l";
    static constexpr std::string_view SERIALIZE_TYPE_ULONG = "ul";
    static constexpr std::string_view SERIALIZE_TYPE_FLOAT = "f";
    static constexpr std::string_view SERIALIZE_TYPE_DOUBLE = "d";
    static constexpr std::string_view SERIALIZE_TYPE_STRING = "st";

    // Writes the header text. Enumerations take the tag of their underlying integer kind; absent
    // values are left out.
    static std::string Serialize(const RequestStatus& status);
    // Reads a header text. Only an empty text or a code that is not 0-32767 in ASCII digits fails
    // (false, code 0, no values); malformed entries are skipped. Never throws on any input.
    static bool TryDeserialize(std::string_view str, RequestStatus& status);
    // The pieces of `arg` between separators outside double quotes, as views into `arg`. A
    // backslash escapes the next character, so an escaped quote does not toggle quoting. The text
    // after the last separator is a piece only when it is not empty. Quotes stay in the pieces.
    static std::vector<std::string_view> SplitQuoteString(std::string_view arg, char split);

private:
    const StatusValue* Find(std::string_view key) const noexcept;
    static void CombineInto(RequestStatus& result, const RequestStatus& status);

    // The stored integer (or enumeration, float, decimal text) as U when it converts.
    template <class U>
    static std::optional<U> ConvertToInteger(const StatusValue& stored) {
        const auto fromInteger = [](auto x) -> std::optional<U> {
            if (std::in_range<U>(x)) return static_cast<U>(x);
            return std::nullopt;
        };
        return std::visit(
            [&](const auto& v) -> std::optional<U> {
                using V = std::decay_t<decltype(v)>;
                if constexpr (StatusInteger<V>) {
                    return fromInteger(v);
                } else if constexpr (std::same_as<V, EnumValue>) {
                    return std::visit(fromInteger, v.value);
                } else if constexpr (std::is_floating_point_v<V>) {
                    // nearbyint rounds halves to even in the default rounding mode.
                    const double r = std::nearbyint(static_cast<double>(v));
                    const double limit = std::ldexp(1.0, std::numeric_limits<U>::digits);
                    if (!(r >= static_cast<double>(std::numeric_limits<U>::min()) && r < limit)) {
                        return std::nullopt;
                    }
                    return static_cast<U>(r);
                } else if constexpr (std::same_as<V, std::string>) {
                    return platform::text::ParseNumber<U>(v);
                } else {
                    return std::nullopt;
                }
            },
            stored);
    }

    RequestStatusCode code_ = RequestStatusCode::CriticalConnectionError;
    std::shared_ptr<ValueMap> values_;
};

inline constinit const RequestStatus RequestStatus::SUCCESS{RequestStatusCode::OK};
inline constinit const RequestStatus RequestStatus::FAIL{RequestStatusCode::Fail};

}  // namespace network::core::status
