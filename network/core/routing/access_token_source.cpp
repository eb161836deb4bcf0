#include "network/core/routing/access_token_source.h"

#include <utility>

#include "common/singleton/binding.h"

namespace network::core::routing {

using TheBinding = common::singleton::Binding<IAccessTokenSource>;

std::shared_ptr<IAccessTokenSource> AccessTokenSource::Bind(std::shared_ptr<IAccessTokenSource> source) {
    return TheBinding::Bind(std::move(source));
}

std::shared_ptr<IAccessTokenSource> AccessTokenSource::Bound() {
    return TheBinding::Require("No access-token source is bound");
}

}  // namespace network::core::routing
