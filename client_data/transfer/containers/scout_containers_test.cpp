// The scouting records over the kit's region document and club
// document on the manual clock: the time left and the claim at the end, the
// price of finishing at once, the wider region a scout that found nobody
// suggests, and the scouting time of a region level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/transfer/containers/scout_data_container.h"
#include "network/config/club/transfer_values.h"
#include "platform/errors/errors.h"
#include "network/core/time/server_time.h"
#include "platform/time/clock.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/region_config.h"
#include "testing/time/civil_time.h"

namespace client_data::transfer {
namespace {

using platform::time::DateTime;
using platform::time::TimeSpan;
using Level = NationalityRegionLevel;
using test_kit::player_data::ScoutRegion;

class ScoutContainersTest : public ::testing::Test {
protected:
    // Sets an hour cost of 10 and a range of 5 to 100, the numbers behind each finish cost
    // expected below.
    ScoutContainersTest() { test_kit::player_data::SetFinishScoutCost(*club, 10, 5, 100); }

    // The bundle is put together on each call, so a change made to the club before the call is
    // part of it.
    ScoutConfigs Configs() const { return {translations, test_kit::player_data::ClubDocument(club), regions}; }

    // Builds a scout that started two hours ago and ends `left` from the manual clock's present. A
    // negative `left` gives one that is already over. The record is tied to the clock at the time
    // of the call, so advance the clock before or after it on purpose.
    std::shared_ptr<PlayerScoutResponse> Scout(std::string regionId, Level level, TimeSpan left = TimeSpan::FromHours(1)) {
        auto scout = std::make_shared<PlayerScoutResponse>();
        scout->Identifier = "s1";
        scout->Region = std::make_shared<NationalityRegionSettings>();
        scout->Region->Identifier = std::move(regionId);
        scout->Region->Level = level;
        scout->PlayingPositions = std::make_shared<std::vector<SidedPlayingPosition>>(
            std::vector{SidedPlayingPosition::CENTER_BACK, SidedPlayingPosition::GOALKEEPER});
        scout->StartTime = clock.UtcNow() - TimeSpan::FromHours(2);
        scout->Endtime = clock.UtcNow() + left;
        return scout;
    }

