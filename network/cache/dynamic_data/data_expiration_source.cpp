/*
 * Forwards to one process-wide slot kept for the IDataExpirationSource type, so a source stored
 * through Bind is the one that later calls to Bound return.
 */
#include "network/cache/dynamic_data/data_expiration_source.h"

#include <utility>

#include "common/singleton/binding.h"

namespace network::cache::dynamic_data {

using TheBinding = common::singleton::Binding<IDataExpirationSource>;

std::shared_ptr<IDataExpirationSource> DataExpirationSource::Bind(std::shared_ptr<IDataExpirationSource> source) {
    return TheBinding::Bind(std::move(source));
}

std::shared_ptr<IDataExpirationSource> DataExpirationSource::Bound() { return TheBinding::Get(); }

}  // namespace network::cache::dynamic_data
