// The configuration, user-data and league reloads against the sign-in
// services: what is cleared, what is requested, in which order and batches.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/club/club_data.h"
#include "client_data/club/club_manager.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/league/cache/tracked_league_data.h"
#include "client_data/match/cache/last_finished_league_match_data.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/session/reload/reload_test_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/misc_document.h"
#include "network/config/simulator/simulator_document.h"
#include "testing/league/league_makers.h"
#include "testing/league/tracked_league_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"

namespace client_data::session::test {
namespace {

using test_kit::config::ConfigServiceDouble;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Cuts each target at its first question mark, so "/a/b?x=1" becomes "/a/b". Without one, find
// returns npos and substr keeps the whole target. Order and duplicates are kept.
std::vector<std::string> PathsOfRequests(const std::vector<test_kit::http::RecordedRequest>& requests) {
    std::vector<std::string> paths;
    for (const auto& request : requests) paths.push_back(request.target.substr(0, request.target.find('?')));
    return paths;
}

// Takes up to `count` paths starting at `from` as a set, because the requests of one batch run
// together and may arrive in any order. The end is capped at the list's size, so a short last
// batch gives a smaller set and a start past the end gives an empty one.
std::set<std::string> Slice(const std::vector<std::string>& paths, std::size_t from, std::size_t count) {
    std::set<std::string> slice;
    for (std::size_t i = from; i < std::min(paths.size(), from + count); ++i) slice.insert(paths[i]);
    return slice;
}

using ReloadSettingsTest = ReloadTest;

// Twenty documents and the translation map make the twenty-one members. One held answer keeps the
// first batch open, which shows that the second waits for it; the rest then compares what was
// sent, batch by batch, and which documents were fetched again.
TEST_F(ReloadSettingsTest, ClearsTheDocumentsAndRequestsTwentyOneMembersFourAtATime) {
    auto& config = services.Config();
    config.Answer<Config::MiscConfig>(std::make_shared<Config::MiscConfigResponse>());
    // Cached before the reload: the two listed ones are fetched again, the other stays.
    Config::AccountConfig::Clear();
    // With the caches emptied, each read below has to go to the service. That gives every one of
    // the three documents one known fetch before the reload, which the counts at the end build on.
    Config::LeagueConfig::Clear();
    Config::MiscConfig::Clear();
    (void)Await([] { return Config::AccountConfig::Get(); });
    (void)Await([] { return Config::LeagueConfig::Get(); });
    (void)Await([] { return Config::MiscConfig::Get(); });
    // Both counts are taken after the reads above, so that only the reload's own requests are
    // measured against them.
    const std::size_t translationsBefore = services.RequestsAt(test_kit::session::kTranslations).size();
    const std::size_t configBefore = config.Service().RequestCount();

    // The fifth member may start only once the fourth has answered.
    auto client = std::make_shared<Config::ClientConfigResponse>();
    client->Push->AliveCheckIntervalSec = 30;
    client->Push->MessageQueueRefreshIntervalSec = 60;
    const std::string answer = ConfigServiceDouble::EnvelopeOf(std::vector{client});
    // ClientConfig is the fourth document in the list, so holding its first reply keeps the first
    // batch from ending until Release is called.
    config.Reply<Config::ClientConfig>(std::vector{Reply{.body = answer, .hold = true}, Reply{.body = answer}});
    const auto group = Build([] { return SessionReloadSteps::ReloadSettings(); });
    ASSERT_EQ(group->Count(), 21);
    // The send is started without waiting for it, since it cannot end while the reply is held and
    // the test has to look at the service in the meantime.
    auto sending = platform::async::Run([group] { return group->SendAsync(); });
    ASSERT_TRUE(loop.WaitUntil([&] { return config.Service().RequestCount() == configBefore + 4; }));
    ASSERT_TRUE(config.Service().WaitForInFlight(1));
    // An early fifth request would need some time to show up. Twenty rounds of 5 ms give it about
    // 100 ms, with the workers run in each round.
    for (int i = 0; i < 20; ++i) {
        loop.RunWorkers();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(config.Service().RequestCount(), configBefore + 4) << "the next batch did not wait";
    config.Service().Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return sending.IsCompleted(); }));

