#pragma once
// RandomGenerator: the one source of pseudo-random numbers of the shared code:
// uniform integers and reals, chance rolls, uniform and weighted picks,
// shuffles and sets of values that add up to a target.
//
// Any thread may call it. Each thread draws from its own generator, created
// on the thread's first draw with a seed taken under a lock from one
// process-wide seeder; after that no draw locks or allocates. Every draw goes
// through RandomSource, so a test can script the draws of its thread with
// ScopedRandomSource.
//
// The list operations change the caller's list without synchronisation.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/reflection/enum_desc.h"

namespace common::random {

// The two draws everything else is built from.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A real in [0, 1).
    virtual double NextSample() = 0;
    // An integer in [min, max); called only with min < max. The range is 64-bit
    // so sums of 32-bit weights fit.
    virtual std::int64_t NextInRange(std::int64_t min, std::int64_t max) = 0;
};

// Makes `source` the calling thread's source of draws until destruction, when
// the previous one returns. For tests.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* previous_;
};

// Lists of (weight, item) pairs: std::pair or anything with `first` (a
// 32-bit weight; only weights of 0 or more are meaningful) and `second`.
template <class R>
concept WeightedPairs = std::ranges::random_access_range<R> && std::ranges::sized_range<R> &&
                        requires(const std::ranges::range_value_t<R>& p) {
                            { p.first } -> std::convertible_to<std::int64_t>;
                            p.second;
                        };

class RandomGenerator {
public:
    // An integer in [0, 2147483646].
    static std::int32_t NextInt();
    // An integer in [min, max); min when min == max (without a draw).
    // ArgumentOutOfRangeError when min > max.
    static std::int32_t NextExclusive(std::int32_t min, std::int32_t max);
    // An integer in [min, max], drawn as NextExclusive(min, max + 1) with
    // max + 1 taken in 64 bits, so the largest max works; min when
    // min == max + 1. ArgumentOutOfRangeError when min > max + 1.
    static std::int32_t NextInclusive(std::int32_t min, std::int32_t max);
    // The same draws on the bounds' bit patterns read as signed 32-bit
    // integers: both bounds must lie below 2147483648.
    static std::uint32_t NextExclusive(std::uint32_t min, std::uint32_t max);
    static std::uint32_t NextInclusive(std::uint32_t min, std::uint32_t max);

    // u, one draw in [0, 1).
    static double NextDouble();
    // (max - min) * u + min.
    static double NextDouble(double min, double max);
    // u rounded to single precision.
    static float NextFloat();
    // (max - min) * NextFloat() + min in single precision.
    static float NextFloat(float min, float max);
    // u > 0.5.
    static bool NextBool();
    // u < successChance / NextFloat() < successChance.
    static bool Roll(double successChance);
    static bool Roll(float successChance);

    // Six lower-case hexadecimal digits, no leading mark.
    static std::string RandomHexColor();
    // A line of the text file chosen uniformly. A read failure is logged as an
    // error and gives ""; a file without lines raises IndexOutOfRangeError.
    static std::string RandomLineInFile(const std::string& path);

    // The element at NextExclusive(0, count); IndexOutOfRangeError when empty.
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static std::ranges::range_value_t<R> PickRandom(const R& list) {
        const std::int32_t index = NextExclusive(0, Count(list));
        if (index >= Count(list)) ThrowIndexOutOfRange();
        return std::ranges::begin(list)[index];
    }

