// Random pointer input over every core screen of the client and the popups
// it opens on its own, against the local service with varied answers
// (testing/engine/random_input.h, testing/local_service/varied_answers.h).
// No error may escape a frame; the sanitizers catch the rest.
//
// KLD_RANDOM_INPUT_EVENTS (events per screen) and KLD_RANDOM_INPUT_SEED
// change the run; a failure names its screen, seed and event, and
// --gtest_filter=*/<screen> with that seed plays it again. Adding a screen
// is one line of Screens().

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/logging/logger.h"
#include "engine/scene/scene.h"
#include "game/app/client_shell.h"
#include "game/framework/core/controllers/wait_for_requests.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/account/generic_popup/generic_popup_scene.h"
#include "game/screens/account/rename_club/rename_club_scene.h"
#include "game/screens/account/settings/settings_scene.h"
#include "game/screens/challenge/challenge_scene.h"
#include "game/screens/facilities_transfers/academy_scenes.h"
#include "game/screens/facilities_transfers/arena_scene.h"
#include "game/screens/facilities_transfers/boardroom_scene.h"
#include "game/screens/facilities_transfers/club_scene.h"
#include "game/screens/facilities_transfers/facility_scenes.h"
#include "game/screens/facilities_transfers/place_bid_scene.h"
#include "game/screens/facilities_transfers/training_details_scene.h"
#include "game/screens/facilities_transfers/training_facility_scene.h"
#include "game/screens/facilities_transfers/transfer_scenes.h"
#include "game/screens/home/home_scene.h"
#include "game/screens/inbox/inbox_scene.h"
#include "game/screens/league/league_scene.h"
#include "game/screens/match/card_selection/match_card_selection_scene.h"
#include "game/screens/match/opponent_info/match_opponent_info_scene.h"
#include "game/screens/match/preparation/preparation_scene.h"
#include "game/screens/match/result/match_result_scene.h"
#include "game/screens/match/summary/match_summary_scene.h"
#include "game/screens/match/upcoming/upcoming_match_scene.h"
#include "game/screens/profile/profile_scene.h"
#include "game/screens/rewards_shop_inventory/daily_reward_scenes.h"
#include "game/screens/rewards_shop_inventory/inventory_scene.h"
#include "game/screens/rewards_shop_inventory/item_viewer_scene.h"
#include "game/screens/rewards_shop_inventory/manager_level_scene.h"
#include "game/screens/rewards_shop_inventory/pack_opening_scene.h"
#include "game/screens/rewards_shop_inventory/reward_scene.h"
#include "game/screens/rewards_shop_inventory/season_pass_scenes.h"
#include "game/screens/rewards_shop_inventory/shop_offer_scene.h"
#include "game/screens/rewards_shop_inventory/shop_scene.h"
#include "game/screens/social/social_popup_scenes.h"
#include "game/screens/social/social_scene.h"
#include "game/screens/squad/player_scenes.h"
#include "game/screens/squad/team_scene.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/hook_recorder.h"
#include "testing/engine/random_input.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/varied_answers.h"
#include "testing/logging/log_capture.h"

