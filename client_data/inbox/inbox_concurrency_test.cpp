// The signed-in user's inbox replaced on one thread while others read it and
// pushed messages reach the shared map.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client_data/inbox/inbox_test_support.h"

namespace client_data::inbox::test {
namespace {

using network::cache::entry::MakeEntry;

// Races one thread that swaps the signed-in inbox, two that read it and two that push messages
// into the shared map, then compares each inbox with a set worked out without threads. The result
// is predictable because message ids carry the pusher's number: the pushes of one id come from one
// thread, in order, so the last address decides the owner.
TEST(InboxConcurrencyTest, InboxesSwappedWhileReadAndPushedToKeepTheirOwnMessages) {
    constexpr int kOwners = 4;
    constexpr int kPushers = 2;
    constexpr int kMessagesPerPusher = 150;
    std::vector<std::string> owners;
    std::vector<std::shared_ptr<InboxMessageUserData>> inboxes;
    for (int o = 0; o < kOwners; ++o) {
        owners.push_back("owner-" + std::to_string(o));
        inboxes.push_back(MakeEntry<InboxMessageUserData>(owners.back()));
        // Held as fetched and empty, so pushes are taken in.
        inboxes.back()->TrySetCache(InboxMessageUserData::OwnerResponse::CreateFromList(
            std::make_shared<const InboxMessageUserData::EntryList>(), owners.back()));
    }

    std::atomic<bool> go{false};
    // Ends the swapping and reading loops, which run until the last pusher has finished, so they
    // can overlap all of the pushes.
    std::atomic<int> pushersLeft{kPushers};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; pushersLeft.load() > 0; ++i) InboxManager::SetMyInbox(inboxes[i % kOwners]);
    });
    // Given its full size before the readers start, so their references stay valid; each reader
    // fills only its own set.
    std::vector<std::set<std::string>> seen(2);
    for (auto& ids : seen) {
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            while (pushersLeft.load() > 0) {
                // Null until the first swap. An inbox without an identifier is recorded as "-",
                // which is no owner's name and fails the check below.
                if (const auto inbox = InboxManager::MyInbox()) ids.insert(inbox->GetIdentifier().value_or("-"));
            }
        });
    }
    // Each message goes to one owner, and every third is readdressed to the next.
    for (int p = 0; p < kPushers; ++p) {
        threads.emplace_back([&, p] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kMessagesPerPusher; ++i) {
                const std::string id = "p" + std::to_string(p) + "-" + std::to_string(i);
                InboxManager::InboxMessages()->AddOrRefreshData(Message(id, owners[i % kOwners]));
                // For i = 3 the message goes to owner-3 and then to owner-0, so owner-3's inbox
                // has to give it up.
                if (i % 3 == 0) InboxManager::InboxMessages()->AddOrRefreshData(Message(id, owners[(i + 1) % kOwners]));
            }
            --pushersLeft;
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();

    for (const auto& ids : seen) {
        for (const std::string& id : ids) EXPECT_NE(std::find(owners.begin(), owners.end(), id), owners.end()) << id;
    }
    for (int o = 0; o < kOwners; ++o) {
        std::shared_ptr<InboxMessageUserData::OwnerResponse> held;
        ASSERT_TRUE(inboxes[o]->TryGetCachedResponse(held));
        std::set<std::string> members;
        // A refused insert means the inbox lists the same message twice.
        for (const auto& entry : *held->owned) EXPECT_TRUE(members.insert(entry->Key()).second) << entry->Key();
        std::set<std::string> expected;
        for (int p = 0; p < kPushers; ++p) {
            for (int i = 0; i < kMessagesPerPusher; ++i) {
                // Mirrors the pushers: i = 3 ends at owner-0 through readdressing, i = 5 stays at
                // owner-1.
                const int last = i % 3 == 0 ? (i + 1) % kOwners : i % kOwners;
                if (last == o) expected.insert("p" + std::to_string(p) + "-" + std::to_string(i));
            }
        }
        EXPECT_EQ(members, expected) << owners[o];
    }
    // The signed-in inbox and the message map are process-wide, so both are emptied for later
    // tests.
    InboxManager::SetMyInbox(nullptr);
    ForgetMessages();
}

}  // namespace
}  // namespace client_data::inbox::test
