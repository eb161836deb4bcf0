/*
 * Drives the team registration flow: a start page, then a chain of steps for shirt, colours,
 * shield shape, symbol, name, nationality and confirmation, all played by one figure that moves
 * between reference rects. OnWake fills a map with an in and an out function per step, and
 * TransitionToDynamicPage runs them and records the active step, on which the buttons and the name
 * check depend. Choices go to the request classes as they are made, and the views are refilled
 * from the answers. The name step also needs a game account, created in the background on load or
 * else when the name is submitted. Request callbacks hold a handle to the controller and do
 * nothing once it is gone.
 */
#include "game/screens/account/registration/registration_data_controller.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>

#include "client_data/account/requests/account_requests.h"
#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "common/logging/logger.h"
#include "engine/input/text_input.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/loader/loader_segment.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/animation/animated_rect.h"
#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "game/toolkit/animation/rect_transition.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/header_step_paginator/header_step_paginator.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "network/core/enums/enum_extensions.h"
#include "game/views/onboarding/emblem_jersey_flipper.h"
#include "game/views/onboarding/registration_scroll_selection.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::screens::account::registration {
namespace {

using client_data::account::AccountRequests;
using client_data::onboarding::ColorSelectionMode;
using client_data::onboarding::RegistrationRequests;
using common::logging::Logger;
using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using framework::core::app_events::EventManager;
using framework::core::events::Handler;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::analytics::AnalyticsManager;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using shell::validation::UserValidation;
using services::login::LoginManager;
using toolkit::animation::AnimationCurvePresets;
using toolkit::animation::FrameAnimations;
using toolkit::animation::RectTransition;
using toolkit::color::ColorUtilities;
using toolkit::input_field::InputFieldDefaultText;
using toolkit::input_field::InputFieldValidator;
using DynamicPage = RegistrationDataController::DynamicPage;
using Button = RegistrationDataController::Button;
using RegistrationState = RegistrationDataController::RegistrationState;

// Works for a handle to an object or to a component: with a SceneObject the object itself is
// switched, with any other type the object that carries the component. The choice is made at
// compile time, so a type without Object() fails to build. An empty or expired handle is skipped,
// which lets Reset and the step functions name parts that the scene may not hold.
template <class T>
void SetShown(const Handle<T>& handle, bool shown) {
    if (T* live = handle.Get()) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            live->SetActive(shown);
        } else {
            live->Object().SetActive(shown);
        }
    }
}

void SlideIn(const Handle<RectTransition>& panel) {
    if (RectTransition* live = panel.Get()) live->AnimateInRight();
}

void SlideOut(const Handle<RectTransition>& panel) {
    if (RectTransition* live = panel.Get()) live->AnimateOutLeft();
}

// The context is optional and is handed over by move, so a caller must not use its own pointer
// after passing it with std::move. Without a transition manager the screen stays where it is and
// only the log tells of it.
void TransitionTo(SceneType sceneType, std::shared_ptr<framework::core::identifiers::DataContext> context = nullptr) {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->TransitionToScene(sceneType, std::move(context));
    } else {
        Logger::LogError("Registration - No transition manager to open {0}",
                         framework::core::scene_type::SceneName(sceneType));
    }
}

// Fits the row's content to its entries at once: a fill from an answer comes
// after the scroll view's own check in that frame, which then misses it.
void Refit(views::onboarding::RegistrationScrollSelection& row) {
    // The ScrollView is looked up on the viewport's own object. A row without a viewport, or a
    // viewport without that component, is left alone.
    engine::LayoutRect* viewport = row.ScrollViewPort.Get();
    auto* view = viewport != nullptr ? viewport->GetComponent<toolkit::scroll::ScrollView>() : nullptr;
    if (view != nullptr) view->RefreshLayout();
}

// Both axes share one progress, which is not clamped here. From x = 100 to x = 300, a progress of
// 0.25 gives 100 + 200 * 0.25 = 150.
Vector2 Lerp(Vector2 start, Vector2 end, float progress) {
    return {start.x + (end.x - start.x) * progress, start.y + (end.y - start.y) * progress};
}

// Puts the given text in the field, which need not be empty: RefreshContent passes the stored team
// name, OnLogOut passes "". The default text component, if the object has one, is then told of a
// deselect with the text read back from the field, so that it judges what the field really holds
// after SetText.
void EmptyNameField(const Handle<InputFieldValidator>& field, const std::string& text) {
    InputFieldValidator* live = field.Get();
    if (live == nullptr) return;
    live->SetText(text);
    if (auto* defaultText = live->Object().GetComponent<InputFieldDefaultText>()) {
        defaultText->OnInputFieldDeselected(live->Text());
    }
}

using Nationality = ::Enum::Services::Player::Nationality;

// Gives the sprite name for a nationality's flag, or an empty string when there is no image
// manager. Both the picker entries and the selected flag take their sprite from here.
std::string FlagOf(Nationality nationality) {
    const auto images = shell::references::ImageReferenceManager::Instance();
    return images.IsEmpty() ? std::string() : images.Get()->GetImage(nationality);
}

// The name check's refusals on the field.
const char* NameCheckRefusal(RequestStatusCode code) {
    // Maps the answer of the name check that OnNameEdit sends. SaveClubName has a mapping of its
    // own, in which HttpForbidden leads to the invalid characters text and not to the taken one,
    // so the two cannot simply be merged. Every code not listed asks the player to try again.
    switch (code) {
        case RequestStatusCode::HttpForbidden:
        case RequestStatusCode::AlreadyExists:
            return "error/content/team_name_taken";
        case RequestStatusCode::RegexViolation:
        case RequestStatusCode::ProfanityFilterViolation:
            return "error/content/name_contains_invalid_characters";
        case RequestStatusCode::StringLengthViolation:
            return "general/generic_too_long";
        default:
            return "error/content/please_try_again";
    }
}

// The saved design's events, once its three reads have answered.
void LogDesign(const std::shared_ptr<std::vector<std::string>>& colors, const RegistrationRequests::Jersey& jersey,
               const RegistrationRequests::Emblem& emblem) {
    using Parameters = AnalyticsIdentifiers::Register::Parameters;
    // Guards against a null list and a short one, so the event has its three colour parameters in
    // either case. With two stored colours, index 2 is not below size 2 and the third parameter is
    // an empty string.
    const auto color = [&colors](std::size_t index) {
        return colors != nullptr && index < colors->size() ? (*colors)[index] : std::string();
    };
    AnalyticsManager::LogEvent(AnalyticsIdentifiers::Register::COLOR(), Parameters::COLOR_1().Parameter(color(0)),
                               Parameters::COLOR_2().Parameter(color(1)), Parameters::COLOR_3().Parameter(color(2)));
    AnalyticsManager::LogEvent(AnalyticsIdentifiers::Register::JERSEY(),
                               Parameters::JERSEY_PATTERN().Parameter(int(jersey.JerseyPattern)));
    AnalyticsManager::LogEvent(AnalyticsIdentifiers::Register::EMBLEM(),
                               Parameters::EMBLEM_SHAPE().Parameter(int(emblem.Shape)),
                               Parameters::EMBLEM_SYMBOL().Parameter(int(emblem.Symbol)));
}

}  // namespace

