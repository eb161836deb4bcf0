// Received bodies, each read into a client that has two pause calls (ids 0
// and 1) waiting and takes notices.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "network/link/rpc/service_test_fixture.h"
#include "network/link/serialization/word_bytes.h"

namespace KLDMatchProtocol::rpc_test {
namespace {

// The size is written as given and not checked against rest, so a case can claim more or fewer
// bytes than follow. A true size leaves out these 8 header bytes and counts the call id and the
// payload.
Bytes Raw(std::uint32_t typeId, std::uint32_t size, const Bytes& rest) {
    return Join({Le32(typeId), Le32(size), rest});
}
// Fills 16 bytes of a body: 8 of header, then the 8 that the size counts, a call id of 0 and the
// code.
Bytes Notice(std::int32_t code) {
    return Raw(kNotice, 8, Join({Le32(0), Le32(static_cast<std::uint32_t>(code))}));
}
// The 1 after the call id is read as SUCCESS. The size of 12 counts call id, status and code at 4
// bytes each.
Bytes Answer(std::uint32_t callId, std::int32_t code) {
    return Raw(kPauseAnswer, 12,
               Join({Le32(callId), Le32(1), Le32(static_cast<std::uint32_t>(code))}));
}
// An answer that ends after its status, so the callback gets no message with it.
Bytes AnswerStatus(std::uint32_t callId, MsgStatus status) {
    return Raw(kPauseAnswer, 8, Join({Le32(callId), Le32(static_cast<std::uint32_t>(status))}));
}

// NONE: the call is still waiting.
struct Outcome {
    MsgStatus status = MsgStatus::NONE;
    // CodeOf gives -1 for a null message, so an outcome that names just a status also expects that
    // no CodeMessage came with it.
    std::int32_t code = -1;
};
constexpr Outcome kWaiting{};
constexpr Outcome kCorrupt{MsgStatus::FAIL_CORRUPT_MESSAGE};

struct ReadCase {
    // Becomes the suffix of the test's name, so googletest needs it to be unique and made of
    // letters and digits.
    std::string name;
    Bytes body;
    // The codes in the order in which the notices must be handled.
    std::vector<std::int32_t> notices;
    Outcome call0;
    Outcome call1;
};

class ServiceBaseReadingTest : public BackToBack {
protected:
    ServiceBaseReadingTest() {
        link.Left().Hold(true);  // the requests stay here; the test answers by hand
        // The order fixes the ids: calls[0] waits as call 0 and calls[1] as call 1.
        Pause(calls[0]);
        Pause(calls[1]);
        // Takes the two request frames off the link and drops them, so the server never sees them
        // and cannot answer.
        link.Left().TakeHeld();
    }

    // Also checks what must not have happened: a waiting call has no callback yet, an ended one
    // has exactly one, and a notice too many fails because the lists are compared whole.
    void Check(const ReadCase& c) {
        std::vector<std::int32_t> got;
        for (const auto& call : notices.Calls()) got.push_back(CodeOf(std::get<0>(call.arguments)));
        EXPECT_EQ(got, c.notices);
        const Outcome expected[] = {c.call0, c.call1};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const auto outcomes = calls[i].Calls();
            if (expected[i].status == MsgStatus::NONE) {
                EXPECT_TRUE(outcomes.empty());
                continue;
            }
            ASSERT_EQ(outcomes.size(), 1u);
            EXPECT_EQ(std::get<0>(outcomes[0].arguments), expected[i].status);
            EXPECT_EQ(CodeOf(std::get<1>(outcomes[0].arguments)), expected[i].code);
        }
    }

