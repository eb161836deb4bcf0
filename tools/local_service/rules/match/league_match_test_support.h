/*
 * Lets a test drive a match by hand and watch it from three sides: the pushes that arrived, the
 * live-match callbacks that ran, and the records in the store. A test usually finds its match with
 * LeagueMatch, starts it with ForceStart, joins it with Connect and then calls PlayUntil, which
 * moves the clock and ticks the client until a condition holds. MatchService, LiveMatch,
 * PushService and the callback queue are shared by the whole process, so the fixture sets them up
 * before each test and clears them afterwards.
 */
#pragma once
// A local world whose client plays its league matches: the client's own
// match requests and live-match stack (MatchService with hand-run ticks)
// against the service's simulator host. The service and the matches run on
// the loop's clock, which the tests move on.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/push/client/push_service.h"
#include "live_match/match/live_match.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "live_match/service/match_service.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/record_counting.h"
#include "platform/time/clock.h"
#include "testing/live_match/manual_ticks.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"
#include "tools/local_service/match/match_engine.h"
#include "tools/local_service/rules/match/match_runner.h"

namespace tools::local_service::rules::test {

using ::live_match::service::MatchConnectStatus;
using ::live_match::service::MatchService;
using ::Message::Services::Match::MatchResponse;
using network::core::status::RequestStatus;
using platform::time::TimeSpan;
using test_kit::local_service::LocalWorld;
using test_kit::local_service::Stored;

// The handlers that the match's pushes reach, noted before they run.
class Noted {
public:
    // Add and Has take the same lock, so a handler may note a push on one thread while a test
    // polls on another. Names are kept in a set: Has tells whether a push came, not how often.
    void Add(const std::string& what) {
        std::lock_guard lock(mutex_);
        seen_.insert(what);
    }
    bool Has(const std::string& what) const {
        std::lock_guard lock(mutex_);
        return seen_.contains(what);
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> seen_;
};

// Each override notes the name and then passes the message on to the base class, so the client
// still handles the push as usual. Since the note comes first, a test that sees a name cannot
// conclude that the handling behind it has finished.
class NotedCallbacks : public ::live_match::push_handlers::PushCallbacks {
public:
    explicit NotedCallbacks(std::shared_ptr<Noted> noted) : noted_(std::move(noted)) {}
    void OnPushMatchStarting(DatabaseResponse message) override {
        noted_->Add("OnPushMatchStarting");
        PushCallbacks::OnPushMatchStarting(std::move(message));
    }
    void OnPushGameCurrencyChange(GameCurrencyChange message) override {
        // Noted even for a null message; the second, more exact name needs the message and is left
        // out then.
        noted_->Add("OnPushGameCurrencyChange");
        // And which currency it changed: "OnPushGameCurrencyChange/<GameCurrencyType>".
        if (message) noted_->Add("OnPushGameCurrencyChange/" + std::to_string(static_cast<int>(message->ChangeType)));
        // Moves the message away, so its currency type has to be read before this call.
        PushCallbacks::OnPushGameCurrencyChange(std::move(message));
    }
    void OnPushRewardTrackProgress(RewardTrackResponses tracks) override {
        noted_->Add("OnPushRewardTrackProgress");
        PushCallbacks::OnPushRewardTrackProgress(std::move(tracks));
    }
    void OnPushFriendMatchRequestRespond(FriendMatchRequest request) override {
        noted_->Add("OnPushFriendMatchRequestRespond");
        PushCallbacks::OnPushFriendMatchRequestRespond(std::move(request));
    }
    void OnPushChallengeMatchFound(ChallengeMatchFound message) override {
        noted_->Add("OnPushChallengeMatchFound");
        PushCallbacks::OnPushChallengeMatchFound(std::move(message));
    }
    void OnPushCupLobbyUpdated(ChallengeTracker tracker) override {
        noted_->Add("OnPushCupLobbyUpdated");
        PushCallbacks::OnPushCupLobbyUpdated(std::move(tracker));
    }
    void OnPushChallengeQueueAborted(ChallengeQueueAborted message) override {
        noted_->Add("OnPushChallengeQueueAborted");
        PushCallbacks::OnPushChallengeQueueAborted(std::move(message));
    }

private:
    std::shared_ptr<Noted> noted_;
};

// What the client's live-match listeners saw, on the main thread.
struct Streamed {
    // Parameters and states count callbacks over the whole test, so a reconnect adds to them
    // instead of starting again from 0.
    int parameters = 0;
    int states = 0;
    // Counts single events, not deliveries: batches of 3 and 2 events make 5. Positions, by
    // contrast, goes up by one for each update callback.
    int events = 0;
    int positions = 0;
    int disconnects = 0;
    int ends = 0;
};

// "h-a" of a stored result, as the client writes the score.
inline std::string ScoreOf(const MatchResponse& record) {
    using ::Message::Services::Player::IPlayerRecordCollectionExtensions;
    // The result is dereferenced without a check, so callers make sure first that the match has
    // one.
    const auto& result = *record.MatchResult;
    // The same count is taken twice with the sides swapped, the home team's figure first, to match
    // the order of the client's own score string.
    return std::to_string(IPlayerRecordCollectionExtensions::CountGamePointsVs(*result.TeamHome, *result.TeamAway)) +
           "-" +
           std::to_string(IPlayerRecordCollectionExtensions::CountGamePointsVs(*result.TeamAway, *result.TeamHome));
}

class LeagueMatchTest : public ::testing::Test {
protected:
    // The receiver is set before the world is built, so pushes sent while the service starts are
    // noted too. The noted member already exists here, as members with initializers are made
    // before the constructor body runs.
    explicit LeagueMatchTest(tools::local_service::Options options = {}) {
        client_data::push::PushService::SetReceiver(std::make_shared<NotedCallbacks>(noted));
        world = std::make_unique<LocalWorld>(std::move(options));
    }
    // The world goes first, while the receiver is still in place for anything sent during its
    // shutdown. Only then is the process-wide receiver taken out, so the next test does not
    // inherit it.
    ~LeagueMatchTest() override {
        world.reset();
        client_data::push::PushService::SetReceiver(nullptr);
    }
    void SetUp() override {
        ::client_data::callbacks::CallbackQueue::ClearQueuedCallbacks();
        // Callbacks are static and would otherwise add up from test to test, counting each
        // delivery more than once.
        MatchService::ClearCallbacks();
        // Gives the client the fixture's hand-run ticks, which is why the waiting loops here call
        // ticks.Tick() themselves.
        MatchService::ResetClient(::live_match::service::MatchClientSeams{.ticks = ticks.Ticks(), .socket = {}});
        MatchService::RegisterMatchParametersCallback([this](auto) { ++streamed.parameters; });
        MatchService::RegisterMatchStateCallback([this](auto) { ++streamed.states; });
        // Events come in batches, so the size of the batch is added rather than one.
        MatchService::RegisterMatchEventCallback(
            [this](auto events) { streamed.events += static_cast<int>(events.size()); });
        MatchService::RegisterMatchPlayerUpdateCallback([this](auto) { ++streamed.positions; });
        MatchService::RegisterDisconnectCallback([this] { ++streamed.disconnects; });
        MatchService::RegisterMatchEndCallback([this](auto) { ++streamed.ends; });
    }
    void TearDown() override {
        // The client is reset before the world settles, so no live match is still being followed
        // while the last requests are answered.
        MatchService::ResetClient();
        // What the end's pushes and the match lists sent is answered before the loop goes.
        world->Settle();
        world->Loop().RunWorkers();
        // The registered lambdas hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        MatchService::ClearCallbacks();
        MatchService::SetLatestConnectedMatchData(nullptr);
        for (auto* team : ::live_match::match::LiveMatch::AllTeams()) team->ClearCallbacks();
        ::client_data::callbacks::CallbackQueue::ClearQueuedCallbacks();
    }