namespace game::app {
namespace {

using framework::core::scene_type::IsCoreScene;
using framework::core::scene_type::SceneName;
using test_kit::engine::RandomInput;
using test_kit::engine::RandomInputSettings;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Builder = void (*)(engine::Scene&);

// How long a transition may take before the run counts it as stuck: twice
// what a screen's load waits for its requests before it gives up.
const platform::time::TimeSpan STUCK_AFTER =
    platform::time::TimeSpan::FromSeconds(2 * framework::core::controllers::WaitForRequests::TIMEOUT_SECONDS);
// Events between two visits of another core screen.
constexpr int REOPEN_EVENTS = 250;

struct Screen {
    SceneType type;
    Builder build;
};

// Every screen the runs load, one a line; each core one starts a run of its
// own, the others are there for the screens that open them.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> all = {
        {SceneType::HOME, &screens::home::BuildHomeScene},
        {SceneType::SOCIAL, &screens::social::BuildSocialScene},
        {SceneType::TEAM, &screens::squad::BuildTeamScene},
        {SceneType::CLUB, &screens::facilities_transfers::BuildClubScene},
        {SceneType::SHOP, &screens::rewards::BuildShopScene},
        {SceneType::INVENTORY, &screens::rewards::BuildInventoryScene},
        {SceneType::UPCOMING_MATCH, &screens::match::upcoming::BuildUpcomingMatchScene},
        {SceneType::MATCH_SUMMARY, &screens::match::summary::BuildMatchSummaryScene},
        {SceneType::PLAYER, &screens::squad::BuildPlayerScene},
        {SceneType::REWARD, &screens::rewards::BuildRewardScene},
        {SceneType::TRAINING_FACILITY, +[](engine::Scene& s) { screens::facilities_transfers::BuildTrainingFacilityScene(s); }},
        {SceneType::ACADEMY_FACILITY, &screens::facilities_transfers::BuildAcademyFacilityScene},
        {SceneType::ARENA, &screens::facilities_transfers::BuildArenaScene},
        {SceneType::FACILITY_UPGRADE, &screens::facilities_transfers::BuildFacilityUpgradeScene},
        {SceneType::BOARDROOM_FACILITY, &screens::facilities_transfers::BuildBoardroomFacilityScene},
        {SceneType::TRANSFER_FACILITY, &screens::facilities_transfers::BuildTransferFacilityScene},
        {SceneType::TRANSFER_SEARCH_FOR_PLAYERS, &screens::facilities_transfers::BuildTransferSearchScene},
        {SceneType::TRANSFER_SEND_SCOUT, &screens::facilities_transfers::BuildTransferSendScoutScene},
        {SceneType::PLACE_BID, &screens::facilities_transfers::BuildPlaceBidScene},
        {SceneType::TRAINING_DETAILS, &screens::facilities_transfers::BuildTrainingDetailsScene},
        {SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW, &screens::facilities_transfers::BuildAcademyPlayerRecruitScene},
        {SceneType::LEAGUE, &screens::league::BuildLeagueScene},
        {SceneType::CHALLENGE, &screens::challenge::BuildChallengeScene},
        {SceneType::PREPARATION, &screens::match::preparation::BuildPreparationScene},
        {SceneType::MATCH_CARD_SELECTION, &screens::match::card_selection::BuildMatchCardSelectionScene},
        {SceneType::MATCH_OPPONENT_INFO, &screens::match::opponent_info::BuildMatchOpponentInfoScene},
        {SceneType::MATCH_RESULT, &screens::match::result::BuildMatchResultScene},
        {SceneType::PLAYER_DETAILS, +[](engine::Scene& s) { screens::squad::BuildPlayerDetailsScene(s); }},
        {SceneType::PLAYER_TRAIT_INFO, &screens::squad::BuildPlayerTraitInfoScene},
        {SceneType::MANAGER_LEVEL, &screens::rewards::BuildManagerLevelScene},
        {SceneType::SEASON_PASS, &screens::rewards::BuildSeasonPassScene},
        {SceneType::SEASON_PASS_DETAILS, &screens::rewards::BuildSeasonPassDetailsScene},
        {SceneType::SOCIAL_DIALOG, &screens::social::BuildSocialDialogScene},
        {SceneType::SOCIAL_FRIEND_PANEL, &screens::social::BuildSocialFriendPanelScene},
        {SceneType::GIF_SELECTOR, &screens::social::BuildGifSelectorScene},
        {SceneType::INBOX, &screens::inbox::BuildInboxScene},
        {SceneType::PROFILE, &screens::profile::BuildProfileScene},
        {SceneType::PACK_OPENING, &screens::rewards::BuildPackOpeningScene},
        {SceneType::DAILY_LOGIN_REWARD, &screens::rewards::BuildDailyLoginRewardScene},
        {SceneType::DAILY_SPIN, &screens::rewards::BuildDailySpinScene},
        {SceneType::ITEM_VIEWER, &screens::rewards::BuildItemViewerScene},
        {SceneType::SPECIAL_SHOP_OFFER, &screens::rewards::BuildShopOfferScene},
        {SceneType::GENERIC_POPUP, +[](engine::Scene& s) { screens::account::generic_popup::BuildGenericPopupScene(s); }},
        {SceneType::RENAME_CLUB, +[](engine::Scene& s) { screens::account::rename_club::BuildRenameClubScene(s); }},
        {SceneType::SETTINGS, +[](engine::Scene& s) {
             screens::account::settings::BuildSettingsScene(s, {SUPPORT_ADDRESS, "0.0.0"});
         }},
    };
    return all;
}

std::vector<SceneType> CoreScreens() {
    std::vector<SceneType> core;
    for (const Screen& screen : Screens()) {
        if (IsCoreScene(screen.type)) core.push_back(screen.type);
    }
    return core;
}

