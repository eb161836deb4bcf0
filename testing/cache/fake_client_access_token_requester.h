#pragma once
// A scripted client access-token requester for tests of the token cache and
// of everything that reads the token: binds itself while it lives (restoring
// the previous binding afterwards), records each request message, answers
// each send with the next scripted (status, TokensResponse), or the default
// one once the script is used up, can hold sends until the test releases
// them, and counts calls. The scripting is the fetch source's.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/cache/token/client_access_token_requester.h"
#include "network/messages/game_account/client_access_token.h"
#include "network/messages/vkd_account/tokens.h"
#include "testing/cache/scripted_fetch_source.h"

namespace test_kit::cache {

class FakeClientAccessTokenRequester {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using TokenRequestPtr = std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest>;
    using TokensPtr = std::shared_ptr<Message::Services::VKDAccount::TokensResponse>;
    using Source = ScriptedFetchSource<Message::Services::VKDAccount::TokensResponse, TokenRequestPtr>;
    using Answer = typename Source::Answer;

    // A successful answer with an access token (and its tags) and, when
    // given, a refresh token; both parts carry a fresh timestamp.
    static TokensPtr MakeTokens(std::optional<std::string> accessToken, std::optional<std::string> abTags = std::nullopt,
                                std::optional<std::string> refreshToken = std::nullopt) {
        auto tokens = std::make_shared<Message::Services::VKDAccount::TokensResponse>();
        tokens->AccessToken = std::make_shared<Message::Services::VKDAccount::TokenAndTagsResponse>();
        tokens->AccessToken->Token = std::move(accessToken);
        tokens->AccessToken->ABTags = std::move(abTags);
        if (refreshToken) {
            tokens->RefreshToken = std::make_shared<Message::Shared::TokenResponse>();
            tokens->RefreshToken->Token = std::move(refreshToken);
        }
        return tokens;
    }
    static Answer Success(TokensPtr tokens) { return Answer::One(std::move(tokens)); }
    // A failed send (no answer); 401 is what the routing gives without a refresh token.
    static Answer Failure(RequestStatus status) { return Answer::With(std::move(status), {nullptr}); }

    FakeClientAccessTokenRequester() : impl_(std::make_shared<Impl>()) {
        previous_ = network::cache::token::ClientAccessTokenRequester::Bind(impl_);
    }
    ~FakeClientAccessTokenRequester() { network::cache::token::ClientAccessTokenRequester::Bind(std::move(previous_)); }
    FakeClientAccessTokenRequester(const FakeClientAccessTokenRequester&) = delete;
    FakeClientAccessTokenRequester& operator=(const FakeClientAccessTokenRequester&) = delete;

    void Push(Answer answer) { impl_->source.Push(std::move(answer)); }
    // (FAIL, no answer) at first.
    void SetDefault(Answer answer) { impl_->source.SetDefault(std::move(answer)); }
    void Hold() { impl_->source.Hold(); }
    void StopHolding() { impl_->source.StopHolding(); }
    bool ReleaseOne() { return impl_->source.ReleaseOne(); }
    void ReleaseAll() { impl_->source.ReleaseAll(); }
    bool WaitForHeld(std::size_t count) const { return impl_->source.WaitForHeld(count); }

    // The request messages in call order.
    std::vector<TokenRequestPtr> Requests() const { return impl_->source.Calls(); }
    std::size_t CallCount() const { return impl_->source.BuildCount(); }
    std::size_t SendCount() const { return impl_->source.SendCount(); }

private:
    using TokensRequest = network::cache::token::TokensRequest;

    struct Impl final : network::cache::token::IClientAccessTokenRequester {
        Source source;

        std::shared_ptr<TokensRequest> RequestClientAccessToken(TokenRequestPtr request) override {
            auto many = source.Build(std::move(request));
            return std::make_shared<TokensRequest>([many] { return SendOne(many); });
        }
        static platform::async::Task<TokensRequest::Result> SendOne(std::shared_ptr<typename Source::RequestType> many) {
            co_await many->SendAsync();
            auto [status, list] = many->CodeAndResponses();
            TokensPtr tokens = list && !list->empty() ? list->front() : nullptr;
            co_return TokensRequest::Result(std::move(status), std::move(tokens));
        }
    };

    std::shared_ptr<Impl> impl_;
    std::shared_ptr<network::cache::token::IClientAccessTokenRequester> previous_;
};

}  // namespace test_kit::cache
