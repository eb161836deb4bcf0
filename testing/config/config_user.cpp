#include "testing/config/config_user.h"

#include <utility>

#include "testing/routing/fake_access_token_source.h"

namespace test_kit::config {

using network::core::routing::TokenAndTags;

struct ConfigUser::Impl {
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> source;
    bool signedIn = false;
    RequestStatus failure;
    std::optional<std::string> token;
    std::optional<std::string> tags;

    void Apply() {
        source->SetAnswer(signedIn ? TokenAndTags{RequestStatus::SUCCESS, token, tags}
                                   : TokenAndTags{failure, std::nullopt, std::nullopt});
    }
};

ConfigUser::ConfigUser(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->Apply(); }

ConfigUser::~ConfigUser() { impl_->source->Unbind(); }

std::unique_ptr<ConfigUser> ConfigUser::SignedIn(std::string token, std::optional<std::string> tags) {
    auto impl = std::make_unique<Impl>();
    impl->source = test_kit::routing::FakeAccessTokenSource::Bind();
    impl->signedIn = true;
    impl->token = std::move(token);
    impl->tags = std::move(tags);
    return std::unique_ptr<ConfigUser>(new ConfigUser(std::move(impl)));
}

std::unique_ptr<ConfigUser> ConfigUser::Nobody(RequestStatus status) {
    auto impl = std::make_unique<Impl>();
    impl->source = test_kit::routing::FakeAccessTokenSource::Bind();
    impl->failure = std::move(status);
    return std::unique_ptr<ConfigUser>(new ConfigUser(std::move(impl)));
}

void ConfigUser::SetTags(std::optional<std::string> tags) {
    impl_->tags = std::move(tags);
    impl_->Apply();
}

void ConfigUser::AddConstantTag(const std::string& tag) {
    const std::optional<std::string> tags = impl_->source->GetConstantTags();
    impl_->source->SetConstantTags(tags ? *tags + ";" + tag : tag);
}

std::size_t ConfigUser::TokenFetches() const {
    return static_cast<std::size_t>(impl_->source->tokenCalls.load() + impl_->source->accessTokenCalls.load());
}

}  // namespace test_kit::config
