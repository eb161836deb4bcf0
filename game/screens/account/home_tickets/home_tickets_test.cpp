// The home-ticket carousel over the data layer's own requests against the
// loopback services: the builder's tickets, refusals, snoozes, the last
// league match, the upcoming-match alpha, the opening, events and late
// answers. The tickets of each world are in home_tickets_world_test.cpp,
// the scripted requests in home_tickets_scripted_test.cpp.

#include <gtest/gtest.h>

#include "game/screens/account/home_tickets/home_tickets_service_fixture.h"

namespace game::screens::account::home_tickets::test {
namespace {

TEST_F(HomeTicketsServiceTest, TheBuildersTicketsStandInItsOrderFilledWithTheirRecordsAndOpenTheirScreens) {
    Open();
    ExpectNothingFailed();
    ASSERT_TRUE(Expanded());
    ASSERT_EQ(Pages(), (std::vector<std::string>{"playerAnalysisPromptTicket", "playerLowEnergyTicket"}));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(TextUnder(page, "nameText"), "John Smith");
    }

    TapOnPage(1, "ticketButton");
    EXPECT_EQ(Top().sceneType, SceneType::PLAYER);
    EXPECT_EQ(Top().page, framework::core::controllers::SceneRoot::NO_PAGE);
    ASSERT_NE(Top().dataContext, nullptr);
    EXPECT_EQ(Top().dataContext->ID(), Player(0));
    Open();
    TapOnPage(2, "ticketButton");
    EXPECT_EQ(Top().sceneType, SceneType::TEAM);
    EXPECT_EQ(Top().page, 0);
    ExpectNothingFailed();
}

TEST_F(HomeTicketsServiceTest, WithoutTicketsTheCarouselCollapsesAndTheAnswersListIsStored) {
    ServeSquad({});
    group->SetOpacity(0.3F);
    Open();
    ExpectNothingFailed();
    EXPECT_FALSE(Expanded());
    EXPECT_EQ(group->Opacity(), 1.0F);
    EXPECT_TRUE(Pages().empty());
    // No list was stored, so none was sent and the answer's (empty) list is stored.
    EXPECT_TRUE(PreferenceUtilities::IsPreferenceInitiated(PreferenceIdentifiers::SNOOZED_TICKETS()));
    EXPECT_TRUE(Snoozes().empty());
}

TEST_F(HomeTicketsServiceTest, ARefusedTicketListIsReportedAndKeepsTheCarouselAndTheSnoozes) {
    const std::vector<std::string> stored{SnoozeText(Ticket::RecommendStartAnalysis(Player(0)), TimeSpan::FromHours(5))};
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), stored);
    Open();
    ASSERT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});
    config.Reply<::Config::TicketConfig>(test_kit::http::Reply{.status = 503});
    ::Config::TicketConfig::Clear();
    Reload();
    EXPECT_EQ(LastCode(), 503);
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});
    EXPECT_EQ(TextUnder(1, "nameText"), "John Smith");
    EXPECT_EQ(Snoozes(), stored);
}

TEST_F(HomeTicketsServiceTest, ARefusedTicketDataKeepsTheTemplateContentAndTheBoundButtons) {
    // The team's read fails: the jersey and the emblem of every player ticket.
    service.Route(pd::GetTeamPath({me}), test_kit::http::Reply{.status = 503});
    Open();
    ASSERT_EQ(Pages(), (std::vector<std::string>{"playerAnalysisPromptTicket", "playerLowEnergyTicket"}));
    EXPECT_EQ(LastCode(), 503);
    EXPECT_EQ(TextUnder(1, "nameText"), "") << "the template's content";
    EXPECT_EQ(TextUnder(2, "nameText"), "");
    TapOnPage(2, "ticketButton");
    EXPECT_EQ(Top().sceneType, SceneType::TEAM);
    Open();
    TapOnPage(1, "snoozeButton");
    EXPECT_EQ(Snoozes().size(), 1U) << "the snooze button is bound";
}

