// What the simulator double's tests do not show of the host: the factory's
// product per identity, the tick on the owner thread, and a refused identity.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "network/link/client/binary_client.h"
#include "testing/live_match/recording_match_client.h"
#include "testing/live_match/scripted_simulator.h"
#include "testing/live_match/simulator_double.h"
#include "tools/simulator_host/simulator_host.h"

namespace tools::simulator_host {
namespace {

using network::link::client::BinaryClient;
using test_kit::live_match::RecordingMatchClient;
using test_kit::live_match::ScriptedSimulator;

// The longest a test waits for the owner thread; a wait ends as soon as its condition holds, so a
// passing run seldom comes near it.
constexpr std::chrono::seconds kBound{10};

// The factory's calls, and a product per identity it accepts.
class Products {
public:
    explicit Products(std::vector<std::string> refused = {}) : refused_(std::move(refused)) {}

    // The returned factory points back at this object, so Products has to outlive the host; the
    // tests declare it first for that reason.
    SimulatorHost::Factory Factory(std::function<void()> tick = {}) {
        return [this, tick](const std::string& id, network::link::packet::MessageSender send,
                            network::link::packet::ReadyCheck ready) {
            // The factory runs on the server's receive thread or on the test's own thread in
            // Register, while the test may be reading the list.
            std::lock_guard lock(lock_);
            // Recorded before the refusal check, so refused requests are counted too.
            asked_.push_back(id);
            if (std::find(refused_.begin(), refused_.end(), id) != refused_.end())
                return SimulatorHost::Product{};
            return SimulatorHost::Product{std::make_shared<ScriptedSimulator>(std::move(send), std::move(ready)),
                                          tick};
        };
    }

    std::vector<std::string> Asked() const {
        std::lock_guard lock(lock_);
        return asked_;
    }

private:
    const std::vector<std::string> refused_;
    mutable std::mutex lock_;
    std::vector<std::string> asked_;
};

// A match client on a packet client, identified as `id`. Destroyed in
// reverse: the packet client's threads end first.
struct Client {
    // The match client needs the packet client's send and ready functions, so the packet client is
    // made first. The handlers are installed before Start, so that they are in place when the
    // connection's first events come.
    Client(const SimulatorHost& host, const std::string& id) {
        socket = BinaryClient::Create(true, 3600, 0.005);
        client = std::make_shared<RecordingMatchClient>(socket->GetSendFunction(), socket->GetReadyFunction());
        client->Setup();
        socket->SetMessageHandler(client->GetMessageHandlerFunction(), client->GetEventHandlerFunction());
        // Kept as a flag because a fatal gtest assertion cannot be used in a constructor; the
        // tests assert it afterwards.
        started = socket->Start(host.EndPoint(), id);
    }

    bool ProcessUntil(const std::function<bool()>& done) {
        return test_kit::live_match::ProcessUntil(*client, done);
    }

