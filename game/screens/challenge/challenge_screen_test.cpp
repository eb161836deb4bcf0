// The challenge popup's own scene over the shell's scene handling, transition
// and popup managers and a recording central status policy, with the
// screen's requests scripted: each answers inside its call with what the
// test serves.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/challenge/requests/challenge_requests_fixture.h"
#include "client_data/tracker/running_requests.h"
#include "client_data/events/subscribable_event_manager.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/challenge/challenge_data_controller.h"
#include "game/screens/challenge/challenge_scene.h"
#include "game/screens/challenge/challenge_screen_requests.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_panel.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/challenge/challenge_views_fixture.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/logging/log_capture.h"

namespace game::screens::challenge {
namespace {

using client_data::challenge::records::ChallengeBracketMatchupDataContainer;
using client_data::challenge::records::ChallengeBracketTeam;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using shell::localization::LocalizationManager;
using test_kit::game::ScriptedRequest;
using views::challenge::ChallengeInfo;
using views::challenge::ChallengeReward;
using views::challenge::ChallengeRewardType;
using views::challenge::ChallengeSample;
using Bracket = ChallengeDataController::Bracket;
using Matchup = ChallengeBracketMatchupDataContainer;
using R = ChallengeScreenRequests;
using Rows = R::Challenges::Rows;
using GroupRows = R::Challenges::GroupRows;

const std::string kRoot = "CHALLENGE:Root/";
const std::string kPages = kRoot + "Panel/Pages/";
const std::string kLobby = kPages + "LobbyPage/";
const std::string kBoard = kPages + "LeaderboardPage/";
const std::string kBracket = kPages + "BracketPage/";

std::string Term(const char* key) { return LocalizationManager::Term(key); }

DateTime Utc(int year, int month, int day, int hour, int minute, int second) {
    return DateTime::FromCivil(year, month, day, hour, minute, second, 0, platform::time::DateTimeKind::Utc);
}

RequestStatus Code(RequestStatusCode code) { return RequestStatus(code); }

// The leaderboards request answers a record and rows, more than a scripted
// request carries.
struct ScriptedLeaderboards {
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Rows> rows = std::make_shared<Rows>(std::make_shared<std::vector<Rows::element_type::value_type>>());
    void operator()(std::string trackerId, R::Challenges::LeaderboardsCallback callback) const {
        calls->push_back(std::move(trackerId));
        client_data::callbacks::CallbackQueue::Enqueue(callback, "RequestGetChallengeLeaderboards",
                                                       RequestStatus::SUCCESS, ChallengeInfo(), *rows);
    }
};

// The screen's requests, bound while this lives; by default a user without
// a linked account, no challenge, nothing blocking a queue.
struct ScriptedChallengeRequests {
    ScriptedRequest<std::string> oauth{"RequestOAuthIdentifier"};
    ScriptedRequest<void> setup{"RequestSetupChallengesForViewing"};
    ScriptedRequest<R::Challenges::InfoArray> challenges{"RequestGetChallenges"};
    ScriptedRequest<Bracket, std::string> bracket{"RequestGetChallengeBracket"};
    ScriptedLeaderboards leaderboards;
    ScriptedRequest<GroupRows, std::string> groups{"RequestGetSocialChallengeGroupLeaderboard"};
    ScriptedRequest<void, std::optional<std::string>, R::Challenges::ChallengeType> join{"RequestJoinChallenge"};
    ScriptedRequest<void> leave{"RequestLeaveChallengeBracket"};
    ScriptedRequest<std::optional<std::string>> myId{"RequestGetMyUserID"};
    ScriptedRequest<client_data::maintenance::MatchMaintenanceInfoDataContainer> maintenance{
        "RequestGetMatchMaintenanceInfo"};
    ScriptedRequest<std::int32_t> injuries{"RequestGetInjuryCountInActiveLineup"};
    ScriptedRequest<std::int32_t> preparation{"RequestGetPreparation"};
    ScriptedRequest<DateTime, bool, bool> nextMatch{"RequestGetMyNextMatchStartTime"};
    ScriptedRequest<float> blockTime{"RequestGetConfigNearLeagueChallengeBlockTime"};
    int contentChecks = 0;

