// The upcoming-match screen over a signed-in account's local world: its
// scene built by its builder and opened as a popup through the shell's
// transitions, the data layer answering from the local service (routes
// replaced per test), a recording status policy, recorded analytics and
// the live match's teams set up by the data layer. The screen's timed steps
// run on frame time, so a test moves the frames on rather than waiting.

#include "game/screens/match/upcoming/upcoming_match_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/requests/match_requests.h"
#include "engine/widgets/animator.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/match/upcoming/upcoming_match_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/match/upcoming/upcoming_match_team_info.h"
#include "game/views/match/upcoming/upcoming_match_widgets.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/match/match_record_parts.h"
#include "tools/local_service/world/message_class.h"
#include "network/messages/match/match_response.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace game::screens::match::upcoming {
namespace {

using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using live_match::match::LiveMatch;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;
using shell::localization::LocalizationManager;
using Mode = UpcomingMatchDataController::Mode;
using AnalysisState = views::match::upcoming::AnalysisState;
namespace Matches = ::Message::Services::Match;

// Expected texts are looked up by key, so the tests hold in whatever language the run uses.
std::string Term(const char* key) { return LocalizationManager::Term(key); }

// An empty envelope under the given status. With 500 or 403 it is a failure; with 200 it is a
// successful answer that holds no records, which one test uses to say "no unfinished matches".
tools::local_service::Answer Failure(int status) {
    return {.status = status, .headers = {}, .body = tools::local_service::LocalService::EmptyEnvelope()};
}
// The match-maker's answer to a join: queued, no tracker.
tools::local_service::Answer Queued() {
    namespace Queue = ::Message::Services::ChallengeMatchMaker;
    const tools::local_service::world::RecordPtr records[] = {std::make_shared<Queue::ChallengeQueueResponse>()};
    return {.status = 200,
            .headers = {},
            .body = tools::local_service::world::WriteEnvelopeOf<Queue::ChallengeQueueResponse>(records)};
}

// ---- the texts and the team-value bands ----

TEST(UpcomingMatchTextsTest, TheTimerShowsHoursWithDaysMinutesAndSecondsInTwoDigits) {
    struct Case {
        TimeSpan remaining;
        const char* text;
    };
    // Two days, three hours and 61 seconds are 48 + 3 hours, one minute and one second, hence "51
    // 01 01". A hundred hours show that two digits are the least width, not a cut: the text grows
    // to "100 00 00".
    const Case cases[] = {
        {TimeSpan::FromSeconds(3600 + 5 * 60 + 9), "01 05 09"},
        {TimeSpan::FromSeconds(0), "00 00 00"},
        {TimeSpan::FromSeconds(59), "00 00 59"},
        {TimeSpan::FromDays(2) + TimeSpan::FromSeconds(3 * 3600 + 61), "51 01 01"},
        {TimeSpan::FromSeconds(100 * 3600), "100 00 00"},
    };
    for (const Case& c : cases) EXPECT_EQ(UpcomingMatchDataController::TimerText(c.remaining), c.text) << c.remaining.TotalSeconds();
}

TEST(UpcomingMatchTextsTest, TheAnalysisTimeShowsHoursAndMinutesWithoutDays) {
    const std::string term = Term("team/player/development/analysing");
    // The odd 30 seconds are dropped, not rounded up: 5:07:30 reads "05H:07M".
    EXPECT_EQ(UpcomingMatchDataController::AnalysisTimeText(TimeSpan::FromSeconds(5 * 3600 + 7 * 60 + 30)), term + " 05H:07M");
    // A day and an hour read the same as a single hour, since the days are left out rather than
    // added to the hours as the countdown does.
    EXPECT_EQ(UpcomingMatchDataController::AnalysisTimeText(TimeSpan::FromDays(1) + TimeSpan::FromSeconds(3600)), term + " 01H:00M");
    // An end already passed reads as zero, with no minus sign: 90 seconds ago would otherwise be
    // minus one minute.
    EXPECT_EQ(UpcomingMatchDataController::AnalysisTimeText(TimeSpan::FromSeconds(-90)), term + " 00H:00M");
}

TEST(UpcomingMatchTextsTest, TeamValueDifferencesFallIntoFiveBands) {
    struct Case {
        float difference;
        Mode users;
        Mode opponents;
    };
    // Both limits belong to the milder band: 5.0 is still EQUAL and 10.0 still HIGHER, while 5.5
    // and 10.5 fall into the next one. Negative differences mirror this with the sides swapped.
    // Mode has no "much lower", so at 25 the user is MUCH_HIGHER and the opponent just LOWER.
    const Case cases[] = {
        {25.0F, Mode::MUCH_HIGHER, Mode::LOWER},  {10.5F, Mode::MUCH_HIGHER, Mode::LOWER},
        {10.0F, Mode::HIGHER, Mode::LOWER},       {7.0F, Mode::HIGHER, Mode::LOWER},
        {5.5F, Mode::HIGHER, Mode::LOWER},        {5.0F, Mode::EQUAL, Mode::EQUAL},
        {0.0F, Mode::EQUAL, Mode::EQUAL},         {-5.0F, Mode::EQUAL, Mode::EQUAL},
        {-5.5F, Mode::LOWER, Mode::HIGHER},       {-7.0F, Mode::LOWER, Mode::HIGHER},
        {-10.0F, Mode::LOWER, Mode::HIGHER},      {-10.5F, Mode::LOWER, Mode::MUCH_HIGHER},
        {-25.0F, Mode::LOWER, Mode::MUCH_HIGHER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpcomingMatchDataController::MatchupOf(c.difference), (UpcomingMatchDataController::Matchup{c.users, c.opponents})) << c.difference;
    }
}

// ---- the screen ----

// The user's analysis of the opponent: none, or running until `endFromNow`.
struct Analysis {
    // When this is false the other two fields are ignored and the match gets no progress record at
    // all.
    bool started = false;
    // A negative span means the analysis is over: minus 60 seconds unclaimed is the claimable
    // state, and with `claimed` set it is the claimed one.
    TimeSpan endFromNow;
    bool claimed = false;
};

// Gives each test a freshly loaded screen and helpers that are used in a fixed order: shape the
// match in the store, open the popup with a context, then look at the widgets or move the frames
// on. The screen object outlives the closing of its popup, so a test can open it several times in
// a loop and still use the same pointer.
class UpcomingMatchScreenTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    // Collects events for the whole test, so tests that loop over cases compare with the count
    // before each case instead of expecting a single event.
    services::analytics::AnalyticsRecorder analytics;
    UpcomingMatchDataController* screen = nullptr;

