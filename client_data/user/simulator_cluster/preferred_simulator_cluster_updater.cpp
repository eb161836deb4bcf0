/*
 * Holds a cluster id, written by fetches, and an account id, written by sign-in events, in one
 * State object. Both writers go through State::Store, which changes one id and builds the report
 * of the pair under the same lock; SendDetached then sends that report, or does nothing when it is
 * null. State is shared so that a fetch can finish after its updater is destroyed, while the
 * listener holds it weakly. No account id arrives until Listen has registered the listener, which
 * the public constructor does itself and the default one leaves to Initialize.
 */
#include "client_data/user/simulator_cluster/preferred_simulator_cluster_updater.h"

#include <mutex>
#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/user/simulator_cluster/preferred_simulator_cluster_response.h"
#include "common/json/json_reader.h"
#include "common/logging/logger.h"
#include "common/settings/address_settings.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/errors/errors.h"
#include "platform/http/http_client.h"

namespace client_data::user {

namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;

platform::http::HttpClientSettings ClientSettings(platform::time::TimeSpan timeout, std::string extraCaFile) {
    platform::http::HttpClientSettings settings;
    settings.totalTimeout = timeout;
    settings.extraCaFile = std::move(extraCaFile);
    return settings;
}

// The answer's cluster id; none when the text names none or the reader refuses it.
std::optional<std::string> ClusterIdOf(const std::string& text) {
    std::shared_ptr<PreferredSimulatorClusterResponse> answer;
    try {
        answer = common::json::Deserializer::Deserialize<PreferredSimulatorClusterResponse>(text);
    } catch (const platform::errors::Error&) {
        return std::nullopt;
    }
    // Three kinds of answer count as none: no object, no such key, and an empty id. An empty id
    // therefore never replaces a known cluster.
    if (!answer || !answer->SimulatorClusterId || answer->SimulatorClusterId->empty()) return std::nullopt;
    return answer->SimulatorClusterId;
}

// Accepts null so that callers can pass on the result of Store or Report unchecked. Call it
// without holding State::lock.
void SendDetached(std::shared_ptr<PreferredSimulatorClusterUpdater::ReportRequest> message) {
    if (!message) return;
    // Only while no environment has given the addresses; there is nowhere to report to.
    const auto routing = network::routing::GameAccountRouting::Default();
    if (!routing) return;
    routing->ReportPreferredSimulatorCluster(std::move(message))->SendDetached();
}

}  // namespace

struct PreferredSimulatorClusterUpdater::State {
    State(platform::time::TimeSpan timeout, std::string extraCaFile)
        : client(ClientSettings(timeout, std::move(extraCaFile))) {}

    platform::http::HttpClient client;

    mutable std::mutex lock;  // the two ids
    std::optional<std::string> clusterId;
    std::optional<std::string> accountId;

    // Under the lock: the report of the current ids, none when either is missing.
    std::shared_ptr<ReportRequest> ReportLocked() const {
        // The caller must hold the lock, since std::mutex cannot be taken again by the same
        // thread.
        if (!clusterId || !accountId) return nullptr;
        auto message = std::make_shared<ReportRequest>();
        message->Identifier = accountId;
        message->PreferredSimulatorClusterId = clusterId;
        return message;
    }
    std::shared_ptr<ReportRequest> Report() const {
        std::lock_guard guard(lock);
        return ReportLocked();
    }
    // Stores one id and gives the report of both.
    std::shared_ptr<ReportRequest> Store(std::optional<std::string> State::*member, std::optional<std::string> id) {
        std::lock_guard guard(lock);
        // The member pointer picks the id. With eu-1 known, storing account-1 gives the report
        // account-1/eu-1; storing none for the account gives null, so a logout sends nothing.
        // Releasing the lock between the write and the report would let another thread change the
        // pair first.
        this->*member = std::move(id);
        return ReportLocked();
    }

    static Task<RequestStatus> Fetch(std::shared_ptr<State> state, std::string uri);
};

// A coroutine that takes both parameters by value: its frame then owns a share of the state and
// the address across the co_await, whatever happens to the updater or the request meanwhile.
Task<RequestStatus> PreferredSimulatorClusterUpdater::State::Fetch(std::shared_ptr<State> state, std::string uri) {
    platform::http::HttpResult result;
    try {
        auto sending = state->client.SendAsync(platform::http::HttpRequest{.method = "GET", .url = std::move(uri)});
        result = co_await sending;
    } catch (const platform::errors::ArgumentError&) {
        co_return RequestStatus::FromCode(RequestStatusCode::HttpBadRequest);
    } catch (...) {
        // Other failures of the send become a status too, so whoever awaits the request gets a
        // code instead of an exception.
        co_return RequestStatus::FromCode(RequestStatusCode::CriticalConnectionError);
    }
    // A completed exchange is not enough: a 302 or 503 ends here before its body is parsed, even
    // if that body names a cluster.
    const bool answered = result.outcome == platform::http::HttpOutcome::Completed && result.response &&
                          result.response->status >= 200 && result.response->status <= 299;
    if (!answered) co_return RequestStatus::FromCode(RequestStatusCode::CriticalConnectionError);
    const std::string& text = result.response->body;
    std::optional<std::string> clusterId = ClusterIdOf(text);
    if (!clusterId) {
        common::logging::Logger::LogError("Couldn't deserialize simulator_cluster_id from json: {0}", text);
        co_return RequestStatus::FromCode(RequestStatusCode::BadResponse);
    }
    // Store has released the lock by the time the report is sent. The fetch is a SUCCESS once the
    // id is stored, whatever becomes of the report.
    SendDetached(state->Store(&State::clusterId, std::move(clusterId)));
    co_return RequestStatus::SUCCESS;
}

