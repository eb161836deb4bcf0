/*
 * Exercises a mask held in one 64-bit word and a mask that grows by such words, checking returned
 * states, text, counts, equality and errors. The error cases go through one helper that compares
 * the exact message and are followed by a check that the mask kept its value. The growing mask is
 * checked in two states, list absent and list present, because equality and copying differ between
 * them.
 */
#include "common/containers/bit_mask.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "platform/errors/errors.h"

namespace common::containers {
namespace {

using platform::errors::IndexOutOfRangeError;

// ADD_FAILURE records the failure without throwing, so a call that returns normally is reported
// here; an exception of another type escapes to the test framework and fails the test there.
void ExpectError(auto&& fn, const std::string& message) {
    try {
        fn();
        ADD_FAILURE() << "no error";
    } catch (const IndexOutOfRangeError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST(BitMaskTest, TextCountAndConstants) {
    BitMask mask = BitMask::Clear;
    EXPECT_FALSE(mask.SetBit(5, true));
    EXPECT_EQ(mask.NumSetBits(), 1);
    // Bit 5 has five lower bits to its right and 58 higher ones to its left: 58 + 1 + 5 = 64
    // characters.
    EXPECT_EQ(mask.ToString(), std::string(58, '0') + "1" + std::string(5, '0'));
    EXPECT_EQ(BitMask::Set.NumSetBits(), 64);
    EXPECT_EQ(BitMask::Set.ToString(), std::string(64, '1'));
    EXPECT_EQ(BitMask::Clear.ToString(), std::string(64, '0'));

    BitMask top;
    top.SetBit(63, true);
    EXPECT_EQ(top.ToString(), "1" + std::string(63, '0'));
}

TEST(BitMaskTest, SetToggleAndTestReturnPreviousState) {
    BitMask mask;
    EXPECT_FALSE(mask.SetBit(0, true));
    EXPECT_TRUE(mask.SetBit(0, true));
    // The result is the state before the flip, so true here means that the bit is now clear.
    EXPECT_TRUE(mask.ToggleBit(0));
    EXPECT_FALSE(mask.IsBitSet(0));
    EXPECT_FALSE(mask.ToggleBit(63));
    EXPECT_TRUE(mask.IsBitSet(63));
    EXPECT_TRUE(mask.SetBit(63, false));
    EXPECT_EQ(mask, BitMask::Clear);
}

TEST(BitMaskTest, BitsOutsideTheWordFailAndLeaveTheMask) {
    // 64 is the first position past the word and -1 the last one before it.
    for (int bit : {64, -1, 1000}) {
        BitMask mask{0x5};
        const std::string message = "BitMask does not contain a " + std::to_string(bit) + " bit";
        ExpectError([&] { mask.SetBit(bit, true); }, message);
        ExpectError([&] { mask.ToggleBit(bit); }, message);
        ExpectError([&] { (void)mask.IsBitSet(bit); }, message);
        EXPECT_EQ(mask.mask, 0x5u);
    }
}

TEST(BitMaskTest, HashFoldsTheTwoHalves) {
    // The halves 1 and 3 give 1 xor 3 = 2; in the next line two equal halves cancel to 0.
    EXPECT_EQ(BitMask{0x0000000100000003ull}.GetHashCode(), 2);
    EXPECT_EQ(BitMask::Set.GetHashCode(), 0);
    EXPECT_NE(BitMask{1}, BitMask{2});
}

TEST(ListBitMaskTest, CapacityGivesAbsentOrEmptyList) {
    ListBitMask hundred(100);
    EXPECT_FALSE(hundred.IsBitSet(99));
    EXPECT_FALSE(hundred.IsBitSet(100000));
    EXPECT_EQ(hundred.NumSetBits(), 0);
    EXPECT_EQ(hundred.ToString(), "");
    // Capacity is no part of the value: 100 and 1 both give an empty list. Zero and negative
    // capacities leave the list absent, which is a different value.
    EXPECT_EQ(hundred, ListBitMask(1));
    EXPECT_NE(hundred, ListBitMask(0));
    EXPECT_EQ(ListBitMask(0), ListBitMask(-5));
    EXPECT_EQ(ListBitMask(0).NumSetBits(), 0);
}

TEST(ListBitMaskTest, GrowsByWholeWordsAndWritesHighestFlagFirst) {
    ListBitMask mask(100);
    EXPECT_FALSE(mask.SetBit(130, true));
    const std::string text = mask.ToString();
    // Bit 130 lies in the third word (130 / 64 = 2), so the text has 3 * 64 = 192 characters and
    // the bit stands at 191 - 130 = 61.
    ASSERT_EQ(text.size(), 192u);
    EXPECT_EQ(text.find('1'), 61u);  // the 62nd place from the left
    EXPECT_EQ(text.rfind('1'), 61u);
    EXPECT_TRUE(mask.IsBitSet(130));
    EXPECT_FALSE(mask.IsBitSet(129));
    EXPECT_EQ(mask.NumSetBits(), 1);

    EXPECT_TRUE(mask.ToggleBit(130));
    EXPECT_FALSE(mask.ToggleBit(0));
    EXPECT_EQ(mask.ToString().size(), 192u);  // never shrinks
    EXPECT_EQ(mask.NumSetBits(), 1);

    // Equal words in order, and a different word count is a different value.
    ListBitMask other;
    other.SetBit(0, true);
    EXPECT_NE(mask, other);
    // Writing false still grows the list: 191 / 64 = 2 requires three words, which makes it equal
    // to the other mask.
    other.SetBit(191, false);
    EXPECT_EQ(mask, other);
    EXPECT_EQ(mask.GetHashCode(), other.GetHashCode());
    EXPECT_EQ(std::unordered_set<ListBitMask>({mask, other}).size(), 1u);
}

TEST(ListBitMaskTest, NegativeBitsFailAndLeaveTheValue) {
    ListBitMask mask;
    const std::string message = "ListBitMask does not contain a -1 bit";
    ExpectError([&] { mask.SetBit(-1, true); }, message);
    ExpectError([&] { mask.ToggleBit(-1); }, message);
    ExpectError([&] { (void)mask.IsBitSet(-1); }, message);
    EXPECT_EQ(mask, ListBitMask());  // still absent
}

TEST(ListBitMaskTest, CopiesShareTheListOnceItExists) {
    ListBitMask present(64);
    ListBitMask copy = present;
    copy.SetBit(3, true);
    EXPECT_TRUE(present.IsBitSet(3));

    // With no list to share yet, the first write creates one for the copy alone.
    ListBitMask absent;
    ListBitMask absentCopy = absent;
    absentCopy.SetBit(3, true);
    EXPECT_FALSE(absent.IsBitSet(3));
    EXPECT_EQ(absent.ToString(), "");
}

}  // namespace
}  // namespace common::containers
