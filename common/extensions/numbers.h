#pragma once
// Splitting and joining integers into halves, and linear interpolation
// between two numbers or the two ends of a range. No checks and no rounding
// beyond the arithmetic stated; t outside 0..1 extrapolates.

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace common::extensions {

// The lower and upper 32 bits of a 64-bit number.
constexpr void SplitULong(std::uint64_t number, std::uint64_t& low, std::uint64_t& high) {
    low = number & 0xFFFF'FFFFu;
    high = number >> 32;
}
constexpr void SplitULong(std::uint64_t number, std::uint32_t& low, std::uint32_t& high) {
    low = static_cast<std::uint32_t>(number);
    high = static_cast<std::uint32_t>(number >> 32);
}

// low OR (high << 32); bits of a 64-bit low above bit 31 reach the result too.
constexpr std::uint64_t CombineULong(std::uint64_t low, std::uint64_t high) { return low | (high << 32); }
constexpr std::uint64_t CombineULong(std::uint32_t low, std::uint32_t high) {
    return (std::uint64_t{high} << 32) | low;
}

// The lower and upper 16 bits of a 32-bit number.
constexpr void SplitUInt(std::uint32_t number, std::uint32_t& low, std::uint32_t& high) {
    low = number & 0xFFFFu;
    high = number >> 16;
}
constexpr void SplitUInt(std::uint32_t number, std::uint16_t& low, std::uint16_t& high) {
    low = static_cast<std::uint16_t>(number);
    high = static_cast<std::uint16_t>(number >> 16);
}

// low OR (high << 16) in 32 bits; bits of a 32-bit low above bit 15 reach the result too.
constexpr std::uint32_t CombineUInt(std::uint32_t low, std::uint32_t high) { return low | (high << 16); }
constexpr std::uint32_t CombineUInt(std::uint16_t low, std::uint16_t high) {
    return static_cast<std::uint32_t>((std::uint32_t{high} << 16) | low);
}

// (b - a) * t + a.
constexpr double Lerp(double a, double b, double t) { return (b - a) * t + a; }
constexpr float Lerp(float a, float b, float t) { return (b - a) * t + a; }
// Integers are converted to single precision first, so b below a is fine.
constexpr float Lerp(std::int32_t a, std::int32_t b, float t) {
    return Lerp(static_cast<float>(a), static_cast<float>(b), t);
}
constexpr float Lerp(std::uint32_t a, std::uint32_t b, float t) {
    return Lerp(static_cast<float>(a), static_cast<float>(b), t);
}

namespace detail {

// A range's ends are read either as members (range.Min) or as accessors
// (range.Min()), so generated records of either shape fit.
template <class R>
constexpr auto RangeMin(const R& range) {
    if constexpr (requires { range.Min(); }) {
        return range.Min();
    } else {
        return range.Min;
    }
}
template <class R>
constexpr auto RangeMax(const R& range) {
    if constexpr (requires { range.Max(); }) {
        return range.Max();
    } else {
        return range.Max;
    }
}

}  // namespace detail

template <class R>
using RangeValue = decltype(detail::RangeMin(std::declval<const R&>()));

// Anything with Min and Max of one of the three kinds that Lerp takes:
// 64-bit floating point, or signed or unsigned 32-bit integers.
template <class R>
concept MinMaxRange = requires(const R& r) {
    detail::RangeMin(r);
    detail::RangeMax(r);
} && std::same_as<RangeValue<R>, decltype(detail::RangeMax(std::declval<const R&>()))> &&
    (std::same_as<RangeValue<R>, double> || std::same_as<RangeValue<R>, std::int32_t> ||
     std::same_as<RangeValue<R>, std::uint32_t>);

// Min + (Max - Min) * t, the range only read. A range of doubles takes a
// double t and gives a double; a range of 32-bit integers takes a float t and
// gives a float computed in single precision.
template <MinMaxRange R>
constexpr auto Lerp(const R& range, std::conditional_t<std::same_as<RangeValue<R>, double>, double, float> t) {
    return Lerp(detail::RangeMin(range), detail::RangeMax(range), t);
}

}  // namespace common::extensions
