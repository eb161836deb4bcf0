#pragma once
// TrainingFacilityDataController: the training facility. The main page shows
// one panel each for team, academy and individual training and the log of
// past trainings; the field page shows the chosen kind with its action
// buttons. This part keeps the screen's state, refreshes the whole screen,
// shows the action buttons of a state, performs a training once at a time,
// fills and clears the individual slots and logs the trainings' analytics.
// Each kind's view reads its own data and builds the field page from it:
// the tint, the markers, the information panel and the buttons; an academy
// without academy players opens a popup instead. A performed training plays
// out with its reward popups, progress bar and field routines.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/layout/geometry.h"
#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace engine {
class Graphic;
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
namespace client_data::facilities {
class TeamDevelopmentDataContainer;
class TrainingLogEntryDataContainer;
class TrainingSlotDataContainer;
}  // namespace client_data::facilities
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::progress {
class PreparationBar;
}
namespace client_data::player::containers {
class PlayerDevelopmentDataContainer;
}
namespace client_data::team::containers {
class TeamEmblemDataContainer;
class TeamJerseyDataContainer;
}  // namespace client_data::team::containers
namespace client_data::player::containers {
class PlayerDataContainer;
}
namespace game::views::training {
class TrainingFieldPlayer;
class TrainingInfo;
}
namespace Enum::Services::Player {
enum class Role : std::int32_t;
}

namespace game::screens::facilities_transfers {

// The scene's pacing of a training's run, in seconds (skillSpinSpeed is a
// speed). The trained-player reward popup paces its animation with six of them.
struct TrainingTimings {
    float trainingProgressRewardPopStaggerTime = 0.3F;
    float trainingProgressRewardPopStartDelayTime = 0.5F;
    float preparationBarAnimationTime = 1.0F;
    float preparationBarAnimationStartDelayTime = 0.3F;
    float preparationBarAnimationEndDelayTime = 0.3F;
    float animationStartDelay = 0.3F;
    float barFlashDuration = 0.2F;
    float skillSpinSpeed = 20.0F;
    float animationEndDelay = 0.5F;
    float animationStepsStaggerDelay = 0.1F;
    float levelupAdditionalDelay = 0.3F;
};

class TrainingFacilityDataController final : public framework::core::controllers::DataController {
public:
    enum class TrainingState : std::int32_t { DEFAULT = 0, TEAM = 1, ACADEMY = 2, INDIVIDUAL = 3 };
    enum class ButtonState : std::int32_t { DISABLED = 0, FIRSTTRAINING = 1, ADDITIONAL = 2, DONE = 3 };

    static constexpr std::int32_t ACADEMY_TEAM_TRAINING_ANIMATION_MIN_PLAYERS = 4;
    static constexpr std::int32_t TEAM_TRAINING_REF_INDEX = 1;
    static constexpr std::int32_t ACADEMY_TRAINING_REF_INDEX = 2;
    static constexpr std::int32_t INDIVIDUAL_TRAINING_REF_INDEX = 3;
    static constexpr const char* COACH_PICKS_BOUNCE_STATE = "Normal";
    static constexpr const char* COACH_PICKS_IDLE_STATE = "Idle";
    static constexpr std::int32_t ONBOARDING_TRAINING_POPUP_COUNT = 2;
    static constexpr float TRAINING_ANIMATION_MARGIN_SECONDS = 1.0F;

    // The field's tints per kind.
    static constexpr const char* TEAM_LIGHT_FIELD_COLOR = "0E73D6";
    static constexpr const char* TEAM_DARK_FIELD_COLOR = "073A67";
    static constexpr const char* ACADEMY_LIGHT_FIELD_COLOR = "E56E9F";
    static constexpr const char* ACADEMY_DARK_FIELD_COLOR = "49344A";
    static constexpr const char* INDIVIDUAL_LIGHT_FIELD_COLOR = "118270";
    static constexpr const char* INDIVIDUAL_DARK_FIELD_COLOR = "075F51";

