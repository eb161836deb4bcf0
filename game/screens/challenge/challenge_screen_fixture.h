/*
 * Drives the challenge popup headlessly: ScreenParts sets the clock, loads the CHALLENGE scene and
 * finds its controller, then ScriptedChallengeRequests puts its own table in place of the screen's
 * requests. A test sets the answers it wants, then calls Open or Tap; both end in Settle, which
 * runs frames until the screen is quiet, so texts, tiles, popups and the policy's calls can be
 * read straight after. The builders Blitz, Cup, Lobby and Running make data whose fixed dates are
 * chosen against the clock ScreenParts sets, noon UTC on 1 January 2027, so changing one side
 * moves every remaining time.
 */
#pragma once
// The fixture of the challenge screen tests: the challenge popup's own scene
// over the shell's scene handling, transition and popup managers and a
// recording central status policy, with the screen's requests scripted:
// each answers inside its call with what the test serves. The cases are
// split over several files so that no unit takes too much memory to
// compile under the sanitizers; the screen's requests against the local
// service's world are in challenge_world_test.cpp.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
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

namespace game::screens::challenge::test {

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

// Paths start with the scene's name and a colon, and each prefix ends in a slash so that a test
// appends the rest, as in kLobby + "Free/List". Each is built from one above it, so the order of
// these definitions matters.
inline const std::string kRoot = "CHALLENGE:Root/";
inline const std::string kPages = kRoot + "Panel/Pages/";
inline const std::string kLobby = kPages + "LobbyPage/";
inline const std::string kBoard = kPages + "LeaderboardPage/";
inline const std::string kBracket = kPages + "BracketPage/";

inline std::string Term(const char* key) { return LocalizationManager::Term(key); }

inline DateTime Utc(int year, int month, int day, int hour, int minute, int second) {
    return DateTime::FromCivil(year, month, day, hour, minute, second, 0, platform::time::DateTimeKind::Utc);
}

inline RequestStatus Code(RequestStatusCode code) { return RequestStatus(code); }

// The leaderboards request answers a record and rows, more than a scripted
// request carries.
struct ScriptedLeaderboards {
    // The call log and the rows sit behind shared pointers because the request table holds a copy
    // of this object: the copy and the fixture's member then see the same log and the same rows.
    // It also lets the const call operator record into the log.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Rows> rows = std::make_shared<Rows>(std::make_shared<std::vector<Rows::element_type::value_type>>());
    void operator()(std::string trackerId, R::Challenges::LeaderboardsCallback callback) const {
        calls->push_back(std::move(trackerId));
        // The answer goes through the callback queue instead of calling the callback directly, so
        // the screen gets it only once the queue is run. The rows are read at the time of the
        // call, so ServeRows affects the calls made after it.
        client_data::callbacks::CallbackQueue::Enqueue(callback, "RequestGetChallengeLeaderboards",
                                                       RequestStatus::SUCCESS, ChallengeInfo(), *rows);
    }
};

// The screen's requests, bound while this lives; by default a user without
// a linked account, no challenge, nothing blocking a queue.
struct ScriptedChallengeRequests {
    // In these declarations the first type is what an answer carries besides its status, void
    // meaning the status alone, and the types after it are the call's parameters.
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
    // Raised by the CheckForTriggeredContent hook. It is not part of Sent, so a content check
    // alone does not keep Settle waiting.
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
        // Bind hands back the table that was bound before, which the destructor puts back, so such
        // objects must end in the reverse order of their creation.
        previous = ChallengeScreenRequestsBinding::Bind(std::move(requests));
        // From here on come the standing answers. A test overrides the ones it cares about;
        // bracket and maintenance get none here.
        oauth.AnswerEachCall(Code(RequestStatusCode::NotFound));
        setup.AnswerEachCall(RequestStatus::SUCCESS);
        // Success with an empty list stands for having no challenge, as opposed to a failed
        // request.
        Serve({});
        groups.AnswerEachCall(RequestStatus::SUCCESS, std::make_shared<GroupRows::element_type>());
        join.AnswerEachCall(RequestStatus::SUCCESS);
        leave.AnswerEachCall(RequestStatus::SUCCESS);
        myId.AnswerEachCall(RequestStatus::SUCCESS, std::string("me"));
        injuries.AnswerEachCall(RequestStatus::SUCCESS, 0);
        preparation.AnswerEachCall(RequestStatus::SUCCESS, 80);
        // Having no next match is told by the NotFound status, not by a success with an empty
        // time.
        nextMatch.AnswerEachCall(Code(RequestStatusCode::NotFound));
        blockTime.AnswerEachCall(RequestStatus::SUCCESS, 3600.0F);
    }
    ~ScriptedChallengeRequests() { ChallengeScreenRequestsBinding::Bind(std::move(previous)); }
    // A copy would leave the content hook counting in the first object, through its captured
    // pointer, and would restore the previous binding a second time.
    ScriptedChallengeRequests(const ScriptedChallengeRequests&) = delete;
    ScriptedChallengeRequests& operator=(const ScriptedChallengeRequests&) = delete;