    ScriptedChallengeRequests() {
        auto requests = std::make_shared<ChallengeScreenRequests>();
        requests->RequestOAuthIdentifier = oauth;
        requests->RequestSetupChallengesForViewing = setup;
        requests->RequestGetChallenges = challenges;
        requests->RequestGetChallengeBracket = bracket;
        requests->RequestGetChallengeLeaderboards = leaderboards;
        requests->RequestGetSocialChallengeGroupLeaderboard = groups;
        requests->RequestJoinChallenge = join;
        requests->RequestLeaveChallengeBracket = leave;
        requests->RequestGetMyUserID = myId;
        requests->RequestGetMatchMaintenanceInfo = maintenance;
        requests->RequestGetInjuryCountInActiveLineup = injuries;
        requests->RequestGetPreparation = preparation;
        requests->RequestGetMyNextMatchStartTime = nextMatch;
        requests->RequestGetConfigNearLeagueChallengeBlockTime = blockTime;
        requests->CheckForTriggeredContent = [this] { ++contentChecks; };
        previous = ChallengeScreenRequestsBinding::Bind(std::move(requests));
        oauth.AnswerEachCall(Code(RequestStatusCode::NotFound));
        setup.AnswerEachCall(RequestStatus::SUCCESS);
        Serve({});
        groups.AnswerEachCall(RequestStatus::SUCCESS, std::make_shared<GroupRows::element_type>());
        join.AnswerEachCall(RequestStatus::SUCCESS);
        leave.AnswerEachCall(RequestStatus::SUCCESS);
        myId.AnswerEachCall(RequestStatus::SUCCESS, std::string("me"));
        injuries.AnswerEachCall(RequestStatus::SUCCESS, 0);
        preparation.AnswerEachCall(RequestStatus::SUCCESS, 80);
        nextMatch.AnswerEachCall(Code(RequestStatusCode::NotFound));
        blockTime.AnswerEachCall(RequestStatus::SUCCESS, 3600.0F);
    }
    ~ScriptedChallengeRequests() { ChallengeScreenRequestsBinding::Bind(std::move(previous)); }
    ScriptedChallengeRequests(const ScriptedChallengeRequests&) = delete;
    ScriptedChallengeRequests& operator=(const ScriptedChallengeRequests&) = delete;

    void Serve(const std::vector<ChallengeInfo>& list, RequestStatus status = RequestStatus::SUCCESS) {
        challenges.AnswerEachCall(std::move(status), std::make_shared<std::vector<ChallengeInfo>>(list));
    }
    // Grows with every request sent.
    std::size_t Sent() const {
        return oauth.CallCount() + setup.CallCount() + challenges.CallCount() + bracket.CallCount() +
               leaderboards.calls->size() + groups.CallCount() + join.CallCount() + leave.CallCount() +
               myId.CallCount() + maintenance.CallCount() + injuries.CallCount() + preparation.CallCount() +
               nextMatch.CallCount() + blockTime.CallCount();
    }
    void ServeRows(std::size_t count) {
        *leaderboards.rows = std::make_shared<Rows::element_type>(count);
    }

    std::shared_ptr<const ChallengeScreenRequests> previous;
};

ChallengeSample Blitz(std::string id) {
    ChallengeSample sample;
    sample.id = std::move(id);
    sample.title = "Blitz " + sample.id;
    sample.players = 12;
    sample.end = Utc(2027, 1, 2, 12, 0, 0);
    sample.topReward = {ChallengeRewardType::COINS, 500, {}};
    return sample;
}

ChallengeSample Cup(std::string id, std::int32_t players, bool userActive = false) {
    ChallengeSample sample = Blitz(std::move(id));
    sample.cup = true;
    sample.title = "Cup " + sample.id;
    sample.players = players;
    sample.userActive = userActive;
    return sample;
}

ChallengeBracketTeam Team(const std::string& id) { return {id, {}, "Team " + id}; }

// A cup of eight seats: `seated` teams in seat order ("me" among them when
// `mine`), the rounds empty.
Bracket Lobby(std::int32_t seated, bool mine, std::vector<ChallengeReward> rewards = {}, std::int32_t fee = 2500) {
    std::vector<Matchup> quarterFinals;
    for (int i = 0; i < 4; ++i) {
        const int first = 2 * i;
        const auto seat = [&](int index) {
            return index < seated ? Team(mine && index == 0 ? "me" : "t" + std::to_string(index)) : ChallengeBracketTeam{};
        };
        quarterFinals.emplace_back(first < seated, first + 1 < seated, seat(first), seat(first + 1));
    }
    auto cup = std::make_shared<::Config::CupChallenge>();
    cup->Rounds = 3;
    cup->ParticipationCostCoins = fee;
    return Bracket(quarterFinals, std::vector<Matchup>{}, Matchup(), cup, rewards, seated,
                   Utc(2027, 1, 1, 13, 0, 0));
}

// A full cup whose quarter-finals are decided, the first team winning each.
Bracket Running(std::vector<ChallengeReward> rewards) {
    std::vector<Matchup> quarterFinals;
    std::vector<ChallengeBracketTeam> teams;
    for (int i = 0; i < 8; ++i) teams.push_back(Team("t" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) {
        const std::string first = "t" + std::to_string(2 * i);
        quarterFinals.emplace_back(first, "t" + std::to_string(2 * i + 1), 2, 1, first, teams);
    }
    std::vector<Matchup> semiFinals{Matchup("t0", "t2", teams), Matchup("t4", "t6", teams)};
    auto cup = std::make_shared<::Config::CupChallenge>();
    cup->Rounds = 3;
    return Bracket(quarterFinals, semiFinals, Matchup(), cup, rewards, 8, Utc(2027, 1, 1, 13, 0, 0));
}

std::vector<ChallengeReward> Amounts(std::vector<std::int32_t> amounts) {
    std::vector<ChallengeReward> rewards;
    for (const std::int32_t amount : amounts) rewards.push_back({ChallengeRewardType::COINS, amount, {}});
    return rewards;
}

// The engine, the shell's scene handling and popups, the status policy, the
// pointer and the screen's own scene of one test.
struct ScreenParts {
    explicit ScreenParts(test_kit::client_data::HeadlessLoop& loop) : engine(loop) {
        managers.AddComponent<LocalizationManager>();
        engine.Clock().SetUtcNow(Utc(2027, 1, 1, 12, 0, 0));
        engine.Engine().RegisterScene("CHALLENGE", BuildChallengeScene);
        const auto load = engine.Engine().LoadSceneAdditive("CHALLENGE");
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<ChallengeDataController>(engine.Engine(), "CHALLENGE:Root");
    }

    test_kit::engine::HeadlessEngine engine;
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {SceneType::UPCOMING_MATCH}, {}, {SceneType::CHALLENGE}};
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};
    ChallengeDataController* controller = nullptr;
};

class ChallengeScreenTest : public ::testing::Test {
protected:
    ~ChallengeScreenTest() override { network::core::time::ServerTime::SetServerOffset(TimeSpan()); }