// The frame's boundaries that catch what their callee raised: the scene
// hooks and loads, the pointer and text handlers, routines, main-thread jobs,
// timed actions, layout and signal listeners, and the data layer's callbacks
// into the screens. An error caught there escaped the code that made it.
constexpr std::string_view FRAME_BOUNDARIES[] = {
    "Wake", "Enable", "Start", "Update", "FixedTick", "LateUpdate", "Disable", "Destroy", "TreePlaceChanged", "Load",
    "PointerDown", "PointerUp", "PointerClick", "PointerEnter", "PointerExit", "BeginDrag", "Drag", "EndDrag", "Drop",
    "FocusGained", "FocusLost", "TextTyped", "Backspace", "Submit", "Cancel", "Routine", "MainThreadQueue",
    "TimedActions", "RectSizeChanged", "Signal", "RunQueuedCallbacks"};

bool AtFrameBoundary(const std::string& line) {
    return std::any_of(std::begin(FRAME_BOUNDARIES), std::end(FRAME_BOUNDARIES), [&line](std::string_view where) {
        return line.size() > where.size() && line.compare(0, where.size(), where) == 0 &&
               line.compare(where.size(), 17, " caught exception") == 0;
    });
}

// Lines of errors that escaped to a frame's boundary; `contained` counts the
// errors the code caught and logged itself (a failed request body, a value
// left uncalculated) by where they were caught and what was raised.
std::vector<std::string> EscapedErrors(std::map<std::string, int>* contained = nullptr) {
    std::vector<std::string> escaped;
    for (std::string& line : LogCapture::Instance().AtLeast(LogLevel::ERROR)) {
        if (line.find("caught exception") == std::string::npos) continue;
        if (AtFrameBoundary(line)) {
            escaped.push_back(std::move(line));
        } else if (contained != nullptr) {
            // Up to the raised error's message, which names ids.
            ++(*contained)[line.substr(0, line.find('\'', line.find("caught exception")))];
        }
    }
    return escaped;
}

// The screens over a signed-in account's local world, as the client holds
// them: the scene handling, transition and popup managers with the shipped
// terms and a recording status policy, every screen's own scene loaded.
class RandomInputTest : public ::testing::TestWithParam<SceneType> {
public:
    RandomInputTest() {
        for (const Screen& screen : Screens()) {
            const std::string name(SceneName(screen.type));
            engine.Engine().RegisterScene(name, screen.build);
            const auto load = engine.Engine().LoadSceneAdditive(name);
            EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); })) << name;
        }
    }
    ~RandomInputTest() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Until no transition, request or answer is left; a screen's load may
    // hold its transition until it gives up on its requests.
    void Settle() {
        world.Settle([this] { engine.Frame(); });
        const int frames = static_cast<int>(STUCK_AFTER.Ticks() / test_kit::engine::HeadlessEngine::DEFAULT_FRAME.Ticks());
        EXPECT_TRUE(engine.RunUntil([this] { return !transitions.IsInTransition(); }, frames));
        world.Settle([this] { engine.Frame(); });
        EXPECT_TRUE(test_kit::game::RunUntilRequestsSettle(engine));
    }

    RandomInputSettings settings = RandomInputSettings::FromEnvironment({.seed = 20270101, .events = 300});
    // The player widgets' counters keep their last values there.
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::localization::LocalizationManager& terms = *managers.AddComponent<shell::localization::LocalizationManager>();
    shell::scenes::SceneHandlingManager& handling = *managers.AddComponent<shell::scenes::SceneHandlingManager>();
    shell::scenes::TransitionManager& transitions = *managers.AddComponent<shell::scenes::TransitionManager>();
    shell::popups::GenericPopupDialogManager& popups = *managers.AddComponent<shell::popups::GenericPopupDialogManager>();
    test_kit::game::FakeStatusPolicy policy;
};

