#include "network/routing/services/feature/feature_routing.h"

#include <gtest/gtest.h>

namespace network::routing {
namespace {

TEST(FeatureRoutingCompile, Builds) {
    EXPECT_EQ(FeatureRouting::kRoute, "api/feature");
}

}  // namespace
}  // namespace network::routing
