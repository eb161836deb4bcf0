// The academy's records over the kit's club document (three academy levels
// whose unlocked recruit lists are {0}, {0, 1} and {0, 2}) with four recruit
// lists, and the kit's player document.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "network/config/club/academy_values.h"
#include "network/config/values/curves.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/player_contract.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/time/civil_time.h"

namespace client_data::facilities {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test_kit::time::Utc;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using AcademyFacilityData = ::Message::Services::Club::AcademyFacilityData;

// Holds the documents and clock the tests share. GoogleTest creates a new fixture object for each
// test, so the constructor's additions to `club` are made again every time and a test may change
// `club` or its own recruit records. Records are built through Document() and Build(), which read
// `club` at the moment of the call.
class AcademyRecordsTest : public ::testing::Test {
protected:
    AcademyRecordsTest() {
        auto& academy = *club->AcademyFacility;
        // Lists drawn daily from midnight, every 12 hours from 06:00, daily, daily.
        const struct {
            DateTime start;
            std::uint32_t hours;
            // Lists 1 and 3 get costs other than DEFAULT, so a cost read from the document can be
            // told from the member's default.
            DraftCardType cost;
        } lists[] = {{Utc(2024, 3, 1), 24, DraftCardType::DEFAULT},
                     {Utc(2024, 2, 1, 6), 12, static_cast<DraftCardType>(7)},
                     {Utc(2024, 3, 1), 24, DraftCardType::DEFAULT},
                     {Utc(2024, 3, 1), 24, static_cast<DraftCardType>(3)}};
        for (const auto& timing : lists) {
            auto list = std::make_shared<::Config::AcademyFacilityRecruitList>();
            list->StartTime = timing.start;
            list->RefreshIntervalHours = timing.hours;
            list->AlternatePlayerCost = timing.cost;
            // Appends to the list the kit's document already has. The expected indices 0 to 3 hold
            // only while that list is present and starts out empty.
            academy.RecruitLists->push_back(std::move(list));
        }
        // 100 coins, plus 100 over the first three analysed skills.
        academy.CoinCostByAnalysedSkills = std::make_shared<::Config::ConfigSegmentedLinear>();
        academy.CoinCostByAnalysedSkills->StartY = 100;
        auto segment = std::make_shared<::Config::ConfigLinearSegment>();
        // The segment's width and rise: the curve climbs 33.33 per skill and reaches 200 at three.
        // No segment follows, so it stays at 200 beyond that, which the case of five analysed
        // skills relies on.
        segment->DeltaX = 3;
        segment->DeltaY = 100;
        academy.CoinCostByAnalysedSkills->Segments =
            std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>(1, segment);
    }
    // The server offset is static and outlives the fixture, so it is put back after every test,
    // including one that failed halfway.
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // The level is the one field set here, because the tests vary nothing else about the academy.
    static std::shared_ptr<const AcademyFacilityData> Academy(std::uint32_t level) {
        auto academy = std::make_shared<AcademyFacilityData>();
        academy->FacilityLevel = level;
        return academy;
    }
    // Makes a new record on each call, so a case can change skills without affecting the next. The
    // recruit data must be set because the recruit constructor raises an error without it.
    std::shared_ptr<PlayerResponse> Recruit() const {
        auto record = test_kit::player_data::Player("r1", "t0", "Ann", "Lee");
        test_kit::player_data::GiveSkills(*record, 61.6);
        record->AcademyRecruitResponse = std::make_shared<::Message::Services::Player::AcademyRecruitDataResponse>();
        record->AcademyRecruitResponse->ViewCount = 12;
        record->Age = 16;
        record->JerseyNumber = 30;
        return record;
    }
    // The defaults describe a player who never had a contract. The club document is fetched anew
    // on each call, so a change to `club` between two builds shows in the second one; the cost
    // test depends on this.
    AcademyRecruitDataContainer Build(const std::shared_ptr<PlayerResponse>& record,
                                      std::shared_ptr<const PlayerContract> oldest = nullptr,
                                      std::optional<std::string> owner = std::nullopt) const {
        return AcademyRecruitDataContainer({playerConfig, Document()}, record, oldest, owner);
    }
    ClubDocument Document() const { return test_kit::player_data::ClubDocument(club); }

