#pragma once
// The live match screen's scene. Under the root "Root" (its canvas, the
// scene root, the pitch controller, the reaction controller and every
// controller of the live match: main, clock, crowd, players, overlay,
// events, name plates, match cards, team, tactics, statistics and the
// scripted first match): "Mask"; "Content" with "Header" (scores and the
// commentary bar), "Clock" ("Half", "Time"), the team displays
// "HomeTeamDisplay" and "AwayTeamDisplay", "TeamPanel", "Menu" and "Pages"
// (the line-up, the statistics and the pitch, "Pitch", on page 2 with its
// goals, benches, four crowd flags "Flag0" to "Flag3", and the dots
// "Dots/Home0".."Home10", "Dots/Away0".."Away10" and "Dots/Ball"); over
// everything the notice, and the pre-match overlay "PreMatchOverlay" with
// "Home" and "Away" sides and its "In" and "Out" animation.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game::screens::match::live {

inline constexpr int MATCH_PAGES = 3;
inline constexpr int PITCH_PAGE = 2;
inline constexpr int DOTS_PER_SIDE = 11;
inline constexpr int SHOOT_OUT_MARKS = 5;

void BuildMatchScene(engine::Scene& scene);
// The same under a root that exists (with its canvas and scene root).
void BuildMatchScreen(engine::SceneObject& root);

}  // namespace game::screens::match::live
