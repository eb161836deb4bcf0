// First uses of the holder from several threads at once.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "client_data/account/cache/account_manager.h"

namespace client_data::account {
namespace {

TEST(AccountManagerConcurrencyTest, ConcurrentFirstUsesSeeOneSetOfCaches) {
    constexpr int kThreads = 6;
    // Threads spin on this flag until all have been started, which brings their first calls close
    // together.
    std::atomic<bool> go{false};
    struct Seen {
        const void* accounts = nullptr;
        const void* items = nullptr;
        const void* products = nullptr;
    };
    // Sized before the threads start and never resized; each thread writes its own element, so no
    // lock is needed.
    std::vector<Seen> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            // Each thread starts with another member.
            for (int i = 0; i < 3; ++i) {
                // Thread 0 starts with the accounts, thread 1 with the items and thread 2 with the
                // products; thread 3 begins the round again.
                switch ((t + i) % 3) {
                    case 0: seen[t].accounts = AccountManager::Accounts().get(); break;
                    case 1: seen[t].items = AccountManager::ExternalItems().get(); break;
                    default: seen[t].products = AccountManager::StoreProducts().get(); break;
                }
            }
            (void)AccountManager::MyAccount();
        });
    }
    go = true;
    // Joining makes the threads' writes visible to the comparisons below.
    for (std::thread& thread : threads) thread.join();
    // A second set built by a racing thread would show as a differing address.
    for (const Seen& one : seen) {
        EXPECT_EQ(one.accounts, AccountManager::Accounts().get());
        EXPECT_EQ(one.items, AccountManager::ExternalItems().get());
        EXPECT_EQ(one.products, AccountManager::StoreProducts().get());
    }
}

}  // namespace
}  // namespace client_data::account