    // The stored league match of the user in `round` (0 the first).
    std::shared_ptr<MatchResponse> LeagueMatch(std::uint32_t round) {
        // Used for reading alone and never committed, so looking up a match leaves the store
        // unchanged.
        auto transaction = world->Service().Store().Begin(world->Account());
        for (const auto& stored : transaction->All(MatchResponse::Desc())) {
            auto record = std::dynamic_pointer_cast<MatchResponse>(stored);
            // The store also holds the bots' matches of the same round, so type and round are not
            // enough: the account must be the home or the away team.
            if (record->Type == ::Enum::Services::Match::MatchType::LEAGUE && record->League &&
                record->League->RoundInSeason == round &&
                (record->TeamHome->Identifier == world->Account() || record->TeamAway->Identifier == world->Account()))
                return record;
        }
        // Fails the test but does not stop it, so callers assert on the returned pointer before
        // using it.
        ADD_FAILURE() << "no league match of round " << round;
        return nullptr;
    }
    std::shared_ptr<MatchResponse> Record(const std::string& id) { return Stored<MatchResponse>(*world, id); }

    RequestStatus ForceStart(const std::string& id) {
        using client_data::match::requests::MatchRequests;
        const auto [status, started] =
            world->Answer<RequestStatus, client_data::match::records::UpcomingMatchDataContainer>(
                [id](auto callback) { MatchRequests::RequestForceStartMatch(id, std::move(callback)); });
        // The returned match is compared just on success. A refusal is handed back as a status, so
        // that a test can check its code, such as 403.
        if (status.IsSuccess()) {
            EXPECT_EQ(started.GUID(), id);
        }
        return status;
    }