    // Just the upcoming-match scene is given a builder here; the scenes it leads to are named by
    // type so that transitions to them can be followed.
    UpcomingMatchScreenTest()
        : LocalWorldScreensTest({SceneType::MATCH, SceneType::MATCH_CARD_SELECTION, SceneType::MATCH_OPPONENT_INFO},
                                {{SceneType::UPCOMING_MATCH, &BuildUpcomingMatchScene}}) {
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        // The live match's teams are static and shared by all tests of the process, so leftovers
        // of an earlier test are removed before the scenes load.
        ClearLive();
        LoadScenes();
        // Looked up once, after loading, since the object does not exist before LoadScenes.
        screen = test_kit::engine::FindComponent<UpcomingMatchDataController>(engine.Engine(), "UPCOMING_MATCH:Root");
    }
    ~UpcomingMatchScreenTest() override {
        // Work still under way is finished first; run after the clearing, it could fill the shared
        // live teams again for the next test.
        Settle();
        ClearLive();
    }
    static void ClearLive() {
        // Callbacks go first, while AllTeams still lists the teams that hold them.
        for (auto* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        LiveMatch::ClearTeams();
    }

    // The user's planned league matches in the world, earliest first.
    std::vector<std::string> PlannedMatches() {
        auto changes = world.Service().Store().Begin(world.Account());
        // A failed EXPECT and an early return take the place of ASSERT, which gtest allows only in
        // functions that return void.
        EXPECT_TRUE(changes);
        if (!changes) return {};
        // Plain pointers into `records`, valid because that list lives until the ids have been
        // copied out at the end.
        std::vector<const Matches::MatchResponse*> planned;
        const auto records = changes->All(Matches::MatchResponse::Desc());
        for (const auto& record : records) {
            const auto& match = dynamic_cast<const Matches::MatchResponse&>(*record);
            if (!Plays(match)) continue;
            if (match.Type != ::Enum::Services::Match::MatchType::LEAGUE ||
                match.State != ::Enum::Services::Match::MatchState::PLANNED)
                continue;
            planned.push_back(&match);
        }
        // Matches with the same start keep the order in which the store gave them.
        std::stable_sort(planned.begin(), planned.end(),
                         [](const auto* a, const auto* b) { return a->StartTime < b->StartTime; });
        std::vector<std::string> ids;
        for (const auto* match : planned) ids.push_back(match->Identifier.value_or(std::string()));
        return ids;
    }
    // The user's earliest planned league match in the world.
    std::string FirstMatch() {
        // The first answer is kept for the whole test. Later steps move this match's start or turn
        // it into a challenge, and a new search by start time and league type could then settle on
        // a different match.
        if (!firstMatch_.empty()) return firstMatch_;
        const std::vector<std::string> planned = PlannedMatches();
        EXPECT_FALSE(planned.empty());
        if (planned.empty()) return {};
        firstMatch_ = planned.front();
        auto changes = world.Service().Store().Begin(world.Account());
        const auto record = changes ? changes->Find(Matches::MatchResponse::Desc(), firstMatch_) : nullptr;
        if (!record) return firstMatch_;
        const auto& first = dynamic_cast<const Matches::MatchResponse&>(*record);
        // The side the user plays on is noted together with the opponent's id; both feed the
        // expectations on the home or away text and on the opponent's block.
        const bool home = first.TeamHome && first.TeamHome->Identifier == world.Account();
        userHome_ = home;
        const auto& other = home ? first.TeamAway : first.TeamHome;
        opponent_ = other ? other->Identifier.value_or(std::string()) : std::string();
        return firstMatch_;
    }
    // Either side may be absent from a record; an absent team does not count as the user's.
    bool Plays(const Matches::MatchResponse& match) const {
        return (match.TeamHome && match.TeamHome->Identifier == world.Account()) ||
               (match.TeamAway && match.TeamAway->Identifier == world.Account());
    }
    // These three are filled by FirstMatch and hold nothing useful before its first call.
    std::string firstMatch_;
    std::string opponent_;
    bool userHome_ = false;

    // The first league match starts `fromNow` from now, its start left to
    // the server unless `clientControlled`.
    void ShapeFirstMatch(TimeSpan fromNow, bool clientControlled = false, Analysis analysis = {}) {
        ShapeMatch(FirstMatch(), fromNow, clientControlled, analysis);
    }
    // The same for the match `id`, in `state`.
    void ShapeMatch(const std::string& id, TimeSpan fromNow, bool clientControlled = false, Analysis analysis = {},
                    ::Enum::Services::Match::MatchState state = ::Enum::Services::Match::MatchState::PLANNED) {
        // Reads the stored record, edits it and writes it back, so everything not named in the
        // parameters keeps its value. A failed ASSERT ends just this helper, not the test that
        // called it.
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const auto record = changes->Find(Matches::MatchResponse::Desc(), id);
        ASSERT_TRUE(record) << id;
        auto& match = dynamic_cast<Matches::MatchResponse&>(*record);
        // Counted from the moment of the call, so by the time the screen has opened slightly less
        // than `fromNow` remains.
        match.StartTime = DateTime::UtcNow() + fromNow;
        match.State = state;
        // An ended match has its result, which is what the service's lists go by.
        if (state == ::Enum::Services::Match::MatchState::FORWARD_RESULT) {
            match.MatchResult = std::make_shared<Matches::MatchResult>();
        }
        // Created only when absent, which keeps other special parameters the match may already
        // have.
        if (!match.Special) match.Special = std::make_shared<Matches::SpecialMatchParameters>();
        match.Special->ClientControlledStart = clientControlled;
        const bool home = match.TeamHome && match.TeamHome->Identifier == world.Account();
        // A reference to the record's own team pointer, so the analysis set below lands in the
        // match itself. It goes on the user's side, since it is the user's analysis of the other
        // team.
        auto& mine = home ? match.TeamHome : match.TeamAway;
        if (mine) {
            if (analysis.started) {
                auto progress = std::make_shared<Matches::AnalyzeOpponentProgress>();
                // The analysis began an hour ago in each case, so even an end 60 seconds in the
                // past lies after its start.
                progress->StartTime = DateTime::UtcNow() - TimeSpan::FromSeconds(3600);
                progress->EndTime = DateTime::UtcNow() + analysis.endFromNow;
                progress->AnalysisClaimed = analysis.claimed;
                mine->OpponentAnalysisProgress = progress;
            } else {
                // Clears what an earlier case of the same test left on the record; without this
                // "not started" could inherit a running analysis.
                mine->OpponentAnalysisProgress = nullptr;
            }
        }
        // The order counts: the change is committed and the transaction let go before the data is
        // read anew, so the re-read finds the finished record.
        changes->Put(match);
        changes->Commit(DateTime::UtcNow());
        changes.reset();
        world.ReadAnew();
    }

    // The match id travels as the context's own id, while the lock is an entry that is written
    // even when false.
    static std::shared_ptr<DataContext> MatchContext(const std::string& id, bool locked = false) {
        auto context = std::make_shared<DataContext>(id);
        context->Add(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), locked);
        return context;
    }
    // Has no match id, only the challenge to queue for, which is what sends the controller into
    // its search. The lock is set, so the close control stays hidden during it.
    static std::shared_ptr<DataContext> QueueContext(const std::string& challenge) {
        auto context = std::make_shared<DataContext>();
        context->Add(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), true);
        context->Add(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), challenge);
        return context;
    }
    // Settles before it returns, so that checks can follow directly without waiting for the load.
    void Open(std::shared_ptr<DataContext> context) {
        screens.transitions.OpenPopup(SceneType::UPCOMING_MATCH, std::move(context));
        Settle();
    }
    // Frame time moves on by `seconds`, in steps of a tenth.
    void Pass(double seconds) {
        // 116 seconds become 1160 frames. The count is cut to a whole number, so less than a tenth
        // of a second runs no frame at all.
        engine.RunFrames(static_cast<int>(seconds * 10.0), TimeSpan::FromSeconds(0.1));
        Settle();
    }

    // Asks for visibility through all parents: a mark that is on under a hidden button counts as
    // not shown, and so does a null object.
    static bool ActiveObject(const engine::SceneObject* object) { return object != nullptr && object->IsActiveInHierarchy(); }
    template <class C>
    static bool ActiveComponent(const engine::Handle<C>& component) {
        return component && component->Object().IsActiveInHierarchy();
    }
    static std::string TextOf(const engine::Handle<engine::TextLabel>& label) { return label ? label->Text() : "<none>"; }
    bool Top(SceneType type) const { return screens.transitions.CurrentSceneType() == type; }
    bool OnStack(const std::string& name) const {
        const auto stack = screens.Stack();
        return std::find(stack.begin(), stack.end(), name) != stack.end();
    }
    std::vector<services::analytics::AnalyticsEvent> EventsNamed(const std::string& name) const {
        std::vector<services::analytics::AnalyticsEvent> named;
        for (const auto& event : analytics.Events())
            if (event.name == name) named.push_back(event);
        return named;
    }
    // Shortcuts through the scene's handles; they need `screen` to have been found.
    views::match::upcoming::UpcomingMatchTeamInfo& Users() const { return *screen->usersTeamInfo; }
    views::match::upcoming::UpcomingMatchTeamInfo& Opponents() const { return *screen->opponentsTeamInfo; }
};