    // Sets the answer for later challenge requests from a fresh copy of the list, so the caller
    // may change or drop its own afterwards. The list is attached whatever the status is,
    // including a failure.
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
    // Replaces the shared vector with one of `count` value-initialised rows, so tests vary the
    // number of rows and not their content. Only the inner pointer is swapped; the outer one is
    // shared with the copy in the request table, which is how the bound request sees the change.
    void ServeRows(std::size_t count) {
        *leaderboards.rows = std::make_shared<Rows::element_type>(count);
    }

    std::shared_ptr<const ChallengeScreenRequests> previous;
};

// Blitz("a") is titled "Blitz a" and ends exactly 24 hours after the clock's start. The title is
// built from sample.id because `id` has already been moved from.
inline ChallengeSample Blitz(std::string id) {
    ChallengeSample sample;
    sample.id = std::move(id);
    sample.title = "Blitz " + sample.id;
    sample.players = 12;
    sample.end = Utc(2027, 1, 2, 12, 0, 0);
    sample.topReward = {ChallengeRewardType::COINS, 500, {}};
    return sample;
}

// Starts from Blitz and overrides what differs, so a cup keeps the same end and the top reward of
// 500 coins. A change to those in Blitz changes the cups too.
inline ChallengeSample Cup(std::string id, std::int32_t players, bool userActive = false) {
    ChallengeSample sample = Blitz(std::move(id));
    sample.cup = true;
    sample.title = "Cup " + sample.id;
    sample.players = players;
    sample.userActive = userActive;
    return sample;
}

inline ChallengeBracketTeam Team(const std::string& id) { return {id, {}, "Team " + id}; }

// A cup of eight seats: `seated` teams in seat order ("me" among them when
// `mine`), the rounds empty.
inline Bracket Lobby(std::int32_t seated, bool mine, std::vector<ChallengeReward> rewards = {}, std::int32_t fee = 2500) {
    std::vector<Matchup> quarterFinals;
    for (int i = 0; i < 4; ++i) {
        const int first = 2 * i;
        const auto seat = [&](int index) {
            // The user takes seat 0 in place of "t0", so `mine` has no effect when nobody is
            // seated.
            return index < seated ? Team(mine && index == 0 ? "me" : "t" + std::to_string(index)) : ChallengeBracketTeam{};
        };
        // The two flags say whether each seat is taken and must agree with the teams that follow,
        // hence the same comparison with `seated` in both places.
        quarterFinals.emplace_back(first < seated, first + 1 < seated, seat(first), seat(first + 1));
    }
    auto cup = std::make_shared<::Config::CupChallenge>();
    cup->Rounds = 3;
    cup->ParticipationCostCoins = fee;
    return Bracket(quarterFinals, std::vector<Matchup>{}, Matchup(), cup, rewards, seated,
                   Utc(2027, 1, 1, 13, 0, 0));
}

