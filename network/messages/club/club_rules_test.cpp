// The facility and club rules that read no configuration: lock state, the
// running upgrade on a set server clock, finished sub-upgrades, the level
// look-ups, the facility unlock sum and the club's running upgrade; the
// training history's session queries.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/core/time/server_time.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facility_data.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/player/skills.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::Club {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::Vec;
using Facility = Enum::Services::Club::FacilityType;
using Facilities = std::vector<Facility>;

// The machine's clock stands still; the server runs two hours ahead of it.
class FacilityRulesTest : public ::testing::Test {
protected:
    // With the manual clock at 08:00 UTC, server time reads 10:00 throughout each test.
    void SetUp() override { ServerTime::SetServerOffset(TimeSpan::FromHours(2)); }
    // The offset is set through a static call and outlives the fixture object, so it goes back to
    // zero here or later tests would inherit it.
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan()); }

    // Declared before useClock_ because the override is built from it; members are destroyed in
    // reverse order, so the override also ends first.
    platform::time::ManualClock clock_{DateTime::FromCivil(2025, 6, 1, 8, 0, 0, 0, DateTimeKind::Utc)};
    platform::time::ScopedClockOverride useClock_{clock_};
};

// A fresh facility is at level 0 and counts as locked; level 1 unlocks it. The second half shows
// that ActiveUpgrade decides whether the stored index and times are visible at all.
TEST_F(FacilityRulesTest, LockStateAndTheActiveIndex) {
    TrainingFacilityData facility;
    EXPECT_FALSE(facility.Unlocked());
    EXPECT_FALSE(facility.HasActiveUpgrade());
    EXPECT_EQ(facility.GetActiveSubUpgradeIndex(), -1);
    facility.FacilityLevel = 1;
    EXPECT_TRUE(facility.Unlocked());

    ArenaFacilityData arena;
    // ActiveUpgrade is still false here. Taken by themselves, the times below would give four
    // hours in total, five spent and minus one left, with the end already passed.
    arena.ActiveSubUpgradeIndex = 2;
    arena.ActiveUpgradeStart = ServerTime::UtcNow() - TimeSpan::FromHours(5);
    arena.ActiveUpgradeEnd = ServerTime::UtcNow() - TimeSpan::FromHours(1);
    EXPECT_EQ(arena.GetActiveSubUpgradeIndex(), -1) << "a cleared flag hides the stored index";
    EXPECT_FALSE(arena.HasActiveUpgradeEnded());
    EXPECT_EQ(arena.GetActiveUpgradeDuration(), TimeSpan::Zero());
    EXPECT_EQ(arena.GetActiveUpgradeDurationSpent(), TimeSpan::Zero());
    EXPECT_EQ(arena.GetActiveUpgradeDurationLeft(), TimeSpan::Zero());
    // Nothing but the flag changes, and the index stored earlier, 2, shows again.
    arena.ActiveUpgrade = true;
    EXPECT_TRUE(arena.HasActiveUpgrade());
    EXPECT_EQ(arena.GetActiveSubUpgradeIndex(), 2);
}

