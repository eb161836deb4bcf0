#pragma once
// The match result popup's scene. Under the root "Root" (its canvas, the
// scene root, the layout switch and both controllers): "Pages", the page
// container, with "ResultPage" (the teams, score, result, competition line,
// rewards, "NextButton" and "Particles") and "DevelopmentPage" (the player
// card, name, band, five skill rows "Skill0" to "Skill4", "ContinueButton"
// and "CloseButton").

namespace engine {
class Scene;
}

namespace game::screens::match::result {

inline constexpr int SKILL_ROWS = 5;

void BuildMatchResultScene(engine::Scene& scene);

}  // namespace game::screens::match::result
