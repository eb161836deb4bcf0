// The league match starter on the base scene's managers: joining the running
// match unless it is blacklisted, the upcoming-match screen for the next
// match (the onboarding's answer included), and failed requests left to the
// central status policy.

#include "game/views/match/league_start/league_match_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client_data/match/records/match_schedule_records.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/services/preferences/preference_utilities.h"
#include "live_match/match/live_match.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::views::match {
namespace {

using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using services::preferences::PreferenceUtilities;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using OngoingMatch = ::client_data::match::records::OngoingMatchDataContainer;
using UpcomingMatch = ::client_data::match::records::UpcomingMatchDataContainer;
using MatchType = ::Enum::Services::Match::MatchType;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using RequestStatus = network::core::status::RequestStatus;
using RequestStatusCode = network::core::status::RequestStatusCode;

// The tests read back only the id; the other arguments just fill the long constructor with one
// fixed league match.
UpcomingMatch Upcoming(const std::string& id) {
    return UpcomingMatch(id, {}, true, MatchType::LEAGUE, false, false, 1, 10, std::nullopt, {}, {}, 0, {}, 0, {}, 0, 0,
                         std::nullopt, std::nullopt, {}, {}, {}, {});
}

// Runs the starter on the base fixture's managers object against scripted requests. Every test
// starts on HOME, calls the starter, then uses Answer to deliver a result and wait until the
// status policy and any transition are done.
class LeagueMatchManagerTest : public test_kit::game::MatchScreenFixture {
public:
    using TransitionEntry = ::game::shell::scenes::TransitionManager::StackEntry;

    void SetUp() override {
        MatchScreenFixture::SetUp();
        // The tests move to both scenes, so each gets a loadable screen before the first
        // transition.
        for (const SceneType type : {SceneType::HOME, SceneType::UPCOMING_MATCH}) {
            const std::string name(framework::core::scene_type::SceneName(type));
            test_kit::game::LoadScreenScene(engine, recorder, name, {name}, false);
        }
        starter = managers->AddComponent<LeagueMatchManager>();
        GoHome();
    }

    void GoHome() {
        transitions->TransitionToScene(SceneType::HOME);
        // A transition takes engine steps to finish, so the scene is checked only after it ends. A
        // failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
        ASSERT_EQ(transitions->CurrentSceneType(), SceneType::HOME);
    }
    // Answers the latest call of `request` and lets the answer and any
    // transition it starts run out.
    template <class Request, class Result>
    void Answer(Request& request, RequestStatus status, Result result) {
        // The index below is the call count less one, so three calls answer index 2. With no call
        // at all the unsigned subtraction would wrap round, which this check stops.
        ASSERT_GT(request.CallCount(), 0u);
        request.Answer(request.CallCount() - 1, status, std::move(result));
        // Waits for a policy call beyond those already counted. With policyCalls at 1, for
        // example, the wait ends when the second call is recorded, and the count then moves to 2
        // for the next answer.
        ASSERT_TRUE(WaitUntil([&] { return policy->Calls().size() > policyCalls; }));
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
        policyCalls = policy->Calls().size();
    }
    // Needs a stack that is not empty, which SetUp ensures by going to HOME first.
    const TransitionEntry& Top() const { return transitions->Stack().back(); }
    // Gives nullopt when the top scene has no context or the key is missing. A stored false
    // therefore stays distinct from a value that was never added.
    template <class T>
    std::optional<T> Value(const framework::core::identifiers::UniqueIdentifier<T>& key) const {
        T value{};
        if (!Top().dataContext || !Top().dataContext->TryGet(key, value)) return std::nullopt;
        return value;
    }

    // As a fixture member the script is constructed before SetUp runs and lasts until the test
    // object is destroyed.
    test_kit::game::ScriptedGameRequests requests;
    LeagueMatchManager* starter = nullptr;
    // How many policy calls earlier answers have accounted for; Answer compares against it and
    // brings it up to date.
    std::size_t policyCalls = 0;
};

TEST_F(LeagueMatchManagerTest, ARunningMatchIsJoinedUnlessItIsTheBlacklistedOne) {
    struct Case {
        const char* name;
        std::optional<std::string> blacklisted;
        bool joins;
    };
    const std::string other = Id("other");
    // The second case shows that a stored id alone does not block joining: it has to be the id of
    // the match in the answer.
    const Case cases[] = {
        {"no blacklist stored", std::nullopt, true},
        {"another match blacklisted", other, true},
        {"this match blacklisted", MatchId(), false},
    };
    ServeMatch(StartedMatch());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preferences outlive a pass through the loop, so the key is removed first; a case without
        // a stored id would otherwise see the previous one.
        PreferenceUtilities::RemovePreference(PreferenceIdentifiers::Match::BLACKLISTED_MATCH());
        if (c.blacklisted) PreferenceUtilities::SetPreference(PreferenceIdentifiers::Match::BLACKLISTED_MATCH(), *c.blacklisted);
        // The blacklist line is counted per case below, so lines from earlier cases must not
        // remain.
        log.Clear();
        // Where the transition stood when the callback ran.
        std::vector<std::string> calls;
        // Each call is recorded with the scene at that moment. A join must give exactly \"true on
        // HOME\": a callback made after the transition had begun would add \" in transition\" and
        // fail the match.
        starter->StartOnGoingMatch([&](bool didStart) {
            calls.push_back(std::string(didStart ? "true" : "false") + " on " +
                            std::string(framework::core::scene_type::SceneName(transitions->CurrentSceneType())) +
                            (transitions->IsInTransition() ? " in transition" : ""));
        });
        Answer(requests.ongoingMatch, RequestStatusCode::OK,
               OngoingMatch(MatchId(), MatchType::LEAGUE, ChallengeType::BLITZ));

        // The running-match path passes the policy no exceptions, so no failure code is exempt
        // from its handling.
        EXPECT_THAT(policy->Calls().back().exceptions, IsEmpty());
        EXPECT_THAT(calls, ElementsAre(std::string(c.joins ? "true" : "false") + " on HOME"));
        const std::string blacklistLine =
            "League Match Manager: The match " + MatchId() + " was blacklisted and will not be connected to again";
        // Only the refused case may write the line, and just once.
        EXPECT_EQ(InfoLines(blacklistLine), c.joins ? 0u : 1u);
        if (c.joins) {
            EXPECT_EQ(transitions->CurrentSceneType(), SceneType::MATCH);
            ASSERT_NE(Top().dataContext, nullptr);
            EXPECT_EQ(Top().dataContext->ID(), MatchId());
            EXPECT_EQ(Value(DataContextIdentifiers::Match::ABOUT_TO_START()), true);
            EXPECT_EQ(Value(DataContextIdentifiers::Match::JOIN_IN_PROGRESS()), true);
            // Shows that the id reached LiveMatch as well as the scene's context.
            EXPECT_EQ(::live_match::match::LiveMatch::MatchId(), MatchId());
            // The next case expects its callback on HOME, so a joined match has to be left first.
            GoHome();
        } else {
            EXPECT_EQ(transitions->CurrentSceneType(), SceneType::HOME);
        }
        // The key still holds what it held.
        EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::Match::BLACKLISTED_MATCH()),
                  c.blacklisted.value_or(""));
    }
}

