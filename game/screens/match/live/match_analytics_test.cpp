// The live match screen's start report on a signed-in account's world on
// the local service: the main controller's team set-up (the live teams
// seated by hand) sends "match_startMatch" with the preparation, the game
// type and the kind of opponent, once per match on this device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/team/requests/team_info_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/match/live/match_data_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/match/match_response.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game_match/live_teams.h"
#include "testing/local_service/local_world.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "tools/local_service/world/seed.h"

namespace game::screens::match::live {
namespace {

namespace M = ::Message::Services::Match;
using engine::SceneObject;
using live_match::match::LiveMatch;
using network::core::status::RequestStatus;
using services::analytics::AnalyticsEvent;
using services::preferences::PreferenceUtilities;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// A seeded bot of the account's league.
const std::string BOT = "bot-team-07";

// A test drives one controller by hand: Store puts a match in the world, Seat fills the live
// teams, Load runs the set-up and Started reads back what was recorded. The fixture assigns none
// of the controller's scene handles, so the set-up runs without displays, benches or a team panel.
class MatchAnalyticsTest : public ::testing::Test {
public:
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::local_service::LocalWorld world;
    // Built on the world's loop, so it has to stay declared after `world`: members are initialised
    // in the order of their declaration.
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::ScopedPreferenceStore preferences;
    services::analytics::AnalyticsRecorder analytics;
    MatchDataController* main = nullptr;
    // Counts the stored matches of one test. Distinct ids matter because the controller compares a
    // match's id with the last one it logged.
    int stored = 0;