TEST_F(HomeTicketsServiceTest, SnoozingStoresTheAnswerAndTakesThePageOut) {
    const auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    Open();
    ASSERT_EQ(Pages().size(), 2U);
    TapOnPage(1, "snoozeButton");
    ExpectNothingFailed();
    ASSERT_EQ(Snoozes().size(), 1U);
    EXPECT_TRUE(endsWith(Snoozes()[0], "#305%" + Player(0))) << Snoozes()[0];
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});
    EXPECT_EQ(snap->TargetIndex(), 0) << "the page before";
    EXPECT_TRUE(Expanded());

    // A type snoozed for 0 hours is refused: nothing stored, the ticket kept.
    ServeTickets([](::Config::TicketConfigResponse& document) { (*document.Tickets)[9]->SnoozeHours = 0; });
    TapOnPage(1, "snoozeButton");
    EXPECT_EQ(LastCode(), static_cast<int>(RequestStatusCode::InvalidData));
    EXPECT_EQ(Snoozes().size(), 1U);
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});

    // The only ticket left: the carousel collapses.
    ServeTickets();
    group->SetOpacity(0.3F);
    TapOnPage(1, "snoozeButton");
    EXPECT_FALSE(Expanded());
    EXPECT_EQ(group->Opacity(), 1.0F);
    ASSERT_EQ(Snoozes().size(), 2U);
    EXPECT_TRUE(endsWith(Snoozes()[1], "#201%" + Player(0))) << Snoozes()[1];
    // Both stay snoozed.
    Reload();
    EXPECT_FALSE(Expanded());
    EXPECT_EQ(Snoozes().size(), 2U);
}

TEST_F(HomeTicketsServiceTest, AChangedSnoozeListReplacesTheStoredOneAndAnUnchangedOneIsLeft) {
    const std::string analysis = SnoozeText(Ticket::RecommendStartAnalysis(Player(0)), TimeSpan::FromHours(5));
    const std::string unused = SnoozeText(Ticket::InProgressScout(R::Id{"s1"}), TimeSpan::FromHours(5));
    const std::string energy = SnoozeText(Ticket::PlayerLowEnergy(R::Id{"anyone"}), TimeSpan::FromHours(5));
    // A text that holds nothing back is dropped.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), {analysis, unused});
    Open();
    EXPECT_EQ(Snoozes(), std::vector<std::string>{analysis});
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerLowEnergyTicket"});
    // The same texts in another order: unchanged, so the stored order stays.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), {energy, analysis});
    Reload();
    EXPECT_EQ(Snoozes(), (std::vector<std::string>{energy, analysis}));
    EXPECT_FALSE(Expanded());
}

// The last league match: won 2-1 by the user at home, the fourth game of
// the season, started `startFromNow` on the server clock.
class HomeTicketsLeagueMatchTest : public HomeTicketsServiceTest {
protected:
    std::shared_ptr<::Message::Services::Match::MatchResponse> LastMatch(TimeSpan startFromNow) {
        namespace M = ::Message::Services::Match;
        auto match = md::MatchRecord(Id("last"), ::Enum::Services::Match::MatchState::RECEIVED_RESULT,
                                     network::core::time::ServerTime::UtcNow() + startFromNow);
        md::SetSides(*match, me, Id("away"));
        match->Timestamp = network::core::time::ServerTime::UtcNow();
        match->MatchStart = md::Start(pd::Team(me, "Home FC"), pd::Team(Id("away"), "Away FC"));
        match->MatchResult = md::Score(me, 2, Id("away"), 1);
        match->League = std::make_shared<M::LeagueData>();
        match->League->RoundInSeason = 4;
        return match;
    }
    void ServeLastMatch(const std::shared_ptr<::Message::Services::Match::MatchResponse>& match) {
        md::ServeLatestFinishedLeagueMatch(service, me, match);
        if (match) md::ServeMatches(service, {match});
        ReadAnew();
    }
};

