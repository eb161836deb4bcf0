#include "network/cache/dynamic_data/data_expiration_source.h"

#include <mutex>
#include <utility>

namespace network::cache::dynamic_data {
namespace {

struct Binding {
    std::mutex lock;
    std::shared_ptr<IDataExpirationSource> source;
};

Binding& TheBinding() {
    static Binding binding;
    return binding;
}

}  // namespace

std::shared_ptr<IDataExpirationSource> DataExpirationSource::Bind(std::shared_ptr<IDataExpirationSource> source) {
    Binding& binding = TheBinding();
    std::lock_guard guard(binding.lock);
    std::swap(binding.source, source);
    return source;
}

std::shared_ptr<IDataExpirationSource> DataExpirationSource::Bound() {
    Binding& binding = TheBinding();
    std::lock_guard guard(binding.lock);
    return binding.source;
}

}  // namespace network::cache::dynamic_data
