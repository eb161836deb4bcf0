// The academy, boardroom and transfer facility rules over a small club
// document, the facility unlock from its twin, and the picks of the current
// league season on a set server clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/config/club/boardroom_values.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_values.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/club/club_rules_test_support.h"
#include "network/message_rules/club/facility_values.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::Club {
namespace {

namespace AC = AcademyFacilityDataExtensions;
namespace BR = BoardroomFacilityDataExtensions;
namespace TR = TransferFacilityDataExtensions;
using ::network::core::time::ServerTime;
using ::platform::time::DateTime;
using ::platform::time::DateTimeKind;
using ::platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using test_support::At;
using test_support::Record;
using Feature = ::Enum::Services::Club::TransferUpgradeFeature;
using Features = std::vector<Feature>;
using U = std::vector<std::uint32_t>;

// Academy of three levels: slots [10, 20, 30] at positions 0, 1, 2; picks
// [3, 5] at positions 1, 1, 0; lists [0], [0, 1], [0, 1, 2].
std::shared_ptr<::Config::ClubConfig> AcademyClub() {
    // Each call builds a new document, so a test may change its club in place without touching
    // another test.
    auto club = std::make_shared<::Config::ClubConfig>();
    auto academy = std::make_shared<::Config::AcademyFacilityValues>();
    academy->FacilityLevels = std::make_shared<std::vector<std::shared_ptr<::Config::AcademyFacilityLevels>>>();
    // The positions run against the levels on purpose: level 3 points to 3 and level 1 to 5, so a
    // rule that used the level itself as the position would give wrong numbers.
    const std::vector<std::uint32_t> picks = {1, 1, 0};
    for (std::uint32_t i = 0; i < 3; ++i) {
        academy->FacilityLevels->push_back(New<::Config::AcademyFacilityLevels>([&](auto& l) {
            l.MaxAcademyPlayers = i;
            l.MaxAcademyPlayerPicks = picks[i];
            l.UnlockedRecruitLists = i;
        }));
    }
    academy->MaxAcademyPlayers = Vec<std::int32_t>({10, 20, 30});
    academy->MaxAcademyPlayerPicks = Vec<std::int32_t>({3, 5});
    academy->UnlockedListUpgrades = std::make_shared<std::vector<std::shared_ptr<::Config::AcademyFacilityUnlockedLists>>>();
    for (const U& lists : {U{0}, U{0, 1}, U{0, 1, 2}}) {
        academy->UnlockedListUpgrades->push_back(
            New<::Config::AcademyFacilityUnlockedLists>([&](auto& l) { l.UnlockedListIndices = Vec(lists); }));
    }
    club->AcademyFacility = academy;

    auto boardroom = std::make_shared<::Config::BoardroomFacilityValues>();
    // Level 1 points to position 1, giving 60 cards and a boost of 0.25. Level 2 points to
    // position 7, outside both arrays of two values.
    boardroom->FacilityLevels = Vec<std::shared_ptr<::Config::BoardroomFacilityLevels>>(
        {New<::Config::BoardroomFacilityLevels>([](auto& l) { l.InventoryCardsMax = 1; l.DailySpinnerCashBoost = 1; }),
         New<::Config::BoardroomFacilityLevels>([](auto& l) { l.InventoryCardsMax = 7; l.DailySpinnerCashBoost = 7; })});
    boardroom->InventoryCardsMax = Vec<std::uint32_t>({40, 60});
    boardroom->DailySpinnerCashBoost = Vec<double>({0.1, 0.25});
    // 25 appears in neither array entry, so a result of 25 can come just from the fallback.
    boardroom->DefaultInventoryCardsMax = 25;
    club->BoardroomFacility = boardroom;

    auto transfer = std::make_shared<::Config::TransferFacilityValues>();
    transfer->FacilityLevels = std::make_shared<std::vector<std::shared_ptr<::Config::TransferFacilityLevels>>>();
    // Positions 0 to 2 fit the arrays of three values below. Position 9 gives level 4 an entry
    // whose positions are outside, a different case from level 5, which has no entry.
    for (std::uint32_t u : {0u, 1u, 2u, 9u}) {
        transfer->FacilityLevels->push_back(New<::Config::TransferFacilityLevels>([&](auto& l) {
            l.NumberOfAuctionsMax = u;
            l.BuyNowCoinCost = u;
            l.UpgradeFeatures = u;
        }));
    }
    // Auction is filled in without being assigned, because a new TransferFacilityValues already
    // holds one.
    transfer->Auction->NumberOfAuctionsMax = Vec<std::uint32_t>({1, 2, 4});
    transfer->Auction->BuyNowCoinCost = Vec<std::uint32_t>({90, 70, 50});
    // The values add up by position: ByLevel expects both filters at position 2 and an empty list
    // at position 0, so NONE is left out of the result.
    transfer->Auction->UpgradeFeatures =
        Vec<Feature>({Feature::NONE, Feature::ENABLE_AGE_FILTER, Feature::ENABLE_BUY_NOW_FILTER});
    club->TransferFacility = transfer;
    return club;
}

TEST(AcademyRules, SlotsAndPicksByLevel) {
    const auto club = AcademyClub();
    struct Case {
        std::uint32_t level;
        std::int32_t slots;
        std::int32_t picks;
    };
    // Level 0 gives 0 for both. Level 7 is past the three entries and takes the top one: position
    // 2 for 30 slots, position 0 for 3 picks.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {1, 10, 5}, {2, 20, 5}, {3, 30, 3}, {7, 30, 3}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(AC::MaxSlots(At<AcademyFacilityData>(c.level), Record(club)), c.slots);
        EXPECT_EQ(AC::MaxPicks(At<AcademyFacilityData>(c.level), Record(club)), c.picks);
    }
    // A position outside its values: not set up.
    (*club->AcademyFacility->FacilityLevels)[0]->MaxAcademyPlayers = 3;
    // Position 3 is the first one outside three values, so this checks the exact edge of the
    // bounds test.
    EXPECT_EQ(AC::MaxSlots(At<AcademyFacilityData>(1), Record(club)), -1);

