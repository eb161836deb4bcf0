#include "network/config/framework/user_token.h"

#include <memory>

#include "network/core/routing/access_token_source.h"

namespace network::config::framework::detail {
namespace {

using network::core::routing::AccessTokenSource;
using network::core::routing::TokenAndTags;

platform::async::Task<StatusAndText> TagsOf(std::shared_ptr<network::core::routing::IAccessTokenSource> source) {
    TokenAndTags answer = co_await source->GetAccessTokenAndTagsAsync();
    if (answer.status.IsSuccess()) co_return StatusAndText(network::core::status::RequestStatus::SUCCESS, answer.abTags);
    co_return StatusAndText(network::core::status::RequestStatus::SUCCESS, source->GetConstantTags());
}

}  // namespace

platform::async::Task<StatusAndText> UserTagsAsync() { return TagsOf(AccessTokenSource::Bound()); }

std::optional<std::string> ConstantTags() { return AccessTokenSource::Bound()->GetConstantTags(); }

platform::async::Task<StatusAndText> UserTokenAsync() { return AccessTokenSource::Bound()->GetAccessTokenAsync(); }

}  // namespace network::config::framework::detail