    // The service also recorded the reads made before the reload, so the list is cut at
    // configBefore.
    const std::vector<test_kit::http::RecordedRequest> all = config.Service().Requests();
    const std::vector<std::string> sent =
        PathsOfRequests({all.begin() + static_cast<std::ptrdiff_t>(configBefore), all.end()});
    // Twenty paths for twenty-one members: the translation map is not requested from the
    // configuration service and is counted separately below.
    const std::vector<std::string> expected = RequestedDocuments();
    ASSERT_THAT(sent, SizeIs(expected.size()));
    // The batches start at members 0, 4, 8, 12 and 16. Each is compared as a set, so the order
    // between batches is checked while the order inside one is left open.
    for (std::size_t batch = 0; batch < expected.size(); batch += 4) {
        EXPECT_EQ(Slice(sent, batch, 4), Slice(expected, batch, 4)) << "batch from member " << batch;
    }
    EXPECT_LE(config.Service().MaxInFlight(), 4);
    EXPECT_EQ(services.RequestsAt(test_kit::session::kTranslations).size(), translationsBefore + 1)
        << "the translation map is the last member";

    // SimulatorConfig is cleared by the reload but is not a member of the group. No request for it
    // may exist yet, and the read that follows must cause exactly one.
    EXPECT_THAT(config.RequestsFor<Config::SimulatorConfig>(), IsEmpty());
    (void)Await([] { return Config::SimulatorConfig::Get(); });
    EXPECT_THAT(config.RequestsFor<Config::SimulatorConfig>(), SizeIs(1)) << "cleared, fetched on its next read";
    (void)Await([] { return Config::MiscConfig::Get(); });
    EXPECT_THAT(config.RequestsFor<Config::MiscConfig>(), SizeIs(1)) << "not in the list: still cached";
    // One fetch comes from the read before the reload and one from the group; a document left in
    // the cache would show only the first.
    EXPECT_THAT(config.RequestsFor<Config::AccountConfig>(), SizeIs(2));
    EXPECT_THAT(config.RequestsFor<Config::LeagueConfig>(), SizeIs(2));
}

using ReloadUserDataTest = ReloadTest;

// A group sent as a whole mixes the requests of a batch, so each member is sent by itself here and
// the order of the members becomes visible.
TEST_F(ReloadUserDataTest, TheMembersInOrderThirteenForANewAccountSeventeenForASetUpOne) {
    for (const bool setUp : {false, true}) {
        SCOPED_TRACE(setUp ? "set up" : "new");
        std::vector<std::string> expected = kNewAccountMembers;
        // A set-up account gets the same thirteen members first and its four extra ones after
        // them, 17 in all.
        if (setUp) expected.insert(expected.end(), kSetUpAccountMembers.begin(), kSetUpAccountMembers.end());
        const auto group = Build([setUp] { return SessionReloadSteps::ReloadUserData("A", setUp); });
        ASSERT_EQ(group->Count(), static_cast<std::int32_t>(expected.size()));
        // Each member sent alone: its first request names it ("-": none).
        std::vector<std::string> members;
        for (std::int32_t i = 0; i < group->Count(); ++i) {
            // Taken anew for each member, so PathsFrom returns only what that member sent.
            const std::size_t before = services.Paths().size();
            Send(group->Get(i));
            std::vector<std::string> sent = PathsFrom(before);
            // A token request may come ahead of the member's own, and would then be taken for the
            // member's name.
            std::erase(sent, test_kit::session::kTokens);
            // The dash keeps front() off an empty list. It matches no expected path, so a member
            // that sent nothing fails the comparison at its position.
            members.push_back(sent.empty() ? "-" : sent.front());
        }
        EXPECT_THAT(members, ElementsAreArray(expected));
    }
}

