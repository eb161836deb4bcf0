#pragma once
// The training facility's scene. Under the root "Root" (its canvas, the
// scene root and the TrainingFacilityDataController) the page container
// "Pages" with
//   "MainPage": the panels "TeamInfo", "AcademyInfo", "IndividualInfo"
//     (each "Usage", "Cost" and "Button"), "TeamReward", and the log
//     groups "TodayLog" and "EarlierLog", each with its rows in "Rows";
//   "FieldPage": "Field" (the light "Grass" and the dark "Lines"), "Info"
//     (the information panel with "Preparation" and its visuals
//     "PreparationVisuals"), "IndividualSlots" (the slots in "Slots"),
//     "ProgressBar", the buttons "StartButton", "ContinueButton",
//     "NextButton", "SmallNextButton", "LeaveButton", "CoachPicksButton"
//     and "ExitButton".

namespace engine {
class Scene;
}

namespace game::screens::facilities_transfers {

struct TrainingTimings;

// With the run's pacing `timings`.
void BuildTrainingFacilityScene(engine::Scene& scene, const TrainingTimings& timings);
// With the default pacing.
void BuildTrainingFacilityScene(engine::Scene& scene);

}  // namespace game::screens::facilities_transfers
