// The records of a finished match: results with their events and report
// copies, points over league and challenge point values, earnings and
// ball-update regularity.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/records/match_result_records.h"
#include "network/config/challenge/social_league_challenge.h"
#include "network/message_rules/match/points_extensions.h"
#include "network/messages/player/record_counting.h"
#include "platform/errors/errors.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/record_makers.h"

namespace client_data::match::records {
namespace {

namespace md = test_kit::match_data;
using ::Enum::Services::Match::MatchEvent;
using ::Enum::Services::Team::EmblemShape;
using ::Message::Services::Match::MatchStart;
using ::Message::Services::Team::EmblemData;

// The main colour is built from the team name, so "Home FC" gets "Home FC-main". An emblem read
// back later therefore shows which team it was taken from.
std::shared_ptr<::Message::Services::Team::TeamResponse> TeamWithEmblem(const std::string& id, const std::string& name,
                                                                        EmblemShape shape) {
    auto team = test_kit::player_data::Team(id, name);
    team->Emblem = std::make_shared<EmblemData>();
    team->Emblem->Shape = shape;
    team->Emblem->MainColor = name + "-main";
    return team;
}

// The two sides differ in identifier, name, emblem shape and main colour, so a record that swapped
// home and away, or gave both sides the same team record, would fail the comparisons made on it.
std::shared_ptr<MatchStart> TwoTeamStart() {
    return md::Start(TeamWithEmblem("home", "Home FC", EmblemShape::SHAPE_1),
                     TeamWithEmblem("away", "Away FC", EmblemShape::SHAPE_2));
}

// Name and emblem come from the match start while the identifier comes from the report, so both
// sources use the same ids here. The middle event differs from its neighbours in kind, player and
// side, which makes a reordering or a copied neighbour visible.
TEST(MatchResultDataContainerTest, MapsEventsInOrderAndTakesTheSidesFromTheMatchStart) {
    const auto result = md::Result(md::Report("home", MatchOutcome::WIN, 2), md::Report("away", MatchOutcome::LOSS, 0),
                                   std::vector<md::EventPtr>{md::Event(MatchEvent::GOAL, 12, "p1", true),
                                                             md::Event(MatchEvent::YELLOW_CARD, 40, "p7", false),
                                                             md::Event(MatchEvent::GOAL, 88, "p2", true)});
    const MatchResultDataContainer container(true, TwoTeamStart(), result);

    EXPECT_TRUE(container.IsFakeMatch());
    // A fatal check, since the lines below index up to element 2 and would read past the end of a
    // shorter list.
    ASSERT_EQ(container.Events().size(), 3u);
    // The defaulted equality covers kind, time stamp, player and side in one go. The expected
    // value is built from the report's own first event, so this shows that the list constructor
    // converts events the same way as the single-event one.
    EXPECT_EQ(container.Events()[0], MatchSummaryEventDataContainer(*result->Events->at(0)));
    EXPECT_EQ(container.Events()[1].MatchEvent(), MatchEvent::YELLOW_CARD);
    EXPECT_EQ(container.Events()[1].TimeStamp(), 40);
    EXPECT_EQ(container.Events()[1].EventPlayer(), "p7");
    EXPECT_FALSE(container.Events()[1].IsHomeTeam());
    EXPECT_EQ(container.Events()[2].TimeStamp(), 88);

    EXPECT_EQ(container.TeamHome().Name(), "Home FC");
    EXPECT_EQ(container.TeamHome().Emblem().Shape, EmblemShape::SHAPE_1);
    EXPECT_EQ(container.TeamHome().Emblem().MainColor, "Home FC-main");
    EXPECT_EQ(container.TeamHome().Identifier(), "home");
    EXPECT_EQ(container.TeamAway().Name(), "Away FC");
    EXPECT_EQ(container.TeamAway().Emblem().Shape, EmblemShape::SHAPE_2);
    EXPECT_EQ(container.TeamAway().Identifier(), "away");
}

TEST(MatchResultDataContainerTest, AnAbsentEventListGivesNoEventsAndADefaultRecordHasNone) {
    // The result is made without an event list, while both reports and both team records are
    // present, so nothing but the event list can influence the outcome.
    const MatchResultDataContainer container(false, TwoTeamStart(),
                                             md::Result(md::Report("home", MatchOutcome::TIE, 1),
                                                        md::Report("away", MatchOutcome::TIE, 1)));
    EXPECT_FALSE(container.IsFakeMatch());
    EXPECT_TRUE(container.Events().empty());
    EXPECT_TRUE(MatchResultDataContainer().Events().empty());
    // A default-made record holds no report. Its accessors still have to answer: the identifier is
    // absent and the record list is a real, empty list that can be dereferenced.
    EXPECT_FALSE(MatchResultDataContainer().TeamHome().Identifier().has_value());
    EXPECT_TRUE(MatchResultDataContainer().TeamHome().AllRecords()->empty());
}

// Each case takes away exactly one required part and leaves the rest valid, so the raised error
// can only come from that part. The type of the error is checked, but not the part it names.
TEST(MatchResultDataContainerTest, RaisesWithoutTheTeamRecordsOrReports) {
    const auto report = [] { return md::Report("x", MatchOutcome::WIN, 1); };
    // The constructor calls are wrapped in functions so that nothing is built while the table is
    // filled; an error there would escape the check in the loop. The lambdas capture by reference,
    // so they must run while the report maker is in scope.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"no match start", [&] { MatchResultDataContainer(false, nullptr, md::Result(report(), report())); }},
        {"no home record",
         [&] { MatchResultDataContainer(false, md::Start(nullptr, test_kit::player_data::Team("a", "A")),
                                        md::Result(report(), report())); }},
        {"no away record",
         [&] { MatchResultDataContainer(false, md::Start(test_kit::player_data::Team("h", "H"), nullptr),
                                        md::Result(report(), report())); }},
        {"no result", [&] { MatchResultDataContainer(false, TwoTeamStart(), nullptr); }},
        {"no home report", [&] { MatchResultDataContainer(false, TwoTeamStart(), md::Result(nullptr, report())); }},
        {"no away report", [&] { MatchResultDataContainer(false, TwoTeamStart(), md::Result(report(), nullptr)); }},
    };
    for (const auto& [name, build] : cases) {
        // The case name is appended to the failure text, because all cases fail on this same line.
        EXPECT_THROW(build(), ::platform::errors::ArgumentNullError) << name;
    }
}

// Shows how deep the copy goes: fields replaced on the original after construction do not reach
// the record, while the nested objects are the same ones, not clones.
TEST(MatchResultTeamDataContainerTest, KeepsItsCopyWhenTheOriginalReportsFieldsAreReplaced) {
    auto report = md::Report("team-1", MatchOutcome::WIN, 3);
    report->MostValuablePlayer = "mvp-1";
    // Both the nested records pointer and the full record list are taken before the replacements
    // below, since the original no longer leads to them afterwards.
    const auto sharedRecords = report->Records;
    const auto expectedRecords = report->AllRecords();
    const MatchResultTeamDataContainer container(report, test_kit::player_data::Team("team-1", "One"));

    // These writes must come after the record is built. They replace whole fields and leave the
    // insides of the nested objects alone; a change inside a nested object would show through the
    // copy, as the two share it.
    report->Identifier = "replaced";
    report->MostValuablePlayer = "someone else";
    report->Records = std::make_shared<::Message::Services::Match::TeamMatchRecords>();
    report->Players = nullptr;

    EXPECT_EQ(container.Identifier(), "team-1");
    EXPECT_EQ(container.MostValuablePlayer(), "mvp-1");
    // Comparing shared pointers compares addresses, so an equal but cloned object would fail here,
    // as it would in the element loop below.
    EXPECT_EQ(container.Records(), sharedRecords);
    // The nested records stay the very objects of the original.
    const auto records = container.AllRecords();
    ASSERT_EQ(records->size(), expectedRecords->size());
    for (std::size_t i = 0; i < records->size(); ++i) EXPECT_EQ(records->at(i), expectedRecords->at(i));
    // The team result is passed as a player record collection itself, so the counting rules work
    // on it as on a report. The 3 is the number handed to the report maker above, still counted
    // after the original lost its records and players.
    EXPECT_EQ(::Message::Services::Player::IPlayerRecordCollectionExtensions::CountRecord(
                  container, ::Enum::Services::Player::PlayerRecordType::SHOT_SUCCESS),
              3);
}

// A missing team record is accepted at this level, unlike in the whole match result, which raises
// without one. The identifier is still there because it is read from the report.
TEST(MatchResultTeamDataContainerTest, WithoutATeamRecordHasNoNameAndTheEmptyEmblem) {
    const MatchResultTeamDataContainer container(md::Report("t", MatchOutcome::LOSS, 0), nullptr);
    EXPECT_FALSE(container.Name().has_value());
    EXPECT_EQ(container.Emblem(), TeamEmblemDataContainer());
    EXPECT_EQ(container.Identifier(), "t");
}

// ---- points ----

using PointsFixture = md::PointDocuments;

// One row of the points table: the match type, challenge and report contents going in, then the
// expected outcome points, bonus entries and social-league points. Rows are filled by position, so
// the field order must match the table.
struct PointsCase {
    std::string name;
    MatchType matchType;
    std::optional<std::string> challengeId;
    MatchOutcome outcome;
    std::vector<BonusScoreContribution> contributions;
    std::int32_t outcomePoints;
    std::vector<MatchBonusScoreContributionDataContainer> bonuses;
    std::int32_t socialLeaguePoints;
};

// The rows show which table applies: a win is worth 5 in the league and 3 in a challenge, a tie 2
// and 1. In a challenge a clean sheet adds 2 and a big win 0, so the big win leaves no entry. Only
// the win under "social" earns the separate social-league point.
TEST(MatchPointsDataContainerTest, OutcomeBonusAndSocialLeaguePointsOverLeagueAndChallengePointValues) {
    using C = BonusScoreContribution;
    using B = MatchBonusScoreContributionDataContainer;
    const std::vector<PointsCase> cases = {
        {"league win, contributions ignored", MatchType::LEAGUE, std::nullopt, MatchOutcome::WIN,
         {C::CLEAN_SHEET, C::BIG_WIN}, 5, {}, 0},
        {"league tie", MatchType::LEAGUE, std::nullopt, MatchOutcome::TIE, {}, 2, {}, 0},
        {"challenge win, a 0 entry left out", MatchType::CHALLENGE, "blitz", MatchOutcome::WIN,
         {C::BIG_WIN, C::CLEAN_SHEET}, 3, {B(C::CLEAN_SHEET, 2)}, 0},
        {"challenge win, report order kept", MatchType::CHALLENGE, "blitz", MatchOutcome::WIN,
         {C::CLEAN_SHEET, C::BIG_WIN, C::CLEAN_SHEET}, 3, {B(C::CLEAN_SHEET, 2), B(C::CLEAN_SHEET, 2)}, 0},
        {"challenge loss without contributions", MatchType::CHALLENGE, "blitz", MatchOutcome::LOSS, {}, 0, {}, 0},
        {"social league win", MatchType::CHALLENGE, "social", MatchOutcome::WIN, {C::CLEAN_SHEET}, 3,
         {B(C::CLEAN_SHEET, 2)}, 1},
        {"social league tie", MatchType::CHALLENGE, "social", MatchOutcome::TIE, {}, 1, {}, 0},
        {"social league loss", MatchType::CHALLENGE, "social", MatchOutcome::LOSS, {}, 0, {}, 0},
    };
    const PointsFixture fixture;
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The contributions are handed over for league rows as well, which is how the first row
        // proves that a league match gives no bonus entries for them.
        const auto report = md::Report("team", c.outcome, 1, 0, c.contributions);
        const MatchPointsDataContainer points(fixture.Configs(), *report, c.matchType, c.challengeId);
        EXPECT_EQ(points.PointsFromOutcome(), MatchOutcomeScoreDataContainer(c.outcome, c.outcomePoints));
        // Compares the lists element by element, including order and repeats: two clean sheets in
        // a report must give two entries of 2, not one of 4.
        EXPECT_EQ(*points.BonusPoints(), c.bonuses);
        EXPECT_EQ(points.SocialLeagueGroupPoints(), c.socialLeaguePoints);

        // Outcome plus bonus is what the points rule gives for the same report.
        const ::Config::MatchPointValues& values =
            c.matchType == MatchType::LEAGUE ? *fixture.league->Points : *fixture.challenge->Points;
        // For the row with two clean sheets this adds 3 + 2 + 2 = 7. The social-league point stays
        // out of the sum, so the social league win compares 5 with the rule's result although it
        // also earned that extra point.
        std::int32_t sum = points.PointsFromOutcome().Value();
        for (const auto& bonus : *points.BonusPoints()) sum += bonus.Value();
        EXPECT_EQ(sum, ::Message::Services::Match::ProcessedMatchReportTeamExtensions::GetPoints(*report, values));
    }
}

