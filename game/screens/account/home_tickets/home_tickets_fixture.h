#pragma once
// The fixtures of the home-ticket carousel tests: the carousel on a small
// test scene (the carousel added to the scene's root, an upcoming-match
// stand-in under page 0) over the shell's scene handling and transition
// managers, with placeholder scenes for what the tickets open; a recording
// status policy, a memory preference store and the loop's manual clock.
// The service fixture runs the data layer's own requests against the
// loopback services. The cases are split over several files so that no
// one unit takes too much memory to compile under the sanitizers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/cache/last_finished_league_match_data.h"
#include "client_data/tickets/records/snooze_data_container.h"
#include "client_data/tracker/running_requests.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/tickets/records/ticket_data_container.h"
#include "client_data/transfer/containers/scout_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/scene.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/account/home_tickets/home_ticket_data_controller.h"
#include "game/screens/account/home_tickets/home_ticket_requests.h"
#include "game/screens/account/home_tickets/home_ticket_scene.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/tickets/home_tickets.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/ticket.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/inventory/card_records.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/facility_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/region_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/ticket_config.h"
#include "testing/player_data/record_makers.h"

namespace game::screens::account::home_tickets::test {

using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using test_kit::game::ScriptedRequest;
using Ticket = client_data::tickets::records::TicketDataContainer;
using TicketType = Ticket::TicketType;
using FacilityType = Ticket::FacilityType;
using ArenaUpgradeType = Ticket::ArenaUpgradeType;
using Id = HomeTicketRequests::Id;
using R = HomeTicketRequests;
namespace md = test_kit::match_data;
namespace pd = test_kit::player_data;

inline const std::string kScene = "LEAGUE";
inline const std::string kContent = kScene + ":Root/TicketContainer/Carousel/Content/";

// The test scene: the root with its canvas, scene root and the carousel, the
// upcoming-match stand-in in its own group.
inline void BuildTestScene(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    // Phone-sized, so a whole ticket fits on screen.
    root.AddComponent<engine::Canvas>()->SetReferenceSize({1080.0F, 1920.0F});
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    engine::SceneObject& upcoming = root.CreateChild("UpcomingMatch");
    auto& group = *upcoming.AddComponent<engine::GroupVisibility>();
    AddHomeTicketCarousel(root, root, group);
    root.SetActive(true);
}

// A fixture with a headless loop of its own, for the scripted requests.
class LoopTest : public ::testing::Test {
protected:
    test_kit::client_data::HeadlessLoop loop;
};

// The carousel's scene over the shell's scene handling and transition
// managers on `Base`'s loop, with the helpers of both fixtures.
template <class Base>
class CarouselTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine.emplace(this->loop);
        managers = &engine->BaseScene().CreateObject("Managers");
        events = managers->AddComponent<framework::core::app_events::EventManager>();
        managers->AddComponent<shell::localization::LocalizationManager>();
        managers->AddComponent<shell::references::ImageReferenceManager>();
        screens.emplace(*engine, *managers,
                        std::vector<SceneType>{SceneType::PLAYER, SceneType::TEAM, SceneType::ARENA,
                                               SceneType::FACILITY_UPGRADE, SceneType::TRANSFER_FACILITY,
                                               SceneType::REWARD, SceneType::ACADEMY_FACILITY,
                                               SceneType::TRAINING_FACILITY, SceneType::MATCH_SUMMARY},
                        shell::popups::PopupScreens::SceneBuilder{}, std::vector<SceneType>{SceneType::LEAGUE});
        pointer.emplace(*engine);
        engine->Engine().RegisterScene(kScene, BuildTestScene);
        const auto load = engine->Engine().LoadSceneAdditive(kScene);
        ASSERT_TRUE(engine->RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<HomeTicketDataController>(engine->Engine(), kScene + ":Root");
        ASSERT_NE(controller, nullptr);
        snap = test_kit::engine::FindComponent<toolkit::scroll::ScrollSnap>(engine->Engine(),
                                                                           kScene + ":Root/TicketContainer/Carousel");
        group = test_kit::engine::FindComponent<engine::GroupVisibility>(engine->Engine(), kScene + ":Root/UpcomingMatch");
        ASSERT_NE(snap, nullptr);
        ASSERT_NE(group, nullptr);
    }
    void TearDown() override {
        DropScene();
        Base::TearDown();
    }
    // The scenes go before the data layer's fixture ends.
    void DropScene() {
        pointer.reset();
        screens.reset();
        engine.reset();
    }

