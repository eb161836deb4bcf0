// The home screen's first steps over the data layer's own requests against
// the loopback services: the arena (club service), the preparation (team and
// player services), the season pass (reward-track, account and league
// services), the missions button (reward-track service) and the profile
// button's team reads, with the documents from the
// configuration double. The other steps answer as for a user with no data.
// A full refresh on the happy path, and each service failing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/tracker/running_requests.h"
#include "client_data/user/data/user_manager.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/account/home_tickets/home_ticket_requests.h"
#include "game/screens/home/home_data_controller.h"
#include "game/screens/home/home_scene.h"
#include "game/screens/home/home_screen_requests.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/economy/pack_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/team/team_document.h"
#include "network/messages/game_account/game_account.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/request_answers.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/league/tracked_league_makers.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/facility_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/squad.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"
#include "testing/rules/currency_documents.h"

namespace game::screens::home::test {
namespace {

using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using SceneType = framework::core::scene_type::SceneType;
using SetType = ::Enum::Services::RewardTrack::RewardTrackActivationSetType;
namespace pd = test_kit::player_data;
namespace rd = test_kit::reward_data;

const std::string kContent = "HOME:Root/Content/";
const std::string kAccountPath = "/api/gameaccount/getgameaccount/";
const std::string kTrackerPath = "/api/leaguematchmaker/getcurrentleaguetracker";

// A read of the data layer's form that answers at once, through the callback
// queue, as for a user without that data (every value its default).
auto NoData(std::string_view name) {
    return [name](auto&&... arguments) {
        auto& callback = std::get<sizeof...(arguments) - 1>(std::forward_as_tuple(arguments...));
        client_data::callbacks::CallbackQueue::EnqueueDefault(callback, RequestStatus::SUCCESS, name);
    };
}

// The season pass "pass-1" in set "sp" and the mission "mission" in set
// "daily", each of levels of one count; the manager-level track of needs 10,
// 20 and 30.
std::shared_ptr<::Config::RewardTrackConfigResponse> RewardDocument() {
    const std::vector<rd::LevelValues> levels{{.need = 1, .rewards = {{.amount = 5}}}, {.need = 1, .rewards = {{.amount = 5}}}};
    auto document = rd::RewardTrackDocument(rd::ManagerLevelTrack({{.need = 10}, {.need = 20}, {.need = 30}}),
                                            {rd::TrackDefinition("mission", {{.need = 1, .rewards = {{.amount = 10}}}})},
                                            {rd::SeasonPassDefinition("pass-1", levels)},
                                            {rd::ActivationSet("daily"), rd::ActivationSet("sp", SetType::SEASON_PASS)});
    rd::SetSeasonPassShared(*document, {}, 40);
    auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
    answer->Definitions = document->Definitions;
    answer->Mission = document->Mission;
    answer->SeasonPassShared = document->SeasonPassShared;
    return answer;
}

class HomeServiceTest : public pd::FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        ClearDocuments();
        ServeDocuments();
        SignIn();
        ServeFirst();
        auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
        account->Identifier = me;
        account->Timestamp = ServerTime::UtcNow();
        service.Route(kAccountPath + me, pd::Answer(std::vector{account}));
        service.Route(kTrackerPath,
                      pd::Answer(std::vector{test_kit::league::LeagueTracker(Id("tracker"), 4, 3, false)}));
        client_data::league::LeagueTrackerCurrentData::CurrentLeague(
            network::cache::entry::MakeEntry<client_data::league::LeagueTrackerCurrentData>(me));
        BindRequests();

