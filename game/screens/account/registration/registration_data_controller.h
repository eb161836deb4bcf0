#pragma once
// RegistrationDataController: the club-creation screen's controller. It
// shows a start page (page START of onboardingPageRoot) and then, on page
// DYNAMIC, a wizard of seven steps: match shirt, team colours, shield shape,
// shield symbol, team name, nationality and confirmation. Every step has an
// in- and an out-transition (taking whether the wizard moves backwards): a
// jersey figure moves between reference rectangles, panels slide in from
// the right and out to the left, and the header and the four buttons follow
// the step.
//
// Each load ends any current session (without a logout event) and, unless
// this screen made one already, creates an anonymous game account in the
// background: its failure is silent, the name step makes the account then.
// A logout forgets the account and the club being designed and returns to
// the start page. The finish opens the loader for HOME, which marks the new
// account's session as signed in before the first screens' data loads.
//
// The first four steps design the club's look: a shirt pattern from a
// carousel, three colours from the fixed palette, a shield shape and a
// symbol. Every choice goes at once into the data layer's club-creation
// data; the controller keeps only what re-marks the chosen entries (the
// shirt's index, the shape and the symbol), which a logout leaves as they
// are. A refill of a picker row owns it: the answer of an earlier one adds
// nothing.
//
// Moves read their end reference on every frame and finish exactly on it; a
// move, scale or fade started on an object stops the one running there, so
// nothing ends between two references.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/session/manager/session_manager.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"

namespace client_data::onboarding {
enum class ColorSelectionMode : std::int32_t;
}
namespace client_data::team::containers {
struct TeamEmblemDataContainer;
}

namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::animation {
class RectTransition;
class VKDAnimatedRect;
}  // namespace game::toolkit::animation
namespace game::toolkit::header_step_paginator {
class HeaderStepPaginator;
}
namespace game::toolkit::input_field {
class InputFieldValidator;
}
namespace game::toolkit::scroll {
class ScrollSnap;
}
namespace game::views::onboarding {
class EmblemJerseyFlipper;
class RegistrationScrollSelection;
}  // namespace game::views::onboarding
namespace game::views::team {
class TeamEmblem;
class TeamJersey;
}  // namespace game::views::team

namespace game::screens::account::registration {

class RegistrationDataController final : public framework::core::controllers::DataController {
public:
    enum class DynamicPage { NONE = -1, SHIRT = 0, COLORS = 1, SHAPE = 2, SYMBOL = 3, NAME = 4, NATIONALITY = 5, CONFIRM = 6 };
    enum class Button { NEXT = 0, BACK = 1, APPLY = 2, FINISH = 3 };
    // The pages of onboardingPageRoot; the wizard opens START and DYNAMIC only.
    enum class RegistrationState {
        START = 0,
        JERSEY_PATTERN = 1,
        EMBLEM_SHAPE = 2,
        EMBLEM_SYMBOL = 3,
        CONFIRM_JERSEY = 4,
        TEAM_NAME = 5,
        SELECT_NATIONALITY = 6,
        DRAFTED_PLAYERS = 7,
        CLUB_CREATED = 8,
        INFO1 = 9,
        INFO2 = 10,
        INFO3 = 11,
        LEAGUE_MATCH = 12,
        DYNAMIC = 13,
    };
    struct DynamicPageFunctions {
        std::function<void(bool reversed)> TransitionIn;
        std::function<void(bool reversed)> TransitionOut;
    };

    // The steps' motion, in seconds.
    static constexpr float FIGURE_MOVE_SECONDS = 0.5F;
    static constexpr float CONFIRM_FIGURE_MOVE_SECONDS = 0.4F;
    static constexpr float LABEL_MOVE_SECONDS = 0.3F;
    static constexpr float SHIRT_FADE_SECONDS = 0.5F;
    static constexpr float SHIELD_SCALE_SECONDS = 0.3F;