// Total is end minus start, spent is now minus start and left is end minus now, with now taken
// from the server clock.
TEST_F(FacilityRulesTest, DurationsBeforeAndAfterTheEndOnTheServerClock) {
    struct Case {
        const char* name;
        TimeSpan startAgo;
        // Counted forward from now, so a negative span puts the end in the past.
        TimeSpan endIn;
        bool ended;
    };
    // The last row shows that nothing is clamped: started 3 h ago and ended 20 min ago, it lasts 2
    // h 40 min, yet spent reads 3 h and left reads minus 20 min. The middle row fixes the
    // boundary: an end equal to now counts as ended.
    const std::vector<Case> cases = {
        {"running", TimeSpan::FromMinutes(30), TimeSpan::FromMinutes(90), false},
        {"ending now", TimeSpan::FromHours(1), TimeSpan::Zero(), true},
        {"past its end", TimeSpan::FromHours(3), -TimeSpan::FromMinutes(20), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manual clock does not advance, so the facility's own reading of the time equals this
        // one and the spans below can be compared exactly.
        const DateTime now = ServerTime::UtcNow();
        BoardroomFacilityData facility;
        facility.ActiveUpgrade = true;
        facility.ActiveUpgradeStart = now - c.startAgo;
        facility.ActiveUpgradeEnd = now + c.endIn;
        EXPECT_EQ(facility.HasActiveUpgradeEnded(), c.ended);
        EXPECT_EQ(facility.GetActiveUpgradeDuration(), c.startAgo + c.endIn);
        EXPECT_EQ(facility.GetActiveUpgradeDurationSpent(), c.startAgo);
        EXPECT_EQ(facility.GetActiveUpgradeDurationLeft(), c.endIn);
    }

    // The device clock alone would put the end two hours ahead.
    TransferFacilityData facility;
    // The end is stored as 09:00 while the server reads 10:00, which makes the upgrade an hour
    // overdue.
    facility.ActiveUpgrade = true;
    facility.ActiveUpgradeStart = clock_.UtcNow();
    facility.ActiveUpgradeEnd = clock_.UtcNow() + TimeSpan::FromHours(1);
    EXPECT_TRUE(facility.HasActiveUpgradeEnded());
    EXPECT_EQ(facility.GetActiveUpgradeDurationLeft(), -TimeSpan::FromHours(1));
}

TEST_F(FacilityRulesTest, FinishedSubUpgrades) {
    AcademyFacilityData facility;
    EXPECT_FALSE(facility.HasFinishedSubUpgradeIndex(0)) << "no list";
    // The list holds finished indices as values, not flags by position: 3 is found although there
    // are just two entries, and 1 is not.
    facility.FinishedSubUpgradeIndices = Vec<std::int32_t>({0, 3});
    EXPECT_TRUE(facility.HasFinishedSubUpgradeIndex(0));
    EXPECT_TRUE(facility.HasFinishedSubUpgradeIndex(3));
    EXPECT_FALSE(facility.HasFinishedSubUpgradeIndex(1));
    // The value GetActiveSubUpgradeIndex gives for no upgrade must not pass as a finished one.
    EXPECT_FALSE(facility.HasFinishedSubUpgradeIndex(-1));
}

// The look-ups are templates over the entry type, so a local struct with one field to compare is
// enough.
struct Level {
    std::uint32_t cost;
};
using LevelPtr = std::shared_ptr<Level>;

// Levels count from one, so level n sits at index n - 1 of the table. The first part passes the
// level directly; the second adds a modifier to the facility's own level.
TEST_F(FacilityRulesTest, LevelLookUpsByNumberAndByModifier) {
    const auto table = Vec<LevelPtr>({std::make_shared<Level>(Level{10}), std::make_shared<Level>(Level{20})});
    struct Case {
        std::uint32_t level;
        std::optional<std::uint32_t> cost;
    };
    // Level 0 has no entry, and subtracting one from it unsigned would wrap to 4294967295. Both
    // ends of the range must miss without reaching into the table.
    for (const auto& c : std::vector<Case>{{0, std::nullopt}, {1, 10}, {2, 20}, {3, std::nullopt},
                                           {4294967295u, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // Starts as a non-null entry that is not in the table, so a miss passes only if the
        // look-up resets it to null.
        LevelPtr entry = std::make_shared<Level>(Level{99});
        EXPECT_EQ(FacilityDataBase::TryGetFacilityLevelInfo(table, entry, c.level), c.cost.has_value());
        if (c.cost) {
            // Compares pointers: a hit hands out the table's own object, for level 2 the one at
            // index 1.
            EXPECT_EQ(entry, (*table)[c.level - 1]);
        } else {
            EXPECT_EQ(entry, nullptr) << "none on a miss";
        }
    }
    LevelPtr entry;
    // The type is spelled out because a bare nullptr carries no entry type to deduce; an absent
    // table is a miss.
    EXPECT_FALSE(FacilityDataBase::TryGetFacilityLevelInfo<LevelPtr>(nullptr, entry, 1));

    TrainingFacilityData facility;
    struct ModifierCase {
        std::uint32_t level;
        std::uint32_t modifier;
        std::optional<std::uint32_t> cost;
    };
    // Level 0 with modifier 1 adds up to 1, which has an entry, yet it must miss because the
    // facility's own level is checked first. From level 1, modifier 1 reaches level 2 and cost 20,
    // while modifier 2 reaches level 3, past the table.
    const std::vector<ModifierCase> cases = {
        {0, 0, std::nullopt}, {0, 1, std::nullopt}, {0, 2, std::nullopt},  // locked: none whatever the modifier
        {1, 0, 10},           {1, 1, 20},           {1, 2, std::nullopt}, {2, 0, 20}, {2, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " + " << c.modifier);
        facility.FacilityLevel = c.level;
        LevelPtr found = std::make_shared<Level>(Level{99});
        EXPECT_EQ(facility.TryGetThisFacilityLevelInfo(table, found, c.modifier), c.cost.has_value());
        if (c.cost) {
            // An assertion that stops the test, since the next check dereferences the pointer.
            ASSERT_TRUE(found);
            EXPECT_EQ(found->cost, *c.cost);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
}

// Add keeps the first occurrence of each facility, its own list before the other's. An absent list
// is distinct from an empty one, which the optionals in the table express.
TEST(FacilityFeatureUnlockDataTest, AddIsAnOrderedUnion) {
    struct Case {
        const char* name;
        std::optional<Facilities> mine;
        std::optional<Facilities> other;
        std::optional<Facilities> after;
    };
    const auto A = Facility::ARENA;
    const auto T = Facility::TRAINING;
    const auto C = Facility::ACADEMY;
    // Rows two and five differ in the other list alone: an empty one still runs the union and
    // reduces {A, A} to {A}, while an absent one leaves the duplicates in place. In the first row
    // T is already there, so just C is appended.
    const std::vector<Case> cases = {
        {"union in order", Facilities{A, T}, Facilities{T, C}, Facilities{A, T, C}},
        {"duplicates here and an empty other list", Facilities{A, A}, Facilities{}, Facilities{A}},
        {"duplicates in the other list", Facilities{}, Facilities{C, C, A}, Facilities{C, A}},
        {"absent here: the other's distinct members", std::nullopt, Facilities{T, T, A}, Facilities{T, A}},
        {"absent there: nothing changes", Facilities{A, A}, std::nullopt, Facilities{A, A}},
        {"both absent", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FacilityFeatureUnlockData mine;
        if (c.mine) mine.UnlockedFacilities = Vec(*c.mine);
        FacilityFeatureUnlockData other;
        if (c.other) other.UnlockedFacilities = Vec(*c.other);
        mine.Add(other);
        // Presence is settled first and stops the test on a mismatch, because the comparison below
        // dereferences the list.
        ASSERT_EQ(mine.UnlockedFacilities != nullptr, c.after.has_value());
        if (c.after) {
            EXPECT_EQ(*mine.UnlockedFacilities, *c.after);
        }
        if (c.other) {
            EXPECT_EQ(*other.UnlockedFacilities, *c.other) << "the other stays as it was";
        }
    }
    EXPECT_FALSE(FacilityFeatureUnlockData().UnlockedFacilities);
}

// Flags are switched on from the back of the visiting order towards the front, so an earlier
// facility has to take over from a later one that is still upgrading.
TEST(ClubRulesTest, ActiveUpgradeFacilityInArenaTrainingAcademyBoardroomTransferOrder) {
    ClubResponse club;
    EXPECT_FALSE(club.HasActiveUpgrade()) << "no facilities at all";
    EXPECT_EQ(club.GetActiveUpgradeFacility(), nullptr);
    club.ArenaFacility = std::make_shared<ArenaFacilityData>();
    club.TrainingFacility = std::make_shared<TrainingFacilityData>();
    club.AcademyFacility = std::make_shared<AcademyFacilityData>();
    club.BoardroomFacility = std::make_shared<BoardroomFacilityData>();
    club.TransferFacility = std::make_shared<TransferFacilityData>();
    EXPECT_FALSE(club.HasActiveUpgrade());
    EXPECT_EQ(club.GetActiveUpgradeFacility(), nullptr);

    // Transfer is visited last, so the search has to pass four idle facilities to find it.
    club.TransferFacility->ActiveUpgrade = true;
    EXPECT_TRUE(club.HasActiveUpgrade());
    EXPECT_EQ(club.GetActiveUpgradeFacility(), club.TransferFacility) << "the club's own object";

    // Three flags are now set; academy wins because it is visited before boardroom and transfer.
    club.BoardroomFacility->ActiveUpgrade = true;
    club.AcademyFacility->ActiveUpgrade = true;
    EXPECT_EQ(club.GetActiveUpgradeFacility(), club.AcademyFacility);
    club.ArenaFacility->ActiveUpgrade = true;
    EXPECT_EQ(club.GetActiveUpgradeFacility(), club.ArenaFacility);
    // Drops the facility that was winning; the search moves on to academy, whose flag is still
    // set.
    club.ArenaFacility = nullptr;
    EXPECT_EQ(club.GetActiveUpgradeFacility(), club.AcademyFacility) << "an absent facility is passed over";
}

// Contrasts arrays created full of zeros with arrays that are absent, then checks getters inside
// and outside the array bounds.
TEST(MatchEarningsTest, GettersAndSums) {
    using Capacity = Enum::Services::Club::ArenaUpgradeCapacityType;
    using Revenue = Enum::Services::Club::ArenaUpgradeRevenueType;
    const auto initial = MatchEarnings::CreateInitialized();
    EXPECT_EQ(*initial->TicketsSold, (std::vector<std::uint32_t>{0, 0, 0}));
    EXPECT_EQ(*initial->CapacityEarnedCash, (std::vector<std::uint32_t>{0, 0, 0}));
    EXPECT_EQ(*initial->RevenueEarnedCash, (std::vector<std::uint32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(initial->TotalEarnedCash + initial->TotalTicketsSold + initial->TotalTicketsMax, 0u);

    MatchEarnings earnings;
    EXPECT_EQ(earnings.GetTicketsSold(Capacity::SEATS), 0u);  // absent arrays
    EXPECT_EQ(earnings.GetCapacityEarnedCashTotal(), 0u);
    EXPECT_EQ(earnings.GetRevenueEarnedCashTotal(), 0u);
    // One entry short on purpose: SEATS is index 1 and reads 6, while VIPSEATS is index 2 and has
    // no entry here, so it reads 0.
    earnings.TicketsSold = Vec<std::uint32_t>({5, 6});
    // The total is a 32-bit unsigned sum: 4294967295 + 2 wraps to 1, and adding 7 gives 8.
    earnings.CapacityEarnedCash = Vec<std::uint32_t>({4294967295u, 2, 7});
    earnings.RevenueEarnedCash = Vec<std::uint32_t>({1, 2, 3, 4, 5});
    EXPECT_EQ(earnings.GetTicketsSold(Capacity::SEATS), 6u);
    EXPECT_EQ(earnings.GetTicketsSold(Capacity::VIPSEATS), 0u);  // past the array
    // A negative enum value must give zero, not index before the array.
    EXPECT_EQ(earnings.GetTicketsSold(static_cast<Capacity>(-1)), 0u);
    EXPECT_EQ(earnings.GetCapacityEarnedCash(Capacity::VIPSEATS), 7u);
    EXPECT_EQ(earnings.GetRevenueEarnedCash(Revenue::FANS_CORNER), 5u);
    // FANS_CORNER is the last valid index, 4, so 5 is the first value outside.
    EXPECT_EQ(earnings.GetRevenueEarnedCash(static_cast<Revenue>(5)), 0u);
    EXPECT_EQ(earnings.GetCapacityEarnedCashTotal(), 8u);  // wraps
    EXPECT_EQ(earnings.GetRevenueEarnedCashTotal(), 15u);
}

// The answer depends on the name alone: absent and empty both give true, and text in it gives
// false.
TEST(ArenaFacilityDataTest, HasBeenRenamedWhileItHasNoName) {
    ArenaFacilityData arena;
    EXPECT_TRUE(arena.HasBeenRenamed());
    arena.ArenaName = "";
    EXPECT_TRUE(arena.HasBeenRenamed());
    arena.ArenaName = "Home Park";
    EXPECT_FALSE(arena.HasBeenRenamed());
}

// ---- training history queries ----

using Snapshot = std::shared_ptr<TrainingSessionSnapshot>;
using Target = Enum::Services::InventoryItem::TrainingCardTargetType;
using Ids = std::vector<std::optional<std::string>>;

// Builds a session whose player list is present even when no ids are passed; a nullopt id makes a
// player without an Identifier.
Snapshot Trained(Target target, const Ids& players) {
    auto session = std::make_shared<TrainingSessionSnapshot>();
    session->TargetType = target;
    session->TrainedPlayers = std::make_shared<std::vector<std::shared_ptr<Player::PlayerDevelopResponse>>>();
    for (const auto& id : players) {
        auto player = std::make_shared<Player::PlayerDevelopResponse>();
        player->Identifier = id;
        session->TrainedPlayers->push_back(player);
    }
    return session;
}

// Takes a reference, so the queries have to skip null sessions before calling it.
bool IsTeam(const TrainingSessionSnapshot& s) { return s.TargetType == Target::TEAM_SENIORS; }

// First and last mean position in the history list, where index 0 comes first; no date is set on
// these sessions.
TEST(TrainingFacilityDataTest, SessionMatchesFirstLastAndNone) {
    const auto newest = Trained(Target::TEAM_SENIORS, {"a"});
    const auto player = Trained(Target::PLAYER, {"b"});
    const auto oldest = Trained(Target::TEAM_SENIORS, {"c"});
    TrainingFacilityData training;
    // The null entry sits between matches, so each query has to step over it and carry on.
    training.TrainingHistory = Vec<Snapshot>({newest, nullptr, player, oldest});
    // Compares pointers, so the result must hold the history's own sessions in their order.
    EXPECT_EQ(*training.GetSessionMatches(IsTeam), (std::vector<Snapshot>{newest, oldest}));
    EXPECT_EQ(training.GetFirstSessionMatch(IsTeam), newest);
    EXPECT_EQ(training.GetLastSessionMatch(IsTeam), oldest);
    const auto none = [](const TrainingSessionSnapshot& s) { return s.TargetType == Target::TEAM_JUNIORS; };
    // No match still returns a list, an empty one, whereas the single-session queries return null.
    EXPECT_TRUE(training.GetSessionMatches(none)->empty());
    EXPECT_EQ(training.GetFirstSessionMatch(none), nullptr);
    EXPECT_EQ(training.GetLastSessionMatch(none), nullptr);
    // Here TrainingHistory was never set, and the results equal those of a search without a match.
    const TrainingFacilityData empty;
    EXPECT_TRUE(empty.GetSessionMatches(IsTeam)->empty());
    EXPECT_EQ(empty.GetFirstSessionMatch(IsTeam), nullptr);
    EXPECT_EQ(empty.GetLastSessionMatch(IsTeam), nullptr);
}

// Ids are collected session by session and then player by player, without removing repeats.
TEST(TrainingFacilityDataTest, PlayerTrainingsListRepeatedPlayersAsOften) {
    auto withGap = Trained(Target::TEAM_SENIORS, {"a", std::nullopt});
    // Puts a null player after one that merely lacks an id; the two are treated differently below.
    withGap->TrainedPlayers->push_back(nullptr);
    // Traced with IsTeam: the first session gives a and b, the PLAYER session is filtered out, the
    // null one skipped, withGap gives a and an empty id but nothing for its null player, and the
    // last has no players.
    const auto sessions = Vec<Snapshot>({Trained(Target::TEAM_SENIORS, {"a", "b"}), Trained(Target::PLAYER, {"z"}),
                                         nullptr, withGap, Trained(Target::TEAM_SENIORS, {})});
    EXPECT_EQ(*TrainingFacilityData::GetPlayerTrainings(sessions, IsTeam), (Ids{"a", "b", "a", std::nullopt}));
    // A null session list gives an empty result, so callers can use the returned list without a
    // null check.
    EXPECT_TRUE(TrainingFacilityData::GetPlayerTrainings(nullptr, IsTeam)->empty());
}

}  // namespace
}  // namespace Message::Services::Club