// Returns the localization key, not the text; LoadContent passes it through Term for the header.
// NONE leaves the switch and yields an empty key. There is no default label, so a compiler that
// checks enum switches can warn when a new step lacks a title.
const char* RegistrationDataController::GetPageTitle(DynamicPage page) {
    switch (page) {
        case DynamicPage::SHIRT:
            return "onboarding/match_shirt";
        case DynamicPage::COLORS:
            return "onboarding/team_colors";
        case DynamicPage::SHAPE:
            return "onboarding/team_shield";
        case DynamicPage::SYMBOL:
            return "onboarding/team_logo";
        case DynamicPage::NAME:
            return "social/team_name";
        case DynamicPage::NATIONALITY:
            return "misc/nationality";
        case DynamicPage::CONFIRM:
            return "onboarding/verify_team";
        case DynamicPage::NONE:
            break;
    }
    return "";
}

// ---- creation and the hooks ------------------------------------------------

void RegistrationDataController::OnWake() {
    // The field's own limit uses the same constant that OnNameEdit sets as MaxLength, so the input
    // field and the validation agree on what is too long.
    if (InputFieldValidator* field = clubNameInputField.Get()) {
        field->SetCharacterLimit(shell::validation::UserValidation::CLUBNAME_MAX_LENGTH, true);
    }
    // The log-out subscription lasts from wake to destruction, so a log-out is also handled while
    // this scene is disabled. The colour subscription, by contrast, is bound to SceneEnabled and
    // SceneDisabled.
    if (const auto events = EventManager::Instance()) {
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &RegistrationDataController::OnLogOut));
    }
    // Must run before the first TransitionToDynamicPage: a step missing from the map would yield
    // empty functions there, and the page would change with no motion and no buttons.
    FillPageTransitions();
}

// The handlers are built again from the same object and method to name the subscriptions to
// remove. The colour event is included for the case that the controller is destroyed without a
// SceneDisabled before it; the event would otherwise keep a handler to a dead object.
void RegistrationDataController::OnDestroyed() {
    if (const auto events = EventManager::Instance()) {
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &RegistrationDataController::OnLogOut));
        events->OnColorSelected.Unsubscribe(Handler<>::Of(*this, &RegistrationDataController::ColorSelected));
    }
}

void RegistrationDataController::OnLogOut() {
    // With the flag cleared, the next load or the next submitted name creates a new account
    // instead of saving to the one that has just been logged out.
    accountCreated_ = false;
    RegistrationRequests::RequestResetCreationData({});
    EmptyNameField(clubNameInputField, "");
    if (shell::pages::ContentPageRoot* pages = onboardingPageRoot.Get()) pages->SetPage(int(RegistrationState::START));
}

void RegistrationDataController::SceneEnabled() {
    if (const auto events = EventManager::Instance()) {
        events->OnColorSelected.Subscribe(Handler<>::Of(*this, &RegistrationDataController::ColorSelected));
    }
}

void RegistrationDataController::SceneDisabled() {
    if (const auto events = EventManager::Instance()) {
        events->OnColorSelected.Unsubscribe(Handler<>::Of(*this, &RegistrationDataController::ColorSelected));
    }
}

// Account creation is started first but not waited for. Reset hides the step parts and puts the
// figure back before RefreshContent asks for data, so an answer that comes at once fills a view
// already in its starting state.
void RegistrationDataController::LoadContent() {
    TryCreateAccount();
    Reset();
    RefreshContent();
    GoToStart();
    if (toolkit::header_step_paginator::HeaderStepPaginator* header = headerPaginator.Get()) {
        std::vector<std::string> titles;
        // Titles are pushed in the order of the enumerators, and TransitionToDynamicPage later
        // picks the header step by the enumerator's integer value. Inserting or reordering pages
        // therefore changes titles, header steps and the Next and Back order together.
        for (int page = int(DynamicPage::SHIRT); page <= int(DynamicPage::CONFIRM); ++page) {
            titles.push_back(shell::localization::LocalizationManager::Term(GetPageTitle(DynamicPage(page))));
        }
        header->Setup(titles);
    }
}

void RegistrationDataController::TryCreateAccount() {
    AccountRequests::RequestClearSession();
    if (accountCreated_) return;
    // Not a request of the screen: its load does not wait for it, and a
    // failure is left to the name step, which creates the account then.
    client_data::user::UserRequests::RequestCreateGameAccountInBackground(
        buildEnvironment_, [self = Handle<RegistrationDataController>(*this)](RequestStatus status,
                                                                            std::optional<std::string>) {
            RegistrationDataController* live = self.Get();
            // A failed creation leaves the flag false, which is what sends SetClubName down its
            // account-creating path. The nationality row is filled only from the two places that
            // set this flag to true, here and in SetClubName.
            if (live == nullptr || !status.IsSuccess()) return;
            live->accountCreated_ = true;
            live->RefreshNationalities();
        });
}

// Hides what the individual steps show for themselves and places the figure at initialPlayerRef in
// both position and scale. The hiding comes first, so it also happens when the figure or its
// reference is absent and the method returns early.
void RegistrationDataController::Reset() {
    SetShown(clubNameInputField, false);
    SetShown(playerEmblemTransform, false);
    SetShown(nationalityPointer, false);
    SetShown(selectedFlagContainer, false);
    SetShown(teamNameText, false);
    SetShown(playerBackdrop, false);
    SetShown(dynamicPlayer, false);
    LayoutRect* initial = initialPlayerRef.Get();
    views::team::TeamJersey* figure = dynamicPlayer.Get();
    if (initial == nullptr || figure == nullptr) return;
    LayoutRect& rect = LayoutRect::On(figure->Object());
    rect.SetAnchoredPosition(initial->AnchoredPosition());
    rect.SetLocalScale(initial->LocalScale());
}

void RegistrationDataController::RefreshContent() {
    DataRequest(
        &RegistrationRequests::RequestTeamName,
        [self = Handle<RegistrationDataController>(*this)](std::optional<std::string> name) {
            if (RegistrationDataController* live = self.Get()) EmptyNameField(live->clubNameInputField, name.value_or(""));
        },
        {});
    // The only call that realigns the carousel. The refreshes after a colour change pass false, so
    // that the shirt the player has scrolled to stays in place.
    RefreshJerseys(true);
    RefreshColors();
    RefreshRandomEmblemVisual();
    RefreshEmblemShapes();
}

// ---- navigation --------------------------------------------------------------

