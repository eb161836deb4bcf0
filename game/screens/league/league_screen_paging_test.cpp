// The league screen against the services: paging, the info dialog, the
// season-end panel and the hooks.

#include <gtest/gtest.h>

#include "game/screens/league/league_screen_service_fixture.h"

namespace game::screens::league::test {
namespace {

// ---- paging --------------------------------------------------------------------------

TEST_F(LeagueScreenServiceTest, ASecondQuickPressIsIgnoredWhileTheDataComesAndWhileTheSlideRuns) {
    // The fixture's ladder runs G1, G2, G3, V1, V2 and the user plays G3, so one step back leads
    // to G2.
    ServeMyGroup();
    Open();
    // G2's statistics wait until let go.
    auto held = test_kit::routing::StatusEnvelope(704);
    // While the reply is held the request stays in flight, which gives the test a stable moment to
    // press the arrows again.
    held.hold = true;
    service.Route(kit::GET_LEAGUE_STATS_PATH + "G2", held);
    // The tap is sent directly, not through the fixture's Previous(), because that settles at once
    // and Settle() waits until no request is running. The id already reads G2 right after the tap,
    // before any of its data has arrived.
    parts.pointer.Tap(kContent + "LeagueRow/PreviousLeagueButton");
    ASSERT_EQ(controller->CurrentLeagueID(), "G2");
    // The loop is pumped with the frames until the service has really received a read; otherwise
    // the presses below could come too early to meet a load in progress.
    ASSERT_TRUE(parts.engine.RunUntil([&] {
        loop.Pump().Tick();
        return service.InFlight() > 0;
    }));
    // While its data is on the way...
    controller->NextLeague();
    // If both presses were accepted they would cancel out, G2 to G3 and back to G2, so the id
    // alone could not tell. The read counts at the end cover that case, since G1 or a second G3
    // read would show there.
    controller->PreviousLeague();
    EXPECT_EQ(controller->CurrentLeagueID(), "G2");
    service.Release();
    // ... and while it slides.
    ASSERT_TRUE(parts.engine.RunUntil([&] {
        loop.Pump().Tick();
        return controller->contentDownTweener.IsRunning() || controller->contentUpTweener.IsRunning();
    }));
    controller->NextLeague();
    controller->PreviousLeague();
    Settle();
    EXPECT_EQ(controller->CurrentLeagueID(), "G2");
    EXPECT_EQ(parts.TextAt(kContent + "LeagueRow/LeagueEmblem/Name"), "League G2");
    // No other league was read, nor G2 twice.
    EXPECT_EQ(StatsReads("G1"), 0U);
    EXPECT_EQ(StatsReads("G2"), 1U);
    // The one read of G3 comes from opening the screen.
    EXPECT_EQ(StatsReads("G3"), 1U);
}

// A press changes the current id at once, so after a failed read the controller has to put it
// back. Previous() settles first, and the checks therefore see the state after that return.
TEST_F(LeagueScreenServiceTest, AFailedSlideKeepsTheShownLeague) {
    ServeMyGroup();
    Open();
    // Only the 503 makes the slide fail. The 704 envelope routed further down is the fixture's
    // "not found" answer, and with it the page still moves on to G2.
    service.Route(kit::GET_LEAGUE_STATS_PATH + "G2", test_kit::http::Reply{.status = 503});
    Previous();
    EXPECT_EQ(controller->CurrentLeagueID(), "G3");
    EXPECT_EQ(parts.TextAt(kContent + "LeagueRow/LeagueEmblem/Name"), "League G3");
    ASSERT_FALSE(parts.policy.Calls().empty());
    EXPECT_EQ(client_data::league::test::Code(parts.policy.Calls().back().status), 503);
    // Paging works again afterwards.
    service.Route(kit::GET_LEAGUE_STATS_PATH + "G2", test_kit::routing::StatusEnvelope(704));
    Previous();
    EXPECT_EQ(controller->CurrentLeagueID(), "G2");
    EXPECT_EQ(parts.TextAt(kContent + "LeagueRow/LeagueEmblem/Name"), "League G2");
}

TEST_F(LeagueScreenServiceTest, TheBackgroundBlendsBetweenTheLeaguesWhileSliding) {
    ServeMyGroup();
    Open();
    // There is no Settle() here on purpose: the controller stays between G3 and V1, the third and
    // fourth of the ladder, and the test drives the tween steps by hand. The fixture paints them
    // "333333" and "444444".
    controller->NextLeague();
    const engine::Color from = toolkit::color::ColorUtilities::HexToColor("333333");
    const engine::Color to = toolkit::color::ColorUtilities::HexToColor("444444");
    const struct {
        float value;
        float blend;
    } samples[] = {{0.0F, 0.0F}, {0.5F, 0.25F}, {1.0F, 0.5F}, {2.0F, 1.0F}, {3.0F, 1.0F}};
    // The blend is half the tween value, held at 1 from value 2 on. With red going from 51 to 68
    // of 255, a value of 0.5 blends by 0.25 and gives 55.25 of 255; a value of 3 still gives 68.
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.value);
        controller->TweenRootContentContainerUp(sample.value);
        const engine::Color shown = controller->backgroundGradient.Get()->Color1();
        EXPECT_NEAR(shown.r, from.r + (to.r - from.r) * sample.blend, 1e-5);
        EXPECT_NEAR(shown.b, from.b + (to.b - from.b) * sample.blend, 1e-5);
        const auto* rect = controller->rootContentContainer.Get();
        // Both anchors move by the same amount, so the container keeps its height of one while it
        // shifts. At 0.5 the upward step spans 0.5 to 1.5 and the downward step spans -0.5 to 0.5.
        EXPECT_FLOAT_EQ(rect->AnchorMin().y, sample.value);
        EXPECT_FLOAT_EQ(rect->AnchorMax().y, sample.value + 1.0F);
        controller->TweenRootContentContainerDown(sample.value);
        EXPECT_FLOAT_EQ(rect->AnchorMin().y, -sample.value);
        EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1.0F - sample.value);
    }
    // The slide that NextLeague() began still has to finish and land on V1, whatever the manual
    // steps did to the anchors.
    Settle();
    EXPECT_EQ(controller->CurrentLeagueID(), "V1");
}

