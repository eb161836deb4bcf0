// MatchService's connection: StartClient, the connect loop and StopClient.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/runner/tracked_task.h"
#include "common/logging/logger.h"
#include "live_match/service/match_service.h"
#include "network/config/match/match_extensions.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/async/timer_queue.h"
#include "platform/errors/errors.h"

namespace live_match::service {

namespace {

using ::client_data::callbacks::CallbackQueue;
using ::client_data::runner::TrackedTask;
using platform::async::CancellationToken;
using platform::async::CancellationTokenSource;
using platform::async::Task;
using MatchState = ::Enum::Services::Match::MatchState;
using SpecialMatchParameters = ::Message::Services::Match::SpecialMatchParameters;

// One label goes with every queued status and tracked task here, for the first caller and for
// joiners alike.
constexpr std::string_view START_CLIENT = "StartClient";

// Touched on the main thread only.
struct Connection {
    // Kept outside the client because clients are built on demand. A change reaches only a client
    // created afterwards, so ResetClient drops the current one first.
    MatchClientSeams seams;
    // Shared with the running attempt, so ResetClient can let go of it here while ConnectLoop
    // still uses it. StopClient keeps it for the next start.
    std::shared_ptr<MatchClient> matchClient;
    // One source for each attempt: cancelling an old one leaves the next attempt's token alone.
    // Empty before the first start and after StopClient.
    std::optional<CancellationTokenSource> matchClientCancel;
    // Holds an attempt that can be joined, running or already ended; its end does not clear it. A
    // forced restart and StopClient do.
    std::optional<Task<MatchConnectStatus>> connectTask;
};

Connection& ConnectionState() {
    // Never destroyed: attempts may still end while the process goes down.
    static Connection* const connection = new Connection();
    return *connection;
}

// What one pass of the loop reads of the record.
struct Facts {
    MatchState state{};
    platform::time::DateTime startTime{};
    double durationMinutes = 0;
    bool clientControlledStart = false;
    bool allowSimulationPause = false;
};

// Returns the status it was given, so a branch of the loop can tell the caller and end in one
// co_return.
MatchConnectStatus Queue(const MatchService::ConnectCallback& callback, MatchConnectStatus status) {
    CallbackQueue::Enqueue(callback, START_CLIENT, status);
    return status;
}

// For id 42 in PLANNED with the ending Waiting this gives "Match 42 is PLANNED : Waiting". The
// tests count these exact lines.
std::string Entry(const std::string& matchId, MatchState state, std::string_view ending) {
    return "Match " + matchId + " is " + std::string(::network::core::enums::EnumExtensions::MemberName(state)) +
           " : " + std::string(ending);
}

// The attempt, on a worker: polls the record until the match has started,
// then connects. Its arguments live in the frame until it ends.
Task<MatchConnectStatus> ConnectLoop(std::string matchId, std::shared_ptr<MatchClient> client,
                                     CancellationToken token, MatchService::ConnectCallback callback) {
    const auto record = ::client_data::match::cache::MatchManager::Matches()->GetOrCreate(matchId);
    // Set before the first read, so the latest match data names this match even when that read
    // fails.
    MatchService::SetLatestConnectedMatchData(record);
    while (true) {
        // Copies out just the values the loop needs, so no pointer into the response is held
        // across a co_await. A null response leaves the defaults of Facts.
        auto read = record->GetResponseFieldAsync([](const MatchData::ResponsePtr& match) {
            Facts facts;
            if (!match) return facts;
            facts.state = match->State;
            facts.startTime = match->StartTime;
            facts.durationMinutes = match->DurationMinutes;
            facts.clientControlledStart = SpecialMatchParameters::GetClientControlledStart(match->Special);
            facts.allowSimulationPause = SpecialMatchParameters::GetAllowSimulationPause(match->Special);
            return facts;
        });
        const std::pair<RequestStatus, Facts> result = co_await read;
        const Facts& facts = result.second;
        // Comes before the cancellation check, so an attempt cancelled during a read that fails
        // reports the failed read.
        if (result.first.IsFail()) {
            MatchService::LogInfo("Match Failed : Disconnecting");
            co_return Queue(callback, MatchConnectStatus::DISCONNECT_FAILED_PRE_CONNECT_DATA);
        }
        // Checked before the match state, so a cancelled attempt neither connects nor reports how
        // the match ended.
        if (token.IsCancellationRequested()) {
            MatchService::LogInfo("Canceling Match");
            co_return Queue(callback, MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED);
        }
        // Tested before HasError: a match that satisfies both is reported as completed
        // successfully.
        if (::Config::MatchExtensions::HasEnded(facts.state, false, facts.startTime, facts.durationMinutes)) {
            MatchService::LogInfo(Entry(matchId, facts.state, "Disconnecting"));
            co_return Queue(callback, MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY);
        }
        // A start at 18:00 and 90 minutes give 19:30. Worked out on each pass, as the record may
        // have changed.
        const auto endTime = facts.startTime + platform::time::TimeSpan::FromMinutes(facts.durationMinutes);
        if (::Config::MatchExtensions::HasError(facts.state, facts.startTime, endTime, facts.clientControlledStart,
                                                facts.allowSimulationPause)) {
            MatchService::LogInfo(Entry(matchId, facts.state, "Disconnecting"));
            co_return Queue(callback, MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_WITH_ERROR);
        }
        if (facts.state == MatchState::STARTED) {
            MatchService::LogInfo(Entry(matchId, facts.state, "Connecting"));
            // The connection step reads fresh simulator addresses.
            record->ClearCache();
            // The callback goes along to the client, so this branch queues nothing itself; a Queue
            // here could tell the caller twice.
            auto start = client->Start(matchId, token, callback);
            co_return co_await start;
        }
        MatchService::LogInfo(Entry(matchId, facts.state, "Waiting"));
        // A cancellation ends the wait early; the next pass reports it.
        try {
            // The token lets StopClient cut the wait short. If the exception left the loop,
            // joiners would be given DISCONNECT_FAILED_CONNECT instead of the cancelled status.
            auto wait = platform::async::Delay(MatchService::POLL_INTERVAL, token);
            co_await wait;
        } catch (const platform::errors::OperationCanceledError&) {
        }
    }
}

// The attempt's value for later joiners: the loop's status, or
// DISCONNECT_FAILED_CONNECT when it raised (the frame's result is then T{}).
Task<MatchConnectStatus> Recorded(Task<MatchConnectStatus> loop,
                                  std::shared_ptr<std::atomic<MatchConnectStatus>> outcome) {
    // When the loop raises, the store below is skipped and outcome keeps the failure value
    // StartClient put in it.
    const MatchConnectStatus status = co_await loop;
    outcome->store(status);
    co_return status;
}

Task<MatchConnectStatus> Outcome(Task<MatchConnectStatus> run,
                                 std::shared_ptr<std::atomic<MatchConnectStatus>> outcome) {
    // Awaited for its end only; its value cannot tell a raised attempt from a real status.
    co_await run;
    co_return outcome->load();
}

// Works for an attempt that has already ended too: the co_await then yields the stored status
// without a new connection.
Task<> Join(Task<MatchConnectStatus> attempt, MatchService::ConnectCallback callback) {
    const MatchConnectStatus status = co_await attempt;
    Queue(callback, status);
}

}  // namespace

// Joins the present attempt, restarts on the existing client, or creates the first client. The
// last two give the new attempt a fresh token and outcome, then keep its task for later joiners.
void MatchService::StartClient(std::string matchId, ConnectCallback callback, bool forceReconnect) {
    Connection& connection = ConnectionState();
    LogInfo("Starting client");
    if (connection.matchClient) {
        // The match id is not compared, so a caller with another id joins the present attempt as
        // well. After StopClient there is a client but no task, so even an unforced start takes
        // the restart path.
        if (connection.connectTask && !forceReconnect) {
            (void)TrackedTask::Run(
                callback, [attempt = *connection.connectTask, callback] { return Join(attempt, callback); }, false,
                {}, std::string(START_CLIENT));
            return;
        }
        LogInfo("Stopping client in order to reconnect");
        connection.connectTask.reset();
        // Must come before the emplace, which replaces the source the old attempt's token came
        // from.
        if (connection.matchClientCancel) connection.matchClientCancel->Cancel();
        connection.matchClientCancel.emplace();
        connection.matchClient->Stop();
    } else {
        LogInfo("Creating new client");
        connection.matchClient = std::make_shared<MatchClient>(connection.seams);
        connection.matchClientCancel.emplace();
    }
    const CancellationToken token = connection.matchClientCancel->Token();
    auto outcome = std::make_shared<std::atomic<MatchConnectStatus>>(MatchConnectStatus::DISCONNECT_FAILED_CONNECT);
    auto run = TrackedTask::Run(
        callback,
        [matchId = std::move(matchId), client = connection.matchClient, token, callback, outcome] {
            // ConnectLoop takes its arguments by value, so its frame does not depend on this
            // lambda's captures staying alive.
            return Recorded(ConnectLoop(matchId, client, token, callback), outcome);
        },
        false, {}, std::string(START_CLIENT));
    connection.connectTask = Outcome(std::move(run), std::move(outcome));
}

// Does not wait for the attempt: its callback gets the cancelled status later. Without a client or
// an attempt it only logs.
void MatchService::StopClient() {
    Connection& connection = ConnectionState();
    LogInfo("Client stopped by frontend");
    connection.connectTask.reset();
    if (connection.matchClientCancel) {
        connection.matchClientCancel->Cancel();
        connection.matchClientCancel.reset();
    }
    if (connection.matchClient) connection.matchClient->Stop();
}

void MatchService::ResetClient(MatchClientSeams seams) {
    // Has to run while the old client is still held, or nothing here could stop it.
    StopClient();
    Connection& connection = ConnectionState();
    connection.matchClient.reset();
    connection.seams = std::move(seams);
}

// Null until the first start and again after ResetClient. After StopClient the client is still
// there and gives the answer.
std::shared_ptr<MatchProtocol> MatchService::GetService() {
    const Connection& connection = ConnectionState();
    return connection.matchClient ? connection.matchClient->GetService() : nullptr;
}

void MatchService::LogInfo(std::string_view text) {
    ::common::logging::Logger::LogInfo("[<color=pink>Live Match Service</color>] - " + std::string(text));
}

}  // namespace live_match::service
