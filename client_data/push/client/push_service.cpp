#include "client_data/push/client/push_service.h"

#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "common/settings/address_settings.h"
#include "network/link/client/client_log.h"
#include "network/config/platform/client_document.h"
#include "network/core/requests/request_factory.h"
#include "network/messages/match/match_response.h"
#include "network/rules/push/push_utils.h"
#include "platform/async/cancellation.h"
#include "platform/async/timer_queue.h"
#include "platform/time/clock.h"

namespace client_data::push {

namespace {

using common::logging::Logger;
using events::SubscribableEventManager;
using network::link::client::BinaryClient;
using network::core::requests::RequestFactory;
using network::rules::PushUtils;
using platform::async::CancellationToken;
using platform::async::CancellationTokenSource;
using platform::async::Task;
using platform::time::TimeSpan;
using Settings = RequestFactory::Swizzle::Record<Config::ClientConfigExtensions::Document>;

constexpr TimeSpan kSettingsRetry(5 * TimeSpan::kTicksPerSecond);

// Stops dropped clients on its own thread, in the order given. A stop waits
// for the client's connect lock, which a connect holds while it joins the
// old connection's threads; the caller (a frame, at a sign-out) must not.
class Stopper {
public:
    // Ready once the client is stopped and its threads are joined, and every
    // client given before it too.
    std::shared_future<void> Stop(std::shared_ptr<BinaryClient> client) {
        std::promise<void> done;
        std::shared_future<void> future = done.get_future().share();
        {
            std::lock_guard lock(mutex_);
            queue_.emplace_back(std::move(client), std::move(done));
            if (!thread_.joinable())
                thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
        return future;
    }

private:
    // Lives as long as the process (the state is never destroyed).
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !queue_.empty(); });
            auto [client, done] = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            client->StopAndJoin();
            client.reset();
            done.set_value();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::shared_ptr<BinaryClient>, std::promise<void>>> queue_;
    std::thread thread_;
};

// The control of the loop (StartClient, StopClient), and the state others read.
struct State {
    std::mutex controlLock;  // one start or stop at a time; never taken by a loop
    std::shared_ptr<BinaryClient> client;
    std::shared_ptr<CancellationTokenSource> source;
    std::string userId;
    Stopper stopper;
    std::shared_future<void> lastStop;  // of the last client given to the stopper