    std::shared_ptr<::Config::ClubConfigResponse> club = test_kit::player_data::ClubWithFacilityValues();
    PlayerDocument playerConfig = test_kit::player_data::ContainerPlayerConfig();
    // Tests that need another server time shift it with an offset from this instant: 10:00 plus
    // 20.5 hours is 06:30 on the next day.
    platform::time::ManualClock clock{Utc(2024, 3, 1, 10, 0, 0)};
    // Has to be declared after `clock`: it takes the clock when constructed, and as members are
    // destroyed in reverse order it goes away while the clock still exists.
    platform::time::ScopedClockOverride clockOverride{clock};
};

// ---------------------------------------------------------------------------
// Slots, lists and the academy.

TEST_F(AcademyRecordsTest, ASlotIsUnlockedFromItsLevel) {
    // Values just below, at and above the unlock level pin the comparison as "at least". The pair
    // of zeros covers a slot that is open before the first level.
    const struct {
        std::int32_t unlockLevel;
        std::uint32_t current;
        bool unlocked;
    } cases[] = {{1, 0, false}, {1, 1, true}, {3, 2, false}, {3, 3, true}, {3, 4, true}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlockLevel << " at " << c.current);
        const AcademySlotDataContainer slot(c.unlockLevel, c.current);
        EXPECT_EQ(slot.Unlocked(), c.unlocked);
        EXPECT_EQ(slot.UnlockLevel(), c.unlockLevel);
    }
}

TEST_F(AcademyRecordsTest, RecruitListsAtTheSecondLevel) {
    // Server now: 2024-03-02 06:30.
    ServerTime::SetServerOffset(TimeSpan::FromHours(20.5));
    // At 06:30 the 12-hour list is in its period from 06:00 to 18:00, and the daily lists run
    // until the next midnight, 3 March. Indices 3 and 4 both show unlock level 4, one above the
    // highest of the three levels, but only index 3 has a configured refresh time and cost.
    const struct {
        std::uint32_t index;
        DateTime refreshTime;
        std::uint32_t unlockLevel;
        bool unlocked;
        DraftCardType cost;
    } cases[] = {
        {0, Utc(2024, 3, 3), 1, true, DraftCardType::DEFAULT},
        {1, Utc(2024, 3, 2, 18), 2, true, static_cast<DraftCardType>(7)},
        {2, Utc(2024, 3, 3), 3, false, DraftCardType::DEFAULT},
        {3, Utc(2024, 3, 3), 4, false, static_cast<DraftCardType>(3)},  // named by no level
        {4, DateTime::MinValue(), 4, false, DraftCardType::DEFAULT},   // beyond the lists
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const AcademyRecruitListDataContainer list(c.index, Document(), Academy(2));
        EXPECT_EQ(list.ListIndex(), c.index);
        EXPECT_EQ(list.RefreshTime(), c.refreshTime);
        EXPECT_EQ(list.UnlockLevel(), c.unlockLevel);
        EXPECT_EQ(list.IsUnlocked(), c.unlocked);
        EXPECT_EQ(list.AlternateCost(), c.cost);
    }
    // Level 3 opens list 2 and closes list 1.
    EXPECT_TRUE(AcademyRecruitListDataContainer(2, Document(), Academy(3)).IsUnlocked());
    // List 1 was open at level 2, so a plain level comparison in the constructor would fail here.
    EXPECT_FALSE(AcademyRecruitListDataContainer(1, Document(), Academy(3)).IsUnlocked());
}

TEST_F(AcademyRecordsTest, TheAcademyFindsItsListsByIndex) {
    const AcademyRecruitListDataContainer first(0, Document(), Academy(2));
    const AcademyRecruitListDataContainer second(1, Document(), Academy(2));
    // The entries are written with key 1 first, so the ascending order expected further down must
    // come from the map.
    const AcademyInfoDataContainer info(
        8, std::make_shared<const std::map<std::uint32_t, AcademyRecruitListDataContainer>>(
               std::map<std::uint32_t, AcademyRecruitListDataContainer>{{1, second}, {0, first}}));
    EXPECT_EQ(info.MaxPlayers(), 8);

    AcademyRecruitListDataContainer found;
    ASSERT_TRUE(info.TryGetRecruitList(1, found));
    EXPECT_EQ(found.ListIndex(), 1u);
    EXPECT_EQ(found.UnlockLevel(), 2u);
    // `found` still holds list 1 at this point, so the zeros that follow prove that a miss resets
    // it.
    EXPECT_FALSE(info.TryGetRecruitList(5, found));
    EXPECT_EQ(found.ListIndex(), 0u);
    EXPECT_EQ(found.UnlockLevel(), 0u);
    EXPECT_FALSE(found.IsUnlocked());

    std::vector<std::uint32_t> indices;
    for (const auto& list : info.GetRecruitLists()) indices.push_back(list.ListIndex());
    EXPECT_THAT(indices, ElementsAre(0u, 1u));

    // A null map has to behave like an empty one in both lookups.
    const AcademyInfoDataContainer empty(0, nullptr);
    EXPECT_TRUE(empty.GetRecruitLists().empty());
    EXPECT_FALSE(empty.TryGetRecruitList(0, found));
}