// ---- the info dialog -------------------------------------------------------------------

TEST_F(LeagueScreenServiceTest, TheTogglesChooseTheDialogsPageAndTheHeightFollowsTheTween) {
    ServeMyGroup();
    Open();
    const auto table = controller->tableToggle;
    const auto reward = controller->rewardToggle;
    // With both toggles on, the reward page (2) wins over the table page (1). With both off the
    // dialog falls back to page 0, the only one with the low height.
    const struct {
        bool table;
        bool reward;
        int page;
        float height;
    } rows[] = {{true, false, 1, 1948.0F}, {true, true, 2, 1948.0F}, {false, true, 2, 1948.0F}, {false, false, 0, 304.0F}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        table.Get()->Set(row.table, true);
        reward.Get()->Set(row.reward, true);
        // Three things move independently: the content's fade, the dialog's height and the page
        // slide. The checks below hold only once all of them have stopped.
        ASSERT_TRUE(parts.engine.RunUntil([&] {
            return !controller->infoDialogContentAlphaTweener.IsRunning() &&
                   !controller->infoDialogResizeTweener.IsRunning() && !controller->infoDialogPageRoot.Get()->IsSliding();
        }));
        EXPECT_EQ(controller->infoDialogPageRoot.Get()->CurrentPage(), row.page);
        EXPECT_FLOAT_EQ(*controller->infoDialogLayout.Get()->PreferredHeight(), row.height);
        EXPECT_FLOAT_EQ(controller->infoDialogContentGroup.Get()->Opacity(), 1.0F);
    }

    // The height along the tween, clamped at both ends.
    const struct {
        float value;
        float height;
    } heights[] = {{-0.5F, 304.0F}, {0.0F, 304.0F}, {0.5F, 1126.0F}, {1.0F, 1948.0F}, {1.5F, 1948.0F}};
    // The height is linear between the two ends: at 0.5 it is 304 + 0.5 * (1948 - 304) = 1126.
    // Values below 0 or above 1, such as an overshooting tween, give the end heights.
    for (const auto& row : heights) {
        controller->TweenInfoDialogHeight(row.value);
        EXPECT_FLOAT_EQ(*controller->infoDialogLayout.Get()->PreferredHeight(), row.height) << row.value;
    }
    // The dialog stays opaque while the own row is drawn, and follows its
    // alpha tween where it is not.
    ASSERT_TRUE(controller->MyEntryIsSetup());
    controller->TweenInfoDialogAlpha(0.25F);
    EXPECT_FLOAT_EQ(controller->infoDialogGroup.Get()->Opacity(), 1.0F);
    // The next league is V1, a void league without the user's row, so from here the same alpha of
    // 0.25 reaches the group.
    Next();
    ASSERT_FALSE(controller->MyEntryIsSetup());
    controller->TweenInfoDialogAlpha(0.25F);
    EXPECT_FLOAT_EQ(controller->infoDialogGroup.Get()->Opacity(), 0.25F);
}

