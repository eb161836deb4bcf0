// The login reward's schedule, availability and claim, and the notification
// reward, over the signed-in user's account as the game-account service
// answers it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/onboarding/rewards/daily_rewards_test_fixture.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/client_data/event_counter.h"
#include "testing/player_data/service_texts.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::onboarding::test {
namespace {

using S = DailyLoginRewardState;
using ::testing::ElementsAreArray;

// The half hour matters: with a 60-minute interval the current hour began at 12:00, so a claim 10
// minutes ago (12:20) falls inside it and one 40 minutes ago (11:50) falls before it.
const DateTime kNoon = DateTime::FromCivil(2024, 1, 1, 12, 30, 0, 0, platform::time::DateTimeKind::Utc);

// One state per stage, in schedule order. The record keeps the last stage apart as the final
// bonus, so it is appended after the listed ones; a schedule of one stage gives an empty list and
// a single state here.
std::vector<S> StatesOf(const DailyLoginRewardDataContainer& record) {
    std::vector<S> states;
    for (const auto& reward : record.ListBonuses()) states.push_back(reward.State());
    states.push_back(record.FinalBonus().State());
    return states;
}
// Same order as StatesOf. A stage without an assigned pack is written as "-" instead of being left
// out, so the position of each pack can be compared too.
std::vector<std::string> PacksOf(const DailyLoginRewardDataContainer& record) {
    std::vector<std::string> packs;
    const auto name = [](const DailyLoginRewardDataContainer::DailyReward& reward) {
        return reward.PackReward().IsAssigned() ? reward.PackReward().GUID() : std::string("-");
    };
    for (const auto& reward : record.ListBonuses()) packs.push_back(name(reward));
    packs.push_back(name(record.FinalBonus()));
    return packs;
}
// The final bonus is judged by its pack and not by its state, and the expiry must be the default
// DateTime.
bool IsEmpty(const DailyLoginRewardDataContainer& record) {
    return record.ListBonuses().empty() && !record.FinalBonus().PackReward().IsAssigned() &&
           record.ExpireTime() == DateTime();
}

class UserDailyRewardsTest : public DailyRewardsTest {
protected:
    // The lambdas in these helpers may capture the arguments by reference, because Await hands
    // back the finished result and the arguments outlive it.
    std::pair<RequestStatus, bool> Available(const AccountSettings& settings) {
        return Await([&settings] { return UserDailyRewards::HasDailyLoginRewardAvailable(Me(), settings); });
    }
    std::pair<RequestStatus, DailyLoginRewardDataContainer> Schedule(const PackSettings& packs, const AccountSettings& settings) {
        return Await([&packs, &settings] { return UserDailyRewards::GetDailyLoginReward(Me(), packs, settings); });
    }
    UserDailyRewards::Claimed Claim(const PackSettings& packs) {
        return Await([&packs] { return UserDailyRewards::ClaimDailyLoginReward(Me(), packs); });
    }
};

// ---------------------------------------------------------------------------
// The schedule.

TEST_F(UserDailyRewardsTest, TheStageStatesAvailabilityAndExpiryFollowTheProgressAndTheClock) {
    // The whole reward's length in minutes, 10080, which is the seven days that the expiry check
    // adds to the creation time.
    const std::uint32_t week = 7 * 24 * 60;
    const struct {
        const char* name;
        DateTime now;
        std::uint32_t intervalMinutes;
        // Counts the final bonus as well, so 7 stages mean 6 listed ones and the final one.
        std::size_t stages;
        // The index of the next stage to claim, and so also the number already claimed: 3 gives
        // three CLAIMED stages and leaves the fourth as the one the clock decides on. When it
        // equals the number of stages, nothing is left to claim.
        std::int32_t next;
        std::optional<TimeSpan> claimedAgo;  // none: never claimed
        // How long ago the account was created. Eight days is past the seven-day length, so that
        // row is expired although its fourth stage is still listed as CLAIMABLE.
        TimeSpan age;
        std::vector<S> states;
        bool available;
    } rows[] = {
        {"claimed inside the current hour", kNoon, 60, 7, 3, TimeSpan::FromMinutes(10), TimeSpan::FromDays(1),
         {S::CLAIMED, S::CLAIMED, S::CLAIMED, S::UPCOMING, S::UPCOMING, S::UPCOMING, S::UPCOMING}, false},
        {"claimed before the current hour", kNoon, 60, 7, 3, TimeSpan::FromMinutes(40), TimeSpan::FromDays(1),
         {S::CLAIMED, S::CLAIMED, S::CLAIMED, S::CLAIMABLE, S::UPCOMING, S::UPCOMING, S::UPCOMING}, true},
        {"every stage claimed", kNoon, 60, 7, 7, TimeSpan::FromHours(2), TimeSpan::FromDays(1),
         std::vector<S>(7, S::CLAIMED), false},
        {"expired, the states still listed", kNoon, 60, 7, 3, TimeSpan::FromHours(2), TimeSpan::FromDays(8),
         {S::CLAIMED, S::CLAIMED, S::CLAIMED, S::CLAIMABLE, S::UPCOMING, S::UPCOMING, S::UPCOMING}, false},
        {"one stage only, never claimed", kNoon, 60, 1, 0, std::nullopt, TimeSpan::FromHours(1), {S::CLAIMABLE}, true},
        {"a day-long interval: claimed at 23:59, now 23:59:30",
         DateTime::FromCivil(2024, 1, 1, 23, 59, 30, 0, platform::time::DateTimeKind::Utc), 1440, 3, 1,
         TimeSpan::FromSeconds(30), TimeSpan::FromDays(1), {S::CLAIMED, S::UPCOMING, S::UPCOMING}, false},
        {"the same claim at 00:00:30, one minute later",
         DateTime::FromCivil(2024, 1, 2, 0, 0, 30, 0, platform::time::DateTimeKind::Utc), 1440, 3, 1,
         TimeSpan::FromSeconds(90), TimeSpan::FromDays(1), {S::CLAIMED, S::CLAIMABLE, S::UPCOMING}, true},
    };
    const PackSettings packs = FetchPackSettings();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        At(row.now);
        // The claim and creation times are counted back from the server clock as read after At, so
        // they share one reference with the code under test.
        const DateTime now = ServerTime::UtcNow();
        const DateTime created = now - row.age;
        // A default DateTime as the last claim stands for an account that has never claimed.
        UseAccount(RewardAccount(row.next, row.claimedAgo ? now - *row.claimedAgo : DateTime(), created));
        // One default string per stage: the row decides how many stages there are, not which packs
        // they give.
        const AccountSettings settings = SettingsOf(RewardDocument(row.intervalMinutes, week, std::vector<std::string>(row.stages)));

        // Both reads get the same account and settings. Their answers can still differ in kind, as
        // in the expired row, where the schedule lists a CLAIMABLE stage and availability is
        // false.
        const auto available = Available(settings);
        EXPECT_TRUE(available.first.IsSuccess()) << Code(available.first);
        EXPECT_EQ(available.second, row.available);
        const auto [status, record] = Schedule(packs, settings);
        EXPECT_TRUE(status.IsSuccess()) << Code(status);
        EXPECT_THAT(StatesOf(record), ElementsAreArray(row.states));
        EXPECT_EQ(record.ListBonuses().size(), row.stages - 1);
        // The expiry counts from the account's creation and not from the last claim, so claiming
        // does not extend it.
        EXPECT_EQ(record.ExpireTime(), created + TimeSpan::FromDays(7));
    }
}