    MatchAnalyticsTest() {
        log.Clear();
        main = engine.BaseScene().CreateObject("Root").AddComponent<MatchDataController>();
    }
    // Settles first, so that outstanding answers arrive while the world and the engine still
    // exist. The rest clears static state, which outlives the fixture and would otherwise carry
    // callbacks, teams and cached answers into the next test.
    ~MatchAnalyticsTest() override {
        Settle();
        live_match::service::MatchService::ClearCallbacks();
        for (auto* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        LiveMatch::ClearTeams();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Gives the world an engine frame to run while it settles, so that work waiting for a frame
    // moves on together with the requests.
    void Settle() { world.Settle([this] { engine.Frame(); }); }

    // A planned match of `type` in the world under a new id; the id.
    std::string Store(MatchType type, ChallengeType challenge = ChallengeType::BLITZ) {
        // The counter goes up before it is used, so the first match of a test is "analysed-1" and
        // the second "analysed-2".
        const std::string id = "analysed-" + std::to_string(++stored);
        auto changes = world.Service().Store().Begin(world.Account());
        EXPECT_TRUE(changes);
        // A failed EXPECT does not leave the function, so the early return keeps the null change
        // set from being dereferenced below.
        if (!changes) return id;
        auto match = test_kit::match_data::MatchRecord(
            id, MatchState::STARTED, tools::local_service::world::SeedBaseTime() + platform::time::TimeSpan::FromDays(1),
            90, type);
        test_kit::match_data::SetSides(*match, world.Account(), BOT);
        // The challenge type is stored for challenge matches alone. Any other type gets a league
        // round instead, and `challenge` is then ignored.
        if (type == MatchType::CHALLENGE) {
            match->Challenge = std::make_shared<M::ChallengeData>();
            match->Challenge->Challenge = std::make_shared<M::Challenge>();
            match->Challenge->Challenge->Identifier = "challenge-1";
            match->Challenge->Challenge->Type = challenge;
        } else {
            match->League = test_kit::match_data::LeagueRound(1, std::string("league-1"));
        }
        changes->Put(*match);
        changes->Commit(platform::time::DateTime::UtcNow());
        return id;
    }
    // The live teams of the match: the user at home against `opponent`.
    void Seat(const std::string& opponent) {
        // An earlier Load has registered the controller's callbacks on these teams; they are
        // dropped before the teams themselves are replaced.
        for (auto* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        LiveMatch::ClearTeams();
        LiveMatch::SetIsUserHomeTeam(true);
        LiveMatch::UsersTeam().Setup(test_kit::game::LiveTeamArgs(world.Account()));
        LiveMatch::OpponentsTeam().Setup(test_kit::game::LiveTeamArgs(opponent, {.primaryColor = "2222CC"}));
        // Runs what the set-up has queued now, so that it does not land in the middle of the load
        // that follows.
        client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
    }
    // The screen's set-up of match `id` after the intro, until its requests have answered.
    void Load(const std::string& id) {
        // The context comes first, because DelayedLoadContent takes the match id from it. Calling
        // that method directly skips LoadContent with its intro and timers, so two calls for one
        // id are two set-ups of the same match.
        main->SetDataContext(std::make_shared<framework::core::identifiers::DataContext>(id));
        main->DelayedLoadContent();
        Settle();
    }
    // Keeps the order of recording, so back() of the result is the latest start report.
    std::vector<AnalyticsEvent> Started() const {
        std::vector<AnalyticsEvent> started;
        for (const auto& event : analytics.Events()) {
            if (event.name == "match_startMatch") started.push_back(event);
        }
        return started;
    }
    // Asks through the same request that the controller puts in its group, so the expected value
    // follows the seeded world instead of being written into the test.
    std::int32_t Preparation() {
        auto [status, preparation] = world.Answer<RequestStatus, std::int32_t>(
            [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetPreparation(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return preparation;
    }
};

// The cases share one recorder and one preference store, so they also show that a new id is logged
// after an earlier match was.
TEST_F(MatchAnalyticsTest, TheMatchStartIsLoggedOnceWithItsGameTypeAndOpponent) {
    using Keys = framework::core::identifiers::PreferenceIdentifiers::Match;
    const std::string preparation = std::to_string(Preparation());
    struct Case {
        const char* name;
        MatchType type;
        ChallengeType challenge;
        std::string opponent;
        Parameters parameters;
    };
    const Case cases[] = {
        {"a blitz against a bot", MatchType::CHALLENGE, ChallengeType::BLITZ, BOT,
         {{"preparation", preparation}, {"gameType", "BLITZ"}, {"opponent", "bot"}}},
        {"a cup match", MatchType::CHALLENGE, ChallengeType::CUP, BOT,
         {{"preparation", preparation}, {"gameType", "CUP"}, {"opponent", "bot"}}},
        {"a league match against a user", MatchType::LEAGUE, ChallengeType::BLITZ, world.Account(),
         {{"preparation", preparation}, {"gameType", "LEAGUE"}, {"opponent", "user"}}},
    };
    // Reports add up over the cases: after the first case one is expected, then two, then three,
    // although each match is loaded twice.
    std::size_t logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = Store(c.type, c.challenge);
        Seat(c.opponent);
        // The same match loaded twice on this device.
        Load(id);
        Load(id);
        const auto started = Started();
        // An ASSERT rather than an EXPECT, since back() on an empty vector in the next check would
        // be undefined.
        ASSERT_EQ(started.size(), ++logged);
        EXPECT_EQ(started.back().parameters, c.parameters);
        EXPECT_EQ(PreferenceUtilities::GetPreference(Keys::LAST_LOGGED_MATCH_GUID()), id);
    }
}

TEST_F(MatchAnalyticsTest, AFailedGroupLogsNothingAndTheMatchCountsAsLogged) {
    using Keys = framework::core::identifiers::PreferenceIdentifiers::Match;
    const std::string id = Store(MatchType::CHALLENGE);
    // Makes the request for the match itself answer 500, so that the group as a whole does not
    // succeed, even though its other requests are left alone.
    world.Service().Replace("GET", "/api/match/getmatch/" + id, [](const tools::local_service::Request&) {
        return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
    });
    Seat(BOT);
    Load(id);
    EXPECT_TRUE(Started().empty());
    // The id is stored before the requests start, so the failed answer does not take it back.
    EXPECT_EQ(PreferenceUtilities::GetPreference(Keys::LAST_LOGGED_MATCH_GUID()), id);
    // No retry on the next load.
    Load(id);
    EXPECT_TRUE(Started().empty());
}

}  // namespace
}  // namespace game::screens::match::live
