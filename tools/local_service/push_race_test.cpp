// Pushes while other requests of the same account write: a rule's push goes
// out after its transaction has ended, so a slow or busy push connection never
// holds the world, and every push of a committed change arrives once.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/json/json_reader.h"
#include "network/core/message/network_message.h"
#include "network/link/client/binary_client.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/push/push.h"
#include "network/rules/push/push_utils.h"
#include "platform/time/clock.h"
#include "tools/local_service/local_service.h"
#include "tools/local_service/push/push_outbox.h"

namespace tools::local_service {
namespace {

namespace account = Message::Services::GameAccount;
using network::core::message::NetworkMessage;
using network::core::push::PushType;

// The answer's status and body of one request on a connection of its own.
std::pair<int, std::string> Send(std::uint16_t port, const std::string& method, const std::string& target,
                                 const std::string& token) {
    // Each call opens a new blocking socket to the loopback address, so several threads can call
    // this at once without sharing a connection. A failed connect gives status 0, which no caller
    // takes for a success.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return {0, ""};
    }
    // "Connection: close" asks the service to end the stream after its answer, which is what ends
    // the read loop below. "Content-Length: 0" says that a POST carries no body.
    const std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nConnection: close\r\nAuthorization: Bearer " + token +
                                "\r\nContent-Length: 0\r\n\r\n";
    (void)!send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char chunk[4096];
    // recv gives 0 at the end of the stream and -1 on an error; both end the loop with what has
    // arrived so far.
    for (ssize_t n; (n = recv(fd, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos) return {0, ""};
    // "HTTP/1.1 " is nine characters long, so the three digits of the status start at index 9:
    // "HTTP/1.1 200 OK" gives 200. The body starts after the four characters of the blank line.
    return {std::stoi(answer.substr(9, 3)), answer.substr(headEnd + 4)};
}

std::optional<std::string> CreateAccount(LocalService& service) {
    // No account exists yet, so the token is empty. Anything but exactly one account in a 200
    // answer counts as a failure.
    const auto [created, body] = Send(service.Port(), "POST", "/api/gameaccount/creategameaccount", "");
    if (created != 200) return std::nullopt;
    const auto made = common::json::Deserializer::Deserialize<NetworkMessage<account::GameAccountTokensResponse>>(body);
    if (!made || !made->Content || made->Content->size() != 1) return std::nullopt;
    return made->Content->front()->Identifier;
}

// Until `condition` holds, or false after a generous bound.
template <class Condition>
bool Eventually(Condition condition) {
    // The steady clock keeps the bound at 30 seconds even when the wall clock is set meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(LocalServicePushRace, PushesSentWhileOtherRequestsWriteAllArriveWithEveryChange) {
    Options options;
    options.seed.clear();
    options.pushPort = 0;
    // Adds 1 to the account's cash and queues a push of it.
    options.rules = [](calls::RuleSet& rules) {
        rules.Add("GameAccountRouting", "ClaimNotificationEnable", [](calls::CallContext& context) {
            auto record = std::dynamic_pointer_cast<account::GameAccountResponse>(
                context.world->Find(account::GameAccountResponse::Desc(), *context.account));
            record->Cash += 1;
            context.world->Put(*record);
            Message::Services::Push::ChatChangedPushRequest change;
            // The push carries the new balance, so the pushes of different commits differ: from a
            // balance of 0 they run from "1" to "80".
            change.Identifier = std::to_string(record->Cash);
            push::Outbox::Queue(*context.account, PushType::PushChatChange, change);
            return calls::RuleAnswer{calls::RequestStatusCode::HttpOK, {record}};
        });
    };
    LocalService service(std::move(options));
    const std::optional<std::string> created = CreateAccount(service);
    ASSERT_TRUE(created);
    const std::string id = *created;
    const std::string token = service.TokenFor(id, false);

    // Declared before the client, whose handler keeps a reference to it: locals are destroyed in
    // reverse order, so the client goes first.
    std::atomic<int> received{0};
    auto client = network::link::client::BinaryClient::Create(false, 5, 0.25);
    client->SetMessageHandler(
        [&](network::link::serialization::StreamReader& reader, std::uint32_t size) {
            std::vector<std::uint8_t> bytes(size);
            // Only a message that reads in full and decodes as a push counts, so a garbled one
            // shows up as missing.
            if (reader.SerializeBytes(bytes) && network::rules::PushUtils::DecodePushRequest(bytes)) ++received;
        },
        [](std::uint32_t, const std::any&) {});
    ASSERT_TRUE(client->Start({"127.0.0.1", service.Push()->Port()}, id));
    // The service must know the connection before the first push is sent, since the exact count
    // below needs a receiver for each one.
    ASSERT_TRUE(Eventually([&] { return service.Push()->IsConnected(id); }));

    // Four connections with 20 requests each make 80 queued pushes; the 40 direct ones bring the
    // expected total to 120.
    constexpr int kConnections = 4;
    constexpr int kEach = 20;
    constexpr int kDirect = 40;
    std::atomic<int> failures{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < kConnections; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                if (Send(service.Port(), "POST", "/api/gameaccount/claimnotificationenable/" + id, token).first != 200)
                    ++failures;
        });
    }
    // The clock's timed work takes the same world meanwhile.
    std::thread clock([&] {
        while (writing) service.Clock().RunDue(id, platform::time::CurrentClock().UtcNow());
    });
    // And pushes published straight away, from another thread.
    std::thread direct([&] {
        network::core::push::PushRequest request;
        request.MessageType = static_cast<std::int32_t>(PushType::ShopChange);
        request.Message = "[]";
        for (int i = 0; i < kDirect; ++i)
            if (!service.Push()->Publisher().Publish(id, request)) ++failures;
    });
    // The order matters: the clock thread runs until `writing` is false, so joining it before that
    // line would never return. Clearing the flag last also keeps timed work going until the last
    // writer is done.
    for (std::thread& thread : threads) thread.join();
    direct.join();
    writing = false;
    clock.join();

    EXPECT_EQ(failures.load(), 0);
    // Waiting for at least 120 also ends when a push arrives twice; the equality check after it
    // then reports the surplus.
    EXPECT_TRUE(Eventually([&] { return received.load() >= kConnections * kEach + kDirect; })) << received.load();
    EXPECT_EQ(received.load(), kConnections * kEach + kDirect);
    const auto [status, read] = Send(service.Port(), "GET", "/api/gameaccount/getgameaccount/" + id, token);
    ASSERT_EQ(status, 200);
    const auto accounts = common::json::Deserializer::Deserialize<NetworkMessage<account::GameAccountResponse>>(read);
    ASSERT_TRUE(accounts && accounts->Content && accounts->Content->size() == 1);
    // Each rule call reads the balance, adds 1 and puts it back. Exactly 80 means that no two
    // calls read the same balance and lost an addition.
    EXPECT_EQ(accounts->Content->front()->Cash, kConnections * kEach);
    client->Stop();
}

}  // namespace
}  // namespace tools::local_service
