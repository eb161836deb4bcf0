#pragma once
// Operations on two-member message classes through IPair: ranges (clamping,
// length, middle, membership, a random value inside), comparison of two
// pairs, and weighted random choice among pairs whose first member is a
// weight.
//
// A range is a pair (lower bound, upper bound) of one of the four number
// types uint32, int32, float and double. A weighted entry is a pair (weight,
// value): an entry whose weight is not above 0 is never chosen, and a list
// without a positive weight yields no choice. Weights are summed in double
// precision. Draws come from common::random::RandomGenerator, so tests script
// them with ScopedRandomSource.
//
// Weighted lists are random-access ranges of handles (std::shared_ptr, raw
// pointers) to classes deriving from IPair<Weight, Value>; an absent handle
// counts as weight 0. The lists are the caller's and are not synchronised.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>

#include "common/random/random_generator.h"
#include "network/core/message/network_message_content.h"

namespace network::core::message_extensions {

using message::IPair;

// The number types of ranges.
template <class T>
concept RangeValue = std::same_as<T, std::uint32_t> || std::same_as<T, std::int32_t> || std::same_as<T, float> ||
                     std::same_as<T, double>;

// min(max(value, first), second): an inverted range gives its second member.
template <RangeValue T>
T Clamp(const IPair<T, T>& range, std::type_identity_t<T> value) {
    const T first = range.GetPairFirst();
    const T second = range.GetPairSecond();
    const T low = value < first ? first : value;
    return second < low ? second : low;
}

// second - first; the integer forms wrap when second < first (unsigned) or
// the difference leaves the 32-bit range (signed).
template <RangeValue T>
T Length(const IPair<T, T>& range) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(range.GetPairSecond()) -
                                         static_cast<std::uint32_t>(range.GetPairFirst()));
    } else {
        return range.GetPairSecond() - range.GetPairFirst();
    }
}

// The middle of the range, without overflow: unsigned rounds down, signed
// truncates toward zero, the real forms take (first + second) * 0.5.
template <RangeValue T>
T Average(const IPair<T, T>& range) {
    const T first = range.GetPairFirst();
    const T second = range.GetPairSecond();
    if constexpr (std::is_same_v<T, std::uint32_t>) {
        return static_cast<std::uint32_t>((std::uint64_t{first} + second) >> 1);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return static_cast<std::int32_t>((std::int64_t{first} + second) / 2);
    } else {
        const T sum = first + second;
        // Two finite halves whose sum overflows.
        if (std::isinf(sum) && std::isfinite(first) && std::isfinite(second)) return first * T(0.5) + second * T(0.5);
        return sum * T(0.5);
    }
}

// first <= value <= second.
template <RangeValue T>
bool Contains(const IPair<T, T>& range, std::type_identity_t<T> value) {
    return range.GetPairFirst() <= value && value <= range.GetPairSecond();
}
// A single-precision value against whole-number bounds, compared exactly.
bool Contains(const IPair<std::int32_t, std::int32_t>& range, float value);

// A value drawn in the range, both ends included for the integer forms
// (RandomGenerator::NextInclusive, NextFloat, NextDouble).
template <RangeValue T>
T RandomInRange(const IPair<T, T>& range) {
    using common::random::RandomGenerator;
    if constexpr (std::is_same_v<T, float>) {
        return RandomGenerator::NextFloat(range.GetPairFirst(), range.GetPairSecond());
    } else if constexpr (std::is_same_v<T, double>) {
        return RandomGenerator::NextDouble(range.GetPairFirst(), range.GetPairSecond());
    } else {
        return RandomGenerator::NextInclusive(range.GetPairFirst(), range.GetPairSecond());
    }
}

// Equal first members and equal second members (T's ==); the second members
// are compared only when the first are equal. Absent texts or records are
// equal to each other only (records by identity).
template <class T>
bool EqualFields(const IPair<T, T>& a, const IPair<T, T>& b) {
    return a.GetPairFirst() == b.GetPairFirst() && a.GetPairSecond() == b.GetPairSecond();
}

