/*
 * Connects to a match's simulator and processes its incoming messages on a timer. Start reads the
 * match record, joins a new packet client to a new protocol, connects, and then starts ticks that
 * pass the protocol to Update. Outcomes are reported both through the callback queue and as the
 * task's result. The fields are guarded by lock_ and belong to the newest Start: an older attempt
 * finds that client_ is no longer its own and leaves them alone.
 */
#include "live_match/service/match_client.h"

#include <exception>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/cache/match_manager.h"
#include "common/logging/logger.h"
#include "network/link/client/client_log.h"
#include "live_match/match/live_match.h"
#include "network/link/packet/binary_end_point.h"
#include "network/link/rpc/networking.h"
#include "platform/async/periodic_timer.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace live_match::service {

namespace {

using ::client_data::callbacks::CallbackQueue;
using common::logging::Logger;

constexpr std::string_view PREFIX = "[<color=pink>Live Match Client</color>] - ";

std::string Pink(std::string text) { return "<color=pink>" + std::move(text) + "</color>"; }

}  // namespace

// One thread, so ticks do not run side by side. The pool is never deleted, so work still running
// at process exit does not meet a destroyed object.
platform::async::Executor& UpdateThread() {
    static platform::async::ThreadPool* const thread = new platform::async::ThreadPool(1);
    return *thread;
}

platform::async::TimerQueue& UpdateTimers() {
    static platform::async::ThreadTimerQueue* const timers = new platform::async::ThreadTimerQueue(&UpdateThread());
    return *timers;
}

// Each call of the returned source starts its own timer and gives back the function that stops it.
// That function shares ownership, so the timer lives at least as long as the function is kept.
TickSource UpdateThreadTicks(platform::time::TimeSpan period) {
    return [period](std::function<void()> tick) -> TickStop {
        auto timer = std::make_shared<platform::async::PeriodicTimer>(UpdateTimers(), UpdateThread(), period,
                                                                      std::move(tick));
        return [timer] { timer->Stop(); };
    };
}

MatchClient::MatchClient() : MatchClient(MatchClientSeams{}) {}

// Without a tick source in the seams, the real timer runs at UPDATE_PERIOD. A caller that supplies
// one decides itself when ticks happen.
MatchClient::MatchClient(MatchClientSeams seams)
    : ticks_(seams.ticks ? std::move(seams.ticks) : UpdateThreadTicks(UPDATE_PERIOD)),
      socketSeams_(std::move(seams.socket)) {}

// Takes the stop function under the lock but calls it after releasing it, so stopping the timer
// cannot block on lock_.
MatchClient::~MatchClient() {
    TickStop timer;
    {
        std::lock_guard lock(lock_);
        timer = std::move(updateTimer_);
    }
    if (timer) timer();
}

// Returns the status it queues, so a path that ends the attempt can report and finish in one
// statement.
MatchConnectStatus MatchClient::Report(const ConnectCallback& callback, MatchConnectStatus status) const {
    CallbackQueue::Enqueue(callback, "Start", status);
    return status;
}

