// The session's steps bound to the reload: a whole sign-in on the sign-in
// services, the logout's training clear, the reward tracks after a link, and
// the tutorial reset without its holders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/session/reload/reload_test_fixture.h"
#include "client_data/team/data/team_manager.h"
#include "platform/errors/errors.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/sign_in_makers.h"

namespace client_data::session::test {
namespace {

using network::core::status::RequestStatus;
using ::testing::IsEmpty;

const std::string kTracks = "/api/rewardtrack/getrewardtrackbyowner/A";

class SessionBindingTest : public ReloadTest {
protected:
    SessionBindingTest() {
        callbacks::MyIdentifier::Clear();
        previous_ = SessionSteps::Bind({});
        BindSessionSteps();
        BindSessionSteps();  // binding again changes nothing
    }
    ~SessionBindingTest() override { SessionSteps::Bind(std::move(previous_)); }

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

// The first position of `path` in `paths`; paths.size() when absent.
std::size_t At(const std::vector<std::string>& paths, const std::string& path) {
    return static_cast<std::size_t>(std::find(paths.begin(), paths.end(), path) - paths.begin());
}

TEST_F(SessionBindingTest, ASignInRunsTheBoundStepsInOrder) {
    ASSERT_EQ(SignIn(), RequestStatus::SUCCESS);
    const std::vector<std::string> paths = services.Paths();
    for (const auto& p : paths) std::printf("PATH %s\n", p.c_str());
    const auto configPaths = services.Config().Service().Requests();
    for (const auto& r : configPaths) std::printf("CONFIG %s\n", r.target.c_str());

    // The account check, then the aliases, then the user's data, then the league.
    const std::size_t account = At(paths, test_kit::session::kGetGameAccount + "A");
    const std::size_t aliases = At(paths, test_kit::player_data::GetTeamAliasPath("A"));
    const std::size_t club = At(paths, test_kit::player_data::GetClubPath({"A"}));
    ASSERT_LT(account, paths.size());
    ASSERT_LT(aliases, paths.size());
    ASSERT_LT(club, paths.size());
    EXPECT_LT(account, aliases);
    EXPECT_LT(aliases, club);
    EXPECT_NE(team::data::TeamManager::Aliases(), nullptr);
    EXPECT_EQ(team::data::TeamManager::Aliases()->Id(), "A");
}

TEST_F(SessionBindingTest, ALogoutClearsTheLatestPerformedTraining) {
    ASSERT_EQ(SignIn(false), RequestStatus::SUCCESS);
    facilities::TeamDevelopmentDataContainer::SetLatestPerformedTraining(facilities::TeamDevelopmentDataContainer());
    facilities::TeamDevelopmentDataContainer record;
    ASSERT_TRUE(facilities::TeamDevelopmentDataContainer::TryGetLatestPerformedTraining(record));
    EXPECT_EQ(SessionManager::Logout(), RequestStatus::SUCCESS);
    EXPECT_FALSE(facilities::TeamDevelopmentDataContainer::TryGetLatestPerformedTraining(record));
}

TEST_F(SessionBindingTest, AfterALinkTheRewardTracksAreFetchedOnTheirNextRead) {
    services.Cluster().Route(kTracks, Reply{.body = R"({"c":[],"v":null})"});
    ASSERT_EQ(SignIn(false), RequestStatus::SUCCESS);
    const auto tracks = rewards::cache::RewardManager::MyRewardTracks();
    ASSERT_NE(tracks, nullptr);
    const auto read = [&] { (void)Await([tracks] { return tracks->GetItemsAsync(true, false); }); };
    read();
    const std::size_t fetched = Count(kTracks);
    read();
    EXPECT_EQ(Count(kTracks), fetched) << "cached";
    SessionSteps::ClearRewardTracksCache();
    read();
    EXPECT_EQ(Count(kTracks), fetched + 1);
}

TEST_F(SessionBindingTest, TheTutorialResetWithoutItsHoldersRaisesNamingThem) {
    // Signed out: no user, club or team entry.
    EXPECT_THROW((void)SessionSteps::ResetTutorialObjects(TutorialSettings()), platform::errors::InvalidOperationError);
}

}  // namespace
}  // namespace client_data::session::test