TEST_F(UserDailyRewardsTest, EachPackIsReadOnceAndAStageWithoutAPackIdShowsNone) {
    // The first list is what is asked for and the second what is answered. The answer comes in
    // reverse order, so a record that matched packs by position would show p1 and p2 swapped.
    ServePacks({"p1", "p2"}, {"p2", "p1"});
    const auto [status, record] =
        Schedule(FetchPackSettings(), SettingsOf(RewardDocument(60, 60 * 24, {"p1", "", "p1", "p2"})));
    EXPECT_TRUE(status.IsSuccess()) << Code(status);
    // The first three entries are listed stages and the last is the final bonus; the repeated p1
    // must show at both of its stages.
    EXPECT_THAT(PacksOf(record), ElementsAreArray({"p1", "-", "p1", "p2"}));
    // Four stages name two different packs, so the request carries each id once, in the order of
    // first use.
    EXPECT_EQ(services.RequestsAt(test_kit::inventory::GetPackPath({"p1", "p2"})).size(), 1u);
    const auto paths = services.Paths();
    // Counting by prefix also catches pack reads with another set of ids, which the exact path
    // above would miss.
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                            [](const std::string& path) { return path.starts_with(test_kit::inventory::GET_PACK_PATH); }),
              1)
        << "no pack is read alone";
}

