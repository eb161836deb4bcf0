/*
 * Drives the popup manager over a headless scene stack and checks what each way of opening a
 * generic popup leaves behind: the order of the stack, the settings the top popup carries and the
 * effect of its buttons. The cases share one cycle: open, Settle, read Stack and TopSettings,
 * Press a button by its index, read the stack again. The GenericPopupTest cases call the manager
 * directly; the PopupStatusPolicyTest cases mostly come in through the network manager's
 * HandleRequestStatus. Texts are compared as term keys, and the last test looks the collected keys
 * up in the localization table.
 */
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
#include "game/shell/popups/popup_panel.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "testing/engine/fake_device_services.h"
#include "testing/game/screen_scene.h"

namespace game::shell::popups {
namespace {

using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using engine::SceneObject;
using scenes::SceneHandlingManager;
using scenes::TransitionManager;
using services::network::RequestStatus;
using services::network::RequestStatusCode;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// The order of the bases matters: C++ constructs them as listed, and PopupScreens is built from
// the engine and managers of HeadlessManagers, which must exist by then.
class GenericPopupTest : public ::testing::Test, protected HeadlessManagers, public PopupScreens {
protected:
    GenericPopupTest() : PopupScreens(engine, managers) {}
};


// The stack each transition option leaves when a generic popup opens over
// SETTINGS and PROFILE.
const struct OptionCase {
    GenericTransitionOption option;
    // Scene names from bottom to top. The generic popup is the last entry, so a test drops it with
    // end() - 1 to get what lies beneath: for CLOSE_SINGLE that is HOME, SETTINGS.
    Texts after;
} kOptionCases[] = {
    {GenericTransitionOption::DEFAULT, {"HOME", "SETTINGS", "PROFILE", "GENERIC_POPUP"}},
    {GenericTransitionOption::CLOSE_SINGLE, {"HOME", "SETTINGS", "GENERIC_POPUP"}},
    {GenericTransitionOption::CLOSE_ALL, {"HOME", "GENERIC_POPUP"}},
};

TEST_F(GenericPopupTest, TheErrorPopupOpensAsItsOptionSaysWithOneOkButtonInTheErrorColour) {
    for (const OptionCase& c : kOptionCases) {
        // Adds the option's number to a failure message, since the three rounds share the same
        // lines: 0 is DEFAULT, 1 CLOSE_SINGLE, 2 CLOSE_ALL.
        SCOPED_TRACE(static_cast<int>(c.option));
        Popups({SceneType::SETTINGS, SceneType::PROFILE});
        // An ASSERT, because the expected stacks hold only from this start; it leaves the whole
        // test, so the remaining options are skipped too.
        ASSERT_THAT(Stack(), ElementsAre("HOME", "SETTINGS", "PROFILE"));

        popups.OpenErrorPopup("error/header/title", "error/content/text", c.option);
        Settle();
        EXPECT_THAT(Stack(), ElementsAreArray(c.after));
        const GenericPopupSettings settings = TopSettings();
        EXPECT_EQ(settings.Top.Title, "error/header/title");
        EXPECT_THAT(TextsOf(settings), ElementsAre("error/content/text"));
        EXPECT_THAT(ButtonsOf(settings), ElementsAre("ok"));
        EXPECT_EQ(settings.Top.Gradient, toolkit::color::ColorDefinitions::GenericPopupErrorGradient);
        // An error popup may itself be followed by another error popup; the next test covers the
        // opposite setting.
        EXPECT_TRUE(settings.Overridable);

        // "ok" closes the popup and nothing else.
        Press(0);
        // Scenes closed by the option do not come back: after CLOSE_ALL, "ok" leaves HOME alone,
        // not SETTINGS and PROFILE.
        EXPECT_THAT(Stack(), ElementsAreArray(c.after.begin(), c.after.end() - 1));
        // Each round has to end on HOME, or the next one would build its popups on top of these
        // leftovers.
        transitions.CloseAllPopups();
        Settle();
    }
}

// While the locked popup shows, an error popup is dropped with a log entry, not queued: after the
// lock is closed, a new call is made to get one.
TEST_F(GenericPopupTest, NoErrorPopupOpensWhileOneThatMayNotBeOverriddenShows) {
    GenericPopupSettings locked;
    locked.Top.Title = "general/locked";
    locked.Overridable = false;
    popups.OpenGenericPopupWithCustomTextAndSettings(locked);
    Settle();
    ASSERT_TRUE(popups.IsNonOverridablePopupShown());
    // Drops what opening the locked popup may have logged, so that the count below covers the two
    // refused calls alone.
    log.Clear();

    popups.OpenErrorPopup("error/header/title", "error/content/text");
    popups.OpenDefaultErrorPopup();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    // The stack names only the scene, and an error popup would use the same one; the title proves
    // that the locked popup is still the one showing.
    EXPECT_EQ(TopSettings().Top.Title, "general/locked");
    // One entry for each refused call: OpenErrorPopup first, then OpenDefaultErrorPopup. The first
    // entry quotes the title and text that were dropped.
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
    // The empty braces leave a button's gradient unset, and IsTerm, not given, keeps its default
    // of true. Both callbacks write to the local list by reference, so it must outlive the popup's
    // use of them.
    popups.OpenGenericPopup("general/question", "general/choose",
                            {{"general/first", {}, [&] { pressed.push_back("first"); }},
                             {"general/second", {}, [&] { pressed.push_back("second"); }}});
    Settle();
    const GenericPopupSettings settings = TopSettings();
    EXPECT_THAT(ButtonsOf(settings), ElementsAre("general/first", "general/second"));
    EXPECT_THAT(TextsOf(settings), ElementsAre("general/choose"));

    Press(1);
    EXPECT_THAT(pressed, ElementsAre("second"));
    // The popup is still open because neither callback closes it; a caller who passes buttons has
    // to close the popup in the callback.
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
}

// The empty list is what brings in the "ok" button, and that button does close the popup, unlike
// buttons passed by the caller.
TEST_F(GenericPopupTest, AGenericPopupWithoutButtonsGetsAnOkButtonThatClosesIt) {
    popups.OpenGenericPopup("general/title", "general/text", {});
    Settle();
    EXPECT_THAT(ButtonsOf(TopSettings()), ElementsAre("ok"));
    Press(0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
}

TEST_F(GenericPopupTest, TheCommunityInvitationJoinsThroughTheDeviceAndHasNoJoinWithoutAnAddress) {
    // Has to stay in scope until the end of the test: the address opened by the join button is
    // read back from it.
    test_kit::engine::ScopedLinkOpener links;
    popups.OpenDiscordPopup();
    Settle();
    EXPECT_EQ(TopSettings().Top.Title, "popup/community/title");
    EXPECT_THAT(TextsOf(TopSettings()), ElementsAre("popup/community/text"));
    // No address has been set yet, so the join button is left out and closing is the sole choice.
    EXPECT_THAT(ButtonsOf(TopSettings()), ElementsAre("general/close"));
    Press(0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));

    // Set before the popup is opened again, since the second opening is the one expected to show
    // the join button. Close stays at index 0 and join is added at index 1.
    popups.communityInvitationAddress = "https://chat.example.com/invite";
    popups.OpenDiscordPopup();
    Settle();
    EXPECT_THAT(ButtonsOf(TopSettings()), ElementsAre("general/close", "general/join"));
    Press(1);
    EXPECT_THAT(links->Urls(), ElementsAre("https://chat.example.com/invite"));
    // Join does two things: it opens the address and also closes the popup.
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
}

TEST_F(GenericPopupTest, CustomSettingsGetTheTitleAndTextAndAnOkButtonWhenTheyHaveNone) {
    int backgroundClicks = 0;
    GenericPopupSettings custom;
    custom.OnBackgroundClicked = [&] { ++backgroundClicks; };
    // Set against its default of false, so that the check below can tell a carried value from a
    // reset one.
    custom.CheckTriggeredContentOnClose = true;
    // The settings hold no title, content or buttons here: the first two come from the arguments
    // and the "ok" button fills the empty list.
    popups.OpenGenericPopupWithCustomSettings("general/title", "general/text", custom);
    Settle();
    GenericPopupSettings settings = TopSettings();
    EXPECT_EQ(settings.Top.Title, "general/title");
    EXPECT_THAT(TextsOf(settings), ElementsAre("general/text"));
    EXPECT_THAT(ButtonsOf(settings), ElementsAre("ok"));
    EXPECT_TRUE(settings.CheckTriggeredContentOnClose);
    // Carried for the popup scene to call.
    settings.OnBackgroundClicked();
    // The callback read back from the popup counts in the local variable, which shows it is the
    // one that was given.
    EXPECT_EQ(backgroundClicks, 1);
}

TEST_F(GenericPopupTest, ConfirmClosesThePopupBeforeItsCallbackAndNoClosesItAlone) {
    for (const OptionCase& c : kOptionCases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        // What must remain once the popup has closed, whichever button was pressed.
        const Texts beneath(c.after.begin(), c.after.end() - 1);
        // Declared outside the inner loop so that the yes and no rounds add to one list; a
        // callback run by "no" would show up as a second entry.
        Texts confirmed;
        for (const bool yes : {true, false}) {
            Popups({SceneType::SETTINGS, SceneType::PROFILE});
            // The callback notes which scene is on top at the moment it runs. Under DEFAULT that
            // must be PROFILE; if it ran before the popup closed, it would note GENERIC_POPUP
            // instead. A callback may therefore open another popup without the confirm popup lying
            // in between.
            popups.OpenGenericConfirmPopup("general/question", "general/are_you_sure",
                                           [&] { confirmed.push_back(Stack().back()); }, c.option);
            Settle();
            ASSERT_THAT(Stack(), ElementsAreArray(c.after));
            const GenericPopupSettings settings = TopSettings();
            EXPECT_EQ(settings.Top.Title, "general/question");
            EXPECT_THAT(TextsOf(settings), ElementsAre("general/are_you_sure"));
            EXPECT_THAT(ButtonsOf(settings), ElementsAre("general/yes", "general/no"));

            // Yes is button 0 and no is button 1, the order checked just above.
            Press(yes ? 0 : 1);
            EXPECT_THAT(Stack(), ElementsAreArray(beneath));
            transitions.CloseAllPopups();
            Settle();
        }
        // Yes ran it once, with the popup already going; no ran nothing.
        EXPECT_THAT(confirmed, ElementsAre(beneath.back()));
    }
}

TEST_F(GenericPopupTest, TheBallAndCoinFormsCarryTheirHeaderAndFollowTheGenericPopup) {
    SceneObject& templates = engine.BaseScene().CreateObject("Templates");
    // Pairs each opening method with the template member it reads, as pointers to members, so that
    // one body tests both forms.
    const struct {
        const char* name;
        void (GenericPopupDialogManager::*open)(const std::string&, const std::string&,
                                                std::vector<GenericPopupSettings::ButtonOption>, GenericTransitionOption);
        PopupTemplate GenericPopupDialogManager::*header;
    } forms[] = {
        {"ball", &GenericPopupDialogManager::OpenGenericBallHeaderPopup, &GenericPopupDialogManager::ballHeaderTemplate},
        {"coin", &GenericPopupDialogManager::OpenGenericCoinHeaderPopup, &GenericPopupDialogManager::coinHeaderTemplate},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        SceneObject& header = templates.CreateChild(std::string(form.name) + "Header");
        // Parsed as popups.*(form.header), because the dot binds tighter than the .* operator. The
        // template must be set before the popup opens.
        popups.*form.header = PopupTemplate(header);
        Texts pressed;
        (popups.*form.open)("error/header/no_academy_players", "error/content/visit_academy",
                            {{"general/cancel", {}, [&] { pressed.push_back("cancel"); }},
                             {"general/go", toolkit::color::ColorDefinitions::GenericPopupConfirmGradient,
                              [&] { pressed.push_back("go"); }}},
                            GenericTransitionOption::DEFAULT);
        Settle();
        GenericPopupSettings settings = TopSettings();
        EXPECT_EQ(settings.Top.Title, "error/header/no_academy_players");
        // Compares addresses: the settings refer to the template object itself, and no copy has
        // been made at this point.
        EXPECT_EQ(settings.Top.Template.Get(), &header);
        EXPECT_THAT(TextsOf(settings), ElementsAre("error/content/visit_academy"));
        EXPECT_THAT(ButtonsOf(settings), ElementsAre("general/cancel", "general/go"));
        EXPECT_EQ(settings.Buttons[1].Gradient, toolkit::color::ColorDefinitions::GenericPopupConfirmGradient);
        Press(1);
        EXPECT_THAT(pressed, ElementsAre("go"));
        EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP")) << "a given button only runs its callback";
        // The "go" callback leaves the popup open, so it is closed here; otherwise the next one
        // would open on top of it and the final stack would not be HOME alone.
        transitions.ClosePopup();
        Settle();

        // Without buttons: "ok" closes it. Without the template: no header, one WARNING.
        popups.*form.header = PopupTemplate();
        // The WARNING check below matches the complete list, so earlier entries have to go first.
        log.Clear();
        (popups.*form.open)("general/title", "general/text", {}, GenericTransitionOption::DEFAULT);
        Settle();
        settings = TopSettings();
        // A missing template does not stop the popup: it opens with its title, text and button,
        // just without a header.
        EXPECT_FALSE(settings.Top.Template);
        EXPECT_THAT(ButtonsOf(settings), ElementsAre("ok"));
        EXPECT_THAT(log.At(LogLevel::WARNING),
                    ElementsAre("Generic Popup - No " + std::string(form.name) +
                                " header template: \"general/title\" opens without a header"));
        Press(0);
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
    }
}

TEST_F(GenericPopupTest, TheSettingsHeaderFormConfirmsOnlyByItsButton) {
    // The generic popup scene is framed by a panel, as the popup's scene is.
    handling.GetSceneRoot(SceneType::GENERIC_POPUP)->Object().AddComponent<PopupPanel>();
    SceneObject& header = engine.BaseScene().CreateObject("LogoutHeader");
    int confirmed = 0;
    // Opens the same form with a varying body text and confirms that it showed, so that each way
    // out below starts from HOME and GENERIC_POPUP.
    const auto open = [&](const std::string& text) {
        popups.OpenSettingsHeaderPopup("misc/logout", "misc/logout", PopupTemplate(header), text, [&] { ++confirmed; },
                                       toolkit::color::ColorDefinitions::GenericPopupErrorGradient);
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    };

    open("");
    GenericPopupSettings settings = TopSettings();
    EXPECT_EQ(settings.Top.Title, "misc/logout");
    EXPECT_EQ(settings.Top.Template.Get(), &header);
    EXPECT_THAT(TextsOf(settings), IsEmpty()) << "no body text";
    EXPECT_THAT(ButtonsOf(settings), ElementsAre("misc/logout"));
    EXPECT_EQ(settings.Buttons[0].Gradient, toolkit::color::ColorDefinitions::GenericPopupErrorGradient);
    // An ASSERT, since calling an empty std::function throws std::bad_function_call.
    ASSERT_TRUE(settings.OnBackgroundClicked);
    settings.OnBackgroundClicked();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));