// Follows one league match from opening to kick-off. With 120 seconds to go the padded start is
// still about 90 seconds ahead and the card selection is open; 116 seconds later under five
// remain, and six more carry it past the start.
TEST_F(UpcomingMatchScreenTest, ALeagueMatchShowsBothBlocksTitleRoundArenaAndCountsDownIntoTheLiveMatch) {
    ASSERT_NE(screen, nullptr);
    ShapeFirstMatch(TimeSpan::FromSeconds(120));
    Open(MatchContext(FirstMatch()));

    ASSERT_TRUE(Top(SceneType::UPCOMING_MATCH));
    EXPECT_EQ(screen->UpcomingMatchGUID(), FirstMatch());
    EXPECT_FALSE(screen->IsWaitingForManualStart());
    EXPECT_FALSE(TextOf(screen->matchTitleText).empty()) << "the league's name";
    const std::string roundTerm = Term("match/round_x");
    // The round term holds a placeholder, so only the part before the first brace is compared. The
    // next check makes sure the placeholder was really filled in.
    EXPECT_EQ(TextOf(screen->roundText).substr(0, roundTerm.find('{')), roundTerm.substr(0, roundTerm.find('{')));
    EXPECT_NE(TextOf(screen->roundText), roundTerm);
    EXPECT_TRUE(ActiveComponent(screen->timer));
    const std::string shown = TextOf(screen->timer->TextElement);
    // "HH MM SS" is eight characters, and with less than an hour left it starts with "00 ".
    EXPECT_EQ(shown.size(), 8U) << shown;
    EXPECT_EQ(shown.substr(0, 3), "00 ") << shown;
    EXPECT_TRUE(ActiveComponent(screen->cardSelectButton)) << "more than five seconds left";
    EXPECT_TRUE(ActiveObject(screen->closeButton.Get())) << "the padded start is still ahead";
    EXPECT_TRUE(ActiveComponent(screen->leagueEmblem));
    EXPECT_FALSE(TextOf(Users().teamNameText).empty());
    // The live match was joined: the opponent's block and the arena follow.
    EXPECT_EQ(screen->UpcomingMatchOpponentGUID(), opponent_);
    EXPECT_FALSE(TextOf(Opponents().teamNameText).empty());
    EXPECT_EQ(TextOf(screen->homeOrAwayText), Term(userHome_ ? "match/home" : "match/away"));
    EXPECT_FALSE(TextOf(screen->arenaNameText).empty());
    // Remembered so that a second showing of this match can skip the full reveal.
    EXPECT_EQ(screen->LastRevealedMatchGUID(), FirstMatch());
    EXPECT_TRUE(Opponents().animator->IsTriggerSet(views::match::upcoming::UpcomingMatchTeamInfo::FOUND_OPPONENT_LEAGUE_ANIMATION_TRIGGER));
    EXPECT_EQ(Refusals(), 0U);

    Pass(116.0);
    EXPECT_FALSE(ActiveComponent(screen->cardSelectButton)) << "closed five seconds before the start";
    EXPECT_TRUE(Top(SceneType::UPCOMING_MATCH));
    Pass(6.0);
    ASSERT_TRUE(Top(SceneType::MATCH));
    const auto& context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), FirstMatch());
    // Starts as true, the opposite of what is expected, so the value read must come from the
    // context.
    bool joinInProgress = true;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::Match::JOIN_IN_PROGRESS(), joinInProgress));
    EXPECT_FALSE(joinInProgress);

    // The live teams' callbacks were cleared: a later set-up reaches nothing.
    LiveMatch::OpponentsTeam().TryTriggerCallback(LiveMatch::OpponentsTeam().OnTeamSetup, std::string("someone-else"));
    Settle();
    EXPECT_EQ(screen->UpcomingMatchOpponentGUID(), opponent_);
}

