#pragma once
// BitMask: 64 flags in one word. ListBitMask: a growable set of flags made of
// such words (flag i lives in word i / 64 at bit i % 64).
//
// Copies of a ListBitMask share one list of words once it exists, so a change
// through one copy shows in the others; a copy made while the list is absent
// gets its own list on its first change. The list grows by whole zero words
// and never shrinks. Neither type takes a lock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace common::containers {

struct BitMask {
    static constexpr int NUM_BITS_IN_BYTE = 8;
    static constexpr int NUM_BITS_IN_MASK = 64;
    // All 64 bits set / none set.
    static const BitMask Set;
    static const BitMask Clear;

    std::uint64_t mask = 0;

    // Sets or clears the bit; returns its previous state. A bit outside 0..63
    // raises IndexOutOfRangeError "BitMask does not contain a <bit> bit".
    bool SetBit(int bit, bool isSet);
    // Flips the bit; returns its previous state. Range as SetBit.
    bool ToggleBit(int bit);
    bool IsBitSet(int bit) const;
    int NumSetBits() const;

    // Low 32 bits exclusive-or high 32 bits.
    std::int32_t GetHashCode() const;
    // 64 characters "1"/"0", bit 63 first.
    std::string ToString() const;

    friend constexpr bool operator==(BitMask a, BitMask b) { return a.mask == b.mask; }

private:
    bool IsBitSetInternal(int bit) const { return (mask >> bit) & 1u; }
};

inline constexpr BitMask BitMask::Set{~std::uint64_t{0}};
inline constexpr BitMask BitMask::Clear{0};

class ListBitMask {
public:
    // No list (absent).
    ListBitMask() = default;
    // Below 1: absent; otherwise a present, empty list with room for the words
    // the capacity needs.
    explicit ListBitMask(int bitCapacity);

    // As BitMask, on the bit's word; the list grows first. A negative bit
    // raises IndexOutOfRangeError "ListBitMask does not contain a <bit> bit".
    bool SetBit(int bit, bool isSet);
    bool ToggleBit(int bit);
    // False when the list is absent or has no word for the bit.
    bool IsBitSet(int bit) const;
    int NumSetBits() const;

    std::int32_t GetHashCode() const;
    // The words' texts from the last word to the first; empty when absent.
    std::string ToString() const;

    // Both absent, or both present with equal words in order.
    friend bool operator==(const ListBitMask& a, const ListBitMask& b);

private:
    struct Index {
        std::size_t word;
        int bit;
    };
    static Index GetMaskIndex(int bit);
    static std::size_t GetListCapacity(int numBits);
    BitMask& WordFor(int bit);

    std::shared_ptr<std::vector<BitMask>> masks;
};

}  // namespace common::containers

template <>
struct std::hash<common::containers::BitMask> {
    std::size_t operator()(common::containers::BitMask m) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(m.GetHashCode()));
    }
};

template <>
struct std::hash<common::containers::ListBitMask> {
    std::size_t operator()(const common::containers::ListBitMask& m) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(m.GetHashCode()));
    }
};