TEST(MatchPointsDataContainerTest, AContributionTheConfigurationDoesNotListEarnsNothing) {
    PointsFixture fixture;
    // Takes the first bonus entry out of the challenge values. The test relies on that entry being
    // the clean sheet, the only contribution in the report, so the lookup finds nothing and the
    // contribution is dropped without an error.
    fixture.challenge->Points->BonusPoints->erase(fixture.challenge->Points->BonusPoints->begin());
    const auto report = md::Report("team", MatchOutcome::WIN, 1, 0, {BonusScoreContribution::CLEAN_SHEET});
    const MatchPointsDataContainer points(fixture.Configs(), *report, MatchType::CHALLENGE, "blitz");
    EXPECT_TRUE(points.BonusPoints()->empty());
}

TEST(MatchPointsDataContainerTest, RaisesWithoutAnOutcomeEntryOrTheSocialLeagueSection) {
    {
        PointsFixture fixture;
        // The league table is cut down to a win, so the loss reported below has no entry. That
        // raises an error instead of counting as 0 points.
        fixture.league->Points = md::OutcomeTable({{MatchOutcome::WIN, 5}});
        const auto report = md::Report("team", MatchOutcome::LOSS, 0);
        EXPECT_THROW(MatchPointsDataContainer(fixture.Configs(), *report, MatchType::LEAGUE, std::nullopt),
                     ::platform::errors::InvalidOperationError);
    }
    {
        PointsFixture fixture;
        // The match below is a league win, whose outcome has an entry, so the missing section is
        // the only thing that can raise. It does so even for a league match, because the
        // social-league point is looked up for every match type.
        fixture.challenge->SocialLeagueChallenge = nullptr;
        const auto report = md::Report("team", MatchOutcome::WIN, 1);
        EXPECT_THROW(MatchPointsDataContainer(fixture.Configs(), *report, MatchType::LEAGUE, std::nullopt),
                     ::platform::errors::ArgumentNullError);
    }
}

