#pragma once
// The rename-club popup's scene. Under the root "Root" (a canvas over the
// screen beneath, with the scene root, the popup panel and the
// RenameClubDataController) a dimmed "Background" and the "Panel" hold the
// page container "Pages" with its one page "RenamePage": the shield
// "Emblem", "InfoText1", "CurrentClubName", one button "Suggestion<i>" per
// suggested name (its text "Label"), "AcceptSuggestionButton",
// "ClubNameInputField", "SelectCustomNameButton" (switched by a button
// activator) and "CloseButton".

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace game::screens::account::rename_club {

// Above the screens and their bars, below the generic popup.
inline constexpr int RENAME_CLUB_SORT_ORDER = 200;

// The suggestions' texts: the first is replaced by the club's unique name.
std::vector<std::string> DefaultSuggestedNames();

void BuildRenameClubScene(engine::Scene& scene, const std::vector<std::string>& suggestedNames = DefaultSuggestedNames());

}  // namespace game::screens::account::rename_club