    static constexpr const char* INDIVIDUAL_SHORT_TERM = "facilities/training/individual_training";
    static constexpr const char* INDIVIDUAL_NEXT_TERM = "facilities/training/continue_to_individual";
    static constexpr const char* ACADEMY_SHORT_TERM = "facilities/training/academy_training";
    static constexpr const char* ACADEMY_NEXT_TERM = "facilities/training/continue_to_academy";
    static constexpr const char* PREPARATION_TERM = "general/preparation";
    static constexpr const char* SKILL_INCREASE_TERM = "team/player/development/skill_increase";
    static constexpr const char* TEAM_FREE_TERM = "facilities/training/cta";
    static constexpr const char* TEAM_EXTRA_TERM = "facilities/training/cta_extra";
    static constexpr const char* ACADEMY_FREE_TERM = "facilities/training/cta_academy";
    static constexpr const char* ACADEMY_EXTRA_TERM = "facilities/training/cta_academy_extra";
    static constexpr const char* NO_ACADEMY_PLAYERS_TITLE_TERM = "error/header/no_academy_players";
    static constexpr const char* VISIT_ACADEMY_TERM = "error/content/visit_academy";
    static constexpr const char* RECRUIT_ACADEMY_TERM = "error/content/need_to_recruit_academy";
    static constexpr const char* NO_CARDS_TITLE_TERM = "inventory/no_cards_available";
    static constexpr const char* NO_CARDS_TEXT_TERM = "facilities/training/no_training_cards";
    static constexpr const char* TEAM_TRAINING_TUTORIAL_TERM = "tutorial/new/explain_training/daily_free_training";
    static constexpr const char* START_TRAINING_TUTORIAL_TERM = "tutorial/new/explain_training/start_training";
    static constexpr const char* EXIT_TRAINING_TUTORIAL_TERM = "tutorial/new/explain_lineup/return_to_home";

    using Slot = client_data::facilities::TrainingSlotDataContainer;
    using Slots = std::vector<Slot>;
    using LogEntries = std::vector<client_data::facilities::TrainingLogEntryDataContainer>;
    using Button = toolkit::buttons::PressReleasableAnimatedButton;

    // Scene data.
    engine::Handle<shell::pages::ContentPageRoot> mainPageRoot;
    engine::Handle<engine::SceneObject> fieldPage;
    engine::Handle<views::training::TrainingInfo> teamTrainingInfo;
    engine::Handle<views::training::TrainingInfo> academyTrainingInfo;
    engine::Handle<views::training::TrainingInfo> individualTrainingInfo;
    toolkit::pools::ObjectPool trainingLogTodayObjectPool;
    toolkit::pools::ObjectPool trainingLogEarlierObjectPool;
    std::vector<engine::Handle<engine::Graphic>> lightColoredGraphics;
    std::vector<engine::Handle<engine::Graphic>> darkColoredGraphics;
    toolkit::pools::ObjectPool individualPlayerSlotObjectPool;
    engine::Handle<engine::SceneObject> individualTrainingsContainer;
    engine::Handle<Button> startTrainingButton;
    engine::Handle<Button> continueTrainingButton;
    engine::Handle<Button> continueToNextTrainingButton;
    engine::Handle<Button> smallContinueToNextTrainingButton;
    engine::Handle<Button> leaveButton;
    engine::Handle<Button> coachPicksButton;
    engine::Handle<engine::Image> startTrainingButtonImage;
    engine::Handle<engine::Image> continueTrainingButtonImage;
    engine::Handle<engine::Image> continueToNextTrainingButtonImage;
    engine::Handle<engine::Image> smallContinueToNextTrainingButtonImage;
    engine::Handle<engine::Image> leaveButtonImage;
    engine::Handle<engine::TextLabel> teamTrainingRewardText;
    engine::Handle<engine::TextLabel> continueToNextTrainingText;
    engine::Handle<engine::TextLabel> smallContinueToNextTrainingText;
    engine::Handle<engine::SceneObject> popupInfoContainer;
    engine::Handle<toolkit::progress::PreparationBar> preparationBar;
    engine::Handle<engine::SceneObject> preparationBarVisualsContainer;
    engine::Handle<engine::TextLabel> continueTrainingCostText;
    engine::Handle<engine::TextLabel> preparationHeaderText;
    engine::Handle<engine::TextLabel> preparationIncreaseText;
    engine::Handle<engine::TextLabel> trainingDescriptionText;
    engine::Handle<engine::TextLabel> firstBenefitText;
    engine::Handle<engine::TextLabel> secondBenefitText;
    engine::Handle<engine::SceneObject> trainingProgressBar;
    // Filled across by its right anchor.
    engine::Handle<engine::Image> trainingProgressBarFillImage;
    engine::Handle<engine::SceneObject> exitButton;
    toolkit::pools::ObjectPool trainingFieldPlayerObjectPool;
    engine::Handle<views::training::TrainingFieldPlayer> trainingFieldBall;
    TrainingTimings timings;