// ---- the season-end panel ------------------------------------------------------------------

TEST_F(LeagueScreenServiceTest, ASeasonNotSeenYetShowsTheSeasonEndPanelOnce) {
    // The preference holds the number of the last season whose summary was seen, which is what
    // decides whether the panel comes up.
    const auto& key = PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE();
    ServeMyGroup();
    // Last season: first of G3, 1.5M of bonus.
    ServeLastSeason("G3", 1, 1500000);
    Open();
    // A first visit counts the season as seen.
    EXPECT_FALSE(controller->ShowEndOfSeasonAnimation());
    EXPECT_FALSE(parts.Shown(kRoot + "SeasonEndPanel"));
    EXPECT_EQ(PreferenceUtilities::GetPreference(key), 1);

    // Seen last in the season before: once; the next season once again.
    PreferenceUtilities::SetPreference(key, 0);
    // Starting from a stored 0, season 1 is newer and shows the panel, then is stored as 1, so the
    // repeat stays hidden. Season 2 goes through the same two steps.
    const struct {
        std::int32_t season;
        bool shown;
    } visits[] = {{1, true}, {1, false}, {2, true}, {2, false}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.season);
        // Serving the season again also forgets the summaries kept from earlier reads, so the
        // reload sees the new season number.
        ServeLastSeason("G3", 1, 1500000, visit.season);
        Reload();
        EXPECT_EQ(controller->ShowEndOfSeasonAnimation(), visit.shown);
        EXPECT_EQ(parts.Shown(kRoot + "SeasonEndPanel"), visit.shown);
        EXPECT_EQ(PreferenceUtilities::GetPreference(key), visit.season);
    }
    EXPECT_EQ(parts.TextAt(kRoot + "SeasonEndPanel/RewardText"), "1.5M");
}

TEST_F(LeagueScreenServiceTest, ThePanelsHeadersFollowThePlacementsZoneAndTheRewardIsShort) {
    const auto& key = PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE();
    // G2: promotion places 1 and 2, relegation from 9 on (groups of 14).
    const struct {
        const char* league;
        // G1 demotes two, so places 1 and 2 of G2 rise. G2 demotes three into each of G3's two
        // groups, six in all, so 14 - 6 = 8 is the last place that stays and 9 the first that
        // falls.
        std::int32_t placement;
        const char* header;
        const char* subHeader;
        std::uint32_t cash;
        const char* reward;
    } rows[] = {
        {"G2", 1, "league/congratulations", "league/promoted", 1500000, "1.5M"},
        {"G2", 2, "league/congratulations", "league/promoted", 1500, "1.5K"},
        {"G2", 3, "league/keep_on_fighting", "league/remained", 1500000000U, "1.5B"},
        {"G2", 8, "league/keep_on_fighting", "league/remained", 1500000, "1.5M"},
        {"G2", 9, "league/keep_on_fighting", "league/demoted", 1500000, "1.5M"},
        {"G2", 0, "league/keep_on_fighting", "league/remained", 1500000, "1.5M"},
        {"Z", 1, "league/keep_on_fighting", "league/remained", 1500000, "1.5M"},
    };
    ServeMyGroup();
    Open();
    // Two rows have no zone to fall into: placement 0 and the league "Z", which the ladder does
    // not contain. Both must read as remained, even with "Z" at place 1.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.league) + " " + std::to_string(row.placement));
        ServeLastSeason(row.league, row.placement, row.cash);
        // The row before stored season 1 as seen, and each row serves season 1 again. Without the
        // reset the panel would stay hidden from the second row on.
        PreferenceUtilities::SetPreference(key, 0);
        Reload();
        ASSERT_TRUE(controller->ShowEndOfSeasonAnimation());
        EXPECT_EQ(parts.TextAt(kRoot + "SeasonEndPanel/HeaderText"), Term(row.header));
        EXPECT_EQ(parts.TextAt(kRoot + "SeasonEndPanel/SubHeaderText"), Term(row.subHeader));
        EXPECT_EQ(parts.TextAt(kRoot + "SeasonEndPanel/PlacementText"),
                  Term("league/ended_on_position", {std::to_string(row.placement)}));
        EXPECT_EQ(parts.TextAt(kRoot + "SeasonEndPanel/RewardText"), row.reward);
    }
}

