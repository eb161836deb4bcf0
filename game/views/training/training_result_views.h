#pragma once
// The views after a training (or a match that raised skills): a row of the
// training log, one skill's change with its counting gain (or the pulse of
// a failed training), one player's block that starts counting once it
// scrolls into view and spins the overall skill up, and one skill of the
// trained-player reward with the increase fading in.
//
// Counts advance in hundredths per frame at amount x animationSpeedModifier,
// so every count takes 1 / animationSpeedModifier seconds; each time the
// hundredths pass 100 the whole number goes up by one (several in one long
// frame). Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client_data/player/containers/development_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/progress/progress_bar_double.h"
#include "game/toolkit/text_spinner/vkd_text_spinner.h"

namespace client_data::facilities {
class TrainingLogEntryDataContainer;
}

namespace game::views::training {

using PlayerDevelopment = client_data::player::containers::PlayerDevelopmentDataContainer;
using SkillDevelopment = PlayerDevelopment::SkillDevelopment;

class TrainingLogItem final : public engine::CopyableComponent<TrainingLogItem> {
public:
    engine::Handle<engine::TextLabel> trainingTargetText;
    engine::Handle<engine::TextLabel> trainingTypeText;
    engine::Handle<engine::TextLabel> skillChangeText;
    engine::Handle<engine::TextLabel> energyChangeText;

    void SetupTrainingLogItem(const client_data::facilities::TrainingLogEntryDataContainer& logEntry);
};

// A level count: the hundredths within the level and the whole number,
// advanced frame by frame. Shared by the skill rows and the overall bar.
struct LevelCount {
    float current = 0.0F;
    float amount = 0.0F;
    float speed = 0.0F;
    std::int32_t whole = 0;

    LevelCount(std::int32_t progress, std::int32_t hundredths, std::int32_t startWhole, float speedModifier)
        : current(float(progress)),
          amount(float(hundredths)),
          speed(float(hundredths) * speedModifier),
          whole(startWhole) {}
    bool Running() const noexcept { return amount > 0.0F; }
    // One frame; the number of levels passed in it.
    std::int32_t Advance(float frameSeconds) noexcept;
};

class TrainingModifiedSkill final : public engine::CopyableComponent<TrainingModifiedSkill> {
public:
    static constexpr std::int32_t BAR_MAX_VALUE = 100;
    static constexpr float FAILED_ANIMATION_BASE_SPEED = 3.0F;
    static constexpr engine::Color MAXED_VALUE_TEXT{0.0F, 0.0F, 0.0F, 1.0F};
    static constexpr engine::Color NORMAL_VALUE_TEXT{1.0F, 1.0F, 1.0F, 1.0F};

    // Scene data.
    float animationSpeedModifier = 1.0F;
    std::int32_t minimumBarValue = 0;
    engine::Handle<engine::TextLabel> skillHeaderText;
    engine::Handle<engine::TextLabel> skillValueText;
    engine::Handle<toolkit::progress::ProgressBarDouble> skillBar;
    engine::Handle<engine::Image> skillBarFillImage;
    engine::Handle<engine::Image> trainingFailedFillImage;
    engine::Handle<engine::Slider> skillLevelProgressBar;
    engine::Color skillNormal;
    engine::Color skillMaxed;

    TrainingModifiedSkill() = default;
    // A copy has the scene data, not the record or a running animation.
    TrainingModifiedSkill(const TrainingModifiedSkill& other);

    const std::optional<SkillDevelopment>& skillDevelopment() const noexcept { return skillDevelopment_; }
    bool IsFailed() const noexcept { return isFailed_; }

    void Setup(const SkillDevelopment& skillDevelopment, bool animate);
    void UpdateSkillValue(std::int32_t skillValue);
    static std::int32_t ToIntRange100(float val);
    // The callback runs once, at the end; at once without a record.
    void RunAnimation(std::function<void()> animationFinishedCallback);

private:
    static engine::Routine Gain(TrainingModifiedSkill* self, std::function<void()> finished);
    static engine::Routine FailedPulse(TrainingModifiedSkill* self, std::function<void()> finished);
    void ShowEnd();
    void PaintMaxed(bool fillMaxed, bool textMaxed);
    void SetLevelProgress(float value);
    float FrameSeconds() const;

    std::optional<SkillDevelopment> skillDevelopment_;
    bool isFailed_ = false;
    engine::RoutineHandle routine_;
};

class TrainingPlayerSkillChanges final : public engine::CopyableComponent<TrainingPlayerSkillChanges> {
public:
    static constexpr std::int32_t BAR_MAX_VALUE = 100;
    static constexpr float ANIMATION_DELAY = 1.0F;

