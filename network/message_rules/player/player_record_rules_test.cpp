// The player record's and contract's rules over the player document, on a
// manual clock with and without a server offset.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "network/config/player/contract.h"
#include "network/config/player/resources.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_contract_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace Message::Services::Player {
namespace {

using network::core::time::ServerTime;
using platform::errors::ArgumentNullError;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using PlayerConfigRecord = PlayerResponseExtensions::PlayerConfigRecord;

const DateTime kNow = DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, DateTimeKind::Utc);

std::shared_ptr<const ::Config::PlayerConfig> Document(double regenPerDay, double refundRate,
                                                       std::uint32_t juniorCost) {
    auto document = std::make_shared<::Config::PlayerConfig>();
    document->Resources = std::make_shared<::Config::ResourceValues>();
    document->Resources->EnergyRegenPerDay = regenPerDay;
    document->Contract = std::make_shared<::Config::PlayerContractValues>();
    document->Contract->ReleaseRefundRate = refundRate;
    document->Contract->JuniorReleaseCost = juniorCost;
    return document;
}

class PlayerRecordRulesTest : public ::testing::Test {
protected:
    ~PlayerRecordRulesTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    platform::time::ManualClock clock{kNow};
    platform::time::ScopedClockOverride useClock{clock};
};

TEST_F(PlayerRecordRulesTest, RegeneratedEnergy) {
    struct Case {
        const char* name;
        double energy;
        TimeSpan age;  // of the Timestamp, on the server clock
        TimeSpan offset;
        double expected;
    };
    const auto days = [](double d) { return TimeSpan::FromDays(d); };
    const std::vector<Case> cases = {
        {"one day", 0.5, days(1), TimeSpan::Zero(), 0.75},
        {"three days: capped", 0.5, days(3), TimeSpan::Zero(), 1},
        {"exactly full", 0.5, days(2), TimeSpan::Zero(), 1},
        {"no time", 0.25, TimeSpan::Zero(), TimeSpan::Zero(), 0.25},
        {"a Timestamp ahead: no lower bound", 0.25, days(-2), TimeSpan::Zero(), -0.25},
        {"half a day", 0, days(0.5), TimeSpan::Zero(), 0.125},
        // The same server ages while the device clock is a day off.
        {"one day, server ahead", 0.5, days(1), days(1), 0.75},
        {"one day, server behind", 0.5, days(1), days(-1), 0.75},
    };
    const PlayerConfigRecord config(Document(0.25, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTime::SetServerOffset(c.offset);
        auto player = std::make_shared<PlayerResponse>();
        player->Energy = c.energy;
        player->Timestamp = kNow + c.offset - c.age;
        EXPECT_DOUBLE_EQ(PlayerResponseExtensions::RegeneratedEnergy(player, config), c.expected);
    }
}

TEST_F(PlayerRecordRulesTest, RefundAndReleaseCost) {
    // A ten-day contract of 1000 of which four days have passed: 600 left.
    auto contract = std::make_shared<PlayerContract>();
    contract->ContractType = ::Enum::Services::Player::PlayerContractType::PAID;
    contract->Cost = 1000;
    contract->StartTime = kNow - TimeSpan::FromDays(4);
    contract->EndTime = contract->StartTime + TimeSpan::FromDays(10);
    ASSERT_EQ(contract->GetCostLeft(), 600.0f);
    struct Case {
        double rate;
        float expected;
    };
    // With 0.33 the single-precision product is 198.00002, the double one 198.
    for (const Case& c : std::vector<Case>{{0.5, 300.0f}, {0, 0.0f}, {0.33, 198.000015f}}) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(PlayerContractExtensions::GetRefundAmount(contract, PlayerConfigRecord(Document(0, c.rate, 0))),
                  c.expected);
    }
    EXPECT_NE(198.000015f, static_cast<float>(600 * 0.33));
    // The release cost whatever the contract type.
    EXPECT_EQ(PlayerContractExtensions::GetReleaseCost(contract, PlayerConfigRecord(Document(0, 0, 2500))), 2500u);
}

TEST_F(PlayerRecordRulesTest, AbsentInputs) {
    auto bare = std::make_shared<::Config::PlayerConfig>();
    const PlayerConfigRecord noSections{std::shared_ptr<const ::Config::PlayerConfig>(bare)};
    const PlayerConfigRecord full(Document(0.25, 0.5, 1));
    const auto player = std::make_shared<PlayerResponse>();
    const auto contract = std::make_shared<PlayerContract>();
    EXPECT_THROW(PlayerResponseExtensions::RegeneratedEnergy(nullptr, full), ArgumentNullError);
    EXPECT_THROW(PlayerResponseExtensions::RegeneratedEnergy(player, PlayerConfigRecord()), ArgumentNullError);
    EXPECT_THROW(PlayerResponseExtensions::RegeneratedEnergy(player, noSections), ArgumentNullError);
    EXPECT_THROW(PlayerContractExtensions::GetRefundAmount(nullptr, full), ArgumentNullError);
    EXPECT_THROW(PlayerContractExtensions::GetRefundAmount(contract, noSections), ArgumentNullError);
    EXPECT_THROW(PlayerContractExtensions::GetReleaseCost(contract, noSections), ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::Player