// The schedule needs the account and the packs, while availability answers without the packs. Each
// row therefore checks both, since a pack failure must not spread to the availability answer.
TEST_F(UserDailyRewardsTest, AFailingReadGivesItsStatusAndTheEmptyRecord) {
    // Fetched before the rows run, so the failures they arrange cannot touch the settings
    // themselves.
    const PackSettings packs = FetchPackSettings();
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> stages;
        int code;
        bool availableAnswered;  // the availability read succeeds
        bool unavailable;        // and answers false
    } rows[] = {
        {"the account read fails", [this] {
             services.AnswerAccount(ME, Reply{.status = 503});
             // Without this the cached account could answer and the 503 would not be reached.
             Me()->ClearCache();
         },
         {"", ""}, 503, false, true},
        {"no onboarding data",
         [this] {
             auto account = RewardAccount(0, DateTime(), ServerTime::UtcNow());
             // Availability takes missing onboarding data as a plain false with a successful
             // status, while the schedule answers 705.
             account->Onboarding = nullptr;
             UseAccount(account);
         },
         {"", ""}, 705, true, true},
        {"no stages", [this] { UseAccount(RewardAccount(0, DateTime(), ServerTime::UtcNow())); }, {}, 902, true, true},
        {"the pack read fails",
         [this] {
             UseAccount(RewardAccount(0, DateTime(), ServerTime::UtcNow()));
             // Only the read for p1 fails; the account is good, so availability still succeeds.
             services.Cluster().Route(test_kit::inventory::GetPackPath({"p1"}), Reply{.status = 503});
         },
         {"p1"}, 503, true, false},
        {"the service leaves a pack out of the read",
         [this] {
             UseAccount(RewardAccount(0, DateTime(), ServerTime::UtcNow()));
             // Both ids are asked for and only p3 comes back. The one pack that did arrive must
             // not show up in a partly filled record.
             ServePacks({"p3", "p4"}, {"p3"});
         },
         {"p3", "p4"}, 705, true, false},
        {"a pack record cannot be built",
         [this] {
             UseAccount(RewardAccount(0, DateTime(), ServerTime::UtcNow()));
             ServePacks({"p1"}, {"p1"});
             // The pack itself is served, but building its record also needs the team. The team's
             // cache is cleared below so that the read goes out and meets the 502, which then
             // becomes the schedule's status.
             services.Cluster().Route(test_kit::player_data::GetTeamPath({ME}), Reply{.status = 502});
             team::data::TeamManager::MyTeam()->ClearCache();
         },
         {"p1"}, 502, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        // The account of these rows is created at the current time, so it lies inside the
        // 60-minute length and expiry plays no part.
        const AccountSettings settings = SettingsOf(RewardDocument(60, 60, row.stages));
        const auto [status, record] = Schedule(packs, settings);
        EXPECT_EQ(Code(status), row.code);
        EXPECT_TRUE(IsEmpty(record));
        const auto available = Available(settings);
        EXPECT_EQ(available.first.IsSuccess(), row.availableAnswered) << Code(available.first);
        // When availability fails too, it must carry the same code as the schedule, as with the
        // 503 of the account read.
        EXPECT_EQ(row.availableAnswered ? 200 : row.code, Code(available.first));
        // A false flag in the row means the answer is not checked, not that it has to be true.
        if (row.unavailable) {
            EXPECT_FALSE(available.second);
        }
        // Lets work left in the default pool finish before the next row changes the account and
        // the routes.
        test_kit::cache::DrainDefaultPool();
    }
}

TEST_F(UserDailyRewardsTest, AStageIntervalOfZeroMinutesRaisesTheIntervalsError) {
    // The account is valid, so the call gets as far as the interval and does not stop at an
    // earlier error.
    UseAccount(RewardAccount(0, DateTime(), ServerTime::UtcNow()));
    // Run as a task and not through Await, so that the exception stays in the task until Get
    // raises it inside the check below.
    auto task = platform::async::Run(
        [] { return UserDailyRewards::HasDailyLoginRewardAvailable(Me(), SettingsOf(RewardDocument(0, 60, {""}))); });
    ASSERT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
    // EXPECT_THROW checks only the type, so the inner catch compares the message and then
    // rethrows. Without the rethrow the outer check would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                (void)task.Get();
            } catch (const std::exception& error) {
                EXPECT_STREQ(error.what(), "Interval must be > 0 seconds");
                throw;
            }
        },
        std::exception);
}

// ---------------------------------------------------------------------------
// The claim.

class DailyClaimTest : public UserDailyRewardsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the settings, the pack route and the team read below
        // build on it.
        UserDailyRewardsTest::SetUp();
        packs = FetchPackSettings();
        ServePacks({"p1"}, {"p1"});
        // The team's players are held before the claim.
        const auto players = Await([] { return team::data::TeamManager::MyTeam()->Players()->GetItemsAndResponsesAsync(); });
        // A fatal failure in SetUp makes gtest skip the test body, so no claim runs without the
        // players held.
        ASSERT_TRUE(std::get<0>(players).IsSuccess());
    }
    // The load in SetUp is already counted here, so tests compare the number before and after a
    // claim and do not expect a fixed value.
    std::size_t SquadReads() const { return services.RequestsAt(test_kit::player_data::GetPlayerByOwnerPath(ME)).size(); }
    PackSettings packs;
};

