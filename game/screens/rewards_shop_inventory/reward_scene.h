#pragma once
// The reward popup's scene. Under the root "Root" (its canvas, the scene
// root, the shared GenericRewardReferences, the popup's PopupPanel and
// PopupDialog, and one controller per built page):
//
//   BackgroundButton      the dimmed screen; a tap closes the popup
//   ParticleRoot          the celebration effects, off until a page activates
//   Pages                 the page root: "EmptyPage" first (no page chosen),
//                         then one page per reward page, named as its
//                         controller without "RewardDataController" +
//                         "Page" ("TrainedPlayerPage", ...); each has its
//                         "OkButton"
//
// The trained player's page: "TapArea" (the whole page; a tap skips the
// opening or closes), "PlayerEmblem" (the card: "Player", "Skill/Number",
// "Name"), "PlayerNameText", "LevelUpEffects/Effect0..1", "SkillBars" with
// the bar template under "Templates".
//
// The popup keeps the screen beneath it shown.

#include "engine/scene/scene.h"

namespace game::screens::rewards {

inline constexpr int REWARD_POPUP_SORT_ORDER = 200;

void BuildRewardScene(engine::Scene& scene);

}  // namespace game::screens::rewards