    // A uniformly chosen element of the sequence that is not excluded, or the
    // default value (with a warning). Works on a copy: the caller's sequence
    // is untouched.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> PickRandom(
        const R& sequence, std::type_identity_t<std::span<const std::ranges::range_value_t<R>>> excluded) {
        std::vector<std::ranges::range_value_t<R>> copy(std::ranges::begin(sequence), std::ranges::end(sequence));
        return PickRandomUnsafe(copy, excluded);
    }

    // As PickRandom with exclusions, reordering the list in place.
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static std::ranges::range_value_t<R> PickRandomUnsafe(
        R& list, std::type_identity_t<std::span<const std::ranges::range_value_t<R>>> excluded = {}) {
        const std::int32_t index = PickIndexUnsafe(list, excluded);
        return index < 0 ? std::ranges::range_value_t<R>{} : std::ranges::begin(list)[index];
    }

    // As PickRandomUnsafe, and removes the chosen element from the list.
    template <class T>
    static T PickRandomAndRemove(std::vector<T>& list, std::type_identity_t<std::span<const T>> excluded = {}) {
        const std::int32_t index = PickIndexUnsafe(list, excluded);
        if (index < 0) return T{};
        T picked = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return picked;
    }

    // A uniformly chosen member of the enumeration that is not excluded, or
    // the default value.
    template <reflection::DescribedEnum E>
    static E PickRandomEnum(std::type_identity_t<std::span<const E>> excluded = {}) {
        std::vector<E> members;
        for (const auto& m : reflection::EnumTraits<E>::Desc().members) members.push_back(static_cast<E>(m.value));
        return PickRandomUnsafe(members, excluded);
    }
    // The same over a description, by member values.
    static std::int32_t PickRandomEnum(const reflection::EnumDesc& type,
                                       std::span<const std::int32_t> excluded = {});

    // Index of a pair chosen by weight among the pairs from startIndex to the
    // end: r = NextExclusive(0, total), then the first pair at which r minus
    // the weights so far falls below 0. -1 (with a warning) when nothing is
    // chosen. Sums are 64-bit; a negative total raises
    // ArgumentOutOfRangeError.
    template <WeightedPairs R>
    static std::int32_t PickRandomWeightedIndex(const R& pairs, std::int32_t startIndex) {
        if (startIndex < 0) ThrowArgumentOutOfRange("startIndex");
        return PickWeighted(pairs, startIndex, [](const auto&) { return true; });
    }
    // The same among the pairs the selector accepts, walking from index 0.
    template <WeightedPairs R, class Selector>
        requires std::predicate<Selector&, const std::ranges::range_value_t<R>&>
    static std::int32_t PickRandomWeightedIndex(const R& pairs, Selector selector) {
        return PickWeighted(pairs, 0, std::move(selector));
    }

    // The item of the chosen pair, or the default value.
    template <WeightedPairs R>
    static auto PickRandomWeighted(const R& pairs) {
        return ItemAt(pairs, PickRandomWeightedIndex(pairs, 0));
    }
    template <WeightedPairs R, class Selector>
        requires std::predicate<Selector&, const std::ranges::range_value_t<R>&>
    static auto PickRandomWeighted(const R& pairs, Selector selector) {
        return ItemAt(pairs, PickRandomWeightedIndex(pairs, std::move(selector)));
    }

    // The chosen pair itself, or the pair (0, default).
    template <WeightedPairs R>
    static std::ranges::range_value_t<R> PickRandomWeightedElement(const R& pairs) {
        return ElementAt(pairs, PickRandomWeightedIndex(pairs, 0));
    }
    template <WeightedPairs R, class Selector>
        requires std::predicate<Selector&, const std::ranges::range_value_t<R>&>
    static std::ranges::range_value_t<R> PickRandomWeightedElement(const R& pairs, Selector selector) {
        return ElementAt(pairs, PickRandomWeightedIndex(pairs, std::move(selector)));
    }

    // A uniform shuffle in place: ShuffleRange(list, 0, count).
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static void Shuffle(R& list) {
        ShuffleRange(list, 0, Count(list));
    }

    // For i from shuffleStart while i < min(shuffleStart + range, count):
    // swaps position i with NextExclusive(i, count), so those positions get a
    // random choice from the whole rest of the list.
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static void ShuffleRange(R& list, std::int32_t shuffleStart, std::int32_t range) {
        const std::int32_t count = Count(list);
        const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{shuffleStart} + range, count));
        if (shuffleStart < 0 && shuffleStart < end) ThrowArgumentOutOfRange("shuffleStart");
        auto first = std::ranges::begin(list);
        for (std::int32_t i = shuffleStart; i < end; ++i) {
            const std::int32_t j = NextExclusive(i, count);
            std::ranges::iter_swap(first + i, first + j);
        }
    }

    // While restoreStart < min(restoreStart + range, count): swaps positions
    // shuffleEnd and restoreStart, then advances both.
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static void RestoreShuffledRange(R& list, std::int32_t shuffleEnd, std::int32_t restoreStart,
                                     std::int32_t range) {
        const std::int32_t count = Count(list);
        const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{restoreStart} + range, count));
        auto first = std::ranges::begin(list);
        for (; restoreStart < end; ++shuffleEnd, ++restoreStart) {
            if (shuffleEnd < 0 || shuffleEnd >= count) ThrowArgumentOutOfRange("shuffleEnd");
            if (restoreStart < 0) ThrowArgumentOutOfRange("restoreStart");
            std::ranges::iter_swap(first + shuffleEnd, first + restoreStart);
        }
    }

    // nValues reals around targetSum / nValues, within the fraction variation
    // of it, adding up to targetSum.
    static std::vector<double> GenerateToMeetSum(std::int32_t nValues, double targetSum, double variation);
    // nValues reals in [minVal, maxVal] adding up to targetSum, in random
    // order. Each value is drawn between bounds narrowed so the rest can still
    // meet the target. A negative nValues raises ArgumentOutOfRangeError.
    static std::vector<double> GenerateToMeetSum(std::int32_t nValues, double targetSum, double minVal,
                                                 double maxVal);
    // The same with integers (bounds narrowed in single precision, each value
    // NextInclusive of them); bounds that cross by more than one raise
    // ArgumentOutOfRangeError.
    static std::vector<std::int32_t> GenerateToMeetSum(std::int32_t nValues, float targetSum, std::int32_t minVal,
                                                       std::int32_t maxVal);