TEST(MatchPointsDataContainerTest, ADefaultRecordGivesANewEmptyBonusList) {
    const MatchPointsDataContainer points;
    // Stops the test before the dereference below. The default record holds no list, so the
    // accessor has to supply one.
    ASSERT_NE(points.BonusPoints(), nullptr);
    EXPECT_TRUE(points.BonusPoints()->empty());
    EXPECT_EQ(points.PointsFromOutcome(), MatchOutcomeScoreDataContainer());
    EXPECT_EQ(points.SocialLeagueGroupPoints(), 0);
}

// ---- earnings and regularity ----

TEST(MatchEarningsDataContainerTest, ContentFollowsAttendanceAndTotalIncome) {
    struct Case {
        std::int32_t attendance;
        std::int32_t incomeTotal;
        bool hasIncome;
        bool hasAttendance;
        bool hasContent;
    };
    // Covers the four combinations of attendance and total income at 0 and 1, the lowest value
    // that counts, so content is seen to need only one of the two.
    const std::vector<Case> cases = {
        {0, 0, false, false, false},
        {1, 0, false, true, true},
        {0, 1, true, false, true},
        {1, 1, true, true, true},
    };
    // The income parts are fixed at 7, 8, 9 and 10 in every case. With a total of 0 they would add
    // up to 34, yet the record must report no income.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attendance " << c.attendance << ", income " << c.incomeTotal);
        // The parts are not summed: only the total counts as income.
        const MatchEarningsDataContainer earnings(c.attendance, 100, c.attendance, 0, 0, 7, 8, 9, 10, c.incomeTotal);
        EXPECT_EQ(earnings.HasIncome(), c.hasIncome);
        EXPECT_EQ(earnings.HasAttendance(), c.hasAttendance);
        EXPECT_EQ(earnings.HasContent(), c.hasContent);
        EXPECT_EQ(earnings.IncomeTotal(), c.incomeTotal);
        EXPECT_EQ(earnings.IncomeFoodAndBeverage(), 10);
    }
    EXPECT_FALSE(MatchEarningsDataContainer().HasContent());
}

// The 300 ms are divided by the 4 normal updates, giving 75; dividing by all 6 updates would give
// 50. With no normal updates the answer is -1 instead of a division by zero, and the same holds
// for a negative count, while the total stays readable.
TEST(PositionUpdatesResultDataContainerTest, AverageVarianceOnlyOverNormalUpdates) {
    EXPECT_FLOAT_EQ(PositionUpdatesResultDataContainer(300, 4, 2).AverageVarianceMs(), 75.0F);
    EXPECT_FLOAT_EQ(PositionUpdatesResultDataContainer(300, 0, 5).AverageVarianceMs(), -1.0F);
    EXPECT_FLOAT_EQ(PositionUpdatesResultDataContainer(300, -1, 0).AverageVarianceMs(), -1.0F);
    EXPECT_FLOAT_EQ(PositionUpdatesResultDataContainer(300, 0, 5).TotalVarianceMs(), 300.0F);
    EXPECT_FLOAT_EQ(PositionUpdatesResultDataContainer().AverageVarianceMs(), -1.0F);
}

}  // namespace
}  // namespace client_data::match::records
