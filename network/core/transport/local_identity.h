#pragma once
// What every request tells about this process: its protocol version, its
// sender name and whether it is a service.

#include <functional>
#include <optional>
#include <string>

#include "platform/version/version.h"

namespace network::core::transport {

struct LocalIdentity {
    platform::version::Version version;
    std::optional<std::string> sender{};  // never set in the client
    bool isService = false;             // never set in the client
};

// The identity requests carry: the version of the version settings (following
// every change), no sender, not a service; or what an installed source gives.
LocalIdentity CurrentLocalIdentity();
// Installs a source (services and tests); null restores the default.
void SetLocalIdentitySource(std::function<LocalIdentity()> source);

}  // namespace network::core::transport