void RegistrationDataController::GoToStart() {
    if (shell::pages::ContentPageRoot* pages = onboardingPageRoot.Get()) pages->GoToPage(int(RegistrationState::START));
}

void RegistrationDataController::GoToDynamicPage() {
    if (shell::pages::ContentPageRoot* pages = onboardingPageRoot.Get()) pages->GoToPage(int(RegistrationState::DYNAMIC));
    TransitionToDynamicPage(DynamicPage::SHIRT);
}

// Runs the old step's out function, then the new step's in function, both with the same direction
// flag. Going from SYMBOL to SHAPE gives reversed = true, because the old value is the larger; the
// first step after NONE has no out function and counts as forward. The header moves on its own,
// whichever functions exist.
void RegistrationDataController::TransitionToDynamicPage(DynamicPage page) {
    if (toolkit::header_step_paginator::HeaderStepPaginator* header = headerPaginator.Get()) {
        header->AnimateToIndex(int(page));
    }
    const bool reversed = activeDynamicPage_ != DynamicPage::NONE && int(activeDynamicPage_) > int(page);
    // A step's functions stay in the map, so a run that changes it keeps its own.
    if (activeDynamicPage_ != DynamicPage::NONE) {
        const DynamicPageFunctions out = pageTransitions_[activeDynamicPage_];
        if (out.TransitionOut) out.TransitionOut(reversed);
    }
    const DynamicPageFunctions in = pageTransitions_[page];
    if (in.TransitionIn) in.TransitionIn(reversed);
    // Set last, so while the in and out functions run the active page is still the one being left.
    // An OnNameEdit raised by the focus change on entering NAME thus returns at once, since the
    // page is not yet NAME.
    activeDynamicPage_ = page;
}

// Steps that must be stored on the server first, NAME and NATIONALITY, move on only from their
// success callback, so a failed save keeps the player on the step. The other steps change page at
// once. NONE and CONFIRM ignore the button; CONFIRM ends through FinalButtonPressed.
void RegistrationDataController::NextButtonPressed() {
    const Handle<RegistrationDataController> self(*this);
    switch (activeDynamicPage_) {
        case DynamicPage::NONE:
        case DynamicPage::CONFIRM:
            return;
        case DynamicPage::NATIONALITY:
            SaveNationality([self] {
                if (RegistrationDataController* live = self.Get()) live->TransitionToDynamicPage(DynamicPage::CONFIRM);
            });
            return;
        case DynamicPage::NAME:
            SetClubName([self] {
                RegistrationDataController* live = self.Get();
                if (live == nullptr) return;
                // The greeting takes the name from the request class and not from the field,
                // because SetClubName stores a modified form of what was typed. The page change
                // below does not wait for this read.
                live->DataRequest(
                    &RegistrationRequests::RequestTeamName,
                    [self](std::optional<std::string> name) {
                        if (RegistrationDataController* owner = self.Get()) owner->ShowGreeting(name.value_or(""));
                    },
                    {});
                live->TransitionToDynamicPage(DynamicPage::NATIONALITY);
            });
            return;
        case DynamicPage::SHIRT:
            // Must come before the page change: the COLORS step shows the figure, which has to
            // wear the shirt picked in the carousel by then.
            ApplyPatternSelection();
            TransitionToDynamicPage(DynamicPage::COLORS);
            return;
        default:
            // Reached by COLORS, SHAPE and SYMBOL, which need no work on leaving because their
            // choices were sent when tapped. Adding one relies on the page values being
            // consecutive and in step order, for example SHAPE to SYMBOL.
            TransitionToDynamicPage(DynamicPage(int(activeDynamicPage_) + 1));
            return;
    }
}

void RegistrationDataController::BackButtonPressed() {
    // The back button is never shown on the first step.
    if (int(activeDynamicPage_) <= int(DynamicPage::SHIRT)) return;
    TransitionToDynamicPage(DynamicPage(int(activeDynamicPage_) - 1));
}

// The list is the complete set, not an addition: each of the four buttons is shown if named and
// hidden if not. Passing BACK alone therefore also takes away Next, which is how the name step
// blocks a name that has not passed its check.
void RegistrationDataController::SetButtonsVisible(const std::vector<Button>& buttons) {
    const auto shown = [&](Button button) { return std::find(buttons.begin(), buttons.end(), button) != buttons.end(); };
    SetShown(nextButton, shown(Button::NEXT));
    SetShown(backButton, shown(Button::BACK));
    SetShown(applyButton, shown(Button::APPLY));
    SetShown(finishButton, shown(Button::FINISH));
}

void RegistrationDataController::FinalButtonPressed() {
    auto segments = std::make_shared<DataContextIdentifiers::Loader::LoaderSegments::element_type>();
    // The new account's session is marked signed in before the first
    // screens' data loads.
    segments->push_back(std::make_shared<shell::loader::LoginLoaderSegment>([](std::function<void()> finished) {
        // The finished callback is called on both paths: directly when there is no login manager,
        // otherwise from FinishedLogin's callback whatever status it reports. A new path here must
        // call it as well, since it is the segment's only sign that it is done.
        const auto login = LoginManager::Instance();
        if (!login) {
            finished();
            return;
        }
        login->FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::NONE,
                             [finished](const RequestStatus&) { finished(); });
    }));
    std::vector<SceneType> scenes;
    // Without a scene manager the list stays empty and the data segment is still added, with no
    // scenes to load.
    if (const auto handling = shell::scenes::SceneHandlingManager::Instance()) scenes = handling->PreloadedDataScenes;
    segments->push_back(std::make_shared<shell::loader::SceneDataLoaderSegment>(std::move(scenes)));
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    context->Add(DataContextIdentifiers::Loader::TARGET_TRANSITION_SCENE(), SceneType::HOME);
    context->Add(DataContextIdentifiers::Loader::LOADER_SEGMENTS(), std::move(segments));
    TransitionTo(SceneType::LOADER, std::move(context));
}

void RegistrationDataController::GoToLogin() { TransitionTo(SceneType::LOGIN); }

void RegistrationDataController::GoBackToLoginScene() { TransitionTo(SceneType::LOGIN); }

// ---- motion ------------------------------------------------------------------

