#include "network/core/routing/routing_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors/errors.h"

namespace network::core::routing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class NamedRouting final : public Routing {
public:
    NamedRouting(std::string_view name, bool events)
        : Routing(std::make_shared<const transport::ServiceCommunication>("https://cluster.example/")),
          name_(name),
          events_(events) {}
    std::string_view Name() const override { return name_; }
    std::string_view Route() const override { return "api/x"; }
    bool HasEvents() const override { return events_; }

private:
    std::string name_;
    bool events_;
};

const std::set<std::string_view> kWithEvents{"ChallengeMatchMaker", "Club", "LeagueMatchMaker", "Match",
                                             "Player",              "Push", "Social"};

std::vector<std::string> Names(const std::vector<std::shared_ptr<Routing>>& routings) {
    std::vector<std::string> names;
    for (const auto& r : routings) names.emplace_back(r->Name());
    return names;
}

TEST(RoutingServices, TakesEachServicesRoutingInRegistryOrder) {
    // Registered in reverse; each function is asked once, when the registry is built.
    std::vector<std::shared_ptr<Routing>> made;
    int asked = 0;
    for (auto it = RoutingServices::SERVICE_NAMES.rbegin(); it != RoutingServices::SERVICE_NAMES.rend(); ++it) {
        auto routing = std::make_shared<NamedRouting>(*it, kWithEvents.contains(*it));
        made.push_back(routing);
        RoutingServices::Register(*it, [routing, &asked] {
            ++asked;
            return routing;
        });
    }
    EXPECT_EQ(asked, 0);
    EXPECT_THAT(Names(RoutingServices::GetAllServices()), ElementsAreArray(RoutingServices::SERVICE_NAMES));
    EXPECT_THAT(Names(RoutingServices::GetEventServices()),
                ElementsAre("ChallengeMatchMaker", "Club", "LeagueMatchMaker", "Match", "Player", "Push", "Social"));
    EXPECT_EQ(asked, 22);
    EXPECT_EQ(RoutingServices::SERVICE_NAMES.front(), "AssetStorage");
    EXPECT_EQ(RoutingServices::SERVICE_NAMES[6], "VKDAccount");
    EXPECT_EQ(RoutingServices::SERVICE_NAMES.back(), "Team");

    std::shared_ptr<Routing> found;
    EXPECT_TRUE(RoutingServices::GetServiceByName("Player", found));
    EXPECT_EQ(found, *std::ranges::find_if(made, [](const auto& r) { return r->Name() == "Player"; }));
    EXPECT_EQ(found, RoutingServices::GetAllServices()[13]);
    for (const char* missing : {"player", "PLAYER", "Player ", "Unknown", ""}) {
        EXPECT_FALSE(RoutingServices::GetServiceByName(missing, found)) << missing;
        EXPECT_EQ(found, nullptr);
    }

    // The registry keeps the instances it took.
    EXPECT_EQ(RoutingServices::GetAllServices()[0].get(), made.back().get());
    EXPECT_EQ(asked, 22);
    EXPECT_THROW(RoutingServices::Register("Team", [] { return std::shared_ptr<Routing>(); }),
                 platform::errors::InvalidOperationError);
}

TEST(RoutingServices, MissingServicesAreLeftOut) {
    RoutingServices::Register("Social", [] { return std::make_shared<NamedRouting>("Social", true); });
    RoutingServices::Register("Club", [] { return std::make_shared<NamedRouting>("Club", true); });
    RoutingServices::Register("Config", [] { return std::shared_ptr<Routing>(); });
    EXPECT_THAT(Names(RoutingServices::GetAllServices()), ElementsAre("Club", "Social"));
    EXPECT_THAT(Names(RoutingServices::GetEventServices()), ElementsAre("Club", "Social"));
}

TEST(RoutingServices, RegistrationNeedsAServiceOfTheRegistryOnce) {
    const auto make = [] { return std::make_shared<NamedRouting>("Player", true); };
    EXPECT_THROW(RoutingServices::Register("player", make), platform::errors::ArgumentError);
    EXPECT_THROW(RoutingServices::Register("Player", nullptr), platform::errors::ArgumentNullError);
    RoutingServices::Register("Player", make);
    EXPECT_THROW(RoutingServices::Register("Player", make), platform::errors::ArgumentError);
    EXPECT_THAT(Names(RoutingServices::GetAllServices()), ElementsAre("Player"));
}

TEST(RoutingServices, FirstUseFromManyThreadsBuildsOneRegistry) {
    for (const std::string_view name : RoutingServices::SERVICE_NAMES) {
        RoutingServices::Register(name, [name] { return std::make_shared<NamedRouting>(name, false); });
    }
    std::vector<const std::vector<std::shared_ptr<Routing>>*> seen(4);
    std::vector<std::shared_ptr<Routing>> found(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            seen[t] = &RoutingServices::GetAllServices();
            RoutingServices::GetServiceByName("Shop", found[t]);
        });
    }
    for (auto& thread : threads) thread.join();
    for (std::size_t t = 0; t < seen.size(); ++t) {
        EXPECT_EQ(seen[t], &RoutingServices::GetAllServices());
        EXPECT_EQ(found[t], RoutingServices::GetAllServices()[16]);
    }
}

}  // namespace
}  // namespace network::core::routing
