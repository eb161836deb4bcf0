#include "testing/config/config_user.h"

#include <utility>

#include "network/cache/token/token_data.h"
#include "testing/cache/fake_client_access_token_requester.h"

namespace test_kit::config {

using network::cache::token::TokenData;
using test_kit::cache::FakeClientAccessTokenRequester;

struct ConfigUser::Impl {
    FakeClientAccessTokenRequester requester;
    std::shared_ptr<TokenData> previous = TokenData::MyToken();
    std::shared_ptr<TokenData> tokens = std::make_shared<TokenData>();
    std::string token;

    Impl() { TokenData::SetMyToken(tokens); }
    ~Impl() { TokenData::SetMyToken(previous); }
};

ConfigUser::ConfigUser(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ConfigUser::~ConfigUser() = default;

std::unique_ptr<ConfigUser> ConfigUser::SignedIn(std::string token, std::optional<std::string> tags) {
    auto impl = std::make_unique<Impl>();
    impl->token = std::move(token);
    impl->requester.SetDefault(
        FakeClientAccessTokenRequester::Success(FakeClientAccessTokenRequester::MakeTokens(impl->token, std::move(tags))));
    return std::unique_ptr<ConfigUser>(new ConfigUser(std::move(impl)));
}

std::unique_ptr<ConfigUser> ConfigUser::Nobody(RequestStatus status) {
    auto impl = std::make_unique<Impl>();
    impl->requester.SetDefault(FakeClientAccessTokenRequester::Failure(std::move(status)));
    return std::unique_ptr<ConfigUser>(new ConfigUser(std::move(impl)));
}

void ConfigUser::SetTags(std::optional<std::string> tags) {
    // What a new sign-in does: the service assigns other tags to a new token.
    impl_->requester.SetDefault(
        FakeClientAccessTokenRequester::Success(FakeClientAccessTokenRequester::MakeTokens(impl_->token, std::move(tags))));
    impl_->tokens->AccessToken->ClearCache();
}

void ConfigUser::AddConstantTag(const std::string& tag) { impl_->tokens->AccessToken->AddConstantABTag(tag); }

std::size_t ConfigUser::TokenFetches() const { return impl_->requester.CallCount(); }

}  // namespace test_kit::config