TEST_F(LeagueMatchManagerTest, AFailedRequestIsLeftToTheStatusPolicyAndJoinsNothing) {
    std::vector<bool> ongoingCalls;
    int opened = 0;
    // The id is read through the class rather than an instance and may be left over from an
    // earlier test, so the check is for no change instead of for an empty id.
    const auto joined = ::live_match::match::LiveMatch::MatchId();
    starter->StartOnGoingMatch([&](bool didStart) { ongoingCalls.push_back(didStart); });
    Answer(requests.ongoingMatch, RequestStatusCode::NotFound, OngoingMatch());
    starter->ShowNextUpcomingMatch(false, false, [&] { ++opened; });
    // The failed answer still carries a usable id, so the screen stays closed because of the
    // status and not for lack of data.
    Answer(requests.upcomingMatch, RequestStatusCode::Fail, Upcoming(Id("next")));

    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(policy->Calls().size(), 2u);
    EXPECT_EQ(policy->Calls()[0].status.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(policy->Calls()[1].status.Code(), RequestStatusCode::Fail);
    // The policy is told to let the onboarding code through; Fail is not on that list, so the
    // answer is not acted on.
    EXPECT_THAT(policy->Calls()[1].exceptions, ElementsAre(RequestStatusCode::IsOnboarding));
    // The running match's caller still learns that nothing was joined.
    EXPECT_THAT(ongoingCalls, ElementsAre(false));
    // Unlike the running-match callback, this one stays silent on failure.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(transitions->CurrentSceneType(), SceneType::HOME);
    EXPECT_EQ(::live_match::match::LiveMatch::MatchId(), joined) << "no match joined";
}

TEST_F(LeagueMatchManagerTest, TheNextMatchOpensTheUpcomingMatchScreenAlsoDuringTheOnboarding) {
    struct Case {
        const char* name;
        RequestStatusCode status;
        bool leagueOnly;
        bool forceLock;
        bool withCallback;
    };
    // The second case also passes an empty callback, which the starter must skip rather than call.
    const Case cases[] = {
        {"a match", RequestStatusCode::OK, true, true, true},
        {"the onboarding", RequestStatusCode::IsOnboarding, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback captures this counter by reference. That works because Answer waits for the
        // result to be handled before the pass ends.
        int opened = 0;
        starter->ShowNextUpcomingMatch(c.leagueOnly, c.forceLock,
                                       c.withCallback ? LeagueMatchManager::OpenedCallback([&] {
                                           // After the transition was asked for.
                                           EXPECT_TRUE(transitions->IsInTransition() ||
                                                       transitions->CurrentSceneType() == SceneType::UPCOMING_MATCH);
                                           ++opened;
                                       })
                                                      : LeagueMatchManager::OpenedCallback());
        // The argument is recorded when the request is made, so it can be checked before any
        // answer is given.
        EXPECT_EQ(std::get<0>(requests.upcomingMatch.Calls().back().arguments), c.leagueOnly);
        Answer(requests.upcomingMatch, c.status, Upcoming(Id("next")));

        EXPECT_THAT(policy->Calls().back().exceptions, ElementsAre(RequestStatusCode::IsOnboarding));
        EXPECT_EQ(transitions->CurrentSceneType(), SceneType::UPCOMING_MATCH);
        ASSERT_NE(Top().dataContext, nullptr);
        EXPECT_EQ(Top().dataContext->ID(), Id("next"));
        // The flag is stored for false too: the onboarding case expects a present false, not a
        // missing key.
        EXPECT_EQ(Value(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP()), c.forceLock);
        EXPECT_EQ(opened, c.withCallback ? 1 : 0);
        GoHome();
    }
}

}  // namespace
}  // namespace game::views::match
