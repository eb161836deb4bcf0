#include "client_data/session/manager/user_data_session.h"

#include <memory>

#include "network/messages/game_account/game_account.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/async/executor.h"
#include "platform/async/resume_on.h"
#include "platform/async/timer_queue.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace client_data::session {

namespace {

using GameAccountTokensResponse = Message::Services::GameAccount::GameAccountTokensResponse;
using Attempt = std::pair<network::core::status::RequestStatus, std::shared_ptr<GameAccountTokensResponse>>;

platform::async::Task<Attempt> CreateGameAccount() {
    const auto routing = network::routing::GameAccountRouting::Default();
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the game-account service");
    const auto creation = routing->CreateGameAccount();
    auto sending = creation->SendUnwrapAsync();
    co_return co_await sending;
}

// Starts the new account's session; its outcome is not examined.
platform::async::Task<UserDataSession::CreateResult> StartCreated(Attempt created, BuildEnvironment environment) {
    std::optional<std::string> refreshToken;
    if (created.second && created.second->Tokens && created.second->Tokens->RefreshToken) {
        refreshToken = created.second->Tokens->RefreshToken->Token;
    }
    auto starting = SessionManager::StartSession(created.second, environment, false);
    (void)co_await starting;
    co_return UserDataSession::CreateResult(std::move(created.first), std::move(refreshToken));
}

}  // namespace

UserDataSession::Task<UserDataSession::CreateResult> UserDataSession::CreateAccountAsync(
    BuildEnvironment buildEnvironment) {
    auto creating = CreateGameAccount();
    Attempt created = co_await creating;
    if (created.first.IsFail()) {
        // The retry window opens when the first attempt has failed.
        const platform::time::TimeSpan start = platform::time::CurrentClock().Monotonic();
        auto retrying = RetryCreateAccountAsync(buildEnvironment, std::move(created.first), start);
        co_return co_await retrying;
    }
    auto starting = StartCreated(std::move(created), buildEnvironment);
    co_return co_await starting;
}

UserDataSession::Task<UserDataSession::CreateResult> UserDataSession::RetryCreateAccountAsync(
    BuildEnvironment environment, RequestStatus lastcode, platform::time::TimeSpan start) {
    const auto timedOut = [start] { return platform::time::CurrentClock().Monotonic() - start >= TIMEOUT; };
    while (!timedOut()) {
        auto pausing = platform::async::Delay(RETRY_PAUSE);
        co_await platform::async::ResumeOn(platform::async::DefaultThreadPool(), std::move(pausing));
        if (timedOut()) break;
        auto creating = CreateGameAccount();
        Attempt created = co_await creating;
        if (created.first.IsSuccess()) {
            auto starting = StartCreated(std::move(created), environment);
            co_return co_await starting;
        }
        lastcode = std::move(created.first);
    }
    co_return CreateResult(std::move(lastcode), std::nullopt);
}

UserDataSession::Task<UserDataSession::RequestStatus> UserDataSession::ResumeSessionAsync(
    std::string refreshToken, BuildEnvironment buildEnvironment) {
    auto token = std::make_shared<Message::Shared::TokenResponse>();
    token->Token = std::move(refreshToken);
    return SessionManager::StartSession(std::move(token), buildEnvironment, true);
}

}  // namespace client_data::session
