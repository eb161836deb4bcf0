// The registration requests of the two onboarding rewards end to end: the
// signed-in user against the sign-in services, the game-account claim and
// shop routes scripted, the pack records served.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/onboarding/rewards/daily_rewards_test_fixture.h"
#include "client_data/onboarding/tutorial/tutorial_loop_lists.h"
#include "client_data/session/manager/session_manager.h"
#include "network/config/platform/account_document.h"
#include "testing/client_data/request_answers.h"

namespace client_data::onboarding::test {
namespace {

using R = RegistrationRequests;
using test_kit::client_data::TaggedAnswerOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::Not;
using ::testing::StartsWith;
using Offers = std::vector<std::shared_ptr<::Message::Services::Shop::Offer>>;

// Adds to the daily reward fixture the account states these tests switch between and two ways to
// watch a request: by its tagged answer or by its tracking lines.
class RegistrationRequestsTest : public DailyRewardsTest {
protected:
    // The account's reward: available now (stage 0 of 3, never claimed) or
    // finished; with a loop stored FORCED_ACTIVE whose requirement holds.
    void UseReward(bool available, bool forcedLoop = false) {
        // The schedule has two listed bonuses and a final one, stages 0 to 2, so stage 3 lies past
        // the last and leaves nothing to claim.
        auto account = RewardAccount(available ? 0 : 3, DateTime(), ServerTime::UtcNow());
        // Replaces the account's loops with a single forced one, which is enough to turn the
        // availability answer to false while the reward itself stays available.
        if (forcedLoop) {
            account->Onboarding->Tutorial->Loops =
                LoopsOf<GA::TutorialLoop>({{TutorialLoopType::EXPLAIN_INVENTORY, TutorialLoopState::FORCED_ACTIVE}});
        }
        UseAccount(account);
    }
    // Clearing the user's cache makes the next read go to the scripted reply; otherwise an account
    // stored by an earlier UseReward could still answer.
    void FailAccount(int code) {
        services.AnswerAccount(ME, Reply{.status = code});
        Me()->ClearCache();
    }
    // Uses the form without a flag. The tag has to equal the name the request queues its answer
    // under.
    std::tuple<RequestStatus, bool> Available() {
        return TaggedAnswerOf<bool>(loop, "RequestIsDailyLoginRewardAvailable",
                                    [](R::BoolCallback callback) { R::RequestIsDailyLoginRewardAvailable(callback); });
    }
    // The request-tracking lines of one request's run until it answers.
    template <class... Args>
    std::vector<std::string> TrackedLines(const std::function<void(std::function<void(Args...)>)>& request) {
        // Filled by the helper while the request runs; the answer itself is dropped, so a test
        // that also needs the status makes a second call.
        std::vector<std::string> lines;
        (void)test_kit::client_data::AnswerWithEvents<Args...>(loop, request, lines);
        return lines;
    }
};

// ---------------------------------------------------------------------------
// Availability.

TEST_F(RegistrationRequestsTest, AvailabilityCombinesTheRewardTheForcedLoopsAndTheFreeOffer) {
    // Failing and Missing are different cases: a failing shop has a record whose fetch gives 503,
    // a missing one has no record and stops the body with 704.
    enum class ShopIs { Free, Paid, Failing, Missing };
    // The expected flag is checked on failures too. In the 503 row it is true, since a failed
    // offer read does not count as a free offer; in the 502 row both account and shop fail, and
    // the account's code wins because its status is added first.
    const struct {
        const char* name;
        int accountCode;  // 200: the account is answered
        bool rewardAvailable;
        bool forcedLoop;
        ShopIs shop;
        int code;
        bool answer;
    } rows[] = {
        {"available, nothing in the way", 200, true, false, ShopIs::Paid, 200, true},
        {"a free offer", 200, true, false, ShopIs::Free, 200, false},
        {"a loop forced active", 200, true, true, ShopIs::Paid, 200, false},
        {"the reward finished", 200, false, false, ShopIs::Paid, 200, false},
        {"the shop fetch fails: as if no free offer", 200, true, false, ShopIs::Failing, 503, true},
        {"the account read fails first", 502, true, false, ShopIs::Failing, 502, false},
        {"no shop record", 200, true, false, ShopIs::Missing, 704, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The reward and loop columns matter only in rows with code 200; the 502 row sets
        // rewardAvailable to true, but that account is never served.
        if (row.accountCode == 200) {
            UseReward(row.rewardAvailable, row.forcedLoop);
        } else {
            FailAccount(row.accountCode);
        }
        // The price alone separates the two served shops: an offer of 0 coins counts as free, one
        // of 5 does not.
        switch (row.shop) {
            case ShopIs::Free: ServeShop({test_kit::shop::Item<::Message::Services::Shop::Offer>("a", test_kit::shop::Coins(0))}); break;
            case ShopIs::Paid: ServeShop({test_kit::shop::Item<::Message::Services::Shop::Offer>("a", test_kit::shop::Coins(5))}); break;
            case ShopIs::Failing:
                // The failure is scripted before the shop is put in use. The record must exist
                // here, or the answer would be 704 and not the fetch's 503.
                services.Cluster().Route(SHOP_PATH, Reply{.status = 503});
                UseShop();
                break;
            case ShopIs::Missing: shop::ShopData::MyShop(nullptr); break;
        }
        const auto [status, answer] = Available();
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(answer, row.answer);
    }
}

TEST_F(RegistrationRequestsTest, TheAvailabilityFormsDifferOnlyInTheDiscreteFlag) {
    UseReward(true);
    ServeShop({});
    using Request = std::function<void(R::BoolCallback)>;
    // The lambdas also pick the overload: the function name alone is ambiguous between the form
    // with the flag and the one without, and could not be stored as a Request directly.
    const struct {
        const char* name;
        Request request;
        bool discrete;
    } rows[] = {
        {"plain", [](R::BoolCallback callback) { R::RequestIsDailyLoginRewardAvailable(callback); }, false},
        {"async", [](R::BoolCallback callback) { R::RequestIsDailyLoginRewardAvailableAsync(callback); }, true},
        {"explicit", [](R::BoolCallback callback) { R::RequestIsDailyLoginRewardAvailable(true, callback); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The finish notice ends in the flag as text, so the plain form is expected to leave
        // "finished false" and the other two "finished true".
        const std::string flag = row.discrete ? "true" : "false";
        // A run between two deliveries leaves only the finish notice.
        EXPECT_THAT(TrackedLines(row.request), Contains("finished " + flag));
    }
}

// ---------------------------------------------------------------------------
// The notification reward.

TEST_F(RegistrationRequestsTest, TheNotificationRequestsReadClaimAndAnswerTheConfiguredAmount) {
    // This account is what the claim route will send back, not the current one. Its 40 coins and
    // its claimed flag differ from the stored state, so seeing them later proves that the answer
    // was taken over.
    auto answer = RewardAccount(0, DateTime(), ServerTime::UtcNow(), 40);
    answer->Onboarding->NotificationEnableClaimed = true;
    services.Cluster().Route(CLAIM_NOTIFICATIONS_PATH, test_kit::session::SignInServices::Envelope(answer));

    const auto before = TaggedAnswerOf<bool>(loop, "RequestHasClaimedEnableNotifications",
                                             [](R::BoolCallback callback) { R::RequestHasClaimedEnableNotifications(callback); });
    EXPECT_EQ(Code(std::get<0>(before)), 200);
    // The prepared answer has no effect until a claim is sent, so the stored account still reads
    // as unclaimed.
    EXPECT_FALSE(std::get<1>(before));
    const auto claimed = TaggedAnswerOf<>(loop, "RequestTryClaimEnableNotificationsReward", [](R::StatusCallback callback) {
        R::RequestTryClaimEnableNotificationsReward(callback);
    });
    EXPECT_EQ(Code(std::get<0>(claimed)), 200);
    // The 40 comes from the account in the claim's answer, not from adding the configured reward
    // of 25 to the old balance.
    EXPECT_EQ(StoredCoins(), 40);
    const auto after = TaggedAnswerOf<bool>(loop, "RequestHasClaimedEnableNotifications",
                                            [](R::BoolCallback callback) { R::RequestHasClaimedEnableNotifications(callback); });
    EXPECT_TRUE(std::get<1>(after));

    // The amount is read from the account document, so it is 25 whatever the user's account holds
    // and even after the claim.
    const auto amount = TaggedAnswerOf<std::uint32_t>(loop, "RequestGetEnableNotificationsReward",
                                                      [](R::CoinsCallback callback) { R::RequestGetEnableNotificationsReward(callback); });
    EXPECT_EQ(Code(std::get<0>(amount)), 200);
    EXPECT_EQ(std::get<1>(amount), 25u);
}

TEST_F(RegistrationRequestsTest, SignedOutTheNotificationClaimAnswers401AndStartsNoTask) {
    // An assertion that ends the test, because the expectations below mean nothing while a user is
    // still signed in.
    ASSERT_EQ(session::SessionManager::Logout(), RequestStatus::SUCCESS);
    const std::vector<std::string> lines = TrackedLines(std::function<void(R::StatusCallback)>(
        [](R::StatusCallback callback) { R::RequestTryClaimEnableNotificationsReward(callback); }));
    // A started task would leave a line beginning with "triggered". The login check returns before
    // the runner is called, so none may appear.
    EXPECT_THAT(lines, Each(Not(StartsWith("triggered"))));
    const auto answer = TaggedAnswerOf<>(loop, "RequestTryClaimEnableNotificationsReward", [](R::StatusCallback callback) {
        R::RequestTryClaimEnableNotificationsReward(callback);
    });
    EXPECT_EQ(Code(std::get<0>(answer)), 401);
    // Covers both calls above: neither the one watched for its lines nor the one read for its
    // answer reached the claim route.
    EXPECT_TRUE(services.RequestsAt(CLAIM_NOTIFICATIONS_PATH).empty());

    const auto read = TaggedAnswerOf<bool>(loop, "RequestHasClaimedEnableNotifications",
                                           [](R::BoolCallback callback) { R::RequestHasClaimedEnableNotifications(callback); });
    // Not 401 as for the claim: this request does not check the login first, so its task starts
    // and the body finds no record.
    EXPECT_EQ(Code(std::get<0>(read)), 704) << "no user record";
    // Signed out, the daily claim's documents cannot be had: no claim is sent.
    const auto claim = TaggedAnswerOf<R::CardList, inventory::CardPackDataContainer>(
        loop, "RequestClaimDailyLoginReward", [](R::ClaimCallback callback) { R::RequestClaimDailyLoginReward(callback); });
    // Only the lack of success is fixed here, not the code; what matters is that the claim body
    // never got to send anything.
    EXPECT_FALSE(std::get<0>(claim).IsSuccess());
    EXPECT_TRUE(services.RequestsAt(CLAIM_LOGIN_PATH).empty());
}

// ---------------------------------------------------------------------------
// The schedule and the claim.

std::tuple<RequestStatus, DailyLoginRewardDataContainer> GetSchedule(test_kit::client_data::HeadlessLoop& loop) {
    return TaggedAnswerOf<DailyLoginRewardDataContainer>(
        loop, "RequestGetDailyLoginReward", [](R::DailyRewardCallback callback) { R::RequestGetDailyLoginReward(callback); });
}

TEST_F(RegistrationRequestsTest, TheScheduleFetchesItsDocumentsInTheBody) {
    // Fails one of the four documents fetched together; the account document is still asked for,
    // but the sum of both statuses keeps this 502.
    services.Config().Reply<::Config::PackConfig>(Reply{.status = 502});
    const auto [failed, none] = GetSchedule(loop);
    EXPECT_EQ(Code(failed), 502);
    // No bonuses and a default expiry time: the callback got the default record, not a partly
    // filled one.
    EXPECT_TRUE(none.ListBonuses().empty());
    EXPECT_EQ(none.ExpireTime(), DateTime());

    // An empty pack document is enough: the fetch now succeeds, and the schedule is built without
    // any pack listed in it.
    services.Config().Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
    UseReward(true);
    const auto [status, record] = GetSchedule(loop);
    EXPECT_EQ(Code(status), 200);
    // The final bonus is kept apart from the list, so three stages give a size of 2. At stage 0
    // the first entry can be claimed and the final one is still to come.
    ASSERT_EQ(record.ListBonuses().size(), 2u);
    EXPECT_EQ(record.ListBonuses()[0].State(), DailyLoginRewardState::CLAIMABLE);
    EXPECT_EQ(record.FinalBonus().State(), DailyLoginRewardState::UPCOMING);
}

TEST_F(RegistrationRequestsTest, AStageIntervalOfZeroMinutesAnswersFail) {
    ::Config::AccountConfig::Clear();
    // The held document is cleared first so that this one gets fetched. Its stage interval is 0
    // minutes, the value under test; the account itself is an ordinary claimable one.
    services.Config().Answer<::Config::AccountConfig>(RewardDocument(0, 60, {""}));
    UseReward(true);
    const auto [status, record] = GetSchedule(loop);
    // Both fetches succeed here, so FAIL comes from working out the schedule, and the record
    // arrives empty as it does after a failed fetch.
    EXPECT_EQ(status.Code(), RequestStatus::FAIL.Code());
    EXPECT_TRUE(record.ListBonuses().empty());
}

TEST_F(RegistrationRequestsTest, TheDailyClaimAnswersTheCardsAndThePack) {
    ServePacks({"p1"}, {"p1"});
    // The scripted answer names the pack served above and carries a balance of 99, which ties the
    // claim's result to the pack records.
    services.Cluster().Route(CLAIM_LOGIN_PATH, ClaimAnswer(99, "p1"));
    const auto [status, cards, pack] = TaggedAnswerOf<R::CardList, inventory::CardPackDataContainer>(
        loop, "RequestClaimDailyLoginReward", [](R::ClaimCallback callback) { R::RequestClaimDailyLoginReward(callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(cards.size(), 1u);
    EXPECT_EQ(pack.GUID(), "p1");
    // The new balance is stored on the user as part of the claim, with no separate account read by
    // the test.
    EXPECT_EQ(StoredCoins(), 99);
}

}  // namespace
}  // namespace client_data::onboarding::test