void RegistrationDataController::AnimateToPosition(const Handle<LayoutRect>& target,
                                                   const Handle<LayoutRect>& endReference, float duration,
                                                   const Handle<LayoutRect>& overwriteStartReference,
                                                   std::function<void()> then) {
    // Moves the target's position and scale to those of the end reference. The start is read once,
    // from the target or from overwriteStartReference when given, while the end is read anew on
    // each frame, so a reference that moves meanwhile is followed. With no target or no end
    // reference nothing starts, and the callback in then is not called either.
    LayoutRect* live = target.Get();
    if (live == nullptr || !endReference) return;
    const LayoutRect* from = overwriteStartReference ? overwriteStartReference.Get() : live;
    const Vector2 startPosition = from->AnchoredPosition();
    const Vector2 startScale = from->LocalScale();
    // Each rect has at most one running move. A new one stops the old and goes on from wherever
    // the rect is now; two at once would write different positions to it in the same frame. The
    // entry stays in the list after its move and is used again for the next.
    auto running = std::find_if(moves_.begin(), moves_.end(), [&](const auto& move) { return move.first.Get() == live; });
    if (running == moves_.end()) {
        moves_.emplace_back(target, engine::RoutineHandle());
        running = std::prev(moves_.end());
    } else {
        StopRoutine(running->second);
    }
    running->second = StartRoutine(FrameAnimations::AnimateFromCurve(
        Loop(), AnimationCurvePresets::UnitEaseInOut(), duration, 0.0F, 1.0F,
        [target, endReference, startPosition, startScale](float progress) {
            LayoutRect* moved = target.Get();
            const LayoutRect* end = endReference.Get();
            if (moved == nullptr || end == nullptr) return;
            // The last frame lands on the reference itself, not near it.
            const bool last = progress >= 1.0F;
            // Interpolating with progress 1 can miss the end by a rounding error, hence the direct
            // copy. Before that, a scale going from 1.0 to 0.6 stands at 0.8 when the eased
            // progress is 0.5.
            moved->SetAnchoredPosition(last ? end->AnchoredPosition()
                                            : Lerp(startPosition, end->AnchoredPosition(), progress));
            moved->SetLocalScale(last ? end->LocalScale() : Lerp(startScale, end->LocalScale(), progress));
        },
        std::move(then)));
}

// Scales the shield evenly on both axes at constant speed. A scaling still running is stopped
// first, so quick Back and Next presses do not leave two routines pulling in opposite directions.
// The shield's object is not shown or hidden here; the steps do that.
void RegistrationDataController::ScaleShield(float from, float to) {
    if (!playerEmblemTransform) return;
    StopRoutine(shieldScale_);
    shieldScale_ = StartRoutine(FrameAnimations::AnimateLinear(
        Loop(), SHIELD_SCALE_SECONDS, from, to, [shield = playerEmblemTransform](float scale) {
            if (LayoutRect* live = shield.Get()) live->SetLocalScale({scale, scale});
        }));
}

// Fades the shirt carousel as a group, with an ease-in curve or at constant speed. Only one fade
// runs at a time, the newer replacing the older. If the group is absent nothing happens and the
// callback in then is not called, so it must not carry work that the flow depends on.
void RegistrationDataController::FadeShirts(float from, float to, bool easeIn, std::function<void()> then) {
    if (!shirtScrollFadeGroup) return;
    StopRoutine(shirtFade_);
    shirtFade_ = StartRoutine(FrameAnimations::AnimateFromCurve(
        Loop(), easeIn ? AnimationCurvePresets::UnitEaseIn() : engine::EasingCurve::Linear(), SHIRT_FADE_SECONDS,
        from, to,
        [group = shirtScrollFadeGroup](float alpha) {
            if (engine::GroupVisibility* live = group.Get()) live->SetOpacity(alpha);
        },
        std::move(then)));
}

void RegistrationDataController::FillPageTransitions() {
    // Looks the figure up when a step runs, not when the map is filled. If there is no figure it
    // returns an empty handle, for which AnimateToPosition does nothing. The step functions
    // capture this lambda by value, as they outlive the call to FillPageTransitions.
    const auto figure = [this]() -> Handle<LayoutRect> {
        if (views::team::TeamJersey* live = dynamicPlayer.Get()) return Handle<LayoutRect>(LayoutRect::On(live->Object()));
        return {};
    };
    pageTransitions_[DynamicPage::SHIRT] = {
        [this](bool) {
            SetShown(playerEmblemTransform, false);
            SetButtonsVisible({Button::NEXT});
            // The figure is hidden only when the fade has ended. Coming back from COLORS it thus
            // stays in view until the carousel has reached full opacity, and the shirt does not
            // vanish in between.
            FadeShirts(0.0F, 1.0F, true, [self = Handle<RegistrationDataController>(*this)] {
                if (RegistrationDataController* live = self.Get()) SetShown(live->dynamicPlayer, false);
            });
        },
        [this](bool) { FadeShirts(1.0F, 0.0F, false, {}); },
    };
    pageTransitions_[DynamicPage::COLORS] = {
        [this, figure](bool) {
            SetButtonsVisible({Button::BACK, Button::NEXT});
            SetShown(dynamicPlayer, true);
            // Matters mostly on the way back from SHAPE, where the figure stands at
            // centeredPlayerRef. Coming from SHIRT it normally is at initialPlayerRef already, so
            // the move is not seen.
            AnimateToPosition(figure(), initialPlayerRef, FIGURE_MOVE_SECONDS);
            SlideIn(pickColorTypeTransition);
        },
        [this](bool) { SlideOut(pickColorTypeTransition); },
    };
    pageTransitions_[DynamicPage::SHAPE] = {
        [this, figure](bool reversed) {
            // The row is refilled at each entry, and the fill applies the earlier shape again.
            // After a return from SYMBOL that also sets the figure's shield back to its plain view
            // without the symbol.
            RefreshEmblemShapes();
            AnimateToPosition(figure(), centeredPlayerRef, FIGURE_MOVE_SECONDS);
            SlideIn(emblemShapePickerTransition);
            // Only a forward entry lets the shield grow from nothing. Returning from SYMBOL it is
            // already at full size, and scaling again would make it disappear and pop up. The
            // matching shrink below likewise runs only when leaving towards COLORS.
            if (!reversed) ScaleShield(0.0F, 1.0F);
            SetShown(playerEmblemTransform, true);
            SetButtonsVisible({Button::BACK, Button::NEXT});
        },
        [this](bool reversed) {
            if (reversed) ScaleShield(1.0F, 0.0F);
            SlideOut(emblemShapePickerTransition);
        },
    };
    pageTransitions_[DynamicPage::SYMBOL] = {
        [this, figure](bool reversed) {
            RefreshEmblemSymbols();
            // On the way forward the figure is already centred by SHAPE. Only a return from NAME,
            // which put it at leftPlayerRef, needs the move.
            if (reversed) AnimateToPosition(figure(), centeredPlayerRef, FIGURE_MOVE_SECONDS);
            SlideIn(emblemSymbolPickerTransition);
            SetButtonsVisible({Button::BACK, Button::NEXT});
        },
        [this](bool) { SlideOut(emblemSymbolPickerTransition); },
    };
    pageTransitions_[DynamicPage::NAME] = {
        [this, figure](bool) {
            // Next is left out until a name has been accepted: OnNameEdit adds it when the check
            // sent at the end of editing succeeds.
            SetButtonsVisible({Button::BACK});
            AnimateToPosition(figure(), leftPlayerRef, FIGURE_MOVE_SECONDS);
            SetShown(clubNameInputField, true);
            if (InputFieldValidator* field = clubNameInputField.Get()) {
                engine::TextInput::Of(GetEngine()).SetFocus(&field->Object());
            }
        },
        [this](bool) { SetShown(clubNameInputField, false); },
    };
    pageTransitions_[DynamicPage::NATIONALITY] = {
        [this](bool) {
            SetButtonsVisible({Button::BACK, Button::NEXT});
            SetShown(selectedFlagContainer, true);
            SetShown(nationalityPointer, true);
            SetShown(teamNameText, true);
            // The flag and the name are moved at every entry, because a return from CONFIRM finds
            // them at their final places. The figure is not moved here: it keeps the left position
            // from NAME, or is sent there by CONFIRM when that step is left backwards.
            AnimateToPosition(selectedFlagContainer, flagSelectNationalityRef, LABEL_MOVE_SECONDS);
            AnimateToPosition(teamNameText, teamNameSelectNationalityRef, LABEL_MOVE_SECONDS);
            SlideIn(nationalityPickerTransition);
        },
        [this](bool reversed) {
            // Forwards the flag and the name stay for the confirmation.
            if (reversed) {
                SetShown(selectedFlagContainer, false);
                SetShown(teamNameText, false);
            }
            SetShown(nationalityPointer, false);
            SlideOut(nationalityPickerTransition);
        },
    };
    pageTransitions_[DynamicPage::CONFIRM] = {
        [this, figure](bool) {
            SetButtonsVisible({Button::BACK, Button::FINISH});
            AnimateToPosition(selectedFlagContainer, flagFinalRef, LABEL_MOVE_SECONDS);
            AnimateToPosition(teamNameText, teamNameFinalRef, LABEL_MOVE_SECONDS);
            AnimateToPosition(figure(), initialPlayerRef, CONFIRM_FIGURE_MOVE_SECONDS);
            SlideIn(confirmMessageTransition);
            // The backdrop is made active before its animation group is started. On the way back
            // the same group is played with true, and the object is not hidden afterwards.
            SetShown(playerBackdrop, true);
            if (toolkit::animation::VKDAnimatedRect* backdrop = playerBackdrop.Get()) {
                backdrop->PlayAnimationGroup(false, 1.0F);
            }
        },
        [this, figure](bool reversed) {
            if (!reversed) return;
            // NATIONALITY does not place the figure itself, so CONFIRM has to return it to the
            // left position that the two steps before it share.
            AnimateToPosition(figure(), leftPlayerRef, CONFIRM_FIGURE_MOVE_SECONDS);
            SlideOut(confirmMessageTransition);
            if (toolkit::animation::VKDAnimatedRect* backdrop = playerBackdrop.Get()) {
                backdrop->PlayAnimationGroup(true, 1.0F);
            }
        },
    };
}

