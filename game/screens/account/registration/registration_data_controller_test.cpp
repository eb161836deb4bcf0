/*
 * Drives the registration wizard through taps, typing and direct controller calls, and checks the
 * result in the scene, the stored team design, the requests sent and the analytics events. The
 * fixture loads the scenes and scripts the service replies in its constructor; a test then opens
 * the screen, enters the wizard and walks forward, letting the animations settle between steps.
 * Opening the screen is what starts the background account creation, so replies have to be routed
 * before that. The stored design and the public configuration are static, which is why they are
 * cleared around each test. Waiting is split between game frames and real-time loopback answers.
 */
#include "game/screens/account/registration/registration_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/onboarding/requests/team_creation_data.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/session/manager/user_data_session.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/account/loader/loader_scene.h"
#include "game/screens/account/registration/registration_scene.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/shell/loader/loader_segment.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/animation/animated_rect.h"
#include "game/toolkit/animation/rect_transition.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/header_step_paginator/header_step_paginator.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/views/onboarding/emblem_jersey_flipper.h"
#include "game/views/onboarding/registration_scroll_selection.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/services/analytics/analytics_manager.h"
#include "network/cache/token/token_data.h"
#include "network/config/platform/public_document.h"
#include "game/toolkit/basics/string_extensions.h"
#include "testing/client_data/counting_timers.h"
#include "testing/engine/find.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"
#include "testing/session/club_names.h"
#include "testing/session/sign_in_makers.h"

namespace game::screens::account::registration {
namespace {

using client_data::onboarding::ColorSelectionMode;
using client_data::onboarding::OnboardingManager;
using client_data::onboarding::RegistrationRequests;
using client_data::onboarding::TeamCreationData;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using platform::time::TimeSpan;
using shell::localization::LocalizationManager;
using shell::scenes::TransitionManager;
using test_kit::http::Reply;
using test_kit::session::SignInServices;
using toolkit::color::ColorUtilities;
using toolkit::input_field::InputFieldDefaultText;
using views::onboarding::RegistrationScrollEntry;
using views::onboarding::RegistrationScrollSelection;
using EmblemShape = ::Enum::Services::Team::EmblemShape;
using EmblemSymbol = ::Enum::Services::Team::EmblemSymbol;
using DynamicPage = RegistrationDataController::DynamicPage;
using RegistrationState = RegistrationDataController::RegistrationState;
using Nationality = ::Enum::Services::Player::Nationality;
using ::testing::ElementsAre;
using AnalyticsEvent = services::analytics::AnalyticsEvent;

// Frame counts below are multiples of this step: the default 10 frames of Settle() make one second
// of game time, and the 300 of FramesUntil() make at most 30 seconds.
const TimeSpan kFrame = TimeSpan::FromMilliseconds(100);
// Object paths start with the scene's name and a colon, then go down the hierarchy. The start
// page's button hangs directly below this prefix, the wizard's controls below kWizard.
const std::string kPage = "REGISTRATION:Root/OnboardingPageRoot/";
const std::string kWizard = kPage + "DynamicPage/";
// A reference to the selectable colours themselves, so expected values and row indices follow that
// list and no test repeats a colour string.
const auto& kPalette = TeamCreationData::SelectableColors;

// Emblem pictures named after their shape and symbol ("shape2", "symbol3").
shell::references::ImageTables EmblemTables() {
    shell::references::ImageTables tables;
    // The number in a name is the enumerator's integer value, not its position in a picker. The
    // picker tests rely on this: entry 2 of the shape row is expected to show "shape3".
    for (const EmblemShape shape : ::Enum::Services::Team::EmblemShapeExtensions::Values) {
        const std::string n = std::to_string(int(shape));
        tables.emblemShapes[shape] = {"shape" + n, "border" + n, "bottom" + n};
    }
    for (const EmblemSymbol symbol : ::Enum::Services::Team::EmblemSymbolExtensions::Values) {
        tables.emblemSymbols[symbol] = "symbol" + std::to_string(int(symbol));
    }
    // Flag names are built with the same integer cast that the nationality tests use for their
    // expected names.
    for (const Nationality nationality : {Nationality::ENGLAND, Nationality::SCOTLAND, Nationality::JAMAICA,
                                          Nationality::SWEDEN}) {
        tables.flags[nationality] = "flag-" + std::to_string(int(nationality));
    }
    return tables;
}

// The registration screen over the base scene's managers (the network
// manager started), the shell's scene, transition, popup and localisation
// managers, the real loading screen and recording screens for HOME and
// LOGIN; account creation against the sign-in services double.
class RegistrationScreenTest : public services::network::NetworkManagerFixture {
protected:
    // The network manager is started and settled before the shell's managers are added, and the
    // scenes are loaded last, once the managers and the static data they may read are in place.
    RegistrationScreenTest() {
        Start();
        SettleStartUp();
        // The design lives in static storage and would otherwise carry a shape, colour or name
        // chosen by an earlier test into this one.
        OnboardingManager::Reset();
        managers.AddComponent<LocalizationManager>();
        managers.AddComponent<shell::references::ImageReferenceManager>(EmblemTables());
        // Built here instead of at member initialisation because it needs the managers added
        // above. The transition pointer taken next points into it and must not outlive it.
        screens.emplace(engine, managers, std::vector<SceneType>{SceneType::LOGIN});
        transitions = &screens->transitions;
        screens->handling.PreloadedDataScenes = {SceneType::HOME};
        engine.Engine().RegisterScene("LOADER", [](engine::Scene& scene) { loader::BuildLoaderScene(scene, {}); });
        engine.Engine().RegisterScene("REGISTRATION", BuildRegistrationScene);
        // Both scenes must have finished loading before the controller can be looked up in one of
        // them. EXPECT is used since googletest's fatal assertions return from the function, which
        // a constructor does not permit.
        for (const char* name : {"LOADER", "REGISTRATION"}) {
            const auto load = engine.Engine().LoadSceneAdditive(name);
            EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
        // A plain pointer to a component that the loaded scene owns. It may be null if the lookup
        // fails, hence the null check in the destructor.
        controller = test_kit::engine::FindComponent<RegistrationDataController>(engine.Engine(), "REGISTRATION:Root");
        // Default replies, routed before the screen opens. A test that wants another outcome can
        // still replace them before its first Open(), as the failed creation tests do.
        AnswerCreation("N");
        OfferNationalities({Nationality::SCOTLAND, Nationality::ENGLAND, Nationality::JAMAICA});
        test_kit::session::ServeTeam(services, "N", "Team of N", "team-of-n");
    }
    // Clears the static state, then lets a running account creation finish so that its late answer
    // does not arrive after the test's objects are gone.
    ~RegistrationScreenTest() override {
        ::Config::PublicConfig::Clear();
        OnboardingManager::Reset();
        // The background creation is no request of the screen: it ends before the test does.
        if (waitForCreation && controller != nullptr && Creations() > 0) {
            // The wait is skipped when no creation request was sent, otherwise a test that never
            // opened the screen would use up the frame limit. A test ending straight after a
            // logout would fail here, since AccountCreated() is false again while Creations()
            // still counts the old request.
            EXPECT_TRUE(FramesUntil([&] { return controller->AccountCreated(); }));
        }
    }

    // Routes a successful creation for `id`. The account answer and the creation answer are built
    // from the same id, and the refresh token derived from it is what the nationality test later
    // expects in the secure store.
    void AnswerCreation(const std::string& id) {
        services.AnswerAccount(test_kit::session::GameAccountAnswer(id));
        services.Cluster().Route(std::string(test_kit::session::kCreateGameAccount),
                                 SignInServices::Envelope(test_kit::session::CreatedAccountAnswer(
                                     id, test_kit::session::RefreshTokenText(id),
                                     test_kit::session::AccessTokenText(test_kit::session::kStart +
                                                                        TimeSpan::FromHours(1)))));
    }
    // Counts requests, not successes: each retry of a failing creation adds one, and a logout does
    // not set the number back.
    std::size_t Creations() const { return services.RequestsAt(test_kit::session::kCreateGameAccount).size(); }

    // Also used to leave the screen, with HOME as the target; opening REGISTRATION again after
    // that is a fresh load for the controller.
    void Open(SceneType sceneType = SceneType::REGISTRATION) {
        transitions->TransitionToScene(sceneType);
        Settle();
    }
    // Waits in two stages, since a scene transition and the wizard's own animations are separate:
    // first until no transition runs, then for a fixed number of frames in which the step
    // animations can end.
    void Settle(int frames = 10) {
        // A fatal failure here leaves Settle() only. The calling test runs on, so later failures
        // may merely follow from this one.
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
        engine.RunFrames(frames, kFrame);
    }
    // Gives false when the limit is reached with `done` still unmet, so callers wrap it in an
    // assertion to stop there.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 300) {
        return engine.RunUntil(done, maxFrames, kFrame);
    }
    // Takes a path relative to the wizard page, so it cannot reach the start page; that button is
    // tapped with kPage instead.
    void Tap(const std::string& button) { pointer.Tap(kWizard + button); }
    // From the start page to the shirt step, settled.
    void EnterWizard() {
        pointer.Tap(kPage + "StartPage/CreateClubButton");
        Settle();
    }
    // Forward from the active step to `page`, settled at each step. The name
    // step's NEXT comes with its name check, so it is pressed from code; the
    // name and nationality steps move on once their saves have answered.
    void ForwardTo(DynamicPage page) {
        // Walks forward only. From SHIRT to SHAPE it presses twice, and when `page` is already
        // active it does nothing. A page behind the active one is never met: the walk would end at
        // CONFIRM, where a further NEXT changes nothing, and fail after the frame limit.
        while (controller->ActiveDynamicPage() != page) {
            const DynamicPage from = controller->ActiveDynamicPage();
            if (from == DynamicPage::NAME) {
                controller->NextButtonPressed();
            } else {
                Tap("NextButton");
            }
            // Compares with the step that was left instead of naming the next one, so the same
            // wait serves steps that change at once and steps that change after a save.
            ASSERT_TRUE(FramesUntil([&] { return controller->ActiveDynamicPage() != from; }));
            Settle();
        }
    }
    // The name rules (at most 14 units on the server, nothing with "bad")
    // with `offered` at club creation.
    void OfferNationalities(std::vector<Nationality> offered) {
        ::Config::PublicConfig::Clear();
        // The order of `offered` matters: the flag row is expected to show the nationalities in
        // just this order, not sorted.
        test_kit::session::ServeTeamNameRules(services, {.maxLength = 14, .nationalities = std::move(offered)});
    }
    // On the name step, its field focused and empty.
    void EnterName() {
        Open();
        // With the account in place, NEXT on the name step goes straight to its saves. Without it
        // the same press would first create the account, adding requests and time that the name
        // tests do not count on.
        ASSERT_TRUE(FramesUntil([&] { return controller->AccountCreated(); }));
        EnterWizard();
        ForwardTo(DynamicPage::NAME);
    }
    // Empties the field and types `text` into it.
    void TypeName(const std::string& text) {
        // The text is replaced from code, since typing alone would add to what the field already
        // holds. The tap is sent only when the focus is gone, for example after LeaveName(),
        // because the keyboard needs a focused field.
        controller->clubNameInputField->SetText("");
        if (!controller->clubNameInputField->IsFocused()) Tap("ClubNameInputField");
        keyboard.Type(text);
    }
    // Leaves the field and lets its check answer.
    void LeaveName() {
        // Submitting ends the editing and starts the server check. Its requests are answered in
        // real time, so they are waited for first, and the frames after that let the buttons and
        // the error take their final state.
        keyboard.Submit();
        ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(engine));
        Settle();
    }
    // Names in the order of recording, which lets a test check the sequence of events as well as
    // their presence.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : analytics.Events()) names.push_back(event.name);
        return names;
    }
    // Finds the first event of that name, or null if there is none. The pointer leads into the
    // recorder's own list, so read it at once and do not keep it while further events may be
    // recorded.
    const AnalyticsEvent* Event(const std::string& name) const {
        for (const AnalyticsEvent& event : analytics.Events()) {
            if (event.name == name) return &event;
        }
        return nullptr;
    }
    // Walking through the wizard already sends team updates, so tests take this count before a
    // press and compare the difference, for example `before + 2` for the name and the design.
    std::size_t Updates() const { return services.RequestsAt(test_kit::session::kUpdateTeamPath).size(); }
    // An error text counts only while the field is INVALID. In the other states the result is
    // empty, whatever text the field still holds.
    std::string FieldError() const {
        return controller->clubNameInputField->State() == toolkit::input_field::InputFieldValidator::ValidationState::INVALID
                   ? controller->clubNameInputField->ErrorText()
                   : std::string();
    }

