// The reads of the game account: an entry's user info, cash, coins and
// onboarding state, the signed-in forms, and the two requests that only queue.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client_data/user/data/user_manager.h"
#include "client_data/user/requests/user_requests_test_fixture.h"
#include "network/messages/game_account/onboarding_data.h"

namespace client_data::user::test {
namespace {

using test_kit::session::kGetGameAccount;

std::shared_ptr<Message::Services::GameAccount::GameAccountResponse> Onboarding(const std::string& id) {
    auto account = GameAccountAnswer(id, 5);
    account->Cash = 7;
    auto match = std::make_shared<Message::Services::GameAccount::OnboardingLeagueMatchData>();
    match->Opponent = "bot";
    account->Onboarding->LeagueMatches->push_back(match);
    return account;
}

TEST_F(UserRequestsTest, AnUnknownIdGetsAnEntryThatIsFetched) {
    SignIn("A");
    services.AnswerAccount(Onboarding("U"));
    UserManager::UserMap::EntryPtr entry;
    ASSERT_FALSE(UserManager::Users()->TryGet("U", entry));

    const auto [status, info] = Answer<RequestStatus, UserInfoDataContainer>(
        [](UserRequests::UserInfoCallback callback) { UserRequests::RequestGetUserInfo("U", std::move(callback)); });
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    EXPECT_EQ(CallerOf(status), "RequestGetUserInfo");
    EXPECT_EQ(info, UserInfoDataContainer(5, 7));
    EXPECT_TRUE(UserManager::Users()->TryGet("U", entry));
    EXPECT_EQ(services.RequestsAt(std::string(kGetGameAccount) + "U").size(), 1u);
}

TEST_F(UserRequestsTest, TheReadsPassTheirStatusAndValueOnAlsoOnAFailure) {
    const struct {
        const char* name;
        bool answered;
        RequestStatusCode code;
        std::int64_t cash;
        std::int64_t coins;
        bool onboarding;
    } cases[] = {
        {"answered", true, RequestStatusCode::HttpOK, 7, 5, true},
        {"failing", false, static_cast<RequestStatusCode>(500), 0, 0, false},
    };
    SignIn("A");
    for (const auto& c : cases) {
        const std::string id = std::string("R-") + c.name;
        if (c.answered) {
            services.AnswerAccount(Onboarding(id));
        } else {
            services.AnswerAccount(id, Reply{.status = 500});
        }
        const auto [cashStatus, cash] = Answer<RequestStatus, std::int64_t>(
            [&](UserRequests::AmountCallback callback) { UserRequests::RequestGetCash(id, std::move(callback)); });
        const auto [coinStatus, coins] = Answer<RequestStatus, std::int64_t>(
            [&](UserRequests::AmountCallback callback) { UserRequests::RequestGetCoins(id, std::move(callback)); });
        const auto [onboardingStatus, onboarding] = Answer<RequestStatus, bool>([&](UserRequests::FlagCallback callback) {
            UserRequests::RequestTeamIsOnboarding(id, std::move(callback));
        });
        EXPECT_EQ(cashStatus.Code(), c.code) << c.name;
        EXPECT_EQ(coinStatus.Code(), c.code) << c.name;
        EXPECT_EQ(onboardingStatus.Code(), c.code) << c.name;
        EXPECT_EQ(cash, c.cash) << c.name;
        EXPECT_EQ(coins, c.coins) << c.name;
        EXPECT_EQ(onboarding, c.onboarding) << c.name;
        EXPECT_EQ(CallerOf(cashStatus), "RequestGetCash") << c.name;
        EXPECT_EQ(CallerOf(coinStatus), "RequestGetCoins") << c.name;
        EXPECT_EQ(CallerOf(onboardingStatus), "RequestTeamIsOnboarding") << c.name;
    }
}

TEST_F(UserRequestsTest, TheSignedInFormsReadTheSignedInUser) {
    SignIn("A", Onboarding("A"));
    const auto [infoStatus, info] = Answer<RequestStatus, UserInfoDataContainer>(
        [](UserRequests::UserInfoCallback callback) { UserRequests::RequestGetMyUserInfo(std::move(callback)); });
    const auto [cashStatus, cash] = Answer<RequestStatus, std::int64_t>(
        [](UserRequests::AmountCallback callback) { UserRequests::RequestGetMyCash(std::move(callback)); });
    EXPECT_EQ(infoStatus, RequestStatus::SUCCESS);
    EXPECT_EQ(CallerOf(infoStatus), "RequestGetUserInfo");
    EXPECT_EQ(cashStatus, RequestStatus::SUCCESS);
    EXPECT_EQ(info, UserInfoDataContainer(5, 7));
    EXPECT_EQ(cash, 7);
}

TEST_F(UserRequestsTest, SignedOutTheSignedInFormsAnswer401FromMyAndStartNothing) {
    const auto [infoStatus, info] = Answer<RequestStatus, UserInfoDataContainer>(
        [](UserRequests::UserInfoCallback callback) { UserRequests::RequestGetMyUserInfo(std::move(callback)); });
    const auto [cashStatus, cash] = Answer<RequestStatus, std::int64_t>(
        [](UserRequests::AmountCallback callback) { UserRequests::RequestGetMyCash(std::move(callback)); });
    const auto [coinStatus, coins] = Answer<RequestStatus, std::int64_t>(
        [](UserRequests::AmountCallback callback) { UserRequests::RequestGetMyCoins(std::move(callback)); });
    const auto [onboardingStatus, onboarding] = Answer<RequestStatus, bool>(
        [](UserRequests::FlagCallback callback) { UserRequests::RequestIsOnboarding(std::move(callback)); });
    for (const RequestStatus& status : {infoStatus, cashStatus, coinStatus, onboardingStatus}) {
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
        EXPECT_EQ(CallerOf(status), "My");
    }
    EXPECT_EQ(info, UserInfoDataContainer());
    EXPECT_EQ(cash, 0);
    EXPECT_EQ(coins, 0);
    EXPECT_FALSE(onboarding);
    EXPECT_EQ(services.Cluster().RequestCount(), 0u);
    EXPECT_TRUE(UserManager::Users()->GetAll().empty());
}

TEST_F(UserRequestsTest, TheIdRequestsOnlyQueue) {
    using IdAnswer = std::tuple<RequestStatus, std::optional<std::string>>;
    const auto myId = [this] {
        return Answer<RequestStatus, std::optional<std::string>>(
            [](UserRequests::TextCallback callback) { UserRequests::RequestGetMyUserID(std::move(callback)); });
    };
    const auto isMe = [this](std::string id) {
        return std::get<1>(Answer<RequestStatus, bool>([&](UserRequests::FlagCallback callback) {
            UserRequests::RequestGetIsUserMe(id, std::move(callback));
        }));
    };

    const IdAnswer signedOut = myId();
    EXPECT_EQ(std::get<0>(signedOut).Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(CallerOf(std::get<0>(signedOut)), "RequestGetMyUserID");
    EXPECT_EQ(std::get<1>(signedOut), std::nullopt);
    const auto [meStatus, me] = Answer<RequestStatus, bool>(
        [](UserRequests::FlagCallback callback) { UserRequests::RequestGetIsUserMe("A", std::move(callback)); });
    EXPECT_EQ(meStatus.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(CallerOf(meStatus), "RequestGetIsUserMe");
    EXPECT_FALSE(me);

    callbacks::MyIdentifier::Set("Team-A");
    const IdAnswer signedIn = myId();
    EXPECT_EQ(std::get<0>(signedIn), RequestStatus::SUCCESS);
    EXPECT_EQ(std::get<1>(signedIn), "Team-A");
    EXPECT_TRUE(isMe("Team-A"));
    EXPECT_FALSE(isMe("team-a"));
    EXPECT_FALSE(isMe("Team-B"));
    EXPECT_EQ(services.Cluster().RequestCount(), 0u);
}

}  // namespace
}  // namespace client_data::user::test