        engine.emplace(loop);
        managers = &engine->BaseScene().CreateObject("Managers");
        managers->AddComponent<framework::core::app_events::EventManager>();
        managers->AddComponent<shell::localization::LocalizationManager>();
        screens.emplace(*engine, *managers, std::vector<SceneType>{SceneType::UPCOMING_MATCH},
                        shell::popups::PopupScreens::SceneBuilder{}, std::vector<SceneType>{SceneType::HOME});
        engine->Engine().RegisterScene("HOME", BuildHomeScene);
        const auto load = engine->Engine().LoadSceneAdditive("HOME");
        ASSERT_TRUE(engine->RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<HomeDataController>(engine->Engine(), "HOME:Root");
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override {
        screens.reset();
        engine.reset();
        HomeScreenRequestsBinding::Bind(std::move(previousRequests));
        account::home_tickets::HomeTicketRequestsBinding::Bind(std::move(previousTickets));
        loop.RunWorkers();
        client_data::league::LeagueTrackerCurrentData::CurrentLeague(nullptr);
        test_kit::cache::DrainDefaultPool();
        test_kit::client_data::ForgetUsers();
        FacilityTest::TearDown();
        pd::EmptyMap(client_data::rewards::cache::RewardManager::OwnedRewardTracks());
        pd::EmptyMap(client_data::rewards::cache::RewardManager::RewardTracks());
        pd::EmptyMap(client_data::user::UserManager::Users());
        ClearDocuments();
    }

    void ServeDocuments() {
        // The preparation counts the trainings of the current cycle.
        clubConfig->TrainingFacility->CycleLengthHours = 24;
        pd::AnswerClub(config, clubConfig);
        config.Answer<::Config::ClientConfig>(pd::ClientWithPreparation());
        auto player = pd::SquadPlayerConfig();
        player->Salary = test_kit::rules::SalaryDocuments().player->Salary;
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(player));
        config.Answer<::Config::SimulatorConfig>(::Config::SimulatorConfig::GetResponseFromValue(pd::IdentityEnergySimulator()));
        pd::AnswerSeasons(config, pd::DaySeasonsFromAnHourAgo());
        config.Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());
        auto team = std::make_shared<::Config::TeamConfigResponse>();
        team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        team->AverageSkill->BestPlayers = 2;
        team->MatchStreakLength = 2;
        config.Answer<::Config::TeamConfig>(team);
        config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
        config.Answer<::Config::RewardTrackConfig>(RewardDocument());
    }
    static void ClearDocuments() {
        ::Config::ClubConfig::Clear();
        ::Config::ClientConfig::Clear();
        ::Config::PlayerConfig::Clear();
        ::Config::SimulatorConfig::Clear();
        ::Config::LeagueConfig::Clear();
        ::Config::AccountConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::PackConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
    }
    // The arena at 3, a fit squad of "Local FC", the pass's first level
    // claimable, the day's mission under way.
    void ServeFirst() {
        ServeClub(Club(me, {.arena = 3}));
        ServeSquad(1.0, "Local FC");
        ServeTracks(true, false);
    }
    // What a success would show anew: the arena at 5, a tired squad renamed,
    // the pass's reward claimed and the mission's claimable.
    void ServeChanged() {
        ServeClub(Club(me, {.arena = 5}));
        ServeSquad(0.2, "Renamed FC");
        ServeTracks(false, true);
    }
    // Team `name` in league "gold" with two players of `energy` and `energy` morale.
    void ServeSquad(double energy, std::string name) {
        const pd::Member member{.energy = energy, .morale = energy};
        pd::ServeSquad(service, me, {member, member}, false, {}, [name](::Message::Services::Team::TeamResponse& team) {
            team.TeamName = name;
            team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
            team.League->CurrentId = "gold";
        });
    }
    std::string TeamName() { return TextAt(kContent + "TeamHighlightRoot/ProfileButtonWidget/TeamNameText"); }
    // The user's tracks: the pass at its first level, its reward waiting or
    // claimed; the manager level at 5 of 10; the mission done and its reward
    // waiting, or not begun.
    void ServeTracks(bool passRewardWaits, bool missionRewardWaits) {
        const auto level = [](bool waits) {
            rd::TrackedLevelValues tracked;
            if (waits) tracked = {.unlockedAt = ServerTime::UtcNow(), .unclaimed = {0}};
            return tracked;
        };
        const auto record = [&](std::string id, std::string definition, std::uint32_t count,
                                std::vector<rd::TrackedLevelValues> levels, std::optional<std::string> set) {
            auto track = rd::TrackRecord({.identifier = Id(id),
                                          .definitionId = std::move(definition),
                                          .count = count,
                                          .expirationTime = ServerTime::UtcNow() + TimeSpan::FromDays(3),
                                          .levels = std::move(levels),
                                          .owner = me,
                                          .activationSetId = std::move(set)});
            track->Timestamp = ServerTime::UtcNow();
            return track;
        };
        const std::vector tracks{record("sp1", "pass-1", 1, {level(passRewardWaits), {}}, "sp"),
                                 record("ml", "manager_level", 5, rd::TrackedLevels(3), std::nullopt),
                                 record("m1", "mission", missionRewardWaits ? 1 : 0, {level(missionRewardWaits)}, "daily")};
        service.Route(rd::GetRewardTrackByOwnerPath(me), pd::Answer(tracks));
        for (const auto& track : tracks) {
            service.Route(rd::GetRewardTrackPath({*track->Identifier}), pd::Answer(std::vector{track}));
        }
    }
    std::string MissionsText() { return TextAt(kContent + "MissionsButton/AccomplishedText"); }
    static std::string MissionProgress(int completed, int total) {
        return toolkit::basics::StringExtensions::InsertParameters(
            shell::localization::LocalizationManager::Term("missions/mission_progress"),
            {std::to_string(completed), std::to_string(total)});
    }