    // Looks at the object's own active flag and not at its parents, so an object can count as
    // shown while an ancestor is switched off. An absent object counts as hidden.
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->IsActiveSelf(); }
    template <class T>
    static bool Shown(const engine::Handle<T>& handle) {
        // The handle is tested first, so a component that was never set counts as hidden instead
        // of being dereferenced.
        return handle && Shown(&handle->Object());
    }
    // Handles to scene objects would match the template too; the plain overload wins in overload
    // resolution and avoids asking a scene object for its Object().
    static bool Shown(const engine::Handle<engine::SceneObject>& handle) { return Shown(handle.Get()); }
    // The comparison is exact and covers position and scale. A rectangle still moving, or one that
    // stopped a fraction short, is on neither reference, which is how the tests notice an
    // animation that did not land.
    static bool At(const engine::LayoutRect& rect, const engine::Handle<engine::LayoutRect>& reference) {
        return rect.AnchoredPosition() == reference->AnchoredPosition() && rect.LocalScale() == reference->LocalScale();
    }
    engine::LayoutRect& Figure() const { return engine::LayoutRect::On(controller->dynamicPlayer->Object()); }
    // The references are tried in a fixed order, so if two of them coincided the earlier name
    // would be reported. "between" means that the figure is still moving or was left off every one
    // of the three places.
    std::string FigurePlace() const {
        const engine::LayoutRect& figure = Figure();
        if (At(figure, controller->initialPlayerRef)) return "initial";
        if (At(figure, controller->centeredPlayerRef)) return "centered";
        if (At(figure, controller->leftPlayerRef)) return "left";
        return "between";
    }
    float ShieldScale() const { return controller->playerEmblemTransform->LocalScale().x; }

    // What the wizard shows, in one line.
    std::string Shows() const {
        // Builds the line compared with the tables of the forward and backward tests. The order of
        // the parts and the separators are fixed, and hidden parts are left out except for the
        // figure and the shield, which say "hidden", so changing a part here means changing every
        // row.
        std::string line =
            "header " + std::to_string(controller->headerPaginator->CurrentIndex()) + " | " + Buttons();
        line += " | figure " + (Shown(controller->dynamicPlayer) ? FigurePlace() : std::string("hidden"));
        // The cast cuts off fractions: a scale of 0.9 prints "shield 0", so "shield 1" proves that
        // the growth has reached 1. "shield 0" and "shield hidden" differ too, the first being an
        // active object that has shrunk.
        line += " | shield " + (Shown(controller->playerEmblemTransform) ? std::to_string(int(ShieldScale()))
                                                                          : std::string("hidden"));
        line += " | panels";
        // Panels appear under their object names in this order. The colour picker is not among
        // them; the colour test checks it separately.
        for (const auto* panel : {&controller->pickColorTypeTransition, &controller->emblemShapePickerTransition,
                                  &controller->emblemSymbolPickerTransition, &controller->nationalityPickerTransition,
                                  &controller->confirmMessageTransition}) {
            if (Shown(*panel)) line += " " + (*panel)->Object().Name();
        }
        if (Shown(controller->clubNameInputField)) line += " | field";
        if (Shown(controller->selectedFlagContainer)) {
            line += std::string(" | flag ") +
                    (At(*controller->selectedFlagContainer, controller->flagFinalRef) ? "final"
                     : At(*controller->selectedFlagContainer, controller->flagSelectNationalityRef) ? "select"
                                                                                                      : "between");
        }
        if (Shown(controller->teamNameText)) {
            line += std::string(" | name ") +
                    (At(*controller->teamNameText, controller->teamNameFinalRef) ? "final"
                     : At(*controller->teamNameText, controller->teamNameSelectNationalityRef) ? "select"
                                                                                                 : "between");
        }
        if (Shown(controller->nationalityPointer)) line += " | pointer";
        if (Shown(controller->playerBackdrop)) {
            // The opacity is cut to an integer as well, so a half faded backdrop prints 0. Without
            // a group the backdrop counts as fully visible.
            const auto* group = controller->playerBackdrop->Object().GetComponent<engine::GroupVisibility>();
            line += " | backdrop " + std::to_string(int(group != nullptr ? group->Opacity() : 1.0F));
        }
        return line;
    }

    std::string Buttons() const {
        std::string line;
        // Pointers to the controller's handles, listed in the order in which the names are
        // printed. With NEXT and BACK shown the result is "NEXT BACK", whichever appeared first;
        // with none shown it is empty.
        const std::pair<const char*, const engine::Handle<engine::SceneObject>*> buttons[] = {
            {"NEXT", &controller->nextButton},
            {"BACK", &controller->backButton},
            {"APPLY", &controller->applyButton},
            {"FINISH", &controller->finishButton}};
        for (const auto& [name, button] : buttons) {
            if (Shown(*button)) line += line.empty() ? name : std::string(" ") + name;
        }
        return line;
    }
    // Returned by value, so a test can keep the design from before a change and compare it
    // afterwards.
    static TeamCreationData Stored() { return OnboardingManager::TeamCreationData(); }
    // Anything other than PRIMARY and SECONDARY falls through to the tertiary colour.
    static std::string ColorOf(const views::team::TeamJersey::JerseyData& jersey, ColorSelectionMode mode) {
        return mode == ColorSelectionMode::PRIMARY     ? jersey.primaryColor
               : mode == ColorSelectionMode::SECONDARY ? jersey.secondaryColor
                                                       : jersey.tertiaryColor;
    }
    // Only shirts in use are listed, not spare ones in the pool. The carousel test relies on their
    // order matching the order of the patterns.
    std::vector<views::team::TeamJersey*> Shirts() const {
        return controller->shirtPool.UsedPooledObjectsAsComponents<views::team::TeamJersey>();
    }
    // "shape2 symbol3", or "shape2 hidden" with the symbol hidden.
    static std::string Shield(const views::team::TeamEmblem& shield) {
        return shield.backgroundImage->SpriteName() + " " +
               (shield.symbolImage->Object().IsActiveSelf() ? shield.symbolImage->SpriteName() : "hidden");
    }
    // Presses at the centre of the entry's rectangle instead of going by a path, so the row has to
    // be laid out already. Callers settle before they press.
    void Press(const RegistrationScrollEntry& entry) {
        pointer.PressAt(entry.GetComponent<engine::LayoutRect>()->WorldRect().Center());
        pointer.Release();
        Settle();
    }
    // Gives -1 when the entry is not in the row, which includes the null pointer of a row without
    // a selection. The list is kept in a local so that both iterators belong to the same one.
    static int IndexOf(const RegistrationScrollSelection& row, const RegistrationScrollEntry* entry) {
        const auto entries = row.entries();
        const auto found = std::find(entries.begin(), entries.end(), entry);
        return found == entries.end() ? -1 : int(found - entries.begin());
    }
    // From the start page to the colour step, the first shirt applied.
    void EnterColors() {
        Open();
        EnterWizard();
        // Leaving the shirt step applies the centred shirt, here the first, so
        // SelectedPatternIndex() becomes 0. From then on colour changes reach the figure too. The
        // account is not waited for, as these steps do not need it.
        Tap("NextButton");
        Settle();
    }

    // Set to false by tests whose replies make the background creation fail. The destructor would
    // otherwise wait for an account that never comes and report a failure.
    bool waitForCreation = true;
    // Pointer and keyboard are built on the base fixture's engine, which exists before the members
    // of this class are initialised.
    test_kit::engine::Pointer pointer{engine};
    test_kit::engine::Keyboard keyboard{engine};
    services::analytics::AnalyticsRecorder analytics;
    std::optional<shell::popups::PopupScreens> screens;
    TransitionManager* transitions = nullptr;
    RegistrationDataController* controller = nullptr;
};

