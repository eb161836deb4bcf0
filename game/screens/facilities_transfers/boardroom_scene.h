#pragma once
// The boardroom screen's scene. Under the popup root "Root" (with the scene
// root and the BoardroomFacilityDataController) the dimmed "Background" and
// the "Panel" with "CloseButton" and:
//   "Verdict";
//   "Columns" with "Income" and "Expenses", each a column of its "Bar" and
//     "Amount";
//   "ExpiringContracts" with "Rows": the inactive row template
//     "ContractTemplate" ("Name", "Nationality", "Age", "Positions", "Skill",
//     "Timer", "Salary") and the rows made from it;
//   "Transactions" with the inactive row template "EntryTemplate" ("Amount",
//     "Name", "Time", "Date") and the rows made from it;
//   "Graph" with "Toggles" (the inactive toggle template "ToggleTemplate"
//     with its "Label", and the toggles made from it), "Chart" (the line
//     graph) and "Axis" with the labels "Low", "Middle" and "High".

#include "engine/scene/scene.h"

namespace game::screens::facilities_transfers {

inline constexpr int BOARDROOM_SORT_ORDER = 150;

void BuildBoardroomFacilityScene(engine::Scene& scene);

}  // namespace game::screens::facilities_transfers
