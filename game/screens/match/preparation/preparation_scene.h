#pragma once
// The team-preparation screen's scene. Under the root "Root" (its canvas,
// the scene root and the PreparationDataController): "Preparation" (the
// preparation bar), the booster panels "Energy", "Morale" and "Healing",
// each with "Value", "Bar" (not for healing), "Card", "Cost", "BoostButton"
// and "ShopButton" ("Energy" also "FullEnergyLabel" and "Timer"), and
// "Training" with "FacilityImage", "FirstCheckbox" and "SecondCheckbox"
// (each "Button" with "Checkmark", and "Label"), "TrainingButton" (with
// "Text") and "Checkbox".

namespace engine {
class Scene;
}

namespace game::screens::match::preparation {

void BuildPreparationScene(engine::Scene& scene);

}  // namespace game::screens::match::preparation