    // Scene data.
    float animationSpeedModifier = 1.0F;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> backgroundImageIncreased;
    engine::Handle<engine::Image> trainingTypeImage;
    engine::Handle<engine::GroupVisibility> headerFadeGroup;
    engine::Handle<engine::TextLabel> trainingCardTypeText;
    engine::Handle<engine::TextLabel> trainingTypeText;
    engine::Handle<engine::TextLabel> playerNumberText;
    engine::Handle<engine::TextLabel> playerPositionText;
    engine::Handle<engine::TextLabel> playerOverallText;
    engine::Handle<engine::TextLabel> playerNameText;
    engine::Handle<engine::Slider> averageSkillProgressBar;
    engine::Handle<engine::GroupVisibility> textScrollFadeGroup;
    engine::Handle<toolkit::text_spinner::VKDTextSpinner> overallImprovementTextSpinner;
    engine::Handle<engine::SceneObject> skillChangeContentRoot;
    engine::Handle<engine::SceneObject> modifiedSkillTemplate;

    TrainingPlayerSkillChanges() = default;
    // A copy has the scene data only.
    TrainingPlayerSkillChanges(const TrainingPlayerSkillChanges& other);

    // Set by the reward screen; a block without one never starts.
    engine::LayoutRect* VisibleArea() const { return visibleArea_.Get(); }
    void SetVisibleArea(engine::LayoutRect* area) { visibleArea_ = area; }
    // Made from the template under the content root on first use.
    toolkit::pools::ObjectPool& ModifiedSkillObjectPool();

    const std::vector<engine::Handle<TrainingModifiedSkill>>& trainingModifiedSkills() const noexcept {
        return trainingModifiedSkills_;
    }
    bool ReadyToAnimate() const noexcept { return readyToAnimate_; }
    bool AnimationFinished() const noexcept { return animationFinished_; }

    void Setup(const PlayerDevelopment& playerDevelopment, bool animate);
    void UpdatePlayerHeader(bool isPreview);
    void StartAnimation();
    void SkillAnimationFinished(const PlayerDevelopment& playerDevelopment);
    // The spinner's end; Setup listens for it (a copied block too).
    void OverallAnimationFinished() { animationFinished_ = true; }

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    static engine::Routine OverallBar(TrainingPlayerSkillChanges* self);
    static engine::Routine OverallIncrease(TrainingPlayerSkillChanges* self);
    void SetFades(float header, float textScroll);
    void ListenToSpinner();

    engine::Handle<engine::LayoutRect> visibleArea_;
    engine::Handle<toolkit::text_spinner::VKDTextSpinner> heardSpinner_;
    std::optional<toolkit::pools::ObjectPool> pool_;
    std::vector<engine::Handle<TrainingModifiedSkill>> trainingModifiedSkills_;
    std::int32_t skillModificationsAmount_ = 0;
    std::int32_t skillModificationAnimationFinished_ = 0;
    bool animationFinished_ = true;
    bool readyToAnimate_ = false;
    PlayerDevelopment playerDevelopment_;
};

class TrainingSkillIncreaseBar final : public engine::CopyableComponent<TrainingSkillIncreaseBar> {
public:
    static constexpr engine::Color CLEAR{0.0F, 0.0F, 0.0F, 0.0F};

    // Scene data.
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<engine::TextLabel> increaseText;
    engine::Handle<engine::TextLabel> skillNameText;
    engine::Handle<engine::Slider> primaryBar;
    engine::Handle<engine::Image> increaseBarImage;
    engine::Handle<engine::Image> potentialBarImage;
    engine::Handle<engine::Image> primaryBarFillImage;
    engine::Handle<engine::Image> increaseBarFillImage;
    engine::Handle<engine::Image> barBackgroundImage;
    engine::Color skillNormal;
    engine::Color skillNormalBackground;
    engine::Color skillNormalText;
    engine::Color skillMaxed;
    engine::Color skillMaxedBackground;
    engine::Color skillMaxedText;
    std::int32_t minimumBarValue = 0;

    engine::TextLabel* ValueText() const { return valueText.Get(); }
    engine::Slider* PrimaryBar() const { return primaryBar.Get(); }
    engine::Image* PotentialBarImage() const { return potentialBarImage.Get(); }
    std::int32_t MinBarValue() const noexcept { return minimumBarValue; }

    void SetupSkill(const client_data::player::containers::SkillDataContainer& skill);
    void SetSkillValue(float skillValue, bool atMaximum);
    void SetSkillIncrease(float skillValue, std::int32_t skillIncrease, bool becomesMaxed);
    void RunAnimation(float duration);

private:
    static engine::Routine FadeIn(TrainingSkillIncreaseBar* self, float duration);
    void PaintMaxed(bool maxed);

    bool becomesMaxed_ = false;
};

}  // namespace game::views::training
