// One league of the ladder on sample documents and a manual server clock:
// Create, the basic, by-position and my-leagues forms, the grouping over a
// ladder of two group leagues, a void league and the qualification league,
// sorting, and amounts beyond the int range.

#include "client_data/league/records/league_data_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/league/records/league_test_limits.h"
#include "client_data/translation/translation_manager.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/config/translation_samples.h"
#include "testing/league/league_makers.h"

namespace client_data::league {
namespace {

using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::league::GroupEntry;
using test_kit::league::kSeasonStart;
using test_kit::league::LeagueDefinition;
using test_kit::league::MakeLadder;
using test_kit::league::QualificationEntry;
using test_kit::league::VoidEntry;
using Text = std::optional<std::string>;


// Takes a double, so a test could give a fraction of a minute; the calendar cases here use whole
// minutes.
TimeSpan Minutes(double m) { return TimeSpan::FromMinutes(m); }

// Ladder A (1 group, demotes 3), B (2 groups, demotes 2), void V (promotes
// 4, demotes 1), then the qualification league Q. Base salaries: A 1000,
// B 100, V 10, Q 1. "O" is configured but outside the ladder.
class LeagueDataContainerTest : public ::testing::Test {
protected:
    // The translations are keyed by whatever language is current when the fixture is built. A
    // fixed language could leave the bonus descriptions empty, since they are read in the current
    // language.
    LeagueDataContainerTest() {
        const auto language = translation::TranslationSettings::CurrentLanguage();
        documents.translations = test_kit::config::TranslationMap(
            {{"league.bonus.win", language, "Win the league"}, {"league.bonus.top", language, "Top scorer"}});
        // The third argument orders the salaries (3 for A's 1000 down to 0 for Q's 1). The next
        // two are the start salaries and the extra ones for a first promotion, so B has 3 and 5. A
        // is added first, and the saturation test relies on that when it edits the front league.
        documents.AddLeague(LeagueDefinition("A", "Premier", 3, 1, 0, {{500, "league.bonus.win"}, {7, "league.bonus.top"}}))
            .AddLeague(LeagueDefinition("B", "Second", 2, 3, 5))
            .AddLeague(LeagueDefinition("V", "Open", 1))
            .AddLeague(LeagueDefinition("Q", "Qualification", 0))
            .AddLeague(LeagueDefinition("O", "Outside", 1))
            .AddVoidLeague("V", 1, 4)
            .SetOnboardingLeague("Q");
        // Ten minutes into the first season is the default moment, so tests that leave the clock
        // alone see kSeasonStart as the start time.
        SetServerNow(kSeasonStart + Minutes(10));
    }
    // The server offset is static state that outlives the fixture, so the value set by the
    // calendar test has to be cleared here before another test reads the server time.
    ~LeagueDataContainerTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // The offset is taken off because server time is the device clock plus that offset. With an
    // offset of 120 minutes, a server time of 130 needs the device clock at 10.
    void SetServerNow(DateTime serverNow) { clock.SetUtcNow(serverNow - ServerTime::ServerOffset()); }

    // Built anew on each call from the fixture's own pointers, so a test that edits a document
    // must do so before it calls this.
    LeagueConfigs Configs() const {
        return {documents.translations, documents.league, documents.player, documents.account};
    }
    // The explicit shared_ptr to const converts the fixture's pointer to the type the one-element
    // record holds.
    LeagueConfigRecord LeagueOnly() const { return {std::shared_ptr<const ::Config::LeagueConfig>(documents.league)}; }
    // Returns the first league with that id, or null when the configuration lists none. The
    // pointer is shared with the document, so the values are not a copy.
    LeagueValuesPtr Values(const std::string& id) const {
        for (const auto& league : *documents.league->Leagues) {
            if (league->Identifier == id) return league;
        }
        return nullptr;
    }