    open("settings/popup/account_deletion_info");
    EXPECT_THAT(TextsOf(TopSettings()), ElementsAre("settings/popup/account_deletion_info"));
    // The second way out: the back key closes the popup, again without confirming.
    engine.PressBack();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_EQ(confirmed, 0) << "the background and the back key back out";

    open("");
    Press(0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    // Three openings, one confirmation. Pressing the button both runs the callback and closes the
    // popup, although this form's caller never closes it.
    EXPECT_EQ(confirmed, 1);
}

// This form passes the settings through as they are, so each field is compared with what was given
// and the untouched ones with their defaults.
TEST_F(GenericPopupTest, TheCustomFormCarriesTheUnlockedPopupOfTheManagerLevelsAsItIsGiven) {
    SceneObject& header = engine.BaseScene().CreateObject("ManagerTrackReward");
    Texts setUp;
    const auto text = [](std::string term, float size, SupportedFontStyles style, SupportedFonts font) {
        GenericPopupSettings::TextContent content;
        content.Text = std::move(term);
        content.FontSize = size;
        content.FontStyle = style;
        content.Font = font;
        return content;
    };
    GenericPopupSettings unlocked;
    unlocked.Overridable = false;
    unlocked.Top.Template = PopupTemplate(header);
    unlocked.Top.Gradient = VKDGradient("1E3C72", "2A5298", 0.0F);
    // Notes the name of the object it is called with, which lets the test recognise the callback
    // after it has been carried.
    unlocked.Top.SetupCallback = [&](SceneObject& copy) { setUp.push_back(copy.Name()); };
    unlocked.Content = {text("manager_level/unlocked", 48.0F, SupportedFontStyles::UpperCase, SupportedFonts::BOLD),
                        GenericPopupSettings::SpacerContent{32.0F},
                        text("4-4-2", 64.0F, SupportedFontStyles::UpperCase, SupportedFonts::BOLD),
                        GenericPopupSettings::SpacerContent{64.0F},
                        text("manager_level/unlocked_formation", 48.0F, SupportedFontStyles::Normal, SupportedFonts::DEMI_BOLD)};
    // The callback closes the popup itself, because a given button does nothing else; without it
    // the last check would still find GENERIC_POPUP.
    unlocked.Buttons = {{"general/ok", VKDGradient(), [this] { transitions.ClosePopup(); }}};
    popups.OpenGenericPopupWithCustomTextAndSettings(unlocked, GenericTransitionOption::DEFAULT);
    Settle();

    const GenericPopupSettings settings = TopSettings();
    EXPECT_FALSE(settings.Overridable);
    EXPECT_FALSE(settings.CheckTriggeredContentOnClose);
    EXPECT_FALSE(settings.ContentTriggersBackgroundClicked);
    EXPECT_FALSE(settings.OnBackgroundClicked);
    // No title was given and none is filled in, unlike in the forms that take a title argument.
    EXPECT_TRUE(settings.Top.Title.empty());
    EXPECT_EQ(settings.Top.Template.Get(), &header);
    EXPECT_EQ(settings.Top.Gradient, unlocked.Top.Gradient);
    ASSERT_TRUE(settings.Top.SetupCallback);
    settings.Top.SetupCallback(header);
    EXPECT_THAT(setUp, ElementsAre("ManagerTrackReward"));
    // Must come before the indexing below: reading Content[3] of a shorter vector is undefined
    // behaviour.
    ASSERT_EQ(settings.Content.size(), 5U);
    // std::get throws when the variant holds another type, so this also checks that spacers sit at
    // positions 1 and 3, in their original order.
    const std::vector<float> spacers = {std::get<GenericPopupSettings::SpacerContent>(settings.Content[1]).Size,
                                        std::get<GenericPopupSettings::SpacerContent>(settings.Content[3]).Size};
    EXPECT_THAT(spacers, ElementsAre(32.0F, 64.0F));
    // The text items sit at the even positions, between the spacers.
    for (const std::size_t index : {0U, 2U, 4U}) {
        SCOPED_TRACE(index);
        const auto& given = std::get<GenericPopupSettings::TextContent>(unlocked.Content[index]);
        const auto& carried = std::get<GenericPopupSettings::TextContent>(settings.Content[index]);
        EXPECT_EQ(carried.Text, given.Text);
        EXPECT_EQ(carried.FontSize, given.FontSize);
        EXPECT_EQ(carried.FontStyle, given.FontStyle);
        EXPECT_EQ(carried.Font, given.Font);
    }
    EXPECT_THAT(ButtonsOf(settings), ElementsAre("general/ok"));
    // A default gradient was passed explicitly, so the optional holds a value; an unset optional
    // would not compare equal to it.
    EXPECT_EQ(settings.Buttons[0].Gradient, VKDGradient());
    Press(0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
}

// Shows the two outcomes of a failed request: an error popup whose "ok" merely closes it, and a
// reload popup whose button loads HOME's content again. HandleRequestStatus returns false in both.
TEST_F(PopupStatusPolicyTest, TheStatusPolicyOpensTheErrorPopupAndTheReloadPopup) {
    EXPECT_FALSE(network->HandleRequestStatus(RequestStatus(RequestStatusCode::TooManyPlayersInTeam)));
    screens.Settle();
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    GenericPopupSettings settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "error/header/team_size_restriction");
    EXPECT_THAT(screens.TextsOf(settings), ElementsAre("error/content/too_many_players"));
    EXPECT_THAT(screens.ButtonsOf(settings), ElementsAre("ok"));
    // Clears what was recorded up to here, so that a HOME.LoadContent found afterwards can come
    // only from the press.
    screens.recorder->Clear();
    screens.Press(0);
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    EXPECT_THAT(screens.recorder->Texts(), ::testing::Not(::testing::Contains("HOME.LoadContent")));

    // Any other code: the reload popup, closing every other popup.
    screens.Popups({SceneType::SETTINGS, SceneType::PROFILE});
    EXPECT_FALSE(network->HandleRequestStatus(RequestStatus(RequestStatusCode::HttpInternalServerError)));
    screens.Settle();
    // SETTINGS and PROFILE were open a moment ago; the reload popup lies directly on HOME.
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
    // Destroys the manager while the network manager and its policy live on, so a policy that kept
    // calling it would reach a dead object.
    engine::DestroyNow(screens.popups);
    log.Clear();
    EXPECT_FALSE(network->HandleRequestStatus(RequestStatus(RequestStatusCode::TooManyPlayersInTeam)));
    screens.Settle();
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    // With no popup to open, the title and text end up in the log, joined by a slash.
    EXPECT_THAT(log.At(LogLevel::INFORMATION),
                ::testing::Contains("Status popup: error/header/team_size_restriction / error/content/too_many_players"));
}

TEST_F(PopupStatusPolicyTest, EveryTermThePolicyAndThePopupsShowIsInTheEnglishTable) {
    auto& localization = *managers.AddComponent<localization::LocalizationManager>();
    Texts terms;
    // Reads the top popup alone. The openings below are not followed by a close, so this relies on
    // the newest popup being on top.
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
    // Without an address the join button is absent, and its term would go unchecked.
    screens.popups.communityInvitationAddress = "https://chat.example.com/invite";
    screens.popups.OpenDiscordPopup();
    collect();
    // The confirm form's own buttons.
    screens.popups.OpenGenericConfirmPopup(GenericPopupDialogManager::DEFAULT_ERROR_TITLE,
                                           GenericPopupDialogManager::DEFAULT_ERROR_TEXT, {});
    collect();
    // Leaves just the lookups below to be judged by the warning check.
    log.Clear();
    // A result equal to its key counts as missing, so even "ok" needs an entry whose text differs
    // from the key.
    for (const std::string& term : terms) EXPECT_NE(localization.GetTerm(term), term);
    EXPECT_THAT(log.AtLeast(LogLevel::WARNING), IsEmpty());
}

}  // namespace
}  // namespace game::shell::popups
