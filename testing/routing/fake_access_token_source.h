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

    // Binds a new fake yielding `answer` until changed.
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

    platform::async::Task<TokenAndTags> GetAccessTokenAndTagsAsync() override {
        ++tokenCalls;
        return platform::async::Task<TokenAndTags>::FromResult(Answer());
    }
    platform::async::Task<std::pair<RequestStatus, std::optional<std::string>>> GetAnswerAbTagsAsync() override {
        ++tagCalls;
        TokenAndTags answer = Answer();
        return platform::async::Task<std::pair<RequestStatus, std::optional<std::string>>>::FromResult(
            {answer.status, answer.status.IsSuccess() ? answer.abTags : std::nullopt});
    }

    std::atomic<int> tokenCalls{0};
    std::atomic<int> tagCalls{0};

private:
    explicit FakeAccessTokenSource(TokenAndTags answer) : answer_(std::move(answer)) {}
    TokenAndTags Answer() {
        std::lock_guard guard(lock_);
        return answer_;
    }

    std::mutex lock_;
    TokenAndTags answer_;
    std::shared_ptr<network::core::routing::IAccessTokenSource> previous_;
};

}  // namespace test_kit::routing