    std::mutex lock;  // the receiver and the seam
    PushService::Receiver receiver;
    std::function<void()> beforeConnect;
};

State& TheState() {
    static State* const state = new State;
    return *state;
}

PushService::Receiver CurrentReceiver() {
    State& state = TheState();
    std::lock_guard lock(state.lock);
    if (state.receiver == nullptr)
        state.receiver = std::make_shared<network::messages::MessagePush>();
    return state.receiver;
}

void RunBeforeConnect() {
    std::function<void()> step;
    {
        State& state = TheState();
        std::lock_guard lock(state.lock);
        step = state.beforeConnect;
    }
    if (step)
        step();
}

void OnEvent(std::uint32_t eventCode, const std::any&) {
    Logger::LogDebug("Push client received a '{0}' event",
                     network::link::packet::ToString(static_cast<network::link::packet::ServerClientEvents>(eventCode)));
}

struct PushAddress {
    std::string host;
    int port = 0;
};

// "tcp://host:port"; a host in brackets may be an IPv6 address.
std::optional<PushAddress> ParsePushUri(std::string_view uri) {
    constexpr std::string_view kScheme = "tcp://";
    if (uri.substr(0, kScheme.size()) != kScheme)
        return std::nullopt;
    std::string_view rest = uri.substr(kScheme.size());
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view host = rest.substr(0, colon);
    const std::string_view port = rest.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    PushAddress address{std::string(host), 0};
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    if (host.empty() || host.find_first_of("/[]") != std::string_view::npos || error != std::errc() ||
        end != port.data() + port.size() || address.port < 1 || address.port > 65535)
        return std::nullopt;
    return address;
}

std::optional<PushAddress> ReadPushAddress() {
    std::string uri;
    common::settings::AddressSettings::Use([&](const common::settings::AddressSettings& settings) {
        if (settings.CurrentAddresses())
            uri = settings.CurrentAddresses()->PushUri;
    });
    auto address = ParsePushUri(uri);
    if (!address)
        Logger::LogError("Push Service - Invalid push address: {0}", uri);
    return address;
}

// Seconds as a span; one too long for a span is the longest span.
TimeSpan SpanOf(double seconds) {
    const double ticks = seconds * static_cast<double>(TimeSpan::kTicksPerSecond);
    if (ticks >= static_cast<double>(INT64_MAX))
        return TimeSpan::MaxValue();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

struct Intervals {
    TimeSpan aliveCheck;
    TimeSpan messageQueueRefresh;
};

// An alive check under a second (or not a number) would busy-loop: it is
// raised to a second. A refresh interval under 0 (or not a number) is 0.
Intervals IntervalsOf(const Config::ClientPushValues& values) {
    double aliveCheck = values.AliveCheckIntervalSec;
    if (!(aliveCheck >= 1)) {
        Logger::LogWarning("Push alive check interval {0} seconds raised to 1 second", aliveCheck);
        aliveCheck = 1;
    }
    const double refresh = values.MessageQueueRefreshIntervalSec >= 0 ? values.MessageQueueRefreshIntervalSec : 0;
    return {SpanOf(aliveCheck), SpanOf(refresh)};
}

Task<> Ticks(CancellationToken token, std::string userId, std::shared_ptr<BinaryClient> client, PushAddress address,
             Intervals intervals) {
    auto lastMessageQueueRefresh = platform::time::CurrentClock().UtcNow();
    for (;;) {
        if (token.IsCancellationRequested())
            co_return;
        const auto now = platform::time::CurrentClock().UtcNow();
        std::span<const std::uint8_t> buffer = PushUtils::TCP_KEEP_ALIVE_CHECK_BUFFER;
        if (now - lastMessageQueueRefresh > intervals.messageQueueRefresh) {
            lastMessageQueueRefresh = now;
            buffer = PushUtils::REFRESH_MESSAGE_QUEUE_BUFFER;
        }
        const auto result = client->Send(buffer, network::link::packet::Channel::RELIABLE);
        if (result != network::link::packet::Enums::SendResult::SUCCESS || !client->IsConnected()) {
            RunBeforeConnect();
            // A stop or a newer start since the check above must not see this
            // loop connect: the client checks the token again as it numbers
            // the attempt, and a Stop after that supersedes it.
            client->Start(network::link::packet::BinaryEndPoint(address.host, address.port), userId,
                          [&token] { return !token.IsCancellationRequested(); });
            if (token.IsCancellationRequested())
                co_return;
        }
        Task<> waiting = platform::async::Delay(intervals.aliveCheck);
        co_await waiting;
    }
}

// `reused`: the client served the loop before, whose attempts this one
// supersedes here, off the starter's thread. `stopped`: the stop of the
// client before, which ends before this loop connects.
Task<> ConnectionLoop(CancellationToken token, std::string userId, std::shared_ptr<BinaryClient> client,
                      bool reused, std::shared_future<void> stopped) {
    if (stopped.valid())
        stopped.wait();
    if (reused)
        client->Stop();
    for (;;) {
        if (token.IsCancellationRequested())
            co_return;
        Task<std::pair<network::core::status::RequestStatus, Settings>> fetching =
            RequestFactory::Swizzle::Create(Config::ClientConfig::Request());
        const auto [status, settings] = co_await fetching;
        std::optional<PushAddress> address;
        std::optional<Intervals> intervals;
        if (status.IsSuccess()) {
            const auto document = Config::ClientConfigExtensions::ClientConfig(settings);
            if (document != nullptr && document->Push != nullptr) {
                address = ReadPushAddress();
                if (address) {
                    Logger::LogDebug("Push Service - Address: " + address->host +
                                     " Port: " + std::to_string(address->port));
                    intervals = IntervalsOf(*document->Push);
                }
            }
        }
        if (!intervals) {
            Task<> waiting = platform::async::Delay(kSettingsRetry);
            co_await waiting;
            continue;
        }
        Task<> ticking = Ticks(token, userId, client, *address, *intervals);
        co_await ticking;
        co_return;
    }
}

}  // namespace

void PushService::StartClient(std::string userId) {
    State& state = TheState();
    std::lock_guard control(state.controlLock);
    state.userId = userId;
    if (state.source)
        state.source->Cancel();
    // A client that exists is reused: the new loop stops it first.
    const bool reused = state.client != nullptr;
    if (!reused)
        state.client = CreateClient();
    state.source = std::make_shared<CancellationTokenSource>();
    auto loop = [token = state.source->Token(), userId = std::move(userId), client = state.client, reused,
                 stopped = state.lastStop] { return ConnectionLoop(token, userId, client, reused, stopped); };
    (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(std::move(loop), state.source->Token());
}

void PushService::StopClient() {
    State& state = TheState();
    std::lock_guard control(state.controlLock);
    if (state.source)
        state.source->Cancel();
    state.source.reset();
    // The cancelled loop starts no attempt; the stopper ends the one in
    // flight and the connection, and the threads are joined there.
    if (state.client)
        state.lastStop = state.stopper.Stop(std::move(state.client));
    state.client.reset();
}

void PushService::WaitForStops() {
    std::shared_future<void> stopped;
    {
        State& state = TheState();
        std::lock_guard control(state.controlLock);
        stopped = state.lastStop;
    }
    if (stopped.valid())
        stopped.wait();
}

std::shared_ptr<BinaryClient> PushService::CreateClient() {
    auto client = BinaryClient::Create(false, 5, 0.25);
    client->SetLogHandler(network::link::client::ClientLogFunction("Push Client"));
    client->SetMessageHandler(&PushService::HandlePushBody, &OnEvent);
    return client;
}

void PushService::HandlePushBody(network::link::serialization::StreamReader& reader, std::uint32_t size) {
    std::vector<std::uint8_t> bytes(size);
    if (!reader.SerializeBytes(bytes))
        return;
    const auto request = PushUtils::DecodePushRequest(bytes);
    if (request == nullptr)
        return;
    CurrentReceiver()->HandleMessage(*request);
}

void PushService::SetReceiver(Receiver receiver) {
    State& state = TheState();
    std::lock_guard lock(state.lock);
    state.receiver = std::move(receiver);
}

void PushService::SetBeforeConnectForTesting(std::function<void()> step) {
    State& state = TheState();
    std::lock_guard lock(state.lock);
    state.beforeConnect = std::move(step);
}

void PushService::SendGameCurrencyChange(std::shared_ptr<const GameCurrencyChangeDataContainer> change) {
    SubscribableEventManager::OnGameCurrencyChanged().TriggerEvent(std::move(change));
}

void PushService::SendPushChallengeMatchFound(const std::shared_ptr<Message::Services::Match::MatchResponse>& match) {
    SubscribableEventManager::OnChallengeMatchFound().TriggerEvent(
        match != nullptr ? match->Identifier.value_or(std::string()) : std::string());
}

void PushService::SendPushCupLobbyUpdated() {
    SubscribableEventManager::OnCupLobbyUpdated().TriggerEvent();
}

void PushService::SendPushMatchStarting(const std::shared_ptr<network::core::message::NetworkDatabaseResponse>& record) {
    SubscribableEventManager::OnMatchStarting().TriggerEvent(
        record != nullptr ? record->Identifier.value_or(std::string()) : std::string());
}

void PushService::SendMissionCompleted(std::string rewardTrackIdentifier) {
    SubscribableEventManager::OnMissionCompleted().TriggerEvent(std::move(rewardTrackIdentifier));
}

void PushService::SendMissionProgress(std::string rewardTrackIdentifier) {
    SubscribableEventManager::OnMissionProgress().TriggerEvent(std::move(rewardTrackIdentifier));
}

void PushService::SendPlayerTransferAuctionChange(events::AuctionIdList auctionIdentifiers) {
    SubscribableEventManager::OnPlayerTransferAuctionChange().TriggerEvent(std::move(auctionIdentifiers));
}

void PushService::SendPushNewInboxMessage(events::InboxMessageList messages) {
    SubscribableEventManager::OnNewInboxMessage().TriggerEvent(std::move(messages));
}

void PushService::SendShopChange() {
    SubscribableEventManager::OnShopChanged().TriggerEvent();
}

void PushService::SendSocialLeagueGroupChange() {
    SubscribableEventManager::OnSocialLeagueGroupChanged().TriggerEvent();
}

void PushService::SendChatChange() {
    SubscribableEventManager::OnChatChanged().TriggerEvent();
}

}  // namespace client_data::push
