#include "network/core/routing/routing_services.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "platform/errors/errors.h"

namespace network::core::routing {
namespace {

struct Registrations {
    std::mutex lock;
    std::array<RoutingServices::DefaultRouting, RoutingServices::SERVICE_NAMES.size()> byPosition;
    bool built = false;
};

Registrations& TheRegistrations() {
    // Never destroyed: work still on a pool thread at exit may read it.
    static Registrations& registrations = *new Registrations();
    return registrations;
}

struct Registry {
    std::vector<std::shared_ptr<Routing>> all;
    std::vector<std::shared_ptr<Routing>> withEvents;
    std::map<std::string, std::shared_ptr<Routing>, std::less<>> byName;

    Registry() {
        Registrations& registrations = TheRegistrations();
        std::array<RoutingServices::DefaultRouting, RoutingServices::SERVICE_NAMES.size()> providers;
        {
            std::lock_guard guard(registrations.lock);
            registrations.built = true;
            providers = registrations.byPosition;
        }
        for (const auto& provider : providers) {
            if (!provider) continue;
            if (std::shared_ptr<Routing> routing = provider()) all.push_back(std::move(routing));
        }
        for (const auto& routing : all) {
            if (!byName.emplace(std::string(routing->Name()), routing).second) {
                throw platform::errors::ArgumentError("Two routings are named '" + std::string(routing->Name()) + "'");
            }
            if (routing->HasEvents()) withEvents.push_back(routing);
        }
    }
};

const Registry& TheRegistry() {
    static const Registry& registry = *new Registry();
    return registry;
}

}  // namespace

void RoutingServices::Register(std::string_view name, DefaultRouting defaultRouting) {
    if (!defaultRouting) throw platform::errors::MakeArgumentNullError("defaultRouting");
    const auto it = std::ranges::find(SERVICE_NAMES, name);
    if (it == SERVICE_NAMES.end()) {
        throw platform::errors::MakeArgumentError("'" + std::string(name) + "' is no service of the registry", "name");
    }
    Registrations& registrations = TheRegistrations();
    std::lock_guard guard(registrations.lock);
    if (registrations.built) {
        throw platform::errors::InvalidOperationError("The service registry is already built; '" + std::string(name) +
                                                      "' registered too late");
    }
    auto& slot = registrations.byPosition[static_cast<std::size_t>(it - SERVICE_NAMES.begin())];
    if (slot) throw platform::errors::MakeArgumentError("'" + std::string(name) + "' is registered already", "name");
    slot = std::move(defaultRouting);
}

const std::vector<std::shared_ptr<Routing>>& RoutingServices::GetAllServices() { return TheRegistry().all; }

const std::vector<std::shared_ptr<Routing>>& RoutingServices::GetEventServices() { return TheRegistry().withEvents; }

bool RoutingServices::GetServiceByName(std::string_view name, std::shared_ptr<Routing>& routing) {
    const auto& byName = TheRegistry().byName;
    const auto it = byName.find(name);
    routing = it == byName.end() ? nullptr : it->second;
    return routing != nullptr;
}

}  // namespace network::core::routing