TEST_F(UpcomingMatchScreenTest, NearTheStartTheCardButtonIsHiddenAndAPastStartOpensTheMatchAtOnce) {
    struct Case {
        const char* name;
        double fromNow;
        bool started;
    };
    // Exactly the card-close period left is no longer more than it.
    for (const Case& c : {Case{"start passed", -30.0, true}, Case{"five seconds left", 5.0, false}}) {
        SCOPED_TRACE(c.name);
        ShapeFirstMatch(TimeSpan::FromSeconds(c.fromNow));
        Open(MatchContext(FirstMatch()));
        // Holds in both cases for one reason: the button needs strictly more than five seconds.
        EXPECT_FALSE(ActiveComponent(screen->cardSelectButton));
        EXPECT_LE(screen->SecondsRemaining(), 5.0);
        EXPECT_EQ(Top(SceneType::MATCH), c.started);
        if (!c.started) {
            // Six seconds of frames outlast the five that were left, so the countdown itself must
            // have opened the match.
            Pass(6.0);
            EXPECT_TRUE(Top(SceneType::MATCH));
        }
        // Puts the shared screen back to closed, so the next case goes through a full opening
        // again.
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

// A match closed after its end (its watchdog gave up on the summary) comes
// back to the screen it was started from: started again it would close again.
TEST_F(UpcomingMatchScreenTest, AnEndedMatchIsNotStartedAgainAndTheNextMatchIsShownInstead) {
    // The order is taken before any shaping: once ended, the first match is no longer planned and
    // would drop out of the list.
    const std::vector<std::string> planned = PlannedMatches();
    ASSERT_GE(planned.size(), 2u);
    const std::string& ended = planned[0];
    // An hour ahead, so that the next match cannot reach its own start while the test runs and be
    // mistaken for a start of the ended one.
    ShapeMatch(planned[1], TimeSpan::FromHours(1));
    ShapeMatch(ended, TimeSpan::FromMinutes(-10), false, {}, ::Enum::Services::Match::MatchState::FORWARD_RESULT);
    Open(MatchContext(ended));
    EXPECT_FALSE(Top(SceneType::MATCH));
    EXPECT_EQ(screen->UpcomingMatchGUID(), planned[1]);
    EXPECT_TRUE(ActiveComponent(screen->timer)) << "the next match counts down";
    // Two seconds of frames give a delayed start the chance to show itself; the screen has to stay
    // on top.
    Pass(2.0);
    EXPECT_TRUE(Top(SceneType::UPCOMING_MATCH));
}

TEST_F(UpcomingMatchScreenTest, TheCloseControlShowsOnlyWhenNotLockedAndThePaddedStartIsAhead) {
    struct Case {
        const char* name;
        bool locked;
        double fromNow;
        bool shown;
    };
    // The first two cases have the same start and differ in the lock alone, so the lock is what
    // hides the control. With 20 seconds left the padded start was 10 seconds ago, which hides it
    // without a lock.
    const Case cases[] = {
        {"locked", true, 600.0, false},
        {"padded start ahead", false, 600.0, true},
        // The padding moves the start 30 seconds earlier: already passed.
        {"padded start passed", false, 20.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeFirstMatch(TimeSpan::FromSeconds(c.fromNow));
        Open(MatchContext(FirstMatch(), c.locked));
        EXPECT_EQ(ActiveObject(screen->closeButton.Get()), c.shown);
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(UpcomingMatchScreenTest, RefusedRequestsGoToThePolicyAndShowNoTitleAndNoCountdown) {
    ShapeFirstMatch(TimeSpan::FromSeconds(600));
    // The policy refuses every handled request, as it does a failed one.
    policy.ScriptAnswer(false);
    Open(MatchContext(FirstMatch()));
    // Shows that the failures were handed to the policy and not swallowed by the screen.
    EXPECT_FALSE(policy.Calls().empty());
    EXPECT_EQ(TextOf(screen->matchTitleText), "");
    EXPECT_EQ(TextOf(screen->roundText), "");
    EXPECT_FALSE(ActiveComponent(screen->timer));
    EXPECT_FALSE(ActiveComponent(screen->cardSelectButton));
    EXPECT_EQ(TextOf(Users().teamNameText), "") << "its group was refused too";
    EXPECT_FALSE(ActiveComponent(screen->leagueEmblem));
    // Frames pass to show that no start was scheduled for a match that never loaded.
    Pass(1.0);
    EXPECT_TRUE(Top(SceneType::UPCOMING_MATCH));
}

TEST_F(UpcomingMatchScreenTest, WithoutAnUnfinishedMatchTheScreenShowsTheUsersBlockAndNothingMore) {
    // Status 200 with an empty envelope: the request succeeds and there is simply no match, which
    // is a different path from a refused request.
    world.Service().Replace("GET", "/api/match/getunfinishedmatches/" + world.Account(),
                            [](const tools::local_service::Request&) { return Failure(200); });
    world.ReadAnew();
    // With no context there is neither a match id nor a challenge, so the controller looks for the
    // next match itself and finds none.
    Open(nullptr);
    EXPECT_EQ(TextOf(screen->matchTitleText), "");
    EXPECT_FALSE(ActiveComponent(screen->timer));
    EXPECT_FALSE(ActiveComponent(screen->cardSelectButton));
    EXPECT_FALSE(ActiveComponent(screen->analyseOpponentButton));
    // The user's own block does not depend on a match being found.
    EXPECT_FALSE(TextOf(Users().teamNameText).empty());
    EXPECT_EQ(TextOf(Opponents().teamNameText), "");
    Pass(1.0);
    EXPECT_TRUE(Top(SceneType::UPCOMING_MATCH));
}

TEST_F(UpcomingMatchScreenTest, AManualStartWithoutAMatchOrWhenNotWaitingAnswersFalseAndSendsNothing) {
    int forced = 0;
    // The replaced route counts the requests, so the test can tell "answered false" from "answered
    // false but asked the server anyway".
    world.Service().Replace("POST", "/api/match/forcestartmatch/" + FirstMatch(), [&forced](const tools::local_service::Request&) {
        ++forced;
        return Failure(500);
    });
    // Called before the screen is opened, while its match id is still empty.
    EXPECT_FALSE(screen->TryManualMatchStart()) << "no match id";
    ShapeFirstMatch(TimeSpan::FromSeconds(600));
    Open(MatchContext(FirstMatch()));
    ASSERT_EQ(screen->UpcomingMatchGUID(), FirstMatch());
    ASSERT_FALSE(screen->IsWaitingForManualStart());
    EXPECT_FALSE(screen->TryManualMatchStart()) << "not waiting";
    // Any request sent by the calls above gets its chance to arrive before the count is checked.
    Settle();
    EXPECT_EQ(forced, 0);
}

TEST_F(UpcomingMatchScreenTest, AClientControlledMatchWaitsWithoutTimerAndAsksTheServerToStartIt) {
    int forced = 0;
    // Answering 500 keeps the match unstarted, so the waiting state can be looked at after the
    // request has gone out.
    world.Service().Replace("POST", "/api/match/forcestartmatch/" + FirstMatch(), [&forced](const tools::local_service::Request&) {
        ++forced;
        return Failure(500);
    });
    // Three seconds is inside the five-second card period and shorter than the five seconds passed
    // below. An ordinary match would hide the card button and open the live match; this one must
    // do neither.
    ShapeFirstMatch(TimeSpan::FromSeconds(3), true);
    Open(MatchContext(FirstMatch()));
    EXPECT_TRUE(screen->IsWaitingForManualStart());
    EXPECT_FALSE(ActiveComponent(screen->timer));
    EXPECT_TRUE(ActiveComponent(screen->cardSelectButton)) << "shown while waiting, whatever the time";
    EXPECT_EQ(forced, 1) << "outside the tutorial the screen starts it";
    Pass(5.0);
    EXPECT_TRUE(Top(SceneType::UPCOMING_MATCH)) << "no countdown while waiting";
}

// Opens the same match twice on one screen object. The controller keeps the last revealed id when
// its popup closes, so the second opening takes the short reveal.
TEST_F(UpcomingMatchScreenTest, TheSameMatchShownAgainWhileTheScreenLivesRevealsTheOpponentInstantly) {
    ShapeFirstMatch(TimeSpan::FromSeconds(600));
    using Info = views::match::upcoming::UpcomingMatchTeamInfo;
    Open(MatchContext(FirstMatch()));
    EXPECT_TRUE(Opponents().animator->IsTriggerSet(Info::FOUND_OPPONENT_LEAGUE_ANIMATION_TRIGGER));
    // Checked on the first opening too, since otherwise the final check could pass on a trigger
    // that had been set from the start.
    EXPECT_FALSE(Opponents().animator->IsTriggerSet(Info::SHOW_ALREADY_REVEALED_OPPONENT_ANIMATION_TRIGGER));
    screens.transitions.CloseAllPopups();
    Settle();
    Open(MatchContext(FirstMatch()));
    EXPECT_TRUE(Opponents().animator->IsTriggerSet(Info::SHOW_ALREADY_REVEALED_OPPONENT_ANIMATION_TRIGGER));
}

TEST_F(UpcomingMatchScreenTest, TheAnalysisStateDecidesTheButtonItsMarkTheTimeAndWhetherTheValuesShow) {
    struct Case {
        const char* name;
        Analysis analysis;
        AnalysisState state;
        bool buttonEnabled;
        int mark;  // the shown mark: not started, in progress, claimable, claimed
    };
    // Half an hour above five hours, so the moments spent opening the screen cannot tip the text
    // from "05H" to "04H".
    const TimeSpan hours = TimeSpan::FromSeconds(5 * 3600 + 30 * 60);
    // Each case differs in the analysis record only. The claimable and claimed cases share the
    // same passed end and are told apart by the claimed flag. The claimed button stays visible but
    // is disabled.
    const Case cases[] = {
        {"not started", {}, AnalysisState::NOT_STARTED, true, 0},
        {"in progress", {true, hours, false}, AnalysisState::IN_PROGRESS, true, 1},
        {"claimable", {true, TimeSpan::FromSeconds(-60), false}, AnalysisState::CLAIMABLE, true, 2},
        {"claimed", {true, TimeSpan::FromSeconds(-60), true}, AnalysisState::CLAIMED, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeFirstMatch(TimeSpan::FromSeconds(600), false, c.analysis);
        world.ReadAnew();
        Open(MatchContext(FirstMatch()));
        EXPECT_EQ(screen->AnalyseOpponentData().AnalysisState(), c.state);
        ASSERT_TRUE(ActiveComponent(screen->analyseOpponentButton));
        EXPECT_EQ(screen->analyseOpponentButton->Active(), c.buttonEnabled);
        const engine::Handle<engine::SceneObject>* marks[] = {&screen->analysisNotStartedObject, &screen->analysisInProgressObject,
                                                              &screen->analysisClaimableObject, &screen->analysisClaimedObject};
        // Exactly one mark may be on, so the other three are checked as well.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ActiveObject(marks[i]->Get()), i == c.mark) << "mark " << i;
        if (c.state == AnalysisState::IN_PROGRESS) {
            const std::string time = TextOf(screen->analysisTimeText);
            // rfind with position 0 tests whether the text begins with the term, as it can match
            // nowhere else.
            EXPECT_EQ(time.rfind(Term("team/player/development/analysing"), 0), 0U) << time;
            EXPECT_NE(time.find("05H:"), std::string::npos) << time;
            // The cost is compared with the figure the loaded analysis data gives, so the test
            // holds no price of its own.
            EXPECT_EQ(TextOf(screen->analysisCostText),
                      std::to_string(screen->AnalyseOpponentData().CurrentAnalysisFinishCoinCost()));
        }
        const bool claimed = c.state == AnalysisState::CLAIMED;
        // One comparison covers both directions: a question mark before the claim, and anything
        // else after it.
        EXPECT_EQ(TextOf(Opponents().teamValuesWidget->attackValueText) == "?", !claimed) << "values unknown until claimed";
        EXPECT_EQ(ActiveObject(Opponents().Button()), claimed);
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

// The match record with the user's analysis shaped, as the service answers a press.
TEST_F(UpcomingMatchScreenTest, EachAnalysisPressSendsItsRequestAndRefreshesTheState) {
    struct Case {
        const char* name;
        Analysis before;
        Analysis after;
        const char* route;
        const char* event;  // logged after a successful press, if any
        AnalysisState shown;
    };
    const TimeSpan hour = TimeSpan::FromSeconds(3600);
    // `before` is what the screen opens with and `after` what the server answers. Finishing early
    // leads to CLAIMABLE, not CLAIMED: the end moves to a second ago but the result has not been
    // claimed. Claiming logs no event here, hence the null name.
    const Case cases[] = {
        {"start", {}, {true, hour, false}, "startopponentanalysis", "match_analyseOpponentStart", AnalysisState::IN_PROGRESS},
        {"finish", {true, hour, false}, {true, TimeSpan::FromSeconds(-1), false}, "finishopponentanalysis",
         "match_analyseOpponentFinish", AnalysisState::CLAIMABLE},
        {"claim", {true, TimeSpan::FromSeconds(-60), false}, {true, TimeSpan::FromSeconds(-60), true},
         "claimopponentanalysis", nullptr, AnalysisState::CLAIMED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeFirstMatch(TimeSpan::FromSeconds(600), false, c.before);
        world.ReadAnew();
        Open(MatchContext(FirstMatch()));
        // The service's answer: the record after the press.
        ShapeFirstMatch(TimeSpan::FromSeconds(600), false, c.after);
        std::string answer;
        {
            // The scope lets the transaction go as soon as the answer has been written from the
            // stored record.
            auto changes = world.Service().Store().Begin(world.Account());
            ASSERT_TRUE(changes);
            const tools::local_service::world::RecordPtr records[] = {changes->Find(Matches::MatchResponse::Desc(), FirstMatch())};
            ASSERT_TRUE(records[0]);
            answer = tools::local_service::world::WriteEnvelopeOf<Matches::MatchResponse>(records);
        }
        // The replaced route stays with the service after this pass of the loop, so the handler
        // shares the counter and holds its own copy of the answer.
        auto presses = std::make_shared<int>(0);
        world.Service().Replace("POST", std::string("/api/match/") + c.route, [presses, answer](const tools::local_service::Request&) {
            ++*presses;
            return tools::local_service::Answer{.status = 200, .headers = {}, .body = answer};
        });
        // Events add up over the cases, so the press is judged by one more than before.
        const std::size_t logged = c.event != nullptr ? EventsNamed(c.event).size() : 0;
        screen->AnalyseOpponentButtonPressed();
        Settle();
        // Some presses ask for confirmation first. The first button of the popup is taken as the
        // one that confirms; without a popup the request has already gone out.
        if (Top(SceneType::GENERIC_POPUP)) {
            // The coins are confirmed first.
            const auto settings = screens.TopSettings();
            ASSERT_FALSE(settings.Buttons.empty());
            ASSERT_TRUE(settings.Buttons.front().Callback);
            settings.Buttons.front().Callback();
            Settle();
        }
        // Exactly one request for a press, with or without the confirmation in between.
        EXPECT_EQ(*presses, 1);
        if (c.event != nullptr) { EXPECT_EQ(EventsNamed(c.event).size(), logged + 1); }
        EXPECT_EQ(screen->AnalyseOpponentData().AnalysisState(), c.shown);
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(UpcomingMatchScreenTest, AChallengeMatchShowsItsTitleAndTheOpponentsValuesWithoutAnalysis) {
    ShapeFirstMatch(TimeSpan::FromSeconds(600));
    {
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const auto record = changes->Find(Matches::MatchResponse::Desc(), FirstMatch());
        ASSERT_TRUE(record);
        auto& match = dynamic_cast<Matches::MatchResponse&>(*record);
        // The league match is turned into a blitz challenge in place. Its id was cached by the
        // shaping call above, so FirstMatch still finds it although it is no longer a league
        // match.
        match.Type = ::Enum::Services::Match::MatchType::CHALLENGE;
        match.Challenge = std::make_shared<Matches::ChallengeData>();
        match.Challenge->Challenge = std::make_shared<Matches::Challenge>();
        match.Challenge->Challenge->Identifier = "blitz-weekend";
        match.Challenge->Challenge->Type = ::Enum::Services::Match::ChallengeType::BLITZ;
        changes->Put(match);
        changes->Commit(DateTime::UtcNow());
    }
    // Comes after the block, when the change is committed and the transaction is gone.
    world.ReadAnew();
    Open(MatchContext(FirstMatch()));
    EXPECT_EQ(TextOf(screen->matchTitleText), Term("match/challenge_game"));
    EXPECT_EQ(TextOf(screen->roundText), "");
    EXPECT_FALSE(ActiveComponent(screen->analyseOpponentButton)) << "no analysis for a challenge";
    // A challenge has no analysis to claim, so the opponent's numbers are shown at once instead of
    // question marks.
    EXPECT_NE(TextOf(Opponents().teamValuesWidget->attackValueText), "?") << "the values are revealed";
    EXPECT_NE(TextOf(Opponents().teamValuesWidget->headerText), "");
    // The general reveal trigger, where a league match sets the league one.
    EXPECT_TRUE(Opponents().animator->IsTriggerSet(views::match::upcoming::UpcomingMatchTeamInfo::FOUND_OPPONENT_ANIMATION_TRIGGER));
}

// ---- queueing for a blitz ----

const std::string BLITZ = "blitz-weekend";
// The route each queueing test replaces to decide how the match-maker answers the join.
const std::string JOIN = "/api/challengematchmaker/joinchallengematchmaker";

// The join succeeds but no match is ever announced, so the search runs into its 30-second limit;
// 31 seconds of frames are enough to pass it.
TEST_F(UpcomingMatchScreenTest, QueueingSearchesWithTheChallengeTitleAndTimesOutAfterThirtySeconds) {
    world.Service().Replace("POST", JOIN, [](const tools::local_service::Request&) { return Queued(); });
    Open(QueueContext(BLITZ));
    ASSERT_TRUE(Top(SceneType::UPCOMING_MATCH));
    EXPECT_EQ(TextOf(screen->matchTitleText), Term("match/challenge_game"));
    EXPECT_EQ(TextOf(screen->roundText), "");
    // Looks at the emblem's own switch, not its parents, because it is the search that turns this
    // one object off.
    EXPECT_FALSE(Opponents().teamEmblem->Object().IsActiveSelf()) << "the search hides the real emblem";
    EXPECT_TRUE(Opponents().animator->IsTriggerSet(views::match::upcoming::UpcomingMatchTeamInfo::SEARCH_OPPONENT_ANIMATION_TRIGGER));
    EXPECT_FALSE(ActiveObject(screen->closeButton.Get())) << "queueing locks the user in";
    EXPECT_EQ(Refusals(), 0U);

    // Nothing may be cancelled before the time has run out, otherwise the single event counted
    // below could be an early one.
    EXPECT_TRUE(EventsNamed("match_cancelMatchmaking").empty());
    Pass(31.0);
    EXPECT_FALSE(OnStack("UPCOMING_MATCH"));
    const auto cancelled = EventsNamed("match_cancelMatchmaking");
    ASSERT_EQ(cancelled.size(), 1U);
    ASSERT_EQ(cancelled[0].parameters.size(), 2U);
    EXPECT_EQ(cancelled[0].parameters[0], (std::pair<std::string, std::string>{"cancelReason", "time"}));
    // Only the parameter's name is checked, since its value depends on how long the search really
    // took.
    EXPECT_EQ(cancelled[0].parameters[1].first, "searchTime");
}

TEST_F(UpcomingMatchScreenTest, AFailedJoinCancelsWithErrorAndAForbiddenOneShowsTheMaintenancePopup) {
    struct Case {
        const char* name;
        int status;
        bool maintenance;
    };
    // The two failures part ways: 500 cancels the search with the reason "error" and closes the
    // screen, while 403 shows the maintenance popup and logs no cancellation.
    for (const Case& c : {Case{"refused", 500, false}, Case{"forbidden", 403, true}}) {
        SCOPED_TRACE(c.name);
        const std::size_t before = EventsNamed("match_cancelMatchmaking").size();
        world.Service().Replace("POST", JOIN, [status = c.status](const tools::local_service::Request&) { return Failure(status); });
        Open(QueueContext(BLITZ));
        auto cancelled = EventsNamed("match_cancelMatchmaking");
        // Drops the events of the earlier case, so index 0 below belongs to this one.
        cancelled.erase(cancelled.begin(), cancelled.begin() + static_cast<std::ptrdiff_t>(before));
        if (c.maintenance) {
            EXPECT_TRUE(cancelled.empty());
            EXPECT_TRUE(Top(SceneType::GENERIC_POPUP));
            const auto texts = screens.TextsOf(screens.TopSettings());
            const bool named = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
                // Just the first eight characters of the term are looked for, so the rest of the
                // popup's text is free to differ.
                return text.find(Term("information/server_status/expected_to_be_back").substr(0, 8)) != std::string::npos;
            });
            EXPECT_TRUE(named);
        } else {
            ASSERT_EQ(cancelled.size(), 1U);
            EXPECT_EQ(cancelled[0].parameters[0], (std::pair<std::string, std::string>{"cancelReason", "error"}));
            EXPECT_FALSE(OnStack("UPCOMING_MATCH"));
        }
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(UpcomingMatchScreenTest, AFoundMatchIsShownWithoutJoiningAndEndsTheQueuesTimeOut) {
    world.Service().Replace("POST", JOIN, [](const tools::local_service::Request&) { return Queued(); });
    // Ten minutes ahead: after the 31 seconds below the match is still counting down, which is the
    // situation where a late time-out could do harm.
    ShapeFirstMatch(TimeSpan::FromSeconds(600));
    Open(QueueContext(BLITZ));
    // Clears what opening the screen may have set up, so the check on joining starts from a known
    // state.
    ClearLive();
    // The live match keeps the id of the last match set up in this process.
    const auto setUpBefore = LiveMatch::MatchId();
    // Stands in for the match-maker's announcement, which reaches the screen through its event
    // subscription.
    client_data::events::SubscribableEventManager::OnChallengeMatchFound().TriggerEvent(FirstMatch());
    Settle();
    EXPECT_EQ(screen->UpcomingMatchGUID(), FirstMatch());
    EXPECT_TRUE(ActiveComponent(screen->timer));
    EXPECT_EQ(LiveMatch::MatchId(), setUpBefore) << "a found match is not joined again here";
    // Goes past the 30 seconds of the queue. A time-out still in force would close the screen and
    // log a cancellation, and both are ruled out below.
    Pass(31.0);
    EXPECT_TRUE(Top(SceneType::UPCOMING_MATCH)) << "the time-out of the queue changes nothing now";
    EXPECT_TRUE(EventsNamed("match_cancelMatchmaking").empty());
}

// Calls CancelMatch directly under two different popups. Settings on top makes it do nothing; the
// opponent's line-up counts as part of the pre-match flow, so there the cancellation goes through.
TEST_F(UpcomingMatchScreenTest, TheTimeOutOnlyCancelsWhileAPreMatchSceneIsCurrent) {
    world.Service().Replace("POST", JOIN, [](const tools::local_service::Request&) { return Queued(); });
    Open(QueueContext(BLITZ));
    // The test runs the time-out's step itself.
    screen->StopAllRoutines();
    // Another popup over the screen: the time-out finds no pre-match scene.
    screens.transitions.OpenPopup(SceneType::SETTINGS);
    Settle();
    // The screen is still on the stack but not on top, and the call must leave both the stack and
    // the analytics alone.
    screen->CancelMatch("time");
    Settle();
    EXPECT_TRUE(EventsNamed("match_cancelMatchmaking").empty());
    EXPECT_TRUE(OnStack("UPCOMING_MATCH"));
    screens.transitions.ClosePopup();
    Settle();
    screens.transitions.OpenPopup(SceneType::MATCH_OPPONENT_INFO);
    Settle();
    screen->CancelMatch("time");
    Settle();
    // The count is one over the whole test, which also confirms that the first call logged nothing
    // late. The screen leaves the stack even though another popup was lying over it.
    EXPECT_EQ(EventsNamed("match_cancelMatchmaking").size(), 1U);
    EXPECT_FALSE(OnStack("UPCOMING_MATCH"));
}

}  // namespace
}  // namespace game::screens::match::upcoming
