#pragma once
// The daily login reward popup's scene and the daily spin scene.
//
// DAILY_LOGIN_REWARD, under "Root" (its canvas, the scene root, the
// controller): "validForTimer", "Days" with one login reward item per day
// ("Day1" to "Day6"; a tap on the claimable one claims), "Player" with the
// "teamJersey", "playerSkillSpanText", "playerDayText", "playerParticles"
// and the "playerClaimButton", and the "closeButton". It keeps the screen
// beneath it shown.
//
// DAILY_SPIN, under "Root": the "spinningWheel", "jackpotProgressBar",
// "dailyChallengBar" and the "spinButton".

#include "engine/scene/scene.h"

namespace game::screens::rewards {

inline constexpr int DAILY_LOGIN_REWARD_SORT_ORDER = 200;
inline constexpr int DAILY_LOGIN_DAY_VIEWS = 6;

void BuildDailyLoginRewardScene(engine::Scene& scene);
void BuildDailySpinScene(engine::Scene& scene);

}  // namespace game::screens::rewards
