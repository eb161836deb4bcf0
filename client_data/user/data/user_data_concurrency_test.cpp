// Stores into the signed-in user's entry on one thread while another raises
// finished league matches through the match-finish list under the cache
// lock, as the match record cache does. Run under ThreadSanitizer, which
// reports any lock-order inversion; a deadlock ends the bounded wait.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/user/data/user_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/messages/game_account/onboarding_data.h"
#include "testing/cache/bounded_wait.h"
#include "testing/client_data/event_counter.h"
#include "testing/client_data/frame_environment.h"
#include "testing/client_data/match_finish.h"

namespace client_data::user {
namespace {

using events::SubscribableEventManager;
using match::finish::MatchFinishEvent;
using match::finish::MatchFinishManager;
using test_kit::client_data::EventCounter;
using test_kit::client_data::FinishedMatch;
using test_kit::client_data::RaiseMatchFinish;

constexpr int kStores = 300;
constexpr int kRaises = 300;

// Stays on the list and counts what reaches it.
class Probe final : public match::finish::IMatchFinishListener {
public:
    bool OnEvent(const MatchFinishEvent&) override {
        ++heard;
        return false;
    }
    std::atomic<int> heard{0};
};

// An account whose onboarding is completed: its store puts the entry on the list.
std::shared_ptr<Message::Services::GameAccount::GameAccountResponse> Completed(std::int64_t coins) {
    auto account = std::make_shared<Message::Services::GameAccount::GameAccountResponse>();
    account->Identifier = "me";
    account->Coins = coins;
    account->Onboarding = std::make_shared<Message::Services::GameAccount::OnboardingData>();
    return account;
}

TEST(UserDataConcurrency, StoresRaceFinishedLeagueMatches) {
    // Refetches and condition computations queue on the manual pool and are dropped at the end.
    test_kit::client_data::FrameEnvironment frame;
    callbacks::MyIdentifier::Set("me");
    const auto me = network::cache::entry::MakeEntry<UserData>(std::optional<std::string>("me"));
    const auto probe = std::make_shared<Probe>();
    MatchFinishManager& finishes = MatchFinishManager::Instance();
    finishes.AddListener(probe);
    EventCounter refreshes(SubscribableEventManager::OnTutorialRefresh());
    ASSERT_TRUE(me->TrySetCache(Completed(0)));

    {
        test_kit::cache::BoundedThreads threads;
        threads.Start([&me] {
            for (int i = 1; i <= kStores; ++i) (void)me->TrySetCache(Completed(i));
        });
        threads.Start([] {
            for (int i = 0; i < kRaises; ++i) RaiseMatchFinish(FinishedMatch("m" + std::to_string(i)));
        });
    }
    SubscribableEventManager::TriggerQueuedEvents();
    // Every broadcast reached the probe once; the entry handled a finish only
    // while a store had put it back on the list, each time with one refresh.
    EXPECT_EQ(probe->heard, kRaises);
    const int handled = refreshes.Count();
    EXPECT_GE(handled, 1) << "the first broadcast meets the entry listed";
    EXPECT_LE(handled, kStores + 1);

    // Afterwards a store lists it again, once.
    ASSERT_TRUE(me->TrySetCache(Completed(kStores + 1)));
    RaiseMatchFinish(FinishedMatch("after 1"));
    RaiseMatchFinish(FinishedMatch("after 2"));
    SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_EQ(refreshes.Count(), handled + 1);

    finishes.RemoveListener(probe);
    finishes.RemoveListener(me);
    callbacks::MyIdentifier::Clear();
}

}  // namespace
}  // namespace client_data::user