TEST_F(LeagueScreenServiceTest, LeavingTheSeasonRewardPlaysTheClipOnceAndStopsOnItsLastFrame) {
    // A stored 0 makes the very first Open() show the panel; with no stored value a first visit
    // only records the season.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE(), 0);
    ServeMyGroup();
    ServeLastSeason("G3", 1);
    Open();
    ASSERT_TRUE(parts.Shown(kRoot + "SeasonEndPanel"));
    auto* animator = controller->leagueAnimationController.Get();
    EXPECT_FALSE(animator->IsEnabled());
    parts.pointer.Tap(kRoot + "SeasonEndPanel/LeaveButton");
    parts.engine.Frame();
    EXPECT_FALSE(controller->ShowEndOfSeasonAnimation());
    // The animator is enabled only for the clip and switches itself off when done. A normalized
    // time of 1 means that it stopped at the end and was not rewound.
    ASSERT_TRUE(parts.engine.RunUntil([&] { return !animator->IsEnabled(); }));
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo(0).normalizedTime, 1.0F);
    EXPECT_FALSE(parts.Shown(kRoot + "SeasonEndPanel"));
    // A few more frames show that nothing starts the clip again.
    parts.engine.RunFrames(3);
    EXPECT_FALSE(animator->IsEnabled());
}

// ---- hooks ----------------------------------------------------------------------------------

TEST_F(LeagueScreenServiceTest, TheFirstViewEverIsLoggedOnce) {
    ServeMyGroup();
    Open();
    // Open() has already gone through one transition, so this is a second arrival; the event must
    // still be in the log exactly once.
    controller->TriggerTransitionedTo();
    std::size_t logged = 0;
    for (const auto& line : log.All()) logged += line == "Analytics - Event league_Viewed" ? 1 : 0;
    EXPECT_EQ(logged, 1U);
    EXPECT_TRUE(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SingleTrigger::VIEWED_LEAGUE()));
}

TEST_F(LeagueScreenServiceTest, TheTutorialExplainsTheLeagueWithItsHeaderAndASkipButton) {
    using guided_content::tutorial::Highlighter;
    using guided_content::tutorial::TutorialLoopState;
    using guided_content::tutorial::TutorialLoopType;
    using guided_content::tutorial::TutorialState;
    auto& tutorials = *parts.managers.AddComponent<guided_content::tutorial::TutorialManager>();
    auto& highlighter = *parts.engine.BaseScene().CreateObject("Highlighter").AddComponent<Highlighter>();
    parts.events.OnLogOut.Trigger();
    tutorials.SetupState(TutorialLoopType::EXPLAIN_PROMOTION, TutorialLoopState::FORCED_ACTIVE, false, 0);
    TutorialState* explain = nullptr;
    // The pointer is filled by the lookup, and the assertion ends the test before a null one could
    // be used.
    ASSERT_TRUE(tutorials.TryGetTutorialState(TutorialLoopType::EXPLAIN_PROMOTION, explain));
    explain->Activate();
    // The state is set straight to its league step, so the earlier steps need not be played
    // through.
    explain->SubStateIndex =
        explain->GetIndexOfSubState(framework::core::identifiers::TutorialStateIdentifiers::ExplainPromotion::LEAGUE());
    ServeMyGroup();
    Open();
    controller->TriggerTutorialStateRefresh();
    parts.engine.RunFrames(1);
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(parts.TextAt("Highlighter/Overlay/Tooltip/Text"), Term("tutorial/new/explain_league/league_generic"));
    EXPECT_EQ(parts.TextAt("Highlighter/Overlay/Tooltip/Header/Text"), Term("general/league"));
    EXPECT_TRUE(parts.Shown("Highlighter/Overlay/Tooltip/Buttons/SkipButton"));
}

}  // namespace
}  // namespace game::screens::league::test