private:
    template <class R>
    static std::int32_t Count(const R& list) {
        return static_cast<std::int32_t>(std::ranges::size(list));
    }

    static std::int64_t NextExclusive64(std::int64_t min, std::int64_t max);
    [[noreturn]] static void ThrowIndexOutOfRange();
    [[noreturn]] static void ThrowArgumentOutOfRange(std::string_view parameter);
    static void WarnPickFoundNothing(std::int32_t count);
    static void WarnWeightedFoundNothing(std::int32_t count);

    // Moves a random element that is not excluded to the front of what is
    // left, position by position; its index, or -1 with a warning.
    template <class R, class T>
    static std::int32_t PickIndexUnsafe(R& list, std::span<const T> excluded) {
        const std::int32_t count = Count(list);
        auto first = std::ranges::begin(list);
        for (std::int32_t k = 0; k < count; ++k) {
            ShuffleRange(list, k, 1);
            if (std::find(excluded.begin(), excluded.end(), first[k]) == excluded.end()) return k;
        }
        WarnPickFoundNothing(count);
        return -1;
    }

    template <class R, class Accept>
    static std::int32_t PickWeighted(const R& pairs, std::int32_t start, Accept accept) {
        const std::int32_t count = Count(pairs);
        auto first = std::ranges::begin(pairs);
        std::int64_t total = 0;
        for (std::int32_t i = start; i < count; ++i) {
            if (accept(first[i])) total += first[i].first;
        }
        std::int64_t r = NextExclusive64(0, total);
        for (std::int32_t i = start; i < count; ++i) {
            if (!accept(first[i])) continue;
            r -= first[i].first;
            if (r < 0) return i;
        }
        WarnWeightedFoundNothing(count);
        return -1;
    }
    template <class R>
    static auto ItemAt(const R& pairs, std::int32_t index) {
        using Item = std::remove_cvref_t<decltype(std::ranges::begin(pairs)->second)>;
        return index < 0 ? Item{} : Item(std::ranges::begin(pairs)[index].second);
    }
    template <class R>
    static std::ranges::range_value_t<R> ElementAt(const R& pairs, std::int32_t index) {
        return index < 0 ? std::ranges::range_value_t<R>{} : std::ranges::begin(pairs)[index];
    }
};

}  // namespace common::random