// Passes changes of the signed-in id into State. The weak pointer keeps a registered listener from
// prolonging the state's life; once the state is gone, OnEvent returns true and touches nothing.
class PreferredSimulatorClusterUpdater::IdentifierListener final : public callbacks::MyIdentifier::IListener {
public:
    explicit IdentifierListener(std::weak_ptr<State> state) : state_(std::move(state)) {}

    bool OnEvent(const std::optional<std::string>& identifier) override {
        const std::shared_ptr<State> state = state_.lock();
        if (!state) return true;
        SendDetached(state->Store(&State::accountId, identifier));
        return false;
    }

private:
    std::weak_ptr<State> state_;
};

PreferredSimulatorClusterUpdater::PreferredSimulatorClusterUpdater()
    : state_(std::make_shared<State>(platform::time::TimeSpan::FromSeconds(HTTP_CLIENT_TIMEOUT_SECONDS), std::string())),
      listener_(std::make_shared<IdentifierListener>(state_)) {}

PreferredSimulatorClusterUpdater::PreferredSimulatorClusterUpdater(platform::time::TimeSpan timeout,
                                                                   std::string extraCaFile)
    : state_(std::make_shared<State>(timeout, std::move(extraCaFile))),
      listener_(std::make_shared<IdentifierListener>(state_)) {
    // Registered last, because the initial event needs the listener and the state it points to;
    // state_ is declared before listener_ for the same reason.
    Listen();
}

PreferredSimulatorClusterUpdater::~PreferredSimulatorClusterUpdater() {
    // Ends the id events only. A fetch under way still holds the state and may yet store its
    // cluster and report it.
    callbacks::MyIdentifier::ListenerManager::Instance().RemoveListener(listener_);
}

void PreferredSimulatorClusterUpdater::Initialize() {
    Singleton::Initialize();
    Listen();
}

void PreferredSimulatorClusterUpdater::Listen() {
    callbacks::MyIdentifier::ListenerManager::Instance().AddListenerWithInitialEvent(listener_);
}

void PreferredSimulatorClusterUpdater::UpdatePreferredSimulatorClusterInBackground() {
    std::optional<std::string> uri;
    // Copies the address out, so that the fetch starts after Use has returned and not inside its
    // callback.
    common::settings::AddressSettings::Use([&uri](const common::settings::AddressSettings& settings) {
        if (settings.CurrentAddresses()) uri = settings.CurrentAddresses()->SimulatorUri;
    });
    // Without current addresses nothing is sent.
    if (uri) UpdatePreferredSimulatorClusterInBackground(std::move(*uri));
}

void PreferredSimulatorClusterUpdater::UpdatePreferredSimulatorClusterInBackground(std::string uri) {
    GetPreferredSimulatorCluster(std::move(uri))->SendDetached();
}

std::shared_ptr<network::core::requests::Request<>> PreferredSimulatorClusterUpdater::GetPreferredSimulatorCluster(
    std::string uri) {
    // The request captures the state, not the updater, so it can be sent after the updater is
    // gone. Each call copies the address and leaves the captured one intact.
    return std::make_shared<network::core::requests::Request<>>(
        [state = state_, uri = std::move(uri)] { return State::Fetch(state, uri); });
}

void PreferredSimulatorClusterUpdater::TryReportPreferredSimulatorClusterDetachedUsingCurrentState() {
    SendDetached(state_->Report());
}

bool PreferredSimulatorClusterUpdater::TryCreateGameAccountPreferredSimulatorClusterRequest(
    std::shared_ptr<ReportRequest>& request) const {
    // Overwrites the caller's pointer in both cases, so false also clears an earlier report.
    request = state_->Report();
    return request != nullptr;
}

std::optional<std::string> PreferredSimulatorClusterUpdater::PreferredSimulatorClusterId() const {
    // The id is copied out under the lock; a reference could be read while a fetch replaces it.
    std::lock_guard guard(state_->lock);
    return state_->clusterId;
}

std::optional<std::string> PreferredSimulatorClusterUpdater::MyGameAccountId() const {
    std::lock_guard guard(state_->lock);
    return state_->accountId;
}

}  // namespace client_data::user