// A full cup whose quarter-finals are decided, the first team winning each.
inline Bracket Running(std::vector<ChallengeReward> rewards) {
    std::vector<Matchup> quarterFinals;
    std::vector<ChallengeBracketTeam> teams;
    // All eight teams are made before any matchup, because matchups name their sides by id and
    // each is handed the whole list.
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

// Keeps the order and any duplicates: {500, 200} gives two coin rewards, 500 first, and an empty
// list gives no rewards.
inline std::vector<ChallengeReward> Amounts(std::vector<std::int32_t> amounts) {
    std::vector<ChallengeReward> rewards;
    for (const std::int32_t amount : amounts) rewards.push_back({ChallengeRewardType::COINS, amount, {}});
    return rewards;
}

// The engine, the shell's scene handling and popups, the status policy, the
// pointer and the screen's own scene of one test.
struct ScreenParts {
    // The members below are initialised before this body runs, so the managers object and the
    // popup screens already exist when the localization manager is added. The clock is set before
    // the scene loads, so the scene never sees another time.
    explicit ScreenParts(test_kit::client_data::HeadlessLoop& loop) : engine(loop) {
        managers.AddComponent<LocalizationManager>();
        engine.Clock().SetUtcNow(Utc(2027, 1, 1, 12, 0, 0));
        engine.Engine().RegisterScene("CHALLENGE", BuildChallengeScene);
        const auto load = engine.Engine().LoadSceneAdditive("CHALLENGE");
        // The load finishes over several frames, so the engine is run until it is done; the
        // controller can be looked up only then. A fatal assertion cannot be used in a
        // constructor, so a failed load is recorded and construction goes on.
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<ChallengeDataController>(engine.Engine(), "CHALLENGE:Root");
    }

    // Members are built in this order and depend on it: the managers object is created in the
    // engine's base scene, the event manager is added to that object, and the popup screens and
    // the pointer take the engine.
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
    // The server offset is static state that outlives the test, so it is put back to zero for the
    // next one.
    ~ChallengeScreenTest() override { network::core::time::ServerTime::SetServerOffset(TimeSpan()); }

    // An empty id opens the popup with a null context, and any other id is passed in a
    // DataContext.
    void Open(std::string id = {}) {
        auto context = id.empty() ? nullptr : std::make_shared<DataContext>(std::move(id));
        screens.transitions.OpenPopup(SceneType::CHALLENGE, std::move(context));
        Settle();
    }
    // Frames, delivering the answers, until nothing is sent, slides or
    // transitions for a few frames.
    void Settle() {
        // Counts idle frames in a row. One idle frame is not enough, since an answer delivered in
        // one frame may start a request or a slide in the next.
        int quiet = 0;
        std::size_t sent = requests.Sent();
        // A fatal assertion leaves only Settle, not the test that called it, so the caller still
        // runs on after a timeout.
        ASSERT_TRUE(engine.RunUntil([&] {
            loop.Pump().Tick();
            const auto* pages = controller->pageRoot.Get();
            // Before the popup has its page root there is nothing to slide, so a null root counts
            // as still. If Sent goes from 5 to 6 in a frame, that frame is not idle, the count
            // falls back to 0 and three more quiet frames are needed.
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
    // The path is looked up again for each tap, so it finds whatever object is there at that
    // moment.
    void Tap(const std::string& path) { Tap(At(path)); }

    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(const std::string& path) { return test_kit::engine::IsShown(engine.Engine(), path); }
    std::string TextAt(const std::string& path) { return test_kit::engine::TextAt(engine.Engine(), path); }
    // Needs the page root to be set, so call it after Open. The values follow the scene: 0 lobby,
    // 1 leaderboard, 2 bracket.
    int Page() const { return controller->pageRoot.Get()->CurrentPage(); }
    std::size_t Used(const toolkit::pools::ObjectPool& pool) const { return pool.UsedPooledObjects().size(); }
    // The used tile `index` of a pool.
    engine::SceneObject& Tile(const toolkit::pools::ObjectPool& pool, std::size_t index = 0) {
        const auto used = pool.UsedPooledObjects();
        EXPECT_LT(index, used.size());
        // The bounds-checked access throws on a bad index, after the expectation above has logged
        // the index and the size.
        return *used.at(index).Get();
    }
    // Walks one name at a time below `object`, so it works on pooled tiles that have no fixed
    // path. "Bottom/PlayButton" looks up "Bottom" (0 to 6), then "PlayButton" (7 to 17), and stops
    // as 18 is past the length.
    engine::SceneObject& Child(engine::SceneObject& object, const std::string& path) {
        engine::SceneObject* found = &object;
        std::size_t from = 0;
        while (found != nullptr && from <= path.size()) {
            // The last name has no slash after it, so the end of the path is used. Without the
            // limit, adding one to npos would wrap to 0 and start the walk over.
            const std::size_t slash = std::min(path.find('/', from), path.size());
            found = found->FindChild(path.substr(from, slash - from));
            from = slash + 1;
        }
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string TextOf(engine::SceneObject& object, const std::string& path) {
        const auto* text = Child(object, path).GetComponent<engine::TextLabel>();
        // The placeholder tells a missing label apart from a label whose text is empty.
        return text != nullptr ? text->Text() : "<none>";
    }
    std::vector<std::string> Stack() const { return screens.Stack(); }
    // The title and text of the popup on top.
    std::pair<std::string, std::vector<std::string>> TopPopup() const {
        const auto settings = screens.TopSettings();
        return {settings.Top.Title, shell::popups::PopupScreens::TextsOf(settings)};
    }
    // Counts the policy's calls whose status failed and whose code is not among the exceptions
    // passed with that same call. A NotFound with NotFound in its exceptions adds 0, and with none
    // it adds 1.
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
    // The loop must come before the parts, which take it in their constructor, and the parts
    // before the references into them.
    test_kit::client_data::HeadlessLoop loop;
    ScreenParts parts{loop};
    test_kit::engine::HeadlessEngine& engine = parts.engine;
    shell::popups::PopupScreens& screens = parts.screens;
    test_kit::game::FakeStatusPolicy& policy = parts.policy;
    test_kit::engine::Pointer& pointer = parts.pointer;
    ChallengeDataController* controller = parts.controller;
    // Declared last, so the scripts are bound after the scene has loaded and unbound first, while
    // the engine and the scene still exist.
    ScriptedChallengeRequests requests;
};

}  // namespace game::screens::challenge::test
