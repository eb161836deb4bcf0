// The match summary's root over a signed-in account's local world: its scene
// built by its builder and opened as a popup through the shell's
// transitions, the data layer answering from the local service (routes
// replaced per test), a recording status policy and recorded analytics.

#include "game/screens/match/summary/match_summary_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/match/summary/match_summary_world_fixture.h"
#include "game/screens/match/summary/match_summary_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/services/rating/rating_popup_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/service_texts.h"
#include "tools/local_service/world/seed.h"

namespace game::screens::match::summary {
namespace {

namespace M = ::Message::Services::Match;
namespace Players = ::Message::Services::Player;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using services::rating::RatingPopupManager;
using shell::localization::LocalizationManager;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using test::MatchSummaryWorldTest;
using test::Opening;
using test::Refusal;

// A seeded bot of the account's league.
using test::OPPONENT;
// Store writes this identifier into every challenge match, whatever its challenge type, and the
// play-again tests expect the same value back under QUEUE_CHALLENGE_GUID.
const std::string CHALLENGE = "challenge-blitz";

std::string Term(const char* key) { return LocalizationManager::Term(key); }


// Each test follows the same path: shape the account's world, store a match, open the summary on
// its id, then read the controller, the scene stack and the recorded calls. The helpers that write
// commit their change set and make the world read anew before returning, so they belong before
// Open.
class MatchSummaryScreenTest : public MatchSummaryWorldTest {
public:
    // As a member it is constructed before the constructor body runs, so it is already in place
    // when the scenes load.
    services::analytics::AnalyticsRecorder analytics;
    // Not owned by the fixture. The constructor looks it up once, and every case of a looping test
    // reuses the same component, so state left by one opening meets the next.
    MatchSummaryDataController* screen = nullptr;

    // The scenes must be loaded before the lookup, because the component lives in one of them. The
    // rating request count is static and would otherwise carry over from an earlier test.
    MatchSummaryScreenTest() {
        LoadScenes();
        screen = test_kit::engine::FindComponent<MatchSummaryDataController>(engine.Engine(), "MATCH_SUMMARY:Root");
        RatingPopupManager::ResetRequests();
    }

    // Every player rested and content, `injured` of them injured.
    void ShapeSquad(int injured, float energyAndMorale = 1.0F) {
        // ASSERT_TRUE in a helper leaves only the helper, so a failure here marks the test as
        // failed while its body goes on.
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        // One reading of the clock serves the injuries and the commit, so they agree on what is
        // current.
        const DateTime now = DateTime::UtcNow();
        int count = 0;
        for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
            auto& player = dynamic_cast<Players::PlayerResponse&>(*record);
            player.Energy = energyAndMorale;
            player.Morale = energyAndMorale;
            // A new empty list replaces the old effects, so a later call with fewer injuries heals
            // the players. In the play-again check the second case injures one player and the
            // third, with 0, clears him again.
            player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<Players::StatusEffectData>>>();
            // The counter rises for each player, injured or not. With `injured` at 1 the first
            // player passes 0 < 1 and the second fails 1 < 1; a number above the squad's size
            // simply injures everyone.
            if (count++ < injured) {
                auto injury = std::make_shared<Players::StatusEffectData>();
                injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
                // The injury began a day ago and ends five days ahead, so it is running at
                // whatever moment the test reads it.
                injury->StartTime = now - TimeSpan::FromDays(1);
                injury->EndTime = now + TimeSpan::FromDays(5);
                player.StatusEffects->push_back(std::move(injury));
            }
            changes->Put(player);
        }
        // The order matters: the changes are committed, the change set is released, and only then
        // does the world read anew, so that it meets the new squad.
        changes->Commit(now);
        changes.reset();
        world.ReadAnew();
    }
    // Asks for the configured block time instead of fixing a number, so the near-league test can
    // derive its start times from it. A failed request is recorded but the value is still
    // returned, which is why the caller also checks that it is above zero.
    float NearLeagueBlockSeconds() {
        auto [status, seconds] = world.Answer<RequestStatus, float>([](auto callback) {
            client_data::league::LeagueRequests::RequestGetConfigNearLeagueChallengeBlockTime(callback);
        });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return seconds;
    }
    // The user's planned league matches all start `fromNow` from now, with a
    // start the server counts down to.
    void ShapeLeagueMatches(TimeSpan fromNow) {
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const DateTime now = DateTime::UtcNow();
        // Goes through all match records, not those owned by the account, and picks the user's
        // matches by their sides, since the account may play at home or away.
        for (const auto& record : changes->All(M::MatchResponse::Desc())) {
            auto& match = dynamic_cast<M::MatchResponse&>(*record);
            const bool mine = (match.TeamHome && match.TeamHome->Identifier == world.Account()) ||
                              (match.TeamAway && match.TeamAway->Identifier == world.Account());
            // Played matches written by Store are in the state RECEIVED_RESULT, so they keep their
            // start; so do matches between other teams.
            if (!mine || match.Type != MatchType::LEAGUE || match.State != MatchState::PLANNED) continue;
            match.StartTime = now + fromNow;
            // Parameters are created only when the match has none, so existing ones keep their
            // other values and lose only the client-controlled start.
            if (!match.Special) match.Special = std::make_shared<M::SpecialMatchParameters>();
            match.Special->ClientControlledStart = false;
            changes->Put(match);
        }
        changes->Commit(now);
        changes.reset();
        world.ReadAnew();
    }