// ---- no data -------------------------------------------------------------------

TEST_F(RegistrationScreenTest, AFreshScreenShowsTheStartPageTheHiddenFigureAndAnEmptyNameField) {
    // Fatal because everything below goes through the controller.
    ASSERT_NE(controller, nullptr);
    Open();
    EXPECT_EQ(transitions->CoreSceneType(), SceneType::REGISTRATION);
    EXPECT_EQ(controller->onboardingPageRoot->CurrentPage(), int(RegistrationState::START));
    // DYNAMIC is the last page, so its index plus one is the number of pages.
    EXPECT_EQ(controller->onboardingPageRoot->PageCount(), int(RegistrationState::DYNAMIC) + 1);
    EXPECT_EQ(controller->ActiveDynamicPage(), DynamicPage::NONE);
    EXPECT_FALSE(Shown(controller->dynamicPlayer));
    // The figure is already in its initial place while hidden, so its first appearance needs no
    // move.
    EXPECT_EQ(FigurePlace(), "initial");
    EXPECT_FALSE(Shown(controller->nationalityPointer));
    EXPECT_FALSE(Shown(controller->clubNameInputField));
    EXPECT_FALSE(Shown(controller->playerEmblemTransform));
    EXPECT_FALSE(Shown(controller->selectedFlagContainer));
    EXPECT_FALSE(Shown(controller->teamNameText));
    EXPECT_FALSE(Shown(controller->playerBackdrop));
    EXPECT_EQ(controller->clubNameInputField->Text(), "");
    // The field accepts some characters beyond the allowed length, so a player can type too much
    // and see the error instead of having the keys ignored. The name test shows the cut: of 25
    // typed letters 22 stay.
    EXPECT_EQ(controller->clubNameInputField->CharacterLimit(),
              shell::validation::UserValidation::CLUBNAME_MAX_LENGTH + toolkit::input_field::InputFieldValidator::OVERFLOW_CHARACTERS);
    EXPECT_TRUE(controller->clubNameInputField->Object().GetComponent<InputFieldDefaultText>()->IsShown());
    // -1 stands for no shirt chosen. It stays so until NEXT leaves the shirt step.
    EXPECT_EQ(controller->SelectedPatternIndex(), -1);
    EXPECT_EQ(controller->GetBuildEnvironment(), client_data::session::BuildEnvironment::ANDROID);
}

TEST_F(RegistrationScreenTest, TheHeaderShowsTheSevenStepTitlesInOrder) {
    Open();
    std::vector<std::string> titles;
    for (const auto* step : controller->headerPaginator->Steps()) titles.push_back(step->title->Text());
    EXPECT_THAT(titles, ElementsAre("Match shirt", "Team colours", "Shield", "Logo", "Team name", "Nationality",
                                    "Your club"));
    // GetPageTitle() gives the localisation key, whereas the header above shows the translated
    // text. A step without a title gives an empty string, not a null one.
    EXPECT_EQ(RegistrationDataController::GetPageTitle(DynamicPage::NAME), std::string("social/team_name"));
    EXPECT_EQ(RegistrationDataController::GetPageTitle(DynamicPage::NONE), std::string());
}

// ---- the steps -------------------------------------------------------------------

TEST_F(RegistrationScreenTest, ForwardsEveryStepShowsItsHeaderButtonsPanelsAndFigureReference) {
    Open();
    // One row for each NEXT press, holding the line that Shows() must give after that row's
    // frames. An empty list after "panels" means that the step has no panel of its own.
    const struct {
        DynamicPage page;
        // Frames after the press by which the figure is on its reference.
        int frames;
        const char* shows;
    } steps[] = {
        {DynamicPage::COLORS, 6, "header 1 | NEXT BACK | figure initial | shield hidden | panels PickColorTypePanel"},
        {DynamicPage::SHAPE, 6,
         "header 2 | NEXT BACK | figure centered | shield 1 | panels EmblemShapePickerPanel"},
        {DynamicPage::SYMBOL, 6,
         "header 3 | NEXT BACK | figure centered | shield 1 | panels EmblemSymbolPickerPanel"},
        {DynamicPage::NAME, 6, "header 4 | BACK | figure left | shield 1 | panels | field"},
        {DynamicPage::NATIONALITY, 6,
         "header 5 | NEXT BACK | figure left | shield 1 | panels NationalityPickerPanel | flag select | name select | "
         "pointer"},
        {DynamicPage::CONFIRM, 5,
         "header 6 | BACK FINISH | figure initial | shield 1 | panels ConfirmMessagePanel | flag final | name final "
         "| backdrop 1"},
    };
    EnterWizard();
    EXPECT_EQ(controller->onboardingPageRoot->CurrentPage(), int(RegistrationState::DYNAMIC));
    // On the shirt step the carousel stands in for the figure, so the figure is hidden and the
    // shirts are at full opacity. One step later it is the other way round.
    EXPECT_EQ(Shows(), "header 0 | NEXT | figure hidden | shield hidden | panels");
    EXPECT_EQ(controller->shirtScrollFadeGroup->Opacity(), 1.0F);
    for (const auto& step : steps) {
        SCOPED_TRACE(RegistrationDataController::GetPageTitle(step.page));
        if (controller->ActiveDynamicPage() == DynamicPage::NAME) {
            controller->NextButtonPressed();
        } else {
            Tap("NextButton");
        }
        // The name and nationality steps move on once their saves answer.
        EXPECT_TRUE(FramesUntil([&] { return controller->ActiveDynamicPage() == step.page; }));
        // Checked after 600 ms, or 500 ms for the confirmation, and not after a full Settle(), so
        // a move that became slower fails here even if it still arrives later.
        engine.RunFrames(step.frames, kFrame);
        EXPECT_EQ(Shows(), step.shows);
        if (step.page == DynamicPage::NAME) {
            // The player can type at once on the name step. The helpers rely on it when they type
            // without tapping the field first.
            EXPECT_TRUE(controller->clubNameInputField->IsFocused());
        }
        if (step.page == DynamicPage::COLORS) {
            // The shirts must be fully faded by the time the figure takes over, or both would be
            // visible.
            EXPECT_EQ(controller->shirtScrollFadeGroup->Opacity(), 0.0F);
        }
        Settle();
    }
    // Nothing lies beyond the confirmation.
    controller->NextButtonPressed();
    EXPECT_EQ(controller->ActiveDynamicPage(), DynamicPage::CONFIRM);
}

