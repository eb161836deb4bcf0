// Reads of the token and the tags from several threads while tokens are
// stored, constant tags change, the client version changes and the entry is
// cleared, on the real pool.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "network/cache/registry/cache_lock.h"
#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_data.h"
#include "testing/cache/bounded_wait.h"
#include "testing/cache/fake_client_access_token_requester.h"

namespace network::cache::token {
namespace {

using Requester = test_kit::cache::FakeClientAccessTokenRequester;

TEST(TokenConcurrencyTest, ReadsWhileTokensAndTagsChangeAndTheEntryIsCleared) {
    Requester requester;
    requester.SetDefault(Requester::Success(Requester::MakeTokens("fetched", "red", "refresh")));
    const auto tokens = TokenData::MyToken();
    const auto source = network::core::routing::AccessTokenSource::Bound();
    constexpr int kRounds = 150;
    std::atomic<int> failures{0};
    std::atomic<int> unfinished{0};

    std::vector<std::thread> threads;
    for (int r = 0; r < 3; ++r) {
        threads.emplace_back([&, r] {
            for (int i = 0; i < kRounds; ++i) {
                const auto both = source->GetAccessTokenAndTagsAsync();
                const auto tags = tokens->AccessToken->GetTagsAsync();
                (void)source->GetConstantTags();
                (void)source->GetCachedRefreshToken();
                if (!test_kit::cache::WaitFor(both) || !test_kit::cache::WaitFor(tags)) {
                    ++unfinished;
                    continue;
                }
                const auto read = both.Get();
                if (read.status.IsFail() || !read.token || !tags.Get().second) ++failures;
                if (r == 0 && i % 10 == 0) tokens->AccessToken->SetAsyncLocalTags("flow");
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            tokens->SetTokenCaches(Requester::MakeTokens("stored-" + std::to_string(i % 3), "blue", "refresh"));
            if (i % 5 == 0) network::cache::registry::CacheManager::ClearAllCaches();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            const std::string tag = "t" + std::to_string(i % 4);
            if (i % 2 == 0) {
                tokens->AccessToken->AddConstantABTag(tag);
            } else {
                tokens->AccessToken->RemoveConstantABTag(tag);
            }
        }
    });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(unfinished.load(), 0);
    EXPECT_EQ(failures.load(), 0);
    // Let the detached refreshes end before the fake unbinds.
    const auto last = tokens->AccessToken->GetTagsAsync();
    EXPECT_TRUE(test_kit::cache::WaitFor(last));
}

// The pair's first use on one thread while another holds the cache lock and
// asks for the pair too, as an entry's storing hook does when it hands a
// refresh token over: both end, with the same pair.
TEST(TokenConcurrencyTest, AFirstUseWhileAnotherThreadHoldsTheCacheLockAndAsks) {
    std::atomic<bool> held{false};
    std::atomic<bool> asking{false};
    std::shared_ptr<TokenData> underLock;
    std::shared_ptr<TokenData> outside;
    std::thread holder([&] {
        registry::CacheLock lock;
        registry::CacheLockGuard guard(lock);
        held = true;
        while (!asking) std::this_thread::yield();
        // Give the other thread time to get inside its first use.
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();
        underLock = TokenData::MyToken();
    });
    std::thread other([&] {
        while (!held) std::this_thread::yield();
        asking = true;
        outside = TokenData::MyToken();
    });
    holder.join();
    other.join();
    ASSERT_NE(underLock, nullptr);
    EXPECT_EQ(underLock, outside);
}

// Each stored answer takes the constant tags of one snapshot while another
// thread replaces, and so frees, snapshots as fast as it can: whatever the
// entry holds carries every tag that stays, and nothing reads a freed
// snapshot.
TEST(TokenConcurrencyTest, StoredAnswersTakeTheConstantTagsWhileTheyAreReplaced) {
    Requester requester;
    requester.SetDefault(Requester::Success(Requester::MakeTokens("fetched", "red", "refresh")));
    const auto tokens = TokenData::MyToken();
    AccessTokenData& access = *tokens->AccessToken;
    constexpr int kKept = 32;
    constexpr int kRounds = 200;
    std::vector<std::string> kept;
    for (int i = 0; i < kKept; ++i) kept.push_back("kept" + std::to_string(i));
    for (const std::string& tag : kept) access.AddConstantABTag(tag);

    std::thread changer([&] {
        for (int i = 0; i < kRounds; ++i) {
            if (i % 2 == 0) {
                access.AddConstantABTag("moving");
            } else {
                access.RemoveConstantABTag("moving");
            }
        }
    });
    int incomplete = 0;
    for (int i = 0; i < kRounds; ++i) {
        tokens->SetTokenCaches(Requester::MakeTokens("stored", "blue", "refresh"));
        const auto held = access.Response();
        if (!held) continue;  // a tag change's refresh cleared it: nothing held to look at
        const AccessTokenData::TagList read = AccessTokenData::TagsListFromCombined(held->ABTags);
        for (const std::string& tag : kept) {
            if (std::find(read->begin(), read->end(), tag) == read->end()) {
                ++incomplete;
                break;
            }
        }
    }
    changer.join();
    EXPECT_EQ(incomplete, 0);

    // The tags are the process's: leave none behind for the next test.
    for (const std::string& tag : kept) access.RemoveConstantABTag(tag);
    const auto last = access.GetTagsAsync();
    EXPECT_TRUE(test_kit::cache::WaitFor(last));
}

TEST(TokenConcurrencyTest, TheClientVersionChangesWhileTokensAreFetched) {
    Requester requester;
    requester.SetDefault(Requester::Success(Requester::MakeTokens("fetched")));
    // A pair of its own: the version stays on its entry for good.
    const auto tokens = std::make_shared<TokenData>();
    AccessTokenData& access = *tokens->AccessToken;
    constexpr int kRounds = 150;
    std::atomic<int> unfinished{0};

    std::vector<std::thread> threads;
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                access.ClearCache();
                if (!test_kit::cache::WaitFor(access.GetAccessTokenAndTagsAsync())) ++unfinished;
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) access.SetClientVersion("v" + std::to_string(i));
    });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(unfinished.load(), 0);

    // Each fetch sent no version or one that was set, whole.
    const auto during = requester.Requests();
    ASSERT_FALSE(during.empty());
    for (const auto& request : during) {
        if (request->ClientVersion) {
            EXPECT_THAT(*request->ClientVersion, ::testing::MatchesRegex("v[0-9]+"));
        }
    }
    access.ClearCache();
    ASSERT_TRUE(test_kit::cache::WaitFor(access.GetAccessTokenAndTagsAsync()));
    EXPECT_EQ(requester.Requests().back()->ClientVersion, "v" + std::to_string(kRounds - 1));
}

}  // namespace
}  // namespace network::cache::token
