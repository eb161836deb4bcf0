// The league screen against the services: what the player sees and the page.

#include <gtest/gtest.h>

#include "game/screens/league/league_screen_service_fixture.h"

namespace game::screens::league::test {
namespace {

// ---- what the player sees ----------------------------------------------------

TEST_F(LeagueScreenEmptyLadderTest, WithoutALeagueAndWithAnEmptyLadderNothingIsRequestedAndNothingFails) {
    // This fixture leaves only the qualification league and puts the user in it, so the ladder has
    // no entry to show.
    Open();
    // Having no league is an empty optional, not an empty id.
    EXPECT_EQ(controller->CurrentLeagueID(), std::nullopt);
    EXPECT_EQ(controller->LeagueCount(), 0);
    EXPECT_EQ(Calls(client_data::league::test::GROUP_LEAGUE_PATH), 0U);
    EXPECT_EQ(StatsReads("G1"), 0U);
    EXPECT_EQ(parts.TextAt(kPages + "RewardPage/PromotionExplanationText"), "");
    EXPECT_EQ(parts.TextAt(kContent + "Header/HeaderText"), "");
    // The policy was called, so the zero counts above do not come from a load that never ran.
    EXPECT_FALSE(parts.policy.Calls().empty());
    parts.ExpectNothingFailed();
}

// The user's league Q is not part of the ladder, so the screen has no own position and falls back
// to the first entry, G1, and its group 0.
TEST_F(LeagueScreenServiceTest, AnOnboardingUserSeesTheFirstLeagueOnGroupZero) {
    StoreTeam(Me(), "Q");
    Open();
    EXPECT_EQ(controller->CurrentLeagueID(), "G1");
    EXPECT_EQ(controller->CurrentLeagueGroup(), 0);
    const std::vector<std::string> tables = TableLeagues();
    // std::all_of is true for an empty range, so the check below would pass without a single read
    // if this one were missing.
    EXPECT_FALSE(tables.empty());
    EXPECT_TRUE(std::all_of(tables.begin(), tables.end(), [](const std::string& id) { return id == "G1"; }));
    EXPECT_EQ(StatsReads("G1"), 1U);
    EXPECT_TRUE(parts.Shown(kContent + "OtherLeagueRoot"));
    EXPECT_FALSE(parts.Shown(kContent + "MyLeagueRoot"));
    parts.ExpectNothingFailed();
}

TEST_F(LeagueScreenServiceTest, TheHappyPathShowsTheUsersLeagueAndGroupAndPagesByTaps) {
    ServeMyGroup();
    Open();
    parts.ExpectNothingFailed();
    EXPECT_EQ(controller->CurrentLeagueID(), "G3");
    EXPECT_EQ(controller->CurrentLeagueGroup(), MY_GROUP);
    // Group leagues and void leagues; the qualification league is left out.
    EXPECT_EQ(controller->LeagueCount(), 5);
    // Indexes count from 0 in ladder order: G1 is 0, G2 is 1 and G3 is 2.
    EXPECT_EQ(controller->MyLeagueIndex(), 2);
    EXPECT_EQ(StatsReads("G3"), 1U);
    EXPECT_TRUE(parts.Shown(kContent + "MyLeagueRoot"));
    EXPECT_FALSE(parts.Shown(kContent + "OtherLeagueRoot"));
    EXPECT_EQ(parts.TextAt(kContent + "LeagueRow/LeagueEmblem/Name"), "League G3");
    EXPECT_TRUE(parts.Shown(kContent + "LeagueRow/PreviousLeagueButton"));
    EXPECT_TRUE(parts.Shown(kContent + "LeagueRow/NextLeagueButton"));
    EXPECT_EQ(parts.BarLabels("GroupBar"),
              (std::vector<std::string>{Term("league/group_x", {"1"}), Term("league/group_x", {"2"})}));
    // The groups count from 0 but their labels from 1, so group 1 is the button at index 1,
    // labelled "2".
    EXPECT_EQ(controller->groupScrollSnap.Get()->TargetIndex(), MY_GROUP);
    // MaxRounds - 1 round buttons, the current round targeted.
    const std::int32_t round = controller->CurrentLeagueRound();
    // The round is read from the controller and compared later, so the test names no fixed round.
    EXPECT_GE(round, 1);
    // With 14 rounds there are 13 buttons. Rounds count from 1 and buttons from 0, hence the round
    // - 1 in the target below.
    EXPECT_EQ(parts.BarLabels("RoundBar").size(), static_cast<std::size_t>(ROUNDS - 1));
    EXPECT_EQ(parts.BarLabels("RoundBar").front(), Term("match/round_x", {"1"}));
    EXPECT_EQ(controller->roundScrollSnap.Get()->TargetIndex(), round - 1);
    // No statistics served: the averages are 0 and their parts hidden.
    EXPECT_FALSE(parts.Shown(kContent + "AverageSkill"));
    EXPECT_FALSE(parts.Shown(kContent + "AverageManagerLevel"));
    // Kept to compare after the trip to V1 and back, when the same text has to return.
    const std::string explanation = parts.TextAt(kPages + "RewardPage/PromotionExplanationText");
    EXPECT_NE(explanation, "");
    EXPECT_TRUE(parts.Shown(kDialog + "Toggles/TableToggle"));
    EXPECT_TRUE(parts.Shown(kDialog + "Toggles/RewardToggle"));
    EXPECT_FALSE(parts.Shown(kRoot + "SeasonEndPanel"));
    EXPECT_FALSE(parts.Shown(kRoot + "ClickBlocker"));
    // The background settles on the league's own colours.
    EXPECT_EQ(controller->backgroundGradient.Get()->Color1(), toolkit::color::ColorUtilities::HexToColor("333333"));

    // A void league below: empty pages, nothing read, a round switch included.
    const std::size_t reads = Reads();
    Next();
    EXPECT_EQ(controller->CurrentLeagueID(), "V1");
    EXPECT_FALSE(parts.Shown(kDialog + "Toggles/TableToggle"));
    EXPECT_FALSE(parts.OnPage(kPages + "TablePage/TableToggles/StatisticsToggle"));
    EXPECT_FALSE(parts.OnPage(kPages + "TablePage/TableToggles/RoundMatchesToggle"));
    EXPECT_FALSE(parts.Shown(kContent + "MyLeagueRoot"));
    controller->SwitchRound(2);
    Settle();
    // The count includes requests of every kind, so it also shows that neither paging to V1 nor
    // switching its round asked the service for statistics or a table.
    EXPECT_EQ(Reads(), reads);

    // Back on the user's league: the user's group again.
    Previous();
    EXPECT_EQ(controller->CurrentLeagueID(), "G3");
    // The group has to come back as the user's own; the default of 0 is for other leagues.
    EXPECT_EQ(controller->CurrentLeagueGroup(), MY_GROUP);
    EXPECT_EQ(parts.TextAt(kPages + "RewardPage/PromotionExplanationText"), explanation);

    // Another league opens on group 0 and the current round, read by its id.
    ServeOtherGroup();
    // The other group had to be served before this tap: the service double answers by path alone
    // and would otherwise hand out the user's G3 table for G2.
    Previous();
    EXPECT_EQ(controller->CurrentLeagueID(), "G2");
    EXPECT_EQ(controller->CurrentLeagueGroup(), 0);
    EXPECT_EQ(controller->CurrentLeagueRound(), round);
    // Guards the back() below, which is undefined on an empty vector.
    ASSERT_FALSE(TableLeagues().empty());
    EXPECT_EQ(TableLeagues().back(), "G2");
    EXPECT_EQ(StatsReads("G2"), 1U);
    EXPECT_TRUE(parts.Shown(kContent + "OtherLeagueRoot"));
    // The group served for G2 holds only o1 and o2, so there is no row of the user to set up.
    EXPECT_FALSE(controller->MyEntryIsSetup());
    parts.ExpectNothingFailed();
}

TEST_F(LeagueScreenServiceTest, AfterALeagueMatchTheOwnRowIsFoundAndTheTableAnimates) {
    ServeMyGroup();
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    // The flag travels in the transition's context and asks for the standing change to be played.
    // That is why the test starts the transition itself: Open() passes no context.
    context->Add(framework::core::identifiers::DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), true);
    parts.screens.transitions.TransitionToScene(SceneType::LEAGUE, context);
    Settle();
    parts.ExpectNothingFailed();
    // The group's three teams, the user's row among them and in the my-position block.
    EXPECT_EQ(controller->standingsRowPool.UsedObjectCount(), 3);
    EXPECT_TRUE(controller->standingsToggle.Get()->Object().IsActiveSelf());
    ASSERT_TRUE(controller->MyEntryIsSetup());
    EXPECT_NE(parts.TextAt(kPages + "MyPositionPage/MyPosition/TeamNameText"), "");
    EXPECT_TRUE(controller->tableToggle.Get()->IsToggled());
    // The run holds the blocker and lets it go at its end.
    bool blocked = false;
    // 80 frames of 0.05 seconds cover four seconds of the run. The blocker is up for only a part
    // of them, so its state is collected over all frames and checked once more after the last.
    for (int frame = 0; frame < 80; ++frame) {
        parts.engine.Frame(platform::time::TimeSpan::FromSeconds(0.05));
        loop.Pump().Tick();
        blocked |= parts.Shown(kRoot + "ClickBlocker");
    }
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(parts.Shown(kRoot + "ClickBlocker"));
    // The animation has to leave nothing behind: the rotation is back at zero, and the pool still
    // has one row per team in use.
    EXPECT_EQ(controller->WiggleRotation(), 0.0F);
    EXPECT_EQ(controller->standingsRowPool.UsedObjectCount(), 3);
}

// A load that fails at the ladder must change nothing the player sees. The test opens a good page
// first and compares text, league and group with it afterwards.
TEST_F(LeagueScreenServiceTest, AFailedLoadGoesThroughTheStatusPolicyAndKeepsThePage) {
    ServeMyGroup();
    Open();
    const std::string explanation = parts.TextAt(kPages + "RewardPage/PromotionExplanationText");
    ASSERT_NE(explanation, "");
    const std::size_t statsReads = StatsReads("G3");
    // The ladder's document fails.
    ::Config::LeagueConfig::Clear();
    // The configuration had to be cleared first, so that the next load asks for the document again
    // and meets the 503.
    config.Reply<::Config::LeagueConfig>(test_kit::http::Reply{.status = 503});
    controller->TriggerLoadContent(nullptr);
    Settle();
    ASSERT_FALSE(parts.policy.Calls().empty());
    EXPECT_EQ(client_data::league::test::Code(parts.policy.Calls().back().status), 503);
    // An unchanged count means that the load stopped at the ladder and did not go on to the
    // statistics.
    EXPECT_EQ(StatsReads("G3"), statsReads);
    EXPECT_EQ(parts.TextAt(kPages + "RewardPage/PromotionExplanationText"), explanation);
    EXPECT_EQ(controller->CurrentLeagueID(), "G3");
    EXPECT_EQ(controller->CurrentLeagueGroup(), MY_GROUP);
}

// ---- the page ------------------------------------------------------------------

TEST_F(LeagueScreenServiceTest, TheExplanationAndTheRewardViewsFollowTheZonesFromTopToBottom) {
    // Promotions are the higher league's demotions into each group, relegations
    // this league's into each group below. Without relegation: the lonely league.
    const struct {
        // G2 as an example: G1 demotes 2, so the top 2 rise; G2 demotes 3 into each of G3's two
        // groups, so the bottom 6 fall; places 3 to 14 - 6 = 8 stay. G3 takes 3 from above and has
        // one group below, which leaves 4 to 11.
        const char* league;
        std::string explanation;
        bool promotion;
        bool demotion;
        bool previous;
        // The arrows follow the position in the ladder and the reward views follow the zones. V2
        // shows the difference: it has a demotion view but no arrow to a next league.
        bool next;
    } rows[] = {
        {"G1", Term("league/promotion_explanation_remain", {"1", "12"}) + "\n" +
                   Term("league/promotion_explanation_bottom", {"2"}),
         false, true, false, true},
        {"G2", Term("league/promotion_explanation_top", {"2"}) + "\n" +
                   Term("league/promotion_explanation_remain", {"3", "8"}) + "\n" +
                   Term("league/promotion_explanation_bottom", {"6"}),
         true, true, true, true},
        {"G3", Term("league/promotion_explanation_top", {"3"}) + "\n" +
                   Term("league/promotion_explanation_remain", {"4", "11"}) + "\n" +
                   Term("league/promotion_explanation_bottom", {"3"}),
         true, true, true, true},
        // The void leagues' own amounts of the document.
        {"V1", Term("league/promotion_explanation_top", {"2"}) + "\n" +
                   Term("league/promotion_explanation_remain", {"3", "12"}) + "\n" +
                   Term("league/promotion_explanation_bottom", {"2"}),
         true, true, true, true},
        {"V2", Term("league/promotion_explanation_top", {"2"}) + "\n" +
                   Term("league/promotion_explanation_remain", {"3", "13"}) + "\n" +
                   Term("league/promotion_explanation_bottom", {"1"}),
         true, true, true, false},
    };
    // An onboarding user opens on the top league.
    StoreTeam(Me(), "Q");
    Open();
    // Nothing above the top.
    controller->PreviousLeague();
    // The call went to the controller because the arrow is hidden on G1, so a tap could not try
    // this limit. The first row then checks that the page is still G1.
    Settle();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.league);
        ASSERT_EQ(controller->CurrentLeagueID(), row.league);
        EXPECT_EQ(parts.TextAt(kPages + "RewardPage/PromotionExplanationText"), row.explanation);
        EXPECT_EQ(parts.OnPage(kPages + "RewardPage/PromotionReward"), row.promotion);
        // Places that stay exist in each of the five leagues, so the neutral view has no column of
        // its own in the table.
        EXPECT_TRUE(parts.OnPage(kPages + "RewardPage/NeutralReward"));
        EXPECT_EQ(parts.OnPage(kPages + "RewardPage/DemotionReward"), row.demotion);
        EXPECT_EQ(parts.Shown(kContent + "LeagueRow/PreviousLeagueButton"), row.previous);
        EXPECT_EQ(parts.Shown(kContent + "LeagueRow/NextLeagueButton"), row.next);
        // Each row pages on to the league of the next row, so the rows have to stay in ladder
        // order. V2 has no next arrow to tap.
        if (row.next) Next();
    }
    // Nothing below the bottom.
    controller->NextLeague();
    Settle();
    EXPECT_EQ(controller->CurrentLeagueID(), "V2");
    parts.ExpectNothingFailed();
}