    // Stores a played match between `home` and `away`; a challenge gets a
    // challenge of `challengeType`. The id.
    std::string Store(MatchType type, ChallengeType challengeType = ChallengeType::BLITZ,
                      const std::string& home = {}, const std::string& away = OPPONENT, std::string id = {}) {
        // A generated id takes the next number, so several stored matches in one test stay apart.
        // An id passed in is used as it stands and does not advance the counter.
        if (id.empty()) id = "played-" + std::to_string(++stored);
        // An empty `home` means the account's own team, so by default the match is the user's home
        // match against OPPONENT.
        const std::string homeTeam = home.empty() ? world.Account() : home;
        auto changes = world.Service().Store().Begin(world.Account());
        // ASSERT_TRUE cannot be used here because it returns void from a function that returns a
        // string. The failure is recorded and the next line leaves by hand.
        EXPECT_TRUE(changes);
        if (!changes) return id;
        // Yields null when no record is found or when the record is not a team, as the cast passes
        // a null pointer through.
        const auto team = [&](const std::string& teamId) {
            return std::dynamic_pointer_cast<::Message::Services::Team::TeamResponse>(
                changes->Find(::Message::Services::Team::TeamResponse::Desc(), teamId));
        };
        using namespace test_kit::match_data;
        // The match starts one day after the seed's base time, not relative to the real clock, so
        // its start does not depend on when the test runs.
        auto match = MatchRecord(id, MatchState::RECEIVED_RESULT,
                                 tools::local_service::world::SeedBaseTime() + TimeSpan::FromDays(1), 90, type);
        SetSides(*match, homeTeam, away);
        match->MatchStart = Start(team(homeTeam), team(away));
        // The home side always wins 2:1, so with the default sides the user has won, and with
        // OPPONENT at home OPPONENT has.
        match->MatchResult = Score(homeTeam, 2, away, 1);
        if (type == MatchType::LEAGUE) match->League = LeagueRound(1, std::string("league-1"));
        // Only the part that belongs to the type is filled: a league match gets a round and no
        // challenge, a challenge the reverse. `challengeType` therefore has no effect on a league
        // match.
        if (type == MatchType::CHALLENGE) {
            match->Challenge = std::make_shared<M::ChallengeData>();
            match->Challenge->Challenge = std::make_shared<M::Challenge>();
            match->Challenge->Challenge->Identifier = CHALLENGE;
            match->Challenge->Challenge->Type = challengeType;
        }
        changes->Put(*match);
        changes->Commit(DateTime::UtcNow());
        changes.reset();
        world.ReadAnew();
        return id;
    }


