#pragma once
// Where keyed entries get their configured expiry: the client
// configuration's list of data expirations. The configuration layer sits
// above the cache, so it binds its implementation here; entries ask the
// bound source at every condition computation. Tests bind a fake.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace network::cache::dynamic_data {

// One configured expiry: the unqualified class name of the entries it
// applies to and the duration in minutes (negative or NaN: none).
struct DataExpiration {
    std::string dynamicDataTypeName;
    double expirationDurationMinutes = 0.0;
};

// What one read of the configuration gives: its status and, when the
// document has the list, the entries in document order.
struct DataExpirationsRead {
    core::status::RequestStatus status;
    std::optional<std::vector<DataExpiration>> expirations;
};

class IDataExpirationSource {
public:
    virtual ~IDataExpirationSource() = default;
    // Reads the current client configuration. Errors of the read reach the caller.
    virtual platform::async::Task<DataExpirationsRead> GetDataExpirationsAsync() = 0;
};

// The process-wide binding.
class DataExpirationSource {
public:
    // Binds `source` (none unbinds) and returns what was bound before.
    static std::shared_ptr<IDataExpirationSource> Bind(std::shared_ptr<IDataExpirationSource> source);
    // The bound source, none when nothing is bound.
    static std::shared_ptr<IDataExpirationSource> Bound();

    DataExpirationSource() = delete;
};

}  // namespace network::cache::dynamic_data