// Walks from CONFIRM back to SHIRT. The expected lines differ from the forward ones mainly in the
// backdrop: once it has been shown it stays active at opacity 0, so each row ends in "backdrop 0".
TEST_F(RegistrationScreenTest, BackwardsEveryStepPlaysTheLeftStepsOutAndTheEarlierStepsInReversed) {
    Open();
    EnterWizard();
    ForwardTo(DynamicPage::CONFIRM);
    const struct {
        DynamicPage to;
        // The shield's scale in the frame of the press: entering SHAPE from
        // SYMBOL does not grow it again, leaving it shrinks it from 1.
        std::optional<float> shieldAtPress;
        const char* shows;
    } steps[] = {
        // The flag and the name stay; the backdrop's group played back.
        {DynamicPage::NATIONALITY, {},
         "header 5 | NEXT BACK | figure left | shield 1 | panels NationalityPickerPanel | flag select | name select | "
         "pointer | backdrop 0"},
        {DynamicPage::NAME, {}, "header 4 | BACK | figure left | shield 1 | panels | field | backdrop 0"},
        {DynamicPage::SYMBOL, {},
         "header 3 | NEXT BACK | figure centered | shield 1 | panels EmblemSymbolPickerPanel | backdrop 0"},
        {DynamicPage::SHAPE, 1.0F,
         "header 2 | NEXT BACK | figure centered | shield 1 | panels EmblemShapePickerPanel | backdrop 0"},
        {DynamicPage::COLORS, 1.0F,
         "header 1 | NEXT BACK | figure initial | shield 0 | panels PickColorTypePanel | backdrop 0"},
        {DynamicPage::SHIRT, {}, "header 0 | NEXT | figure hidden | shield hidden | panels | backdrop 0"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(RegistrationDataController::GetPageTitle(step.to));
        Tap("BackButton");
        // Going back saves nothing, so the step has changed as soon as the press is done; forward
        // presses may need a wait.
        EXPECT_EQ(controller->ActiveDynamicPage(), step.to);
        if (step.shieldAtPress) {
            // Read before any further frame. On the way to SHAPE the shield is at 1 and remains
            // there; on the way to COLORS it starts at 1 and is at 0 once settled, which tells
            // shrinking from an abrupt jump.
            EXPECT_EQ(ShieldScale(), *step.shieldAtPress);
        }
        Settle();
        EXPECT_EQ(Shows(), step.shows);
    }
    EXPECT_EQ(controller->shirtScrollFadeGroup->Opacity(), 1.0F);
    // Nothing lies before the shirt.
    controller->BackButtonPressed();
    // BACK on the first step leaves the wizard where it is. It is called from code because the
    // button is hidden there.
    EXPECT_EQ(controller->ActiveDynamicPage(), DynamicPage::SHIRT);

    // Forwards into SHAPE the shield grows from nothing.
    ForwardTo(DynamicPage::COLORS);
    Tap("NextButton");
    EXPECT_EQ(ShieldScale(), 0.0F);
    Settle();
    EXPECT_EQ(ShieldScale(), 1.0F);
}

// Starts a step change, then presses again one frame later, when the first animation is still
// running. The animation of the abandoned step must not move or hide the figure after the new step
// has placed it.
TEST_F(RegistrationScreenTest, AStepChangedDuringAMoveEndsExactlyOnTheNewStepsReference) {
    Open();
    // A null `first` means that the start page's button is itself the first press, so `from` is
    // not used in that row. Otherwise the wizard is walked to `from` and `first` is tapped there.
    const struct {
        const char* name;
        DynamicPage from;
        const char* first;
        const char* second;
        const char* figure;
    } cases[] = {
        // The move to the left reference is under way when SYMBOL's reversed
        // in-transition moves the figure back to the centre.
        {"back during the move to the name step", DynamicPage::SYMBOL, "NextButton", "BackButton", "centered"},
        // The shirts' fade-in would hide the figure when it ends.
        {"next while the shirts still fade in", DynamicPage::SHIRT, nullptr, "NextButton", "initial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins at the start page, whatever step and page the previous one ended on.
        controller->GoToStart();
        Settle();
        if (c.first == nullptr) {
            pointer.Tap(kPage + "StartPage/CreateClubButton");
        } else {
            EnterWizard();
            ForwardTo(c.from);
            Tap(c.first);
        }
        // A single frame of 100 ms, deliberately not Settle(): the overlap of the two moves is
        // what is being tested.
        engine.RunFrames(1, kFrame);
        Tap(c.second);
        Settle();
        EXPECT_TRUE(Shown(controller->dynamicPlayer));
        // FigurePlace() compares exactly, so a figure pushed off its place by the older move would
        // read "between" and fail.
        EXPECT_EQ(FigurePlace(), c.figure);
        // Back to the shirt for the next case.
        while (controller->ActiveDynamicPage() != DynamicPage::SHIRT) {
            controller->BackButtonPressed();
            Settle();
        }
    }
}

// ---- the background account ----------------------------------------------------------

TEST_F(RegistrationScreenTest, TheAccountIsMadeOncePerScreenAndALogoutForgetsIt) {
    Open();
    ASSERT_TRUE(FramesUntil([&] { return controller->AccountCreated(); }));
    EXPECT_EQ(Creations(), 1U);
    EXPECT_EQ(client_data::session::SessionManager::CurrentBuildEnvironment(),
              client_data::session::BuildEnvironment::ANDROID);
    // The load stalled nothing: the background creation is no request of the screen.
    EXPECT_FALSE(services::login::LoginManager::IsLoggedIn());

    // A reload after the creation makes no second account.
    Open(SceneType::HOME);
    Open();
    // Two seconds of game time in which a second creation would show up, since a request that must
    // not come cannot be waited for.
    engine.RunFrames(20, kFrame);
    EXPECT_EQ(Creations(), 1U);
    EXPECT_TRUE(controller->AccountCreated());

    // A logout forgets the account and the club being made and goes back to the start.
    RegistrationRequests::RequestSetTeamName("Rovers", {});
    EnterWizard();
    ForwardTo(DynamicPage::NAME);
    controller->clubNameInputField->SetText("Rovers");
    // The checks that follow run without a frame in between, so the controller has to react to the
    // logout within the event itself.
    events->OnLogOut.Trigger();
    EXPECT_FALSE(controller->AccountCreated());
    EXPECT_EQ(controller->onboardingPageRoot->CurrentPage(), int(RegistrationState::START));
    EXPECT_EQ(controller->clubNameInputField->Text(), "");
    EXPECT_TRUE(controller->clubNameInputField->Object().GetComponent<InputFieldDefaultText>()->IsShown());
    // The outer optional says whether the request has answered, the inner one holds the stored
    // name. After the logout the outer is filled and the inner is empty; a single optional could
    // not tell "no answer yet" from "no name".
    std::optional<std::optional<std::string>> name;
    RegistrationRequests::RequestTeamName([&](RequestStatus, std::optional<std::string> stored) { name = stored; });
    ASSERT_TRUE(FramesUntil([&] { return name.has_value(); }));
    EXPECT_EQ(*name, std::nullopt);

    // The next load makes a new one.
    Open(SceneType::HOME);
    Open();
    ASSERT_TRUE(FramesUntil([&] { return controller->AccountCreated(); }));
    // The count covers the whole test, so 2 is the first creation plus the one after the logout.
    EXPECT_EQ(Creations(), 2U);
}

TEST_F(RegistrationScreenTest, AFailedBackgroundCreationShowsNothingAndTheWizardStillSteps) {
    // The first answer waits until the scene has settled; the frames run meanwhile are game time
    // before the first failure.
    services.Cluster().Route(std::string(test_kit::session::kCreateGameAccount),
                             std::vector<Reply>{Reply{.status = 500, .hold = true}, Reply{.status = 500}});
    waitForCreation = false;
    // Placed on the loop before the screen opens so that the first retry pause is counted as well.
    // The loop below uses the count to know that an attempt has failed and its pause has begun.
    test_kit::client_data::CountingTimers timers(loop);
    const auto pauses = [&] { return timers.WaitsOf(client_data::session::UserDataSession::RETRY_PAUSE); };
    Open();
    // The held reply keeps the first attempt open while the scene settles. Releasing it only now
    // puts the first failure, and with it the start of the retry window, at a known moment.
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));
    services.Cluster().Release();
    // The creation retries for 15 s of game time after its first failure, a pause after each.
    // Game time moves on only by the pauses, never while an attempt is on its way: a loopback
    // answer slowed by a loaded machine would otherwise use up the window.
    for (std::size_t attempt = 1; attempt < 15; ++attempt) {
        ASSERT_TRUE(loop.WaitUntil([&] { return pauses() == attempt; })) << "attempt " << attempt;
        engine.RunFrames(10, kFrame);
        ASSERT_TRUE(loop.WaitUntil([&] { return Creations() == attempt + 1; })) << "attempt " << attempt;
    }
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 0; }));
    // Two more seconds, longer than the pause stepped over above, so a sixteenth attempt would be
    // seen.
    engine.RunFrames(20, kFrame);
    EXPECT_EQ(Creations(), 15U) << "the creation gave up after its window";
    EXPECT_FALSE(controller->AccountCreated());
    // No popup lies on top: a failure in the background is not reported to the player, who can
    // deal with it on the name step.
    EXPECT_EQ(screens->Stack().back(), "REGISTRATION");
    EnterWizard();
    Tap("NextButton");
    Settle();
    EXPECT_EQ(controller->ActiveDynamicPage(), DynamicPage::COLORS);
    EXPECT_EQ(screens->Stack().back(), "REGISTRATION");
}

