#pragma once
// RoutingServices: the registry of the default routing of each of the 22
// services, in a fixed order. The routing classes register a function that
// yields their current default routing; the registry is built once, on its
// first use, by taking each registered service's routing in the order of
// SERVICE_NAMES, and keeps those instances afterwards. It is only read once
// built, from any thread.

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "network/core/routing/routing.h"

namespace network::core::routing {

class RoutingServices {
public:
    using DefaultRouting = std::function<std::shared_ptr<Routing>()>;

    // The services in registry order.
    static constexpr std::array<std::string_view, 22> SERVICE_NAMES{
        "AssetStorage", "ChallengeMatchMaker", "Club",  "Config",          "Event",           "GameAccount",
        "VKDAccount",   "Inbox",               "InventoryItem", "Leaderboard", "LeagueMatchMaker", "Match",
        "MatchStatistics", "Player",           "Push",  "RewardTrack",     "Shop",            "Simulator",
        "SimulatorMaster", "Social",           "SocialLeague", "Team"};

    // Registers the service `name` (one of SERVICE_NAMES, once) with the
    // function that yields its current default routing. ArgumentError for
    // another name or a second registration; InvalidOperationError once the
    // registry is built.
    static void Register(std::string_view name, DefaultRouting defaultRouting);

    // The registered services' routings in registry order (an absent routing
    // is left out).
    static const std::vector<std::shared_ptr<Routing>>& GetAllServices();
    // Those whose HasEvents is true, in the same order.
    static const std::vector<std::shared_ptr<Routing>>& GetEventServices();
    // The routing whose Name is `name` (exact, case-sensitive); false and
    // none when there is none.
    static bool GetServiceByName(std::string_view name, std::shared_ptr<Routing>& routing);

    RoutingServices() = delete;
};

}  // namespace network::core::routing
