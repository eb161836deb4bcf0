#include "network/core/routing/access_token_source.h"

#include <mutex>

#include "platform/errors/errors.h"

namespace network::core::routing {
namespace {

struct Binding {
    std::mutex lock;
    std::shared_ptr<IAccessTokenSource> source;
};

Binding& TheBinding() {
    static Binding binding;
    return binding;
}

}  // namespace

std::shared_ptr<IAccessTokenSource> AccessTokenSource::Bind(std::shared_ptr<IAccessTokenSource> source) {
    Binding& binding = TheBinding();
    std::lock_guard guard(binding.lock);
    std::swap(binding.source, source);
    return source;
}

std::shared_ptr<IAccessTokenSource> AccessTokenSource::Bound() {
    Binding& binding = TheBinding();
    std::shared_ptr<IAccessTokenSource> source;
    {
        std::lock_guard guard(binding.lock);
        source = binding.source;
    }
    if (!source) throw platform::errors::InvalidOperationError("No access-token source is bound");
    return source;
}

}  // namespace network::core::routing