// ---- the finish ----------------------------------------------------------------------

TEST_F(RegistrationScreenTest, FinishOpensTheLoaderWhichSignsInBeforeTheDataLoadsAndEndsOnHome) {
    Open();
    ASSERT_TRUE(FramesUntil([&] { return controller->AccountCreated(); }));
    EnterWizard();
    ForwardTo(DynamicPage::CONFIRM);
    // Drops the records made so far, so the order checked at the end contains only what follows
    // the press.
    screens->recorder->Clear();
    events->OnLogIn.Subscribe([this] { screens->recorder->Record("OnLogIn"); });
    Tap("FinishButton");
    ASSERT_TRUE(FramesUntil([&] { return transitions->CoreSceneType() == SceneType::LOADER; }));

    // Read while the loader is still the core scene. The reference belongs to the top entry of the
    // stack, so it must not be used after the wait for HOME below.
    const auto& context = transitions->Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    // Preset to another scene, so the comparison below passes only if the lookup really wrote the
    // target.
    SceneType target = SceneType::TEMPLATE;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::Loader::TARGET_TRANSITION_SCENE(), target));
    EXPECT_EQ(target, SceneType::HOME);
    DataContextIdentifiers::Loader::LoaderSegments segments;
    ASSERT_TRUE(context->TryGet(DataContextIdentifiers::Loader::LOADER_SEGMENTS(), segments));
    ASSERT_NE(segments, nullptr);
    // The sign-in segment has to come first, as the scene data is loaded for the signed-in player.
    // Fatal because both positions are indexed next.
    ASSERT_EQ(segments->size(), 2U);
    EXPECT_NE(std::dynamic_pointer_cast<shell::loader::LoginLoaderSegment>(segments->at(0)), nullptr);
    const auto data = std::dynamic_pointer_cast<shell::loader::SceneDataLoaderSegment>(segments->at(1));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->SubSegments(), 1);

    // HOME can already be the core scene while the transition still runs, so both conditions are
    // needed.
    ASSERT_TRUE(FramesUntil([&] {
        return transitions->CoreSceneType() == SceneType::HOME && !transitions->IsInTransition();
    }));
    EXPECT_TRUE(services::login::LoginManager::IsLoggedIn());
    // The recorder also holds other entries, so the two of interest are filtered out in order. The
    // first must be the login; the check for the home load guards against a run in which HOME
    // never loaded its content and the order would prove nothing.
    std::vector<std::string> order;
    for (const std::string& text : screens->recorder->Texts()) {
        if (text == "OnLogIn" || text == "HOME.LoadContent") order.push_back(text);
    }
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "OnLogIn");
    EXPECT_THAT(order, ::testing::Contains("HOME.LoadContent"));
}

// ---- the colour event ------------------------------------------------------------------

TEST_F(RegistrationScreenTest, TheColourEventIsHeardOnlyWhileTheScreenIsShown) {
    // Taken after the scene was loaded but before it is opened, so the difference is exactly what
    // showing the screen adds.
    const std::size_t before = events->OnColorSelected.Count();
    Open();
    EXPECT_EQ(events->OnColorSelected.Count(), before + 1);
    Open(SceneType::HOME);
    // The subscription must be dropped on leaving. Otherwise each visit would add one and a single
    // colour change would run the handler several times; the next opening would then give `before
    // + 2`.
    EXPECT_EQ(events->OnColorSelected.Count(), before);
    Open();
    EXPECT_EQ(events->OnColorSelected.Count(), before + 1);
    events->OnColorSelected.Trigger();
}

// ---- the shirt ----------------------------------------------------------------------------

TEST_F(RegistrationScreenTest, TheCarouselShowsThePatternsInTheRunsOrderAndNextStoresTheCentredShirt) {
    Open();
    // The test asks for the jerseys through the same request class as the screen, so the expected
    // patterns and their order come from the data and are not written out here.
    std::shared_ptr<std::vector<RegistrationRequests::Jersey>> expected;
    RegistrationRequests::RequestGetSelectableJerseys(
        [&](RequestStatus, std::shared_ptr<std::vector<RegistrationRequests::Jersey>> jerseys) { expected = jerseys; });
    ASSERT_TRUE(FramesUntil([&] { return expected != nullptr; }));
    ASSERT_EQ(expected->size(), 4U);
    const auto shirts = Shirts();
    // Fatal because the loop indexes both lists with the same counter.
    ASSERT_EQ(shirts.size(), expected->size());
    for (std::size_t i = 0; i < shirts.size(); ++i) {
        EXPECT_TRUE(shirts[i]->Data()->isEqualTo(views::team::TeamJersey::JerseyData((*expected)[i]))) << i;
    }

    EnterWizard();
    EXPECT_EQ(controller->jerseyScrollSnap->ActivePageIndex(), 0);
    // A drag of most of a page to the left snaps to the next one.
    const engine::Vector2 centre =
        controller->jerseyScrollSnap->GetComponent<engine::LayoutRect>()->WorldRect().Center();
    pointer.PressAt(centre);
    // Eight moves of -20 make a drag of 160 units to the left. The zero move after them makes the
    // last step before the release one without motion, so the snap depends on the distance
    // covered.
    for (int i = 0; i < 8; ++i) pointer.MoveBy({-20.0F, 0.0F});
    pointer.MoveBy({0.0F, 0.0F});
    pointer.Release();
    Settle();
    ASSERT_EQ(controller->jerseyScrollSnap->ActivePageIndex(), 1);

    Tap("NextButton");
    Settle();
    // Swiping only moves the carousel. The centred shirt becomes the choice when NEXT is pressed,
    // and is then copied to the stored design and to the figure.
    EXPECT_EQ(controller->SelectedPatternIndex(), 1);
    EXPECT_EQ(Stored().JerseyPattern, (*expected)[1].JerseyPattern);
    EXPECT_TRUE(controller->dynamicPlayer->Data()->isEqualTo(views::team::TeamJersey::JerseyData((*expected)[1])));
}

TEST_F(RegistrationScreenTest, BeforeAShirtIsChosenAColourChangeRecoloursTheShirtsButNotTheFigure) {
    Open();
    // A copy, not a reference, since the figure's own data is what must stay unchanged to the end.
    const views::team::TeamJersey::JerseyData figure = *controller->dynamicPlayer->Data();
    const std::string picked(kPalette[2]);
    controller->SetColor(ColorSelectionMode::SECONDARY, picked);
    Settle();
    EXPECT_EQ(Stored().SecondaryColor, picked);
    // The carousel shirts show the current colours even before a choice, so one change has to
    // reach all of them, not just the centred one.
    for (const auto* shirt : Shirts()) EXPECT_EQ(shirt->Data()->secondaryColor, picked);
    EXPECT_EQ(controller->secondaryColorSelector->GetColor(), ColorUtilities::HexToColor(picked));
    EXPECT_TRUE(controller->dynamicPlayer->Data()->isEqualTo(figure));

    // The colour popup's event recolours the same way.
    const std::string popupPick(kPalette[4]);
    // The event carries no colour. The new value is written to the stored design first and the
    // event sent second, because the handler can only pick the colour up from there.
    OnboardingManager::Change([&](TeamCreationData& data) { data.TertiaryColor = popupPick; });
    events->OnColorSelected.Trigger();
    Settle();
    for (const auto* shirt : Shirts()) EXPECT_EQ(shirt->Data()->tertiaryColor, popupPick);
    EXPECT_EQ(controller->tertiaryColorSelector->GetColor(), ColorUtilities::HexToColor(popupPick));
    EXPECT_TRUE(controller->dynamicPlayer->Data()->isEqualTo(figure));
}

// ---- the colours ----------------------------------------------------------------------------

