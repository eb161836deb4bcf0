// The game-account entry as a cache entry: its store hook, the finished
// league match, the expiry at the season's end, the tutorial refresh and the
// signed-in user's entry.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/user/data/user_data_test_fixture.h"
#include "network/cache/token/token_data.h"
#include "testing/cache/jwt_builder.h"

namespace client_data::user::test {
namespace {

using Enum::Services::GameAccount::TutorialLoopState;
using Enum::Services::GameAccount::TutorialLoopType;
using Enum::Services::Match::MatchType;
using events::SubscribableEventManager;
using Message::Services::GameAccount::GameAccountTokensResponse;
using Message::Services::GameAccount::TutorialLoop;
using network::cache::token::TokenData;
using test_kit::client_data::EventCounter;
using test_kit::client_data::FinishedMatch;
using test_kit::client_data::RaiseMatchFinish;

std::optional<std::string> CachedRefreshToken() { return TokenData::MyToken()->RefreshToken->CachedToken(); }
std::optional<std::string> CachedAccessToken() {
    std::shared_ptr<Message::Services::VKDAccount::TokenAndTagsResponse> held;
    if (!TokenData::MyToken()->AccessToken->TryGetCachedResponse(held) || !held) return std::nullopt;
    return held->Token;
}

struct StoreRow {
    const char* name;
    bool signedIn;  // the entry is the signed-in user's
    Progress progress;
    bool tokens;  // the account comes with tokens
    bool listens;
};

TEST_F(UserDataTest, TheStoreHookByUserOnboardingAndTokens) {
    const std::vector<StoreRow> rows = {
        {"signed in, onboarding completed, with tokens", true, Progress::Completed, true, true},
        {"signed in, tutorial active", true, Progress::TutorialActive, false, true},
        {"signed in, neither", true, Progress::Neither, true, false},
        {"signed in, no onboarding data", true, Progress::NoOnboarding, false, false},
        {"another user, onboarding completed, with tokens", false, Progress::Completed, true, false},
        {"another user, tutorial active", false, Progress::TutorialActive, false, false},
    };
    int n = 0;
    for (const StoreRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string id = "u" + std::to_string(++n);
        callbacks::MyIdentifier::Set(row.signedIn ? id : "someone else");
        const auto entry = Make(id);
        EventCounter updates(SubscribableEventManager::OnUserUpdated());
        EventCounter refreshes(SubscribableEventManager::OnTutorialRefresh());
        const std::optional<std::string> refreshBefore = CachedRefreshToken();
        const std::optional<std::string> accessBefore = CachedAccessToken();
        const std::string access = test_kit::cache::MakeJwtExpiringAt(4102444800, id);

        AccountPtr account;
        if (row.tokens) {
            auto withTokens = Account<GameAccountTokensResponse>(id, row.progress);
            withTokens->Tokens = std::make_shared<Message::Services::VKDAccount::TokensResponse>();
            withTokens->Tokens->AccessToken = std::make_shared<Message::Services::VKDAccount::TokenAndTagsResponse>();
            withTokens->Tokens->AccessToken->Token = access;
            withTokens->Tokens->RefreshToken = std::make_shared<Message::Shared::TokenResponse>();
            withTokens->Tokens->RefreshToken->Token = "refresh-" + id;
            account = withTokens;
        } else {
            account = Account(id, row.progress);
        }
        ASSERT_TRUE(entry->TrySetCache(account));
        ASSERT_TRUE(entry->TrySetCache(account));
        SubscribableEventManager::TriggerQueuedEvents();
        EXPECT_EQ(updates.Count(), row.signedIn ? 2 : 0);
        EXPECT_EQ(CachedRefreshToken(), row.tokens ? std::optional<std::string>("refresh-" + id) : refreshBefore);
        EXPECT_EQ(CachedAccessToken(), row.tokens ? std::optional<std::string>(access) : accessBefore);

        // Listed once: the first finished league match reaches it, the second nothing.
        RaiseMatchFinish(FinishedMatch("m1"));
        RaiseMatchFinish(FinishedMatch("m2"));
        SubscribableEventManager::TriggerQueuedEvents();
        EXPECT_EQ(refreshes.Count(), row.listens ? 1 : 0);
    }
}

TEST_F(UserDataTest, EveryStoreIntoTheSignedInEntryRaisesOnUserUpdatedAlsoWithoutAnAccount) {
    const auto me = Make("me");
    callbacks::MyIdentifier::Set("me");
    EventCounter updates(SubscribableEventManager::OnUserUpdated());
    ASSERT_TRUE(me->TrySetCache(nullptr));
    SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_EQ(updates.Count(), 1);
}

TEST_F(UserDataTest, AFinishedLeagueMatchRefetchesTheAccountOnceAndAChallengeMatchChangesNothing) {
    const auto me = SignIn("me");
    EventCounter refreshes(SubscribableEventManager::OnTutorialRefresh());
    ASSERT_TRUE(me->TrySetCache(Account("me", Progress::Completed, 1)));
    AccountPtr held;

    RaiseMatchFinish(FinishedMatch("c1", MatchType::CHALLENGE));
    SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_TRUE(me->TryGetCachedResponse(held));
    EXPECT_EQ(refreshes.Count(), 0);
    loop.RunWorkers();
    EXPECT_EQ(service.RequestCount(kGetAccount + "me"), 0u);

    // The challenge left the listener in place; the first league match takes
    // it off, so the second reaches nothing.
    AnswerFetch(Account("me", Progress::Completed, 2));
    RaiseMatchFinish(FinishedMatch("l1"));
    RaiseMatchFinish(FinishedMatch("l2"));
    EXPECT_FALSE(me->TryGetCachedResponse(held)) << "the entry is cleared at once";
    ASSERT_TRUE(loop.WaitUntil([&] { return me->TryGetCachedResponse(held); }));
    EXPECT_EQ(held->Coins, 2);
    EXPECT_EQ(service.RequestCount(kGetAccount + "me"), 1u);
    SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_EQ(refreshes.Count(), 1);

    // The refetched account registers it again.
    AnswerFetch(Account("me", Progress::Completed, 3));
    RaiseMatchFinish(FinishedMatch("l3"));
    ASSERT_TRUE(loop.WaitUntil([&] { return me->TryGetCachedResponse(held) && held->Coins == 3; }));
    EXPECT_EQ(service.RequestCount(kGetAccount + "me"), 2u);
    SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_EQ(refreshes.Count(), 2);
}

TEST_F(UserDataTest, TheAccountStaysValidUntilTheSeasonEndPlusThePaddingOnTheServerClock) {
    // The server's clock runs five hours ahead of the device's: the first
    // season (a day from kStart, server time) ends at 19:00 on the device,
    // and the padding adds five minutes.
    network::core::time::ServerTime::SetServerOffset(TimeSpan::FromHours(5));
    config.Answer<Config::LeagueConfig>(LeagueDocument(300));
    const auto entry = Make("u1");
    AnswerFetch(Account("u1", Progress::Completed, 5));
    EXPECT_EQ(Await(entry->GetCoinsAsync()).second, 5);
    EXPECT_EQ(Await(entry->GetCoinsAsync()).second, 5);  // judged by the condition of the store
    EXPECT_EQ(service.RequestCount(kGetAccount + "u1"), 1u);

    const DateTime expiry = kStart + TimeSpan::FromHours(19) + TimeSpan::FromMinutes(5);
    loop.Clock().SetUtcNow(expiry - TimeSpan::FromSeconds(1));
    EXPECT_EQ(Await(entry->GetCoinsAsync()).first, RequestStatus::SUCCESS);
    EXPECT_EQ(service.RequestCount(kGetAccount + "u1"), 1u);
    loop.Clock().SetUtcNow(expiry);
    EXPECT_EQ(Await(entry->GetCoinsAsync()).first, RequestStatus::SUCCESS);
    EXPECT_EQ(service.RequestCount(kGetAccount + "u1"), 2u);
}

TEST_F(UserDataTest, AFailedConfigurationFetchGivesTheTenSecondsOfAFailedCondition) {
    config.Reply<Config::LeagueConfig>(Reply{.status = 503});
    const auto entry = Make("u1");
    AnswerFetch(Account("u1"));
    (void)Await(entry->GetCoinsAsync());
    (void)Await(entry->GetCoinsAsync());
    loop.Clock().Advance(TimeSpan::FromSeconds(9));
    (void)Await(entry->GetCoinsAsync());
    EXPECT_EQ(service.RequestCount(kGetAccount + "u1"), 1u);
    loop.Clock().Advance(TimeSpan::FromSeconds(1));
    (void)Await(entry->GetCoinsAsync());
    EXPECT_EQ(service.RequestCount(kGetAccount + "u1"), 2u);
}

std::shared_ptr<TutorialLoop> Loop(TutorialLoopType type, TutorialLoopState state, bool followUpResolved = false) {
    auto loop = std::make_shared<TutorialLoop>();
    loop->Type = type;
    loop->State = state;
    loop->FollowUpMissionResolved = followUpResolved;
    return loop;
}

TEST_F(UserDataTest, TheTutorialRefreshFollowsChangesOfTheStoredLoops) {
    using Loops = std::vector<std::shared_ptr<TutorialLoop>>;
    constexpr auto A = TutorialLoopType::CLAIM_PACK;
    constexpr auto B = TutorialLoopType::OPEN_PACK;
    struct Step {
        const char* name;
        std::optional<Loops> loops;  // none: an account without onboarding data
        int refreshes;              // raised so far
    };
    const std::vector<Step> steps = {
        {"the first list", Loops{Loop(A, TutorialLoopState::ACTIVE), Loop(B, TutorialLoopState::INACTIVE)}, 0},
        {"only a follow-up resolved",
         Loops{Loop(A, TutorialLoopState::ACTIVE, true), Loop(B, TutorialLoopState::INACTIVE)}, 0},
        {"a loop finished", Loops{Loop(A, TutorialLoopState::FINISHED), Loop(B, TutorialLoopState::INACTIVE)}, 1},
        {"reordered", Loops{Loop(B, TutorialLoopState::INACTIVE), Loop(A, TutorialLoopState::FINISHED)}, 2},
        {"no loops: the list is kept", std::nullopt, 2},
        {"one loop fewer than the kept list", Loops{Loop(B, TutorialLoopState::INACTIVE)}, 3},
    };
    const auto entry = Make("u1");
    EventCounter refreshes(SubscribableEventManager::OnTutorialRefresh());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        AccountPtr account = Account("u1", step.loops ? Progress::Neither : Progress::NoOnboarding);
        if (step.loops) account->Onboarding->Tutorial->Loops = std::make_shared<Loops>(*step.loops);
        ASSERT_TRUE(entry->TrySetCache(account));
        SubscribableEventManager::TriggerQueuedEvents();
        EXPECT_EQ(refreshes.Count(), step.refreshes);
    }

    // A new refresher takes the old one's place: it has seen no list yet.
    entry->SetTutorialRefresher(std::make_shared<UserData::TutorialRefreshListener>());
    AccountPtr account = Account("u1", Progress::Neither);
    account->Onboarding->Tutorial->Loops = std::make_shared<Loops>(Loops{Loop(A, TutorialLoopState::ACTIVE)});
    ASSERT_TRUE(entry->TrySetCache(account));
    SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_EQ(refreshes.Count(), steps.back().refreshes);
}

TEST_F(UserDataTest, MyUserIsTheEntryOfTheSignedInIdAndNoneWhileSignedOut) {
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(UserManager::MyUser(), nullptr);
    EXPECT_TRUE(UserManager::Users()->GetAll().empty()) << "no entry is made while signed out";
    const auto first = SignIn("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Key(), "a");
    EXPECT_EQ(UserManager::MyUser(), first);
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(UserManager::MyUser(), nullptr);
    const auto next = SignIn("b");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Key(), "b");
    EXPECT_NE(next, first);
}

}  // namespace
}  // namespace client_data::user::test