    bool Top(SceneType type) const { return screens.transitions.CurrentSceneType() == type; }
    // Searches the whole stack by scene name, where Top looks at the current scene only. Tests use
    // it to show that a popup is gone altogether and not just covered by another.
    bool OnStack(const std::string& name) const {
        const auto stack = screens.Stack();
        return std::find(stack.begin(), stack.end(), name) != stack.end();
    }
    // Asks for activity in the hierarchy, so an object under an inactive parent counts as hidden.
    // An empty handle counts as hidden too.
    static bool ActiveObject(const engine::Handle<engine::SceneObject>& object) {
        return object && object->IsActiveInHierarchy();
    }
    bool PlayAgainShown() const { return ActiveObject(screen->playAgainButton); }
    bool RatingPageShown() const { return ActiveObject(screen->playerRatingPage); }
    bool AllPagesShown() const {
        return ActiveObject(screen->statsPage) && RatingPageShown() && ActiveObject(screen->playerStatsPage);
    }
    // Counts exact name matches. The algorithm returns a signed count, and the cast lets tests
    // compare it with unsigned literals such as 0U.
    std::size_t EventsNamed(const std::string& name) const {
        return static_cast<std::size_t>(std::count_if(analytics.Events().begin(), analytics.Events().end(),
                                                      [&](const auto& event) { return event.name == name; }));
    }
    std::vector<std::string> TopPopupTexts() const { return shell::popups::PopupScreens::TextsOf(screens.TopSettings()); }
    // Compares whole texts, so a text with parameters has to be expected with its values already
    // inserted.
    bool TopPopupReads(const std::string& text) const {
        const auto texts = TopPopupTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The controller is read after its popup has closed, so the component has to outlive the popup on
// the stack. This is also the test that asserts the constructor's lookup found it.
TEST_F(MatchSummaryScreenTest, AnEmptyMatchIdClosesEveryPopupAtOnce) {
    ASSERT_NE(screen, nullptr);
    Open({});
    EXPECT_FALSE(OnStack("MATCH_SUMMARY"));
    EXPECT_FALSE(screen->IsMyGame());
    EXPECT_TRUE(screen->MatchGUID().empty());
}

TEST_F(MatchSummaryScreenTest, AFailedResultGoesThroughThePolicyAndLeavesThePagesAsLoadingShowedThem) {
    const std::string id = Store(MatchType::CHALLENGE);
    // The route contains the id, so the match is stored first. Only the read of this one match is
    // refused; the local service goes on answering the other routes.
    world.Service().Replace("GET", "/api/match/getmatch/" + id, [](const tools::local_service::Request&) { return Refusal(); });
    Open(id, {.watchedLive = true});
    ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
    // The test asks for at least one refusal and does not fix how many reads run into the refused
    // match.
    EXPECT_GE(Refusals(), 1U);
    EXPECT_TRUE(AllPagesShown());
    EXPECT_FALSE(PlayAgainShown());
    EXPECT_FALSE(screen->IsMyGame());
    // The stored match is a challenge, so LEAGUE here can only be the value the controller holds
    // before any answer arrives.
    EXPECT_EQ(screen->GetMatchType(), MatchType::LEAGUE) << "the type was never asked";
    EXPECT_EQ(EventsNamed("match_puTimeVariance"), 0U);
}

TEST_F(MatchSummaryScreenTest, AnotherTeamsMatchIsCompactAndClosesToTheLeagueWithTheStandingChange) {
    // The account is on neither side, which is what makes IsMyGame false; the summary is opened
    // from the home team's viewpoint.
    const std::string id = Store(MatchType::LEAGUE, ChallengeType::BLITZ, OPPONENT, "bot-team-03");
    Open(id, {.viewpoint = OPPONENT});
    ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
    EXPECT_FALSE(screen->IsMyGame());
    EXPECT_FALSE(RatingPageShown());
    EXPECT_TRUE(ActiveObject(screen->playerStatsPage));
    EXPECT_TRUE(ActiveObject(screen->statsPage));
    EXPECT_FALSE(PlayAgainShown());
    EXPECT_EQ(Refusals(), 0U);

    screen->Close();
    // Closing runs through the shell's transitions, so they have to settle before the stack is
    // read.
    Settle();
    EXPECT_FALSE(OnStack("MATCH_SUMMARY"));
    ASSERT_TRUE(Top(SceneType::LEAGUE)) << "the seeded league is no qualification league";
    const auto& context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    // Starts as false, so the test passes only if the entry exists and holds true.
    bool standing = false;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), standing));
    EXPECT_TRUE(standing);
    EXPECT_EQ(RatingPopupManager::Requests(), 0U);
}

