// Requests of one account on several connections at once: each runs in a
// transaction that holds the account's world, so every change lands.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/club/transfer.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/shop/purchases.h"
#include "network/messages/vkd_account/account.h"
#include "tools/local_service/local_service.h"

namespace tools::local_service {
namespace {

namespace account = Message::Services::GameAccount;
using network::core::message::NetworkMessage;

// The answer's status and body of one request on a connection of its own.
std::pair<int, std::string> Send(std::uint16_t port, const std::string& method, const std::string& target,
                                 const std::string& token, const std::string& body = "") {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return {0, ""};
    }
    const std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nConnection: close\r\nAuthorization: Bearer " + token +
                                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    (void)!send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char chunk[4096];
    for (ssize_t n; (n = recv(fd, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos) return {0, ""};
    return {std::stoi(answer.substr(9, 3)), answer.substr(headEnd + 4)};
}

// A new account of the service: its id, none when the creation failed.
std::optional<std::string> CreateAccount(LocalService& service) {
    const auto [created, createdBody] = Send(service.Port(), "POST", "/api/gameaccount/creategameaccount", "");
    if (created != 200) return std::nullopt;
    const auto made = common::json::Deserializer::Deserialize<NetworkMessage<account::GameAccountTokensResponse>>(createdBody);
    if (!made || !made->Content || made->Content->size() != 1) return std::nullopt;
    return made->Content->front()->Identifier;
}

TEST(LocalServiceRace, IncrementsOnTwoConnectionsAtOnceBothLand) {
    Options options;
    // An account of the samples, which starts without cash.
    options.seed.clear();
    // Adds 1 to the account's cash: a read, a change and a write.
    options.rules = [](calls::RuleSet& rules) {
        rules.Add("GameAccountRouting", "ClaimNotificationEnable", [](calls::CallContext& context) {
            auto record = std::dynamic_pointer_cast<account::GameAccountResponse>(
                context.world->Find(account::GameAccountResponse::Desc(), *context.account));
            record->Cash += 1;
            context.world->Put(*record);
            return calls::RuleAnswer{calls::RequestStatusCode::HttpOK, {record}};
        });
    };
    LocalService service(std::move(options));
    const std::optional<std::string> account = CreateAccount(service);
    ASSERT_TRUE(account);
    const std::string id = *account;
    const std::string token = service.TokenFor(id, false);

    constexpr int kConnections = 2;
    constexpr int kEach = 20;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kConnections; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                if (Send(service.Port(), "POST", "/api/gameaccount/claimnotificationenable/" + id, token).first != 200) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    const auto [status, read] = Send(service.Port(), "GET", "/api/gameaccount/getgameaccount/" + id, token);
    ASSERT_EQ(status, 200);
    const auto accounts = common::json::Deserializer::Deserialize<NetworkMessage<account::GameAccountResponse>>(read);
    ASSERT_TRUE(accounts && accounts->Content && accounts->Content->size() == 1);
    EXPECT_EQ(accounts->Content->front()->Cash, kConnections * kEach);
}

// Purchases of one account at its balance's limit: the check and the charge
// share a transaction, so exactly the affordable ones are paid for.
TEST(LocalServiceRace, PurchasesAtTheBalancesLimitBuyExactlyTheAffordableOnes) {
    LocalService service{Options{}};
    const std::optional<std::string> account = CreateAccount(service);
    ASSERT_TRUE(account);
    const std::string id = *account;
    const std::string token = service.TokenFor(id, false);
    // The seeded 150 coins buy 15 of the shop's 10-coin cash exchange.
    auto purchase = std::make_shared<Message::Services::Shop::PurchaseRequest>();
    purchase->PurchaseId = "cash-small";
    purchase->UserId = id;
    const std::string body = common::json::Serializer::Serialize(NetworkMessage<Message::Services::Shop::PurchaseRequest>(
        std::make_shared<std::vector<std::shared_ptr<Message::Services::Shop::PurchaseRequest>>>(1, purchase)));

    constexpr int kConnections = 4;
    constexpr int kEach = 6;
    std::vector<std::thread> threads;
    for (int t = 0; t < kConnections; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) Send(service.Port(), "POST", "/api/shop/purchasegeneric", token, body);
        });
    }
    for (std::thread& thread : threads) thread.join();
    auto world = service.Store().Begin(id);
    const auto record = std::dynamic_pointer_cast<account::GameAccountResponse>(
        world->Find(account::GameAccountResponse::Desc(), id));
    EXPECT_EQ(record->Coins, 0);
    EXPECT_EQ(record->Cash, 25000 + 15 * 5000);
    int paid = 0;
    for (const auto& stored : world->OwnedBy(account::CurrencyTransactionResponse::Desc(), id)) {
        const auto& transaction = static_cast<const account::CurrencyTransactionResponse&>(*stored);
        if (transaction.Label == ::Enum::Services::GameAccount::TransactionLabel::SHOP_CASH &&
            transaction.TransactionType == ::Enum::Services::GameAccount::TransactionType::PAYMENT) {
            ++paid;
            EXPECT_GE(transaction.TotalCurrencyAmount, 0);
        }
    }
    EXPECT_EQ(paid, 15);
}

