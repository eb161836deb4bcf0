/*
 * Runs one table of statuses through the wrapper and the free ToString, checking truth, comparison
 * in both orders, naming and hashing together, then checks how a network id is joined. The table
 * holds each named status and one number without a name, so both ways out of ToString are taken.
 */
#include "network/link/rpc/msg_status.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "network/link/rpc/networking.h"

namespace KLDMatchProtocol {
namespace {

struct StatusCase {
    MsgStatus status;
    bool truth;
    std::string text;
};

TEST(MsgStatusCodeTest, ComparesReadsAsTruthAndNamesItself) {
    const StatusCase cases[] = {
        {MsgStatus::NONE, false, "NONE"},
        {MsgStatus::SUCCESS, true, "SUCCESS"},
        {MsgStatus::FAIL_NOT_CONNECTED, false, "FAIL_NOT_CONNECTED"},
        {MsgStatus::FAIL_BUFFER_FULL, false, "FAIL_BUFFER_FULL"},
        {MsgStatus::FAIL_DISCONNECT, false, "FAIL_DISCONNECT"},
        {MsgStatus::FAIL_TIMEOUT, false, "FAIL_TIMEOUT"},
        {MsgStatus::FAIL_NOT_IMPLEMENTED, false, "FAIL_NOT_IMPLEMENTED"},
        {MsgStatus::FAIL_CORRUPT_MESSAGE, false, "FAIL_CORRUPT_MESSAGE"},
        {MsgStatus::FAIL_INVALID_MESSAGE, false, "FAIL_INVALID_MESSAGE"},
        {static_cast<MsgStatus>(42), false, "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MsgStatusCode code = c.status;
        // For SUCCESS this is FAIL_TIMEOUT and for the rest SUCCESS, so it differs from the case
        // in value and in truth alike.
        const MsgStatus other =
            c.status == MsgStatus::SUCCESS ? MsgStatus::FAIL_TIMEOUT : MsgStatus::SUCCESS;

        EXPECT_EQ(code.Code(), c.status);
        EXPECT_EQ(code.AsBool(), c.truth);
        EXPECT_EQ(static_cast<bool>(code), c.truth);
        EXPECT_EQ(!code, !c.truth);

        EXPECT_TRUE(code == c.status && c.status == code && code == MsgStatusCode(c.status));
        EXPECT_TRUE(code != other && other != code && code != MsgStatusCode(other));
        EXPECT_TRUE(code == c.truth && c.truth == code);
        EXPECT_TRUE(code != !c.truth && !c.truth != code);

        EXPECT_TRUE(code.Equals(c.status));
        EXPECT_TRUE(code.Equals(MsgStatusCode(c.status)));
        EXPECT_TRUE(code.Equals(c.truth));
        EXPECT_FALSE(code.Equals(other));
        EXPECT_FALSE(code.Equals(!c.truth));
        // An int picks the catch-all template, so even 1 against SUCCESS is unequal; with == the
        // same comparison would not compile.
        EXPECT_FALSE(code.Equals(static_cast<int>(c.status)));
        EXPECT_FALSE(code.Equals(c.text));

        EXPECT_EQ(code.ToString(), c.text);
        EXPECT_EQ(ToString(c.status), c.text);
        EXPECT_EQ(std::hash<MsgStatusCode>()(code), std::hash<MsgStatusCode>()(c.status));
    }
    EXPECT_EQ(MsgStatusCode().Code(), MsgStatus::NONE);
}

TEST(NetworkingTest, NetworkIdIsMatchThenTeam) {
    EXPECT_EQ(Networking::CreateNetworkId("m-17", "t_4"), "m-17_t_4");
    // Empty ids are accepted and leave the separator alone.
    EXPECT_EQ(Networking::CreateNetworkId("", ""), "_");
}

}  // namespace
}  // namespace KLDMatchProtocol
