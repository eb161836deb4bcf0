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
#include "network/config/values/curves.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_contract_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/random/scripted_draws.h"
#include "testing/rules/rule_fixtures.h"

namespace Message::Services::Player {
namespace {

using network::core::time::ServerTime;
using platform::errors::ArgumentNullError;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using PlayerConfigRecord = PlayerResponseExtensions::PlayerConfigRecord;

// Fixed instant that the manual clock starts at. Expected times are written relative to it, so the
// results don't depend on the day the tests run.
const DateTime kNow = DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, DateTimeKind::Utc);

// Fills only the Resources and Contract sections and sets no Aging or Skills, so it suits the
// energy, refund and release cost rules. Callers pass 0 for the values their rule doesn't read.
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

// Pins the device clock to kNow for the length of one test. Tests that need a server clock
// differing from the device clock set the offset themselves.
class PlayerRecordRulesTest : public ::testing::Test {
protected:
    // The server offset is static state that outlives the fixture. Without this reset, an offset
    // set in one test would shift the server time seen by the tests that run after it.
    ~PlayerRecordRulesTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Declared before the override that refers to it. Members are destroyed in reverse order, so
    // the override ends while the clock it points at still exists.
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
    // The rate of 0.25 and the other inputs, apart from times, are exact in binary, so the
    // expected values carry no decimal rounding of their own.
    const PlayerConfigRecord config(Document(0.25, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTime::SetServerOffset(c.offset);
        auto player = std::make_shared<PlayerResponse>();
        player->Energy = c.energy;
        // Builds the Timestamp from the server's now, kNow plus the offset. With the server a day
        // ahead and an age of one day, the Timestamp equals kNow: a rule reading the device clock
        // would see no time passed and return 0.5 instead of 0.75.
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
    // An ASSERT, because the refunds below are fractions of this amount and would mean nothing if
    // it were off. Six of the ten days remain, so 1000 * 6 / 10 = 600.
    ASSERT_EQ(contract->GetCostLeft(), 600.0f);
    struct Case {
        double rate;
        float expected;
    };
    // With 0.33 the single-precision product is 198.00002, the double one 198.
    for (const Case& c : std::vector<Case>{{0.5, 300.0f}, {0, 0.0f}, {0.33, 198.000015f}}) {
        SCOPED_TRACE(c.rate);
        // Compared exactly, not within a tolerance, so the precision of the multiplication is part
        // of the rule. Near 198 neighbouring floats lie about 0.000015 apart, and the 0.33 case
        // lands one step above 198.
        EXPECT_EQ(PlayerContractExtensions::GetRefundAmount(contract, PlayerConfigRecord(Document(0, c.rate, 0))),
                  c.expected);
    }
    // Guards the 0.33 case itself: if the double product narrowed to the same float, that case
    // could not tell the two ways of multiplying apart.
    EXPECT_NE(198.000015f, static_cast<float>(600 * 0.33));
    // The release cost whatever the contract type.
    EXPECT_EQ(PlayerContractExtensions::GetReleaseCost(contract, PlayerConfigRecord(Document(0, 0, 2500))), 2500u);
}

// A retirement chance of 0.1 up to age 30, rising by 0.1 a year to 0.5 at
// 34: the minimum retirement age is 29.
std::shared_ptr<const ::Config::PlayerConfig> Aging() {
    auto document = std::make_shared<::Config::PlayerConfig>();
    document->Aging = std::make_shared<::Config::PlayerAgingValues>();
    auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
    // The curve is a start point plus segments given as differences, not end points. From (30,
    // 0.1), a step of 4 years and 0.4 ends at (34, 0.5), which makes the chance 0.2 at 31 and 0.3
    // at 32.
    curve->StartX = 30;
    curve->StartY = 0.1;
    auto segment = std::make_shared<::Config::ConfigLinearSegment>();
    segment->DeltaX = 4;
    segment->DeltaY = 0.4;
    // A vector of one element, which shares ownership of the segment.
    curve->Segments = std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>(1, segment);
    document->Aging->RetirementChance = curve;
    return document;
}

// Create walks the seasons one by one, starting at the given age and adding a year each time. Ages
// below 29 use no draw; from 29 on, one draw is compared with the chance at that age, and a draw
// strictly below it retires the player and ends the walk.
TEST_F(PlayerRecordRulesTest, RetirementRoll) {
    struct Case {
        const char* name;
        std::int32_t age;
        std::uint32_t seasons;
        std::vector<double> draws;  // each one used
        bool retiring;
    };
    // Traced for age 28 and three seasons: 28 is skipped, 29 draws 0.5 against 0.1 and fails, 30
    // draws 0.05 against 0.1 and succeeds. For age 30 and three seasons, 0.11, 0.25 and 0.35 each
    // miss the chances 0.1, 0.2 and 0.3.
    const std::vector<Case> cases = {
        {"no seasons: no roll", 33, 0, {}, false},
        {"all below the minimum: no roll", 25, 4, {}, false},
        {"below, then two rolls, the second succeeds", 28, 3, {0.5, 0.05}, true},
        {"three rolls fail", 30, 3, {0.11, 0.25, 0.35}, false},
        // The chance at 32 is 0.3: a draw under it succeeds, and no later age rolls.
        {"stops at the first success", 31, 4, {0.25, 0.29}, true},
        {"a draw equal to the chance fails", 29, 1, {0.1}, false},
    };
    const PlayerConfigRecord config(Aging());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so draws left over from one case can't feed the next.
        test_kit::random::ScriptedDraws draws;
        for (double d : c.draws) draws.Samples({d});
        const auto contract = PlayerContractExtensions::Create(
            config, "team1", ::Enum::Services::Player::PlayerContractType::PAID, kNow - TimeSpan::FromDays(1),
            TimeSpan::FromDays(30), 500, c.age, c.seasons);
        EXPECT_EQ(contract->IsRetiring, c.retiring);
        // The flag alone would not show a skipped roll. Checking that the script is used up proves
        // that as many draws were taken as the case lists.
        EXPECT_TRUE(draws.Exhausted());
        EXPECT_EQ(contract->Owner, "team1");
        EXPECT_EQ(contract->StartTime, kNow - TimeSpan::FromDays(1));
        // The end is the start plus the duration: one day before now plus 30 days is 29 days after
        // now.
        EXPECT_EQ(contract->EndTime, kNow + TimeSpan::FromDays(29));
        EXPECT_EQ(contract->Cost, 500);
    }
    // No seasons reads nothing of the document.
    EXPECT_FALSE(PlayerContractExtensions::Create(PlayerConfigRecord(), "t", {}, TimeSpan::FromDays(1), 0, 40, 0)
                     ->IsRetiring);
    // The form without a start begins now on the machine's clock.
    ServerTime::SetServerOffset(TimeSpan::FromHours(5));
    // One draw for the single season at age 40. 0.05 is below even the curve's lowest chance of
    // 0.1, so the roll succeeds.
    test_kit::random::ScriptedDraws draws({0.05});
    const auto now = PlayerContractExtensions::Create(config, "t", ::Enum::Services::Player::PlayerContractType::FREE,
                                                      TimeSpan::FromDays(2), 10, 40, 1);
    EXPECT_TRUE(now->IsRetiring);
    // The five-hour server offset set above must not show here: a start taken from server time
    // would be 17:00 instead of 12:00.
    EXPECT_EQ(now->StartTime, kNow);
    EXPECT_EQ(now->EndTime, kNow + TimeSpan::FromDays(2));
}

// ---- the position rules over one-skill profiles: position p's average is
// the value of skill p ----

using ::Enum::Services::Player::ComfortLevel;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidePreference;
using ::Enum::Services::Player::SidedPlayingPosition;
using test_kit::rules::OneSkillConfig;
using test_kit::rules::SkillsForAverages;

// Main position CENTER_FORWARD; GOOD: CF and CAM, NEUTRAL: SAM, BAD: the rest.
std::shared_ptr<PlayerResponse> Forward() {
    // Returns a new player on each call, so a test may change skills, side or position without
    // affecting another.
    auto player = std::make_shared<PlayerResponse>();
    player->MainPlayingPosition = PlayingPosition::CENTER_FORWARD;
    player->Skills = SkillsForAverages({70, 68, 66, 60, 59, 50, 40, 30, 20, 10});
    return player;
}

TEST(PlayerPositionRules, RoleAverages) {
    const PlayerConfigRecord config{std::shared_ptr<const ::Config::PlayerConfig>(OneSkillConfig())};
    const auto player = Forward();
    EXPECT_EQ(PlayerResponseExtensions::RoleAverageSkill(player, config, PlayingPosition::CENTER_FORWARD), 70);
    EXPECT_EQ(PlayerResponseExtensions::RoleAverageSkill(player, config, PlayingPosition::CENTER_BACK), 40);
    // Caught by hand because the message is checked as well as the type. If the call returns
    // normally, ADD_FAILURE marks the test as failed.
    try {
        PlayerResponseExtensions::RoleAverageSkill(player, config, PlayingPosition::DEFAULT);
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_STREQ(e.what(), "No skill map exists for position DEFAULT!");
    }
}

TEST(PlayerPositionRules, PotentialRange) {
    auto document = OneSkillConfig();
    // The document is changed before a record wraps it, and the fractional maximum shows that the
    // upper end is rounded down.
    document->Skills->GeneratingSkill->SkillRange->Max = 99.9;  // a ceiling of 99
    const PlayerConfigRecord config{std::shared_ptr<const ::Config::PlayerConfig>(document)};
    auto player = Forward();
    // A reference into the player's own skill, so the edits below reach the rule directly. It must
    // not be used once the entry is erased further down.
    auto& skill = *(*player->Skills)[0];  // the forward's one profile skill
    skill.Value = 70.2;
    using Range = std::pair<double, double>;
    // While the maximum is unknown, the range runs from the present value rounded up, 70.2 to 71,
    // to the configured ceiling, 99.9 down to 99.
    EXPECT_EQ(PlayerResponseExtensions::PotentialRoleAverageSkillRange(player, config), Range(71, 99));
    skill.MaximumKnown = true;
    // A known maximum replaces both ends, so the range closes to the single value 80 and the
    // ceiling no longer counts.
    skill.Maximum = 80;
    EXPECT_EQ(PlayerResponseExtensions::PotentialRoleAverageSkillRange(player, config), Range(80, 80));
    player->Skills->erase(player->Skills->begin());  // a profile skill the player lacks counts 0
    EXPECT_EQ(PlayerResponseExtensions::PotentialRoleAverageSkillRange(player, config), Range(0, 0));
    // The range is worked out for the main position, and DEFAULT has no skill map, so the call
    // throws instead of returning an empty range.
    player->MainPlayingPosition = PlayingPosition::DEFAULT;
    EXPECT_THROW(PlayerResponseExtensions::PotentialRoleAverageSkillRange(player, config), platform::errors::Error);
}

TEST(PlayerPositionRules, PositionsAtAComfortLevel) {
    const PlayerConfigRecord config{std::shared_ptr<const ::Config::PlayerConfig>(OneSkillConfig())};
    const auto player = Forward();
    using Positions = std::vector<PlayingPosition>;
    // Vectors compare element by element, so the order of the positions is checked too.
    EXPECT_EQ(PlayerResponseExtensions::GetPlayingPositions(player, config, ComfortLevel::GOOD),
              (Positions{PlayingPosition::CENTER_FORWARD, PlayingPosition::CENTER_ATTACKING_MIDFIELDER}));
    EXPECT_EQ(PlayerResponseExtensions::GetPlayingPositions(player, config, ComfortLevel::NEUTRAL),
              (Positions{PlayingPosition::SIDE_ATTACKING_MIDFIELDER}));
    // Only the count is checked: ten positions less two GOOD and one NEUTRAL leave seven.
    EXPECT_EQ(PlayerResponseExtensions::GetPlayingPositions(player, config, ComfortLevel::BAD).size(), 7u);
    using Sided = std::vector<SidedPlayingPosition>;
    // A side position turns into its left form, its right form or both, left first, according to
    // the preferred side. Centre positions have a single form, so the GOOD list is the same for
    // each side.
    struct Case {
        SidePreference side;
        Sided neutral;
    };
    const std::vector<Case> cases = {
        {SidePreference::LEFT, {SidedPlayingPosition::LEFT_ATTACKING_MIDFIELDER}},
        {SidePreference::RIGHT, {SidedPlayingPosition::RIGHT_ATTACKING_MIDFIELDER}},
        {SidePreference::BOTH,
         {SidedPlayingPosition::LEFT_ATTACKING_MIDFIELDER, SidedPlayingPosition::RIGHT_ATTACKING_MIDFIELDER}},
    };
    for (const Case& c : cases) {
        // Changed on the same player between calls, and the answer follows it, so the side is
        // applied afresh on each call even though the comforts are kept.
        player->PreferredSide = c.side;
        EXPECT_EQ(PlayerResponseExtensions::GetSidedPlayingPositions(player, config, ComfortLevel::NEUTRAL), c.neutral);
        EXPECT_EQ(PlayerResponseExtensions::GetSidedPlayingPositions(player, config, ComfortLevel::GOOD),
                  (Sided{SidedPlayingPosition::CENTER_FORWARD, SidedPlayingPosition::CENTER_ATTACKING_MIDFIELDER}));
    }
    // The record keeps the comforts first worked out.
    player->Skills = SkillsForAverages({10, 10, 10, 10, 10, 10, 10, 10, 10, 90});
    // The skills just assigned move the highest value to the last position, yet the answer is the
    // earlier one. This check has to come after the calls above, which are what first work the
    // comforts out.
    EXPECT_EQ(PlayerResponseExtensions::GetPlayingPositions(player, config, ComfortLevel::NEUTRAL),
              (Positions{PlayingPosition::SIDE_ATTACKING_MIDFIELDER}));
}

// Covers absence at three depths: a null player or contract, a record made without a document, and
// a document without the section a rule needs. Each ends in ArgumentNullError rather than a
// default result.
TEST_F(PlayerRecordRulesTest, AbsentInputs) {
    auto bare = std::make_shared<::Config::PlayerConfig>();
    const PlayerConfigRecord noSections{std::shared_ptr<const ::Config::PlayerConfig>(bare)};
    // Has the sections that the energy and refund rules read, so in their null player and null
    // contract checks the config is not what is absent.
    const PlayerConfigRecord full(Document(0.25, 0.5, 1));
    const auto player = std::make_shared<PlayerResponse>();
    const auto contract = std::make_shared<PlayerContract>();
    EXPECT_THROW(PlayerResponseExtensions::RegeneratedEnergy(nullptr, full), ArgumentNullError);
    EXPECT_THROW(PlayerResponseExtensions::RegeneratedEnergy(player, PlayerConfigRecord()), ArgumentNullError);
    EXPECT_THROW(PlayerResponseExtensions::RegeneratedEnergy(player, noSections), ArgumentNullError);
    EXPECT_THROW(PlayerContractExtensions::GetRefundAmount(nullptr, full), ArgumentNullError);
    EXPECT_THROW(PlayerContractExtensions::GetRefundAmount(contract, noSections), ArgumentNullError);
    EXPECT_THROW(PlayerContractExtensions::GetReleaseCost(contract, noSections), ArgumentNullError);
    // The one season matters: with 0 seasons Create never reads the document, as the retirement
    // test shows, and nothing would be thrown.
    EXPECT_THROW(PlayerContractExtensions::Create(noSections, "t", {}, TimeSpan::FromDays(1), 0, 40, 1),
                 ArgumentNullError);
    using ::Enum::Services::Player::ComfortLevel;
    EXPECT_THROW(PlayerResponseExtensions::GetPlayingPositions(nullptr, full, ComfortLevel::GOOD), ArgumentNullError);
    EXPECT_THROW(PlayerResponseExtensions::GetSidedPlayingPositions(player, PlayerConfigRecord(), ComfortLevel::GOOD),
                 ArgumentNullError);
    EXPECT_THROW(PlayerResponseExtensions::RoleAverageSkill(player, PlayerConfigRecord(), {}), ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::Player