// The only league demotes nobody and has none above it, so neither a top nor a bottom line is
// written and the middle covers places 1 to 14.
TEST_F(LeagueScreenLonelyLeagueTest, ALonelyLeagueExplainsOnlyTheMiddleAndHasAnEmptyGroupBar) {
    ServeMyGroup({.league = "G1", .group = 0});
    Open();
    ASSERT_EQ(controller->CurrentLeagueID(), "G1");
    // The qualification league is still in the document but does not count as part of the ladder.
    EXPECT_EQ(controller->LeagueCount(), 1);
    EXPECT_EQ(parts.TextAt(kPages + "RewardPage/PromotionExplanationText"),
              Term("league/promotion_explanation_remain", {"1", std::to_string(ROUNDS)}));
    EXPECT_FALSE(parts.OnPage(kPages + "RewardPage/PromotionReward"));
    EXPECT_FALSE(parts.OnPage(kPages + "RewardPage/DemotionReward"));
    EXPECT_TRUE(parts.BarLabels("GroupBar").empty());
    EXPECT_FALSE(parts.Shown(kContent + "LeagueRow/PreviousLeagueButton"));
    EXPECT_FALSE(parts.Shown(kContent + "LeagueRow/NextLeagueButton"));
    parts.ExpectNothingFailed();
}