    // The scene's settings.
    engine::Handle<shell::pages::ContentPageRoot> onboardingPageRoot;
    engine::Handle<toolkit::header_step_paginator::HeaderStepPaginator> headerPaginator;
    engine::Handle<engine::SceneObject> nextButton;
    engine::Handle<engine::SceneObject> backButton;
    engine::Handle<engine::SceneObject> applyButton;
    engine::Handle<engine::SceneObject> finishButton;
    engine::Handle<views::team::TeamJersey> dynamicPlayer;
    // The shield on the figure.
    engine::Handle<views::team::TeamEmblem> dynamicPlayerEmblem;
    engine::Handle<engine::LayoutRect> playerEmblemTransform;
    engine::Handle<engine::LayoutRect> initialPlayerRef;
    engine::Handle<engine::LayoutRect> centeredPlayerRef;
    engine::Handle<engine::LayoutRect> leftPlayerRef;
    engine::Handle<engine::GroupVisibility> shirtScrollFadeGroup;
    engine::Handle<toolkit::animation::RectTransition> pickColorTypeTransition;
    engine::Handle<toolkit::animation::RectTransition> emblemShapePickerTransition;
    engine::Handle<toolkit::animation::RectTransition> emblemSymbolPickerTransition;
    engine::Handle<toolkit::animation::RectTransition> nationalityPickerTransition;
    engine::Handle<toolkit::animation::RectTransition> confirmMessageTransition;
    engine::Handle<toolkit::input_field::InputFieldValidator> clubNameInputField;
    engine::Handle<engine::LayoutRect> teamNameText;
    engine::Handle<engine::LayoutRect> teamNameSelectNationalityRef;
    engine::Handle<engine::LayoutRect> teamNameFinalRef;
    engine::Handle<engine::LayoutRect> selectedFlagContainer;
    engine::Handle<engine::Image> selectedFlagImage;
    engine::Handle<engine::LayoutRect> flagSelectNationalityRef;
    engine::Handle<engine::LayoutRect> flagFinalRef;
    engine::Handle<engine::SceneObject> nationalityPointer;
    // The nationality step's row of flags.
    engine::Handle<views::onboarding::RegistrationScrollSelection> nationalityPicker;
    // The confirmation's description and the texts that greet the club by name.
    engine::Handle<engine::TextLabel> congratulationDescriptionText;
    std::vector<engine::Handle<engine::TextLabel>> clubNameText;
    engine::Handle<toolkit::animation::VKDAnimatedRect> playerBackdrop;
    // The shirt step: the carousel's pages (jerseys) and its snapping.
    toolkit::pools::ObjectPool shirtPool;
    engine::Handle<toolkit::scroll::ScrollSnap> jerseyScrollSnap;
    // The colour step: the three current colours, the picker's title, its
    // row of palette entries and its panel.
    engine::Handle<engine::Image> primaryColorSelector;
    engine::Handle<engine::Image> secondaryColorSelector;
    engine::Handle<engine::Image> tertiaryColorSelector;
    engine::Handle<engine::TextLabel> colorPickerTitleText;
    engine::Handle<views::onboarding::RegistrationScrollSelection> colorPickerScrollSelection;
    engine::Handle<toolkit::animation::RectTransition> colorPickerTransition;
    // The shield steps.
    engine::Handle<views::onboarding::RegistrationScrollSelection> emblemShapePicker;
    engine::Handle<views::onboarding::RegistrationScrollSelection> emblemSymbolPicker;
    // The start page's decoration.
    engine::Handle<views::onboarding::EmblemJerseyFlipper> emblemJerseyFlipper;

    DynamicPage ActiveDynamicPage() const noexcept { return activeDynamicPage_; }
    bool AccountCreated() const noexcept { return accountCreated_; }
    bool ColorPickerOpen() const noexcept { return colorPickerOpen_; }
    int SelectedPatternIndex() const noexcept { return selectedPatternIndex_; }
    ::Enum::Services::Team::EmblemShape SelectedEmblemShape() const noexcept { return selectedEmblemShape_; }
    ::Enum::Services::Team::EmblemSymbol SelectedEmblemSymbol() const noexcept { return selectedEmblemSymbol_; }
    client_data::session::BuildEnvironment GetBuildEnvironment() const noexcept { return buildEnvironment_; }

