#pragma once
// A scripted access-token source for tests of routing classes: binds itself
// while it lives (restoring the previous binding afterwards), answers every
// call with the scripted outcome and counts the calls.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "network/core/routing/access_token_source.h"

namespace test_kit::routing {

class FakeAccessTokenSource final : public network::core::routing::IAccessTokenSource {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using TokenAndTags = network::core::routing::TokenAndTags;
    using StatusAndText = std::pair<RequestStatus, std::optional<std::string>>;

    // Binds a new fake yielding `answer` until changed. It holds no constant
    // tags and no refresh token until they are set.
    static std::shared_ptr<FakeAccessTokenSource> Bind(TokenAndTags answer = {RequestStatus::SUCCESS, "token", {}}) {
        auto fake = std::shared_ptr<FakeAccessTokenSource>(new FakeAccessTokenSource(std::move(answer)));
        fake->previous_ = network::core::routing::AccessTokenSource::Bind(fake);
        return fake;
    }
    // Restores the binding found by Bind.
    void Unbind() { network::core::routing::AccessTokenSource::Bind(std::move(previous_)); }

    void SetAnswer(TokenAndTags answer) {
        std::lock_guard guard(lock_);
        answer_ = std::move(answer);
    }
    void SetConstantTags(std::optional<std::string> tags) {
        std::lock_guard guard(lock_);
        constantTags_ = std::move(tags);
    }
    void SetRefreshToken(std::optional<std::string> token) {
        std::lock_guard guard(lock_);
        refreshToken_ = std::move(token);
    }

    platform::async::Task<TokenAndTags> GetAccessTokenAndTagsAsync() override {
        ++tokenCalls;
        return platform::async::Task<TokenAndTags>::FromResult(Answer());
    }
    platform::async::Task<StatusAndText> GetAnswerAbTagsAsync() override {
        ++tagCalls;
        TokenAndTags answer = Answer();
        return platform::async::Task<StatusAndText>::FromResult(
            {answer.status, answer.status.IsSuccess() ? answer.abTags : std::nullopt});
    }
    std::optional<std::string> GetConstantTags() override {
        ++constantTagCalls;
        std::lock_guard guard(lock_);
        return constantTags_;
    }
    std::optional<std::string> GetCachedRefreshToken() override {
        ++refreshTokenCalls;
        std::lock_guard guard(lock_);
        return refreshToken_;
    }
    // The scripted answer's status and, when it succeeds, its token.
    platform::async::Task<StatusAndText> GetAccessTokenAsync() override {
        ++accessTokenCalls;
        TokenAndTags answer = Answer();
        return platform::async::Task<StatusAndText>::FromResult(
            {answer.status, answer.status.IsSuccess() ? answer.token : std::nullopt});
    }

    std::atomic<int> tokenCalls{0};
    std::atomic<int> tagCalls{0};
    std::atomic<int> constantTagCalls{0};
    std::atomic<int> refreshTokenCalls{0};
    std::atomic<int> accessTokenCalls{0};

private:
    explicit FakeAccessTokenSource(TokenAndTags answer) : answer_(std::move(answer)) {}
    TokenAndTags Answer() {
        std::lock_guard guard(lock_);
        return answer_;
    }

    std::mutex lock_;
    TokenAndTags answer_;
    std::optional<std::string> constantTags_;
    std::optional<std::string> refreshToken_;
    std::shared_ptr<network::core::routing::IAccessTokenSource> previous_;
};

}  // namespace test_kit::routing