TEST_F(RegistrationScreenTest, EachColourPickerMarksTheCurrentColourAndAPickRecoloursBeforeApplyCloses) {
    const struct {
        ColorSelectionMode mode;
        const char* selector;
        const char* title;
    } cases[] = {
        {ColorSelectionMode::PRIMARY, "PrimaryColorSelector", "onboarding/selecting_primary_color"},
        {ColorSelectionMode::SECONDARY, "SecondaryColorSelector", "onboarding/selecting_secondary_color"},
        {ColorSelectionMode::TERTIARY, "TertiaryColorSelector", "onboarding/selecting_tertiary_color"},
    };
    EnterColors();
    // A shirt has been chosen here, which is why a pick is expected to recolour the figure too,
    // unlike before the choice.
    ASSERT_EQ(controller->SelectedPatternIndex(), 0);
    // Indexed below with the integer value of the colour mode, so the order must remain primary,
    // secondary, tertiary.
    const engine::Handle<engine::Image>* selectors[] = {&controller->primaryColorSelector,
                                                        &controller->secondaryColorSelector,
                                                        &controller->tertiaryColorSelector};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        // Read anew for each case before its picker opens, as it decides both the expected mark
        // and the colour to press.
        const std::string current = Stored().GetColor(c.mode);
        pointer.Tap(kWizard + "PickColorTypePanel/" + c.selector);
        Settle();
        EXPECT_TRUE(controller->ColorPickerOpen());
        // While the picker is open APPLY replaces NEXT and BACK, so the step cannot be left
        // halfway through a choice.
        EXPECT_EQ(Buttons(), "APPLY");
        EXPECT_FALSE(Shown(controller->pickColorTypeTransition));
        EXPECT_TRUE(Shown(controller->colorPickerTransition));
        EXPECT_EQ(controller->colorPickerTitleText->Text(), LocalizationManager::Term(c.title));
        RegistrationScrollSelection& row = *controller->colorPickerScrollSelection;
        const auto entries = row.entries();
        ASSERT_EQ(entries.size(), kPalette.size());
        const auto at = std::find(kPalette.begin(), kPalette.end(), current);
        ASSERT_NE(at, kPalette.end());
        // The row has one entry per palette colour in the same order, so the marked entry's index
        // equals the colour's index in the palette.
        EXPECT_EQ(IndexOf(row, row.selectedItem()), int(at - kPalette.begin()));
        EXPECT_EQ(entries[0]->background->GetColor(), ColorUtilities::HexToColor(kPalette[0]));

        // Presses an entry that is not the current colour. If the current one is palette entry 0,
        // entry 1 is taken, otherwise entry 0; picking the same colour again would pass without
        // changing anything.
        const std::size_t pick = current == kPalette[0] ? 1 : 0;
        const std::string picked(kPalette[pick]);
        Press(*entries[pick]);
        // The pick is stored and shown everywhere before APPLY is pressed, so APPLY merely closes
        // the picker and does not commit the colour.
        EXPECT_EQ(Stored().GetColor(c.mode), picked);
        EXPECT_EQ((*selectors[int(c.mode)])->GetColor(), ColorUtilities::HexToColor(picked));
        for (const auto* shirt : Shirts()) EXPECT_EQ(ColorOf(*shirt->Data(), c.mode), picked);
        EXPECT_EQ(ColorOf(*controller->dynamicPlayer->Data(), c.mode), picked);
        EXPECT_TRUE(controller->ColorPickerOpen()) << "a pick does not close the picker";

        Tap("ApplyButton");
        Settle();
        EXPECT_FALSE(controller->ColorPickerOpen());
        EXPECT_EQ(Buttons(), "NEXT BACK");
        EXPECT_TRUE(Shown(controller->pickColorTypeTransition));
        EXPECT_FALSE(Shown(controller->colorPickerTransition));
    }
    // With the picker closed APPLY does nothing.
    controller->ApplyButtonPressed();
    EXPECT_EQ(Buttons(), "NEXT BACK");
}

TEST_F(RegistrationScreenTest, ARefusedColourShowsTheErrorPopupAndARefusedPaletteLeavesThePickerEmpty) {
    EnterColors();
    const std::string before = Stored().PrimaryColor;
    // This value is refused, so the design keeps its old colour and the player sees an error
    // popup.
    controller->SetColor(ColorSelectionMode::PRIMARY, "123456");
    Settle();
    EXPECT_EQ(Stored().PrimaryColor, before);
    // Fatal because TopSettings() below reads the settings of the popup on top.
    ASSERT_EQ(screens->Stack().back(), "GENERIC_POPUP");
    const auto popup = screens->TopSettings();
    EXPECT_EQ(popup.Top.Title, "error/header/something_went_wrong");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(popup),
              (shell::popups::PopupScreens::Texts{"error/content/please_try_again"}));
    // The popup has to go before the next tap, which is meant for the wizard below it.
    transitions->ClosePopup();
    Settle();

    // Set up only now so that it governs the palette request and not the refused colour above.
    // From here on a refused status is handed to this double.
    test_kit::game::FakeStatusPolicy policy;
    policy.ScriptAnswer(false);
    pointer.Tap(kWizard + "PickColorTypePanel/SecondaryColorSelector");
    Settle();
    EXPECT_FALSE(policy.Calls().empty());
    EXPECT_TRUE(controller->colorPickerScrollSelection->entries().empty());
    EXPECT_FALSE(Shown(controller->colorPickerTransition));
    // The buttons have switched to the picker's even though the row stayed empty and its panel
    // hidden, so APPLY is the way back to the colour types.
    EXPECT_EQ(Buttons(), "APPLY");
}

// ---- the shield ---------------------------------------------------------------------------

TEST_F(RegistrationScreenTest, TheShapeAndSymbolPickersKeepTheirChoiceAndShowItOnTheFiguresShield) {
    Open();
    EnterWizard();
    ForwardTo(DynamicPage::SHAPE);
    // Kept to check that the symbol entries are drawn in the club's own colours.
    const TeamCreationData colours = Stored();
    RegistrationScrollSelection& shapes = *controller->emblemShapePicker;
    // One enumerator has no entry, which gives the size minus one. Entry 0 is SHAPE_1, so the
    // index is one less than the enumerator's number: entry 1 below is SHAPE_2 and entry 2 shows
    // "shape3".
    ASSERT_EQ(shapes.entries().size(), ::Enum::Services::Team::EmblemShapeExtensions::Values.size() - 1);
    EXPECT_EQ(IndexOf(shapes, shapes.selectedItem()), 0) << "SHAPE_1 at first";
    // On the shape step the entries and the figure are drawn without a symbol, so only the shape
    // can be judged.
    EXPECT_EQ(Shield(*shapes.entries()[2]->emblem), "shape3 hidden");
    EXPECT_EQ(Stored().Shape, EmblemShape::SHAPE_1);
    EXPECT_EQ(Shield(*controller->dynamicPlayerEmblem), "shape1 hidden");

    Press(*shapes.entries()[1]);
    EXPECT_EQ(Stored().Shape, EmblemShape::SHAPE_2);
    EXPECT_EQ(Shield(*controller->dynamicPlayerEmblem), "shape2 hidden");

    Tap("NextButton");
    Settle();
    RegistrationScrollSelection& symbols = *controller->emblemSymbolPicker;
    const auto symbolEntries = symbols.entries();
    ASSERT_EQ(symbolEntries.size(), ::Enum::Services::Team::EmblemSymbolExtensions::Values.size() - 1);
    // The symbol row is built from the shape chosen one step earlier, so an entry still showing
    // "shape1" would mean that the row was filled from old data.
    for (const RegistrationScrollEntry* entry : symbolEntries) {
        EXPECT_EQ(entry->emblem->backgroundImage->SpriteName(), "shape2");
        EXPECT_EQ(entry->emblem->PrimaryColor(), ColorUtilities::HexToColor(colours.PrimaryColor));
        EXPECT_EQ(entry->emblem->SecondaryColor(), ColorUtilities::HexToColor(colours.SecondaryColor));
    }
    EXPECT_EQ(Shield(*symbolEntries[3]->emblem), "shape2 symbol4");
    EXPECT_EQ(IndexOf(symbols, symbols.selectedItem()), 0) << "SYMBOL_1 at first";
    Press(*symbolEntries[1]);
    EXPECT_EQ(Stored().Symbol, EmblemSymbol::SYMBOL_2);
    EXPECT_EQ(Shield(*controller->dynamicPlayerEmblem), "shape2 symbol2");

    // Back on the shape step the earlier shape is marked and applied again.
    Tap("BackButton");
    Settle();
    EXPECT_EQ(IndexOf(shapes, shapes.selectedItem()), 1);
    // The row is filled again on each visit. An unchanged size shows that the old entries were
    // replaced and not added to.
    EXPECT_EQ(shapes.entries().size(), ::Enum::Services::Team::EmblemShapeExtensions::Values.size() - 1);
    EXPECT_EQ(Stored().Shape, EmblemShape::SHAPE_2);
    EXPECT_EQ(Shield(*controller->dynamicPlayerEmblem), "shape2 hidden");
    // The symbol is only hidden on the shape step, not forgotten: the figure shows "shape2 hidden"
    // while the choice is still SYMBOL_2.
    EXPECT_EQ(controller->SelectedEmblemSymbol(), EmblemSymbol::SYMBOL_2);
}