    // The data layer's requests for the first steps, the missions button and
    // the profile button's team reads; the rest answer no data.
    void BindRequests() {
        auto requests = std::make_shared<HomeScreenRequests>(HomeScreenRequests::DataLayer());
        requests->RequestGetUpcomingMatch = NoData("RequestGetUpcomingMatch");
        requests->RequestGetLeagueInMyTeam = NoData("RequestGetLeagueInMyTeam");
        requests->RequestGetMyNextLeague = NoData("RequestGetMyNextLeague");
        requests->RequestGetCurrentLeagueSeasonSummary = NoData("RequestGetCurrentLeagueSeasonSummary");
        requests->RequestGetConfigLeagueEndTime = NoData("RequestGetConfigLeagueEndTime");
        requests->RequestGetConfigEndOfSeasonPaddingSeconds = NoData("RequestGetConfigEndOfSeasonPaddingSeconds");
        requests->RequestGetQualificationRounds = NoData("RequestGetQualificationRounds");
        requests->RequestClaimNextQualificationMatchReward = NoData("RequestClaimNextQualificationMatchReward");
        requests->RequestGetChallenges = NoData("RequestGetChallenges");
        requests->RequestGetMyLeagueLeaderboard = NoData("RequestGetMyLeagueLeaderboard");
        requests->RequestGetMyLeagueRank = NoData("RequestGetMyLeagueRank");
        requests->RequestGetMyExternalTokens = NoData("RequestGetMyExternalTokens");
        requests->RequestOAuthIdentifier = NoData("RequestOAuthIdentifier");
        requests->RequestGetTrophiesInTeam = NoData("RequestGetTrophiesInTeam");
        requests->RequestGetTacticInTeam = NoData("RequestGetTacticInTeam");
        requests->RequestGetAllPlayersInTeam = NoData("RequestGetAllPlayersInTeam");
        requests->RequestGetTeamJerseyInTeam = NoData("RequestGetTeamJerseyInTeam");
        requests->RequestTeamEmblemInTeam = NoData("RequestTeamEmblemInTeam");
        requests->RequestGetNextQualificationMatch = NoData("RequestGetNextQualificationMatch");
        previousRequests = HomeScreenRequestsBinding::Bind(std::move(requests));
        // The ticket carousel: no last league match and no ticket.
        auto tickets = std::make_shared<account::home_tickets::HomeTicketRequests>();
        tickets->RequestGetLastCompletedLeagueMatchStartTimeAsync = NoData("RequestGetLastCompletedLeagueMatchStartTimeAsync");
        tickets->RequestGetLastCompletedLeagueMatchGUIDAsync = NoData("RequestGetLastCompletedLeagueMatchGUIDAsync");
        tickets->RequestGetTickets = NoData("RequestGetTickets");
        previousTickets = account::home_tickets::HomeTicketRequestsBinding::Bind(std::move(tickets));
    }

    // Frames until no request runs and no transition, ten in a row (a group
    // starts its requests a frame after the one before it answered).
    void Settle() {
        int quiet = 0;
        ASSERT_TRUE(engine->RunUntil([&] {
            loop.Pump().Tick();
            const bool busy = screens->transitions.IsInTransition() || client_data::tracker::RunningRequestCount() != 0;
            quiet = busy ? 0 : quiet + 1;
            return quiet >= 10;
        }));
    }
    void Open() {
        screens->transitions.TransitionToScene(SceneType::HOME);
        Settle();
    }
    // A full refresh that reads the services anew.
    void RefreshAnew() {
        network::cache::registry::CacheManager::ClearAllCaches();
        controller->ForceNextUpdate();
        controller->RefreshEverything();
        Settle();
    }
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(engine->Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine->Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    int ArenaLevel() { return PreferenceUtilities::GetPreference(PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL(), -1); }
    // The requests that reached the central policy failed since call `from`, by name in order.
    std::vector<std::string> FailedSince(std::size_t from) {
        std::vector<std::string> failed;
        for (std::size_t i = from; i < policy.Calls().size(); ++i) {
            const RequestStatus& status = policy.Calls()[i].status;
            if (!status.IsSuccess()) failed.push_back(test_kit::client_data::CallerOf(status));
        }
        // The reads answer in any order.
        std::sort(failed.begin(), failed.end());
        return failed;
    }
    void ExpectNothingFailed() { EXPECT_EQ(FailedSince(0), std::vector<std::string>{}); }

    std::optional<test_kit::engine::HeadlessEngine> engine;
    engine::SceneObject* managers = nullptr;
    std::optional<shell::popups::PopupScreens> screens;
    services::analytics::AnalyticsRecorder analytics;
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::FakeStatusPolicy policy;
    std::shared_ptr<const HomeScreenRequests> previousRequests;
    std::shared_ptr<const account::home_tickets::HomeTicketRequests> previousTickets;
    HomeDataController* controller = nullptr;
};

TEST_F(HomeServiceTest, OneFullRefreshFillsTheArenaThePreparationBarAndTheSeasonPassFromTheServices) {
    Open();
    ExpectNothingFailed();
    EXPECT_EQ(ArenaLevel(), 3) << "the served club's arena";
    // Energy x 0.25 + morale x 0.125 + 0.5 without injuries, no training.
    EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), " 88%");
    EXPECT_TRUE(Shown(kContent + "SeasonPassWidget/ClaimContainer")) << "the first level's reward waits";
    EXPECT_EQ(TeamName(), "Local FC");
    EXPECT_EQ(MissionsText(), MissionProgress(0, 1));
    EXPECT_FALSE(Shown(kContent + "MissionsButton/ClaimGradient"));

    // Changed since: the next full refresh reads them anew.
    ServeChanged();
    RefreshAnew();
    ExpectNothingFailed();
    EXPECT_EQ(ArenaLevel(), 5);
    EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), " 58%");
    EXPECT_FALSE(Shown(kContent + "SeasonPassWidget/ClaimContainer")) << "claimed";
    EXPECT_EQ(TeamName(), "Renamed FC");
    EXPECT_EQ(MissionsText(), shell::localization::LocalizationManager::Term("reward/claim_reward"));
    EXPECT_TRUE(Shown(kContent + "MissionsButton/ClaimGradient"));
}