// Four teams play three rounds of two matches, round r on day r of the season, so the expected
// date can be worked out from the current round.
TEST_F(LeagueScreenServiceTest, TheRoundMatchesPageShowsTheRoundsDateAndItsMatches) {
    ServeMyGroup(Daily());
    Open();
    parts.ExpectNothingFailed();
    const std::int32_t round = controller->CurrentLeagueRound();
    EXPECT_TRUE(parts.OnPage(kPages + "TablePage/TableToggles/RoundMatchesToggle"));
    EXPECT_EQ(parts.TextAt(kPages + "TablePage/RoundMatches/RoundDateText"),
              shell::formats::DateFormats::MonthDay(RoundDay(round)));
    EXPECT_EQ(controller->roundMatchPool.UsedObjectCount(), 2);
    // There is one separator more than there are matches: two matches, three separators.
    EXPECT_EQ(controller->roundMatchSeparatorPool.UsedObjectCount(), 3);
    // No player records are served here, so the statistics toggle stays away while the round
    // matches have theirs.
    EXPECT_FALSE(parts.OnPage(kPages + "TablePage/TableToggles/StatisticsToggle"));
}

TEST_F(LeagueScreenServiceTest, TheLastRoundLeavesTheRoundBarsTarget) {
    ServeMyGroup(Daily());
    Open();
    auto* snap = controller->roundScrollSnap.Get();
    ASSERT_EQ(snap->TargetIndex(), controller->CurrentLeagueRound() - 1);
    // The bar is moved to index 0 first so that any new targeting would show. Round 14 would ask
    // for index 13, while the 13 buttons end at index 12.
    snap->SetTarget(0, true);
    // The last round has no button (MaxRounds - 1 of them).
    controller->SwitchRound(ROUNDS);
    Settle();
    controller->RefreshLeagueVisuals();
    // A redraw with the last round keeps the earlier target; the page shows the last round.
    EXPECT_EQ(controller->CurrentLeagueRound(), ROUNDS);
    EXPECT_EQ(snap->TargetIndex(), 0);
    EXPECT_EQ(parts.TextAt(kPages + "TablePage/RoundMatches/RoundDateText"),
              shell::formats::DateFormats::MonthDay(RoundDay(ROUNDS)));
    parts.ExpectNothingFailed();
}