TEST_F(MatchSummaryScreenTest, AnOwnMatchNotWatchedLiveTakesTheCompactModeWhateverItsType) {
    struct Case {
        const char* name;
        MatchType type;
        Opening opening;
    };
    // None of the openings sets watchedLive, and that alone selects the compact mode: the user's
    // own match still reports its real type and still hides the rating page.
    const Case cases[] = {
        {"missed league match", MatchType::LEAGUE, {.missedLeague = true}},
        {"league match from the history", MatchType::LEAGUE, {}},
        {"challenge from the history", MatchType::CHALLENGE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = Store(c.type);
        Open(id, c.opening);
        ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
        EXPECT_TRUE(screen->IsMyGame());
        EXPECT_EQ(screen->GetMatchType(), c.type);
        EXPECT_FALSE(RatingPageShown());
        EXPECT_FALSE(PlayAgainShown());
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryScreenTest, ALeagueMatchWatchedLiveShowsEveryPageAndStoresItsStartOnce) {
    const auto& key = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
    const std::string id = Store(MatchType::LEAGUE);
    Open(id, {.watchedLive = true});
    ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
    EXPECT_TRUE(screen->IsMyGame());
    EXPECT_TRUE(AllPagesShown());
    EXPECT_FALSE(PlayAgainShown());
    ASSERT_TRUE(PreferenceUtilities::IsPreferenceInitiated(key));
    // The expected start is requested the way a client gets it, so the preference is compared with
    // the served value and not with the time Store wrote.
    const auto [startStatus, start] = world.Answer<RequestStatus, DateTime>([id](auto callback) {
        client_data::match::requests::MatchRequests::RequestGetMatchStartTime(id, false, false, callback);
    });
    ASSERT_TRUE(startStatus.IsSuccess()) << startStatus.ToString();
    EXPECT_EQ(PreferenceUtilities::GetPreference(key), start);
    // No position updates were tracked for a stored match: the unhandled
    // request answers NotFound and nothing is reported.
    EXPECT_EQ(EventsNamed("match_puTimeVariance"), 0U);
    CloseAll();

    // A later start already stored stays.
    const DateTime later = start + TimeSpan::FromDays(1);
    PreferenceUtilities::SetPreference(key, later);
    Open(id, {.watchedLive = true});
    EXPECT_EQ(PreferenceUtilities::GetPreference(key), later);
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryScreenTest, OnlyABlitzWatchedLiveOffersToPlayAgain) {
    ShapeSquad(0);
    struct Case {
        ChallengeType type;
        bool offered;
    };
    // All four types show every page when watched live, so the pages follow from the viewing and
    // the button from the challenge type.
    const Case cases[] = {{ChallengeType::BLITZ, true},
                          {ChallengeType::CUP, false},
                          {ChallengeType::FRIEND, false},
                          {ChallengeType::BRACKET, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Open(Store(MatchType::CHALLENGE, c.type), {.watchedLive = true});
        ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
        EXPECT_TRUE(AllPagesShown());
        EXPECT_EQ(PlayAgainShown(), c.offered);
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

// The world has no next league match (704), so the near-league rule never
// applies; its samples weigh nothing into the preparation, which reads 0
// whatever the squad, so every case here is refused by a rule.
TEST_F(MatchSummaryScreenTest, ThePlayAgainCheckPicksTheFirstRuleThatForbidsIt) {
    struct Case {
        const char* name;
        int injured;
        float energyAndMorale;
    };
    const Case cases[] = {
        {"rested and content", 0, 1.0F},
        {"one injured player", 1, 1.0F},
        {"tired and unhappy", 0, 0.0F},
    };
    bool sawLowPreparation = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeSquad(c.injured, c.energyAndMorale);
        const std::int32_t preparation = Preparation();
        // The comparison includes equality: a preparation exactly at the requirement is refused.
        const bool lowPreparation = preparation <= MatchSummaryDataController::MATCH_QUEUE_PREPARATION_REQUIREMENT;
        sawLowPreparation = sawLowPreparation || lowPreparation;
        Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
        ASSERT_TRUE(PlayAgainShown()) << "the button shows whatever rule forbids playing";
        // The expectation is computed from the preparation just read, not fixed per case, so it
        // follows whatever value the world gives.
        const bool allowed = c.injured == 0 && !lowPreparation;
        EXPECT_EQ(screen->CanPlayAgain(), allowed) << preparation;
        // The popup that explains the refusal exists exactly when playing again is forbidden.
        EXPECT_EQ(screen->HasCantPlayPopup(), !allowed);

        screen->PlayAgain();
        Settle();
        if (allowed) {
            ASSERT_TRUE(Top(SceneType::UPCOMING_MATCH));
            const auto& context = screens.transitions.Stack().back().dataContext;
            ASSERT_NE(context, nullptr);
            // The upcoming match is opened without a match id, since none exists yet; the
            // challenge to queue for travels in a separate entry of the context.
            EXPECT_TRUE(context->ID().empty());
            std::string queued;
            bool locked = false;
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), queued));
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), locked));
            EXPECT_EQ(queued, CHALLENGE);
            EXPECT_TRUE(locked);
        } else {
            ASSERT_TRUE(Top(SceneType::GENERIC_POPUP));
            EXPECT_EQ(screens.TopSettings().Top.Title, Term("error/header/unable_to_play"));
            if (c.injured > 0) {
                // The injury rule comes before the preparation rule.
                EXPECT_TRUE(TopPopupReads(Term("error/content/cant_play_with_injuries")));
            } else {
                EXPECT_TRUE(TopPopupReads(toolkit::basics::StringExtensions::InsertParameters(
                    Term("error/content/need_preparation_to_play"), MatchSummaryDataController::MATCH_QUEUE_PREPARATION_REQUIREMENT)));
            }
        }
        CloseAll();
    }
    // The expectations adapt to the preparation, so without this check the loop could pass even if
    // the preparation rule had never applied.
    EXPECT_TRUE(sawLowPreparation) << "no case reached the preparation rule";
    EXPECT_EQ(Refusals(), 0U);
}

