#pragma once
// The fixture of player and team tests against the loopback team and player
// services, reached through the default routings.
//
// The routings keep the first address a process gives them, so one double
// serves the whole test program (made on first use, before any routing) and
// each test starts it afresh: no routes, no recorded requests. The fixture
// also binds an access-token source, clears the log capture and leaves no
// current alias collection behind.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "testing/http/service_double.h"
#include "testing/routing/fake_access_token_source.h"

namespace test_kit::player_data {

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's one double (test_kit::routing::DefaultRoutingService), reset.
    static http::ServiceDouble& Service();

    // The requests whose path (the target without its query) is `path`: how
    // many, and their bodies in order.
    std::size_t Calls(const std::string& path) const;
    std::vector<std::string> Bodies(const std::string& path) const;

    http::ServiceDouble& service = Service();
    std::shared_ptr<routing::FakeAccessTokenSource> token;
};

}  // namespace test_kit::player_data
