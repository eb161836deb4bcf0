#include "client_data/session/manager/session_manager.h"

#include <atomic>
#include <charconv>
#include <functional>
#include <system_error>
#include <utility>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/session/manager/session_steps.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/diagnostics/stopwatch_hierarchy.h"
#include "network/core/location/location_services.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/jwt_reader.h"
#include "network/cache/token/token_data.h"
#include "network/core/message/network_response.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/routing/services/config_routing.h"
#include "platform/errors/errors.h"
#include "platform/text/white_space.h"
#include "platform/time/date_time.h"
#include "platform/time/round_trip_text.h"

namespace client_data::session {

namespace {

using callbacks::MyIdentifier;
using common::logging::Logger;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;

constexpr std::int32_t kServerTimeRequests = 5;

// Sessions started so far, and the last one a token failure forced out: two
// failures that meet one session force one logout. Lock-free, because the
// handler may clear the callback queue, whose lock is never held with another.
std::atomic<std::uint64_t> g_sessionsStarted{0};
std::atomic<std::uint64_t> g_lastForcedSession{0};

// Claims the current session for a forced logout; false when another failure
// already claimed it.
bool ClaimForcedLogout() {
    const std::uint64_t session = g_sessionsStarted.load();
    std::uint64_t forced = g_lastForcedSession.load();
    do {
        if (forced >= session) return false;
    } while (!g_lastForcedSession.compare_exchange_weak(forced, session));
    return true;
}

// The current session's BuildEnvironment as its number; -1 while signed out.
std::atomic<std::int32_t> g_buildEnvironment{-1};

// Seconds with two decimals and "." whatever the locale.
std::string SecondsText(TimeSpan span) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, span.TotalSeconds(), std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

RequestStatus Status(RequestStatusCode code) { return RequestStatus::FromCode(code); }

}  // namespace

namespace {

// A new session first ends the signed-in one.
void EndPreviousSession() {
    std::string previous;
    if (!MyIdentifier::TryGetValue(previous)) return;
    SessionManager::Logout();
    Logger::LogError("Already logged in, logging out from " + previous);
}

}  // namespace

std::optional<std::string> SessionManager::GameAccountIdFromRefreshToken(std::string_view refreshToken) {
    network::cache::token::JwtReader reader;
    std::string subject;
    if (!network::cache::token::JwtReader::TryRead(refreshToken, reader) || !reader.TryGetClaim("sub", subject)) {
        return std::nullopt;
    }
    // An empty id would read as signed out.
    if (platform::text::TrimUnicodeWhiteSpace(subject).empty()) return std::nullopt;
    return subject;
}

SessionManager::Task<RequestStatus> SessionManager::StartSession(std::shared_ptr<TokenResponse> initialTokens,
                                                                 BuildEnvironment buildEnvironment,
                                                                 bool accountIsSetup) {
    std::optional<std::string> id;
    if (initialTokens != nullptr && initialTokens->Token) id = GameAccountIdFromRefreshToken(*initialTokens->Token);
    if (!id) {
        Logger::LogInfo("Couldn't extract gameaccount id from refresh token");
        co_return Status(RequestStatusCode::HttpBadRequest);
    }
    Logger::LogInfo("Resuming session with gameaccount " + *id);
    Task<RequestStatus> starting =
        StartSession(std::move(*id), std::move(initialTokens), buildEnvironment, accountIsSetup);
    co_return co_await starting;
}

SessionManager::Task<RequestStatus> SessionManager::StartSession(
    std::shared_ptr<GameAccountTokensResponse> gameAccount, BuildEnvironment buildEnvironment, bool accountIsSetup) {
    if (gameAccount == nullptr) throw platform::errors::MakeArgumentNullError("gameAccount");
    // Before the store: the logout clears every cache, and with it this record.
    EndPreviousSession();
    const auto entry = user::UserManager::Users()->AddOrRefreshData(gameAccount);
    std::optional<std::string> id = entry->GetIdentifier();
    if (!id) throw platform::errors::InvalidOperationError("The game account has no identifier");
    std::shared_ptr<TokenResponse> refreshToken = gameAccount->Tokens ? gameAccount->Tokens->RefreshToken : nullptr;
    Task<RequestStatus> starting =
        StartSession(std::move(*id), std::move(refreshToken), buildEnvironment, accountIsSetup);
    co_return co_await starting;
}

SessionManager::Task<RequestStatus> SessionManager::StartSession(
    std::shared_ptr<VKDAccountRefreshTokenResponse> vkdAccount, BuildEnvironment buildEnvironment,
    bool accountIsSetup) {
    if (vkdAccount == nullptr) throw platform::errors::MakeArgumentNullError("vkdAccount");
    EndPreviousSession();
    // Keyed by the linked game account of this game; without one the store raises.
    const auto entry = account::AccountManager::Accounts()->AddOrRefreshData(vkdAccount);
    std::optional<std::string> id = entry->GetIdentifier();
    if (!id) throw platform::errors::InvalidOperationError("The maker account names no game account");
    Task<RequestStatus> starting =
        StartSession(std::move(*id), vkdAccount->RefreshToken, buildEnvironment, accountIsSetup);
    co_return co_await starting;
}

SessionManager::Task<RequestStatus> SessionManager::StartSession(std::string gameAccountId,
                                                                 std::shared_ptr<TokenResponse> refreshToken,
                                                                 BuildEnvironment buildEnvironment,
                                                                 bool accountIsSetup) {
    using network::cache::token::TokenData;

    Logger::LogDebug("Starting session...");
    TokenData::MyToken()->AccessToken->SetFailedResponseCallback(&SessionManager::OnAccessTokenFailed);

    EndPreviousSession();

    TokenData::MyToken()->RefreshToken->TrySetCache(std::move(refreshToken));
    g_sessionsStarted.fetch_add(1);
    g_buildEnvironment.store(static_cast<std::int32_t>(buildEnvironment));
    MyIdentifier::Set(gameAccountId);

    Task<> measuring = RefreshServerTimeAsync();
    co_await measuring;

    Logger::LogDebug("Checking login info");
    const std::shared_ptr<user::UserData> user = user::UserManager::MyUser();
    if (user == nullptr) throw platform::errors::InvalidOperationError("No game account is signed in");
    user->ClearCache();
    const auto check = user->EnsureCacheRequest();
    auto checking = check->SendAsync();
    co_await checking;
    if (accountIsSetup && !check->Success()) {
        Logger::LogError("Could not find account with given ID");
        Logout();
        co_return Status(RequestStatusCode::HttpUnauthorized);
    }

    // The groups' statuses are not read: each cache keeps its own failure.
    Logger::LogDebug("Reloading config");
    const auto settingsGroup = SessionSteps::ReloadSettings();
    auto reloadingSettings = settingsGroup->SendAsync();
    co_await reloadingSettings;

    Task<> diagnostics = SessionSteps::SetupDiagnostics(gameAccountId);
    co_await diagnostics;

    Logger::LogDebug("Starting push client");
    push::PushService::StartClient(gameAccountId);

    SessionSteps::ReplaceAliases(gameAccountId);

    const auto userDataGroup = SessionSteps::ReloadUserData(gameAccountId, accountIsSetup);
    auto reloadingUserData = userDataGroup->SendAsync();
    co_await reloadingUserData;

    using network::core::requests::RequestFactory;
    Task<std::pair<RequestStatus, TutorialSettings>> fetching = RequestFactory::Swizzle::Create(
        translation::TranslationManager::Translation().Get(), Config::AccountConfig::Request(),
        Config::PlayerConfig::Request(), Config::RewardTrackConfig::Request(), Config::LeagueConfig::Request());
    const auto [status, settings] = co_await fetching;
    if (status.IsFail()) co_return RequestStatus::SUCCESS;

    Task<> league = SessionSteps::ReloadLeagueAndUpcomingMatch(settings, gameAccountId);
    co_await league;

    if (!accountIsSetup) co_return RequestStatus::SUCCESS;

    Task<> resetting = SessionSteps::ResetTutorialObjects(settings);
    co_await resetting;
    co_return RequestStatus::SUCCESS;
}

RequestStatus SessionManager::Logout() {
    std::string id;
    if (!MyIdentifier::TryGetValue(id)) return RequestStatus::FAIL;
    push::PushService::StopClient();
    // Starts the store guard's new generation: answers of the ending session store nothing.
    network::cache::registry::CacheManager::ClearAllCaches();
    MyIdentifier::Set(std::nullopt);
    g_buildEnvironment.store(-1);
    SessionSteps::ClearLatestPerformedTraining();
    return RequestStatus::SUCCESS;
}

std::optional<BuildEnvironment> SessionManager::CurrentBuildEnvironment() {
    const std::int32_t environment = g_buildEnvironment.load();
    if (environment < 0) return std::nullopt;
    return static_cast<BuildEnvironment>(environment);
}

SessionManager::Task<> SessionManager::RefreshServerTimeAsync() {
    using network::core::message::NetworkResponse;
    using PingRequest = network::core::requests::Request<std::shared_ptr<NetworkResponse>>;

    // Closed on every path, also when the measurement raises.
    const auto section = common::diagnostics::StopwatchHierarchy::Current()->NewDisposable("RefreshServerTime");
    const auto routing = network::routing::ConfigRouting::Default();
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the config service");
    std::function<std::shared_ptr<PingRequest>()> ping = [routing] { return routing->Ping(); };
    Task<network::core::time::ServerOffsetMeasurement> measuring =
        ServerTime::DetermineServerOffsetAsync<NetworkResponse>(std::move(ping), kServerTimeRequests);
    const network::core::time::ServerOffsetMeasurement measured = co_await measuring;

    // A measurement that failed gives a zero offset.
    ServerTime::SetServerOffset(measured.Offset);
    Logger::LogInfo("Setting server time offset to {0} seconds. Local UTC time is {1}, Server UTC time is {2}",
                    SecondsText(measured.Offset), platform::time::FormatRoundTrip(DateTime::UtcNow()),
                    platform::time::FormatRoundTrip(ServerTime::UtcNow()));
}

std::shared_ptr<network::core::requests::Request<std::shared_ptr<SessionManager::ClientAccessTokenRequest>>>
SessionManager::CreateAccessTokenModifier(std::shared_ptr<ClientAccessTokenRequest> request) {
    if (request == nullptr) throw platform::errors::MakeArgumentNullError("request");
    return network::core::location::LocationServices::GetPublicIpAddress()->Convert(
        [request = std::move(request)](const std::optional<std::string>& address) {
            request->IpAddress = address;
            return request;
        });
}

void SessionManager::OnAccessTokenFailed(const RequestStatus& status) {
    // Only a refused refresh token ends the session; the reads get every other failure.
    if (status.Code() != RequestStatusCode::HttpUnauthorized && status.Code() != RequestStatusCode::HttpForbidden) {
        return;
    }
    // Signed out: a token read after a logout must not raise OnLogout again.
    if (!MyIdentifier::HasValue() || !ClaimForcedLogout()) return;
    Logger::LogError("Failed to retreive access token, forcing logout");
    callbacks::CallbackQueue::ClearQueuedCallbacks();
    Logout();
    events::SubscribableEventManager::OnLogout().TriggerEvent(status, true);
}

}  // namespace client_data::session
