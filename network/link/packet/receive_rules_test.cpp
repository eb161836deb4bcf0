/*
 * Runs the sequence check and the two datagram checks through tables with rows on both sides of
 * each limit. The functions keep no state, so the rows are independent and may be reordered.
 */
#include "network/link/packet/receive_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace network::link::packet {
namespace {

TEST(ReceiveRulesTest, SequenceCheck) {
    struct Case {
        std::uint16_t last, seqNo;
        bool accepted;
    };
    // At the limit: after 32767, number 0 is 32767 behind and dropped; after 32768 it is 32768
    // behind and accepted. After 65535 the difference is 65535, so 0 counts as newer.
    const Case cases[] = {
        {0, 0, false},  // a first packet numbered 0
        {0, 1, true},     {5, 5, false},     {5, 4, false},
        {5, 6, true},     {65535, 0, true},   // the wrap
        {65530, 5, true}, {32767, 0, false},  // half the range behind: still old
        {32768, 0, true}, {0, 65535, true},  {100, 40000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSequenceAccepted(c.last, c.seqNo), c.accepted) << c.last << " then " << c.seqNo;
}

TEST(ReceiveRulesTest, DatagramSizes) {
    struct SizeCase {
        std::size_t size;
        DatagramVerdict verdict;
    };
    // The pairs 8 and 9, and 16383 and 16384, are the neighbouring sizes on each side of a limit.
    const SizeCase sizes[] = {
        {0, DatagramVerdict::TooShort},     {8, DatagramVerdict::TooShort},
        {9, DatagramVerdict::Accepted},     {16383, DatagramVerdict::Accepted},
        {16384, DatagramVerdict::TooLarge}, {70000, DatagramVerdict::TooLarge},
    };
    for (const auto& c : sizes) EXPECT_EQ(CheckDatagramSize(c.size), c.verdict) << c.size;

    struct LengthCase {
        std::uint32_t length;
        std::size_t size;
        DatagramVerdict verdict;
    };
    const LengthCase lengths[] = {
        {13, 13, DatagramVerdict::Accepted},
        {9, 100, DatagramVerdict::Accepted},  // bytes after the length are not read
        {14, 13, DatagramVerdict::LengthBeyondDatagram},
        {8, 13, DatagramVerdict::LengthTooShort},
        {0, 13, DatagramVerdict::LengthTooShort},
    };
    for (const auto& c : lengths) {
        // Only the length matters to the check; the other fields are arbitrary.
        Packet header{Packet::TYPE_MESSAGE, 1, c.length, 1};
        EXPECT_EQ(CheckDatagramLength(header, c.size), c.verdict) << c.length << " in " << c.size;
    }
}

}  // namespace
}  // namespace network::link::packet