// The header takes a different form for the own league, a league below and a league above, so the
// test walks through the ladder in that order. Each part also checks that the pieces of the other
// forms are hidden.
TEST_F(LeagueScreenServiceTest, TheHeaderFollowsTheShownLeague) {
    ServeMyGroup();
    Open();
    parts.ExpectNothingFailed();
    // The own league with the own row: the round.
    ASSERT_EQ(controller->CurrentLeagueID(), "G3");
    ASSERT_TRUE(controller->MyEntryIsSetup());
    EXPECT_EQ(parts.TextAt(kContent + "Header/HeaderText"),
              Term("match/league_game_x_of_y", {std::to_string(controller->CurrentLeagueRound()), std::to_string(ROUNDS)}));
    EXPECT_FALSE(parts.Shown(kContent + "Header/PromotionRewardText"));
    EXPECT_FALSE(parts.Shown(kContent + "Header/SeasonRecord"));

    // Below: the reward of being promoted into the league above, the first
    // places of G3 as the data layer lists them.
    const auto [status, leagues] = Ask<client_data::league::LeagueRequests::Leagues>(
        &client_data::league::LeagueRequests::RequestGetAllMyLeagues);
    ASSERT_TRUE(status.IsSuccess());
    const auto g3 = std::find_if(leagues->begin(), leagues->end(), [](const auto& l) { return l.GUID() == "G3"; });
    ASSERT_NE(g3, leagues->end());
    const auto& rewards = *g3->PlacementRewards();
    // The range below takes the first three rewards, so a shorter list has to end the test before
    // begin() + 3 leaves it.
    ASSERT_GE(rewards.size(), 3U);
    // The expected text is built with the same currency formatter and from the listed rewards, so
    // the test holds no amount of its own.
    const std::string cash = shell::text::StringUtilities::GetCurrencyString(
        shell::text::StringUtilities::GameCurrencyType::CASH,
        client_data::values::VKDRange(std::vector<std::int64_t>(rewards.begin(), rewards.begin() + 3)));
    Next();
    ASSERT_EQ(controller->CurrentLeagueID(), "V1");
    EXPECT_EQ(parts.TextAt(kContent + "Header/HeaderText"), Term("league/promotional_reward"));
    EXPECT_TRUE(parts.Shown(kContent + "Header/PromotionRewardText"));
    EXPECT_EQ(parts.TextAt(kContent + "Header/PromotionRewardText"), cash);
    EXPECT_FALSE(parts.Shown(kContent + "Header/SeasonRecord"));

    // Above without a season there: no header.
    ServeOtherGroup();
    // Two steps up, from V1 past the user's G3 to G2.
    Previous();
    Previous();
    ASSERT_EQ(controller->CurrentLeagueID(), "G2");
    EXPECT_EQ(parts.TextAt(kContent + "Header/HeaderText"), "");
    EXPECT_FALSE(parts.Shown(kContent + "Header/PromotionRewardText"));
    EXPECT_FALSE(parts.Shown(kContent + "Header/SeasonRecord"));

    // Above, with the season in G1 the closest: the record.
    client_data::league::test::ForgetSeasonSummaries();
    // This route is the summary looked up by user, apart from the last season's path. The kept
    // summaries were forgotten just before, so paging to G1 reads this answer.
    service.Route(kit::SeasonSummaryByUserPath(Me()),
                  test_kit::player_data::Answer(std::vector{
                      kit::SeasonSummary(Me(), 1, "G1", 4, 0, {.wins = 7, .draws = 1, .errors = 0, .losses = 2})}));
    Previous();
    ASSERT_EQ(controller->CurrentLeagueID(), "G1");
    EXPECT_FALSE(parts.Shown(kContent + "Header/PromotionRewardText"));
    EXPECT_TRUE(parts.Shown(kContent + "Header/SeasonRecord"));
    // The record served is 7 wins, 1 draw and 2 losses, three different numbers, so a swapped pair
    // of texts would be noticed.
    EXPECT_EQ(parts.TextAt(kContent + "Header/SeasonRecord/WinsText"), "7");
    EXPECT_EQ(parts.TextAt(kContent + "Header/SeasonRecord/LossesText"), "2");
    EXPECT_EQ(parts.TextAt(kContent + "Header/SeasonRecord/DrawsText"), "1");
    parts.ExpectNothingFailed();
}