// With no league match ahead (704), the injuries and then the preparation
// decide: fit and above the requirement the press queues, otherwise it shows
// why not (an injury wins over any preparation).
TEST_F(MatchSummaryScreenTest, PlayingAgainNeedsMorePreparationThanTheRequirementAndNoInjury) {
    struct Case {
        const char* name;
        // Handed to ServePreparation as the case's preparation, written as a fraction; the number
        // of injured players is the separate `injured`.
        double injuryShare;
        int injured;
        const char* refusal;  // none: allowed
    };
    // Both texts are named locals because the cases keep raw pointers into them; they have to live
    // as long as the loop.
    const std::string needPreparation = toolkit::basics::StringExtensions::InsertParameters(
        Term("error/content/need_preparation_to_play"), MatchSummaryDataController::MATCH_QUEUE_PREPARATION_REQUIREMENT);
    const std::string injuries = Term("error/content/cant_play_with_injuries");
    const Case cases[] = {
        {"just above the requirement", 0.21, 0, nullptr},
        {"well above", 0.5, 0, nullptr},
        {"at the requirement", 0.20, 0, needPreparation.c_str()},
        {"one injured player, high preparation", 0.9, 1, injuries.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeSquad(c.injured);
        ServePreparation(c.injuryShare);
        Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
        ASSERT_TRUE(PlayAgainShown());
        // A case without a refusal text is one that must be allowed: 0.21 gives true, 0.20 gives
        // false, and 0.9 with one injured player gives false as well.
        EXPECT_EQ(screen->CanPlayAgain(), c.refusal == nullptr) << Preparation();
        screen->PlayAgain();
        Settle();
        if (c.refusal == nullptr) {
            ASSERT_TRUE(Top(SceneType::UPCOMING_MATCH));
            const auto& context = screens.transitions.Stack().back().dataContext;
            ASSERT_NE(context, nullptr);
            std::string queued;
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), queued));
            EXPECT_EQ(queued, CHALLENGE);
        } else {
            ASSERT_TRUE(Top(SceneType::GENERIC_POPUP));
            EXPECT_EQ(screens.TopSettings().Top.Title, Term("error/header/unable_to_play"));
            EXPECT_TRUE(TopPopupReads(c.refusal));
        }
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

// A fake league match (the league's own matchup, stored under the fake
// identifier here with a challenge's type) takes the league mode from the
// user's side without asking the match's type.
TEST_F(MatchSummaryScreenTest, AFakeMatchTakesTheLeagueModeWithoutAskingTheType) {
    const std::string fake = Store(MatchType::CHALLENGE, ChallengeType::BLITZ, {}, OPPONENT, "FAKEMATCH-1-0");
    Open(fake, {.watchedLive = true});
    ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
    EXPECT_TRUE(screen->IsMyGame());
    // The record says challenge and blitz, which would offer the button if the type were asked.
    // LEAGUE and the hidden button show that the identifier decided.
    EXPECT_EQ(screen->GetMatchType(), MatchType::LEAGUE);
    EXPECT_FALSE(PlayAgainShown());
    EXPECT_EQ(Refusals(), 0U);
    CloseAll();
    // The same record under an ordinary id is asked for its type.
    Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
    EXPECT_EQ(screen->GetMatchType(), MatchType::CHALLENGE);
}