// ---- the shirt ---------------------------------------------------------------------

void RegistrationDataController::RefreshJerseys(bool realignScrollSnap) {
    // Refills the carousel from the jersey list and dresses the figure in the chosen pattern
    // again, which is how a new colour reaches both. The pooled pages are filled in list order,
    // and the figure's shirt is then taken from the same list at selectedPatternIndex_. An index
    // that is negative or past the end leaves the figure as it is.
    DataRequest(
        &RegistrationRequests::RequestGetSelectableJerseys,
        [self = Handle<RegistrationDataController>(*this), realignScrollSnap](
            std::shared_ptr<std::vector<RegistrationRequests::Jersey>> jerseys) {
            RegistrationDataController* live = self.Get();
            if (live == nullptr || jerseys == nullptr) return;
            if (live->shirtPool.IsDefined()) {
                live->shirtPool.ResetPooledObjects();
                for (const RegistrationRequests::Jersey& jersey : *jerseys) {
                    if (auto* page = live->shirtPool.GetPooledObject<views::team::TeamJersey>()) page->ApplyJersey(jersey);
                }
            }
            const int index = live->selectedPatternIndex_;
            views::team::TeamJersey* figure = live->dynamicPlayer.Get();
            if (figure != nullptr && index >= 0 && std::size_t(index) < jerseys->size()) {
                figure->ApplyJersey((*jerseys)[std::size_t(index)]);
            }
            if (!realignScrollSnap) return;
            const auto realign = [snap = live->jerseyScrollSnap] {
                toolkit::scroll::ScrollSnap* carousel = snap.Get();
                if (carousel == nullptr) return;
                carousel->ResetStates();
                // TargetIndex is read after ResetStates and raised to 0 if it is negative, so the
                // carousel always gets a page to snap to: -1 becomes 0, while 2 stays 2.
                carousel->SetTarget(std::max(0, carousel->TargetIndex()), true);
            };
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                transitions->CheckTransition(realign);
            } else {
                realign();
            }
        },
        {});
}

void RegistrationDataController::ApplyPatternSelection() {
    toolkit::scroll::ScrollSnap* carousel = jerseyScrollSnap.Get();
    LayoutRect* page = carousel != nullptr ? carousel->ActivePage() : nullptr;
    const views::team::TeamJersey* shirt = page != nullptr ? page->GetComponent<views::team::TeamJersey>() : nullptr;
    if (shirt == nullptr) return;
    // The page's place among its siblings serves as the index into the jersey list when
    // RefreshJerseys dresses the figure. This holds only as long as the pooled shirts come first
    // under their parent and in list order; another child placed before them would shift every
    // choice by one.
    selectedPatternIndex_ = int(page->Object().IndexInParent());
    DataRequest(&RegistrationRequests::RequestSetJerseyPattern, {}, {}, shirt->Data()->pattern);
    // A copy: the figure's later recolouring leaves the page as it is.
    if (views::team::TeamJersey* figure = dynamicPlayer.Get()) {
        figure->ApplyJersey(std::make_shared<views::team::TeamJersey::JerseyData>(*shirt->Data()));
    }
}

// ---- the colours -------------------------------------------------------------------

void RegistrationDataController::RefreshColors() {
    DataRequest(
        &RegistrationRequests::RequestGetColors,
        [self = Handle<RegistrationDataController>(*this)](std::shared_ptr<std::vector<std::string>> colors) {
            RegistrationDataController* live = self.Get();
            if (live == nullptr || colors == nullptr) return;
            const Handle<engine::Image>* selectors[] = {&live->primaryColorSelector, &live->secondaryColorSelector,
                                                        &live->tertiaryColorSelector};
            // Stops at the shorter of the two lists. With only two colours stored, the tertiary
            // swatch keeps the colour it had.
            for (std::size_t i = 0; i < std::size(selectors) && i < colors->size(); ++i) {
                if (engine::Image* swatch = selectors[i]->Get()) swatch->SetColor(ColorUtilities::HexToColor((*colors)[i]));
            }
        },
        {});
}