namespace detail {

template <class W, class V>
const IPair<W, V>* PairBase(const IPair<W, V>*);  // deduction only

// The IPair base of what a list element points at.
template <class E>
using PairOf = std::remove_cvref_t<std::remove_pointer_t<decltype(PairBase(&*std::declval<const E&>()))>>;

template <class E>
concept PairHandle = requires(const E& e) {
    { static_cast<bool>(e) };
    PairBase(&*e);
} && std::is_arithmetic_v<typename PairOf<E>::First> && !std::is_same_v<typename PairOf<E>::First, bool>;

template <class E>
const PairOf<E>* AsPair(const E& element) {
    if (!element) return nullptr;
    return &*element;
}

template <class E>
double WeightOf(const E& element) {
    const auto* pair = AsPair(element);
    if (pair == nullptr) return 0;
    const double weight = static_cast<double>(pair->GetPairFirst());
    return weight > 0 ? weight : 0;
}

// The weighted draw over positions [start, end): weightAt(i) is the weight of
// position i, 0 for an entry that cannot be chosen. -1 when no weight is
// positive. A draw that rounds up to the total takes the last candidate.
template <class WeightAt>
std::int32_t ChooseWeighted(std::int32_t start, std::int32_t end, WeightAt weightAt) {
    double total = 0;
    for (std::int32_t i = start; i < end; ++i) total += weightAt(i);
    if (!(total > 0)) return -1;
    const double r = common::random::RandomGenerator::NextDouble(0.0, total);
    double cumulative = 0;
    std::int32_t last = -1;
    for (std::int32_t i = start; i < end; ++i) {
        const double weight = weightAt(i);
        if (!(weight > 0)) continue;
        cumulative += weight;
        last = i;
        if (r < cumulative) return i;
    }
    return last;
}

void WarnPickFoundNothing(std::int32_t count);
void WarnRunFoundNothing(std::int32_t pairCount, std::int32_t actionCount);
void CheckStartIndex(std::int32_t startIndex, std::string_view parameter);

template <class R>
std::int32_t Count(const R& list) {
    return static_cast<std::int32_t>(std::ranges::size(list));
}

}  // namespace detail

// The IPair base of what a handle E (std::shared_ptr, raw pointer) points at;
// no type for a handle to a class without one.
template <class E>
using PairOfHandle = detail::PairOf<E>;

// A list of weighted entries.
template <class R>
concept PairList = std::ranges::random_access_range<const R> && std::ranges::sized_range<const R> &&
                   detail::PairHandle<std::ranges::range_value_t<R>>;

template <PairList R>
using PairElement = std::ranges::range_value_t<R>;
template <PairList R>
using PairWeight = typename detail::PairOf<PairElement<R>>::First;
template <PairList R>
using PairValue = typename detail::PairOf<PairElement<R>>::Second;

// A selector over the elements of a weighted list.
template <class F, class R>
concept PairSelector = PairList<R> && std::predicate<F&, const PairElement<R>&>;

// Index of an entry chosen by weight among positions startIndex to the end,
// or -1 with the warning "PickWeighted found no element in arr with length
// <count>!". A negative startIndex raises ArgumentOutOfRangeError.
template <PairList R>
std::int32_t PickRandomWeightedIndex(const R& list, std::int32_t startIndex) {
    detail::CheckStartIndex(startIndex, "startIndex");
    auto first = std::ranges::begin(list);
    const std::int32_t index = detail::ChooseWeighted(
        startIndex, detail::Count(list), [&](std::int32_t i) { return detail::WeightOf(first[i]); });
    if (index < 0) detail::WarnPickFoundNothing(detail::Count(list));
    return index;
}

// The same among the entries the selector accepts, over the whole list.
template <PairList R, PairSelector<R> F>
std::int32_t PickRandomWeightedIndex(const R& list, F selector) {
    auto first = std::ranges::begin(list);
    const std::int32_t index = detail::ChooseWeighted(0, detail::Count(list), [&](std::int32_t i) {
        return std::invoke(selector, first[i]) ? detail::WeightOf(first[i]) : 0.0;
    });
    if (index < 0) detail::WarnPickFoundNothing(detail::Count(list));
    return index;
}