// Building alone must already replace the holders and clear the entries to be refreshed. The group
// is never sent, so everything checked here is the work of ReloadUserData itself.
TEST_F(ReloadUserDataTest, TheHoldersAreNewAndKeyedByTheIdAndRefreshedEntriesAreClearedAtBuildTime) {
    const auto club = club::ClubManager::MyClub();
    // Gives the club entry a record, so that its disappearance can be seen afterwards.
    ASSERT_TRUE(club->TrySetCache(test_kit::player_data::Club(std::string("A"))));
    // Keeping the old objects alive also makes the pointer comparisons below reliable: a new
    // object cannot be given the address of one that still exists.
    const auto oldShop = shop::ShopData::MyShop();
    const auto oldInventory = inventory::InventoryManager::MyInventory();

    const auto group = Build([] { return SessionReloadSteps::ReloadUserData("A", true); });
    std::shared_ptr<club::ClubResponse> held;
    EXPECT_FALSE(club->TryGetCachedResponse(held)) << "cleared when the group was built";

    const auto shop = shop::ShopData::MyShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop, oldShop);
    EXPECT_EQ(shop->Key(), "A");
    ASSERT_NE(challenge::trackers::ChallengeManager::MyChallenges(), nullptr);
    EXPECT_EQ(challenge::trackers::ChallengeManager::MyChallenges()->Key(), "A");
    ASSERT_NE(inbox::InboxManager::MyInbox(), nullptr);
    EXPECT_EQ(inbox::InboxManager::MyInbox()->Key(), "A");
    const auto inventory = inventory::InventoryManager::MyInventory();
    ASSERT_NE(inventory, nullptr);
    EXPECT_NE(inventory, oldInventory);
    EXPECT_EQ(inventory->OwnedCards()->Key(), "A");
    ASSERT_NE(match::cache::LastFinishedLeagueMatchData::MyLastFinishedLeagueMatch(), nullptr);
    EXPECT_EQ(match::cache::LastFinishedLeagueMatchData::MyLastFinishedLeagueMatch()->Key(), "A");
    ASSERT_NE(league::LeagueTrackerCurrentData::CurrentLeague(), nullptr);
    EXPECT_EQ(league::LeagueTrackerCurrentData::CurrentLeague()->Key(), "A");
    // A group built and never sent leaves nothing running.
    EXPECT_EQ(group->Count(), 17);
}

// Each reload makes the session's own entries anew; the ones it replaces
// leave the cache registry, so sign-ins do not pile them up there.
TEST_F(ReloadUserDataTest, RepeatedReloadsLeaveTheRegistryAsOneReloadLeftIt) {
    // Clears all caches on the worker and returns the log lines that report on cache types.
    // Emptying the log first keeps lines from an earlier call out of the result, so two results
    // can be compared directly.
    const auto clearingLines = [this] {
        LogCapture::Instance().Clear();
        loop.OnWorkerThread([] { network::cache::registry::CacheManager::ClearAllCaches(); });
        std::vector<std::string> lines;
        for (const std::string& line : LogCapture::Instance().All())
            if (line.find(" cache(s) of type ") != std::string::npos) lines.push_back(line);
        return lines;
    };
    (void)Build([] { return SessionReloadSteps::ReloadUserData("A", true); });
    // Held weakly, because a strong pointer in the test would itself keep the replaced inventory
    // and its lists alive and make the expiry checks fail.
    const std::weak_ptr<inventory::InventoryManager> firstInventory = inventory::InventoryManager::MyInventory();
    ASSERT_FALSE(firstInventory.expired());
    // The inventory's, the inbox's and the challenges' lists are owner
    // groups, which listen to their item maps.
    const std::vector<std::weak_ptr<const void>> firstEntries{
        shop::ShopData::MyShop(),
        challenge::trackers::ChallengeManager::MyChallenges(),
        inbox::InboxManager::MyInbox(),
        firstInventory.lock()->OwnedCards(),
        firstInventory.lock()->OwnedPacks(),
        match::cache::LastFinishedLeagueMatchData::MyLastFinishedLeagueMatch(),
        league::LeagueTrackerCurrentData::CurrentLeague(),
    };
    const std::vector<std::string> once = clearingLines();
    // Makes sure the filter found something, as two empty lists would also compare equal below.
    ASSERT_TRUE(std::any_of(once.begin(), once.end(), [](const std::string& line) {
        return line.find("client_data::shop::ShopData") != std::string::npos;
    }));

    // Each group is dropped as soon as it is built, so neither it nor its requests hold on to the
    // entries it was made from.
    for (int i = 0; i < 5; ++i) (void)Build([] { return SessionReloadSteps::ReloadUserData("A", true); });
    // Entries left behind by the five further reloads would change what is logged, so the lines
    // must equal those after a single reload, in the same order.
    EXPECT_THAT(clearingLines(), ElementsAreArray(once));
    for (std::size_t i = 0; i < firstEntries.size(); ++i) {
        EXPECT_TRUE(firstEntries[i].expired()) << "nothing holds the replaced entry " << i;
    }
}

