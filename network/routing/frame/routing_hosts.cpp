#include "network/routing/frame/routing_hosts.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "network/core/routing/routing.h"
#include "network/core/transport/service_communication.h"
#include "platform/text/case.h"

namespace network::routing {
namespace {

std::string Setting(const std::string& variable, std::string fallback) {
    const char* value = std::getenv(variable.c_str());
    return value && *value ? std::string(value) : std::move(fallback);
}

}  // namespace

const std::string& RoutingHosts::DebugHost() {
    static const std::string host = Setting("KLD_ROUTING_DEBUG_URI", "http://localhost:5000/");
    return host;
}

std::string RoutingHosts::InternalHost(std::string_view name) {
    static std::mutex lock;
    // Never destroyed: work still on a pool thread at exit may read it.
    static auto& hosts = *new std::map<std::string, std::string, std::less<>>();
    std::lock_guard guard(lock);
    if (const auto found = hosts.find(name); found != hosts.end()) return found->second;
    const std::string variable = "KLD_" + platform::text::ToUpperInvariant(name) + "_INTERNAL_URI";
    std::string host = Setting(variable, "http://" + platform::text::ToLowerInvariant(name) + "/");
    hosts.emplace(std::string(name), host);
    return host;
}

std::optional<std::string> RoutingHosts::Choose(std::string_view name,
                                                const common::settings::AddressSettings& settings) {
    if (core::routing::Routing::IsDebug) return DebugHost();
    if (core::transport::ServiceCommunication::UseInternalHost) return InternalHost(name);
    if (!settings.CurrentAddresses()) return std::nullopt;
    return settings.CurrentAddresses()->ClusterUri;
}

}  // namespace network::routing
