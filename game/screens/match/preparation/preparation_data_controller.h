#pragma once
// PreparationDataController: the team-preparation screen. It shows the
// team's average energy and morale, the injuries, the preparation, the
// three whole-team booster cards with their costs, and today's team
// trainings; a boost sends one team-boost request and, once it succeeds,
// the booster event reloads the screen while it is shown.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"
#include "platform/time/date_time.h"

namespace engine {
class Button;
class GroupVisibility;
class Image;
class Slider;
class TextLabel;
}  // namespace engine
namespace game::toolkit::progress {
class PreparationBar;
}
namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::toolkit::animation {
class VKDScale;
}
namespace game::views::cards {
class BoosterInventoryCard;
}
namespace client_data::facilities {
class TrainingSlotDataContainer;
class TrainingLogEntryDataContainer;
}  // namespace client_data::facilities
namespace Enum::Services::InventoryItem {
enum class BoosterCardType : std::int32_t;
enum class TrainingCardTargetType : std::int32_t;
}  // namespace Enum::Services::InventoryItem
namespace Enum::Services::Club {
enum class FacilityType : std::int32_t;
}

namespace game::screens::match::preparation {

using network::core::status::RequestStatus;
using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;
using TrainingCardTargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using FacilityType = ::Enum::Services::Club::FacilityType;

class PreparationDataController final : public framework::core::controllers::DataController {
public:
    static constexpr std::int32_t MAX_ENERGY = 100;
    static constexpr std::int32_t MAX_MORALE = 100;
    static constexpr float HALF_ALPHA = 0.5F;
    static constexpr float FULL_ALPHA = 1.0F;
    static constexpr const char* ERROR_TEXT_COLOR = "#FE4A4A";
    static constexpr const char* NORMAL_TEXT_COLOR = "#FFFFFF";
    static constexpr const char* BOOST_COST_TERM = "team/boost_all_cost";
    static constexpr const char* INJURIES_TERM = "team/injury_players_days";
    static constexpr const char* TEAM_TRAINING_TERM = "facilities/training/team_training";
    static constexpr const char* TRAINING_TERM = "facilities/training/training";
    static constexpr const char* PREPARATION_TOOLTIP_TERM = "tutorial/new/explain_preparation/preparation";
    static constexpr const char* PREPARATION_HEADER_TERM = "general/preparation";
    static constexpr const char* TRAINING_TOOLTIP_TERM = "tutorial/new/explain_preparation/team_training";
    static constexpr const char* TRAINING_HEADER_TERM = "general/training";

    // One booster's part of the screen (scene data).
    struct BoosterPart {
        engine::Handle<engine::TextLabel> valueText;
        engine::Handle<engine::Slider> bar;
        engine::Handle<views::cards::BoosterInventoryCard> card;
        engine::Handle<engine::GroupVisibility> cardGroup;
        engine::Handle<engine::Button> button;
        engine::Handle<engine::TextLabel> costText;
        engine::Handle<engine::Button> shopButton;
        engine::Handle<toolkit::animation::VKDScale> animation;
    };
    // A label that shows its term, with a prefix once the amounts are known.
    struct TrainingLabel {
        engine::Handle<engine::TextLabel> label;
        std::string term;
    };

    // Scene data.
    engine::Handle<toolkit::progress::PreparationBar> preparationBar;
    BoosterPart energy;
    engine::Handle<engine::SceneObject> fullEnergyLabel;
    engine::Handle<toolkit::timer_display::TimerDisplay> maxEnergyTimer;
    BoosterPart morale;
    // The healing part's value text is the injuries text; it has no bar.
    BoosterPart healing;
    engine::Handle<engine::SceneObject> trainingRoot;
    engine::Handle<engine::Image> trainingFacilityImage;
    engine::Handle<engine::Button> firstTrainingCheckmarkButton;
    engine::Handle<engine::SceneObject> firstTrainingCheckmark;
    TrainingLabel firstTrainingLabel;
    engine::Handle<engine::SceneObject> secondTrainingCheckboxContainer;
    engine::Handle<engine::Button> secondTrainingCheckmarkButton;
    engine::Handle<engine::SceneObject> secondTrainingCheckmark;
    TrainingLabel secondTrainingLabel;
    engine::Handle<toolkit::animation::VKDScale> trainingAnimation;
    engine::Handle<engine::Button> trainingButton;
    engine::Handle<engine::GroupVisibility> trainingButtonGroup;
    engine::Handle<engine::Image> trainingButtonImage;
    engine::Handle<engine::TextLabel> trainingButtonText;
    engine::Handle<engine::SceneObject> trainingCheckbox;

    using AmountsCallback = std::function<void(RequestStatus, std::shared_ptr<std::vector<std::int32_t>>)>;
    // The read of what the two daily trainings add to the preparation. The
    // data layer always answers both values of the configuration; a test
    // replaces it to show fewer.
    std::function<void(AmountsCallback)> dailyTrainingPreparationAmounts;

    PreparationDataController();
    ~PreparationDataController() override;

    void UpdateContent();
    void EnergyBoostButtonClicked();
    void MoraleBoostButtonClicked();
    void HealAllButtonClicked();
    void GoToTrainingButtonClicked(bool alwaysGoToTeamTraining);
    void ShopButtonClicked();
    // The two tutorial steps' highlights, run when their step is current.
    void HighlightPreparation();
    void HighlightTraining();

protected:
    void LoadContent() override { UpdateContent(); }
    void SceneEnabled() override;
    void TransitionedTo() override;
    void TransitionedFrom() override;
    void TutorialStateRefreshed() override;

private:
    using Slots = std::vector<client_data::facilities::TrainingSlotDataContainer>;
    using LogEntries = std::shared_ptr<const std::vector<client_data::facilities::TrainingLogEntryDataContainer>>;

    void ApplyBoosters(std::int32_t energyCards, std::int32_t moraleCards, std::int32_t healingCards,
                       std::int32_t energyCost, std::int32_t moraleCost, std::int32_t healingCost,
                       std::int32_t averageEnergy, std::int32_t averageMorale, std::int32_t preparationValue);
    void ApplyInjuries(std::int32_t healingCards, std::int32_t healingCost, std::int32_t injured, std::int32_t days);
    void ApplyTrainings(const Slots& seniors, const Slots& juniors, const Slots& players, const LogEntries& today);
    void ApplyTrainingAmounts(const std::vector<std::int32_t>& amounts);
    void UseTeamBoost(BoosterCardType type, const char* failureLog);

    bool subscribed_ = false;
};

}  // namespace game::screens::match::preparation
