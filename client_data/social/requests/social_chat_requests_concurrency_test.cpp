// One chat used from several threads at once on a real pool while the pump
// drains on the test's thread: reads with changing counts and start times,
// sends and stored answers (the chat's parameter lock is taken before the
// cache lock, never after it), and pre-match reads of one chat at once, each
// answering the index of its own read.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/chats/chat_fixture.h"
#include "client_data/social/requests/social_requests.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "platform/async/executor.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/real_pool.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"

namespace client_data::social::requests::test {
namespace {

using namespace chats::test;
using test_kit::client_data::CallbackRecorder;
using R = SocialRequests;

using test_kit::client_data::RealPool;

// Signs in as "me" and has the team service answer for each user alone and for the pair in both
// orders, so a sender lookup finds an answer whichever way its ids are arranged.
class SocialChatConcurrencyTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        callbacks::MyIdentifier::Set("me");
        ServeTeams({"me"});
        ServeTeams({"opp"});
        ServeTeams({"me", "opp"});
        ServeTeams({"opp", "me"});
    }
    // Waits until neither the game services nor the config service has a request in flight, and
    // clears the caches after that, so no late answer lands in a cleared cache. Both tests call it
    // while the real pool is still the default one.
    void Finish() {
        ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0 && config.Service().InFlight() == 0; }));
        network::cache::registry::CacheManager::ClearAllCaches();
    }
};

// Four threads of six rounds start 48 reads in total. Thread 0 adds six sends and thread 1 adds
// six stores, all on the same chat.
TEST_F(SocialChatConcurrencyTest, ReadsWithChangingParametersSendsAndStoresAtOnce) {
    ServeHistories({History("chat", {Text("m2", "opp", At(2), "b"), Text("m1", "me", At(1), "a")})});
    Serve(SEND_CHAT_MESSAGE_PATH, std::vector{Text("s1", "me", At(3), "sent")});
    constexpr int kThreads = 4;
    constexpr int kRounds = 6;
    // Guards both task vectors, which the threads append to and the wait below walks through.
    std::mutex lock;
    std::vector<platform::async::Task<chats::ChatData::HistoryResult>> reads;
    std::vector<platform::async::Task<chats::ChatData::MessageResult>> sends;
    {
        platform::async::ScopedDefaultThreadPool onPool(RealPool());
        // Holds the threads until all four have arrived, so that their first rounds overlap.
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int i = 0; i < kRounds; ++i) {
                    const auto chat = Chat();
                    // An odd i + t reads from a start time and an even one reads without. The
                    // count cycles through 10, 11 and 12: thread 1 in round 2 has the sum 3, so it
                    // asks for 10 messages from At(-2).
                    const std::optional<DateTime> from = (i + t) % 2 ? std::optional(At(-i)) : std::nullopt;
                    auto read = chat->GetChatHistory(Configs(), 10 + (i + t) % 3, from);
                    auto plain = chat->GetChatHistory(Configs());
                    // Taken after both reads have started, so the read calls of different threads
                    // can overlap. The send and the store below run while it is held.
                    std::lock_guard guard(lock);
                    reads.push_back(std::move(read));
                    reads.push_back(std::move(plain));
                    if (t == 0) sends.push_back(chat->SendChatTextMessage(Configs(), "sent"));
                    if (t == 1) {
                        // The stored message moves from At(9) to At(14) over the rounds, so each
                        // store brings different content under the same id "m9".
                        auto stored = History("chat", {Text("m9", "me", At(9 + i), "stored")});
                        stored->Timestamp = network::core::time::ServerTime::UtcNow();
                        manager::SocialManager::Chats()->AddOrRefreshData(std::vector{stored});
                    }
                }
            });
        }
        // The threads start tasks without waiting for them, so they can be joined before the loop
        // is pumped. After this the vectors no longer grow.
        for (auto& thread : threads) thread.join();
        ASSERT_TRUE(loop.WaitUntil([&] {
            std::lock_guard guard(lock);
            for (const auto& read : reads) if (!read.IsCompleted()) return false;
            for (const auto& send : sends) if (!send.IsCompleted()) return false;
            return true;
        }));
        Finish();
    }
    test_kit::client_data::DrainRealPool();
    // Which messages a read returns depends on the interleaving, so just success and a non-null
    // result are required.
    for (const auto& read : reads) {
        const auto& [status, records] = read.Get();
        EXPECT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
        EXPECT_NE(records, nullptr);
    }
    for (const auto& send : sends) EXPECT_TRUE(send.Get().first.IsSuccess());
}

TEST_F(SocialChatConcurrencyTest, PreMatchReadsOfOneChatAtOnceEachAnswerTheirOwnRead) {
    auto match = test_kit::match_data::MatchRecord("m1", ::Enum::Services::Match::MatchState::PLANNED,
                                                   network::core::time::ServerTime::UtcNow() + TimeSpan::FromHours(1));
    test_kit::match_data::SetSides(*match, "me", "opp");
    match->PreChatId = "chat";
    match->Timestamp = network::core::time::ServerTime::UtcNow();
    test_kit::match_data::ServeMatches(service, {match});
    // Three messages and one, in turn.
    std::vector<std::shared_ptr<chats::ChatHistoryResponse>> histories;
    // Eight rounds give 16 answers for the eight requests, alternating between the two lengths.
    for (int i = 0; i < 8; ++i) {
        histories.push_back(History("chat", {Text("a3", "opp", At(3), "x"), Text("a2", "me", At(2), "y"),
                                             Text("a1", "opp", At(1), "z")}));
        histories.push_back(History("chat", {Text("b1", "me", At(1), "w")}));
    }
    ServeHistories(histories);
    constexpr std::size_t kRequests = 8;
    CallbackRecorder<RequestStatus, R::ChatMessage, std::int32_t, bool> answers;
    {
        platform::async::ScopedDefaultThreadPool onPool(RealPool());
        // The previous index is -1, which differs from both possible answers, 2 and 0, so each
        // request has to report its message as one to show.
        for (std::size_t i = 0; i < kRequests; ++i) R::RequestGetPreMatchChat("m1", -1, answers.Callback());
        ASSERT_TRUE(loop.WaitUntil([&] { return answers.Count() == kRequests; }));
        Finish();
    }
    test_kit::client_data::DrainRealPool();
    for (const auto& call : answers.Calls()) {
        const auto& [status, latest, index, show] = call.arguments;
        ASSERT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
        ASSERT_NE(latest, nullptr);
        // The index is the message count less one: three messages give 2 with "a3" as the latest,
        // one message gives 0 with "b1". An index from one read paired with a message from
        // another, such as 2 with "b1", fails here.
        EXPECT_EQ(latest->GUID(), index == 2 ? "a3" : "b1") << index;
        EXPECT_TRUE(index == 2 || index == 0) << index;
        EXPECT_TRUE(show);
    }
}

}  // namespace
}  // namespace client_data::social::requests::test