    // Answers the scripted requests sent so far; whether there were any.
    virtual bool AnswerScripted() { return false; }

    // Frames until nothing is left to answer or running and no transition
    // runs, `quietFrames` in a row (a request group starts its requests a
    // frame or more after the one before it answered).
    void Settle() {
        const int frames = quietFrames;
        int quiet = 0;
        ASSERT_TRUE(engine->RunUntil([&] {
            this->loop.Pump().Tick();
            const bool any = AnswerScripted();
            const bool busy = any || screens->transitions.IsInTransition() ||
                              client_data::tracker::RunningRequestCount() != 0;
            quiet = busy ? 0 : quiet + 1;
            return quiet >= frames;
        }));
    }
    // Opens the scene, or loads it again when it is open.
    void Open() {
        if (screens->transitions.CurrentSceneType() == SceneType::LEAGUE) {
            controller->RefreshTickets();
        } else {
            screens->transitions.TransitionToScene(SceneType::LEAGUE);
        }
        Settle();
    }
    void Reload() {
        controller->RefreshTickets();
        Settle();
    }
    bool Expanded() {
        const auto* container = test_kit::engine::Find(engine->Engine(), kScene + ":Root/TicketContainer");
        return container != nullptr && container->IsActiveSelf();
    }
    // The names of the carousel's pages after page 0.
    std::vector<std::string> Pages() const {
        std::vector<std::string> names;
        const auto pages = snap->GetActiveChildren();
        for (std::size_t i = 1; i < pages.size(); ++i) names.push_back(pages[i]->Object().Name());
        return names;
    }
    views::tickets::HomeTicketBase* Page(int index) const {
        const auto pages = snap->GetActiveChildren();
        return std::size_t(index) < pages.size() ? pages[std::size_t(index)]->Object().GetComponent<views::tickets::HomeTicketBase>()
                                                 : nullptr;
    }
    // The text of `widget` on page `index`.
    std::string TextOnPage(int index, const std::string& widget) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(
            engine->Engine(), kContent + Pages().at(std::size_t(index - 1)) + "/" + widget);
        return text != nullptr ? text->Text() : "<none>";
    }
    // Shows the page and taps one of its buttons (by the page's own object:
    // pages of one kind share their name).
    void TapOnPage(int index, const std::string& button) {
        snap->SetTarget(index, true);
        engine->RunFrames(2);
        views::tickets::HomeTicketBase* view = Page(index);
        ASSERT_NE(view, nullptr);
        const engine::SceneObject* target = nullptr;
        for (const engine::SceneObject* child : view->Object().Children()) {
            if (child->Name() == button) target = child;
        }
        ASSERT_NE(target, nullptr) << button;
        const auto* rect = target->GetComponent<engine::LayoutRect>();
        ASSERT_NE(rect, nullptr);
        pointer->PressAt(rect->WorldRect().Center());
        pointer->Release();
        Settle();
    }
    PreferenceUtilities::TextList Snoozes() const {
        return PreferenceUtilities::GetPreference(PreferenceIdentifiers::SNOOZED_TICKETS());
    }
    const auto& Top() const { return screens->transitions.Stack().back(); }
    std::size_t Refused() const {
        return static_cast<std::size_t>(std::count_if(policy.Calls().begin(), policy.Calls().end(),
                                                      [](const auto& call) { return !call.status.IsSuccess(); }));
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    std::optional<test_kit::engine::HeadlessEngine> engine;
    engine::SceneObject* managers = nullptr;
    framework::core::app_events::EventManager* events = nullptr;
    std::optional<shell::popups::PopupScreens> screens;
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::FakeStatusPolicy policy;
    std::optional<test_kit::engine::Pointer> pointer;
    HomeTicketDataController* controller = nullptr;
    toolkit::scroll::ScrollSnap* snap = nullptr;
    engine::GroupVisibility* group = nullptr;
    int quietFrames = 3;
};

}  // namespace game::screens::account::home_tickets::test
