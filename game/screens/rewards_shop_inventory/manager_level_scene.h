#pragma once
// The manager level screen's scene. Under the root "Root" (its canvas, the
// scene root, the background image and the ManagerLevelDataController):
//
//   Header                      the experience ("currentExperienceText"), its
//                               counter ("experienceCounterPosition",
//                               "experienceCounterImage"), themed by the
//                               current tier's styler
//   Track                       the level track's scroll view and its target
//                               scroll; its "Content" holds "unlockBig" (the
//                               level-1 widget) and "Unlocks" (the small
//                               level widgets, copies of
//                               "Templates/unlockSmall")
//   Track/ProgressBar/scrollBlock   the progress bar
//   NextTier                    "nextLevelsText", the next tier's images
//                               ("nextLevelPrimary", "nextLevelSecondary")
//                               and its fade-out ("nextLevelFadeout")
//   missionRoot                 the mission panel; "arrow" opens and closes it,
//                               its list "scrollRect/Content" holds the
//                               category headers and mission cards
//   Templates                   inactive: "unlockSmall", "missionCategory",
//                               "mission", the unlocked popup's header
//                               "popupHeader" (its "rewardContainer"), and the
//                               two size templates "unlockableBig",
//                               "unlockableSmall"

#include "engine/scene/scene.h"

namespace game::screens::rewards {

void BuildManagerLevelScene(engine::Scene& scene);

}  // namespace game::screens::rewards