    struct SetUp {
        const char* name;
        common::reflection::Array<std::int32_t> values;
        bool setUp;
    };
    // The negative and zero rows differ just in the sign of the first element, which is the whole
    // condition for an array that has elements.
    const std::vector<SetUp> setUps = {
        {"absent", nullptr, false}, {"empty", Vec<std::int32_t>({}), false},
        {"negative first", Vec<std::int32_t>({-1, 4}), false}, {"zero first", Vec<std::int32_t>({0, 4}), true}};
    for (const SetUp& s : setUps) {
        SCOPED_TRACE(s.name);
        // Both arrays get the same values, so one table of cases covers the slot rule and the pick
        // rule.
        club->AcademyFacility->MaxAcademyPlayers = s.values;
        club->AcademyFacility->MaxAcademyPlayerPicks = s.values;
        const auto academy = At<AcademyFacilityData>(1);
        EXPECT_EQ(AC::IsSetupWithSlots(academy, Record(club)), s.setUp);
        EXPECT_EQ(AC::IsSetupWithPicks(academy, Record(club)), s.setUp);
        if (!s.setUp) {
            // Level 0 is included because it would answer 0 if the level were tested before the
            // set-up state.
            for (std::uint32_t level : {0u, 1u, 3u}) {
                EXPECT_EQ(AC::MaxSlots(At<AcademyFacilityData>(level), Record(club)), -1);
                EXPECT_EQ(AC::MaxPicks(At<AcademyFacilityData>(level), Record(club)), -1);
            }
        }
    }
}

TEST(AcademyRules, RecruitListsAndUnlockLevels) {
    const auto club = AcademyClub();
    const auto& upgrades = *club->AcademyFacility->UnlockedListUpgrades;
    // These comparisons are between pointers: they show that the configuration's own record is
    // returned, not an equal copy.
    EXPECT_EQ(AC::UnlockedRecruitListsAtLevel(Record(club), 0), upgrades[0]);  // raised to 1
    EXPECT_EQ(AC::UnlockedRecruitListsAtLevel(Record(club), 2), upgrades[1]);
    EXPECT_EQ(AC::UnlockedRecruitListsAtLevel(Record(club), 9), upgrades[2]);  // lowered to the top
    EXPECT_EQ(AC::UnlockedRecruitLists(At<AcademyFacilityData>(0), Record(club)), upgrades[0]);
    std::uint32_t level = 0;
    // The academy is at level 0, yet the search runs over the whole table: index 2 is first listed
    // at level 3.
    EXPECT_TRUE(AC::TryGetUnlockLevel(At<AcademyFacilityData>(0), Record(club), 2, level));
    EXPECT_EQ(level, 3u);
    EXPECT_TRUE(AC::TryGetUnlockLevel(At<AcademyFacilityData>(0), Record(club), 0, level));
    EXPECT_EQ(level, 1u);
    // No level lists index 5, so the answer is the highest level plus one, 3 + 1 = 4.
    EXPECT_FALSE(AC::TryGetUnlockLevel(At<AcademyFacilityData>(0), Record(club), 5, level));
    EXPECT_EQ(level, 4u);
    // A list position outside the upgrades, and an empty table: an empty record.
    (*club->AcademyFacility->FacilityLevels)[1]->UnlockedRecruitLists = 8;
    const auto outside = AC::UnlockedRecruitListsAtLevel(Record(club), 2);
    // The list is checked as well as the record: a new AcademyFacilityUnlockedLists must hold an
    // empty list, not null.
    ASSERT_TRUE(outside && outside->UnlockedListIndices);
    EXPECT_TRUE(outside->UnlockedListIndices->empty());
    // An empty table makes the highest level 0, so the search has no level to try and gives 0 + 1
    // = 1. The variable still held 4, so the 1 below shows that it is written on failure too.
    club->AcademyFacility->FacilityLevels->clear();
    EXPECT_TRUE(AC::UnlockedRecruitListsAtLevel(Record(club), 1)->UnlockedListIndices->empty());
    EXPECT_FALSE(AC::TryGetUnlockLevel(At<AcademyFacilityData>(0), Record(club), 0, level));
    EXPECT_EQ(level, 1u);
}

