// The push client's connection loop against the push server double, on the
// data layer's headless loop: exact virtual time, real loopback TCP.

#include "client_data/push/client/push_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/push/client/push_test_support.h"
#include "testing/net/packets.h"
#include "testing/net/raw_peer.h"

namespace client_data::push {
namespace {

using namespace testing_support;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PushTest, TheFirstTickFailsToSendAndConnectsThenIdentifiesWithTheUser) {
    AnswerSettings(10, 60);
    PushService::StartClient("ga-1");
    ASSERT_TRUE(UntilIdentified(1));
    EXPECT_THAT(push->Identified(), ElementsAre("ga-1"));
    const auto info = LogCapture::Instance().At(LogLevel::INFORMATION);
    EXPECT_THAT(info, Contains("Push Client - Failed to send: not connected"));
    const auto debug = LogCapture::Instance().At(LogLevel::DEBUG);
    EXPECT_THAT(debug, Contains("Push Service - Address: 127.0.0.1 Port: " + std::to_string(push->Port())));
    EXPECT_THAT(debug, Contains("Push client received a 'CONNECT' event"));
    // The identify's keep-alive came as a packet of its own, not as a body.
    EXPECT_THAT(push->Bodies(), IsEmpty());
    ASSERT_TRUE(AdvanceUntilBodies(Seconds(10), 1));
    EXPECT_THAT(BodyBytes(), ElementsAre(kKeepAlive));
    EXPECT_EQ(push->Bodies()[0].userId, "ga-1");
}

TEST_F(PushTest, TheWorkedScheduleBodyByBody) {
    // Alive check 10 s, refresh 25 s: keep-alives at 10 and 20, the marker at
    // 30, keep-alives at 40 and 50, the marker at 60.
    AnswerSettings(10, 25);
    PushService::StartClient("ga-1");
    ASSERT_TRUE(UntilIdentified(1));
    const std::vector<Bytes> expected = {kKeepAlive, kKeepAlive, kRefresh, kKeepAlive, kKeepAlive, kRefresh};
    const std::size_t sends = Sends();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(10 * (i + 1));
        loop.Frame(Seconds(9.9));
        EXPECT_EQ(Sends(), sends + i);
        ASSERT_TRUE(AdvanceUntilBodies(Seconds(0.1), i + 1));
        EXPECT_EQ(Sends(), sends + i + 1);
        EXPECT_EQ(BodyBytes().back(), expected[i]);
    }
    EXPECT_EQ(BodyBytes(), expected);
}

TEST_F(PushTest, IntervalEdgeCases) {
    struct Case {
        const char* name;
        double aliveCheck;
        double refresh;
        bool warned;
        Bytes body;
    };
    const Case cases[] = {
        {"alive 0", 0, 3600, true, kKeepAlive},
        {"alive negative", -3, 3600, true, kKeepAlive},
        {"alive below a second", 0.001, 3600, true, kKeepAlive},
        {"alive not a number", std::nan(""), 3600, true, kKeepAlive},
        {"refresh 0", 1, 0, false, kRefresh},
        {"refresh negative", 1, -1, false, kRefresh},
        {"refresh beyond any time span", 1, 1e300, false, kKeepAlive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PushService::StopClient();
        Config::ClientConfig::Clear();
        LogCapture::Instance().Clear();
        push.reset();  // its relay holds the push address
        push = std::make_unique<PushServerDouble>();
        AnswerSettings(c.aliveCheck, c.refresh);
        PushService::StartClient("ga-1");
        ASSERT_TRUE(UntilIdentified(1));
        // Every virtual second sends one body, never more.
        const std::size_t sends = Sends();
        for (std::size_t n = 1; n <= 3; ++n) {
            loop.Frame(Seconds(0.5));
            EXPECT_EQ(Sends(), sends + n - 1);
            loop.Frame(Seconds(0.5));
            EXPECT_EQ(Sends(), sends + n);
        }
        ASSERT_TRUE(push->WaitUntil([](const PushServerDouble& d) { return d.Bodies().size() >= 3; }));
        EXPECT_THAT(BodyBytes(), ElementsAre(c.body, c.body, c.body));
        const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
        if (c.warned) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_THAT(warnings[0], ::testing::StartsWith("Push alive check interval "));
            EXPECT_THAT(warnings[0], ::testing::EndsWith(" seconds raised to 1 second"));
        } else {
            EXPECT_THAT(warnings, IsEmpty());
        }
    }
}

