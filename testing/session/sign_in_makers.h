#pragma once
// Makers of what the sign-in services answer: refresh and access tokens
// (hand-made JSON web tokens whose third part the test may choose, so a
// planted marker travels in the token text), game-account, token and
// maker-account answers.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/account/cache/account_data.h"
#include "network/core/messages/shared.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/vkd_account/sign_in.h"
#include "network/messages/vkd_account/tokens.h"
#include "platform/time/date_time.h"
#include "platform/time/unix_time.h"
#include "testing/cache/jwt_builder.h"

namespace test_kit::session {

using GameAccountResponse = Message::Services::GameAccount::GameAccountResponse;
using GameAccountTokensResponse = Message::Services::GameAccount::GameAccountTokensResponse;
using VKDAccountRefreshTokenResponse = Message::Services::VKDAccount::VKDAccountRefreshTokenResponse;
using TokensResponse = Message::Services::VKDAccount::TokensResponse;
using TokenResponse = Message::Shared::TokenResponse;

// The signature part of a token when the test gives none.
inline constexpr std::string_view kSignature = "c2lnbmF0dXJl";

// A token whose payload is `payload` and whose third part is `signature`.
inline std::string JwtWithSignature(std::string_view payload, std::string_view signature = kSignature) {
    std::string token = cache::MakeJwt(payload);
    token.resize(token.rfind('.') + 1);
    token += signature;
    return token;
}

// A refresh token naming `sub`; a payload without the claim when none.
inline std::string RefreshTokenText(std::optional<std::string_view> sub, std::string_view signature = kSignature) {
    const std::string payload = sub ? R"({"sub":")" + std::string(*sub) + R"(","typ":"refresh"})" : R"({"typ":"refresh"})";
    return JwtWithSignature(payload, signature);
}

// An access token expiring at `expiry` (its "exp" claim).
inline std::string AccessTokenText(platform::time::DateTime expiry, std::string_view signature = kSignature) {
    return JwtWithSignature(R"({"sub":"access","exp":)" + std::to_string(platform::time::ToUnixSeconds(expiry)) + "}",
                            signature);
}

inline std::shared_ptr<TokenResponse> TokenOf(std::optional<std::string> text) {
    auto token = std::make_shared<TokenResponse>();
    token->Token = std::move(text);
    return token;
}

// A refresh token naming `sub`, as the sign-in code hands it over.
inline std::shared_ptr<TokenResponse> RefreshToken(std::string_view sub, std::string_view signature = kSignature) {
    return TokenOf(RefreshTokenText(sub, signature));
}

// The token service's answer: an access token and, when given, a new refresh token.
inline std::shared_ptr<TokensResponse> TokensAnswer(std::string accessToken,
                                                    std::optional<std::string> refreshToken = std::nullopt) {
    auto tokens = std::make_shared<TokensResponse>();
    tokens->AccessToken = std::make_shared<Message::Services::VKDAccount::TokenAndTagsResponse>();
    tokens->AccessToken->Token = std::move(accessToken);
    if (refreshToken) tokens->RefreshToken = TokenOf(std::move(refreshToken));
    return tokens;
}

// A game account with empty onboarding data.
inline std::shared_ptr<GameAccountResponse> GameAccountAnswer(const std::string& id, std::int64_t coins = 0) {
    auto account = std::make_shared<GameAccountResponse>();
    account->Identifier = id;
    account->Coins = coins;
    account->Onboarding = std::make_shared<Message::Services::GameAccount::OnboardingData>();
    account->Onboarding->LeagueMatches =
        std::make_shared<std::vector<std::shared_ptr<Message::Services::GameAccount::OnboardingLeagueMatchData>>>();
    return account;
}

// A newly created game account with its tokens.
inline std::shared_ptr<GameAccountTokensResponse> CreatedAccountAnswer(const std::string& id,
                                                                       std::string refreshToken,
                                                                       std::string accessToken) {
    auto account = std::make_shared<GameAccountTokensResponse>();
    account->Identifier = id;
    account->Tokens = TokensAnswer(std::move(accessToken), std::move(refreshToken));
    return account;
}

// A maker account (or a sign-in answer, T) linked to game account
// `gameAccountId` under `game`.
template <class T = Message::Services::VKDAccount::VKDAccountResponse>
std::shared_ptr<T> MakerAccount(const std::string& makerId, const std::string& gameAccountId,
                                std::string_view game = ::client_data::account::kLinkedGameName) {
    auto account = std::make_shared<T>();
    account->Identifier = makerId;
    auto linked = std::make_shared<Message::Services::VKDAccount::LinkedGameAccount>();
    linked->GameName = std::string(game);
    linked->GameAccountIdentifier = gameAccountId;
    account->LinkedGameAccounts =
        std::make_shared<std::vector<std::shared_ptr<Message::Services::VKDAccount::LinkedGameAccount>>>(1, linked);
    return account;
}

// The answer of a maker-account sign-in: the account with a refresh token.
inline std::shared_ptr<VKDAccountRefreshTokenResponse> MakerAccountAnswer(
    const std::string& makerId, const std::string& gameAccountId, std::string refreshToken,
    std::string_view game = ::client_data::account::kLinkedGameName) {
    auto account = MakerAccount<VKDAccountRefreshTokenResponse>(makerId, gameAccountId, game);
    account->RefreshToken = TokenOf(std::move(refreshToken));
    return account;
}

}  // namespace test_kit::session