void RegistrationDataController::PickPrimaryColor() { OpenColorSelection(ColorSelectionMode::PRIMARY); }

void RegistrationDataController::PickSecondaryColor() { OpenColorSelection(ColorSelectionMode::SECONDARY); }

void RegistrationDataController::PickTertiaryColor() { OpenColorSelection(ColorSelectionMode::TERTIARY); }

// Swaps the colour type panel for the picker of one colour slot. Next and Back give way to Apply,
// which is the way back to the panel. The picker itself slides in only when both the palette and
// the current colour have arrived, so it never comes up for a request that failed.
void RegistrationDataController::OpenColorSelection(ColorSelectionMode selectionMode) {
    colorPickerOpen_ = true;
    SetButtonsVisible({Button::APPLY});
    SlideOut(pickColorTypeTransition);
    if (engine::TextLabel* title = colorPickerTitleText.Get()) {
        const char* term = selectionMode == ColorSelectionMode::PRIMARY     ? "onboarding/selecting_primary_color"
                           : selectionMode == ColorSelectionMode::SECONDARY ? "onboarding/selecting_secondary_color"
                           : selectionMode == ColorSelectionMode::TERTIARY  ? "onboarding/selecting_tertiary_color"
                                                                            : nullptr;
        title->SetText(term != nullptr ? shell::localization::LocalizationManager::Term(term) : std::string());
    }
    // Marks this opening as the latest. If primary is opened as number 1 and secondary as number 2
    // before the first answer, that answer finds 2, not 1, and is dropped. It would otherwise fill
    // the row with entries that set the primary colour under the secondary title.
    const std::uint64_t refill = ++colorRefills_;
    const auto group = ActiveRequestGroup();
    // The order in which the requests are added is the order of the callback's arguments: first
    // the palette, then the current colour. Changing one means changing the other.
    group->AddRequest(&RegistrationRequests::RequestGetSelectableColors, {});
    group->AddRequest(&RegistrationRequests::RequestGetColor, {}, selectionMode);
    group->StartHandledRequests([self = Handle<RegistrationDataController>(*this), selectionMode, refill](
                                    std::shared_ptr<std::vector<std::string>> palette, std::string current) {
        RegistrationDataController* live = self.Get();
        if (live == nullptr || palette == nullptr || live->colorRefills_ != refill) return;
        views::onboarding::RegistrationScrollSelection* row = live->colorPickerScrollSelection.Get();
        if (row == nullptr) return;
        // Shown before it is filled: the buttons of entries made in a hidden
        // row would cover their colour with the button's look once they wake.
        SlideIn(live->colorPickerTransition);
        row->Reset();
        for (const std::string& color : *palette) {
            // Exactly the stored text: another letter case is another colour.
            row->AddEntry(
                color == current,
                [color](engine::Image* background, views::team::TeamEmblem*) {
                    if (background != nullptr) background->SetColor(ColorUtilities::HexToColor(color));
                },
                [self, selectionMode, color] {
                    if (RegistrationDataController* picker = self.Get()) picker->SetColor(selectionMode, color);
                });
        }
        Refit(*row);
    });
}

// Runs at each tap on a colour, so the choice is stored right away and Apply only closes the
// picker. The shirts and swatches are redrawn after a success; a failure opens an error popup and
// leaves them unchanged. The picker stays open in both cases.
void RegistrationDataController::SetColor(ColorSelectionMode selectionMode, const std::string& hexColor) {
    UnhandledDataRequest(
        &RegistrationRequests::RequestSetColor,
        [self = Handle<RegistrationDataController>(*this)](RequestStatus status) {
            RegistrationDataController* live = self.Get();
            if (live == nullptr) return;
            if (status.IsSuccess()) {
                live->RefreshJerseys(false);
                live->RefreshColors();
            } else if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                popups->OpenErrorPopup("error/header/something_went_wrong", "error/content/please_try_again");
            }
        },
        selectionMode, hexColor);
}

void RegistrationDataController::ApplyButtonPressed() {
    // A second press, or one that comes while no picker is open, has no effect. Without this check
    // it would slide the panels again and put the colour step's buttons over those of another
    // step.
    if (!colorPickerOpen_) return;
    SlideOut(colorPickerTransition);
    SlideIn(pickColorTypeTransition);
    colorPickerOpen_ = false;
    SetButtonsVisible({Button::BACK, Button::NEXT});
}

void RegistrationDataController::ColorSelected() {
    RefreshJerseys(false);
    RefreshColors();
}

// ---- the shield ---------------------------------------------------------------------

void RegistrationDataController::RefreshEmblemShapes() {
    // The old entries go before the request is sent, so none can be tapped while the answer is
    // pending. The counter is raised before the request too: an answer given within the call
    // already finds its own number, and one from an earlier refill finds a higher number and is
    // dropped, which keeps shapes from being listed twice.
    if (views::onboarding::RegistrationScrollSelection* row = emblemShapePicker.Get()) row->Reset();
    const std::uint64_t refill = ++shapeRefills_;
    // The list's status is not examined: the local request always answers.
    RegistrationRequests::RequestGetSelectableEmblemShapes(
        [self = Handle<RegistrationDataController>(*this), refill](
            RequestStatus, std::shared_ptr<std::vector<RegistrationRequests::Emblem>> emblems) {
            RegistrationDataController* live = self.Get();
            if (live == nullptr || emblems == nullptr || live->shapeRefills_ != refill) return;
            if (views::onboarding::RegistrationScrollSelection* row = live->emblemShapePicker.Get()) {
                live->FillEmblemRow(*row, *emblems, false);
            }
        });
}

void RegistrationDataController::RefreshEmblemSymbols() {
    if (views::onboarding::RegistrationScrollSelection* row = emblemSymbolPicker.Get()) row->Reset();
    // Separate from the shape counter, so that refilling one row does not discard an answer meant
    // for the other.
    const std::uint64_t refill = ++symbolRefills_;
    RegistrationRequests::RequestGetSelectableEmblemSymbols(
        [self = Handle<RegistrationDataController>(*this), refill](
            RequestStatus, std::shared_ptr<std::vector<RegistrationRequests::Emblem>> emblems) {
            RegistrationDataController* live = self.Get();
            if (live == nullptr || emblems == nullptr || live->symbolRefills_ != refill) return;
            if (views::onboarding::RegistrationScrollSelection* row = live->emblemSymbolPicker.Get()) {
                live->FillEmblemRow(*row, *emblems, true);
            }
        });
}