// The maker account is the first member and the one built as an ensure request and not a refresh.
// With a record already in the entry, sending it must cause no request at all, not even for a
// token.
TEST_F(ReloadUserDataTest, AnEnsuredMakerAccountAlreadyCachedIsNotFetchedAgain) {
    const auto account = account::AccountManager::MyAccount();
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(account->TrySetCache(std::make_shared<account::VKDAccountResponse>()));
    const auto group = Build([] { return SessionReloadSteps::ReloadUserData("A", false); });
    const std::size_t before = services.Paths().size();
    Send(group->Get(0));
    EXPECT_THAT(PathsFrom(before), IsEmpty());
}

using ReloadLeagueTest = ReloadTest;

// Runs the league step twice on the same holders. The first run has to fetch the tracker, the team
// and the unfinished matches; the second finds the first two cached and may fetch only the
// matches.
TEST_F(ReloadLeagueTest, TheTrackedLeagueStaysCachedAndTheUnfinishedMatchesAreFetchedEachTime) {
    const std::string trackerPath = "/api/leaguematchmaker/getcurrentleaguetracker";
    const std::string teamPath = test_kit::player_data::GetTeamPath({"A"});
    const std::string unfinishedPath = test_kit::match_data::UnfinishedMatchesPath("A");
    services.Cluster().Route(trackerPath, test_kit::player_data::Answer(std::vector{test_kit::league::LeagueTracker(
                                              "t", 4, 1, false, {test_kit::league::GroupEntry("G1", 2, 1)})}));
    // A plays group 1 of league G1 in the tracker's season.
    auto team = test_kit::player_data::Team("A", "A");
    team->League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
    team->League->CurrentId = "G1";
    team->League->CurrentGroup = 1;
    team->League->CurrentSeason = 4;
    services.Cluster().Route(teamPath, test_kit::player_data::Answer(std::vector{team}));
    test_kit::match_data::ServeUnfinished(services.Cluster(), "A", {{}, {}});

    // The user-data reload installs the tracker's holder.
    (void)Build([] { return SessionReloadSteps::ReloadUserData("A", false); });
    // Reads the league configuration and runs the step with it in one task on the worker. Neither
    // run replaces a holder, so whatever the first one cached is there for the second.
    const auto reload = [this] {
        auto reloaded = Await([]() -> Task<> {
            auto fetching = ::Config::LeagueConfig::Get();
            auto [status, league] = co_await fetching;
            EXPECT_TRUE(status.IsSuccess());
            Task<> reloading = SessionReloadSteps::ReloadLeagueAndUpcomingMatch(LeagueSettings(league), "A");
            co_await reloading;
        });
        // The step raises when a holder it needs is missing, and that would come out here.
        EXPECT_NO_THROW(reloaded.Get());
    };
    // Compares whole paths, so a longer path that merely begins the same way is not counted.
    const auto count = [this](const std::vector<std::string>& paths, const std::string& path) {
        return std::count(paths.begin(), paths.end(), path);
    };

    const std::size_t before = services.Paths().size();
    reload();
    const std::vector<std::string> first = PathsFrom(before);
    EXPECT_EQ(count(first, trackerPath), 1);
    EXPECT_EQ(count(first, teamPath), 1);
    EXPECT_EQ(count(first, unfinishedPath), 1);
    // The key joins the group's league, group and season as the team record gives them: "G1", 1
    // and 4. Its presence shows that the tracked league was resolved and not just the tracker
    // fetched.
    EXPECT_TRUE(league::TrackedGroupLeagueData::Map()->Contains(league::GroupLeagueKey("G1", 1, 4)));

    // A fresh starting point, so the requests of the first run do not count towards the second.
    const std::size_t between = services.Paths().size();
    reload();
    const std::vector<std::string> second = PathsFrom(between);
    EXPECT_EQ(count(second, trackerPath), 0) << "the tracker stays cached";
    EXPECT_EQ(count(second, teamPath), 0) << "the team stays cached";
    EXPECT_EQ(count(second, unfinishedPath), 1) << "the unfinished matches are fetched again";
}

}  // namespace
}  // namespace client_data::session::test