    const Outcomes calls[2];
};

class ReadingTable : public ServiceBaseReadingTest,
                     public ::testing::WithParamInterface<ReadCase> {};

// A single ProcessIncoming has to run whatever the body queued, notices and answers alike.
TEST_P(ReadingTable, DeliversWhatTheBodyHolds) {
    link.Left().Receive(GetParam().body);
    client->ProcessIncoming();
    Check(GetParam());
}

// The cases show where reading goes on and where it ends. A payload too short for its call id or
// status ends it: in AnswerTooShortForItsStatus, size 6 holds call id 1 and half a status, so call
// 1 fails and the Answer(0, 10) behind it is not delivered. A request that merely fails to decode
// is skipped by its size, so Notice(9) still arrives. In SizeNearTheLargest, 8 + 0xFFFFFFFF would
// wrap to 7 in 32 bits and seem to fit the body.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ReadingTable,
    ::testing::Values(
        ReadCase{"UnknownTypeThenKnown",
                 Join({Raw(kUnknownType, 6, {1, 2, 3, 4, 5, 6}), Notice(7)}),
                 {7},
                 kWaiting,
                 kWaiting},
        ReadCase{"TwoAnswersInTheOtherOrder",
                 Join({Answer(1, 11), Answer(0, 10)}),
                 {},
                 {MsgStatus::SUCCESS, 10},
                 {MsgStatus::SUCCESS, 11}},
        ReadCase{"AnswerWithAFailureStatus",
                 AnswerStatus(0, MsgStatus::FAIL_NOT_IMPLEMENTED),
                 {},
                 {MsgStatus::FAIL_NOT_IMPLEMENTED},
                 kWaiting},
        ReadCase{"AnswerThatDoesNotDecode",
                 Raw(kPauseAnswer, 10, Join({Le32(0), Le32(1), {5, 0}})),
                 {},
                 kCorrupt,
                 kWaiting},
        ReadCase{"AnswerRunningPastTheBody",
                 Raw(kPauseAnswer, 100, Join({Le32(0), Le32(1), Le32(3)})),
                 {},
                 kCorrupt,
                 kWaiting},
        ReadCase{"NoticeRunningPastTheBody",
                 Join({Notice(1), Raw(kNotice, 9, Join({Le32(0), Le32(2)}))}),
                 {1},
                 kWaiting,
                 kWaiting},
        ReadCase{"SizeNearTheLargest",
                 Raw(kNotice, 0xFFFFFFFF, Join({Le32(0), Le32(3)})),
                 {},
                 kWaiting,
                 kWaiting},
        ReadCase{"AnswerTooShortForItsStatus",
                 Join({Raw(kPauseAnswer, 6, Join({Le32(1), {0, 0}})), Answer(0, 10)}),
                 {},
                 kWaiting,
                 kCorrupt},
        ReadCase{"AnswerTooShortForItsCallId",
                 Join({Raw(kPauseAnswer, 2, {0, 0}), Answer(0, 10)}),
                 {},
                 kWaiting,
                 kWaiting},
        ReadCase{"NoticeTooShortForItsCallId",
                 Join({Raw(kNotice, 3, {0, 0, 0}), Notice(4)}),
                 {},
                 kWaiting,
                 kWaiting},
        ReadCase{"MessageReadingLessThanItsSize",
                 Join({Raw(kNotice, 11, Join({Le32(0), Le32(7), {0xAA, 0xBB, 0xCC}})), Notice(8)}),
                 {7, 8},
                 kWaiting,
                 kWaiting},
        ReadCase{"RequestThatDoesNotDecode",
                 Join({Raw(kNotice, 6, Join({Le32(0), {7, 0}})), Notice(9)}),
                 {9},
                 kWaiting,
                 kWaiting},
        ReadCase{
            "AnswerForACallNobodyMade", Join({Answer(77, 1), Notice(5)}), {5}, kWaiting, kWaiting},
        ReadCase{"HeaderCutShort", Join({Notice(6), {1, 2, 3}}), {6}, kWaiting, kWaiting},
        ReadCase{"EmptyBody", {}, {}, kWaiting, kWaiting}),
    [](const auto& info) { return info.param.name; });

TEST_F(ServiceBaseReadingTest, ABodyIsReadFromTheReadersPositionWithinItsSize) {
    // As in a datagram: the body after a 9-byte header, and bytes after it.
    const Bytes datagram = Join({Bytes(9, 0xEE), Notice(1), Notice(2), Notice(3)});
    network::link::serialization::ReceiveBuffer buffer;
    auto reader = buffer.Load(datagram);
    // 9 is no multiple of 4, so the fields read from here on straddle 4-byte boundaries.
    reader.SkipBytes(9);
    // Each notice takes 16 bytes, so the body ends at byte 9 + 32 = 41 of 57. Notice(3) is in the
    // buffer beyond that and must stay unread.
    client->GetMessageHandlerFunction()(reader, 2 * 16);
    client->ProcessIncoming();
    Check({"", {}, {1, 2}, kWaiting, kWaiting});
}

}  // namespace
}  // namespace KLDMatchProtocol::rpc_test