    // Sets the live match up as joining it does, then connects; the statuses told.
    std::vector<MatchConnectStatus> Connect(const std::string& id, bool force = false) {
        // A forced connect skips the join, because it resumes a match that an earlier Connect has
        // already set up.
        if (!force) {
            ::live_match::match::LiveMatch::OnMatchJoin(id);
            EXPECT_TRUE(world->Loop().WaitUntil([] { return ::live_match::match::LiveMatch::IsSetupFinished(); }));
        }
        std::vector<MatchConnectStatus> told;
        MatchService::StartClient(id, [&told](MatchConnectStatus status) { told.push_back(status); }, force);
        EXPECT_TRUE(world->Loop().WaitUntil([&] {
            ticks.Tick();
            return !told.empty();
        }));
        return told;
    }

    // Moves the service clock on by `step` and ticks the client until `done`.
    bool PlayUntil(const std::function<bool()>& done, TimeSpan step = TimeSpan::FromMilliseconds(100)) {
        // Each pass advances the clock, then ticks the client, then asks the condition, so the
        // condition sees what the newest step brought. At the default step a minute of match time
        // takes 600 passes, at 200 milliseconds it takes 300.
        return world->Loop().WaitUntil([&] {
            world->Loop().Clock().Advance(step);
            ticks.Tick();
            return done();
        });
    }
    bool Ended(const std::string& id) {
        // FORWARD_RESULT is the state that counts as ended here; a match with no stored record
        // counts as not ended.
        const auto record = Record(id);
        return record && record->State == ::Enum::Services::Match::MatchState::FORWARD_RESULT;
    }

    // The score the engine gives the stored started match left alone.
    std::string UndisturbedScore(const MatchResponse& record) {
        const std::uint32_t seed = world->Service().Store().Begin(world->Account())->Seed();
        // The engine gets a clock of its own, set to the stored start time, so running it to the
        // end does not move the service's clock. With the setup made from the same record and the
        // store's seed, its score can be compared with the played one.
        platform::time::ManualClock own(record.StartTime);
        match::MatchEngine engine(world->Service().Matches().SetupOf(record, seed), own);
        engine.RunToEnd();
        return std::to_string(engine.Goals(true)) + "-" + std::to_string(engine.Goals(false));
    }

    // The name under which the simulator host knows a connection: match id, underscore, account.
    // Match "M1" and account "U1" give "M1_U1".
    std::string Identity(const std::string& id) { return id + "_" + world->Account(); }

    // Declared before the world, as are the ticks and the counters, so they are still alive while
    // the world is built and torn down.
    std::shared_ptr<Noted> noted = std::make_shared<Noted>();
    test_kit::live_match::ManualTicks ticks;
    Streamed streamed;
    std::unique_ptr<LocalWorld> world;
};

}  // namespace tools::local_service::rules::test
