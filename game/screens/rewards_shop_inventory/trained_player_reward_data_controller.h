#pragma once
// TrainedPlayerRewardDataController: the reward page of one trained player
// (TRAINED_PLAYER, TRAINING_RESULT_INDEX into the latest performed
// training's developments): the player's card with his average skill, one
// bar per trained skill that flashes its increase, a level-up celebration
// when a new whole level was reached and a spin of the card's average skill
// when it grew by more than OVERALL_SKILL_ANIMATION_THRESHOLD; then the popup
// closes itself. A tap during the opening phase only ends that phase (the
// animator's "Skip"); a later tap closes the popup.
//
// The training run opens one such popup per trained player and waits for
// each through WaitFor, started right after OpenPopup. A WaitFor is for the
// popup loaded and still running when it starts, or one that closed as it
// loaded and no wait was for yet, else for the next one to load. It ends
// when that popup finishes (by its animation or a tap), closes for a
// missing or out-of-range index, or has its scene disabled (a close through
// the dialog frame); the finished state of an earlier popup never ends it.
//
// A failed request leaves the page unfilled and the animation unstarted;
// the central status policy reports it. Main thread only.

#include <cstdint>
#include <vector>

#include "client_data/player/containers/development_data_container.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/text_label.h"
#include "game/screens/rewards_shop_inventory/reward_data_controller_base.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/training/training_result_views.h"

namespace game::screens::rewards {

class TrainedPlayerRewardDataController final : public RewardDataControllerBase {
public:
    using PlayerDevelopmentDataContainer = client_data::player::containers::PlayerDevelopmentDataContainer;
    using Bars = std::vector<engine::Handle<views::training::TrainingSkillIncreaseBar>>;

    // The stored single-precision value is 0.07999999821.
    static constexpr float OVERALL_SKILL_ANIMATION_THRESHOLD = 0.08F;
    static constexpr float MINIMUM_SPIN_SECONDS = 0.4F;

    // Shared by every instance, written by the training facility screen
    // (seconds; skillSpinSpeed per skill point).
    static inline float animationStartDelay = 0.0F;
    static inline float barFlashDuration = 0.0F;
    static inline float skillSpinSpeed = 0.0F;
    static inline float animationEndDelay = 0.0F;
    static inline float animationStepsStaggerDelay = 0.0F;
    static inline float levelupAdditionalDelay = 0.0F;
    // The current popup is finished (closed or being closed).
    static inline bool animationInterrupted = false;

    static float staticAnimationDuration() {
        return animationStartDelay + barFlashDuration + animationStepsStaggerDelay + animationEndDelay;
    }
    // The duration of the average-skill spin from `previous` to `result`.
    static float SpinDuration(float previous, float result);

    // Scene data.
    engine::Handle<views::player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::TextLabel> playerNameText;
    std::vector<engine::Handle<engine::SceneObject>> levelUpEffects;
    engine::Handle<engine::Animator> animator;
    toolkit::pools::ObjectPool upgradedSkillsObjectPool;

    bool HasOpened() const noexcept { return hasOpened_; }

    // The popup's tap handler.
    void InterruptAnimation();
    // For the opener: ends once the popup it just opened is done (see the top).
    static engine::Routine WaitFor();

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::TRAINED_PLAYER; }
    void StateLoaded() override;
    void SceneDisabled() override;

private:
    void Fill(const PlayerDevelopmentDataContainer& development, const client_data::player::containers::PlayerDataContainer& player,
              const views::player::PlayerEmblem::TeamJerseyDataContainer& jersey,
              const views::player::PlayerEmblem::TeamEmblemDataContainer& emblem);
    void Close();
    // The popup of `opening` is done: WaitFor may end for it.
    static void MarkDone(std::uint64_t opening);
    static engine::Routine Animation(TrainedPlayerRewardDataController* self, PlayerDevelopmentDataContainer development,
                                     Bars bars);
    static engine::Routine Spin(TrainedPlayerRewardDataController* self, float previous, float result);
    float FrameSeconds() const;

    bool hasOpened_ = false;
    std::uint64_t opening_ = 0;

    // Openings counted over every instance: the last loaded, whether it still
    // runs, and the last one done.
    static inline std::uint64_t loadedOpenings_ = 0;
    static inline bool openingRunning_ = false;
    static inline std::uint64_t doneOpening_ = 0;
    static inline std::uint64_t waitedOpenings_ = 0;
    static inline bool closedAtLoad_ = false;
};

}  // namespace game::screens::rewards