    TrainingFacilityDataController();
    ~TrainingFacilityDataController() override;

    void RefreshEverything();
    void RefreshField();
    // [0] this cycle, [1] the previous one, [2] older.
    void RefreshTrainingLog(const LogEntries& today, const LogEntries& previous, const LogEntries& older);
    void SetColors(TrainingState currentState, TrainingState nextState);
    void SetButtonState(ButtonState state);
    bool TryGetNextAvailbleTraining(TrainingState& nextState) const;
    static std::string GetTrainingText(TrainingState training, bool useShort);
    static engine::Color GetTrainingColor(TrainingState training);
    void GotoTraining(TrainingState training);

    void TeamTrainingInfoClicked() { TeamTrainingInfoClicked(false, false); }
    void TeamTrainingInfoClicked(bool instantTransition, bool hideContent);
    void AcademyTrainingInfoClicked(bool instantTransition);
    void IndividualTrainingInfoClicked(bool instantTransition);
    void OpenOutOfCardsPopup();

    void SelectPlayer();
    void ClearAssignedSlot(const Slot& slot);
    void CoachPicksAutofillClicked();
    void AttackersAutofillClicked();
    void MidfieldersAutofillClicked();
    void DefendersAutofillClicked();
    void GoalKeepersAutofillClicked();
    void StartTrainingButtonClicked();
    void UpdateTrainingAnalytics();

    // ---- the run of a performed training ----
    using FieldRoutine = engine::Routine (TrainingFacilityDataController::*)();
    using Developments = std::shared_ptr<const std::vector<client_data::player::containers::PlayerDevelopmentDataContainer>>;

    void RunTrainingVisuals(const client_data::facilities::TeamDevelopmentDataContainer& results, FieldRoutine animation,
                            std::int32_t preparationBefore);
    engine::Routine TrainingRewardPopups(Developments playerDevelopments, std::int32_t preparationBefore,
                                         std::int32_t preparationAfter);
    engine::Routine TrainingProgressBarAnimation(Developments playerDevelopments);
    engine::Routine FinishTraining(std::int32_t preparationBefore, std::int32_t preparationAfter);
    float staticAnimationDuration() const;
    float GetStepDuration(const client_data::player::containers::PlayerDevelopmentDataContainer& player) const;
    // The developments a run shows a popup for: the onboarding count in a tutorial.
    static std::size_t ShownDevelopments(const Developments& playerDevelopments);
    // Stops the running field routine and starts `animation` (none: the field stays still).
    void RunAnimation(FieldRoutine animation);
    engine::Routine RunLeftRight();
    engine::Routine PassingExercise();
    using Markers = std::vector<engine::Handle<views::training::TrainingFieldPlayer>>;
    void SetupAnimatedPlayers(const std::vector<client_data::player::containers::PlayerDataContainer>& players,
                              const client_data::team::containers::TeamJerseyDataContainer& jersey,
                              const client_data::team::containers::TeamEmblemDataContainer& emblem);
    void ClearAnimatedPlayers();
    void MovePlayers();
    void MoveBall();
    void PassTheBall(Markers& sender, Markers& receiver, engine::Vector2 direction, engine::Vector2 ballOffset);
    const Markers& CurrentTrainingFieldPlayers() const noexcept { return currentTrainingFieldPlayers_; }
    bool AnimationRunning() const noexcept { return currentAnimation_.IsRunning(); }