TEST_F(DailyClaimTest, ASuccessStoresTheAccountAndBuildsThePackAndTheCards) {
    services.Cluster().Route(CLAIM_LOGIN_PATH, ClaimAnswer(99, "p1"));
    // Has to exist before the claim to count the update that the claim causes.
    test_kit::client_data::EventCounter updates(events::SubscribableEventManager::OnUserUpdated());
    const std::size_t squadReads = SquadReads();

    const auto [status, cards, pack] = Claim(packs);

    EXPECT_TRUE(status.IsSuccess()) << Code(status);
    const auto claims = services.RequestsAt(CLAIM_LOGIN_PATH);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].method, "POST");
    EXPECT_EQ(StoredCoins(), 99);
    // The update is queued, so the counter sees it only after this call.
    events::SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_EQ(updates.Count(), 1);
    EXPECT_TRUE(pack.IsAssigned());
    EXPECT_EQ(pack.GUID(), "p1");
    EXPECT_EQ(cards.size(), 1u) << "the 50 coins";
    // A refresh would run in the background, so the pool is drained and the loop turned before
    // looking. Checked at once, an unchanged count would prove little.
    test_kit::cache::DrainDefaultPool();
    loop.Pump().Tick();
    EXPECT_EQ(SquadReads(), squadReads) << "no players opened, no refresh";
}

TEST_F(DailyClaimTest, OpenedPlayersRefreshTheTeamsPlayers) {
    // The opened player x1 is the one difference from the answer in the test above, and it is what
    // triggers the refresh.
    services.Cluster().Route(CLAIM_LOGIN_PATH, ClaimAnswer(99, "p1", {"x1"}));
    const std::size_t squadReads = SquadReads();
    const auto claimed = Claim(packs);
    EXPECT_TRUE(std::get<0>(claimed).IsSuccess()) << Code(std::get<0>(claimed));
    // Waits for the count to rise, because the refresh may still be on its way when the claim has
    // answered.
    EXPECT_TRUE(loop.WaitUntil([&] { return SquadReads() > squadReads; }));
}

TEST_F(DailyClaimTest, ARefusalGivesItsStatusAndLeavesTheCache) {
    services.Cluster().Route(CLAIM_LOGIN_PATH, test_kit::routing::StatusEnvelope(706));
    const std::int64_t coins = StoredCoins();
    const auto [status, cards, pack] = Claim(packs);
    EXPECT_EQ(Code(status), 706);
    EXPECT_TRUE(cards.empty());
    EXPECT_FALSE(pack.IsAssigned());
    EXPECT_EQ(StoredCoins(), coins);
    // SetUp serves p1, so a read would have succeeded; the empty list shows that a refused claim
    // stops before the pack.
    EXPECT_TRUE(services.RequestsAt(test_kit::inventory::GetPackPath({"p1"})).empty());
}

TEST_F(DailyClaimTest, AFailingPackAfterTheClaimGivesItsStatusAndKeepsTheStoredAccount) {
    services.Cluster().Route(CLAIM_LOGIN_PATH, ClaimAnswer(99, "p1"));
    // Replaces the good p1 route from SetUp, so the claim succeeds and only the pack read after it
    // fails.
    services.Cluster().Route(test_kit::inventory::GetPackPath({"p1"}), Reply{.status = 503});
    const auto [status, cards, pack] = Claim(packs);
    EXPECT_EQ(Code(status), 503);
    EXPECT_TRUE(cards.empty());
    // The account is stored before the pack is read, and a later failure does not undo it: the
    // service has already booked the claim.
    EXPECT_EQ(StoredCoins(), 99);
}

TEST_F(DailyClaimTest, ASuccessWithoutTheOpenedPackStoresTheAccountAndAnswersBadResponse) {
    auto answer = std::make_shared<GA::OnboardingRewardClaimResponse>();
    // Only the account is filled in. The success status alone is not enough for the claim, which
    // answers 705 when the pack is missing.
    answer->Account = RewardAccount(1, ServerTime::UtcNow(), ServerTime::UtcNow(), 99);
    services.Cluster().Route(CLAIM_LOGIN_PATH, test_kit::session::SignInServices::Envelope(answer));
    const auto [status, cards, pack] = Claim(packs);
    EXPECT_EQ(Code(status), 705);
    EXPECT_TRUE(cards.empty());
    EXPECT_FALSE(pack.IsAssigned());
    EXPECT_EQ(StoredCoins(), 99);
}

