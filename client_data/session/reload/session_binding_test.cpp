// The session's steps bound to the reload: a whole sign-in on the sign-in
// services, the logout's training clear, the reward tracks after a link, and
// the tutorial reset without its holders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/session/reload/reload_test_fixture.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/requests/user_requests.h"
#include "platform/errors/errors.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/sign_in_makers.h"

namespace client_data::session::test {
namespace {

using network::core::status::RequestStatus;
using ::testing::IsEmpty;

// Also one of the user-data members, so a sign-in requests it before a test reads the tracks
// itself.
const std::string kTracks = "/api/rewardtrack/getrewardtrackbyowner/A";

// Runs the session against the real steps. Whatever was bound before is put aside for the length
// of each test and put back afterwards, as the slots are static and shared with other tests.
class SessionBindingTest : public ReloadTest {
protected:
    SessionBindingTest() {
        // The base fixture leaves "A" signed in, while these tests start signed out and sign in
        // themselves.
        callbacks::MyIdentifier::Clear();
        // Binding returns the slots it replaces. Passing empty ones first saves the earlier
        // binding, which the calls below would otherwise overwrite.
        previous_ = SessionSteps::Bind({});
        BindSessionSteps();
        BindSessionSteps();  // binding again changes nothing
    }
    // Runs before the base class destroys its loop and services, so the steps are already unbound
    // when those go.
    ~SessionBindingTest() override { SessionSteps::Bind(std::move(previous_)); }

