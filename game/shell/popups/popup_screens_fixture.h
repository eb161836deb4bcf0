#pragma once
// Headless screens for the popup tests: the scene handling, transition and
// popup managers over placeholder scenes, alone or over the network manager
// for its status policy.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "engine/layout/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "testing/engine/place.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"

namespace game::shell::popups {

// The scene handling, transition and popup managers on the base scene's
// managers object; HOME and SHOP, the popups SETTINGS and PROFILE and the
// generic popup, each with one recording controller, or the generic popup's
// own scene when a builder is given; HOME open.
class PopupScreens {
public:
    using DataContextIdentifiers = framework::core::identifiers::DataContextIdentifiers;
    using SceneHandlingManager = scenes::SceneHandlingManager;
    using SceneType = framework::core::scene_type::SceneType;
    using TransitionManager = scenes::TransitionManager;
    using SceneBuilder = std::function<void(engine::Scene&)>;

    // `more`: further placeholder scenes; `genericPopup`: the builder of the
    // generic popup's scene in place of the placeholder; `own`: scene types
    // the test loads itself, left without a placeholder.
    PopupScreens(test_kit::engine::HeadlessEngine& engine, engine::SceneObject& managers,
                 const std::vector<SceneType>& more = {}, SceneBuilder genericPopup = {},
                 const std::vector<SceneType>& own = {})
        : engine_(engine),
          handling(*managers.AddComponent<SceneHandlingManager>()),
          transitions(*managers.AddComponent<TransitionManager>()),
          popups(*managers.AddComponent<GenericPopupDialogManager>()) {
        std::vector<SceneType> sceneTypes = {SceneType::HOME, SceneType::SHOP, SceneType::SETTINGS,
                                             SceneType::PROFILE};
        if (!genericPopup) sceneTypes.push_back(SceneType::GENERIC_POPUP);
        sceneTypes.insert(sceneTypes.end(), more.begin(), more.end());
        for (const SceneType sceneType : sceneTypes) {
            if (std::find(own.begin(), own.end(), sceneType) != own.end()) continue;
            const std::string name(framework::core::scene_type::SceneName(sceneType));
            test_kit::game::LoadScreenScene(engine, recorder, name, {name}, false);
        }
        if (genericPopup) {
            const std::string name(framework::core::scene_type::SceneName(SceneType::GENERIC_POPUP));
            engine.Engine().RegisterScene(name, std::move(genericPopup));
            const auto load = engine.Engine().LoadSceneAdditive(name);
            EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
        // As a popup's scene does: the screen beneath stays shown and loaded.
        handling.GetSceneRoot(SceneType::GENERIC_POPUP)->keepSceneUnderActive = true;
        transitions.TransitionToScene(SceneType::HOME);
        Settle();
    }

    void Settle() {
        ASSERT_TRUE(engine_.RunUntil([&] { return !transitions.IsInTransition(); }));
    }
    void Popups(const std::vector<SceneType>& popupTypes) {
        for (const SceneType popup : popupTypes) transitions.OpenPopup(popup);
        Settle();
    }
    using Texts = std::vector<std::string>;

    Texts Stack() const {
        Texts types;
        for (const auto& entry : transitions.Stack())
            types.emplace_back(framework::core::scene_type::SceneName(entry.sceneType));
        return types;
    }
    // The settings in the context of the popup on top.
    GenericPopupSettings TopSettings() const {
        GenericPopupSettings settings;
        const auto& context = transitions.Stack().back().dataContext;
        EXPECT_NE(context, nullptr);
        if (context != nullptr) {
            EXPECT_TRUE(
                context->TryGet(DataContextIdentifiers::GenericPopup::SETTINGS(), settings));
        }
        return settings;
    }
    static Texts TextsOf(const GenericPopupSettings& settings) {
        Texts texts;
        for (const auto& item : settings.Content) {
            const auto* text = std::get_if<GenericPopupSettings::TextContent>(&item);
            texts.push_back(text != nullptr ? text->Text : "<not a text>");
        }
        return texts;
    }
    static Texts ButtonsOf(const GenericPopupSettings& settings) {
        Texts texts;
        for (const auto& button : settings.Buttons) texts.push_back(button.Text);
        return texts;
    }
    void Press(std::size_t button) {
        const GenericPopupSettings settings = TopSettings();
        ASSERT_LT(button, settings.Buttons.size());
        settings.Buttons[button].Callback();
        Settle();
    }

private:
    test_kit::engine::HeadlessEngine& engine_;

public:
    std::shared_ptr<test_kit::engine::HookRecorder> recorder =
        std::make_shared<test_kit::engine::HookRecorder>(engine_.Loop());
    SceneHandlingManager& handling;
    TransitionManager& transitions;
    GenericPopupDialogManager& popups;
};

// The engine and the event manager, made before the screens.
struct HeadlessManagers {
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::engine::HeadlessEngine engine;
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
};

// Views over the popup screens, for views that open popups: the shipped
// terms, a canvas root for the views and their parts made by name.
class PopupViewTest : public ::testing::Test, protected HeadlessManagers, public PopupScreens {
public:
    using SceneObject = engine::SceneObject;

    // `more`: further placeholder scenes.
    explicit PopupViewTest(const std::vector<SceneType>& more = {}) : PopupScreens(engine, managers, more) {
        managers.AddComponent<localization::LocalizationManager>();
        root.AddComponent<engine::Canvas>();
    }

    // Half-transparent grey, so that kept alphas show.
    engine::Image& Image(SceneObject& parent, const std::string& name) {
        return test_kit::engine::AddImage(parent, name, engine::Color{0.5F, 0.5F, 0.5F, 0.5F}, {0, 0, 10, 10});
    }
    engine::TextLabel& Text(SceneObject& parent, const std::string& name) {
        return *parent.CreateChild(name).AddComponent<engine::TextLabel>();
    }

    SceneObject& root = engine.BaseScene().CreateObject("Canvas");
};

// The same over the network manager, for its status policy.
class PopupStatusPolicyTest : public services::network::NetworkManagerFixture {
protected:
    // `more`: further placeholder scenes; `genericPopup`: the generic
    // popup's own scene in place of the placeholder.
    explicit PopupStatusPolicyTest(
        const std::vector<framework::core::scene_type::SceneType>& more = {},
        PopupScreens::SceneBuilder genericPopup = {})
        : screens(engine, managers, more, std::move(genericPopup)) {
        Start();
        // The start-up's environment request ends here, not in flight at teardown.
        SettleStartUp();
        login->FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::NONE, nullptr);
        events->OnLoadingCompleted.Trigger();
    }

    PopupScreens screens;
};

}  // namespace game::shell::popups