// Two requests for the shape list are under way at once here. If both answers were added to the
// row, it would have twice the entries.
TEST_F(RegistrationScreenTest, TwoRefillsInOneFrameFillTheShapeRowOnce) {
    Open();
    EnterWizard();
    ForwardTo(DynamicPage::SYMBOL);
    // Into the shape step twice before either list has answered.
    Tap("BackButton");
    Tap("NextButton");
    Tap("BackButton");
    ASSERT_EQ(controller->ActiveDynamicPage(), DynamicPage::SHAPE);
    // By now both answers have arrived, so the size below is the final one.
    Settle();
    EXPECT_EQ(controller->emblemShapePicker->entries().size(),
              ::Enum::Services::Team::EmblemShapeExtensions::Values.size() - 1);
}

// ---- the start page ---------------------------------------------------------------------------

TEST_F(RegistrationScreenTest, TheStartPageFlipsShieldsAndJerseysInPaletteColours) {
    Open();
    const auto& pairs = controller->emblemJerseyFlipper->activePairs();
    // An empty list would let the loop pass without checking a single colour.
    ASSERT_FALSE(pairs.empty());
    for (const auto& pair : pairs) {
        const auto& jersey = *pair.jersey->Data();
        // Each of the three colours is checked by itself, and a failure prints the colour that is
        // not in the palette.
        for (const std::string& color : {jersey.primaryColor, jersey.secondaryColor, jersey.tertiaryColor}) {
            EXPECT_NE(std::find(kPalette.begin(), kPalette.end(), color), kPalette.end()) << color;
        }
    }
}

// ---- the name -------------------------------------------------------------------------------

TEST_F(RegistrationScreenTest, TheNameFieldChecksLocallyWhileTypingAndOnTheServerWhenLeft) {
    using State = toolkit::input_field::InputFieldValidator::ValidationState;
    // The profanity service's reply that lets a name pass. Each row can replace it by a refusal.
    const test_kit::http::Reply clean{.body = R"({"c":[{}],"v":null})"};
    // `leave` tells whether the field is submitted, which triggers the server check, and `kept` is
    // the length left in the field. Leaving with four spaces keeps 0 characters and gives EMPTY;
    // 25 letters are cut to 22. "Rovers" while still typing is VALID but has no NEXT yet, because
    // the server has not been asked. "Badgers" fails the rule against "bad" although its B is a
    // capital.
    const struct {
        const char* name;
        std::string typed;
        bool leave;
        test_kit::http::Reply profanity;
        const char* buttons;
        State state;
        const char* error;
        std::size_t kept;
    } cases[] = {
        {"a checked name", "Rovers", true, clean, "NEXT BACK", State::VALID, nullptr, 6},
        {"too long while typing", "ABCDEFGHIJKLMNOPQ", false, clean, "BACK", State::INVALID, "general/generic_too_long", 17},
        {"too long when left", "ABCDEFGHIJKLMNOPQRSTUV", true, clean, "BACK", State::INVALID, "general/generic_too_long", 22},
        {"past the overflow", "ABCDEFGHIJKLMNOPQRSTUVWXY", false, clean, "BACK", State::INVALID, "general/generic_too_long", 22},
        {"spaces only", "    ", true, clean, "BACK", State::EMPTY, nullptr, 0},
        {"within the local limit while typing", "Rovers", false, clean, "BACK", State::VALID, nullptr, 6},
        {"the server's length", "ABCDEFGHIJKLMNO", true, clean, "BACK", State::INVALID, "general/generic_too_long", 15},
        {"the server's pattern", "Badgers", true, clean, "BACK", State::INVALID,
         "error/content/name_contains_invalid_characters", 7},
        {"profane", "Rovers", true, test_kit::http::Reply{.status = 403}, "BACK", State::INVALID,
         "error/content/name_contains_invalid_characters", 6},
        {"the check fails", "Rovers", true, test_kit::http::Reply{.status = 500}, "BACK", State::INVALID,
         "error/content/please_try_again", 6},
    };
    EnterName();
    ASSERT_EQ(Buttons(), "BACK");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Routed before any typing of this case, since the check sent on leaving the field uses
        // whatever reply is set at that time.
        test_kit::session::AnswerProfanityCheck(services, c.profanity);
        // Each case starts from the step's own buttons.
        controller->BackButtonPressed();
        Settle();
        controller->NextButtonPressed();
        Settle();
        TypeName(c.typed);
        if (c.leave) LeaveName();
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(controller->clubNameInputField->State(), c.state);
        // Rows without an error text rely on the state alone.
        if (c.error != nullptr) {
            EXPECT_EQ(controller->clubNameInputField->ErrorText(), LocalizationManager::Term(c.error));
        }
        EXPECT_EQ(controller->clubNameInputField->Text().size(), c.kept);
    }
    // The mirror shows the text as typed.
    TypeName(" Rovers");
    // The leading space remains in the mirrored label, so it copies the raw input and not a
    // trimmed name.
    EXPECT_EQ(controller->teamNameText->GetComponent<engine::TextLabel>()->Text(), " Rovers");
}

TEST_F(RegistrationScreenTest, TypingAfterACheckedNameKeepsNextUntilTheFieldIsLeftAndCheckedAgain) {
    EnterName();
    TypeName("Rovers");
    LeaveName();
    ASSERT_EQ(Buttons(), "NEXT BACK");
    // Tapped directly instead of using TypeName(), which would empty the field; the point is to
    // change a name that was already accepted.
    Tap("ClubNameInputField");
    keyboard.Type(" bad");
    // Typing runs the local check only. " bad" makes ten characters with "Rovers", within the
    // length limit, so nothing is wrong until the server sees the word.
    EXPECT_EQ(Buttons(), "NEXT BACK");
    LeaveName();
    EXPECT_EQ(Buttons(), "BACK");
    EXPECT_EQ(FieldError(), LocalizationManager::Term("error/content/name_contains_invalid_characters"));
}

// ---- the saves -------------------------------------------------------------------------------

TEST_F(RegistrationScreenTest, NextSavesTheNameThenTheDesignAndGreetsTheClubOnTheNationalityStep) {
    EnterName();
    TypeName("Rovers");
    LeaveName();
    const std::size_t before = Updates();
    Tap("NextButton");
    ASSERT_TRUE(FramesUntil([&] { return controller->ActiveDynamicPage() == DynamicPage::NATIONALITY; }));
    Settle();
    const auto sent = services.RequestsAt(test_kit::session::kUpdateTeamPath);
    // One press sends exactly two updates, name first. Fatal because both are indexed below.
    ASSERT_EQ(sent.size(), before + 2);
    EXPECT_THAT(sent[before].body, ::testing::HasSubstr("\"teamname\":\"Rovers\""));
    // The searched text ends with the opening quote of a value, so it finds a name sent as a
    // string. The design's update must carry none, as the name has its own request.
    EXPECT_THAT(sent[before + 1].body, ::testing::Not(::testing::HasSubstr("\"teamname\":\"")));
    EXPECT_EQ(Stored().TeamName, "Rovers");
    EXPECT_EQ(controller->congratulationDescriptionText->Text(),
              toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term("onboarding/looking_good"),
                                                                  "Rovers"));
    // The greeting can be shown by a list of labels; the scene has one. Fatal because the first is
    // read next.
    ASSERT_EQ(controller->clubNameText.size(), 1U);
    EXPECT_EQ(controller->clubNameText[0]->Text(), LocalizationManager::Term("onboarding/welcome") + " Rovers!");

    const TeamCreationData design = Stored();
    // The name's event belongs to the first save and the three others to the second, so this order
    // also shows that the design was reported after the name.
    EXPECT_THAT(EventNames(), ElementsAre("register_teamName", "register_color", "register_jersey", "register_emblem"));
    EXPECT_EQ(Event("register_color")->parameters,
              (std::vector<std::pair<std::string, std::string>>{
                  {"color1", design.PrimaryColor}, {"color2", design.SecondaryColor}, {"color3", design.TertiaryColor}}));
    EXPECT_EQ(Event("register_jersey")->parameters,
              (std::vector<std::pair<std::string, std::string>>{
                  {"jersey_pattern", std::to_string(int(design.JerseyPattern))}}));
    EXPECT_EQ(Event("register_emblem")->parameters,
              (std::vector<std::pair<std::string, std::string>>{{"emblem_shape", std::to_string(int(design.Shape))},
                                                                {"emblem_symbol", std::to_string(int(design.Symbol))}}));
}

