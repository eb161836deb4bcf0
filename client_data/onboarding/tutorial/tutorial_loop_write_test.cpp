// The write of loop states, end to end against the loopback game-account
// service on the headless loop.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/onboarding/tutorial/tutorial_loop_lists.h"
#include "client_data/onboarding/tutorial/user_tutorial_loops.h"
#include "client_data/user/data/user_data_test_fixture.h"
#include "common/json/json_reader.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/message/network_message.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/request_answers.h"

namespace client_data::onboarding::test {
namespace {

using client_data::user::test::Account;
using client_data::user::test::Progress;
using events::SubscribableEventManager;
using Message::Services::GameAccount::TutorialLoop;
using Message::Services::GameAccount::TutorialLoopEdit;
using Message::Services::GameAccount::TutorialLoopRequest;
using test_kit::client_data::EventCounter;
using test_kit::http::Reply;

const std::string kSetLoops = "/api/gameaccount/settutorialloop";

using Pairs = LoopPairs;

UserTutorialLoops::LoopEdits Edits(const Pairs& pairs) { return LoopsOf<TutorialLoopEdit>(pairs); }

// Account `id` whose tutorial stores `pairs`.
client_data::user::test::AccountPtr WithLoops(const std::string& id, const Pairs& pairs, std::int64_t coins = 0) {
    auto account = Account(id, Progress::TutorialActive, coins);
    account->Onboarding->Tutorial->Loops = LoopsOf<TutorialLoop>(pairs);
    return account;
}

// The reverse of LoopsOf. Order is kept, so comparing with the row's pairs also checks the order
// in which the edits were sent.
Pairs PairsOf(const std::shared_ptr<std::vector<std::shared_ptr<TutorialLoopEdit>>>& loops) {
    Pairs pairs;
    for (const auto& loop : test_kit::client_data::Listed(loops)) pairs.emplace_back(loop->Type, loop->State);
    return pairs;
}

class TutorialLoopWriteTest : public client_data::user::test::UserDataTest {
protected:
    // The request in the one body sent to the write.
    std::shared_ptr<TutorialLoopRequest> Sent() {
        const std::vector<std::string> bodies = service.Bodies(kSetLoops);
        // EXPECT is used because ASSERT cannot be used in a function that returns a value. The
        // early return then keeps front() from being called on an empty list.
        EXPECT_EQ(bodies.size(), 1u);
        if (bodies.empty()) return nullptr;
        const auto envelope =
            common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<TutorialLoopRequest>>(
                bodies.front());
        std::shared_ptr<TutorialLoopRequest> request;
        // The request travels inside a message envelope. The three tests stop at the first
        // failure, so the content is not asked for when the envelope did not parse.
        EXPECT_TRUE(envelope && envelope->TryGetContent(request) && request) << bodies.front();
        return request;
    }
    // Gives -1 when the user has no cached account. The tests cache 1 or 2 coins, so the number
    // alone tells the seeded account, the answer and an empty cache apart.
    static std::int64_t CachedCoins(const std::shared_ptr<client_data::user::UserData>& entry) {
        client_data::user::test::AccountPtr held;
        return entry->TryGetCachedResponse(held) ? held->Coins : -1;
    }
};

TEST_F(TutorialLoopWriteTest, TheEditsGoOutInOrderAndTheAnswerIsStoredWithItsRefresh) {
    using T = TutorialLoopType;
    using S = TutorialLoopState;
    // The answered loops, not the edits, decide the refresh: the second row answers what is
    // already cached, so its coins change but no refresh is expected.
    const struct {
        const char* name;
        Pairs edits;
        Pairs answered;
        int refreshes;
    } rows[] = {
        {"loops changed", {{T::CLAIM_PACK, S::FINISHED}, {T::OPEN_PACK, S::ACTIVE}},
         {{T::CLAIM_PACK, S::FINISHED}, {T::OPEN_PACK, S::ACTIVE}}, 1},
        {"an empty array, loops as before", {}, {{T::CLAIM_PACK, S::ACTIVE}}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Sent expects exactly one body, so requests of the previous row must not remain.
        service.Reset();
        const auto me = SignIn("me");
        // The state before the write: CLAIM_PACK active and 1 coin. It is what the answered loops
        // are compared with to decide on a refresh.
        ASSERT_TRUE(me->TrySetCache(WithLoops("me", {{T::CLAIM_PACK, S::ACTIVE}}, 1)));
        service.Route(kSetLoops, Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(
                                           std::vector{WithLoops("me", row.answered, 2)})});
        // Subscribed before the write, so that the refresh it causes is counted.
        EventCounter refreshes(SubscribableEventManager::OnTutorialRefresh());

        const auto status = Await(UserTutorialLoops::SetTutorialLoops(me, Edits(row.edits)));

        EXPECT_TRUE(status.IsSuccess()) << test_kit::client_data::Code(status);
        const auto request = Sent();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->Identifier, "me");
        ASSERT_NE(request->Loops, nullptr) << "an empty array is sent as one";
        EXPECT_EQ(PairsOf(request->Loops), row.edits);
        // 2 is the answer's amount, so the seeded account with 1 coin has been replaced.
        EXPECT_EQ(CachedCoins(me), 2);
        // Refresh events are queued and reach the counter only here; without this call the first
        // row would count 0.
        SubscribableEventManager::TriggerQueuedEvents();
        EXPECT_EQ(refreshes.Count(), row.refreshes);
        // The next row signs in the same id again and must not find this row's user.
        test_kit::client_data::ForgetUsers();
    }
}

TEST_F(TutorialLoopWriteTest, ARefusalLeavesTheCachedAccount) {
    const auto me = SignIn("me");
    ASSERT_TRUE(me->TrySetCache(WithLoops("me", {}, 1)));
    // A bare HTTP failure without a body, so there is no account that could be stored.
    service.Route(kSetLoops, Reply{.status = 500});

    const auto status =
        Await(UserTutorialLoops::SetTutorialLoops(me, Edits({{TutorialLoopType::CLAIM_PACK, TutorialLoopState::FINISHED}})));

    EXPECT_EQ(test_kit::client_data::Code(status), 500);
    EXPECT_EQ(CachedCoins(me), 1);
}

TEST_F(TutorialLoopWriteTest, AnAnswerAfterALogoutIsNotStoredAndTheWriteStillAnswersItsStatus) {
    const auto me = SignIn("me");
    // The answer is held back, which leaves room to clear the caches between sending and
    // answering.
    service.Route(kSetLoops, Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(std::vector{WithLoops("me", {}, 2)}),
                                   .hold = true});

    // Not awaited yet, because the answer comes only after the release below.
    auto writing = UserTutorialLoops::SetTutorialLoops(me, Edits({}));
    // Once the request is in flight, the write has noted the cache generation. Clearing any
    // earlier could let the write start after the clearing and store its answer rightly.
    ASSERT_TRUE(service.WaitForInFlight(1));
    // Takes the part of the logout: it is the clearing pass that the write compares its noted
    // generation with.
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    const auto status = Await(std::move(writing));

    EXPECT_TRUE(status.IsSuccess()) << test_kit::client_data::Code(status);
    // No account was seeded in this test, so -1 can only change if the late answer is stored.
    EXPECT_EQ(CachedCoins(me), -1) << "nothing stored after the clearing pass";
}

}  // namespace
}  // namespace client_data::onboarding::test