TEST_F(PushTest, SettingsUnreachableAreAskedForEveryFiveSecondsAndThenTheNextTickConnects) {
    config.Reply<Config::ClientConfig>(test_kit::http::Reply{.status = 503});
    PushService::StartClient("ga-1");
    // Each failed fetch starts two waits of 5 s on the worker: the logger's
    // report of the fetch's error line, then the loop's retry.
    for (std::size_t asked = 1; asked <= 3; ++asked) {
        SCOPED_TRACE(asked);
        ASSERT_TRUE(loop.WaitUntil([&] { return timers.WaitsOf(Seconds(5)) >= 2 * asked; }));
        EXPECT_EQ(ConfigRequests(), asked);
        loop.Frame(Seconds(4.9));
        EXPECT_EQ(timers.WaitsOf(Seconds(5)), 2 * asked);
        if (asked < 3)
            loop.Frame(Seconds(0.1));
    }
    EXPECT_THAT(push->Identified(), IsEmpty());
    EXPECT_EQ(push->Relay().Count().connections, 0);
    AnswerSettings(10, 60);
    loop.Frame(Seconds(0.1));
    ASSERT_TRUE(UntilIdentified(1));
    EXPECT_THAT(push->Identified(), ElementsAre("ga-1"));
    EXPECT_EQ(ConfigRequests(), 4u);
}

TEST_F(PushTest, ACutConnectionIsReopenedWithIdentificationAtTheNextTick) {
    AnswerSettings(10, 60);
    PushService::StartClient("ga-1");
    ASSERT_TRUE(UntilIdentified(1));
    push->Cut();
    ASSERT_TRUE(push->WaitUntil([](const PushServerDouble& d) { return d.Disconnects() == 1; }));
    ASSERT_TRUE(loop.WaitUntil([] {
        const auto debug = LogCapture::Instance().At(LogLevel::DEBUG);
        return std::find(debug.begin(), debug.end(), "Push client received a 'DISCONNECT' event") != debug.end();
    }));
    // The event comes before the client closes its side; until then a tick's
    // send still goes out and finds it connected.
    ASSERT_TRUE(loop.WaitUntil([] {
        const auto info = LogCapture::Instance().At(LogLevel::INFORMATION);
        return std::find(info.begin(), info.end(), "Push Client - Stopped client!") != info.end();
    }));
    loop.Frame(Seconds(10));
    ASSERT_TRUE(UntilIdentified(2));
    EXPECT_THAT(push->Identified(), ElementsAre("ga-1", "ga-1"));
}

TEST_F(PushTest, ANewerStartReplacesTheLoopAndStopEndsItForGood) {
    AnswerSettings(10, 60);
    PushService::StartClient("a");
    ASSERT_TRUE(UntilIdentified(1));
    PushService::StartClient("b");
    ASSERT_TRUE(UntilIdentified(2));
    EXPECT_THAT(push->Identified(), ElementsAre("a", "b"));
    const std::size_t sends = Sends();
    for (std::size_t tick = 1; tick <= 3; ++tick) {
        // One loop sends: one body per tick, all from "b".
        ASSERT_TRUE(AdvanceUntilBodies(Seconds(10), tick));
        EXPECT_EQ(Sends(), sends + tick);
        EXPECT_EQ(push->Bodies().back().userId, "b");
    }
    PushService::StopClient();
    ASSERT_TRUE(push->WaitUntil([](const PushServerDouble& d) { return d.Disconnects() == 2; }));
    for (int tick = 0; tick < 3; ++tick)
        loop.Frame(Seconds(10));
    EXPECT_EQ(Sends(), sends + 3);
    EXPECT_FALSE(LogCapture::Instance().AnyContains("Failed to send: not connected\n"));
    EXPECT_EQ(push->Bodies().size(), 3u);
    EXPECT_EQ(push->Identified().size(), 2u);
    EXPECT_EQ(push->Relay().Count().connections, 2);
}

