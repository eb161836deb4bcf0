#pragma once
// The season pass screen's scene and its details popup's scene.
//
// SEASON_PASS, under "Root" (its canvas, the scene root and the
// SeasonPassDataController):
//
//   Header               "topBackground", "topGradient", the
//                        "seasonPassEmblemContainer" with the
//                        "seasonPassEmblem", "seasonPassHeader",
//                        "playMatchesText", "timer", "progressBar", the
//                        "premiumButton" (its "premiumGradientFill",
//                        "premiumGradientBorder" and "premiumText"),
//                        "premiumActivateTip", "freeText", and the
//                        "skipTierButton" and "tierUnlockedButton"
//   DailyReward          "repeatableDailyReward", "dailyRewardToolTip" with
//                        its text, "dailyRewardSpinner",
//                        "dailyRewardFadeImage", "dailyRewardResetTimer"
//   TierScroll           the tier list's scroll view and target scroll
//     Content            the tiers from the highest down, and the
//                        "tierLine" (outside the column, with its animator)
//   bottomGradient
//   Templates            inactive: "TierTemplate"
//
// SEASON_PASS_DETAILS, under "Root" (its canvas, the scene root, the
// SeasonPassDetailsDataController and the popup's PopupPanel), the windows
// "TierUnlockedWindow", "TierSkipWindow" (its "confirmSkipTierButton"),
// "RewardSummaryWindow" (its "buySeasonPassBigButton", "buySeasonPassButton",
// "closeButton" and the "SummaryList" of summary rows), "RewardWheelWindow"
// (its "rewardSpinner" and "spinRewardWheelButton") and "RewardClaimWindow"
// ("cardStackContainer", "cardDescriptionText" and "clickAnywhereButton"
// over them). The popup keeps the screen beneath it shown.

#include "engine/scene/scene.h"

namespace game::screens::rewards {

inline constexpr int SEASON_PASS_DETAILS_SORT_ORDER = 205;

void BuildSeasonPassScene(engine::Scene& scene);
void BuildSeasonPassDetailsScene(engine::Scene& scene);

}  // namespace game::screens::rewards