std::shared_ptr<PickSnapshot> Pick(const char* player, DateTime at) {
    return New<PickSnapshot>([&](auto& p) {
        p.PlayerId = player;
        p.Timestamp = at;
    });
}

std::vector<std::string> Players(const AcademyFacilityData& academy) {
    std::vector<std::string> players;
    // PickHistory and each PlayerId are read without a check, so both must be present in the
    // academy passed in.
    for (const auto& pick : *academy.PickHistory) players.push_back(*pick->PlayerId);
    return players;
}

TEST(AcademyRules, AddPickKeepsOneLessThanTheLimit) {
    const auto club = AcademyClub();
    // Every pick gets this one time: AddPick does not look at timestamps, and the order comes from
    // insertion alone.
    const DateTime t = DateTime::FromCivil(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    struct Case {
        const char* name;
        std::uint32_t level;  // MaxPicks 0 at level 0, 5 at level 1, 3 at level 3
        std::vector<const char*> before;
        std::vector<std::string> after;
    };
    // Level 3 has a limit of 3. Two earlier picks plus the new one make 3, which is not above it,
    // so all stay. Three earlier picks make 4, so the history is cut to 3 - 1 = 2.
    const std::vector<Case> cases = {
        {"below the limit", 3, {"a"}, {"new", "a"}},
        {"at the limit", 3, {"a", "b"}, {"new", "a", "b"}},
        {"above: n - 1 remain", 3, {"a", "b", "c"}, {"new", "a"}},
        {"a limit below 1 trims nothing", 0, {"a", "b", "c"}, {"new", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto academy = At<AcademyFacilityData>(c.level);
        // Each case starts from its own empty history, filled in the given order with the newest
        // pick first.
        academy->PickHistory = std::make_shared<std::vector<std::shared_ptr<PickSnapshot>>>();
        for (const char* p : c.before) academy->PickHistory->push_back(Pick(p, t));
        AC::AddPick(academy, Record(club), Pick("new", t));
        EXPECT_EQ(Players(*academy), c.after);
    }
    auto fresh = At<AcademyFacilityData>(1);
    AC::AddPick(fresh, Record(club), Pick("first", t));  // an absent history
    EXPECT_EQ(Players(*fresh), std::vector<std::string>{"first"});
}

TEST(AcademyRules, RemoveMatchingPick) {
    const DateTime t = DateTime::FromCivil(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    AcademyFacilityData academy;
    // The two matching picks stand at the ends with another between them, so stopping at the first
    // match would leave the second behind.
    academy.PickHistory = Vec<std::shared_ptr<PickSnapshot>>({Pick("a", t), Pick("b", t), Pick("a", t)});
    EXPECT_TRUE(academy.RemoveMatchingPick("a"));
    EXPECT_EQ(Players(academy), std::vector<std::string>{"b"});
    // A player without picks gives false and leaves the history as it was.
    EXPECT_FALSE(academy.RemoveMatchingPick("z"));
    EXPECT_EQ(Players(academy), std::vector<std::string>{"b"});
    AcademyFacilityData empty;
    EXPECT_FALSE(empty.RemoveMatchingPick("a"));
}

TEST(AcademyRules, PicksOfTheCurrentSeasonOnTheServerClock) {
    // Seasons of 10 hours from T0; the server runs 3 hours ahead of the device.
    const DateTime t0 = DateTime::FromCivil(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    // At 9 hours the device clock is still in the first season. A rule reading it would start from
    // T0 and return all three picks, so the expected single pick shows that the server clock is
    // used.
    platform::time::ManualClock clock{t0 + TimeSpan::FromHours(9)};
    // Declared after the clock so that it is destroyed first, and the override does not outlive
    // the clock it refers to.
    platform::time::ScopedClockOverride useClock{clock};
    ServerTime::SetServerOffset(TimeSpan::FromHours(3));  // server: T0 + 12 h, season 2 from T0 + 10 h
    auto league = std::make_shared<::Config::LeagueConfig>();
    league->Seasons = New<::Config::SeasonValues>([&](auto& s) {
        s.StartTime = t0;
        s.RoundLengthMinutes = 60;
        // Nine rounds of 60 minutes are 9 hours, but the expected season lasts 10, one round more.
        // With a season of 9 hours the second would start at T0 + 9 h and all three picks would
        // count.
        s.SeasonLengthRounds = 9;
    });
    auto academy = At<AcademyFacilityData>(1);
    // The last pick is recent enough by its time, but it stands behind the one made at the start.
    // It must be missing from the result, which tells a walk that stops from a filter over the
    // whole history.
    academy->PickHistory = Vec<std::shared_ptr<PickSnapshot>>(
        {Pick("new", t0 + TimeSpan::FromHours(11)), Pick("start", t0 + TimeSpan::FromHours(10)),
         Pick("later", t0 + TimeSpan::FromHours(11))});
    const auto picks = AC::GetPicksInCurrentCycle(
        academy, AC::LeagueRecord(std::shared_ptr<const ::Config::LeagueConfig>(league)));
    // The offset is shared static state. It is reset before the checks because a failing ASSERT_EQ
    // leaves the test at once and would pass the offset on to later tests.
    ServerTime::SetServerOffset(TimeSpan::Zero());
    ASSERT_EQ(picks->size(), 1u);  // the walk stops at the pick made at the start
    EXPECT_EQ(*(*picks)[0]->PlayerId, "new");
}

TEST(BoardroomAndTransferRules, ByLevel) {
    const auto club = AcademyClub();
    struct Boardroom {
        std::uint32_t level;
        std::uint32_t cards;
        double boost;
    };
    // Level 2's positions lie outside the value arrays.
    for (const Boardroom& b : std::vector<Boardroom>{{0, 25, 0}, {1, 60, 0.25}, {2, 25, 0}, {3, 25, 0}}) {
        SCOPED_TRACE(b.level);
        EXPECT_EQ(BR::GetInventoryCardsMax(At<BoardroomFacilityData>(b.level), Record(club)), b.cards);
        // Exact comparison of doubles works here because 0 and 0.25 have exact binary forms and
        // the value is expected unchanged.
        EXPECT_EQ(BR::GetSpinnerJackpotCashBoostAmount(At<BoardroomFacilityData>(b.level), Record(club)), b.boost);
    }
    struct Transfer {
        std::uint32_t level;  // level n's positions are 0, 1, 2, 9
        std::uint32_t auctions;
        std::uint32_t buyNow;
        Features features;
    };
    // Level 2 holds position 1 in all three arrays: 2 auctions, a cost of 70 and the age filter.
    // Levels 0, 4 and 5 reach the same fallbacks for different reasons: locked, positions outside
    // the arrays, and no entry.
    const std::vector<Transfer> transfers = {
        {0, 0, 4294967295u, {}},
        {1, 1, 90, {}},
        {2, 2, 70, {Feature::ENABLE_AGE_FILTER}},
        {3, 4, 50, {Feature::ENABLE_AGE_FILTER, Feature::ENABLE_BUY_NOW_FILTER}},
        {4, 0, 4294967295u, {}},  // positions outside the arrays
        {5, 0, 4294967295u, {}},  // past the table
    };
    for (const Transfer& t : transfers) {
        SCOPED_TRACE(t.level);
        const auto transfer = At<TransferFacilityData>(t.level);
        EXPECT_EQ(TR::GetNumberOfAuctionsMax(transfer, Record(club)), t.auctions);
        EXPECT_EQ(TR::GetBuyNowCoinCost(transfer, Record(club)), t.buyNow);
        // The result is dereferenced at every level, so this also needs a list rather than null
        // from the fallback.
        EXPECT_EQ(*TR::GetUpgradeFeatures(transfer, Record(club)), t.features);
    }
}

TEST(FacilityUnlockRules, TakesTheConfigurationsList) {
    auto config = std::make_shared<::Config::Club::FacilityFeatureUnlockData>();
    config->UnlockedFacilities = Vec<::Enum::Services::Club::FacilityType>({::Enum::Services::Club::FacilityType::ARENA});
    const auto unlock = FacilityFeatureUnlockDataExtensions::Create(config);
    // Compares the two pointers, so a copy with equal contents would fail.
    EXPECT_EQ(unlock->UnlockedFacilities, config->UnlockedFacilities);
    EXPECT_THROW(FacilityFeatureUnlockDataExtensions::Create(nullptr), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::Club