// The second member of the chosen entry; the value type's default (absent
// for texts and records) when nothing is chosen.
template <PairList R>
PairValue<R> PickRandomWeighted(const R& list) {
    const std::int32_t index = PickRandomWeightedIndex(list, 0);
    return index < 0 ? PairValue<R>{} : detail::AsPair(std::ranges::begin(list)[index])->GetPairSecond();
}
template <PairList R, PairSelector<R> F>
PairValue<R> PickRandomWeighted(const R& list, F selector) {
    const std::int32_t index = PickRandomWeightedIndex(list, std::move(selector));
    return index < 0 ? PairValue<R>{} : detail::AsPair(std::ranges::begin(list)[index])->GetPairSecond();
}

// The chosen element itself; an empty handle when nothing is chosen.
template <PairList R>
PairElement<R> PickRandomWeightedElement(const R& list) {
    const std::int32_t index = PickRandomWeightedIndex(list, 0);
    return index < 0 ? PairElement<R>{} : std::ranges::begin(list)[index];
}
template <PairList R, PairSelector<R> F>
PairElement<R> PickRandomWeightedElement(const R& list, F selector) {
    const std::int32_t index = PickRandomWeightedIndex(list, std::move(selector));
    return index < 0 ? PairElement<R>{} : std::ranges::begin(list)[index];
}

// Draws over all entries and runs the action at the chosen position with that
// entry's value. A position beyond the actions, or no choice, logs
// "RunRandomWeighted found no action in arr with lengths <pairs> and
// <actions>!" and runs nothing.
template <PairList R, class Actions>
    requires std::ranges::random_access_range<Actions> && std::ranges::sized_range<Actions> &&
             std::invocable<std::ranges::range_reference_t<Actions>, PairValue<R>>
void RunRandomWeighted(const R& list, Actions&& actions) {
    auto first = std::ranges::begin(list);
    const std::int32_t index = detail::ChooseWeighted(
        0, detail::Count(list), [&](std::int32_t i) { return detail::WeightOf(first[i]); });
    if (index < 0 || index >= detail::Count(actions)) {
        detail::WarnRunFoundNothing(detail::Count(list), detail::Count(actions));
        return;
    }
    std::invoke(std::ranges::begin(actions)[index], detail::AsPair(first[index])->GetPairSecond());
}

// Reorders positions shuffleStart to min(shuffleStart + range, count) - 1 by
// weighted drawing without replacement: each position in turn receives an
// entry drawn by weight from those not yet placed. Once only entries without
// weight remain they keep their order. A negative shuffleStart raises
// ArgumentOutOfRangeError.
template <class R>
    requires PairList<R> && std::ranges::random_access_range<R> && std::permutable<std::ranges::iterator_t<R>>
void ShuffleWeightedRange(R& list, std::int32_t shuffleStart, std::int32_t range) {
    const std::int32_t count = detail::Count(list);
    const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{shuffleStart} + range, count));
    if (shuffleStart >= end) return;
    detail::CheckStartIndex(shuffleStart, "shuffleStart");
    auto first = std::ranges::begin(list);
    for (std::int32_t s = shuffleStart; s < end; ++s) {
        const std::int32_t i =
            detail::ChooseWeighted(s, count, [&](std::int32_t k) { return detail::WeightOf(first[k]); });
        if (i < 0) return;
        std::ranges::iter_swap(first + i, first + s);
    }
}

// ShuffleWeightedRange(list, 0, count).
template <class R>
    requires PairList<R> && std::ranges::random_access_range<R> && std::permutable<std::ranges::iterator_t<R>>
void ShuffleWeighted(R& list) {
    ShuffleWeightedRange(list, 0, detail::Count(list));
}

}  // namespace network::core::message_extensions
