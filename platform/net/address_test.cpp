#include "platform/net/address.h"

#include <gtest/gtest.h>

#include "platform/net/resolver.h"

namespace platform::net {
namespace {

TEST(IpAddressTest, ParsesAddressTextsOnly) {
    struct Case {
        const char* text;
        bool parses;
        AddressFamily family;
        const char* shown;
    };
    const Case cases[] = {
        {"127.0.0.1", true, AddressFamily::InterNetwork, "127.0.0.1"},
        {"::1", true, AddressFamily::InterNetworkV6, "::1"},
        {"2001:DB8::5", true, AddressFamily::InterNetworkV6, "2001:db8::5"},
        {"localhost", false, {}, ""},
        {"1.2.3", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = IpAddress::Parse(c.text);
        ASSERT_EQ(address.has_value(), c.parses);
        if (!c.parses)
            continue;
        EXPECT_EQ(address->Family(), c.family);
        EXPECT_EQ(address->ToString(), c.shown);
    }
}

TEST(IpAddressTest, EndPointTextsBracketIpv6) {
    EXPECT_EQ((EndPoint{IpAddress::Loopback(AddressFamily::InterNetwork), 80}.ToString()), "127.0.0.1:80");
    EXPECT_EQ((EndPoint{IpAddress::Loopback(AddressFamily::InterNetworkV6), 80}.ToString()), "[::1]:80");
    EXPECT_TRUE(IpAddress::Loopback(AddressFamily::InterNetworkV6).IsLoopback());
    EXPECT_FALSE(IpAddress::Any(AddressFamily::InterNetwork).IsLoopback());
}

TEST(IpAddressTest, LoopbackHostsAreTheLoopbackAddressesAndLocalhost) {
    for (const char* host : {"127.0.0.1", "127.8.9.10", "::1", "localhost", "LocalHost"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"128.0.0.1", "10.0.0.1", "::2", "localhost.example.com", "example.com", "", "[::1]"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
}

TEST(SystemResolverTest, AddressTextsResolveToThemselvesAndUnknownNamesToNothing) {
    const auto resolver = SystemResolver();
    EXPECT_EQ(resolver->Resolve("10.1.2.3"), std::vector<IpAddress>{IpAddress::V4({10, 1, 2, 3})});
    EXPECT_TRUE(resolver->Resolve("no-such-host.invalid").empty());
}

}  // namespace
}  // namespace platform::net
