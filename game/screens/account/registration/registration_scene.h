#pragma once
// The club-creation screen's scene. Under the root "Root" (the canvas, with
// the scene root and the RegistrationDataController) the page container
// "OnboardingPageRoot" holds one page per RegistrationState: "StartPage"
// ("EmblemJerseyFlipper", "CreateClubButton", "BackToLoginButton"), the
// unused pages 1 to 12 (empty) and "DynamicPage", the wizard's. The wizard
// page holds "Header" (the step header), "ShirtCarousel" (the fading group
// of the shirts, with the snapping "ShirtScroll" of pooled jerseys), the figure
// "DynamicPlayer" with its shield "Emblem" and its three references
// ("InitialPlayerRef", "CenteredPlayerRef", "LeftPlayerRef"), the sliding
// panels "PickColorTypePanel", "EmblemShapePickerPanel",
// "EmblemSymbolPickerPanel", "NationalityPickerPanel" and
// "ConfirmMessagePanel" (the colour panel with "PrimaryColorSelector",
// "SecondaryColorSelector" and "TertiaryColorSelector", the shield panels
// with the rows "EmblemShapePicker" and "EmblemSymbolPicker"), the colour
// picker "ColorPickerPanel" (its "Title" and the row "ColorPicker"),
// "ClubNameInputField", "TeamNameText" and "SelectedFlagContainer" (with
// "SelectedFlagImage") with their references,
// "NationalityPointer", "PlayerBackdrop", the flag row "NationalityPicker"
// in its panel, "ClubNameText" and "CongratulationDescriptionText" in the
// confirmation's panel, and the buttons "NextButton",
// "BackButton", "ApplyButton" and "FinishButton".
//
// The builder binds the buttons and the colour selectors to the
// controller's operations.

#include "engine/layout/geometry.h"
#include "engine/scene/scene.h"

namespace game::screens::account::registration {

// The figure's references: anchored positions from the wizard page's
// centre, and scales.
inline constexpr engine::Vector2 INITIAL_PLAYER_POSITION{0.0F, 40.0F};
inline constexpr float INITIAL_PLAYER_SCALE = 1.0F;
inline constexpr engine::Vector2 CENTERED_PLAYER_POSITION{0.0F, 70.0F};
inline constexpr float CENTERED_PLAYER_SCALE = 1.2F;
inline constexpr engine::Vector2 LEFT_PLAYER_POSITION{-100.0F, 150.0F};
inline constexpr float LEFT_PLAYER_SCALE = 0.6F;
// The nationality step's and the confirmation's places of the flag and the name.
inline constexpr engine::Vector2 FLAG_SELECT_NATIONALITY_POSITION{-20.0F, 190.0F};
inline constexpr engine::Vector2 FLAG_FINAL_POSITION{-60.0F, 180.0F};
inline constexpr engine::Vector2 TEAM_NAME_SELECT_NATIONALITY_POSITION{80.0F, 150.0F};
inline constexpr engine::Vector2 TEAM_NAME_FINAL_POSITION{50.0F, 180.0F};

void BuildRegistrationScene(engine::Scene& scene);

}  // namespace game::screens::account::registration