// Each service failing, while the others' answers have changed: the central
// policy gets the failed handled reads' statuses (the club's read fails the
// preparation too, which counts the club's trainings; the missions' group
// reads the tracks and the team as well), and only the widgets of the
// failed reads stay as they were, the profile button when the details group
// fails.
TEST_F(HomeServiceTest, AFailedHandledReadReachesTheStatusPolicyAndLeavesItsWidget) {
    Open();
    ExpectNothingFailed();
    ASSERT_EQ(ArenaLevel(), 3);
    ASSERT_TRUE(Shown(kContent + "SeasonPassWidget/ClaimContainer"));
    const std::string prepared = TextAt(kContent + "PreparationBarRoot/PreparationBar/Text");

    const test_kit::http::Reply refused{.status = 503};
    struct Case {
        const char* service;
        std::string path;
        std::vector<std::string> failed;
        bool arenaKept;
        bool preparationKept;
        bool passKept;
        bool profileKept;
        bool missionsKept;
    };
    const std::vector<Case> cases{
        {"club", ClubPath(me), {"RequestGetFacilityInTeam", "RequestGetPreparationInTeam"}, true, true, false, false,
         false},
        // The average skill counts the players too.
        {"squad", pd::GetPlayerByOwnerPath(me), {"RequestGetPreparationInTeam"}, false, true, false, true, false},
        {"reward tracks", rd::GetRewardTrackByOwnerPath(me), {"RequestGetSeasonPass", "RequestGetManagerLevelTrack"}, false, false,
         true, false, true},
        // The pass and the missions' group read the team too; the details group is not
        // handled, so only the profile shows its failure, by staying as it was.
        {"team", pd::GetTeamPath({me}), {"RequestGetPreparationInTeam", "RequestGetSeasonPass", "RequestGetManagerLevelTrack"},
         false, true, true, true, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.service);
        std::size_t before = policy.Calls().size();
        ServeChanged();
        service.Route(row.path, refused);
        RefreshAnew();
        std::vector<std::string> expected = row.failed;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FailedSince(before), expected);
        for (std::size_t i = before; i < policy.Calls().size(); ++i) {
            if (!policy.Calls()[i].status.IsSuccess()) { EXPECT_EQ(static_cast<int>(policy.Calls()[i].status.Code()), refused.status); }
        }
        EXPECT_EQ(ArenaLevel(), row.arenaKept ? 3 : 5);
        EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text") == prepared, row.preparationKept);
        EXPECT_EQ(Shown(kContent + "SeasonPassWidget/ClaimContainer"), row.passKept);
        EXPECT_EQ(TeamName(), row.profileKept ? "Local FC" : "Renamed FC");
        EXPECT_EQ(MissionsText(), row.missionsKept ? MissionProgress(0, 1)
                                                   : shell::localization::LocalizationManager::Term("reward/claim_reward"));

        before = policy.Calls().size();
        ServeFirst();
        RefreshAnew();
        EXPECT_EQ(FailedSince(before), std::vector<std::string>{});
        ASSERT_EQ(ArenaLevel(), 3);
        ASSERT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), prepared);
        ASSERT_TRUE(Shown(kContent + "SeasonPassWidget/ClaimContainer"));
        ASSERT_EQ(TeamName(), "Local FC");
        ASSERT_EQ(MissionsText(), MissionProgress(0, 1));
    }
}

}  // namespace
}  // namespace game::screens::home::test
