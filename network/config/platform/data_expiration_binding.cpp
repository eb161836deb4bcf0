#include "network/config/platform/data_expiration_binding.h"

#include <memory>
#include <utility>
#include <vector>

#include "network/cache/dynamic_data/data_expiration_source.h"
#include "network/config/platform/client_document.h"

namespace Config {
namespace {

using network::cache::dynamic_data::DataExpiration;
using network::cache::dynamic_data::DataExpirationsRead;
using network::cache::dynamic_data::DataExpirationSource;
using network::cache::dynamic_data::IDataExpirationSource;

// The status of the read and the entries as (name, minutes) in document
// order. Absent entries and entries without a name never match a class, so
// they are left out.
platform::async::Task<DataExpirationsRead> ReadExpirations() {
    const ClientConfig::Result config = co_await ClientConfig::Get();
    DataExpirationsRead read{config.first, std::nullopt};
    if (config.first.IsFail() || !config.second || !config.second->Cache || !config.second->Cache->DataExpirations)
        co_return read;
    std::vector<DataExpiration> entries;
    for (const auto& entry : *config.second->Cache->DataExpirations) {
        if (!entry || !entry->DynamicDataTypeName) continue;
        entries.push_back(DataExpiration{*entry->DynamicDataTypeName, entry->ExpirationDurationMinutes});
    }
    read.expirations = std::move(entries);
    co_return read;
}

class ClientConfigExpirations final : public IDataExpirationSource {
public:
    platform::async::Task<DataExpirationsRead> GetDataExpirationsAsync() override { return ReadExpirations(); }
};

}  // namespace

void BindDataExpirationSource() { DataExpirationSource::Bind(std::make_shared<ClientConfigExpirations>()); }

}  // namespace Config
