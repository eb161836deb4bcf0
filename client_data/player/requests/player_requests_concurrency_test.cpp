// A player action and a refetch of the same player at once, their bodies and
// stores on a real pool while the pump drains the answers on the test's
// thread: whichever answer comes first, the newer record stays cached.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_data/player/data/player_manager.h"
#include "client_data/player/requests/player_requests.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "platform/async/executor.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/real_pool.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/cached_data_fixture.h"

namespace client_data::player::requests::test {
namespace {

using network::core::status::RequestStatus;
using platform::time::TimeSpan;
using test_kit::client_data::CallbackRecorder;
using R = PlayerRequests;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;

using test_kit::client_data::RealPool;

// Two writers compete for one cached player: a player action sent through PlayerRequests and a
// refetch of the record itself. The service holds both replies until the test releases them one by
// one, so the start order fixes the answer order while the stores run on the pool's threads. The
// test then reads the jersey number back from the cache to see which record stayed.
class PlayerRequestsConcurrencyTest : public test_kit::player_data::CachedDataTest {
protected:
    // Work still queued on the loop runs before the base fixture takes down what that work may
    // use.
    void TearDown() override {
        loop.RunWorkers();
        CachedDataTest::TearDown();
    }
    // Player `id` with jersey number `jersey`, stamped that many minutes after now on the server clock.
    std::shared_ptr<PlayerResponse> Record(const std::string& id, int jersey) {
        // The jersey number doubles as the age: jersey 3 is stamped three minutes ahead and jersey
        // 2 two, so the higher number is the newer record and one integer tells which answer was
        // kept.
        auto player = Player(id, Id("team"));
        player->Identifier = id;
        player->JerseyNumber = jersey;
        player->Timestamp = network::core::time::ServerTime::UtcNow() + TimeSpan::FromMinutes(jersey);
        return player;
    }
    // Gives -1 when the entry holds no response, a number no record here carries. GetOrCreate adds
    // an empty entry for an unknown id.
    static int CachedJersey(const std::string& id) {
        std::shared_ptr<PlayerResponse> response;
        const auto entry = data::PlayerManager::Players()->GetOrCreate(id);
        return entry->TryGetCachedResponse(response) && response ? response->JerseyNumber : -1;
    }

    test_kit::client_data::HeadlessLoop loop;
};

// Each row crosses which answer is newer with which is released first, and jersey 3 must win in
// all four. In the first row the action stores 3 and the refetch's 2 must then be refused; in the
// last, the action's 2 is replaced by the refetch's 3.
TEST_F(PlayerRequestsConcurrencyTest, AnActionAndARefetchLeaveTheNewerRecord) {
    const struct {
        const char* name;
        int actionJersey, refetchJersey;
        bool actionFirst;
    } cases[] = {
        {"the action newer, answered first", 3, 2, true},
        {"the action newer, answered last", 3, 2, false},
        {"the refetch newer, answered first", 2, 3, false},
        {"the refetch newer, answered last", 2, 3, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The row's index in the array gives p-0 to p-3, so no row meets the routes or cache entry
        // of another.
        const std::string id = Id(std::string("p-") + std::to_string(&row - cases));
        ServePlayers({Record(id, 1)});
        {
            platform::async::ScopedDefaultThreadPool onPool(RealPool());
            auto entry = data::PlayerManager::Players()->GetOrCreate(id);
            // Caches jersey 1 first, so that both later answers compete with an older record
            // rather than with an empty entry.
            auto first = entry->GetResponseFieldAsync([](const auto& response) { return response->JerseyNumber; });
            ASSERT_TRUE(loop.WaitUntil([&first] { return first.IsCompleted(); }));
            ASSERT_EQ(CachedJersey(id), 1);

            test_kit::http::Reply action = test_kit::player_data::Answer(std::vector{Record(id, row.actionJersey)});
            action.hold = true;
            service.Route("/api/player/analyseplayer/" + id, action);
            test_kit::http::Reply refetch = test_kit::player_data::Answer(std::vector{Record(id, row.refetchJersey)});
            refetch.hold = true;
            service.Route(test_kit::player_data::GetPlayerPath({id}), refetch);

            CallbackRecorder<RequestStatus> acted;
            // Both starters are std::function because the conditional below needs one common type,
            // which two capturing lambdas lack.
            const std::function<void()> startAction = [&] { R::RequestStartAnalysis(id, acted.Callback()); };
            // The refetch kept as a task, so the test can wait for its store
            // and not only for its answer.
            decltype(entry->RefreshCacheRequest()) refetchRequest;
            std::optional<platform::async::Task<RequestStatus>> refetched;
            const std::function<void()> startRefetch = [&] {
                refetchRequest = entry->RefreshCacheRequest();
                refetched.emplace(refetchRequest->SendUnwrapAsync());
            };
            // The first started is the first held, and so the first released.
            (row.actionFirst ? startAction : startRefetch)();
            // Waiting until the first call is in flight before starting the second makes the
            // release order certain.
            ASSERT_TRUE(loop.WaitUntil([this] { return service.InFlight() == 1; }));
            (row.actionFirst ? startRefetch : startAction)();
            ASSERT_TRUE(loop.WaitUntil([this] { return service.InFlight() == 2; }));
            service.Release();
            // This waits for the reply to leave, not for its store, so the two stores may still
            // overlap on the pool.
            ASSERT_TRUE(loop.WaitUntil([this] { return service.InFlight() == 1; }));
            service.Release();
            // Both ends are awaited because either store may finish last; reading the cache
            // earlier could see an intermediate record.
            ASSERT_TRUE(loop.WaitUntil([&] { return acted.Count() == 1 && refetched->IsCompleted(); }));
            EXPECT_TRUE(refetched->Get().IsSuccess());
            EXPECT_EQ(CachedJersey(id), 3);
            EXPECT_TRUE(std::get<0>(acted.Calls()[0].arguments).IsSuccess());
            network::cache::registry::CacheManager::ClearAllCaches();
        }
        test_kit::client_data::DrainRealPool();
    }
}

}  // namespace
}  // namespace client_data::player::requests::test
