#pragma once
// MatchClient: one live-match connection. Start reads the simulator's
// addresses from the match record, opens the packet client under the
// identity "<match id>_<team id>", puts a MatchProtocol on top and starts the
// ticks that pump the protocol's incoming queue. Every status of Start is
// queued to its connect callback under "Start" and is the task's value.
//
// Ticks come from a tick source. By default it is the process's one update
// thread (a one-thread pool, made on first use) with a 10 ms periodic timer,
// so the ticks of every client run one at a time, an old connection's and a
// new one's included.
//
// An attempt only touches what it made: its packet client, its protocol and
// its ticks. The fields sit under a lock of the client's own, because Start
// runs on a worker while Stop and the commands run on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "client_data/callbacks/match_connect_status.h"
#include "network/link/client/binary_client.h"
#include "network/link/packet/callbacks.h"
#include "live_match/service/match_protocol.h"
#include "platform/async/cancellation.h"
#include "platform/async/executor.h"
#include "platform/async/task.h"
#include "platform/async/timer_queue.h"
#include "platform/time/time_span.h"

namespace live_match::service {

using ::client_data::callbacks::MatchConnectStatus;

// Stops the ticks it belongs to; a tick under way finishes.
using TickStop = std::function<void()>;
// Starts calling the tick; what it returns stops them.
using TickSource = std::function<TickStop(std::function<void()> tick)>;

// The process's update thread and its timer queue, made on first use and never destroyed.
platform::async::Executor& UpdateThread();
platform::async::TimerQueue& UpdateTimers();
// A periodic timer on the update thread: the first tick at once, then every `period`.
TickSource UpdateThreadTicks(platform::time::TimeSpan period);

struct MatchClientSeams {
    TickSource ticks;                   // UpdateThreadTicks every 10 ms when empty
    network::link::client::BinaryClientSeams socket;   // for the packet client of every Start
};

class MatchClient {
public:
    using ConnectCallback = std::function<void(MatchConnectStatus)>;

    static constexpr platform::time::TimeSpan UPDATE_PERIOD =
        platform::time::TimeSpan(10 * platform::time::TimeSpan::kTicksPerMillisecond);

    MatchClient();
    explicit MatchClient(MatchClientSeams seams);
    // Stops the ticks; the packet client goes with its last holder. The
    // client must outlive the tasks of its Start calls.
    ~MatchClient();
    MatchClient(const MatchClient&) = delete;
    MatchClient& operator=(const MatchClient&) = delete;

    // The connection step. A record without simulator data raises.
    platform::async::Task<MatchConnectStatus> Start(std::string matchId, platform::async::CancellationToken token,
                                                    ConnectCallback callback);
    // Stops the ticks and the packet client; both stay in their fields.
    void Stop();
    // One tick over the current protocol.
    void Update();
    // One tick over `protocol`: processes what arrived while the link is up,
    // or while its loss is still to be processed. Contains what it raises.
    static void Update(const std::shared_ptr<MatchProtocol>& protocol);

    // The protocol of the last set-up; null before one.
    std::shared_ptr<MatchProtocol> GetService() const;
    std::string TeamId() const;

    static network::link::packet::LogMessage GetClientLogFunction(std::string prefix);
    static void LogInfo(std::string_view text);
    static std::string Format(std::string_view value);
    static std::string Format(std::int32_t value);
    static std::string Format(float value);

private:
    // What an attempt made, and the end of its status.
    MatchConnectStatus Report(const ConnectCallback& callback, MatchConnectStatus status) const;

    const TickSource ticks_;
    const network::link::client::BinaryClientSeams socketSeams_;

    mutable std::mutex lock_;
    std::string teamId_;
    std::shared_ptr<network::link::client::BinaryClient> client_;
    std::shared_ptr<MatchProtocol> protocol_;
    TickStop updateTimer_;
};

}  // namespace live_match::service