TEST_P(RandomInputTest, NoErrorEscapesAFrame) {
    const SceneType start = GetParam();
    const std::string name(SceneName(start));
    test_kit::local_service::VariedAnswers answers(world.Service(), settings.seed);
    LogCapture::Instance().Clear();
    transitions.TransitionToScene(start);
    Settle();
    ASSERT_EQ(transitions.CurrentSceneType(), start);

    RandomInput input(engine, settings.seed);
    std::vector<SceneType> reached{start};
    platform::time::TimeSpan transitionSince = engine.Loop().TimeSinceStart();
    const std::vector<SceneType> core = CoreScreens();
    for (int i = 0; i < settings.events; ++i) {
        // Now and then through another core screen and back: the screen reads
        // anew (other answers) after input may have left it with nothing to tap.
        if (i > 0 && i % REOPEN_EVENTS == 0) {
            const SceneType other = core[static_cast<std::size_t>(i / REOPEN_EVENTS) % core.size()];
            if (other != start) transitions.TransitionToScene(other);
            transitions.TransitionToScene(start);
        }
        input.PlayNext();
        // The answers land before the next event, so that a seed plays the same run again.
        // (no frame owns the pump here: the test ticks it, without moving time).
        EXPECT_TRUE(world.Loop().WaitUntil(&test_kit::local_service::LocalWorld::Idle)) << name << ": event #" << i;
        engine.Frame();
        if (!transitions.IsInTransition()) {
            transitionSince = engine.Loop().TimeSinceStart();
        } else if (engine.Loop().TimeSinceStart() - transitionSince > STUCK_AFTER) {
            ADD_FAILURE() << name << ": event #" << i << " of seed " << settings.seed << " left a transition to "
                          << SceneName(transitions.Stack().empty() ? start : transitions.Stack().back().sceneType)
                          << " that never ends\nthe events before it:\n" << input.Tail(8)
                          << "the last answers:\n" << answers.Tail(12) << "again: KLD_RANDOM_INPUT_SEED=" << settings.seed
                          << " --gtest_filter=*RandomInput*/" << name;
            break;
        }
        const SceneType top = transitions.Stack().empty() ? start : transitions.Stack().back().sceneType;
        if (std::find(reached.begin(), reached.end(), top) == reached.end()) reached.push_back(top);
        const std::vector<std::string> escaped = EscapedErrors();
        if (!escaped.empty()) {
            ADD_FAILURE() << name << ": event #" << i << " of seed " << settings.seed << " let an error escape: "
                          << escaped.front() << "\nthe events before it:\n" << input.Tail(8)
                          << "the last answers:\n" << answers.Tail(12)
                          << "again: KLD_RANDOM_INPUT_SEED=" << settings.seed
                          << " --gtest_filter=*RandomInput*/" << name;
            break;
        }
    }
    Settle();
    EXPECT_TRUE(EscapedErrors().empty()) << name << " (seed " << settings.seed << "), settling: " << EscapedErrors().front();

    std::map<std::string, int> contained;
    EscapedErrors(&contained);
    std::string caught;
    for (const auto& [where, count] : contained) caught += "\n  " + std::to_string(count) + " x " + where;
    std::string names;
    for (const SceneType type : reached) names += " " + std::string(SceneName(type));
    std::string counts;
    for (const auto& [variation, count] : answers.Counts()) {
        counts += " " + std::string(test_kit::local_service::VariationName(variation)) + "=" + std::to_string(count);
    }
    std::cout << "[random input] " << name << ": " << input.Played().size() << " events, seed " << settings.seed
              << ", reached" << names << "; answers" << counts << "; errors caught and logged by their code:" << caught << std::endl;
}

// What the runs count: an error a hook raised, not one its code caught.
TEST(EscapedErrorsTest, OnlyWhatAFrameBoundaryCaughtCountsAsEscaped) {
    LogCapture::Instance().Clear();
    test_kit::engine::HeadlessEngine engine;
    auto recorder = std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());
    auto& thrower = *engine.BaseScene().CreateObject("Thrower").AddComponent<test_kit::engine::RecordingComponent>(recorder);
    common::logging::Logger::LogException(std::runtime_error("kept"), "a value left uncalculated");
    std::map<std::string, int> contained;
    EXPECT_TRUE(EscapedErrors(&contained).empty());
    EXPECT_EQ(contained.size(), 1U);

    thrower.On("Update", [](auto&) { throw std::runtime_error("boom"); });
    engine.RunFrames(2);
    const std::vector<std::string> escaped = EscapedErrors();
    ASSERT_FALSE(escaped.empty());
    EXPECT_NE(escaped.front().find("boom"), std::string::npos) << escaped.front();
}

INSTANTIATE_TEST_SUITE_P(CoreScreens, RandomInputTest, ::testing::ValuesIn(CoreScreens()),
                         [](const auto& info) { return std::string(SceneName(info.param)); });

}  // namespace
}  // namespace game::app
