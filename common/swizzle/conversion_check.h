#pragma once
// The exhaustive check of the selection conversions, for the tests: for every
// record of n = 1 to 5 distinct types and every list of 1 to 5 of those types
// (repeats included), the list is a conversion target exactly when it is a
// selection, that is pairwise different and not the record itself. Each
// candidate instantiates a record type, several thousand in all, more than one
// translation unit compiles within a reasonable memory; the candidates are
// therefore numbered in one order and checked in slices, one unit a slice.

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/swizzle/swizzle.h"

namespace common::swizzle::test {

// Five distinct value types, so every position has a type of its own.
template <int I>
struct V {
    int v = 0;
};
using A = V<1>;
using B = V<2>;
using C = V<3>;
using D = V<4>;
using E = V<5>;
using All = std::tuple<A, B, C, D, E>;

template <std::size_t N, class = std::make_index_sequence<N>>
struct FirstN;
template <std::size_t N, std::size_t... I>
struct FirstN<N, std::index_sequence<I...>> {
    using type = Swizzle<std::tuple_element_t<I, All>...>;
};

constexpr std::size_t Pow(std::size_t base, std::size_t exp) {
    std::size_t r = 1;
    while (exp-- > 0) r *= base;
    return r;
}

// Candidate `code` of length k over n types: its positions are the base-n digits of code.
constexpr std::size_t Digit(std::size_t n, std::size_t code, std::size_t position) {
    return (code / Pow(n, position)) % n;
}

// The model: the candidate is a selection of the record, other than the record itself.
constexpr bool IsSelectionModel(std::size_t n, std::size_t k, std::size_t code) {
    if (k > n) return false;
    bool identity = k == n;
    for (std::size_t i = 0; i < k; ++i) {
        if (Digit(n, code, i) != i) identity = false;
        for (std::size_t j = 0; j < i; ++j) {
            if (Digit(n, code, i) == Digit(n, code, j)) return false;
        }
    }
    return !identity;
}

constexpr std::size_t ModelCount(std::size_t n, std::size_t k, std::size_t begin, std::size_t end) {
    std::size_t count = 0;
    for (std::size_t code = begin; code < end; ++code) count += IsSelectionModel(n, k, code) ? 1 : 0;
    return count;
}

constexpr std::size_t ModelConversions(std::size_t n) {
    std::size_t count = 0;
    for (std::size_t k = 1; k <= 5; ++k) count += ModelCount(n, k, 0, Pow(n, k));
    return count;
}

template <std::size_t N, std::size_t Code, std::size_t... J>
constexpr bool ConvertsTo(std::index_sequence<J...>) {
    using Source = typename FirstN<N>::type;
    using Target = Swizzle<std::tuple_element_t<Digit(N, Code, J), All>...>;
    return !std::is_same_v<Source, Target> && std::is_convertible_v<const Source&, Target>;
}

template <std::size_t N, std::size_t K, std::size_t Begin, std::size_t... I>
constexpr std::size_t CountInRange(std::index_sequence<I...>) {
    return (std::size_t{ConvertsTo<N, Begin + I>(std::make_index_sequence<K>{})} + ... + 0);
}

// Candidates in one order: by n, then by length, then by code.
constexpr std::size_t OffsetOf(std::size_t n, std::size_t k) {
    std::size_t offset = 0;
    for (std::size_t m = 1; m <= 5; ++m) {
        for (std::size_t l = 1; l <= 5; ++l) {
            if (m == n && l == k) return offset;
            offset += Pow(m, l);
        }
    }
    return offset;
}
inline constexpr std::size_t kCandidates = OffsetOf(6, 1);

// The candidates of (N, K) inside slice `Slice` of `Slices` convert as the model says.
template <std::size_t Slice, std::size_t Slices, std::size_t N, std::size_t K>
constexpr bool LengthHolds() {
    constexpr std::size_t first = OffsetOf(N, K);
    constexpr std::size_t lo = std::max(first, kCandidates * Slice / Slices);
    constexpr std::size_t hi = std::min(first + Pow(N, K), kCandidates * (Slice + 1) / Slices);
    if constexpr (lo >= hi) {
        return true;
    } else {
        return CountInRange<N, K, lo - first>(std::make_index_sequence<hi - lo>{}) ==
               ModelCount(N, K, lo - first, hi - first);
    }
}

template <std::size_t Slice, std::size_t Slices, std::size_t N, std::size_t... K>
constexpr bool RecordHolds(std::index_sequence<K...>) {
    return (LengthHolds<Slice, Slices, N, K + 1>() && ...);
}

template <std::size_t Slice, std::size_t Slices, std::size_t... N>
constexpr bool SliceHolds(std::index_sequence<N...>) {
    return (RecordHolds<Slice, Slices, N + 1>(std::make_index_sequence<5>{}) && ...);
}

template <std::size_t Slice, std::size_t Slices>
constexpr bool SliceHolds() {
    return SliceHolds<Slice, Slices>(std::make_index_sequence<5>{});
}

}  // namespace common::swizzle::test