// ---------------------------------------------------------------------------
// Recruits.

TEST_F(AcademyRecordsTest, ARecruitCostsTheCurveAtItsAnalysedSkills) {
    // Two analysed skills give 166.67, the case that separates truncation (166) from rounding
    // (167).
    const struct {
        std::size_t analysed;
        std::int32_t cost;
    } cases[] = {{0, 100}, {1, 133}, {2, 166}, {3, 200}, {5, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.analysed);
        auto record = Recruit();
        // Marks the first skills as analysed, so the kit's player needs at least five of them for
        // the last case.
        for (std::size_t i = 0; i < c.analysed; ++i) (*record->Skills)[i]->MaximumKnown = true;
        EXPECT_EQ(Build(record).Cost(), c.cost);
    }
    // An empty list rather than a null one: the loop makes no pass and the cost is the curve's
    // start.
    auto noSkills = Recruit();
    noSkills->Skills = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    EXPECT_EQ(Build(noSkills).Cost(), 100);

    // Held in the int range.
    club->AcademyFacility->CoinCostByAnalysedSkills->StartY = 5e9;
    // 5e9 lies above 2147483647. A plain cast of such a double to a 32-bit integer is undefined in
    // C++, so the result has to be limited before it is converted.
    EXPECT_EQ(Build(Recruit()).Cost(), std::numeric_limits<std::int32_t>::max());
    // NaN spreads through the curve's sum and has no integer value; the conversion must turn it
    // into 0.
    club->AcademyFacility->CoinCostByAnalysedSkills->StartY = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Build(Recruit()).Cost(), 0);
}

TEST_F(AcademyRecordsTest, TheTopSkillIsTheFirstHighestInThePlayersOrder) {
    auto record = Recruit();
    // Levels the skills first, so that only the two raised below compete for the top.
    for (const auto& skill : *record->Skills) skill->Value = 10;
    (*record->Skills)[3]->Value = 80;
    // Ties with the skill at index 3, which comes earlier and must win. The constructor's strict
    // comparison ensures this; with "greater or equal" the last skill would be chosen.
    record->Skills->back()->Value = 80;
    EXPECT_EQ(Build(record).TopSkillType(), (*record->Skills)[3]->SkillType);

    // Half a point is enough to win, which shows that the values are compared with their
    // fractions.
    record->Skills->back()->Value = 80.5;
    EXPECT_EQ(Build(record).TopSkillType(), record->Skills->back()->SkillType);

    record->Skills = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    EXPECT_EQ(Build(record).TopSkillType(), SkillType::STAMINA);
}

TEST_F(AcademyRecordsTest, ASignedRecruitShowsItsNewOwner) {
    const auto record = Recruit();
    const auto free = Build(record);
    EXPECT_TRUE(free.CanBeRecruited());
    EXPECT_EQ(free.NewOwnerName(), "");

    // The contract is left blank because only its presence matters to the constructor, not its
    // dates.
    const auto taken = Build(record, std::make_shared<PlayerContract>(), "Rovers");
    EXPECT_FALSE(taken.CanBeRecruited());
    EXPECT_EQ(taken.NewOwnerName(), "Rovers");
    // A contract whose team is unknown gives an empty name, the same as having no contract, so
    // callers should ask CanBeRecruited() to tell the two apart.
    EXPECT_EQ(Build(record, std::make_shared<PlayerContract>()).NewOwnerName(), "");
}

