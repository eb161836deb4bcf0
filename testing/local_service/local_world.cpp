#include "testing/local_service/local_world.h"

#include <atomic>
#include <cstdint>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/push/client/push_service.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/session/reload/session_reload_steps.h"
#include "client_data/user/requests/user_requests.h"
#include "common/settings/address_settings.h"
#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_data.h"
#include "network/core/time/server_time.h"
#include "network/routing/services/client_access_token_binding.h"
#include "network/routing/services/config_endpoints_binding.h"
#include "platform/async/run.h"
#include "platform/http/exchanges_under_way.h"
#include "testing/client_data/requests_idle.h"
#include "testing/http/service_double.h"
#include "testing/push/push_server_double.h"

namespace test_kit::local_service {
namespace {

using network::core::status::RequestStatus;

constexpr int SETTLE_ROUNDS = 400;
constexpr int QUIET_ROUNDS = 5;
// A call the service leaves unanswered this long holds time back no further.
constexpr std::chrono::seconds ANSWER_WAIT{10};

// The service reads the loop's clock when a call reaches it: before time
// moves on, the calls under way are answered, each at the time it was sent
// (a token refreshed on the way through ten hours expires on that way).
std::atomic<std::int64_t>& HeldCalls() {
    static std::atomic<std::int64_t> held{0};
    return held;
}

void AwaitCallsUnderWay() {
    const auto limit = std::chrono::steady_clock::now() + ANSWER_WAIT;
    while (static_cast<std::int64_t>(platform::http::ExchangesUnderWay()) > HeldCalls().load() &&
           std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The port every world of the process listens on, fixed by the first, which
// points the environment at it.
std::uint16_t& ProcessPort() {
    static std::uint16_t port = 0;
    return port;
}

// False when the process read its service addresses before (a test on the
// default routing double ran first): the client cannot be pointed at a world then.
bool PointTheEnvironmentAt(const std::string& url) {
    // The process's push port, where each world's relay to its push server listens.
    const std::string pushUri = push::ProcessPushUri();
    setenv("KLD_PROD_CLUSTER_URI", url.c_str(), 1);
    setenv("KLD_PROD_SIMULATOR_URI", url.c_str(), 1);
    setenv("KLD_PROD_PUSH_URI", pushUri.c_str(), 1);
    return common::settings::AddressSettings::OverrideAllEnvironments({url, pushUri, url});
}

}  // namespace

HeldCall::HeldCall() { ++HeldCalls(); }
HeldCall::~HeldCall() { --HeldCalls(); }

LocalWorld::LocalWorld(tools::local_service::Options options) : options_(std::move(options)) {
    options_.dataDir = folder_.Path();
    options_.port = ProcessPort();
    loop_.Environment().Timers().SetBeforeTimeMoves(&AwaitCallsUnderWay);
    Start();
    static bool pointed = false;
    if (ProcessPort() == 0) {
        ProcessPort() = service_->Port();
        pointed = PointTheEnvironmentAt(service_->Url());
    }
    if (!pointed) {
        // Fails at once rather than after the sign-in's time-out.
        ADD_FAILURE() << "a local world needs a test process whose service addresses it sets; they were read "
                         "before (a test on the default routing double ran first in this process)";
        return;
    }
    network::cache::token::TokenData::SetMyToken(std::make_shared<network::cache::token::TokenData>());
    network::routing::BindClientAccessTokenRequester();
    network::routing::BindConfigEndpoints();
    // The session start's reload steps, as the client binds them before its first sign-in.
    ::client_data::session::BindSessionSteps();

    auto [status, refresh] = Answer<RequestStatus, std::optional<std::string>>([](auto callback) {
        ::client_data::user::UserRequests::RequestCreateGameAccount(::client_data::session::BuildEnvironment::OTHER,
                                                                   std::move(callback));
    });
    EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    account_ = ::client_data::callbacks::MyIdentifier::Value().value_or("");
    refreshToken_ = refresh.value_or("");
    EXPECT_FALSE(account_.empty()) << "no account signed in";
}

LocalWorld::~LocalWorld() {
    ::client_data::push::PushService::StopClient();
    ::client_data::session::SessionManager::Logout();
    // The stops run on the push service's thread and log on this world's clock.
    ::client_data::push::PushService::WaitForStops();
    network::core::time::ServerTime::SetServerOffset(platform::time::TimeSpan::Zero());
    pushRelay_.reset();
    service_.reset();
    loop_.Environment().Timers().SetBeforeTimeMoves({});
}

void LocalWorld::Start() {
    options_.pushPort = 0;
    service_ = std::make_unique<tools::local_service::LocalService>(options_);
    const platform::net::EndPoint pushServer{platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork),
                                             service_->Push()->Port()};
    pushRelay_ = push::MakeProcessRelay(pushServer);
}

bool LocalWorld::PushConnected() { return service_->Push()->IsConnected(account_); }

void LocalWorld::Restart() {
    options_.port = service_->Port();
    pushRelay_.reset();
    service_.reset();
    Start();
}

void LocalWorld::ReadAnew() {
    network::cache::registry::CacheManager::ClearAllCaches();
    auto token = std::make_shared<::Message::Shared::TokenResponse>();
    token->Token = refreshToken_;
    auto start = platform::async::Run([&] {
        return ::client_data::session::SessionManager::StartSession(account_, token,
                                                                    ::client_data::session::BuildEnvironment::OTHER, true);
    });
    ASSERT_TRUE(loop_.WaitUntil([&] { return start.IsCompleted(); }));
    ASSERT_TRUE(start.Get().IsSuccess()) << start.Get().ToString();
}

void LocalWorld::ServeDocument(const std::string& name, const std::string& from, const std::string& to) {
    ServeDocument(name, {{from, to}});
}

void LocalWorld::ServeDocument(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& replacements) {
    const tools::local_service::DocumentSample& document = SampleDocument(name);
    std::string envelope = document.envelope;
    for (const auto& [from, to] : replacements) {
        const std::size_t at = envelope.find(from);
        ASSERT_NE(at, std::string::npos) << name << " has no " << from;
        envelope.replace(at, from.size(), to);
    }
    const std::string stamp = "\"ts\":\"";
    const std::size_t ts = envelope.rfind(stamp);
    ASSERT_NE(ts, std::string::npos);
    envelope.replace(ts + stamp.size(), envelope.find('"', ts + stamp.size()) - ts - stamp.size(),
                     "12312030000000000");
    service_->Replace("GET", document.path, [envelope](const tools::local_service::Request&) {
        return tools::local_service::Answer{.status = 200, .headers = {}, .body = envelope};
    });
}

const tools::local_service::DocumentSample& LocalWorld::SampleDocument(const std::string& name) {
    if (!samples_) samples_ = tools::local_service::LoadSamples(tools::local_service::DefaultSamplesFolder());
    for (const auto& document : samples_->documents) {
        if (document.name == name) return document;
    }
    throw std::invalid_argument("no " + name + " among the samples");
}

bool LocalWorld::Idle() { return client_data::RequestsIdle(); }

void LocalWorld::Settle(const std::function<void()>& round, const std::function<bool()>& settled) {
    for (int i = 0, quiet = 0; i < SETTLE_ROUNDS && quiet < QUIET_ROUNDS; ++i) {
        EXPECT_TRUE(loop_.WaitUntil(&LocalWorld::Idle));
        // The service answers on its own threads.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const bool more = loop_.RunWorkers() > 0;
        loop_.Pump().Tick();
        if (round) round();
        quiet = !more && Idle() && (!settled || settled()) ? quiet + 1 : 0;
    }
}

}  // namespace test_kit::local_service