TEST_F(PushTest, AStopInTheWindowBeforeTheConnectKeepsTheLoopFromConnecting) {
    AnswerSettings(10, 60);
    PushService::SetBeforeConnectForTesting([] { PushService::StopClient(); });
    PushService::StartClient("ga-1");
    ASSERT_TRUE(loop.WaitUntil([] { return LogCapture::Instance().AnyContains("Failed to send: not connected"); }));
    for (int tick = 0; tick < 3; ++tick)
        loop.Frame(Seconds(10));
    EXPECT_THAT(push->Identified(), IsEmpty());
    EXPECT_EQ(push->Relay().Count().connections, 0);
}

TEST_F(PushTest, AStopWhileTheLoopWaitsForItsSettingsEndsIt) {
    config.Reply<Config::ClientConfig>(test_kit::http::Reply{.status = 503});
    PushService::StartClient("ga-1");
    ASSERT_TRUE(loop.WaitUntil([&] { return timers.WaitsOf(Seconds(5)) >= 2; }));
    PushService::StopClient();
    AnswerSettings(10, 60);
    for (int tick = 0; tick < 4; ++tick)
        loop.Frame(Seconds(5));
    loop.RunWorkers();
    EXPECT_EQ(ConfigRequests(), 1u);
    EXPECT_THAT(push->Identified(), IsEmpty());
    EXPECT_EQ(push->Relay().Count().connections, 0);
}

TEST_F(PushTest, StartingTwiceReusesTheClientAndStartingAfterAStopMakesANewOne) {
    // A raw peer stands in for the server, so the identify's header is seen.
    push.reset();
    test_kit::net::RawPeer peer;
    const platform::net::EndPoint peerEndPoint{platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork),
                                               static_cast<std::uint16_t>(peer.TcpPort())};
    const auto relay = test_kit::push::MakeProcessRelay(peerEndPoint);  // at the push address
    AnswerSettings(10, 60);
    const auto identifyHeader = [&] {
        peer.Accept();
        const auto identify = test_kit::net::ReadTcpPacket(peer);
        EXPECT_EQ(identify.header.type, network::link::packet::Packet::TYPE_IDENTIFY);
        return identify.header.clientId;
    };
    PushService::StartClient("ga-1");
    loop.RunWorkers();
    ASSERT_TRUE(loop.WaitUntil([&] { return peer.ConnectionPending(); }));
    EXPECT_EQ(identifyHeader(), 0);  // a new client
    test_kit::net::ReadTcpPacket(peer);  // its keep-alive
    peer.Write(test_kit::net::MakePacket(network::link::packet::Packet::TYPE_IDENTIFY_RE, 1, {7, 0}));
    peer.Write(test_kit::net::Message(2, "sync"));
    ASSERT_TRUE(loop.WaitUntil([] { return LogCapture::Instance().AnyContains("Received TCP message body of 4 bytes"); }));

    PushService::StartClient("ga-1");  // the same client: it keeps its id
    ASSERT_TRUE(loop.WaitUntil([&] { return peer.ConnectionPending(); }));
    EXPECT_EQ(identifyHeader(), 7);

    PushService::StopClient();
    PushService::StartClient("ga-1");  // a new client
    ASSERT_TRUE(loop.WaitUntil([&] { return peer.ConnectionPending(); }));
    EXPECT_EQ(identifyHeader(), 0);
}

}  // namespace
}  // namespace client_data::push