// One card sold on several connections at once: it is sold, and paid, once.
TEST(LocalServiceRace, ACardSoldOnSeveralConnectionsAtOnceIsSoldOnce) {
    LocalService service{Options{}};
    const std::optional<std::string> account = CreateAccount(service);
    ASSERT_TRUE(account);
    const std::string id = *account;
    const std::string token = service.TokenFor(id, false);
    const std::string card = id + "-card-golazo";

    constexpr int kConnections = 4;
    std::atomic<int> sold{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kConnections; ++t) {
        threads.emplace_back([&] {
            if (Send(service.Port(), "POST", "/api/inventoryitem/sellcard/" + card, token).first == 200) ++sold;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(sold.load(), 1);
    auto world = service.Store().Begin(id);
    const auto record = std::dynamic_pointer_cast<account::GameAccountResponse>(
        world->Find(account::GameAccountResponse::Desc(), id));
    EXPECT_EQ(record->Cash, 25000 + 200);
}

// Bids of one account racing on one auction: each sees the bids before it,
// so one leads, the others are refused, and only its cash is reserved.
TEST(LocalServiceRace, BidsRacingOnOneAuctionReserveTheLeadersCashOnly) {
    LocalService service{Options{}};
    const std::optional<std::string> account = CreateAccount(service);
    ASSERT_TRUE(account);
    const std::string id = *account;
    const std::string token = service.TokenFor(id, false);
    namespace club = Message::Services::Club;
    using Code = ::Enum::Services::Club::TransferBidAuctionResponseCode;

    // The seeded auction-03 starts at 1180 without a bid.
    constexpr int kConnections = 4;
    std::atomic<int> leading{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kConnections; ++t) {
        threads.emplace_back([&, t] {
            auto bid = std::make_shared<club::TransferPlaceBidRequest>();
            bid->AuctionId = "auction-03";
            bid->UserId = id;
            bid->ExpectedBidIndex = 0;
            bid->BidAmount = 1180 + 100 * static_cast<std::uint32_t>(t);
            const std::string body = common::json::Serializer::Serialize(NetworkMessage<club::TransferPlaceBidRequest>(
                std::make_shared<std::vector<std::shared_ptr<club::TransferPlaceBidRequest>>>(1, bid)));
            const auto [status, answer] = Send(service.Port(), "POST", "/api/club/placeplayerauctionbid", token, body);
            const auto read = common::json::Deserializer::Deserialize<NetworkMessage<club::TransferPlaceBidResponse>>(answer);
            if (status != 200 || !read || !read->Content || read->Content->size() != 1) return;
            const Code code = read->Content->front()->Code;
            if (code == Code::SUCCESS) ++leading;
            if (code == Code::FAIL_HIGHEST_BID_ALREADY || code == Code::FAIL_BID_INDEX_MISMATCH) ++refused;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(leading.load(), 1);
    EXPECT_EQ(refused.load(), kConnections - 1);
    auto world = service.Store().Begin(id);
    const auto record = std::dynamic_pointer_cast<account::GameAccountResponse>(
        world->Find(account::GameAccountResponse::Desc(), id));
    const auto auction = std::dynamic_pointer_cast<club::PlayerTransferAuctionResponse>(
        world->Find(club::PlayerTransferAuctionResponse::Desc(), "auction-03"));
    ASSERT_TRUE(auction && auction->BidHistory && auction->BidHistory->size() == 1);
    const std::uint32_t amount = auction->BidHistory->front()->BidAmount;
    EXPECT_EQ(record->ReservedCash, amount);
    EXPECT_EQ(record->Cash + record->ReservedCash, 25000);
}

// Accounts claiming one e-mail address at once, each for a maker account of
// its own: the address goes to exactly one, the others are refused.
TEST(LocalServiceRace, AnAddressClaimedByAccountsAtOnceGoesToOne) {
    Options options;
    options.seed.clear();
    LocalService service(std::move(options));
    constexpr int kAccounts = 4;
    std::vector<std::string> accounts;
    for (int i = 0; i < kAccounts; ++i) {
        const std::optional<std::string> made = CreateAccount(service);
        ASSERT_TRUE(made);
        accounts.push_back(*made);
    }
    std::atomic<int> linked{0}, refused{0};
    std::vector<std::thread> threads;
    for (const std::string& id : accounts) {
        threads.emplace_back([&, id] {
            auto fresh = std::make_shared<Message::Services::VKDAccount::VKDAccountGameAccountRequest>();
            fresh->Email = "shared@example.com";
            fresh->Password = "cGFzc3dvcmQ=";
            auto request = std::make_shared<account::VKDAccountLinkNewRequest>();
            request->Identifier = id;
            request->NewVKDAccount = fresh;
            const std::string body = common::json::Serializer::Serialize(NetworkMessage<account::VKDAccountLinkNewRequest>(
                std::make_shared<std::vector<std::shared_ptr<account::VKDAccountLinkNewRequest>>>(1, request)));
            const auto [status, answer] = Send(service.Port(), "POST", "/api/gameaccount/linknewvkdaccount",
                                               service.TokenFor(id, false), body);
            if (status == 200) ++linked;
            if (status == 403) ++refused;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(linked.load(), 1);
    EXPECT_EQ(refused.load(), kAccounts - 1);
}

}  // namespace
}  // namespace tools::local_service