    std::shared_ptr<RecordingMatchClient> client;
    std::shared_ptr<BinaryClient> socket;
    bool started = false;
};

SimulatorHost::Options Quiet() {
    SimulatorHost::Options options;
    // An hour between keep-alives is far longer than the waits in these tests.
    options.udpKeepAliveIntervalSec = 3600;
    return options;
}

std::shared_ptr<ScriptedSimulator> Scripted(const std::shared_ptr<SimulatorHost::Service>& service) {
    // Gives null for a null service as well as for one of another type, so callers can pass the
    // result of Find directly.
    return std::dynamic_pointer_cast<ScriptedSimulator>(service);
}

// Waits for a product's connect count on the owner thread's processing.
bool WaitForConnects(SimulatorHost& host, const std::string& id, int count) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    for (;;) {
        // The service may not exist yet, since it is made when the CONNECT arrives; a null is
        // treated as not there yet and polled again.
        if (const auto service = Scripted(host.Find(id)); service && service->Connects() >= count)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The inner block ends both connections by destroying the clients. The first id then connects
// again, and its connect count has to reach 2 on the service that counted the first connection; a
// fresh service would stop at 1.
TEST(SimulatorHostTest, EachIdentityGetsOneProductOfItsOwnThatAReconnectMeetsAgain) {
    Products products;
    SimulatorHost host(products.Factory(), Quiet());
    {
        Client first(host, "match-1_team-1");
        Client other(host, "match-1_team-2");
        ASSERT_TRUE(first.started);
        ASSERT_TRUE(other.started);
        ASSERT_TRUE(WaitForConnects(host, "match-1_team-1", 1));
        ASSERT_TRUE(WaitForConnects(host, "match-1_team-2", 1));
    }
    const auto made = host.Find("match-1_team-1");
    Client again(host, "match-1_team-1");
    ASSERT_TRUE(again.started);
    ASSERT_TRUE(WaitForConnects(host, "match-1_team-1", 2));

    EXPECT_EQ(host.Find("match-1_team-1"), made);
    EXPECT_NE(host.Find("match-1_team-2"), made);
    // Two entries for three connections: the reconnect did not reach the factory.
    EXPECT_EQ(products.Asked(), (std::vector<std::string>{"match-1_team-1", "match-1_team-2"}));
    // The product answers its own client.
    std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::ResponseMessage> got;
    EXPECT_EQ(again.client->SendPauseRequest(std::make_shared<KLDMatchProtocol::SimulatorShared::UserInputMessage>(),
                                             got, 10000),
              KLDMatchProtocol::MsgStatus::SUCCESS);
    // The one request sent by the second client arrived at the service made for the first.
    EXPECT_EQ(Scripted(made)->Received().size(), 1u);
}

// A service is registered without a client, so its ticks cannot depend on a connection. A posted
// step records the owner thread's id, against which the ticks' thread ids are compared.
TEST(SimulatorHostTest, TicksRunOnTheOwnerThreadWithoutAClient) {
    std::mutex lock;
    std::condition_variable ticked;
    std::vector<std::thread::id> tickThreads;
    Products products;
    SimulatorHost::Options options = Quiet();
    options.tickPeriod = std::chrono::milliseconds(1);
    // The tick uses the mutex, the condition variable and the list above. They are declared before
    // the host, so they still exist when its destructor joins the owner thread.
    SimulatorHost host(products.Factory([&] {
                           {
                               std::lock_guard guard(lock);
                               tickThreads.push_back(std::this_thread::get_id());
                           }
                           ticked.notify_all();
                       }),
                       options);
    ASSERT_NE(host.Register("match-2_team-1"), nullptr);

    std::thread::id stepThread;
    bool stepped = false;
    host.Post([&] {
        {
            std::lock_guard guard(lock);
            stepThread = std::this_thread::get_id();
            stepped = true;
        }
        ticked.notify_all();
    });
    // Declared after the host, so it releases the mutex before the host's destructor joins an
    // owner thread that may be waiting for it in a tick.
    std::unique_lock wait(lock);
    // The predicate is tested before sleeping, so ticks and a step that came earlier still count.
    // Three ticks show that the tick repeats.
    ASSERT_TRUE(ticked.wait_for(wait, kBound, [&] { return stepped && tickThreads.size() >= 3; }));
    EXPECT_NE(stepThread, std::this_thread::get_id());
    // The mutex is held again after the wait, so the list cannot grow during this loop.
    for (const auto& thread : tickThreads) EXPECT_EQ(thread, stepThread);
}

// The refused id is tried both by a direct Register and by a real connection, while a second
// client shows that the host goes on serving others.
TEST(SimulatorHostTest, AnIdentityTheFactoryRefusesIsDroppedAndAnotherStillServed) {
    Products products({"match-3_team-9"});
    SimulatorHost host(products.Factory(), Quiet());
    EXPECT_EQ(host.Register("match-3_team-9"), nullptr);

    Client refused(host, "match-3_team-9");
    Client accepted(host, "match-3_team-1");
    ASSERT_TRUE(refused.started);
    ASSERT_TRUE(accepted.started);
    // Connected and identified, then dropped: the match client sees the end.
    EXPECT_TRUE(refused.ProcessUntil([&] { return refused.client->Disconnects() == 1; }));
    // The refusal left nothing in the map, even after the connection was dropped.
    EXPECT_EQ(host.Find("match-3_team-9"), nullptr);
    EXPECT_TRUE(WaitForConnects(host, "match-3_team-1", 1));
    EXPECT_TRUE(accepted.socket->IsConnected());
    const auto asked = products.Asked();
    // One request came from the direct Register and one from the client's CONNECT. The accepted id
    // was asked for once, since the polling goes through Find, which does not call the factory.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "match-3_team-9"), 2);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "match-3_team-1"), 1);
}

}  // namespace
}  // namespace tools::simulator_host
