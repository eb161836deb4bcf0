#pragma once
// The training details popup's scene. Under the root "Root" (a canvas over
// the training facility, with the scene root, which asks for the content
// beneath to be loaded again when the popup closes, and the
// TrainingDetailsDataController) a dimmed "Background" and the "Panel"
// with "CloseButton" and the two windows:
//   "SelectPlayerWindow": "Headers" with the sort buttons "Name",
//     "Position", "Age", "Skill", "Potential" (each with its "Label"),
//     "Recommended" and "Others", each a vertical list of rows
//     (TrainablePlayerListItem: "nameAndNationalityText", ..., "button");
//   "SelectTrainingWindow": "Header" (the player's header: "Positions",
//     "Nationality"), "Potential" ("Line", "Min", "Max"), "Carousel" (its
//     "Content" holds one card view per kind of card, its "Paginator" the
//     page markers), "Skills" (rows with "Name" and "Value") and
//     "ConfirmButton".

namespace engine {
class Scene;
}

namespace game::screens::facilities_transfers {

inline constexpr int TRAINING_DETAILS_SORT_ORDER = 160;

void BuildTrainingDetailsScene(engine::Scene& scene);

}  // namespace game::screens::facilities_transfers