TEST_F(RegistrationScreenTest, AFailedSaveStaysOnTheNameStepShowingOnlyTheNamedStatuses) {
    // A row with one reply refuses the name's save. The row with two accepts the name and refuses
    // the design, so the name's event has been sent although the step does not move on. A null
    // `error` means that the field shows nothing.
    const struct {
        const char* name;
        std::vector<Reply> replies;
        const char* error;
        std::vector<std::string> events;
    } cases[] = {
        {"the name is taken", {Reply{.status = 706}}, "error/content/team_name_taken", {}},
        {"the name is forbidden", {Reply{.status = 403}}, "error/content/name_contains_invalid_characters", {}},
        {"another refusal", {Reply{.status = 500}}, nullptr, {}},
        {"the design is refused", {Reply{}, Reply{.status = 500}}, nullptr, {"register_teamName"}},
    };
    EnterName();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypeName("Rovers");
        LeaveName();
        ASSERT_EQ(Buttons(), "NEXT BACK");
        std::vector<Reply> replies = c.replies;
        // The name's save answers the team as it is.
        if (replies.size() > 1) replies.front() = test_kit::session::TeamAnswer("N", "Team of N", "team-of-n");
        services.Cluster().Route(test_kit::session::kUpdateTeamPath, replies);
        // Events add up over the cases, so only those recorded after this position are compared.
        const std::size_t before = analytics.Events().size();
        Tap("NextButton");
        engine.RunFrames(30, kFrame);
        // A refusal sends the status read, which answers over loopback in real time.
        ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(engine));
        EXPECT_EQ(controller->ActiveDynamicPage(), DynamicPage::NAME);
        // NEXT stays available, so the player can press it again without having the name checked
        // once more.
        EXPECT_EQ(Buttons(), "NEXT BACK");
        EXPECT_EQ(FieldError(), c.error != nullptr ? LocalizationManager::Term(c.error) : std::string());
        // Neither kind of refusal opens a popup here; the named statuses are shown at the field.
        EXPECT_EQ(screens->Stack().back(), "REGISTRATION");
        std::vector<std::string> events;
        for (std::size_t i = before; i < analytics.Events().size(); ++i) events.push_back(analytics.Events()[i].name);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(RegistrationScreenTest, WithoutTheBackgroundAccountNextCreatesItFillsTheFlagsAndThenSaves) {
    // Replaces the constructor's reply before the screen opens, so the background creation fails
    // on each attempt.
    services.Cluster().Route(std::string(test_kit::session::kCreateGameAccount), Reply{.status = 500});
    waitForCreation = false;
    Open();
    // 400 frames make 40 seconds of game time, room for the 15 attempts of the retry window plus
    // slow answers. The further 20 frames let the last failure be handled before the account is
    // checked.
    ASSERT_TRUE(FramesUntil([&] { return Creations() >= 15U; }, 400));
    engine.RunFrames(20, kFrame);
    ASSERT_FALSE(controller->AccountCreated());
    EnterWizard();
    ForwardTo(DynamicPage::NAME);
    // Set from code, so the field is never left and no server check brings up NEXT. That is why
    // the press below goes through the controller and not a tap.
    controller->clubNameInputField->SetText("Rovers");

    // A refused creation goes to the central status policy and stays.
    {
        // The double lives in this block alone. It is gone before the second press, which is to
        // run with an ordinary successful answer.
        test_kit::game::FakeStatusPolicy policy;
        policy.ScriptAnswer(false);
        const std::size_t creations = Creations();
        controller->NextButtonPressed();
        ASSERT_TRUE(FramesUntil([&] { return !policy.Calls().empty(); }, 400));
        Settle();
        // More than before, without an exact number, since a refused creation may be tried several
        // times.
        EXPECT_GT(Creations(), creations);
        EXPECT_FALSE(controller->AccountCreated());
        EXPECT_EQ(controller->ActiveDynamicPage(), DynamicPage::NAME);
    }

    AnswerCreation("N");
    // Both counts are taken again, as the refused press has added creation requests.
    const std::size_t creations = Creations();
    const std::size_t updates = Updates();
    controller->NextButtonPressed();
    ASSERT_TRUE(FramesUntil([&] { return controller->ActiveDynamicPage() == DynamicPage::NATIONALITY; }));
    Settle();
    // Exactly one creation this time, followed by the name's and the design's update, all from a
    // single press.
    EXPECT_EQ(Creations(), creations + 1);
    EXPECT_TRUE(controller->AccountCreated());
    // The flag row depends on the account, so it had no chance to fill earlier; the creation made
    // by this press has to fill it as well.
    EXPECT_EQ(controller->nationalityPicker->entries().size(), 3U);
    EXPECT_EQ(Updates(), updates + 2);
    EXPECT_EQ(Stored().TeamName, "Rovers");
}

// ---- the nationality ------------------------------------------------------------------------------

TEST_F(RegistrationScreenTest, TheFlagsFollowTheOfferedOrderAndTheSaveKeepsTheTokenOnlyInTheSecureStore) {
    EnterName();
    ForwardTo(DynamicPage::NATIONALITY);
    RegistrationScrollSelection& row = *controller->nationalityPicker;
    const auto entries = row.entries();
    ASSERT_EQ(entries.size(), 3U);
    // Listed in the order in which the constructor offers them.
    const std::string flags[] = {"flag-" + std::to_string(int(Nationality::SCOTLAND)),
                                 "flag-" + std::to_string(int(Nationality::ENGLAND)),
                                 "flag-" + std::to_string(int(Nationality::JAMAICA))};
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->background->SpriteName(), flags[i]) << i;
    // The stored nationality decides the first mark, not the position: ENGLAND is offered second,
    // so the marked index is 1.
    EXPECT_EQ(IndexOf(row, row.selectedItem()), 1) << "ENGLAND at first";
    EXPECT_EQ(controller->selectedFlagImage->SpriteName(), flags[1]);

    Press(*entries[2]);
    // The press stores the nationality at once; the NEXT below sends it in a single update.
    EXPECT_EQ(Stored().Nation, Nationality::JAMAICA);
    EXPECT_EQ(controller->selectedFlagImage->SpriteName(), flags[2]);

    const std::size_t updates = Updates();
    Tap("NextButton");
    ASSERT_TRUE(FramesUntil([&] { return controller->ActiveDynamicPage() == DynamicPage::CONFIRM; }));
    Settle();
    EXPECT_EQ(Updates(), updates + 1);
    // The refresh token may be kept in the secure store alone. The next three lines check that the
    // plain store holds just the login time and that the token's text never reached the log.
    EXPECT_EQ(secure->Get("login_token"), test_kit::session::RefreshTokenText("N"));
    EXPECT_FALSE(store->Values().All().contains("login_token"));
    EXPECT_TRUE(store->Values().All().contains("login_time"));
    EXPECT_FALSE(log.AnyContains(test_kit::session::RefreshTokenText("N")));
    // Fatal because the event is dereferenced next.
    ASSERT_NE(Event("register_country"), nullptr);
    EXPECT_EQ(Event("register_country")->parameters,
              (std::vector<std::pair<std::string, std::string>>{{"country", "JAMAICA"}}));
}

TEST_F(RegistrationScreenTest, AFailedTokenReadLogsItsLineAndStillMovesOn) {
    EnterName();
    ForwardTo(DynamicPage::NATIONALITY);
    // With the cached refresh token gone the read after the save fails, while the save itself
    // still succeeds.
    network::cache::token::TokenData::MyToken()->RefreshToken->ClearCache();
    // Cleared so that the line searched for below can only come from this press.
    log.Clear();
    Tap("NextButton");
    ASSERT_TRUE(FramesUntil([&] { return controller->ActiveDynamicPage() == DynamicPage::CONFIRM; }));
    Settle();
    EXPECT_TRUE(log.AnyContains("Failed to save token!"));
    // Neither the token nor the time is written, so no login time is left behind without a token
    // to go with it.
    EXPECT_EQ(secure->Get("login_token"), std::nullopt);
    EXPECT_FALSE(store->Values().All().contains("login_time"));
}

// The stored nationality is ENGLAND and neither list offers it. The row must then show no mark
// instead of falling back to its first entry, while the large flag keeps showing the stored one.
TEST_F(RegistrationScreenTest, OfferedNationalitiesWithoutTheStoredOneOrNoneMarkNoEntry) {
    const struct {
        const char* name;
        std::vector<Nationality> offered;
        std::size_t entries;
    } cases[] = {
        {"without ENGLAND", {Nationality::SCOTLAND, Nationality::JAMAICA}, 2},
        {"an empty list", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfferNationalities(c.offered);
        // Empties the row by hand, so entries from the previous case cannot be mistaken for the
        // new list.
        controller->nationalityPicker->Reset();
        // A logout and a new load make a new account, which fills the row.
        events->OnLogOut.Trigger();
        // The screen has to be left and opened again, because it is the load that creates an
        // account, and a logout alone does not start one.
        Open(SceneType::HOME);
        Open();
        ASSERT_TRUE(FramesUntil([&] { return controller->AccountCreated(); }));
        Settle();
        EXPECT_EQ(controller->nationalityPicker->entries().size(), c.entries);
        EXPECT_EQ(controller->nationalityPicker->selectedItem(), nullptr);
        EXPECT_EQ(controller->selectedFlagImage->SpriteName(), "flag-" + std::to_string(int(Nationality::ENGLAND)));
    }
}

}  // namespace
}  // namespace game::screens::account::registration
