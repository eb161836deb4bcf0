#pragma once
// Swizzle<T1, ..., Tn> (n = 1 to 5): a small immutable value record of n values
// of independent types, read by position as Value1() to Value5(). It carries
// several results out of one operation, above all bundles of configuration
// documents.
//
// A record converts implicitly to any ordered selection of its values: a
// Swizzle<Ts...> becomes a Swizzle<Us...> when every U names exactly one
// position of Ts (the record's types are pairwise different) and the Us are
// pairwise different. The conversion is chosen by the expected types, so a
// function asking for Swizzle<TeamConfig, PlayerConfig> accepts a larger
// bundle unchanged. A bare value converts to a one-value record, a tuple of
// T1..Tn to the record of the same arity and order; nothing converts back.
//
// The default record holds value-initialised members (null handles, zeros).

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace common::swizzle {

template <class... Ts>
    requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 5)
class Swizzle;

namespace detail {

template <class T>
struct IsSwizzle : std::false_type {};
template <class... Ts>
struct IsSwizzle<Swizzle<Ts...>> : std::true_type {};

template <class U, class... Ts>
inline constexpr std::size_t kCountOf = (std::size_t{std::is_same_v<U, Ts>} + ... + 0);

// Position of U in Ts; only meaningful when U occurs exactly once.
template <class U, class... Ts>
constexpr std::size_t PositionOf() {
    constexpr bool matches[] = {std::is_same_v<U, Ts>...};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i) {
        if (matches[i]) return i;
    }
    return sizeof...(Ts);
}

template <class... Us>
constexpr bool PairwiseDistinct() {
    return ((kCountOf<Us, Us...> == 1) && ...);
}

// Us is a selection of Ts other than Ts itself in its own order.
template <class From, class To>
struct IsSelection : std::false_type {};
template <class... Ts, class... Us>
struct IsSelection<Swizzle<Ts...>, Swizzle<Us...>>
    : std::bool_constant<sizeof...(Us) <= sizeof...(Ts) && ((kCountOf<Us, Ts...> == 1) && ...) &&
                         PairwiseDistinct<Us...>() && !std::is_same_v<Swizzle<Ts...>, Swizzle<Us...>>> {
};

}  // namespace detail

template <class... Ts>
    requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 5)
class Swizzle {
    static constexpr std::size_t kArity = sizeof...(Ts);

public:
    constexpr Swizzle() = default;

    // From the n values in order; for n = 1 this is the implicit conversion
    // from a bare value.
    constexpr Swizzle(Ts... values) : values_(std::move(values)...) {}

    // From a tuple of the same types in the same order (n >= 2).
    constexpr Swizzle(std::tuple<Ts...> values)
        requires(kArity >= 2)
        : values_(std::move(values)) {}

    // The selection conversions.
    template <class... Vs>
        requires detail::IsSelection<Swizzle<Vs...>, Swizzle<Ts...>>::value
    constexpr Swizzle(const Swizzle<Vs...>& source)
        : values_(std::get<detail::PositionOf<Ts, Vs...>()>(source.values_)...) {}

    static constexpr Swizzle Create(Ts... values) { return Swizzle(std::move(values)...); }

    constexpr const auto& Value1() const { return std::get<0>(values_); }
    constexpr const auto& Value2() const
        requires(kArity >= 2)
    {
        return std::get<1>(values_);
    }
    constexpr const auto& Value3() const
        requires(kArity >= 3)
    {
        return std::get<2>(values_);
    }
    constexpr const auto& Value4() const
        requires(kArity >= 4)
    {
        return std::get<3>(values_);
    }
    constexpr const auto& Value5() const
        requires(kArity >= 5)
    {
        return std::get<4>(values_);
    }

    // This record's values followed by those of `other`; at most five in all.
    template <class... Us>
        requires(kArity + sizeof...(Us) <= 5)
    constexpr Swizzle<Ts..., Us...> And(const Swizzle<Us...>& other) const {
        return std::apply(
            [&](const auto&... mine) {
                return std::apply(
                    [&](const auto&... theirs) { return Swizzle<Ts..., Us...>(mine..., theirs...); },
                    other.values_);
            },
            values_);
    }

    // A bare value stands for the one-value record holding it.
    template <class U>
        requires(kArity < 5 && !detail::IsSwizzle<std::remove_cvref_t<U>>::value)
    constexpr Swizzle<Ts..., std::remove_cvref_t<U>> And(U&& value) const {
        return And(Swizzle<std::remove_cvref_t<U>>(std::forward<U>(value)));
    }

private:
    template <class... Us>
        requires(sizeof...(Us) >= 1 && sizeof...(Us) <= 5)
    friend class Swizzle;

    std::tuple<Ts...> values_{};
};

}  // namespace common::swizzle