// Uses this object's fields after the task has been suspended, so the MatchClient must outlive the
// task.
platform::async::Task<MatchConnectStatus> MatchClient::Start(std::string matchId,
                                                             platform::async::CancellationToken token,
                                                             ConnectCallback callback) {
    // This attempt's own packet client; a later Start replaces the field, never this one.
    const auto client = network::link::client::BinaryClient::Create(true, 5.0, 0.25, socketSeams_);
    {
        std::lock_guard lock(lock_);
        client_ = client;
    }
    LogInfo("Fetching simulator data for " + Format(matchId));
    const auto record = ::client_data::match::cache::MatchManager::Matches()->GetOrCreate(matchId);
    auto read = record->GetSimulatorData();
    const auto simulatorData = co_await read;

    // Nothing has been started yet, so returning is enough here. The later check comes after
    // client->Start and has to stop the client too.
    if (token.IsCancellationRequested()) {
        LogInfo("Aborting connect attempt, connection was cancelled " + Format(matchId));
        co_return Report(callback, MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED);
    }
    if (simulatorData.first.IsFail()) {
        LogInfo("Failed to get simulator data for match " + Format(matchId));
        co_return Report(callback, MatchConnectStatus::DISCONNECT_FAILED_PRE_CONNECT_DATA);
    }
    std::string teamId;
    if (!::client_data::callbacks::MyIdentifier::TryGetValue(teamId)) {
        LogInfo("Failed to get my team's id for match " + Format(matchId));
        co_return Report(callback, MatchConnectStatus::DISCONNECT_FAILED_PRE_CONNECT_DATA);
    }

    const auto protocol = std::make_shared<MatchProtocol>(client->GetSendFunction(), client->GetReadyFunction());
    {
        // The fields stay the newer attempt's once one has begun.
        std::lock_guard lock(lock_);
        // If attempt B begins while A waits for its record, client_ is already B's. A then goes on
        // with its local protocol and leaves the fields to B.
        if (client_ == client) {
            teamId_ = teamId;
            protocol_ = protocol;
        }
    }
    // Setup and the handlers come before client->Start, so a message arriving right after the
    // connection finds them in place.
    protocol->Setup();
    client->SetMessageHandler(protocol->GetMessageHandlerFunction(), protocol->GetEventHandlerFunction());
    client->SetLogHandler(GetClientLogFunction("Match Client"));

    const auto& simulator = simulatorData.second;
    if (!simulator) {
        throw platform::errors::InvalidOperationError("The match record of " + matchId + " has no simulator data.");
    }
    LogInfo("Connecting to " + Format(simulator->ToString()) + " as team " + Format(teamId));
    const network::link::packet::BinaryEndPoint endPoint(simulator->AddressTcp.value_or(""), simulator->PortTcp,
                                          simulator->AddressUdp.value_or(""), simulator->PortUdp);
    if (!client->Start(endPoint, ::KLDMatchProtocol::Networking::CreateNetworkId(matchId, teamId))) {
        LogInfo("Failed to start match network client for match " + Format(matchId));
        co_return Report(callback, MatchConnectStatus::DISCONNECT_FAILED_CONNECT);
    }
    if (token.IsCancellationRequested()) {
        // This attempt's client alone: a newer attempt may already own the fields.
        LogInfo("Stopping client");
        client->Stop();
        LogInfo("Aborting connect attempt, connection was cancelled for match " + Format(matchId));
        co_return Report(callback, MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED);
    }

    LogInfo("Connected successfully to " + Format(simulator->ToString()));
    // Queued without ending the task, because the match still has to be told and the ticks
    // started.
    Report(callback, MatchConnectStatus::CONNECT_SUCCESS);
    match::LiveMatch::OnMatchConnect(matchId);
    // The tick holds only a weak reference and does not keep the protocol alive. Once it is gone,
    // lock() gives null and Update does nothing.
    TickStop timer = ticks_([weak = std::weak_ptr<MatchProtocol>(protocol)] { Update(weak.lock()); });
    TickStop replaced;
    {
        std::lock_guard lock(lock_);
        if (client_ == client) {
            // The current attempt stores its stop function, takes out the previous one and clears
            // its local copy. An overtaken attempt skips this, still holds its own and stops its
            // own ticks below.
            replaced = std::exchange(updateTimer_, timer);
            timer = nullptr;
        }
    }
    // Ticks of an attempt that a newer one overtook do not outlive it.
    if (timer) timer();
    if (replaced) replaced();
    co_return MatchConnectStatus::CONNECT_SUCCESS;
}

// Copies the fields instead of clearing them, so a second Stop, the destructor or a later Start
// can call the same stop function again. It must therefore accept repeated calls.
void MatchClient::Stop() {
    LogInfo("Stopping client");
    TickStop timer;
    std::shared_ptr<network::link::client::BinaryClient> client;
    {
        std::lock_guard lock(lock_);
        timer = updateTimer_;
        client = client_;
    }
    if (timer) timer();
    if (client) client->Stop();
}

void MatchClient::Update() { Update(GetService()); }

void MatchClient::Update(const std::shared_ptr<MatchProtocol>& protocol) {
    // Exceptions end here, so a failure while processing is logged and does not escape into the
    // timer that called the tick.
    try {
        if (protocol && protocol->ShouldProcessIncoming()) protocol->ProcessIncoming();
    } catch (const std::exception& e) {
        Logger::LogError(std::string(PREFIX) + "Update failed: {0}", std::string(e.what()));
    } catch (...) {
        Logger::LogError(std::string(PREFIX) + "Update failed: {0}", Logger::FormatException(std::current_exception()));
    }
}

// The returned shared pointer keeps the protocol alive for the caller even if a newer Start
// replaces the field. It is null until an attempt has got past its record and team id.
std::shared_ptr<MatchProtocol> MatchClient::GetService() const {
    std::lock_guard lock(lock_);
    return protocol_;
}

std::string MatchClient::TeamId() const {
    std::lock_guard lock(lock_);
    return teamId_;
}

network::link::packet::LogMessage MatchClient::GetClientLogFunction(std::string prefix) {
    return network::link::client::ClientLogFunction(std::move(prefix));
}

void MatchClient::LogInfo(std::string_view text) { Logger::LogInfo(std::string(PREFIX).append(text)); }

std::string MatchClient::Format(std::string_view value) { return Pink(std::string(value)); }
std::string MatchClient::Format(std::int32_t value) { return Pink(platform::text::ToText(value)); }
std::string MatchClient::Format(float value) { return Pink(platform::text::ToText(value)); }

}  // namespace live_match::service
