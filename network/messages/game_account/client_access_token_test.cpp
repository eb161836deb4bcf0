// The client access-token request through the test kit's per-class checks.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/reflection/class_desc.h"
#include "network/core/message/network_request.h"
#include "network/messages/game_account/client_access_token.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::GameAccount {
namespace {

using network::core::message::NetworkRequest;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;

// The two texts are the written forms of an untouched request and of a filled one, where ipaddress
// comes before clientversion. The pair then combines a present address with an absent version.
std::vector<MessageRow> ClientAccessTokenRows() {
    // The cache sends it with both members absent: neither key is written.
    return {WithPair(Row<ClientAccessTokenRequest, NetworkRequest>(
                         "ClientAccessTokenRequest",
                         [](auto& m) {
                             m.IpAddress = "10.0.0.7";
                             m.ClientVersion = "1.4.2";
                         },
                         "{}", R"({"ipaddress":"10.0.0.7","clientversion":"1.4.2"})"),
                     &ClientAccessTokenRequest::IpAddress, &ClientAccessTokenRequest::ClientVersion, Text("::1"),
                     Text())};
}

// Deriving a fixture gives TEST_P and its instantiation a suite name of their own, so these rows
// stay apart from other suites built on MessageRowTest.
class ClientAccessTokenRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ClientAccessTokenRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// gtest puts the row's name at the end of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ClientAccessToken, ClientAccessTokenRowTest, ::testing::ValuesIn(ClientAccessTokenRows()),
                         [](const auto& info) { return info.param.name; });

// Marking a member of the request as secret would turn this result to true.
TEST(ClientAccessTokenRequestTest, HoldsNoSecret) {
    EXPECT_FALSE(common::reflection::HoldsSecrets(ClientAccessTokenRequest::Desc()));
}

}  // namespace
}  // namespace Message::Services::GameAccount
