// Transactions of one world from several threads: each holds the world for
// its whole run, so read-modify-write changes never lose one another.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "network/messages/game_account/game_account.h"
#include "testing/fs/temporary_folder.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::world {
namespace {

using Message::Services::GameAccount::GameAccountResponse;

// Four threads add 1 to the same record 25 times each, so 100 must be stored. If the world were
// held only during Commit, two threads could both read 7 and both write 8, losing one step.
TEST(WorldStoreRace, IncrementsFromSeveralThreadsAllLand) {
    test_kit::fs::TemporaryFolder data;
    // A real folder, so that the total can be read back from the files afterwards.
    WorldStore store(data.Path(), {&kMessageClass<GameAccountResponse>});
    const auto now = platform::time::DateTime::FromCivil(2024, 3, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc);
    ASSERT_TRUE(store.Create("a1", now));
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                // Waits until no other thread has a transaction on "a1". It is local to the loop
                // body, so the world is free again before this thread asks for its next turn.
                auto transaction = store.Begin("a1");
                auto account = std::dynamic_pointer_cast<GameAccountResponse>(
                    transaction->Find(GameAccountResponse::Desc(), "a1"));
                // True only for whichever thread comes first; the others wait in Begin and then
                // find its committed record.
                if (!account) {
                    account = std::make_shared<GameAccountResponse>();
                    account->Identifier = "a1";
                }
                account->Cash += 1;
                // Find returned a copy, so the new amount reaches the world only through Put and
                // Commit.
                transaction->Put(*account);
                transaction->Commit(now);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // A second store loads the folder anew, so the check covers what was written and not just what
    // the first store has in memory.
    WorldStore again(data.Path(), {&kMessageClass<GameAccountResponse>});
    const auto account =
        std::dynamic_pointer_cast<GameAccountResponse>(again.Begin("a1")->Find(GameAccountResponse::Desc(), "a1"));
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->Cash, kThreads * kEach);
}

// Peeks from one thread while another commits: each reads a whole record,
// never a later one before an earlier one.
TEST(WorldStoreRace, APeekDuringCommitsReadsWholeRecordsInOrder) {
    WorldStore store(std::nullopt, {&kMessageClass<GameAccountResponse>});
    const auto now = platform::time::DateTime::FromCivil(2024, 3, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc);
    ASSERT_TRUE(store.Create("a1", now));
    constexpr int kCommits = 200;
    std::thread writer([&] {
        for (int i = 1; i <= kCommits; ++i) {
            auto transaction = store.Begin("a1");
            GameAccountResponse account;
            account.Identifier = "a1";
            account.Cash = i;
            transaction->Put(account);
            transaction->Commit(now);
        }
    });
    // The highest amount seen so far; the writer only counts up, so a smaller one would mean an
    // older record came after a newer one.
    std::int64_t last = 0;
    for (bool done = false; !done;) {
        const auto account =
            std::dynamic_pointer_cast<GameAccountResponse>(store.Peek("a1", GameAccountResponse::Desc(), "a1"));
        // Before the first commit there is no record and Peek gives null, which counts as 0.
        const std::int64_t cash = account ? account->Cash : 0;
        // Equal is allowed because the reader may look several times between two commits; it may
        // also skip some, as in 0, 0, 3, 7.
        EXPECT_GE(cash, last);
        last = cash;
        // The last record stays in place once committed, so the loop is bound to see 200 and end.
        done = cash == kCommits;
    }
    writer.join();
}

}  // namespace
}  // namespace tools::local_service::world
