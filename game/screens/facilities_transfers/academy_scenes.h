#pragma once
// The academy's scenes.
//
// ACADEMY_FACILITY: under the popup root "Root" (with the scene root and the
// AcademyFacilityDataController) the dimmed "Background" and the "Panel"
// with "CloseButton", the tab bar "Tabs" ("SlotsTab", "RecruitsTab") and the
// page container "Pages":
//   "SlotsPage": "RecruitPlayersButton" (to the recruits) and "Slots" with
//     the inactive slot template "SlotTemplate" ("Active" with "Name",
//     "Flag", "Age", "Potential" and "Timer"; "Inactive"; "Locked" with
//     "Unlocks"; the slot itself takes the tap) and the slots made from it;
//   "RecruitsPage": "NewRecruitsTimer" and "Recruits" with the inactive
//     recruit template "RecruitTemplate" ("Name", "Flag", "Potential",
//     "Age", "Views", "RecruitedBy", "PreviewButton" and "RecruitButton"
//     with its "Label") and the recruits made from it.
//
// ACADEMY_PLAYER_RECRUIT_WINDOW: the popup root "Root" (with the
// AcademyPlayerDetailsDataController) and its "Panel" with "CloseButton",
// "Header" ("Positions", "Nationality"), "Description", "YouthLength",
// "ProLength" and "SignButton" with its "Label".

#include "engine/scene/scene.h"

namespace game::screens::facilities_transfers {

inline constexpr int ACADEMY_SORT_ORDER = 150;
inline constexpr int ACADEMY_RECRUIT_SORT_ORDER = 160;

void BuildAcademyFacilityScene(engine::Scene& scene);
void BuildAcademyPlayerRecruitScene(engine::Scene& scene);

}  // namespace game::screens::facilities_transfers