    test_kit::league::LeagueDocuments documents;
    // Highest league first, so positions are A 0, B 1 and V 2. A group entry takes its demotions
    // and then its group count; the void entry takes its demotions and then its promotions.
    Ladder ladder = MakeLadder({GroupEntry("A", 3, 1), GroupEntry("B", 2, 2), VoidEntry("V", 1, 4)});
    // The same three entries with Q at position 3, so a position means the same league in both
    // ladders.
    Ladder withQualification =
        MakeLadder({GroupEntry("A", 3, 1), GroupEntry("B", 2, 2), VoidEntry("V", 1, 4), QualificationEntry("Q")});
    platform::time::ManualClock clock;
    // Must stay declared after the clock it refers to: members are destroyed in reverse order, so
    // the override ends while the clock still exists.
    platform::time::ScopedClockOverride useClock{clock};
};

// ---- Create ----

struct CreateCase {
    const char* name;
    Text id;
    // Chooses between the two fixture ladders; Q can be found only in the one that ends with its
    // entry.
    bool qualificationInLadder;
    RequestStatusCode code;
    // The rows that expect NotFound give 0 because that is the default record's index. It equals
    // the top league's position, so only the id and the null lists tell the two apart.
    std::int32_t index;
};

TEST_F(LeagueDataContainerTest, CreateFindsTheLadderLeagueOrAnswersNotFound) {
    // X has a ladder entry but no definition in the fixture, which is the second way to get
    // NotFound: the position is found and the values are not.
    const auto missingFromConfig = MakeLadder({GroupEntry("A", 3, 1), GroupEntry("X", 2, 1)});
    for (const CreateCase& c : std::vector<CreateCase>{
             {"in the ladder", "B", false, RequestStatusCode::HttpOK, 1},
             {"outside the ladder", "O", false, RequestStatusCode::NotFound, 0},
             {"unknown id", "Z", false, RequestStatusCode::NotFound, 0},
             {"onboarding with the qualification entry", "Q", true, RequestStatusCode::HttpOK, 3},
             {"onboarding without it", "Q", false, RequestStatusCode::NotFound, 0},
         }) {
        SCOPED_TRACE(c.name);
        const auto [status, league] = LeagueDataContainer::Create(Configs(), c.qualificationInLadder ? withQualification : ladder, c.id);
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(league.LeagueIndex(), c.index);
        if (c.code == RequestStatusCode::HttpOK) {
            EXPECT_EQ(league.GUID(), c.id);
        } else {
            EXPECT_EQ(league.GUID(), std::nullopt);
            EXPECT_EQ(league.Bonuses(), nullptr);
            EXPECT_EQ(league.PlacementRewards(), nullptr);
        }
    }

    const auto [qualificationStatus, qualification] = LeagueDataContainer::Create(Configs(), withQualification, "Q");
    EXPECT_TRUE(qualification.IsQualificationLeague());
    // The entry directly above Q is the void league, so no product of group counts is formed and
    // the answer is 0.
    EXPECT_EQ(qualification.LeagueGroupAmount(), 0);

    SCOPED_TRACE("a ladder league the configuration does not list");
    const auto [status, league] = LeagueDataContainer::Create(Configs(), missingFromConfig, "X");
    EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(league.GUID(), std::nullopt);
}

// ---- the basic form ----

TEST_F(LeagueDataContainerTest, BasicFormReadsTheLeagueAndTheCalendar) {
    // With -1 the position comes from the league's id, and A is found at 0.
    const LeagueDataContainer a(Configs(), Values("A"), ladder, -1);
    EXPECT_EQ(a.GUID(), "A");
    EXPECT_EQ(a.LeagueIndex(), 0);
    EXPECT_EQ(a.LeagueName(), "Premier");
    EXPECT_EQ(a.LeaguePrimaryColorHex(), "A11111");
    EXPECT_EQ(a.LeagueSecondaryColorHex(), "A22222");
    EXPECT_EQ(a.LeagueColorGradient(), values::RotatedGradient("A11111", "A22222", 0));
    EXPECT_EQ(a.MaxRounds(), 10);
    EXPECT_EQ(a.StartTime(), kSeasonStart);
    // A has one start salary, worth 1000, so 0 here shows that the basic form leaves the bonus
    // out, not that the league has none.
    EXPECT_EQ(a.PromotionCashBonus(), 0);
    EXPECT_FALSE(a.IsQualificationLeague());
    EXPECT_FALSE(a.IsVoidLeague());
    ASSERT_NE(a.Bonuses(), nullptr);
    EXPECT_EQ(*a.Bonuses(), (std::vector<LeagueBonusRewardDataContainer>{{500, "Win the league"}, {7, "Top scorer"}}));

    // First place 10 salaries of 1000; places 5 to 10 are A's 3 x 2 demotion
    // places at 2 salaries.
    ASSERT_NE(a.PlacementRewards(), nullptr);
    ASSERT_EQ(a.PlacementRewards()->size(), 10u);
    EXPECT_EQ(a.PlacementRewards()->front(), 10000u);
    EXPECT_EQ(a.PlacementRewards()->back(), 2000u);

    const LeagueDataContainer b(Configs(), Values("B"), ladder, -1);
    // A league without bonuses gives an empty list and not a null one, so readers can walk it
    // without a null check.
    ASSERT_NE(b.Bonuses(), nullptr);
    EXPECT_TRUE(b.Bonuses()->empty());

    const LeagueDataContainer v(Configs(), Values("V"), ladder, -1);
    EXPECT_TRUE(v.IsVoidLeague());
    EXPECT_FALSE(v.IsQualificationLeague());

    const LeagueDataContainer q(Configs(), Values("Q"), withQualification, -1);
    EXPECT_TRUE(q.IsQualificationLeague());
    EXPECT_FALSE(q.IsVoidLeague());

    // O is configured, so its values are read, but the lookup by id fails and the index stays -1.
    // That index gives one group, no placement list, and a grouping whose amounts are 0 while the
    // group size is still 10.
    const LeagueDataContainer outside(Configs(), Values("O"), ladder, -1);
    EXPECT_EQ(outside.LeagueIndex(), -1);
    EXPECT_EQ(outside.LeagueGroupAmount(), 1);
    EXPECT_EQ(outside.PlacementRewards(), nullptr);
    EXPECT_EQ(outside.LeagueGrouped(), LeagueGroupedDataContainer(LeagueOnly(), ladder, -1));
}

TEST_F(LeagueDataContainerTest, BonusWithoutLinkOrTextIsEmpty) {
    // The first bonus has no link and the second has a link with no translation. Both keep their
    // coins and get an empty text. N is on no ladder, which does not matter for bonuses because
    // they come from the league's values.
    documents.AddLeague(LeagueDefinition("N", "NoText", 1, 1, 0, {{3, std::nullopt}, {4, "league.bonus.none"}}));
    const LeagueDataContainer league(Configs(), Values("N"), ladder, -1);
    EXPECT_EQ(*league.Bonuses(), (std::vector<LeagueBonusRewardDataContainer>{{3, ""}, {4, ""}}));
}

struct CalendarCase {
    const char* at;
    // Time since the start of the first season, also in the rows that fall in the second one.
    TimeSpan fromStart;
    std::int32_t round;
    DateTime seasonStart;
};

// The 660 minutes cover 11 intervals of 60. The expected round is the number of whole intervals
// passed in the season, but at least 1: 130 minutes give 2, and 850 minutes are 190 into the
// second season and give 3.
TEST_F(LeagueDataContainerTest, CurrentRoundIsAtLeastOneOnTheServerClock) {
    // A season is 10 rounds plus one between seasons: 660 minutes.
    for (const CalendarCase& c : std::vector<CalendarCase>{
             {"first round interval", Minutes(10), 1, kSeasonStart},
             {"second round interval", Minutes(70), 1, kSeasonStart},
             {"third round interval", Minutes(130), 2, kSeasonStart},
             {"last round", Minutes(610), 10, kSeasonStart},
             {"second season, first interval", Minutes(670), 1, kSeasonStart + Minutes(660)},
             {"second season, fourth interval", Minutes(850), 3, kSeasonStart + Minutes(660)},
         }) {
        SCOPED_TRACE(c.at);
        SetServerNow(kSeasonStart + c.fromStart);
        const LeagueDataContainer league(Configs(), Values("A"), ladder, 0);
        EXPECT_EQ(league.CurrentRound(), c.round);
        EXPECT_EQ(league.StartTime(), c.seasonStart);
    }

    SCOPED_TRACE("the server clock, not the device's");
    ServerTime::SetServerOffset(Minutes(120));
    // The device clock is set directly because SetServerNow would take the offset off again. The
    // device reads minute 10, which would be round 1; the server reads minute 130, which is round
    // 2.
    clock.SetUtcNow(kSeasonStart + Minutes(10));
    EXPECT_EQ(LeagueDataContainer(Configs(), Values("A"), ladder, 0).CurrentRound(), 2);
}

// ---- grouping ----

struct GroupingCase {
    const char* id;
    std::int32_t index;
    std::int32_t groups;
    std::int32_t promotions;
    std::int32_t relegations;
};

// A's 6 relegations are 3 x 2. B's group count is 1 x 2, and its relegations stay at its own 2
// because the league below has no groups to multiply by.
TEST_F(LeagueDataContainerTest, GroupingByPosition) {
    for (const GroupingCase& c : std::vector<GroupingCase>{
             {"A", 0, 1, 0, 6},  // demotes 3 into each of B's 2 groups
             {"B", 1, 2, 3, 2},  // A's demotions; V is no group league
             {"V", 2, 0, 4, 1},  // its own promotions
             {"Q", 3, 0, 0, 0},  // nothing above it is a group league
         }) {
        SCOPED_TRACE(c.id);
        const LeagueDataContainer league(Configs(), withQualification, c.index);
        EXPECT_EQ(league.GUID(), c.id);
        EXPECT_EQ(league.LeagueIndex(), c.index);
        EXPECT_EQ(league.LeagueGroupAmount(), c.groups);
        EXPECT_EQ(league.LeagueGrouped().PromotionAmount(), c.promotions);
        EXPECT_EQ(league.LeagueGrouped().RelegationAmount(), c.relegations);
        EXPECT_EQ(league.LeagueGrouped().GroupSize(), 10);
    }

    EXPECT_EQ(GetGroupAmountRecursive(withQualification, -1), 1);
    EXPECT_EQ(GetGroupAmountRecursive(withQualification, 4), 0) << "past the end";
    EXPECT_EQ(GetGroupAmountRecursive(nullptr, 0), 0);
    // No ladder and a position past its end must give the same record. The next check pins the
    // group size at 10, so the two are not equal merely by being default records.
    EXPECT_EQ(LeagueGroupedDataContainer(LeagueOnly(), nullptr, 0), LeagueGroupedDataContainer(LeagueOnly(), ladder, 9));
    EXPECT_EQ(LeagueGroupedDataContainer(LeagueOnly(), nullptr, 0).GroupSize(), 10);

    EXPECT_THROW(LeagueDataContainer(Configs(), withQualification, 4), platform::errors::ArgumentOutOfRangeError);
    // Here -1 is an error, unlike in the basic form, because this form has no league values whose
    // id could be looked up.
    EXPECT_THROW(LeagueDataContainer(Configs(), withQualification, -1), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(LeagueDataContainer(Configs(), nullptr, 0), platform::errors::ArgumentNullError);
}

// The same gap reaches the three constructors in turn: by position the values are searched for and
// not found, and in the other two the caller passes null.
TEST_F(LeagueDataContainerTest, LadderLeagueMissingFromTheConfigurationRaises) {
    const auto missing = MakeLadder({GroupEntry("A", 3, 1), GroupEntry("X", 2, 1)});
    EXPECT_THROW(LeagueDataContainer(Configs(), missing, 1), platform::errors::ArgumentNullError);
    EXPECT_THROW(LeagueDataContainer(Configs(), nullptr, missing, -1), platform::errors::ArgumentNullError);
    EXPECT_THROW(LeagueDataContainer(Configs(), nullptr, missing->back(), missing,
                                     std::make_shared<::Message::Services::Team::TeamLeagueData>()),
                 platform::errors::ArgumentNullError);
}

// ---- the my-leagues form ----

struct MyLeagueCase {
    const char* name;
    Text highestId;
    std::int32_t cash;
};

// Without the first promotion B pays 3 x 100 = 300, and with it (3 + 5) x 100 = 800. Only a best
// league found further down the ladder earns the extra part; an unknown or absent one does not.
TEST_F(LeagueDataContainerTest, MyLeaguesAddTheFirstPromotionBonusAboveTheTeamsBest) {
    // B: 3 start salaries, 5 more for a first promotion, salary 100.
    for (const MyLeagueCase& c : std::vector<MyLeagueCase>{
             {"best league below", "V", 800},
             {"best league equal", "B", 300},
             {"best league above", "A", 300},
             {"best league not in the ladder", "Z", 300},
             {"no best league", std::nullopt, 300},
         }) {
        SCOPED_TRACE(c.name);
        auto team = std::make_shared<::Message::Services::Team::TeamLeagueData>();
        team->HighestId = c.highestId;
        const LeagueDataContainer league(Configs(), Values("B"), (*ladder)[1], ladder, team);
        EXPECT_EQ(league.PromotionCashBonus(), c.cash);
        EXPECT_EQ(league.LeagueIndex(), 1);
        EXPECT_EQ(league.LeagueGroupAmount(), 2);
    }
}

TEST_F(LeagueDataContainerTest, PromotionCashIsTruncatedAndSaturated) {
    auto team = std::make_shared<::Message::Services::Team::TeamLeagueData>();
    documents.player->Salary->SalaryMultiplier = 0.333;  // B's salary 33.3
    // 3 x 33.3 is 99.9, which must be cut to 99; rounding would give 100. The team has no best
    // league, so only the start salaries count.
    EXPECT_EQ(LeagueDataContainer(Configs(), Values("B"), (*ladder)[1], ladder, team).PromotionCashBonus(), 99);

    documents.player->Salary->SalaryMultiplier = 1;
    // The two salary counts add up to 8,000,000,000, which is beyond even 32 unsigned bits. A sits
    // below H, so both counts apply.
    documents.AddLeague(LeagueDefinition("H", "Huge", 9, 4000000000u, 4000000000u));
    const auto huge = MakeLadder({GroupEntry("H", 1, 1), GroupEntry("A", 1, 1)});
    team->HighestId = "A";
    EXPECT_EQ(LeagueDataContainer(Configs(), Values("H"), (*huge)[0], huge, team).PromotionCashBonus(), kIntMax);
}

// ---- sorting and saturation ----

TEST_F(LeagueDataContainerTest, CompareToSortsTheLowestLeagueFirst) {
    // Built out of order (0, 2, 1) so that the sort has to move records.
    std::vector<LeagueDataContainer> leagues{LeagueDataContainer(Configs(), ladder, 0),
                                             LeagueDataContainer(Configs(), ladder, 2),
                                             LeagueDataContainer(Configs(), ladder, 1)};
    std::sort(leagues.begin(), leagues.end(),
              [](const LeagueDataContainer& x, const LeagueDataContainer& y) { return x.CompareTo(y) < 0; });
    std::vector<std::int32_t> order;
    for (const auto& league : leagues) order.push_back(league.LeagueIndex());
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(leagues[0].CompareTo(leagues[0]), 0);
}

TEST_F(LeagueDataContainerTest, AmountsBeyondTheIntRangeSaturate) {
    // B's group count is 70000 x 70000 = 4,900,000,000, which would wrap to 605,032,704 in 32
    // unsigned bits. V is a group entry in this ladder, so the product goes on to position 2 and
    // must stay at the limit.
    const auto crowded = MakeLadder({GroupEntry("A", 4000000000u, 70000), GroupEntry("B", 3000000000u, 70000),
                                     GroupEntry("V", 1, 2)});
    // The front league is A and its first bonus is the 500 coin one; the edit shows up in the next
    // call to Configs.
    documents.league->Leagues->front()->Reward->BonusRewards->front()->CoinReward = 4000000000u;
    const LeagueDataContainer a(Configs(), crowded, 0);
    EXPECT_EQ(a.LeagueGroupAmount(), 70000);
    EXPECT_EQ(a.LeagueGrouped().RelegationAmount(), kIntMax);
    EXPECT_EQ(a.Bonuses()->front().CoinReward(), kIntMax);
    const LeagueDataContainer b(Configs(), crowded, 1);
    EXPECT_EQ(b.LeagueGroupAmount(), kIntMax);
    EXPECT_EQ(b.LeagueGrouped().PromotionAmount(), kIntMax);
    EXPECT_EQ(GetGroupAmountRecursive(crowded, 2), kIntMax);

    // Changed last, because every group size read after this line comes from the new season
    // length.
    documents.league->Seasons->SeasonLengthRounds = 3000000000u;
    EXPECT_EQ(LeagueGroupedDataContainer(LeagueOnly(), crowded, 0).GroupSize(), kIntMax);
}

}  // namespace
}  // namespace client_data::league