TEST_F(HomeTicketsLeagueMatchTest, TheLastLeagueMatchShowsFirstOnlyWhenItStartedAfterTheStoredTime) {
    const auto& seenKey = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
    const auto match = LastMatch(-TimeSpan::FromHours(2));
    const DateTime start = match->StartTime;
    struct Case {
        const char* name;
        std::optional<DateTime> storedTime;
        bool pairFails;
        bool shown;
        std::shared_ptr<::Message::Services::Match::MatchResponse> last;
    };
    const std::vector<Case> cases{
        {"no stored time", std::nullopt, false, false, match},
        {"a later start", start - TimeSpan::FromHours(24), false, true, match},
        {"an equal start", start, false, false, match},
        {"a failed pair", start - TimeSpan::FromHours(24), true, false, match},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceUtilities::RemovePreference(seenKey);
        if (c.storedTime) PreferenceUtilities::SetPreference(seenKey, *c.storedTime);
        // A squad of its own for each case, so the pages show this case's refresh.
        ServeSquad({pd::Member{.energy = 0.1, .shape = [&c](auto& p) { p.LastName = c.name; }}, pd::Member{}});
        ServeLastMatch(c.last);
        if (c.pairFails) service.Route(md::LatestFinishedLeagueMatchPath(me), test_kit::http::Reply{.status = 503});
        Open();
        ExpectNothingFailed();  // a failed pair included
        std::vector<std::string> expected{"playerAnalysisPromptTicket", "playerLowEnergyTicket"};
        if (c.shown) expected.insert(expected.begin(), "finishedLeagueMatchTicket");
        ASSERT_EQ(Pages(), expected);
        EXPECT_EQ(TextUnder(c.shown ? 2 : 1, "nameText"), std::string("John ") + c.name);
        if (c.shown) {
            EXPECT_EQ(TextUnder(1, "resultText"), shell::localization::LocalizationManager::Term("general/win"));
            EXPECT_EQ(TextUnder(1, "scoreText"), "2-1");
            EXPECT_NE(TextUnder(1, "roundText"), "");
        }
        if (!c.storedTime) {
            EXPECT_EQ(PreferenceUtilities::GetPreference(seenKey), start);
        }
    }
    // The league-match ticket's snooze marks it seen and refreshes without it.
    PreferenceUtilities::SetPreference(seenKey, start - TimeSpan::FromHours(24));
    ServeLastMatch(match);
    Open();
    ASSERT_EQ(Pages().front(), "finishedLeagueMatchTicket");
    TapOnPage(1, "snoozeButton");
    EXPECT_EQ(PreferenceUtilities::GetPreference(seenKey), start);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"playerAnalysisPromptTicket", "playerLowEnergyTicket"}));
    EXPECT_TRUE(Snoozes().empty()) << "not snoozed through the ticket service";
}

TEST_F(HomeTicketsLeagueMatchTest, AFailedLeagueMatchGroupIsReportedAndKeepsTheCarouselAsItWas) {
    const auto match = LastMatch(-TimeSpan::FromHours(2));
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME(),
                                       match->StartTime - TimeSpan::FromHours(24));
    ServeLastMatch(nullptr);
    Open();
    const std::vector<std::string> before{"playerAnalysisPromptTicket", "playerLowEnergyTicket"};
    ASSERT_EQ(Pages(), before);
    // A refresh of the tickets would show the new squad's.
    ServeSquad({pd::Member{.morale = 0.1}});
    // A last match without its result: the match result of the four fails.
    auto unreported = LastMatch(-TimeSpan::FromHours(2));
    unreported->MatchResult = nullptr;
    ServeLastMatch(unreported);
    const std::size_t refused = Refused();
    Reload();
    EXPECT_GT(Refused(), refused);
    EXPECT_EQ(Pages(), before);
}

// ---- a stale snooze answer ----

TEST_F(HomeTicketsServiceTest, ASnoozeWhoseViewIsNoLongerAPageRunsAFullRefresh) {
    Open();
    ASSERT_EQ(Pages().size(), 2U);
    // A player with low morale joins; only a refresh shows him.
    ServeSquad({pd::Member{.energy = 0.1}, pd::Member{}, pd::Member{.morale = 0.1}});
    ReadAnew();
    // Two presses before either answer: the second answer finds its page gone.
    engine::Button* snooze = Page(1)->snoozeButton.Get();
    ASSERT_NE(snooze, nullptr);
    snooze->OnClick().Raise();
    snooze->OnClick().Raise();
    Settle();
    ExpectNothingFailed();
    // Both answers were stored; the refresh's answer keeps one per ticket held back.
    EXPECT_EQ(Snoozes().size(), 1U);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"playerLowEnergyTicket", "playerLowMoraleTicket"}));
}

// ---- the upcoming-match alpha, the opening, events ----

TEST_F(HomeTicketsServiceTest, TheUpcomingMatchFadesBetweenPagesZeroAndOneAndIsClampedBeyond) {
    Open();
    engine->RunFrames(12);
    auto* view = test_kit::engine::FindComponent<toolkit::scroll::ScrollView>(engine->Engine(),
                                                                             kScene + ":Root/TicketContainer/Carousel");
    ASSERT_NE(view, nullptr);
    const float first = snap->GetTargetPosition(0).x;
    const float second = snap->GetTargetPosition(1).x;
    const float third = snap->GetTargetPosition(2).x;
    ASSERT_NE(first, second);
    struct Case {
        float position;
        float alpha;
    };
    for (const Case& c : {Case{first, 1.0F}, Case{first + 0.25F * (second - first), 0.75F},
                          Case{first + 0.5F * (second - first), 0.5F}, Case{second, 0.0F}, Case{third, 0.0F}}) {
        SCOPED_TRACE(c.position);
        view->SetPosition(engine::LayoutAxis::HORIZONTAL, c.position);
        engine->RunFrames(1);
        EXPECT_NEAR(group->Opacity(), c.alpha, 1e-4);
    }
}