    void Open(std::string id = {}) {
        auto context = id.empty() ? nullptr : std::make_shared<DataContext>(std::move(id));
        screens.transitions.OpenPopup(SceneType::CHALLENGE, std::move(context));
        Settle();
    }
    // Frames, delivering the answers, until nothing is sent, slides or
    // transitions for a few frames.
    void Settle() {
        int quiet = 0;
        std::size_t sent = requests.Sent();
        ASSERT_TRUE(engine.RunUntil([&] {
            loop.Pump().Tick();
            const auto* pages = controller->pageRoot.Get();
            const bool idle = !screens.transitions.IsInTransition() && (pages == nullptr || !pages->IsSliding()) &&
                              requests.Sent() == sent;
            sent = requests.Sent();
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 3;
        }));
    }
    void Tap(const engine::SceneObject& object) {
        pointer.Tap(object);
        Settle();
    }
    void Tap(const std::string& path) { Tap(At(path)); }

    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(const std::string& path) { return test_kit::engine::IsShown(engine.Engine(), path); }
    std::string TextAt(const std::string& path) { return test_kit::engine::TextAt(engine.Engine(), path); }
    int Page() const { return controller->pageRoot.Get()->CurrentPage(); }
    std::size_t Used(const toolkit::pools::ObjectPool& pool) const { return pool.UsedPooledObjects().size(); }
    // The used tile `index` of a pool.
    engine::SceneObject& Tile(const toolkit::pools::ObjectPool& pool, std::size_t index = 0) {
        const auto used = pool.UsedPooledObjects();
        EXPECT_LT(index, used.size());
        return *used.at(index).Get();
    }
    engine::SceneObject& Child(engine::SceneObject& object, const std::string& path) {
        engine::SceneObject* found = &object;
        std::size_t from = 0;
        while (found != nullptr && from <= path.size()) {
            const std::size_t slash = std::min(path.find('/', from), path.size());
            found = found->FindChild(path.substr(from, slash - from));
            from = slash + 1;
        }
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string TextOf(engine::SceneObject& object, const std::string& path) {
        const auto* text = Child(object, path).GetComponent<engine::TextLabel>();
        return text != nullptr ? text->Text() : "<none>";
    }
    std::vector<std::string> Stack() const { return screens.Stack(); }
    // The title and text of the popup on top.
    std::pair<std::string, std::vector<std::string>> TopPopup() const {
        const auto settings = screens.TopSettings();
        return {settings.Top.Title, shell::popups::PopupScreens::TextsOf(settings)};
    }
    std::size_t RefusedCalls() const {
        std::size_t refused = 0;
        for (const auto& call : policy.Calls()) {
            const bool tolerated = std::find(call.exceptions.begin(), call.exceptions.end(), call.status.Code()) !=
                                   call.exceptions.end();
            refused += call.status.IsSuccess() || tolerated ? 0 : 1;
        }
        return refused;
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::client_data::HeadlessLoop loop;
    ScreenParts parts{loop};
    test_kit::engine::HeadlessEngine& engine = parts.engine;
    shell::popups::PopupScreens& screens = parts.screens;
    test_kit::game::FakeStatusPolicy& policy = parts.policy;
    test_kit::engine::Pointer& pointer = parts.pointer;
    ChallengeDataController* controller = parts.controller;
    ScriptedChallengeRequests requests;
};

// ---- what the player sees ----------------------------------------------------

TEST_F(ChallengeScreenTest, AnEmptyListShowsTheEmptyLobby) {
    Open();
    EXPECT_EQ(Stack().back(), "CHALLENGE");
    EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
    EXPECT_EQ(requests.setup.CallCount(), 1U);
    EXPECT_EQ(requests.challenges.CallCount(), 1U);
    for (const char* section : {"Free", "BuyIn", "Finished"}) EXPECT_FALSE(Shown(kLobby + section)) << section;
    EXPECT_EQ(RefusedCalls(), 0U);
}

TEST_F(ChallengeScreenTest, AFailedLobbyRequestGoesThroughTheStatusPolicyAndKeepsTheLobby) {
    requests.Serve({Blitz("b1").Make(), Cup("c1", 3).Make()});
    Open();
    ASSERT_EQ(Used(controller->bigPool), 1U);
    requests.Serve({}, Code(RequestStatusCode::HttpInternalServerError));
    controller->RefreshEverything(false);
    Settle();
    EXPECT_EQ(RefusedCalls(), 1U);
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::HttpInternalServerError);
    EXPECT_EQ(Used(controller->bigPool), 1U);
    EXPECT_EQ(Used(controller->smallPool), 1U);
    EXPECT_TRUE(Shown(kLobby + "Free"));
    EXPECT_TRUE(Shown(kLobby + "BuyIn"));
}

TEST_F(ChallengeScreenTest, OneListFillsTheFreeBuyInAndFinishedSections) {
    ChallengeSample ended = Blitz("b2");
    ended.ended = true;
    requests.Serve({Blitz("b1").Make(), Cup("c1", 3).Make(), ended.Make(), Cup("c2", 8).Make()});
    Open();
    EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
    EXPECT_TRUE(Shown(kLobby + "Free"));
    EXPECT_TRUE(Shown(kLobby + "BuyIn"));
    EXPECT_TRUE(Shown(kLobby + "Finished"));
    EXPECT_EQ(Used(controller->bigPool), 1U);
    EXPECT_EQ(Used(controller->smallPool), 1U);
    EXPECT_EQ(Used(controller->bigFinishedPool), 1U);
    // A full cup the user is not in is finished.
    EXPECT_EQ(Used(controller->smallFinishedPool), 1U);
    EXPECT_EQ(TextOf(Tile(controller->bigPool), "Top/TitleText"), "Blitz b1");
    EXPECT_EQ(TextOf(Tile(controller->smallPool), "Top/TitleText"), "Cup c1");
    EXPECT_EQ(TextOf(Tile(controller->bigFinishedPool), "Top/TitleText"), "Blitz b2");
    EXPECT_EQ(TextOf(Tile(controller->smallFinishedPool), "Top/TitleText"), "Cup c2");
    EXPECT_EQ(RefusedCalls(), 0U);
}

// ---- the lobby -----------------------------------------------------------------

TEST_F(ChallengeScreenTest, AContextIdOfARunningFreeChallengeOpensItsLeaderboardAtOnce) {
    requests.Serve({Blitz("b1").Make(), Blitz("b2").Make()});
    bool slid = false;
    screens.transitions.OpenPopup(SceneType::CHALLENGE, std::make_shared<DataContext>(std::string("b2")));
    ASSERT_TRUE(engine.RunUntil([&] {
        loop.Pump().Tick();
        slid = slid || controller->pageRoot.Get()->IsSliding();
        return !screens.transitions.IsInTransition() && requests.leaderboards.calls->size() == 1;
    }));
    Settle();
    // The page is set while the popup opens, not slid to.
    EXPECT_FALSE(slid);
    EXPECT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    EXPECT_EQ(TextAt(kBoard + "Header/TitleText"), "Blitz b2");
    EXPECT_EQ(controller->ActiveChallengeGUID(), "b2");
    ASSERT_EQ(requests.leaderboards.calls->size(), 1U);
    EXPECT_EQ(requests.leaderboards.calls->front(), "tracker.b2");
}

TEST_F(ChallengeScreenTest, AUserSeatedInACupGoesToTheBracketWithoutTheBackButtonAndLeavingReturns) {
    requests.Serve({Cup("c1", 3, true).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, true));
    Open();
    EXPECT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    EXPECT_FALSE(Shown(kRoot + "Panel/CloseButton"));
    EXPECT_FALSE(controller->popupPanel.Get()->BackButtonUpdatesEnabled());
    EXPECT_EQ(controller->LastViewedBracketTrackerGUID(), "tracker.c1");
    EXPECT_EQ(TextAt(kBracket + "Footer/ButtonContainer/Button/Label"), Term("challenge/leave"));

    requests.Serve({Cup("c1", 2).Make()});
    Tap(kBracket + "Footer/ButtonContainer/Button");
    EXPECT_EQ(requests.leave.CallCount(), 1U);
    EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
    EXPECT_TRUE(Shown(kRoot + "Panel/CloseButton"));
    EXPECT_TRUE(controller->popupPanel.Get()->BackButtonUpdatesEnabled());
}

TEST_F(ChallengeScreenTest, AnAutomaticRefreshRedrawsAnOpenBracketOnlyWhenItIsTheLastViewed) {
    requests.Serve({Cup("c1", 3).Make(), Cup("c2", 3).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
    Open();
    Tap(Tile(controller->smallPool, 0));
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    ASSERT_EQ(controller->LastViewedBracketTrackerGUID(), "tracker.c1");
    const std::size_t bracketReads = requests.bracket.CallCount();

    // Both cups fill up: only the one last viewed is read and redrawn in place.
    requests.Serve({Cup("c2", 8).Make(), Cup("c1", 8).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Running(Amounts({100, 50, 20, 10})));
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().TriggerEvent();
    client_data::events::SubscribableEventManager::TriggerQueuedEvents();
    Settle();
    EXPECT_EQ(requests.setup.CallCount(), 1U) << "an automatic refresh skips the set-up";
    ASSERT_EQ(requests.bracket.CallCount(), bracketReads + 1);
    EXPECT_EQ(std::get<0>(requests.bracket.Calls().back().arguments), "tracker.c1");
    EXPECT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    EXPECT_EQ(TextAt(kBracket + "SeatCountText"), "<sprite name=\"Social league member\"> 8/8");
    EXPECT_EQ(TextAt(kBracket + "InformationText"), Term("challenge/in_play"));
}

TEST_F(ChallengeScreenTest, AFoundChallengeMatchRefreshesFullyAndAsksTheTriggeredContentCheck) {
    Open();
    ASSERT_EQ(requests.setup.CallCount(), 1U);
    client_data::events::SubscribableEventManager::OnChallengeMatchFound().TriggerEvent("M-1");
    client_data::events::SubscribableEventManager::TriggerQueuedEvents();
    Settle();
    EXPECT_EQ(requests.setup.CallCount(), 2U);
    EXPECT_EQ(requests.challenges.CallCount(), 2U);
    EXPECT_EQ(requests.contentChecks, 1);

    // Closed, the screen listens no more.
    screens.transitions.ClosePopup();
    Settle();
    client_data::events::SubscribableEventManager::OnChallengeMatchFound().TriggerEvent("M-2");
    client_data::events::SubscribableEventManager::TriggerQueuedEvents();
    Settle();
    EXPECT_EQ(requests.contentChecks, 1);
}

// ---- joining a cup ---------------------------------------------------------------

TEST_F(ChallengeScreenTest, JoiningThroughTheLobbyTileShowsTheRefusalPopupsAndThenTheBracket) {
    const DateTime back = Utc(2027, 1, 1, 14, 30, 0);
    struct Case {
        const char* name;
        RequestStatusCode code;
        bool bracket;
        std::string title;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {"maintenance", RequestStatusCode::HttpForbidden, true, Term("information/server_status/match_maintenance"),
         {toolkit::basics::StringExtensions::InsertParameters(
             Term("information/server_status/expected_to_be_back"),
             shell::formats::DateFormats::ShortTime(back.ToLocalTime()))}},
        {"near a league match", RequestStatusCode::AlreadyExists, true, Term("error/header/unable_to_play"),
         {Term("error/content/challenges_blocked_near_league")}},
        {"another failure", RequestStatusCode::HttpInternalServerError, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.Serve({Cup("c1", 3).Make()});
        requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
        requests.join.AnswerEachCall(Code(c.code));
        requests.maintenance.AnswerEachCall(RequestStatus::SUCCESS, {true, back});
        Open();
        const std::size_t refused = RefusedCalls();
        Tap(Child(Tile(controller->smallPool), "Bottom/PlayButton"));
        ASSERT_FALSE(requests.join.Calls().empty());
        EXPECT_EQ(std::get<0>(requests.join.Calls().back().arguments), std::optional<std::string>("c1"));
        EXPECT_EQ(std::get<1>(requests.join.Calls().back().arguments), R::Challenges::ChallengeType::CUP);
        if (c.bracket) {
            EXPECT_EQ(RefusedCalls(), refused);
            ASSERT_EQ(Stack().back(), "GENERIC_POPUP");
            EXPECT_EQ(TopPopup(), std::pair(c.title, c.texts));
            EXPECT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
            EXPECT_EQ(controller->LastViewedBracketTrackerGUID(), "tracker.c1");
        } else {
            EXPECT_EQ(RefusedCalls(), refused + 1);
            EXPECT_EQ(Stack().back(), "CHALLENGE");
            EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
        }
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

// ---- queueing --------------------------------------------------------------------

TEST_F(ChallengeScreenTest, QueueingChecksInjuriesPreparationAndTheNextLeagueMatch) {
    // The server clock runs two hours ahead of the device's; the next match
    // start is on the device clock.
    network::core::time::ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    const DateTime now = DateTime::UtcNow();
    struct Case {
        const char* name;
        std::int32_t injuries;
        std::int32_t preparation;
        RequestStatus nextStatus;
        DateTime nextStart;
        // The popup's text and stack; none for the upcoming match.
        std::optional<std::string> refusal;
        std::vector<std::string> stack;
    };
    const std::string prepared = toolkit::basics::StringExtensions::InsertParameters(
        Term("error/content/need_preparation_to_play"), 20);
    const std::vector<Case> cases{
        {"injuries", 1, 80, Code(RequestStatusCode::NotFound), {}, Term("error/content/cant_play_with_injuries"),
         {"HOME", "CHALLENGE", "GENERIC_POPUP"}},
        {"preparation at the requirement", 0, 20, Code(RequestStatusCode::NotFound), {}, prepared,
         {"HOME", "CHALLENGE", "GENERIC_POPUP"}},
        {"preparation just above it", 0, 21, Code(RequestStatusCode::NotFound), {}, std::nullopt,
         {"HOME", "CHALLENGE", "UPCOMING_MATCH"}},
        {"league match inside the block time", 0, 80, RequestStatus::SUCCESS, now + TimeSpan::FromMinutes(59),
         Term("error/content/challenges_blocked_near_league"), {"HOME", "GENERIC_POPUP"}},
        {"league match after the block time", 0, 80, RequestStatus::SUCCESS, now + TimeSpan::FromMinutes(61),
         std::nullopt, {"HOME", "CHALLENGE", "UPCOMING_MATCH"}},
        {"no next match", 0, 80, Code(RequestStatusCode::NotFound), DateTime::MinValue(), std::nullopt,
         {"HOME", "CHALLENGE", "UPCOMING_MATCH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.Serve({Blitz("b1").Make()});
        requests.injuries.AnswerEachCall(RequestStatus::SUCCESS, c.injuries);
        requests.preparation.AnswerEachCall(RequestStatus::SUCCESS, c.preparation);
        requests.nextMatch.AnswerEachCall(c.nextStatus, c.nextStart);
        Open();
        Tap(Child(Tile(controller->bigPool), "Bottom/PlayButton"));
        EXPECT_EQ(controller->ActiveChallengeGUID(), "b1");
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(RefusedCalls(), 0U);
        ASSERT_FALSE(requests.nextMatch.Calls().empty());
        EXPECT_EQ(requests.nextMatch.Calls().back().arguments, std::tuple(true, true));
        if (c.refusal) {
            EXPECT_EQ(TopPopup(), std::pair(Term("error/header/unable_to_play"), std::vector{*c.refusal}));
        } else {
            const auto context = screens.transitions.Stack().back().dataContext;
            ASSERT_NE(context, nullptr);
            bool locked = false;
            std::string queued;
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), locked));
            EXPECT_TRUE(locked);
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), queued));
            EXPECT_EQ(queued, "b1");
        }
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(ChallengeScreenTest, AFailedQueueCheckGoesThroughTheStatusPolicyAndOpensNothing) {
    requests.Serve({Blitz("b1").Make()});
    requests.preparation.AnswerEachCall(Code(RequestStatusCode::HttpInternalServerError), 0);
    Open();
    Tap(Child(Tile(controller->bigPool), "Bottom/PlayButton"));
    EXPECT_EQ(RefusedCalls(), 1U);
    EXPECT_EQ(Stack().back(), "CHALLENGE");
}

// ---- the leaderboard page ------------------------------------------------------------

TEST_F(ChallengeScreenTest, TheLeaderboardPageShowsTheChallengeAndItsRows) {
    ChallengeSample zero = Blitz("b1");
    zero.topReward = {ChallengeRewardType::COINS, 0, {}};
    zero.longDescription = "Play for points";
    requests.Serve({zero.Make()});
    requests.ServeRows(3);
    Open();
    Tap(Tile(controller->bigPool));
    ASSERT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    EXPECT_EQ(TextAt(kBoard + "Header/TitleText"), "Blitz b1");
    EXPECT_EQ(TextAt(kBoard + "DescriptionText"), "Play for points");
    EXPECT_EQ(TextAt(kBoard + "Infos/LeftInfo/Title"), Term("challenge/top_prize"));
    EXPECT_EQ(TextAt(kBoard + "Infos/LeftInfo/Value"), "") << "a reward below 1 shows no prize";
    EXPECT_EQ(TextAt(kBoard + "Infos/RightInfo/Title"), Term("challenge/participants"));
    EXPECT_EQ(TextAt(kBoard + "Infos/RightInfo/Value"), "12");
    EXPECT_TRUE(Shown(kBoard + "TimerContainer"));
    EXPECT_FALSE(Shown(kBoard + "FinishedContainer"));
    EXPECT_EQ(TextAt(kBoard + "PlayButton/Label"), Term("general/play"));
    EXPECT_EQ(Used(controller->teamLeaderboardPool), 3U);
    EXPECT_FALSE(Shown(kBoard + "SocialTabBar"));
    EXPECT_TRUE(requests.groups.Calls().empty());

    // The scene binds the play button to queueing.
    Tap(kBoard + "PlayButton");
    EXPECT_EQ(Stack().back(), "UPCOMING_MATCH");
}

TEST_F(ChallengeScreenTest, TheLastColumnAlternatesEveryFiveAndAHalfSecondsAndReopeningRestartsIt) {
    requests.Serve({Blitz("b1").Make()});
    requests.ServeRows(2);
    Open();
    Tap(Tile(controller->bigPool));
    const std::string header = kBoard + "Columns/RewardHeader";
    EXPECT_TRUE(controller->ShowingReward());
    EXPECT_EQ(TextAt(header), Term("short/reward"));
    ASSERT_TRUE(engine.RunUntil([&] { return !controller->ShowingReward(); }, 1000, TimeSpan::FromSeconds(0.5)));
    EXPECT_EQ(TextAt(header), Term("short/position"));
    ASSERT_TRUE(engine.RunUntil([&] { return controller->ShowingReward(); }, 1000, TimeSpan::FromSeconds(0.5)));
    EXPECT_EQ(TextAt(header), Term("short/reward"));

    // Re-opened 3 s into a rhythm, the page shows rewards and the earlier
    // toggle, due 2.5 s later, never comes.
    engine.Frame(TimeSpan::FromSeconds(3));
    ASSERT_FALSE(controller->ShowingReward() == false);
    Tap(kRoot + "Panel/CloseButton");
    Open();
    Tap(Tile(controller->bigPool));
    EXPECT_TRUE(controller->ShowingReward());
    EXPECT_EQ(TextAt(header), Term("short/reward"));
    engine.Frame(TimeSpan::FromSeconds(4));
    EXPECT_TRUE(controller->ShowingReward());
    engine.Frame(TimeSpan::FromSeconds(2));
    EXPECT_FALSE(controller->ShowingReward());
}

TEST_F(ChallengeScreenTest, ASocialChallengeShowsTheTabBarAndANormalOneHidesItAndResetsTheBoards) {
    ChallengeSample social = Blitz("s1");
    social.social = true;
    requests.Serve({social.Make(), Blitz("b1").Make()});
    requests.groups.AnswerEachCall(RequestStatus::SUCCESS, std::make_shared<GroupRows::element_type>(2));
    Open();
    Tap(Tile(controller->bigPool, 0));
    ASSERT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    EXPECT_TRUE(Shown(kBoard + "SocialTabBar"));
    ASSERT_EQ(requests.groups.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.groups.Calls().back().arguments), "tracker.s1");
    EXPECT_EQ(Used(controller->groupLeaderboardPool), 2U);
    Tap(kBoard + "SocialTabBar/GroupsTab");
    EXPECT_EQ(controller->leaderboardPageRoot.Get()->CurrentPage(), 1);

    controller->pageRoot.Get()->SetPage(ChallengeDataController::LOBBY_PAGE);
    // Taps read the layout of the last frame.
    engine.Frame();
    Tap(Tile(controller->bigPool, 1));
    EXPECT_FALSE(Shown(kBoard + "SocialTabBar"));
    EXPECT_EQ(controller->leaderboardPageRoot.Get()->CurrentPage(), 0);
    EXPECT_EQ(requests.groups.CallCount(), 1U);
}

TEST_F(ChallengeScreenTest, AnExternalChallengeWithoutALinkedAccountOffersTheSettings) {
    ChallengeSample external = Blitz("b1");
    external.external = true;
    requests.Serve({external.Make()});
    Open();
    Tap(Tile(controller->bigPool));
    EXPECT_EQ(TextAt(kBoard + "PlayButton/Label"), Term("misc/connect_talvik_account"));
    const std::size_t queues = requests.injuries.CallCount();
    Tap(kBoard + "PlayButton");
    EXPECT_EQ(Stack().back(), "SETTINGS");
    EXPECT_EQ(requests.injuries.CallCount(), queues) << "the page never queues from this button";
}

// ---- the bracket page -------------------------------------------------------------------

TEST_F(ChallengeScreenTest, ARewardListShorterThanTheRoundsCountsTheMissingAmountsAsZero) {
    requests.Serve({Cup("c1", 8, true).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Running(Amounts({300, 100})));
    Open();
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    const std::string rounds = kBracket + "Rounds/";
    // The first team won each quarter-final: the loser's reward is missing.
    EXPECT_EQ(TextAt(rounds + "QuarterFinals/Matchup0/Bottom/Reward"), "");
    EXPECT_EQ(TextAt(rounds + "SemiFinals/Matchup0/Bottom/Reward"), "");
    EXPECT_FALSE(Shown(kBracket + "Footer"));
    EXPECT_FALSE(Shown(kBracket + "InformationText")) << "a seated user sees the countdown";
    EXPECT_TRUE(Shown(kBracket + "Timer"));
}

TEST_F(ChallengeScreenTest, ACupWithSeatsLeftShowsTheSeatCountAndJoinsThroughTheCurrencyConfirmation) {
    requests.Serve({Cup("c1", 3).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
    Open();
    Tap(Tile(controller->smallPool));
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    EXPECT_TRUE(requests.join.Calls().empty()) << "the tile itself only opens the bracket";
    EXPECT_EQ(TextAt(kBracket + "SeatCountText"), "<sprite name=\"Social league member\"> 3/8");
    EXPECT_TRUE(Shown(kBracket + "Footer/ButtonContainer/Button"));
    EXPECT_EQ(TextAt(kBracket + "Footer/ButtonContainer/Button/Label"),
              shell::text::StringUtilities::GetCurrencyString(shell::text::StringUtilities::GameCurrencyType::COIN, 2500));

    const std::size_t reads = requests.challenges.CallCount();
    Tap(kBracket + "Footer/ButtonContainer/Button");
    ASSERT_EQ(Stack().back(), "GENERIC_POPUP");
    EXPECT_TRUE(requests.join.Calls().empty());
    screens.Press(1);
    Settle();
    ASSERT_EQ(requests.join.CallCount(), 1U);
    EXPECT_EQ(requests.challenges.CallCount(), reads + 1) << "joined, the screen refreshes";
}

TEST_F(ChallengeScreenTest, AnExternalCupWithoutALinkedAccountNeverJoinsFromItsButton) {
    ChallengeSample external = Cup("c1", 3);
    external.external = true;
    requests.Serve({external.Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
    Open();
    Tap(Tile(controller->smallPool));
    EXPECT_EQ(TextAt(kBracket + "Footer/ButtonContainer/Button/Label"), Term("misc/connect_talvik_account"));
    Tap(kBracket + "Footer/ButtonContainer/Button");
    EXPECT_EQ(Stack().back(), "SETTINGS");
    EXPECT_TRUE(requests.join.Calls().empty());
}

TEST_F(ChallengeScreenTest, ABracketWithMoreMatchupsThanItemsFillsTheItemsAndWarnsOnce) {
    requests.Serve({Cup("c1", 3).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
    controller->quarterFinalItems.pop_back();
    Open();
    Tap(Tile(controller->smallPool));
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    const auto warnings = log.At(common::logging::LogLevel::WARNING);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("more matchups") != std::string::npos; }),
              1);
}

}  // namespace

// ---- over the data layer -------------------------------------------------------------
// The user's trackers scripted in the challenge map, every other call
// against the service double.

class ChallengeScreenServiceTest : public client_data::challenge::requests::test::ChallengeRequestTest {
protected:
    void SetUp() override {
        ChallengeRequestTest::SetUp();
        ServeDocuments();
        service.SetDefault(test_kit::routing::StatusEnvelope(704));
        parts.emplace(*loop);
    }
    void TearDown() override {
        parts.reset();
        ChallengeRequestTest::TearDown();
    }
    // Frames, delivering the answers, until nothing runs for a few frames.
    void Settle() {
        int quiet = 0;
        ASSERT_TRUE(parts->engine.RunUntil([&] {
            loop->Pump().Tick();
            const auto* pages = parts->controller->pageRoot.Get();
            const bool idle = !parts->screens.transitions.IsInTransition() &&
                              (pages == nullptr || !pages->IsSliding()) &&
                              client_data::tracker::RunningRequestCount() == 0;
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 3;
        }));
    }
    // The user's tracker `name` shown as `sample`.
    std::shared_ptr<client_data::challenge::trackers::TrackerScript> Listed(const std::string& name, Type type,
                                                                         ChallengeSample sample) {
        auto script = Owned(name, type, State::JOINABLE);
        sample.trackerId = Id(name);
        script->info = sample.Make();
        return script;
    }

    std::optional<ScreenParts> parts;
};

TEST_F(ChallengeScreenServiceTest, TheLobbyAndACupsBracketComeFromTheDataLayer) {
    const auto blitz = Listed("b", Type::BLITZ, Blitz("blitz"));
    const auto cup = Listed("c", Type::CUP, Cup("cup", 3));
    cup->bracket = Lobby(3, false);
    parts->screens.transitions.OpenPopup(SceneType::CHALLENGE);
    Settle();
    ChallengeDataController& controller = *parts->controller;
    EXPECT_EQ(blitz->setups.load(), 1);
    EXPECT_EQ(cup->setups.load(), 1);
    ASSERT_EQ(controller.bigPool.UsedPooledObjects().size(), 1U);
    ASSERT_EQ(controller.smallPool.UsedPooledObjects().size(), 1U);
    EXPECT_TRUE(parts->policy.Calls().size() > 0);
    for (const auto& call : parts->policy.Calls()) {
        const bool tolerated = std::find(call.exceptions.begin(), call.exceptions.end(), call.status.Code()) !=
                               call.exceptions.end();
        EXPECT_TRUE(call.status.IsSuccess() || tolerated) << static_cast<int>(call.status.Code());
    }

    parts->pointer.Tap(*controller.smallPool.UsedPooledObjects().front().Get());
    Settle();
    EXPECT_EQ(controller.pageRoot.Get()->CurrentPage(), ChallengeDataController::BRACKET_PAGE);
    EXPECT_EQ(controller.LastViewedBracketTrackerGUID(), Id("c"));
    EXPECT_EQ(test_kit::engine::TextAt(parts->engine.Engine(), kBracket + "SeatCountText"),
              "<sprite name=\"Social league member\"> 3/8");
}

}  // namespace game::screens::challenge