TEST_F(AcademyRecordsTest, ARecruitsFieldsAndPlayerViewConstants) {
    auto record = Recruit();
    record->ExternalId = "x1";
    record->ExternalImage = "x1.png";
    const auto recruit = Build(record);
    EXPECT_EQ(recruit.GUID(), "r1");
    EXPECT_EQ(recruit.FirstName(), "Ann");
    EXPECT_EQ(recruit.LastName(), "Lee");
    EXPECT_EQ(recruit.Age(), 16);
    EXPECT_EQ(recruit.JerseyNumber(), 30);
    EXPECT_EQ(recruit.ViewCount(), 12);
    // The current role's average unrounded.
    EXPECT_DOUBLE_EQ(recruit.AverageSkill().UnconvertedSkillAverage(), 61.6);
    // The tier belongs to the average of 61.6 in the kit's player document; the academy player
    // test reaches another tier with 81.
    EXPECT_EQ(recruit.SkillTier().BorderColor(), "silver");
    ASSERT_NE(recruit.PlayingPositions(), nullptr);
    EXPECT_EQ(recruit.ExternalId(), "x1");
    EXPECT_EQ(recruit.ExternalImage(), "x1.png");
    EXPECT_TRUE(recruit.IsExternalPlayer());
    EXPECT_EQ(recruit.Energy(), 0);
    EXPECT_EQ(recruit.Morale(), 0);
    EXPECT_EQ(recruit.Rating(), -1.0f);
    // A recruit has no rating, hence the constant -1 above and the colour of the unrated tier
    // here.
    EXPECT_EQ(recruit.RatingColor(), "unrated");
    EXPECT_TRUE(recruit.IsAcademyPlayer());
    EXPECT_FALSE(recruit.IsInjured());
    EXPECT_FALSE(recruit.IsListed());
    EXPECT_EQ(recruit.SuboptimalPlayingPositions(), nullptr);
    EXPECT_EQ(recruit.TeamFormationSlot(), FormationSlot::NONE);
    // The slot argument is ignored, so an empty slot, the bench and an arbitrary number must give
    // the same average and tier.
    for (const auto slot : {FormationSlot::NONE, FormationSlot::BENCH, static_cast<FormationSlot>(110)}) {
        EXPECT_DOUBLE_EQ(recruit.GetAverageSkillAtSlot(slot).UnconvertedSkillAverage(), 61.6);
        EXPECT_EQ(recruit.GetSkillTierAtSlot(slot).BorderColor(), "silver");
    }
    // Recruit() sets no external id, and an empty id is what makes a player not external.
    EXPECT_FALSE(Build(Recruit()).IsExternalPlayer());
}

// ---------------------------------------------------------------------------
// Academy players and absent records.

TEST_F(AcademyRecordsTest, AnAcademyPlayerEndsWithItsContract) {
    auto record = Recruit();
    const auto positions = std::make_shared<const std::vector<SidedPlayingPosition>>(1, SidedPlayingPosition::CENTER_BACK);
    // The record has no contract yet, so the end date must be the minimum date-time.
    const AcademyEntryDataContainer noContract(playerConfig, record, positions, 61);
    EXPECT_EQ(noContract.EndDate(), DateTime::MinValue());

    record->Contract = std::make_shared<PlayerContract>();
    record->Contract->EndTime = Utc(2024, 9, 1);
    // The number passed is 81 although the record's skills average 61.6. The expected 81 and
    // "gold" therefore show that the caller's number is used.
    const AcademyEntryDataContainer entry(playerConfig, record, positions, 81);
    EXPECT_EQ(entry.EndDate(), Utc(2024, 9, 1));
    EXPECT_EQ(entry.GUID(), "r1");
    EXPECT_EQ(entry.FirstName(), "Ann");
    EXPECT_EQ(entry.LastName(), "Lee");
    EXPECT_EQ(entry.Age(), 16);
    // Compares the shared pointers, so it proves that the given list itself is kept and not an
    // equal copy.
    EXPECT_EQ(entry.PlayingPositions(), positions);
    EXPECT_DOUBLE_EQ(entry.AverageSkill().UnconvertedSkillAverage(), 81);
    EXPECT_EQ(entry.SkillTier().BorderColor(), "gold");
}

TEST_F(AcademyRecordsTest, AbsentNestedRecordsAreNamed) {
    auto noRecruitData = Recruit();
    noRecruitData->AcademyRecruitResponse = nullptr;
    // A second club document, because other cases in the table still build from the fixture's
    // `club`.
    auto noCurve = test_kit::player_data::ClubWithFacilityValues();
    noCurve->AcademyFacility->CoinCostByAnalysedSkills = nullptr;
    // The constructors stop at the first absent record, so each case removes just one that is
    // checked. Wrapping the builds in functions delays them until they run inside the try block.
    const struct {
        const char* name;
        std::function<void()> build;
    } cases[] = {
        {"response.AcademyRecruitResponse", [&] { Build(noRecruitData); }},
        {"ClubConfig.AcademyFacility.CoinCostByAnalysedSkills",
         [&] { AcademyRecruitDataContainer({playerConfig, test_kit::player_data::ClubDocument(noCurve)}, Recruit(), nullptr, {}); }},
        {"PlayerConfig", [&] { AcademyEntryDataContainer(nullptr, Recruit(), nullptr, 0); }},
        {"academy", [&] { AcademyRecruitListDataContainer(0, Document(), nullptr); }},
        {"ClubConfig", [&] { AcademyRecruitListDataContainer(0, nullptr, Academy(1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.build();
            // Reached only when nothing was thrown. ADD_FAILURE records that and lets the
            // remaining cases run, while an exception of another type passes the handler and fails
            // the whole test.
            ADD_FAILURE() << "built";
        } catch (const platform::errors::ArgumentNullError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.name));
        }
    }
}

}  // namespace
}  // namespace client_data::facilities
