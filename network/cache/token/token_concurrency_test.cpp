// Reads of the token and the tags from several threads while tokens are
// stored, constant tags change and the entry is cleared, on the real pool.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace
}  // namespace network::cache::token