// Fills either emblem row; the flag decides which property marks the chosen entry, which method a
// tap calls and whether the small shields show their symbol. The entries copy the emblem into
// their callbacks, since the list belongs to the request's answer and may be gone by the time of a
// tap.
void RegistrationDataController::FillEmblemRow(views::onboarding::RegistrationScrollSelection& row,
                                               const std::vector<RegistrationRequests::Emblem>& emblems,
                                               bool symbols) {
    const Handle<RegistrationDataController> self(*this);
    for (const RegistrationRequests::Emblem& emblem : emblems) {
        const bool chosen = symbols ? emblem.Symbol == selectedEmblemSymbol_ : emblem.Shape == selectedEmblemShape_;
        // The earlier choice is applied again, as if it were picked now.
        if (chosen) symbols ? SelectedSymbol(emblem) : SelectShape(emblem);
        row.AddEntry(
            chosen,
            [emblem, symbols](engine::Image*, views::team::TeamEmblem* shield) {
                if (shield == nullptr) return;
                shield->ApplyEmblem(emblem);
                shield->SetSymbolActive(symbols);
            },
            [self, emblem, symbols] {
                RegistrationDataController* live = self.Get();
                if (live == nullptr) return;
                symbols ? live->SelectedSymbol(emblem) : live->SelectShape(emblem);
            });
    }
    Refit(row);
}

// The choice is remembered before the request, so a later refill marks it whether or not the
// answer has come. The figure changes when the answer arrives, whatever its status, and shows the
// shield without a symbol.
void RegistrationDataController::SelectShape(const RegistrationRequests::Emblem& emblem) {
    selectedEmblemShape_ = emblem.Shape;
    RegistrationRequests::RequestSetEmblemShape(
        emblem.Shape, [self = Handle<RegistrationDataController>(*this), emblem](RequestStatus) {
            if (RegistrationDataController* live = self.Get()) live->ShowOnFigure(emblem, false);
        });
}

// Works like SelectShape but leaves the symbol visible on the figure, as this step is about the
// symbol.
void RegistrationDataController::SelectedSymbol(const RegistrationRequests::Emblem& emblem) {
    selectedEmblemSymbol_ = emblem.Symbol;
    RegistrationRequests::RequestSetEmblemSymbol(
        emblem.Symbol, [self = Handle<RegistrationDataController>(*this), emblem](RequestStatus) {
            if (RegistrationDataController* live = self.Get()) live->ShowOnFigure(emblem, true);
        });
}

void RegistrationDataController::ShowOnFigure(const RegistrationRequests::Emblem& emblem, bool symbolActive) {
    views::team::TeamEmblem* shield = dynamicPlayerEmblem.Get();
    if (shield == nullptr) return;
    shield->ApplyEmblem(emblem);
    shield->SetSymbolActive(symbolActive);
}

// ---- the start page -------------------------------------------------------------------

void RegistrationDataController::RefreshRandomEmblemVisual() {
    DataRequest(
        &RegistrationRequests::RequestGetSelectableColors,
        [self = Handle<RegistrationDataController>(*this)](std::shared_ptr<std::vector<std::string>> palette) {
            RegistrationDataController* live = self.Get();
            views::onboarding::EmblemJerseyFlipper* flipper = live != nullptr ? live->emblemJerseyFlipper.Get() : nullptr;
            if (flipper != nullptr && palette != nullptr) flipper->Setup(*palette);
        },
        {});
}

// ---- the name and nationality steps ----------------------------------------------------

void RegistrationDataController::OnNameEdit(bool isEditing) {
    if (activeDynamicPage_ != DynamicPage::NAME) return;
    InputFieldValidator* field = clubNameInputField.Get();
    if (field == nullptr) return;
    const std::string typed = field->Text();
    // This label is the one that the nationality and confirmation steps show as the team name, so
    // it has to follow the field while the player types.
    if (LayoutRect* mirror = teamNameText.Get()) {
        if (auto* label = mirror->GetComponent<engine::TextLabel>()) label->SetText(typed);
    }
    UserValidation::ValidationSettings settings;
    settings.MaxLength = UserValidation::CLUBNAME_MAX_LENGTH;
    const auto result = UserValidation::ValidateAndModifyUserInput(typed, isEditing, settings);
    field->SetText(result.modifiedInput);
    // A check answered after a newer edit would judge a name no longer there.
    const std::uint64_t check = ++nameChecks_;
    switch (result.state) {
        case UserValidation::UserInputValidation::TOO_LONG:
            field->FieldUnvalidated(LocalizationManager::Term("general/generic_too_long"), result.highlightedInput);
            SetButtonsVisible({Button::BACK});
            return;
        case UserValidation::UserInputValidation::EMPTY:
            field->SetFieldThemeToEmpty();
            SetButtonsVisible({Button::BACK});
            return;
        default:
            break;
    }
    // While typing, a text that passes the local rules only gets the valid look. Sending the check
    // here would cost a request for each change to the text.
    if (isEditing) {
        field->FieldValidated();
        return;
    }
    UnhandledDataRequest(
        &client_data::team::requests::TeamRequests::RequestTeamNameValidation,
        [self = Handle<RegistrationDataController>(*this), check](RequestStatus status) {
            RegistrationDataController* live = self.Get();
            if (live == nullptr || live->nameChecks_ != check) return;
            InputFieldValidator* input = live->clubNameInputField.Get();
            if (status.IsSuccess()) {
                live->SetButtonsIfOnName({Button::BACK, Button::NEXT});
                if (input != nullptr) input->FieldValidated();
                return;
            }
            live->SetButtonsIfOnName({Button::BACK});
            if (input != nullptr) input->FieldUnvalidated(LocalizationManager::Term(NameCheckRefusal(status.Code())));
        },
        result.modifiedInput);
}

// For answers that may come after the player has gone to another step. By then that step has set
// its own buttons, and a plain SetButtonsVisible would replace them.
void RegistrationDataController::SetButtonsIfOnName(const std::vector<Button>& buttons) {
    if (activeDynamicPage_ == DynamicPage::NAME) SetButtonsVisible(buttons);
}

// Cleans the name as at the end of editing and hands it to the request class before any save,
// because RequestSaveTeamName is given no name of its own. The save needs an account: if the
// background creation has not succeeded, one is created first and the save follows from its
// callback. The success callback passes through both paths unchanged.
void RegistrationDataController::SetClubName(std::function<void()> successfulCallback) {
    InputFieldValidator* field = clubNameInputField.Get();
    std::string name = UserValidation::ModifyUserInput(field != nullptr ? field->Text() : std::string(), false);
    RegistrationRequests::RequestSetTeamName(std::move(name), {});
    if (accountCreated_) {
        SaveClubName(std::move(successfulCallback));
        return;
    }
    DataRequest(
        &client_data::user::UserRequests::RequestCreateGameAccount,
        [self = Handle<RegistrationDataController>(*this), successfulCallback](std::optional<std::string>) {
            RegistrationDataController* live = self.Get();
            if (live == nullptr) return;
            live->accountCreated_ = true;
            live->RefreshNationalities();
            live->SaveClubName(successfulCallback);
        },
        {}, buildEnvironment_);
}

