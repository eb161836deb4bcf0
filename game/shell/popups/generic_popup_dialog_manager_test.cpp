#include "game/shell/popups/generic_popup_dialog_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/localization/localization_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "testing/game/screen_scene.h"

namespace game::shell::popups {
namespace {

using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using scenes::SceneHandlingManager;
using scenes::TransitionManager;
using services::network::RequestStatus;
using services::network::RequestStatusCode;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// The scene handling, transition and popup managers on the base scene's
// managers object; HOME, the popups SETTINGS and PROFILE and the placeholder
// generic popup, each with one recording controller; HOME open.
class PopupScreens {
public:
    PopupScreens(test_kit::engine::HeadlessEngine& engine, engine::SceneObject& managers)
        : engine_(engine),
          handling(*managers.AddComponent<SceneHandlingManager>()),
          transitions(*managers.AddComponent<TransitionManager>()),
          popups(*managers.AddComponent<GenericPopupDialogManager>()) {
        for (const SceneType sceneType :
             {SceneType::HOME, SceneType::SETTINGS, SceneType::PROFILE, SceneType::GENERIC_POPUP}) {
            const std::string name(framework::core::scene_type::SceneName(sceneType));
            test_kit::game::LoadScreenScene(engine, recorder, name, {name}, false);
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
    Texts Stack() const {
        Texts types;
        for (const auto& entry : transitions.Stack()) types.emplace_back(framework::core::scene_type::SceneName(entry.sceneType));
        return types;
    }
    // The settings in the context of the popup on top.
    GenericPopupSettings TopSettings() const {
        GenericPopupSettings settings;
        const auto& context = transitions.Stack().back().dataContext;
        EXPECT_NE(context, nullptr);
        if (context != nullptr) {
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::GenericPopup::SETTINGS(), settings));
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
    framework::core::app_events::EventManager& events = *managers.AddComponent<framework::core::app_events::EventManager>();
};

class GenericPopupTest : public ::testing::Test, protected HeadlessManagers, public PopupScreens {
protected:
    GenericPopupTest() : PopupScreens(engine, managers) {}
};

// The same over the network manager, for its status policy.
class PopupStatusPolicyTest : public services::network::NetworkManagerFixture {
protected:
    PopupStatusPolicyTest() {
        Start();
        // The start-up's environment request ends here, not in flight at teardown.
        SettleStartUp();
        login->FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::NONE, nullptr);
        events->OnLoadingCompleted.Trigger();
    }

    PopupScreens screens{engine, managers};
};

TEST_F(GenericPopupTest, TheErrorPopupOpensAsItsOptionSaysWithOneOkButtonInTheErrorColour) {
    const struct {
        GenericTransitionOption option;
        Texts after;
    } cases[] = {
        {GenericTransitionOption::DEFAULT, {"HOME", "SETTINGS", "PROFILE", "GENERIC_POPUP"}},
        {GenericTransitionOption::CLOSE_SINGLE, {"HOME", "SETTINGS", "GENERIC_POPUP"}},
        {GenericTransitionOption::CLOSE_ALL, {"HOME", "GENERIC_POPUP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        Popups({SceneType::SETTINGS, SceneType::PROFILE});
        ASSERT_THAT(Stack(), ElementsAre("HOME", "SETTINGS", "PROFILE"));

        popups.OpenErrorPopup("error/header/title", "error/content/text", c.option);
        Settle();
        EXPECT_THAT(Stack(), ElementsAreArray(c.after));
        const GenericPopupSettings settings = TopSettings();
        EXPECT_EQ(settings.Top.Title, "error/header/title");
        EXPECT_THAT(TextsOf(settings), ElementsAre("error/content/text"));
        EXPECT_THAT(ButtonsOf(settings), ElementsAre("ok"));
        EXPECT_EQ(settings.Top.Gradient, toolkit::color::ColorDefinitions::GenericPopupErrorGradient);
        EXPECT_TRUE(settings.Overridable);

        // "ok" closes the popup and nothing else.
        Press(0);
        EXPECT_THAT(Stack(), ElementsAreArray(c.after.begin(), c.after.end() - 1));
        transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(GenericPopupTest, NoErrorPopupOpensWhileOneThatMayNotBeOverriddenShows) {
    GenericPopupSettings locked;
    locked.Top.Title = "general/locked";
    locked.Overridable = false;
    popups.OpenGenericPopupWithCustomTextAndSettings(locked);
    Settle();
    ASSERT_TRUE(popups.IsNonOverridablePopupShown());
    log.Clear();

    popups.OpenErrorPopup("error/header/title", "error/content/text");
    popups.OpenDefaultErrorPopup();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_EQ(TopSettings().Top.Title, "general/locked");
    EXPECT_EQ(log.At(LogLevel::INFORMATION).size(), 2U);
    EXPECT_THAT(log.At(LogLevel::INFORMATION).front(),
                ::testing::HasSubstr("Error popup \"error/header/title\" / \"error/content/text\" dropped"));

    // Once it is closed, error popups open again.
    transitions.ClosePopup();
    Settle();
    popups.OpenDefaultErrorPopup();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_EQ(TopSettings().Top.Title, "error/header/something_went_wrong");
}

TEST_F(GenericPopupTest, AGenericPopupKeepsItsButtonsInOrderAndAButtonOnlyRunsItsCallback) {
    Texts pressed;
    popups.OpenGenericPopup("general/question", "general/choose",
                            {{"general/first", {}, [&] { pressed.push_back("first"); }},
                             {"general/second", {}, [&] { pressed.push_back("second"); }}});
    Settle();
    const GenericPopupSettings settings = TopSettings();
    EXPECT_THAT(ButtonsOf(settings), ElementsAre("general/first", "general/second"));
    EXPECT_THAT(TextsOf(settings), ElementsAre("general/choose"));

    Press(1);
    EXPECT_THAT(pressed, ElementsAre("second"));
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
}

TEST_F(GenericPopupTest, AGenericPopupWithoutButtonsGetsAnOkButtonThatClosesIt) {
    popups.OpenGenericPopup("general/title", "general/text", {});
    Settle();
    EXPECT_THAT(ButtonsOf(TopSettings()), ElementsAre("ok"));
    Press(0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
}

TEST_F(GenericPopupTest, CustomSettingsGetTheTitleAndTextAndAnOkButtonWhenTheyHaveNone) {
    int backgroundClicks = 0;
    GenericPopupSettings custom;
    custom.OnBackgroundClicked = [&] { ++backgroundClicks; };
    custom.CheckTriggeredContentOnClose = true;
    popups.OpenGenericPopupWithCustomSettings("general/title", "general/text", custom);
    Settle();
    GenericPopupSettings settings = TopSettings();
    EXPECT_EQ(settings.Top.Title, "general/title");
    EXPECT_THAT(TextsOf(settings), ElementsAre("general/text"));
    EXPECT_THAT(ButtonsOf(settings), ElementsAre("ok"));
    EXPECT_TRUE(settings.CheckTriggeredContentOnClose);
    // Carried for the popup scene to call.
    settings.OnBackgroundClicked();
    EXPECT_EQ(backgroundClicks, 1);
}

TEST_F(PopupStatusPolicyTest, TheStatusPolicyOpensTheErrorPopupAndTheReloadPopup) {
    EXPECT_FALSE(network->HandleRequestStatus(RequestStatus(RequestStatusCode::TooManyPlayersInTeam)));
    screens.Settle();
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    GenericPopupSettings settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "error/header/team_size_restriction");
    EXPECT_THAT(screens.TextsOf(settings), ElementsAre("error/content/too_many_players"));
    EXPECT_THAT(screens.ButtonsOf(settings), ElementsAre("ok"));
    screens.recorder->Clear();
    screens.Press(0);
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    EXPECT_THAT(screens.recorder->Texts(), ::testing::Not(::testing::Contains("HOME.LoadContent")));

    // Any other code: the reload popup, closing every other popup.
    screens.Popups({SceneType::SETTINGS, SceneType::PROFILE});
    EXPECT_FALSE(network->HandleRequestStatus(RequestStatus(RequestStatusCode::HttpInternalServerError)));
    screens.Settle();
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "error/header/something_went_wrong");
    EXPECT_THAT(screens.TextsOf(settings), ElementsAre("error/content/please_try_again"));
    EXPECT_THAT(screens.ButtonsOf(settings), ElementsAre("error/reload"));

    screens.recorder->Clear();
    screens.Press(0);
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    EXPECT_THAT(screens.recorder->Texts(), ::testing::Contains("HOME.LoadContent"));
}

TEST_F(PopupStatusPolicyTest, OnceThePopupManagerIsGoneThePolicyNoLongerCallsIt) {
    engine::DestroyNow(screens.popups);
    log.Clear();
    EXPECT_FALSE(network->HandleRequestStatus(RequestStatus(RequestStatusCode::TooManyPlayersInTeam)));
    screens.Settle();
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    EXPECT_THAT(log.At(LogLevel::INFORMATION),
                ::testing::Contains("Status popup: error/header/team_size_restriction / error/content/too_many_players"));
}

TEST_F(PopupStatusPolicyTest, EveryTermThePolicyAndThePopupsShowIsInTheEnglishTable) {
    auto& localization = *managers.AddComponent<localization::LocalizationManager>();
    Texts terms;
    const auto collect = [&] {
        screens.Settle();
        const GenericPopupSettings settings = screens.TopSettings();
        terms.push_back(settings.Top.Title);
        for (const std::string& text : screens.TextsOf(settings)) terms.push_back(text);
        for (const std::string& text : screens.ButtonsOf(settings)) terms.push_back(text);
    };
    for (const RequestStatusCode code : {RequestStatusCode::TooManyPlayersInTeam, RequestStatusCode::TooFewPlayersInTeam,
                                         RequestStatusCode::HttpInternalServerError}) {
        network->HandleRequestStatus(RequestStatus(code));
        collect();
    }
    screens.popups.OpenDefaultErrorPopup();
    collect();
    log.Clear();
    for (const std::string& term : terms) EXPECT_NE(localization.GetTerm(term), term);
    EXPECT_THAT(log.AtLeast(LogLevel::WARNING), IsEmpty());
}

}  // namespace
}  // namespace game::shell::popups