namespace client_data::push {
namespace {

using namespace testing_support;

TEST_F(PushTest, StartsAndStopsFromTwoThreadsWhilePushesArriveLeaveAtMostOneLoopSending) {
    AnswerSettings(10, 60);
    auto receiver = std::make_shared<network::messages::MessagePush>();
    PushService::SetReceiver(receiver);
    std::atomic<bool> done{false};
    std::thread starter([] {
        for (int i = 0; i < 20; ++i)
            PushService::StartClient(i % 2 ? "a" : "b");
    });
    std::thread stopper([] {
        for (int i = 0; i < 20; ++i)
            PushService::StopClient();
    });
    std::thread pusher([&] {
        network::core::push::PushRequest request;
        request.MessageType = static_cast<std::int32_t>(network::core::push::PushType::ShopChange);
        request.Message = "[]";
        while (!done.load()) {
            push->SendPush("a", request);
            push->SendPush("b", request);
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 20; ++round)
        loop.RunWorkers();
    starter.join();
    stopper.join();
    // Whatever the interleaving, one more start leaves one loop.
    PushService::StartClient("a");
    const std::size_t identified = push->Identified().size();
    ASSERT_TRUE(UntilIdentified(identified + 1));
    done = true;
    pusher.join();
    // At most one control message per tick: one loop sends.
    const std::size_t sends = Sends();
    std::size_t last = sends;
    for (int tick = 0; tick < 4; ++tick) {
        loop.Frame(Seconds(10));
        EXPECT_LE(Sends(), last + 1);
        last = Sends();
    }
    EXPECT_GE(last, sends + 3);
}

}  // namespace
}  // namespace client_data::push

namespace client_data::push {
namespace {

using namespace testing_support;

// A receiver whose shop-change handler waits, on the client's receive thread,
// until the test lets it go.
class HeldReceiver final : public network::messages::MessagePush {
public:
    bool WaitEntered() {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, std::chrono::seconds(30), [this] { return entered_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }
    // Waits for the release; true when it came before `limit` (the safety
    // net that keeps a blocked stop from hanging the test).
    bool ReleasedWithin(std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, limit, [this] { return released_; });
    }

protected:
    void OnShopChange(ShopResponses) override {
        std::unique_lock lock(mutex_);
        entered_ = true;
        wake_.notify_all();
        wake_.wait(lock, [this] { return released_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool entered_ = false;
    bool released_ = false;
};

TEST_F(PushTest, AStopReturnsWhileAReconnectWaitsForTheOldConnectionsHandler) {
    AnswerSettings(10, 60);
    const auto receiver = std::make_shared<HeldReceiver>();
    PushService::SetReceiver(receiver);
    PushService::StartClient("a");
    ASSERT_TRUE(UntilIdentified(1));
    network::core::push::PushRequest request;
    request.MessageType = static_cast<std::int32_t>(network::core::push::PushType::ShopChange);
    request.Message = "[]";
    push->SendPush("a", request);
    ASSERT_TRUE(receiver->WaitEntered());

    // The new loop's connect joins the old receive thread, which the handler
    // holds, under the client's connect lock. The workers run on a second
    // thread, as the pool does, while this one ticks the pump.
    PushService::StartClient("a");
    struct Driver {
        Driver(test_kit::client_data::HeadlessLoop& l, HeldReceiver& r) : loop(l), receiver(r) {}
        test_kit::client_data::HeadlessLoop& loop;
        HeldReceiver& receiver;
        std::atomic<bool> running{false};
        std::thread thread;
        void Step() {
            if (running.load())
                return;
            if (thread.joinable())
                thread.join();
            running = true;
            thread = std::thread([this] {
                loop.RunWorkers();
                running = false;
            });
        }
        ~Driver() {
            receiver.Release();
            if (thread.joinable())
                thread.join();
        }
    } driver{loop, *receiver};
    ASSERT_TRUE(test_kit::client_data::TickUntil(
        loop.Pump(), [&] { return push->Relay().Count().connections >= 2; }, [&] { driver.Step(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the connect's commit

    // The stop, from this thread as from a frame, does not wait for that lock.
    std::thread watchdog([&] {
        if (!receiver->ReleasedWithin(std::chrono::seconds(20)))
            receiver->Release();
    });
    PushService::StopClient();
    const bool stoppedFirst = !receiver->ReleasedWithin(std::chrono::seconds(0));
    receiver->Release();
    watchdog.join();
    while (driver.running.load())
        std::this_thread::yield();
    EXPECT_TRUE(stoppedFirst) << "the stop waited for the handler";

    // The stop still ends the loop and every connection for good.
    for (int tick = 0; tick < 3; ++tick)
        loop.Frame(Seconds(10));
    loop.RunWorkers();
    EXPECT_TRUE(push->WaitUntil(
        [](const PushServerDouble& d) { return d.Disconnects() == d.Identified().size(); }));
    EXPECT_LE(push->Identified().size(), 2u);
}

}  // namespace
}  // namespace client_data::push