// Saves in sequence: the team name, then the jersey, colours and emblem. The success callback runs
// only when both have succeeded, so any failure keeps the player on the name step, where pressing
// Next starts the whole sequence again.
void RegistrationDataController::SaveClubName(std::function<void()> successfulCallback) {
    const Handle<RegistrationDataController> self(*this);
    UnhandledDataRequest(
        &RegistrationRequests::RequestSaveTeamName,
        [self, successfulCallback](RequestStatus status) {
            RegistrationDataController* live = self.Get();
            if (live == nullptr) return;
            if (status.IsFail()) {
                // Only these two codes concern the name itself and are shown on the field. Any
                // other failure leaves the field's look as it is.
                const char* term = status.Code() == RequestStatusCode::AlreadyExists  ? "error/content/team_name_taken"
                                   : status.Code() == RequestStatusCode::HttpForbidden ? "error/content/name_contains_invalid_characters"
                                                                                      : nullptr;
                InputFieldValidator* input = live->clubNameInputField.Get();
                if (term != nullptr && input != nullptr) input->FieldUnvalidated(LocalizationManager::Term(term));
                return;
            }
            AnalyticsManager::LogEvent(AnalyticsIdentifiers::Register::TEAM_NAME());
            live->UnhandledDataRequest(
                &RegistrationRequests::RequestSaveJerseyColorsAndEmblem,
                [self, successfulCallback](RequestStatus saved) {
                    RegistrationDataController* owner = self.Get();
                    if (owner == nullptr || saved.IsFail()) return;
                    const auto group = owner->ActiveRequestGroup();
                    group->AddRequest(&RegistrationRequests::RequestGetColors, {});
                    group->AddRequest(&RegistrationRequests::RequestGetJersey, {});
                    group->AddRequest(&RegistrationRequests::RequestGetEmblem, {});
                    // This read only feeds the analytics events. The callback below does not wait
                    // for it, and if it fails the design events are left out while registration
                    // goes on.
                    group->StartRequests([](RequestStatus read, std::shared_ptr<std::vector<std::string>> colors,
                                            RegistrationRequests::Jersey jersey, RegistrationRequests::Emblem emblem) {
                        if (read.IsFail()) return;
                        LogDesign(colors, jersey, emblem);
                    });
                    if (successfulCallback) successfulCallback();
                });
        });
}

void RegistrationDataController::ShowGreeting(const std::string& name) {
    if (engine::TextLabel* description = congratulationDescriptionText.Get()) {
        description->SetText(
            toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term("onboarding/looking_good"), name));
    }
    // The space, the name and the exclamation mark are joined to the term in this fixed order for
    // every language. If the term reads "Welcome" and the name is Lions, the labels show "Welcome
    // Lions!".
    const std::string welcome = LocalizationManager::Term("onboarding/welcome") + " " + name + "!";
    for (const Handle<engine::TextLabel>& text : clubNameText) {
        if (engine::TextLabel* label = text.Get()) label->SetText(welcome);
    }
}

// Reads the stored nationality and the offered ones together, since the fill needs both to mark
// the chosen entry. The row is emptied inside the callback, just before it is filled, so two
// overlapping refreshes replace each other's entries instead of adding up.
void RegistrationDataController::RefreshNationalities() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&RegistrationRequests::RequestGetNationality, {});
    group->AddRequest(&RegistrationRequests::RequestGetConfigAvailableNationalities, {});
    group->StartHandledRequests([self = Handle<RegistrationDataController>(*this)](
                                    Nationality stored, std::shared_ptr<std::vector<Nationality>> offered) {
        RegistrationDataController* live = self.Get();
        if (live == nullptr) return;
        views::onboarding::RegistrationScrollSelection* row = live->nationalityPicker.Get();
        if (row != nullptr) row->Reset();
        // Placed before the check of the row and the list, so the selected flag is right even if
        // the picker cannot be filled.
        live->UpdateTeamNationalityImage(stored);
        if (row == nullptr || offered == nullptr) return;
        for (const Nationality nationality : *offered) {
            row->AddEntry(
                nationality == stored,
                [nationality](engine::Image* background, views::team::TeamEmblem*) {
                    if (background != nullptr) background->SetSpriteName(FlagOf(nationality));
                },
                [self, nationality] {
                    RegistrationDataController* picker = self.Get();
                    if (picker == nullptr) return;
                    // The selected flag follows the tap only from the request's callback, so it
                    // shows the nationality that was handed to the request. Saving it to the
                    // server is left to SaveNationality, when Next is pressed.
                    picker->DataRequest(
                        &RegistrationRequests::RequestSetNationality,
                        [self, nationality] {
                            if (RegistrationDataController* owner = self.Get()) {
                                owner->UpdateTeamNationalityImage(nationality);
                            }
                        },
                        {}, nationality);
                });
        }
        Refit(*row);
    });
}

void RegistrationDataController::UpdateTeamNationalityImage(Nationality nationality) {
    if (engine::Image* flag = selectedFlagImage.Get()) flag->SetSpriteName(FlagOf(nationality));
}

// Stores a nationality without touching the flag image; a caller that wants the flag to follow
// must update it separately.
void RegistrationDataController::SetNationality(Nationality nationality) {
    RegistrationRequests::RequestSetNationality(nationality, {});
}

// Once the nationality is saved, three things start: the analytics event, the storing of the login
// token and the success callback. The callback waits for neither of the others, so the
// confirmation step can open before the token is written.
void RegistrationDataController::SaveNationality(std::function<void()> successfulCallback) {
    DataRequest(
        &RegistrationRequests::RequestSaveNationality,
        [self = Handle<RegistrationDataController>(*this), successfulCallback] {
            RegistrationDataController* live = self.Get();
            if (live == nullptr) return;
            live->DataRequest(
                &RegistrationRequests::RequestGetNationality,
                [](Nationality saved) {
                    // The nationality is read back from the request class for the event, and it is
                    // logged by its enumerator's name, not its number, so reordering the enum
                    // would not change what is reported.
                    AnalyticsManager::LogEvent(
                        AnalyticsIdentifiers::Register::COUNTRY(),
                        AnalyticsIdentifiers::Register::Parameters::COUNTRY().Parameter(
                            std::string(network::core::enums::EnumExtensions::MemberName(saved))));
                },
                {});
            // The token stays out of every log line.
            AccountRequests::RequestGetCurrentRefreshToken([](RequestStatus status, std::optional<std::string> token) {
                // A failed status and a success without a token are treated alike: the error is
                // logged and both preferences keep their earlier values.
                if (status.IsFail() || !token) {
                    Logger::LogError("Failed to save token!");
                    return;
                }
                // The token and its time are written together, so the stored time belongs to the
                // stored token. The time is UTC and does not shift with the device's time zone.
                PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(), *token);
                PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TIME(), platform::time::DateTime::UtcNow());
            });
            if (successfulCallback) successfulCallback();
        },
        {});
}

}  // namespace game::screens::account::registration