TEST_F(LeagueScreenServiceTest, ACategoryOfThreeShowsThreeWidgetsAndTwoSpacersAndMarksTheUsersPlayerSeen) {
    ServeMyGroup();
    // Builds a player with the given owner and level skills; only p2 belongs to the user, which
    // decides who is marked as seen.
    const auto player = [&](const char* id, const std::string& owner) {
        auto record = test_kit::player_data::Player(Id(id), owner, "First", id);
        test_kit::player_data::GiveSkills(*record, 50);
        return record;
    };
    // Every category answers the same three, one of them the user's.
    service.Route("/api/player/getseasonrecordsleaderboard",
                  test_kit::player_data::Answer(std::vector{player("p1", Id("u2")), player("p2", Me()), player("p3", Id("u1"))}));
    Open();
    parts.ExpectNothingFailed();
    const std::string list = kPages + "TablePage/Statistics/MVPs/List";
    EXPECT_TRUE(parts.OnPage(kPages + "TablePage/Statistics/MVPs"));
    EXPECT_EQ(controller->mvpPool.UsedObjectCount(), 3);
    // Spacers stand between widgets only: three widgets need two, which makes the five shown
    // children of the list.
    EXPECT_EQ(controller->mvpSpacerPool.UsedObjectCount(), 2);
    EXPECT_EQ(parts.ShownChildren(list), 5U);
    // The service answers by path, so the other three categories get the same three players.
    EXPECT_EQ(controller->goalscorerPool.UsedObjectCount(), 3);
    EXPECT_EQ(controller->assistPool.UsedObjectCount(), 3);
    EXPECT_EQ(controller->goalkeeperPool.UsedObjectCount(), 3);
    EXPECT_TRUE(parts.Shown(kDialog + "Toggles/TableToggle"));
    EXPECT_TRUE(parts.OnPage(kPages + "TablePage/TableToggles/StatisticsToggle"));
    // One mark per category drawn, again on each draw.
    const auto seen = [] { return PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON()); };
    EXPECT_EQ(seen(), (PreferenceIdentifiers::TextList(4, Id("p2"))));
    controller->RefreshStatsVisuals();
    // The first draw left four marks for p2, one for each category. The redraw adds four more, and
    // since repeats are kept the list grows to 8.
    EXPECT_EQ(seen().size(), 8U);
}

}  // namespace
}  // namespace game::screens::league::test