TEST_F(DailyClaimTest, AnAnswerAfterALogoutStoresNothing) {
    // Names an opened player as well, so the checks below would notice a refresh as well as a
    // stored account or a pack read.
    Reply held = ClaimAnswer(99, "p1", {"x1"});
    held.hold = true;
    services.Cluster().Route(CLAIM_LOGIN_PATH, held);
    // Holds the user object across the logout, so that the same entry the claim was started on can
    // be inspected afterwards.
    const std::shared_ptr<user::UserData> me = Me();
    // The task gets its own copies of the user and the settings, as it runs on while the test logs
    // out.
    auto task = platform::async::Run([me, settings = packs] { return UserDailyRewards::ClaimDailyLoginReward(me, settings); });
    // The request has to be under way before the logout; otherwise the test would not cover an
    // answer that arrives after it.
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));
    ASSERT_EQ(session::SessionManager::Logout(), RequestStatus::SUCCESS);
    // Counted after the logout, so that only reads caused by the late answer can change it.
    const std::size_t squadReads = SquadReads();

    services.Cluster().Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
    const auto [status, cards, pack] = task.Get();
    EXPECT_TRUE(status.IsSuccess()) << "the claim's own status";
    EXPECT_TRUE(cards.empty());
    EXPECT_FALSE(pack.IsAssigned());
    AccountPtr stored;
    EXPECT_FALSE(me->TryGetCachedResponse(stored));
    test_kit::cache::DrainDefaultPool();
    loop.Pump().Tick();
    EXPECT_EQ(SquadReads(), squadReads);
    EXPECT_TRUE(services.RequestsAt(test_kit::inventory::GetPackPath({"p1"})).empty()) << "no pack cache read";
}

// ---------------------------------------------------------------------------
// The notification reward.

TEST_F(UserDailyRewardsTest, TheNotificationRewardShowsClaimedOnlyWithOnboardingDataSayingSo) {
    const struct {
        const char* name;
        bool onboarding;
        bool claimed;
    } rows[] = {{"claimed", true, true}, {"not claimed", true, false}, {"no onboarding data", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto account = RewardAccount(0, DateTime(), ServerTime::UtcNow());
        // Set before the onboarding data is dropped, since the flag lives inside it. The third row
        // thus asks for claimed without data, and the expected answer is false.
        account->Onboarding->NotificationEnableClaimed = row.claimed;
        if (!row.onboarding) account->Onboarding = nullptr;
        UseAccount(account);
        const auto read = Await([] { return UserDailyRewards::HasClaimedEnableNotifications(Me()); });
        EXPECT_TRUE(read.first.IsSuccess());
        EXPECT_EQ(read.second, row.onboarding && row.claimed);
    }
}

TEST_F(UserDailyRewardsTest, TheNotificationClaimStoresItsAnswerAndARefusalLeavesTheCache) {
    auto answer = RewardAccount(0, DateTime(), ServerTime::UtcNow(), 40);
    answer->Onboarding->NotificationEnableClaimed = true;
    // The replies are given in order: the first claim meets the 409 and the second the account
    // with 40 coins.
    services.Cluster().Route(CLAIM_NOTIFICATIONS_PATH,
                             std::vector<Reply>{test_kit::routing::StatusEnvelope(409),
                                                test_kit::session::SignInServices::Envelope(answer)});
    const std::int64_t coins = StoredCoins();

    const RequestStatus refused = Await([] { return UserDailyRewards::ClaimEnableNotificationsRewardAsync(Me()); });
    EXPECT_EQ(Code(refused), 409);
    EXPECT_EQ(StoredCoins(), coins);

    const RequestStatus claimed = Await([] { return UserDailyRewards::ClaimEnableNotificationsRewardAsync(Me()); });
    EXPECT_TRUE(claimed.IsSuccess()) << Code(claimed);
    EXPECT_EQ(StoredCoins(), 40);
    // Read after the claim, so it shows that the stored answer carries the flag along with the
    // coins.
    EXPECT_TRUE(Await([] { return UserDailyRewards::HasClaimedEnableNotifications(Me()); }).second);
    // One request for each call: the refusal is not retried, and it does not block the second
    // claim.
    EXPECT_EQ(services.RequestsAt(CLAIM_NOTIFICATIONS_PATH).size(), 2u);
}

}  // namespace
}  // namespace client_data::onboarding::test
