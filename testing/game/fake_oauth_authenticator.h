#pragma once
// The account platform's sign-in for tests: each sign-in answers the
// scripted access token (or fails when none is scripted), at once or when
// the test releases it. Bound while ScopedOAuthAuthenticator lives.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/oauth/oauth_manager.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::game {

class FakeOAuthAuthenticator final : public ::game::services::oauth::OAuthAuthenticator {
public:
    using AuthenticationResult = ::game::services::oauth::AuthenticationResult;

    // The token of the answers; none: they fail with "refused".
    std::optional<std::string> accessToken = "talvik-access-token";
    // False: answers wait for Release.
    bool answerAtOnce = true;

    void Authenticate(std::function<void(AuthenticationResult)> done) override {
        ++calls_;
        if (answerAtOnce) {
            done(Result());
        } else {
            held_.push_back(std::move(done));
        }
    }
    // Answers the held sign-ins, oldest first.
    void Release() {
        auto held = std::move(held_);
        held_.clear();
        for (auto& done : held) done(Result());
    }
    std::size_t Calls() const noexcept { return calls_; }

private:
    AuthenticationResult Result() const {
        if (!accessToken) return {std::nullopt, "refused"};
        return {::game::services::oauth::AuthenticationResponse{*accessToken, "Bearer", 3600, "openid", "refresh"}, {}};
    }

    std::size_t calls_ = 0;
    std::vector<std::function<void(AuthenticationResult)>> held_;
};

using ScopedOAuthAuthenticator =
    engine::ScopedBinding<::game::services::oauth::OAuthAuthenticator, FakeOAuthAuthenticator>;

}  // namespace test_kit::game