    float TrainingProgress() const noexcept { return trainingProgress_; }
    float TotalAnimationDuration() const noexcept { return totalAnimationDuration_; }

    TrainingState CurrentTrainingState() const noexcept { return currentTrainingState_; }
    const std::vector<TrainingState>& AvailableTrainings() const noexcept { return availableTrainings_; }
    bool CurrentlyTraining() const noexcept { return currentlyTraining_; }
    bool HasAutoTrained() const noexcept { return hasAutoTrained_; }

protected:
    void OnWake() override;
    void LoadContent() override { RefreshEverything(); }
    void SceneDisabled() override;
    void TutorialStateRefreshed() override;

private:
    struct FieldColors {
        engine::Color light;
        engine::Color dark;
    };

    void ApplyRefresh(const Slots& team, const Slots& academy, const Slots& individual, const LogEntries (&log)[3],
                      std::int32_t preparation, std::int32_t freePreparation, std::int32_t extraPreparation);
    void AutoStartTeamTraining(const Slots& team);
    void OpenTrainingPage();
    using Players = std::vector<client_data::player::containers::PlayerDataContainer>;
    using Jersey = client_data::team::containers::TeamJerseyDataContainer;
    using Emblem = client_data::team::containers::TeamEmblemDataContainer;
    // The first open kind after `state`, DEFAULT when none.
    TrainingState NextAvailableAfter(TrainingState state) const;
    // The field page in the kind's tint, the individual slots only for their kind.
    void ShowView(TrainingState state, bool instantTransition);
    void ListenToStart();
    // The continue button asks for the coins of the view's first unpaid slot.
    void ListenToPaidContinue(TrainingState state);
    void BuildTeamView(const Players& players, const Jersey& jersey, const Emblem& emblem, const Slots& slots,
                       bool instantTransition, bool hideContent);
    void BuildAcademyView(const Players& juniors, const Jersey& jersey, const Emblem& emblem, const Slots& slots,
                          bool instantTransition);
    void BuildIndividualView(const Slots& slots, const Players& players, const Jersey& jersey, const Emblem& emblem,
                             bool outOfCards, bool instantTransition);
    static void OpenNoAcademyPlayersPopup(bool academyUnlocked);
    const Slots& SlotsOf(TrainingState state) const;
    void Autofill(::Enum::Services::Player::Role role);
    // The performed training's analytics, then the run on the field.
    void TrainingPerformed(const client_data::facilities::TeamDevelopmentDataContainer& result,
                           std::int32_t preparationBefore);
    float FrameSeconds() const;
    void StartEnded() { startInFlight_ = false; }
    // The team view's objects of the tutorial, once the transition is over.
    void RegisterTutorialObjects();

    TrainingState currentTrainingState_ = TrainingState::DEFAULT;
    std::vector<TrainingState> availableTrainings_;
    bool currentlyTraining_ = false;
    float trainingProgress_ = 0.0F;
    float totalAnimationDuration_ = 0.0F;
    engine::RoutineHandle currentAnimation_;
    Markers currentTrainingFieldPlayers_;
    bool hasAutoTrained_ = false;
    bool askedPageOpened_ = false;
    // A start's requests are under way: another start waits for them.
    bool startInFlight_ = false;
    FieldColors teamColors_;
    FieldColors academyColors_;
    FieldColors individualColors_;
    // The slot lists of the last refresh.
    Slots teamSlots_;
    Slots academySlots_;
    Slots individualSlots_;
};

}  // namespace game::screens::facilities_transfers