// A league match about to start blocks playing again: inside the block time
// the press explains why, after it the press queues.
TEST_F(MatchSummaryScreenTest, ALeagueMatchInsideTheBlockTimeStopsPlayingAgain) {
    ShapeSquad(0);
    // A fit squad and a preparation well above the requirement leave the near-league rule as the
    // only one that can refuse.
    ServePreparation(0.5);
    const float block = NearLeagueBlockSeconds();
    // With a block time of zero there would be no inside to test: the first case would start its
    // match at once.
    ASSERT_GT(block, 0.0F);
    struct Case {
        const char* name;
        double startsInSeconds;
        bool allowed;
    };
    // For a block of 3600 seconds the matches start 1800 and 11400 seconds ahead. The added 600
    // seconds keep the second case clearly outside even when the block is short.
    const Case cases[] = {
        {"inside the block", block / 2.0, false},
        {"after the block", block * 3.0 + 600.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start is set before the summary opens, because the opening runs the check. The
        // second case moves the same matches again, as they are still planned.
        ShapeLeagueMatches(TimeSpan::FromSeconds(c.startsInSeconds));
        Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
        ASSERT_TRUE(PlayAgainShown());
        EXPECT_EQ(screen->CanPlayAgain(), c.allowed);
        screen->PlayAgain();
        Settle();
        if (c.allowed) {
            EXPECT_TRUE(Top(SceneType::UPCOMING_MATCH));
        } else {
            ASSERT_TRUE(Top(SceneType::GENERIC_POPUP));
            EXPECT_TRUE(TopPopupReads(Term("error/content/challenges_blocked_near_league")));
        }
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

// The check's reads fail (the squad cannot be read): the policy reports it
// and the button stays hidden.
TEST_F(MatchSummaryScreenTest, APlayAgainCheckThePolicyRejectsLeavesTheButtonHidden) {
    world.Service().Replace("GET", test_kit::player_data::GetPlayerByOwnerPath(world.Account()),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // Comes after the route is replaced, so that the squad is read through the refusing route.
    world.ReadAnew();
    Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
    ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
    EXPECT_FALSE(PlayAgainShown());
    // The check is the one handled read that tolerates NotFound (no next
    // league match).
    const bool checkRefused = std::any_of(policy.Calls().begin(), policy.Calls().end(), [](const auto& call) {
        return call.exceptions == std::vector{network::core::status::RequestStatusCode::NotFound} &&
               !framework::core::status_policy::IsAccepted(call.status, call.exceptions);
    });
    EXPECT_TRUE(checkRefused);
}

// A check that never ran leaves playing again allowed (a cup challenge,
// whose button stays hidden): the press queues for the match's challenge.
TEST_F(MatchSummaryScreenTest, PlayingAgainQueuesForTheMatchsChallengeInALockedUpcomingMatch) {
    Open(Store(MatchType::CHALLENGE, ChallengeType::CUP), {.watchedLive = true});
    ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
    // The squad is not shaped here: without a check neither injuries nor preparation count.
    // PlayAgain is called on the controller directly, so the hidden button does not stand in the
    // way.
    ASSERT_TRUE(screen->CanPlayAgain());
    screen->PlayAgain();
    Settle();
    ASSERT_TRUE(Top(SceneType::UPCOMING_MATCH));
    const auto& context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->ID().empty());
    std::string queued;
    bool locked = false;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), queued));
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), locked));
    EXPECT_EQ(queued, CHALLENGE);
    EXPECT_TRUE(locked);
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryScreenTest, AChallengeClosesAllPopupsWhenWatchedLiveElseOnlyItselfAndAsksForARating) {
    ShapeSquad(0);
    struct Case {
        const char* name;
        bool watchedLive;
    };
    for (const Case& c : {Case{"watched live", true}, Case{"from the history", false}}) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that each must ask for exactly one rating; otherwise the second
        // would read 2.
        RatingPopupManager::ResetRequests();
        // A second popup lies under the summary as a marker. Closing all popups removes it, while
        // closing only the summary leaves it on the stack.
        screens.transitions.OpenPopup(SceneType::MATCH_RESULT);
        Settle();
        Open(Store(MatchType::CHALLENGE), {.watchedLive = c.watchedLive});
        ASSERT_TRUE(Top(SceneType::MATCH_SUMMARY));
        screen->Close();
        Settle();
        EXPECT_EQ(RatingPopupManager::Requests(), 1U);
        EXPECT_FALSE(OnStack("MATCH_SUMMARY"));
        EXPECT_EQ(OnStack("MATCH_RESULT"), !c.watchedLive);
        // Unlike a league match, a challenge does not lead on to the league scene when it closes.
        EXPECT_FALSE(OnStack("LEAGUE"));
        // In the second case the marker popup is still open, and this clears it away.
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

}  // namespace
}  // namespace game::screens::match::summary
