// The double's releases of held answers across Reset: a double serves a whole
// test program, so a release no held answer took must not let the next
// test's held answer go, while a release given just before a reset still
// reaches the answer it was meant for.

#include "testing/http/service_double.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "platform/net/address.h"
#include "platform/net/tcp.h"

namespace test_kit::http {
namespace {

// A GET sent on a connection of its own, which closes after the answer.
platform::net::TcpConnection Send(const ServiceDouble& service, const std::string& path) {
    platform::net::TcpConnection connection;
    connection.Connect({platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork), service.Port()},
                       std::chrono::seconds(5));
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    connection.WriteAll(std::span(reinterpret_cast<const std::uint8_t*>(request.data()), request.size()));
    return connection;
}

// The whole answer text of a GET, or "" when the double closed the
// connection without answering.
std::string Get(const ServiceDouble& service, const std::string& path) {
    platform::net::TcpConnection connection = Send(service, path);
    std::string answer;
    std::vector<std::uint8_t> buffer(4096);
    while (const std::size_t read = connection.ReadSome(buffer)) answer.append(buffer.begin(), buffer.begin() + read);
    return answer;
}

std::future<std::string> GetLater(const ServiceDouble& service, const std::string& path) {
    return std::async(std::launch::async, [&service, path] { return Get(service, path); });
}

bool Answered(const std::string& answer) { return answer.starts_with("HTTP/1.1 200"); }

class ServiceDoubleReleaseTest : public ::testing::Test {
protected:
    void RouteHeld() { service.Route("/held", Reply{.body = "held", .hold = true}); }

    ServiceDouble service;
};

TEST_F(ServiceDoubleReleaseTest, AReleaseNoHeldAnswerTookIsGoneAfterReset) {
    // One test releases what never came to be held.
    service.Release(2);
    EXPECT_EQ(service.UnusedReleases(), 2);
    service.Reset();
    EXPECT_EQ(service.UnusedReleases(), 0);

    // The next one's held answer waits for its own release.
    RouteHeld();
    std::future<std::string> held = GetLater(service, "/held");
    ASSERT_TRUE(service.WaitForInFlight(1));
    EXPECT_EQ(service.UnusedReleases(), 0);
    service.Release();
    EXPECT_TRUE(Answered(held.get()));
    EXPECT_EQ(service.UnusedReleases(), 0);
}

// A reset right after a release, before the held answers looked for it (they
// look every few milliseconds): each still gets one, and what exceeds them
// goes. Without that they would wait the whole hold and then close unanswered.
TEST_F(ServiceDoubleReleaseTest, AReleaseJustBeforeAResetStillReachesTheAnswersItWasFor) {
    RouteHeld();
    std::future<std::string> first = GetLater(service, "/held");
    ASSERT_TRUE(service.WaitForInFlight(1));
    std::future<std::string> second = GetLater(service, "/held");
    ASSERT_TRUE(service.WaitForInFlight(2));
    service.Release(3);
    service.Reset();
    EXPECT_TRUE(Answered(first.get()));
    EXPECT_TRUE(Answered(second.get()));
    EXPECT_EQ(service.UnusedReleases(), 0) << "the third release had no answer to go to";
}

// A held answer whose client leaves gives up its hold: a later reset keeps no
// release for it.
TEST_F(ServiceDoubleReleaseTest, AHeldAnswerWhoseClientLeftKeepsNoRelease) {
    RouteHeld();
    {
        const platform::net::TcpConnection connection = Send(service, "/held");
        ASSERT_TRUE(service.WaitForInFlight(1));
    }
    ASSERT_TRUE(service.WaitForInFlight(0));
    service.Release();
    service.Reset();
    EXPECT_EQ(service.UnusedReleases(), 0);
}

}  // namespace
}  // namespace test_kit::http
