/*
 * Implements flag sets over 64-bit words: one fixed word, and a list of words that grows on
 * demand. The list splits a flag's number into a word and a bit, then leaves the work to that
 * word. Changes go through WordFor, which creates or extends the list, while reads leave the list
 * as it is.
 */
#include "common/containers/bit_mask.h"

#include <bit>

#include "platform/errors/errors.h"

namespace common::containers {

namespace {

platform::errors::IndexOutOfRangeError NoSuchBit(const char* owner, int bit) {
    return platform::errors::IndexOutOfRangeError(std::string(owner) + " does not contain a " + std::to_string(bit) +
                                                  " bit");
}

// Has to run before any shift by bit, since shifting a 64-bit value by a negative count or by 64
// and more is undefined.
void CheckBit(int bit) {
    if (bit < 0 || bit >= BitMask::NUM_BITS_IN_MASK) throw NoSuchBit("BitMask", bit);
}

}  // namespace

bool BitMask::SetBit(int bit, bool isSet) {
    CheckBit(bit);
    const bool previous = IsBitSetInternal(bit);
    // The one must be 64 bits wide; a plain int could not be shifted to the upper flags.
    const std::uint64_t flag = std::uint64_t{1} << bit;
    mask = isSet ? (mask | flag) : (mask & ~flag);
    return previous;
}

bool BitMask::ToggleBit(int bit) {
    CheckBit(bit);
    const bool previous = IsBitSetInternal(bit);
    mask ^= std::uint64_t{1} << bit;
    return previous;
}

bool BitMask::IsBitSet(int bit) const {
    CheckBit(bit);
    return IsBitSetInternal(bit);
}

int BitMask::NumSetBits() const { return std::popcount(mask); }

std::int32_t BitMask::GetHashCode() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(mask) ^ static_cast<std::uint32_t>(mask >> 32));
}

std::string BitMask::ToString() const {
    std::string text(NUM_BITS_IN_MASK, '0');
    for (int bit = 0; bit < NUM_BITS_IN_MASK; ++bit) {
        // Bit 0 goes to the last character, so the text reads like a binary number: bits 0 and 2
        // end it with "101".
        if (IsBitSetInternal(bit)) text[NUM_BITS_IN_MASK - 1 - bit] = '1';
    }
    return text;
}

ListBitMask::ListBitMask(int bitCapacity) {
    if (bitCapacity < 1) return;
    masks = std::make_shared<std::vector<BitMask>>();
    // Reserves room but adds no words, so the list is present with size 0. That differs from an
    // absent list in comparison and hash.
    masks->reserve(GetListCapacity(bitCapacity));
}

// Expects a bit of 0 or more, which callers check first. Bit 130 is in word 2 at bit 2.
ListBitMask::Index ListBitMask::GetMaskIndex(int bit) {
    return {static_cast<std::size_t>(bit / BitMask::NUM_BITS_IN_MASK), bit % BitMask::NUM_BITS_IN_MASK};
}

std::size_t ListBitMask::GetListCapacity(int numBits) {
    // Rounds up to whole words: 64 flags need 127 / 64 = 1 word, 65 need 128 / 64 = 2. Converting
    // before the addition keeps it out of int range.
    return (static_cast<std::size_t>(numBits) + BitMask::NUM_BITS_IN_MASK - 1) / BitMask::NUM_BITS_IN_MASK;
}

BitMask& ListBitMask::WordFor(int bit) {
    if (bit < 0) throw NoSuchBit("ListBitMask", bit);
    const Index index = GetMaskIndex(bit);
    if (!masks) {
        masks = std::make_shared<std::vector<BitMask>>();
        masks->reserve(GetListCapacity(bit + 1));
    }
    // New words start as zero. Clearing a flag grows the list too: SetBit(200, false) on an empty
    // list leaves four zero words, which count in comparison and hash.
    if (masks->size() <= index.word) masks->resize(index.word + 1);
    return (*masks)[index.word];
}

bool ListBitMask::SetBit(int bit, bool isSet) { return WordFor(bit).SetBit(GetMaskIndex(bit).bit, isSet); }

bool ListBitMask::ToggleBit(int bit) { return WordFor(bit).ToggleBit(GetMaskIndex(bit).bit); }

bool ListBitMask::IsBitSet(int bit) const {
    if (bit < 0) throw NoSuchBit("ListBitMask", bit);
    const Index index = GetMaskIndex(bit);
    // The order matters: the list must exist and hold the word before it is indexed.
    return masks && index.word < masks->size() && (*masks)[index.word].IsBitSet(index.bit);
}

int ListBitMask::NumSetBits() const {
    int count = 0;
    if (masks) {
        for (BitMask word : *masks) count += word.NumSetBits();
    }
    return count;
}

std::int32_t ListBitMask::GetHashCode() const {
    if (!masks) return 0;
    // A present list without words hashes to 17, an absent one to 0. The arithmetic is unsigned so
    // that overflow wraps instead of being undefined.
    std::uint32_t hash = 17;
    for (BitMask word : *masks) hash = hash * 31 + static_cast<std::uint32_t>(word.GetHashCode());
    return static_cast<std::int32_t>(hash);
}

std::string ListBitMask::ToString() const {
    std::string text;
    if (!masks) return text;
    text.reserve(masks->size() * BitMask::NUM_BITS_IN_MASK);
    // Each word prints its highest bit first, so going from the last word to the first keeps the
    // whole text in descending order.
    for (auto it = masks->rbegin(); it != masks->rend(); ++it) text += it->ToString();
    return text;
}

bool operator==(const ListBitMask& a, const ListBitMask& b) {
    if (!a.masks || !b.masks) return !a.masks && !b.masks;
    // Compares contents and length, so two lists with the same flags set differ if one has extra
    // zero words.
    return *a.masks == *b.masks;
}

}  // namespace common::containers