    std::shared_ptr<const ::Config::TranslationMapDataResult> translations = test_kit::player_data::ScoutTranslations();
    std::shared_ptr<::Config::ClubConfigResponse> club = test_kit::player_data::ClubWithFacilityValues();
    RegionDocument regions = test_kit::player_data::ScoutRegions();
    // The override refers to the clock, so the clock has to be declared first: members are
    // destroyed in reverse order, and the override ends while the clock still exists.
    platform::time::ManualClock clock{test_kit::time::Utc(2024, 3, 1, 10, 0, 0)};
    platform::time::ScopedClockOverride clockOverride{clock};
};

TEST_F(ScoutContainersTest, TheTimeLeftReachesZeroAtTheEndWhereTheScoutCanBeClaimed) {
    const ScoutDataContainer scout(Configs(), *Scout("fr", Level::SINGLE_NATIONALITY, TimeSpan::FromSeconds(1)), true);
    // A reference into the record, not a snapshot. The time left is worked out on each read, so
    // advancing the clock changes the answers without building anything again.
    const auto& progress = scout.Progress();
    EXPECT_EQ(progress.TimeLeft(), TimeSpan::FromSeconds(1));
    EXPECT_FALSE(progress.CanClaim());
    clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(progress.TimeLeft(), TimeSpan::Zero());
    EXPECT_TRUE(progress.CanClaim());
    clock.Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(progress.TimeLeft(), TimeSpan::Zero()) << "never below zero";
    // An end equal to the present counts as reached and gives zero.
    EXPECT_EQ(ScoutDataContainer::ProgressDataContainer::GetTimeLeft(clock.UtcNow()), TimeSpan::Zero());
}

// The end is the server's time: a device clock behind the server's counts
// from the server's now.
TEST_F(ScoutContainersTest, TheTimeLeftIsCountedOnTheServersClock) {
    const ScoutDataContainer scout(Configs(), *Scout("fr", Level::SINGLE_NATIONALITY, TimeSpan::FromHours(1)), true);
    // The server is 40 minutes ahead, so one hour to the end on the device is 20 minutes on the
    // server. With two hours ahead the end has passed and the scout can be claimed, though the
    // manual clock never moved.
    network::core::time::ServerTime::SetServerOffset(TimeSpan::FromMinutes(40));
    EXPECT_EQ(scout.Progress().TimeLeft(), TimeSpan::FromMinutes(20));
    network::core::time::ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    EXPECT_EQ(scout.Progress().TimeLeft(), TimeSpan::Zero());
    EXPECT_TRUE(scout.Progress().CanClaim());
    // The offset is static and the fixture does not reset it, so it has to be put back here or
    // later tests would inherit it.
    network::core::time::ServerTime::SetServerOffset(TimeSpan::Zero());
}

TEST_F(ScoutContainersTest, TheFinishCostIsTheHoursLeftAtTheHourCostHeldToTheRange) {
    struct Row {
        const char* name;
        TimeSpan left;
        std::uint32_t cost;
    };
    // With 10 an hour: 2.5 h gives 25, inside the range. 20 h gives 200, cut to 100. A sixth of an
    // hour gives 1.67, truncated to 1 and raised to 5. A scout past its end has zero hours left
    // and still costs the minimum of 5.
    const std::vector<Row> rows = {
        {"2 h 30 min", TimeSpan::FromMinutes(150), 25},
        {"20 h, above the range", TimeSpan::FromHours(20), 100},
        {"10 min, 1.67 truncated to 1 then raised", TimeSpan::FromMinutes(10), 5},
        {"past the end", -TimeSpan::FromHours(1), 5},
    };
    for (const Row& row : rows) {
        const auto scout = Scout("fr", Level::SINGLE_NATIONALITY, row.left);
        const ScoutDataContainer::ProgressDataContainer progress(test_kit::player_data::ClubDocument(club), scout->StartTime,
                                                                 scout->Endtime);
        EXPECT_EQ(progress.FinishCost(), row.cost) << row.name;
        EXPECT_EQ(progress.StartTime(), scout->StartTime) << row.name;
        EXPECT_EQ(progress.EndTime(), scout->Endtime) << row.name;
    }
    clock.Advance(TimeSpan::FromHours(1));
    // Built after the clock moved, so there are again 150 minutes to the end and the cost is 25.
    const auto scout = Scout("fr", Level::SINGLE_NATIONALITY, TimeSpan::FromMinutes(150));
    const ScoutDataContainer::ProgressDataContainer progress(test_kit::player_data::ClubDocument(club), scout->StartTime,
                                                             scout->Endtime);
    // Half an hour is left now, which would come to 5 if the cost were worked out afresh. It stays
    // at 25.
    clock.Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(progress.FinishCost(), 25u) << "fixed when built";
}

TEST_F(ScoutContainersTest, ARunningScoutShowsItsRegionAndProgressWithoutSuggestion) {
    const auto record = Scout("fr", Level::SINGLE_NATIONALITY, TimeSpan::FromMinutes(150));
    // With true the constructor fills the progress and returns before it looks for a wider region,
    // so the suggestion keeps its absent defaults.
    const ScoutDataContainer scout(Configs(), *record, true);
    EXPECT_EQ(scout.GUID(), "s1");
    EXPECT_EQ(scout.SearchedRegionName(), "France");
    EXPECT_TRUE(scout.InProgress());
    EXPECT_EQ(scout.Progress().EndTime(), record->Endtime);
    EXPECT_EQ(scout.Progress().FinishCost(), 25u);
    EXPECT_FALSE(scout.NotFoundResult().ExpandSearchRegionName().has_value());
    EXPECT_FALSE(scout.NotFoundResult().PlayingPositions());
    EXPECT_FALSE(scout.NotFoundResult().Region());
}

// Covers a scout that is not in progress. The search goes one level wider, from single to multiple
// or from multiple to all, and takes the first region in document order that has a nationality in
// common with the searched one.
TEST_F(ScoutContainersTest, AScoutThatFoundNobodySuggestsTheFirstWiderRegionSharingANationality) {
    struct Row {
        const char* name;
        std::string region;
        Level level;
        std::optional<std::string> expandName;
        std::optional<std::string> expandId;
        Level expandLevel;
    };
    // "xx" is itself in the document, or building the record would throw, but no region one level
    // up shares its nationality. The level in a row without an expected identifier is a filler:
    // the loop leaves such a row before comparing it.
    const std::vector<Row> rows = {
        {"all nationalities: nothing wider", "all", Level::ALL_NATIONALITIES, std::nullopt, std::nullopt, Level::ALL_NATIONALITIES},
        {"single: the first multiple region sharing one", "fr", Level::SINGLE_NATIONALITY, "North", "north",
         Level::MULTIPLE_NATIONALITIES},
        {"single: the first in document order", "de", Level::SINGLE_NATIONALITY, "West", "west",
         Level::MULTIPLE_NATIONALITIES},
        {"multiple: the all region", "north", Level::MULTIPLE_NATIONALITIES, "World", "all", Level::ALL_NATIONALITIES},
        {"no region shares one", "xx", Level::SINGLE_NATIONALITY, std::nullopt, std::nullopt, Level::ALL_NATIONALITIES},
    };
    for (const Row& row : rows) {
        const auto record = Scout(row.region, row.level);
        const ScoutDataContainer scout(Configs(), *record, false);
        const auto& result = scout.NotFoundResult();
        EXPECT_FALSE(scout.InProgress()) << row.name;
        // The scout's own times are not copied when it is not in progress; the progress stays as
        // its default constructor leaves it.
        EXPECT_EQ(scout.Progress().StartTime(), DateTime()) << row.name;
        EXPECT_EQ(scout.Progress().EndTime(), DateTime()) << row.name;
        EXPECT_EQ(scout.Progress().FinishCost(), 0u) << row.name;
        EXPECT_EQ(result.ExpandSearchRegionName(), row.expandName) << row.name;
        EXPECT_EQ(result.CanExpandSearch(), row.expandName.has_value()) << row.name;
        if (!row.expandId) {
            EXPECT_FALSE(result.PlayingPositions()) << row.name;
            EXPECT_FALSE(result.Region()) << row.name;
            continue;
        }
        EXPECT_EQ(result.PlayingPositions(), record->PlayingPositions) << row.name << ": the scout's own positions";
        // An assertion and not an expectation, because the next lines dereference the region. A
        // failure ends the whole test, including the rows still to come.
        ASSERT_TRUE(result.Region()) << row.name;
        EXPECT_EQ(result.Region()->Identifier, row.expandId) << row.name;
        EXPECT_EQ(result.Region()->Level, row.expandLevel) << row.name;
    }
}

// The searched region is looked up before the constructor branches on `inProgress`, so both values
// throw. "fr" exists as a single nationality but not at the multiple level: identifier and level
// have to match together.
TEST_F(ScoutContainersTest, AScoutOfARegionTheDocumentLacksCannotBeBuilt) {
    for (const bool inProgress : {true, false}) {
        EXPECT_THROW(ScoutDataContainer(Configs(), *Scout("fr", Level::MULTIPLE_NATIONALITIES), inProgress),
                     platform::errors::InvalidOperationError);
        EXPECT_THROW(ScoutDataContainer(Configs(), *Scout("gone", Level::SINGLE_NATIONALITY), inProgress),
                     platform::errors::InvalidOperationError);
    }
}

TEST_F(ScoutContainersTest, ARegionTakesItsTimeFromTheScoutingTimeAtItsLevelsPosition) {
    auto time = [](Level level, std::uint32_t minutes) {
        auto entry = std::make_shared<::Config::RegionScoutingTime>();
        entry->Level = level;
        entry->ScoutingTimeMinutes = minutes;
        return entry;
    };
    // The elements' own levels are deliberately out of step with their positions.
    auto& scout = *club->TransferFacility->Scout;
    // The levels ALL, MULTIPLE and SINGLE have the values 0, 1 and 2, which serve as indexes here:
    // 60, 90 and 240 minutes in that order.
    scout.ScoutingTime = std::make_shared<std::vector<std::shared_ptr<::Config::RegionScoutingTime>>>(
        std::vector{time(Level::SINGLE_NATIONALITY, 60), time(Level::ALL_NATIONALITIES, 90),
                    time(Level::MULTIPLE_NATIONALITIES, 240)});
    const ScoutRegionConfigs config{translations, test_kit::player_data::ClubDocument(club)};
    const ScoutRegionDataContainer single(config, *ScoutRegion("fr", {3}), Level::SINGLE_NATIONALITY);
    EXPECT_EQ(single.RegionName(), "France");
    EXPECT_EQ(single.RegionLevel(), Level::SINGLE_NATIONALITY);
    // SINGLE reads index 2 and gets 240, though the element there is labelled MULTIPLE. Matching
    // by label would have given 60.
    EXPECT_EQ(single.TimeRequired(), TimeSpan::FromMinutes(240));
    EXPECT_EQ(ScoutRegionDataContainer(config, *ScoutRegion("west", {5}), Level::ALL_NATIONALITIES).TimeRequired(),
              TimeSpan::FromMinutes(60));

    // Two elements remain, so index 2 is out of range and the time required stays zero without an
    // error. The configs are bundled again after the change, so the check does not depend on the
    // earlier bundle seeing it.
    scout.ScoutingTime->pop_back();
    const ScoutRegionConfigs shorter{translations, test_kit::player_data::ClubDocument(club)};
    EXPECT_EQ(ScoutRegionDataContainer(shorter, *ScoutRegion("fr", {3}), Level::SINGLE_NATIONALITY).TimeRequired(),
              TimeSpan::Zero());
    // A region with no translated name gives an empty string, and index 1 still gives 90 minutes.
    // The region is passed in directly and never looked up in a region document, so an identifier
    // the document lacks would do no harm.
    const ScoutRegionDataContainer unnamed(shorter, *ScoutRegion("xx", {9}, false), Level::MULTIPLE_NATIONALITIES);
    EXPECT_EQ(unnamed.RegionName(), "");
    EXPECT_EQ(unnamed.TimeRequired(), TimeSpan::FromMinutes(90));
}

}  // namespace
}  // namespace client_data::transfer