    // Signs "A" in and returns the status of the start. A task that did not complete successfully
    // has no status to read, so it is reported as FAIL and the caller's own assertion stops the
    // test.
    RequestStatus SignIn(bool accountIsSetup = true) {
        services.AnswerAccount(test_kit::session::GameAccountAnswer("A"));
        const auto start = Await([accountIsSetup] {
            return SessionManager::StartSession("A", test_kit::session::RefreshToken("A"), BuildEnvironment::OTHER,
                                                accountIsSetup);
        });
        EXPECT_TRUE(start.IsCompletedSuccessfully());
        return start.IsCompletedSuccessfully() ? start.Get() : RequestStatus::FAIL;
    }
    std::size_t Count(const std::string& path) const {
        const auto paths = services.Paths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
    }

private:
    SessionSteps::Slots previous_;
};

// Checks the cluster's requests of one whole sign-in from both ends: two at the front, two at the
// back, and between them the user's data mixed with the alias fetch.
TEST_F(SessionBindingTest, ASignInRunsTheBoundStepsInOrder) {
    ASSERT_EQ(SignIn(), RequestStatus::SUCCESS);

    // The cluster's requests after the clock and token ones: the account
    // check, the configuration group's last member, the aliases beside the
    // user's data (four at a time), then the league and the unfinished matches.
    std::vector<std::string> paths;
    // Clock and token requests can fall between the others, so they are left out before positions
    // are compared.
    for (const std::string& path : services.Paths()) {
        if (path != test_kit::session::kPing && path != test_kit::session::kTokens) paths.push_back(path);
    }
    std::vector<std::string> userData = kNewAccountMembers;
    userData.insert(userData.end(), kSetUpAccountMembers.begin(), kSetUpAccountMembers.end());
    // For a set-up account this is 2 + 1 + 17 + 2 = 22: account check and translations, one alias
    // fetch, the user-data members, then the tracker and the unfinished matches.
    ASSERT_EQ(paths.size(), 2 + 1 + userData.size() + 2) << ::testing::PrintToString(paths);
    EXPECT_EQ(paths[0], test_kit::session::kGetGameAccount + "A");
    EXPECT_EQ(paths[1], test_kit::session::kTranslations);
    const std::vector<std::string> rest(paths.begin() + 2, paths.end() - 2);
    std::vector<std::string> withoutAliases;
    // The alias fetch runs beside the group and may land anywhere in it. Left in, it would shift
    // every later batch by one.
    for (const std::string& path : rest) {
        if (path != test_kit::player_data::GetTeamAliasPath("A")) withoutAliases.push_back(path);
    }
    ASSERT_EQ(withoutAliases.size(), userData.size()) << "one alias fetch";
    // A multiset keeps repeated paths apart, so one request sent twice cannot stand in for a
    // missing one. The last batch, from member 16, holds a single path.
    const auto slice = [](const std::vector<std::string>& list, std::size_t from) {
        std::multiset<std::string> part;
        for (std::size_t i = from; i < std::min(list.size(), from + 4); ++i) part.insert(list[i]);
        return part;
    };
    for (std::size_t batch = 0; batch < userData.size(); batch += 4) {
        EXPECT_EQ(slice(withoutAliases, batch), slice(userData, batch)) << "batch from member " << batch;
    }
    // The tracker path appears twice in the sign-in: as the thirteenth user-data member and again
    // here, from the league step.
    EXPECT_EQ(paths[paths.size() - 2], "/api/leaguematchmaker/getcurrentleaguetracker");
    EXPECT_EQ(paths.back(), "/api/match/getunfinishedmatches/A");

    // The configuration documents (a failed one again at its next use), SimulatorConfig not among them.
    std::set<std::string> documents;
    // Collected as a set because a document may be requested more than once; only which ones were
    // requested matters here.
    for (const auto& request : services.Config().Service().Requests()) {
        documents.insert(request.target.substr(0, request.target.find('?')));
    }
    const std::vector<std::string> requested = RequestedDocuments();
    EXPECT_EQ(documents, std::set<std::string>(requested.begin(), requested.end()));

    ASSERT_NE(team::data::TeamManager::Aliases(), nullptr);
    EXPECT_EQ(team::data::TeamManager::Aliases()->Id(), "A");
}

TEST_F(SessionBindingTest, ALogoutClearsTheLatestPerformedTraining) {
    ASSERT_EQ(SignIn(false), RequestStatus::SUCCESS);
    // An empty record is enough: the check after it proves that something is set, so the final
    // check cannot pass merely because nothing was ever stored.
    facilities::TeamDevelopmentDataContainer::SetLatestPerformedTraining(facilities::TeamDevelopmentDataContainer());
    facilities::TeamDevelopmentDataContainer record;
    ASSERT_TRUE(facilities::TeamDevelopmentDataContainer::TryGetLatestPerformedTraining(record));
    EXPECT_EQ(SessionManager::Logout(), RequestStatus::SUCCESS);
    EXPECT_FALSE(facilities::TeamDevelopmentDataContainer::TryGetLatestPerformedTraining(record));
}

TEST_F(SessionBindingTest, AfterALinkTheRewardTracksAreFetchedOnTheirNextRead) {
    // Routed before the sign-in, since the user-data reload already requests this path.
    services.Cluster().Route(kTracks, Reply{.body = R"({"c":[],"v":null})"});
    ASSERT_EQ(SignIn(false), RequestStatus::SUCCESS);
    const auto tracks = rewards::cache::RewardManager::MyRewardTracks();
    ASSERT_NE(tracks, nullptr);
    const auto read = [&] { (void)Await([tracks] { return tracks->GetItemsAsync(true, false); }); };
    read();
    // The starting count is taken after a first read, whatever the sign-in itself fetched. The
    // second read must leave it unchanged, which proves the entry is cached before the link.
    const std::size_t fetched = Count(kTracks);
    read();
    EXPECT_EQ(Count(kTracks), fetched) << "cached";
    services.Cluster().Route("/api/gameaccount/linknewvkdaccount",
                             test_kit::session::SignInServices::Envelope(test_kit::session::MakerAccount("m1", "A")));
    test_kit::client_data::CallbackRecorder<RequestStatus> linked;
    user::UserRequests::RequestCreateAndLinkNewVKDAccount("Asa", "Berg", "asa@example.com", "secret",
                                                          linked.Callback());
    // The link reports through a callback, so the loop has to run until that has arrived.
    ASSERT_TRUE(loop.WaitUntil([&] { return linked.Count() == 1; }));
    ASSERT_EQ(std::get<0>(linked.Calls()[0].arguments), RequestStatus::SUCCESS);
    // The link emptied the entry, so this read fetches once more; without the bound clear it would
    // be served from the cache.
    read();
    EXPECT_EQ(Count(kTracks), fetched + 1);
}

// The bound step looks its holders up before it creates the task. The error therefore leaves the
// call itself, and nothing has to be awaited to see it.
TEST_F(SessionBindingTest, TheTutorialResetWithoutItsHoldersRaisesNamingThem) {
    // Signed out: no user, club or team entry.
    EXPECT_THROW((void)SessionSteps::ResetTutorialObjects(TutorialSettings()), platform::errors::InvalidOperationError);
}

}  // namespace
}  // namespace client_data::session::test
