#pragma once
// The frame of every service routing class. A generated class derives from
// RoutingFrame<Class> and gives, as constants, kClassName ("PlayerRouting"),
// kName ("Player"), kRoute ("api/player") and kHasEvents.
//
// Default() is the class's shared instance. Its first read registers the
// class's set-up with AddressSettings::Listen, which runs it at once and after
// every change of environment; each run chooses the host (RoutingHosts),
// installs a new instance on a new ServiceCommunication and logs
// "Default <Class> Host: {0}". The instance is replaced by one store under a
// small lock, so readers see the old or the new one; requests made from the
// old one still reach the old host. The first read takes the settings lock
// before the frame's own, the order every change of environment keeps.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "common/logging/logger.h"
#include "common/settings/address_settings.h"
#include "network/core/routing/routing.h"
#include "network/core/transport/service_communication.h"
#include "network/routing/frame/routing_hosts.h"

namespace network::routing {

template <class Derived>
class RoutingFrame : public core::routing::Routing {
public:
    using CommunicationPtr = std::shared_ptr<const core::transport::ServiceCommunication>;

    // The current shared instance; none only while no environment has given
    // the settings addresses and no other host applies.
    static std::shared_ptr<Derived> Default() {
        State& state = TheState();
        if (!state.registered.load(std::memory_order_acquire)) {
            // Under the settings' own locks, so that one thread registers.
            common::settings::AddressSettings::Use([&state](const common::settings::AddressSettings&) {
                if (state.registered.load(std::memory_order_relaxed)) return;
                common::settings::AddressSettings::Listen(
                    [](const common::settings::AddressSettings& settings) { SetupDefault(settings); });
                state.registered.store(true, std::memory_order_release);
            });
        }
        std::lock_guard lock(state.lock);
        return state.instance;
    }

    // Stored and returned; nothing reads it.
    static inline std::atomic<bool> ExcludeFromLocalDebug{false};

    std::string_view Name() const final { return Derived::kName; }
    std::string_view Route() const final { return Derived::kRoute; }
    bool HasEvents() const final { return Derived::kHasEvents; }

protected:
    // The default token source; the transport is set by the set-up.
    RoutingFrame() = default;
    explicit RoutingFrame(CommunicationPtr communication) : Routing(std::move(communication)) {}
    RoutingFrame(CommunicationPtr communication, std::string staticToken)
        : Routing(std::move(communication), std::move(staticToken)) {}

private:
    struct State {
        std::atomic<bool> registered{false};
        std::mutex lock;
        std::shared_ptr<Derived> instance;
    };
    static State& TheState() {
        // Never destroyed: work left on the pool may read the default while the process exits.
        static State& state = *new State();
        return state;
    }

    // Runs under the address-settings lock.
    static void SetupDefault(const common::settings::AddressSettings& settings) {
        if (std::optional<std::string> host = RoutingHosts::Choose(Derived::kName, settings)) SetupRouting(*host);
    }

    static void SetupRouting(const std::string& host) {
        auto instance = std::make_shared<Derived>();
        instance->SetCommunication(std::make_shared<const core::transport::ServiceCommunication>(host));
        {
            State& state = TheState();
            std::lock_guard lock(state.lock);
            state.instance = std::move(instance);
        }
        common::logging::Logger::LogInfo("Default " + std::string(Derived::kClassName) + " Host: {0}", host);
    }
};

}  // namespace network::routing