TEST_F(HomeTicketsServiceTest, TheCarouselOpensByItselfOnceAfterTheDelay) {
    Open();
    EXPECT_FALSE(controller->FirstShown());
    engine->RunFrames(90);
    EXPECT_EQ(snap->TargetIndex(), 1);
    // Once per controller: back on page 0 it stays.
    snap->SetTarget(0, true);
    Reload();
    engine->RunFrames(90);
    EXPECT_EQ(snap->TargetIndex(), 0);
}

TEST_F(HomeTicketsServiceTest, ATransitionWithinTheDelayDropsTheOpening) {
    Open();
    screens->transitions.TransitionToScene(SceneType::TEAM);
    Settle();
    engine->RunFrames(90);
    EXPECT_EQ(snap->TargetIndex(), 0);
}

TEST_F(HomeTicketsServiceTest, AFacilityUpdateRefreshesOnlyWhileTheSceneIsEnabled) {
    Open();
    ASSERT_EQ(Pages().size(), 2U);
    ServeSquad({pd::Member{}});
    ReadAnew();
    events->OnFacilityUpdated.Trigger();
    Settle();
    EXPECT_EQ(Pages(), std::vector<std::string>{"playerAnalysisPromptTicket"});
    screens->transitions.TransitionToScene(SceneType::TEAM);
    Settle();
    ReadAnew();
    const std::size_t reads = service.RequestCount();
    events->OnFacilityUpdated.Trigger();
    Settle();
    EXPECT_EQ(service.RequestCount(), reads) << "nothing read while the scene is away";
}

TEST_F(HomeTicketsServiceTest, ThePageChangeIsLoggedAndPageZeroMakesTheFirstTicketBounce) {
    Open();
    auto* animator = test_kit::engine::FindComponent<engine::Animator>(engine->Engine(), kScene + ":Root/TicketContainer");
    ASSERT_NE(animator, nullptr);
    snap->OnSnappedToIndex.Raise(0);
    EXPECT_TRUE(animator->IsTriggerSet(BOUNCE_TRIGGER));
    EXPECT_FALSE(animator->IsTriggerSet(IDLE_TRIGGER));
    EXPECT_TRUE(log.AnyContains("Home Ticket - page 0"));
    // A tap anywhere on the peeking ticket opens the carousel, not the ticket.
    Page(1)->clickAnywhereButton.Get()->buttonCallback.Raise();
    Settle();
    EXPECT_EQ(Top().sceneType, SceneType::LEAGUE);
    EXPECT_EQ(snap->TargetIndex(), 1);
    snap->SetTarget(1, true);
    engine->RunFrames(2);
    snap->OnSnappedToIndex.Raise(1);
    EXPECT_TRUE(animator->IsTriggerSet(IDLE_TRIGGER));
    EXPECT_FALSE(animator->IsTriggerSet(BOUNCE_TRIGGER));
}

// ---- late answers ----

TEST_F(HomeTicketsServiceTest, ALaterRefreshKeepsTheEarlierOnesHeldAnswersFromItsViews) {
    // The first team read (the views' jersey and emblem) is held.
    test_kit::http::Reply held = TeamAnswer();
    held.hold = true;
    service.Route(pd::GetTeamPath({me}), std::vector{held, TeamAnswer()});
    screens->transitions.TransitionToScene(SceneType::LEAGUE);
    ASSERT_TRUE(engine->RunUntil([&] {
        loop.Pump().Tick();
        return !screens->transitions.IsInTransition() && Pages().size() == 2U && service.InFlight() == 1;
    }));
    EXPECT_EQ(TextUnder(1, "nameText"), "");
    // The players are renamed; the later refresh reuses the same views.
    ServeSquad({pd::Member{.energy = 0.1, .shape = [](auto& p) { p.FirstName = "Jack"; }},
                pd::Member{.shape = [](auto& p) { p.FirstName = "Jack"; }}});
    ReadAnew();
    controller->RefreshTickets();
    ASSERT_TRUE(engine->RunUntil([&] {
        loop.Pump().Tick();
        return TextUnder(1, "nameText") == "Jack Smith" && TextUnder(2, "nameText") == "Jack Smith";
    }));
    // The earlier refresh's answers now arrive and fill nothing.
    service.Release(1);
    Settle();
    EXPECT_EQ(TextUnder(1, "nameText"), "Jack Smith");
    EXPECT_EQ(TextUnder(2, "nameText"), "Jack Smith");
}

}  // namespace
}  // namespace game::screens::account::home_tickets::test