    // The operations the scene's controls are bound to.
    void GoToStart();
    void GoToDynamicPage();
    void NextButtonPressed();
    void BackButtonPressed();
    void ApplyButtonPressed();
    void FinalButtonPressed();
    void GoToLogin();
    void GoBackToLoginScene();
    // The pickers' operations.
    void ApplyPatternSelection();
    void PickPrimaryColor();
    void PickSecondaryColor();
    void PickTertiaryColor();
    void OpenColorSelection(client_data::onboarding::ColorSelectionMode selectionMode);
    // The name field's edit event: true while typing, false on leaving it.
    // The local rules run while typing; leaving it asks the server.
    void OnNameEdit(bool isEditing);
    // Stores the field's name, then saves it and the design, creating the
    // game account first when the background creation failed.
    void SetClubName(std::function<void()> successfulCallback);
    // Saves the stored nationality and keeps the account's refresh token.
    void SaveNationality(std::function<void()> successfulCallback);
    void SetNationality(::Enum::Services::Player::Nationality nationality);

    // The action of a palette entry: stores the colour; a success recolours
    // the shirts and the swatches, a refusal shows the error popup.
    void SetColor(client_data::onboarding::ColorSelectionMode selectionMode, const std::string& hexColor);

    // The header's title term of a step; empty for NONE.
    static const char* GetPageTitle(DynamicPage page);

protected:
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    void OnWake() override;
    void OnDestroyed() override;

private:
    void TransitionToDynamicPage(DynamicPage page);
    void SetButtonsVisible(const std::vector<Button>& buttons);
    // Moves `target`'s anchored position and local scale from where it (or
    // `overwriteStartReference`) is to `endReference`'s along the unit
    // ease-in-out, then runs `then`.
    void AnimateToPosition(const engine::Handle<engine::LayoutRect>& target,
                           const engine::Handle<engine::LayoutRect>& endReference, float duration,
                           const engine::Handle<engine::LayoutRect>& overwriteStartReference = {},
                           std::function<void()> then = {});
    void ScaleShield(float from, float to);
    void FadeShirts(float from, float to, bool easeIn, std::function<void()> then);
    void Reset();
    void RefreshContent();
    void TryCreateAccount();
    void FillPageTransitions();
    void OnLogOut();

    // The pickers of the first four steps.
    void RefreshJerseys(bool realignScrollSnap);
    void RefreshColors();
    void RefreshRandomEmblemVisual();
    void RefreshEmblemShapes();
    void SelectShape(const client_data::team::containers::TeamEmblemDataContainer& emblem);
    void RefreshEmblemSymbols();
    void SelectedSymbol(const client_data::team::containers::TeamEmblemDataContainer& emblem);
    void ColorSelected();
    // Shows the emblem on the figure's shield.
    void ShowOnFigure(const client_data::team::containers::TeamEmblemDataContainer& emblem, bool symbolActive);
    // The shape or symbol row refilled from `emblems`.
    void FillEmblemRow(views::onboarding::RegistrationScrollSelection& row,
                       const std::vector<client_data::team::containers::TeamEmblemDataContainer>& emblems,
                       bool symbols);

    // The name and nationality steps.
    void RefreshNationalities();
    void SaveClubName(std::function<void()> successfulCallback);
    void UpdateTeamNationalityImage(::Enum::Services::Player::Nationality nationality);
    void ShowGreeting(const std::string& name);
    void SetButtonsIfOnName(const std::vector<Button>& buttons);

    DynamicPage activeDynamicPage_ = DynamicPage::NONE;
    std::map<DynamicPage, DynamicPageFunctions> pageTransitions_;
    bool accountCreated_ = false;
    bool colorPickerOpen_ = false;
    int selectedPatternIndex_ = -1;
    ::Enum::Services::Team::EmblemShape selectedEmblemShape_ = ::Enum::Services::Team::EmblemShape::SHAPE_1;
    ::Enum::Services::Team::EmblemSymbol selectedEmblemSymbol_ = ::Enum::Services::Team::EmblemSymbol::SYMBOL_1;
    client_data::session::BuildEnvironment buildEnvironment_ = client_data::session::BuildEnvironment::ANDROID;

    // The running move of each object, the shield's scale, the shirts' fade.
    std::vector<std::pair<engine::Handle<engine::LayoutRect>, engine::RoutineHandle>> moves_;
    engine::RoutineHandle shieldScale_;
    engine::RoutineHandle shirtFade_;
    // Counts of the refills started, each answer checked against its own.
    std::uint64_t colorRefills_ = 0;
    std::uint64_t shapeRefills_ = 0;
    std::uint64_t symbolRefills_ = 0;
    // Counts of the name checks started; only the newest one's answer counts.
    std::uint64_t nameChecks_ = 0;
};

}  // namespace game::screens::account::registration
