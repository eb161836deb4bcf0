#pragma once
// The transfer market's scenes.
//
// TRANSFER_FACILITY: under the root "Root" (a canvas over the screen
// beneath, with the scene root and the TransferDataController) a dimmed
// "Background" and the "Panel" with the facility header "Header" ("Image",
// "Name", "Level", "Upgrade"), "TabBar" ("MarketTab", "ScoutsTab",
// "WatchListTab"), "CloseButton", "HelpButton" and the page container "Pages"
// with "MarketPage", "ScoutsPage" and "WatchListPage". The root also holds the
// TransferScoutDataController and the TransferWatchListDataController.
// MarketPage:
//   "Recommended" (the layout) with "Rows" and the hidden row template
//     "RowTemplate";
//   "Sorting": "AgeSort", "PositionSort", "SkillSort", "PotentialSort",
//     "PriceSort", "EndTimeSort" (each a button with its "Label");
//   "Results" (the tutorial's area) with "Rows" and "RowTemplate";
//   "PreviousButton", "PageText", "NextButton", "FilterButton",
//   "ScoutButton".
// A row ("Nationality", "Name", "Position", "AverageSkill", "Age",
// "Potential", "Price", "Bids", "Timer", "BuyNow", and on recommended rows
// the "Emblem" with its "PositionText") is a button that opens the player;
// the scout button goes to the scouts tab.
// ScoutsPage: "AvailableScouts", "Slots" with "Rows" and the slot template
//   "RowTemplate" (a button with "Inactive" and "Active": "CurrentlyScouting",
//   "Timer", "Cost"), "ScoutedPlayers" with "Rows" and "RowTemplate" (rows
//   with the "Emblem").
// WatchListPage: "List" with "Rows" and "RowTemplate" (rows with the
//   "Emblem", "Arrows" ("JoiningArrow", "LeavingArrow"), "BidState" and
//   "HighestBidder").
//
// TRANSFER_SEND_SCOUT: "Root" (with the TransferSendScoutDataController;
// closing it loads the scouts view again) with "Background" and "Panel":
// "Roles" ("AllRole", "AttackerRole", "MidfielderRole", "DefenderRole",
// "GoalkeeperRole", each a toggle with a RoleSelectionToggle), "SubRoles"
// ("SubRole0" .. "SubRole7"), "Areas" ("LocalArea", "RegionalArea",
// "GlobalArea", each with its "Toggle" and "Time"), "SendButton",
// "CancelButton".
//
// TRANSFER_SEARCH_FOR_PLAYERS: "Root" (with the TransferSearchForPlayers-
// DataController; closing it loads the market again) with "Background" and
// "Panel": "CloseButton" and "Pages" with
//   "FiltersPage": "Roles" ("AllRole", "AttackerRole", "MidfielderRole",
//     "DefenderRole", "GoalkeeperRole"), "SubRoles" ("SubRole0" ..
//     "SubRole12"), "AverageSkillSlider", "AgeContainer"
//     ("AgeSlider"), "SkillContainer" ("Rows" with "RowTemplate" and
//     "AddSkill"), "BuyNowContainer" ("BuyNowButton" with
//     "Tick"), "ClearAllButton", "SearchButton";
//   "SkillPage": the skill selection page and its "BackButton".
// A slider has "Low", "High" and "Fill".

#include "engine/scene/scene.h"

namespace game::screens::facilities_transfers {

inline constexpr int TRANSFER_SORT_ORDER = 150;
inline constexpr int TRANSFER_SEARCH_SORT_ORDER = 160;
inline constexpr int TRANSFER_SEND_SCOUT_SORT_ORDER = 160;

void BuildTransferFacilityScene(engine::Scene& scene);
void BuildTransferSearchScene(engine::Scene& scene);
void BuildTransferSendScoutScene(engine::Scene& scene);

}  // namespace game::screens::facilities_transfers
