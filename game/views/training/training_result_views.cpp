/*
 * Fills the training result views and plays their animations. Setup methods copy the data in and
 * paint either the state before training, when an animation is to follow, or the final state.
 * Animations are routines that advance once per frame by the loop's frame time; the skill and
 * average counts share LevelCount, and both finish by writing the exact values from the data. A
 * player panel waits until it enters the visible area, starts its rows and its overall bar
 * together, and counts the rows' callbacks to decide when the overall increase may play.
 */
#include "game/views/training/training_result_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

#include "client_data/facilities/training_records/training_records.h"
#include "engine/loop/frame_loop.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/cards/card_references.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/views/training/training_stars.h"

namespace game::views::training {

namespace references = cards::references;
using client_data::player::containers::SkillDataContainer;
using TargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;

namespace {

constexpr int NORMAL_WEIGHT = 400;
constexpr int BOLD_WEIGHT = 700;

std::string Hundredths(float value) {
    // 48 bytes hold the longest finite float in this format: a sign, 39 digits, the point, two
    // decimals and the terminator make 44.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

using game::toolkit::basics::SetText;

// An unset or expired handle is skipped, so a layout may leave out parts; the same goes for
// SetColor.
void SetSlider(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* shown = slider.Get()) shown->SetValue(value);
}

void SetColor(const engine::Handle<engine::Image>& image, const engine::Color& color) {
    if (engine::Image* shown = image.Get()) shown->SetColor(color);
}


float Seconds(const engine::FrameLoop& loop) { return static_cast<float>(loop.FrameTime().TotalSeconds()); }

}  // namespace

// ---------------------------------------------------------------------------

void TrainingLogItem::SetupTrainingLogItem(const client_data::facilities::TrainingLogEntryDataContainer& logEntry) {
    SetText(trainingTargetText, references::Name(logEntry.TargetType()));
    if (engine::TextLabel* type = trainingTypeText.Get()) {
        // The card type is read and shown for a player target only; for other targets the label is
        // switched off, which also hides text left from an earlier entry.
        const bool player = logEntry.TargetType() == TargetType::PLAYER;
        type->Object().SetActive(player);
        if (player) type->SetText(references::Name(logEntry.Card().GetTrainingCardType()));
    }
    SetText(skillChangeText, std::string(INDIVIDUAL_STAR) + " +" + Hundredths(logEntry.SkillDifference()));
    SetText(energyChangeText, std::to_string(logEntry.EnergyDifference()));
}

// ---------------------------------------------------------------------------

std::int32_t LevelCount::Advance(float frameSeconds) noexcept {
    // Progress is counted in hundredths of a level. With current at 90 and a step of 230, the sum
    // 320 wraps three times: current ends at 20, whole rises by 3 and 3 is returned. The loop,
    // rather than a single test, is what handles a slow frame crossing several levels. The last
    // step isn't clipped to amount, so callers must write the end values themselves.
    const float step = speed * frameSeconds;
    current += step;
    amount -= step;
    std::int32_t passed = 0;
    while (current >= 100.0F) {
        current -= 100.0F;
        ++whole;
        ++passed;
    }
    return passed;
}

// ---------------------------------------------------------------------------

TrainingModifiedSkill::TrainingModifiedSkill(const TrainingModifiedSkill& other)
    : CopyableComponent(other),
      animationSpeedModifier(other.animationSpeedModifier),
      minimumBarValue(other.minimumBarValue),
      skillHeaderText(other.skillHeaderText),
      skillValueText(other.skillValueText),
      skillBar(other.skillBar),
      skillBarFillImage(other.skillBarFillImage),
      trainingFailedFillImage(other.trainingFailedFillImage),
      skillLevelProgressBar(other.skillLevelProgressBar),
      skillNormal(other.skillNormal),
      skillMaxed(other.skillMaxed) {}

std::int32_t TrainingModifiedSkill::ToIntRange100(float val) {
    // Rounds down, not towards zero: 1.25 gives 125, and -0.125 gives -13.
    return static_cast<std::int32_t>(std::floor(val * 100.0F));
}

float TrainingModifiedSkill::FrameSeconds() const { return Seconds(Loop()); }

void TrainingModifiedSkill::SetLevelProgress(float value) { SetSlider(skillLevelProgressBar, value); }

void TrainingModifiedSkill::UpdateSkillValue(std::int32_t skillValue) {
    SetText(skillValueText, std::to_string(skillValue));
    // The minimum applies to the bar only, so a very low skill still shows a visible piece of bar
    // while the text keeps the true number.
    if (auto* bar = skillBar.Get()) bar->SetPrimaryBarValue(float(std::max(skillValue, minimumBarValue)));
}

void TrainingModifiedSkill::PaintMaxed(bool fillMaxed, bool textMaxed) {
    SetColor(skillBarFillImage, fillMaxed ? skillMaxed : skillNormal);
    if (engine::TextLabel* value = skillValueText.Get()) value->SetColor(textMaxed ? MAXED_VALUE_TEXT : NORMAL_VALUE_TEXT);
}

void TrainingModifiedSkill::Setup(const SkillDevelopment& skillDevelopment, bool animate) {
    // A running animation reads skillDevelopment_ and writes the same labels and bars, so it must
    // end before either is changed.
    if (routine_.IsRunning()) StopRoutine(routine_);
    skillDevelopment_ = skillDevelopment;
    const float difference = skillDevelopment.FloatSkillDifference();
    // A difference of exactly zero marks a failed training. Such a row shows the bare skill name,
    // hides its level progress and later plays the pulse instead of the count.
    isFailed_ = difference == 0.0F;
    const SkillDataContainer& previous = skillDevelopment.PreviousSkill();
    const SkillDataContainer& updated = skillDevelopment.UpdatedSkill();
    // With an animation to come, the row starts from the previous values and Gain counts up to the
    // updated ones; without it, the updated values are shown at once.
    const SkillDataContainer& shown = animate ? previous : updated;

    const std::string name = references::Name(updated.GetSkillType());
    SetText(skillHeaderText, isFailed_ ? name
                                       : name + " <b>+ " + INDIVIDUAL_STAR + " " + Hundredths(difference) + "</b>");
    if (engine::Slider* level = skillLevelProgressBar.Get()) {
        level->Object().SetActive(!isFailed_);
        level->SetValue(float(shown.ProgressToNextSkillLevel()));
    }
    UpdateSkillValue(shown.Value());
    // The potential comes from the updated skill in both modes, as the animation doesn't move it;
    // 0 leaves the secondary bar empty for a skill that isn't analysed.
    if (auto* bar = skillBar.Get()) bar->SetSecondaryBarValue(updated.Analysed() ? float(updated.AnalysedPotential()) : 0.0F);
    PaintMaxed(animate ? isFailed_ : updated.AtMaximum(), shown.AtMaximum());
}

void TrainingModifiedSkill::ShowEnd() {
    // Needs skillDevelopment_ to be set. RunAnimation checks that before it calls this or starts
    // Gain.
    const SkillDataContainer& updated = skillDevelopment_->UpdatedSkill();
    UpdateSkillValue(updated.Value());
    SetLevelProgress(float(updated.ProgressToNextSkillLevel()));
    PaintMaxed(updated.AtMaximum(), updated.AtMaximum());
}

void TrainingModifiedSkill::RunAnimation(std::function<void()> animationFinishedCallback) {
    // A row that can't animate jumps to its end state and still calls back at once. The panel
    // counts one callback per row, so a silent return here would hold up its overall increase. The
    // callback can therefore run before this method returns.
    if (!skillDevelopment_ || !Object().IsActiveInHierarchy()) {
        if (skillDevelopment_ && !isFailed_) ShowEnd();
        if (animationFinishedCallback) animationFinishedCallback();
        return;
    }
    if (routine_.IsRunning()) StopRoutine(routine_);
    routine_ = StartRoutine(isFailed_ ? FailedPulse(this, std::move(animationFinishedCallback))
                                      : Gain(this, std::move(animationFinishedCallback)));
}

engine::Routine TrainingModifiedSkill::Gain(TrainingModifiedSkill* self, std::function<void()> finished) {
    const SkillDataContainer& previous = self->skillDevelopment_->PreviousSkill();
    // A skill of 12 with progress 80 and a difference of 0.5 gets 50 hundredths to count: the bar
    // runs to 100, the value becomes 13 and the bar goes on from 0 to about 30.
    LevelCount count(previous.ProgressToNextSkillLevel(), ToIntRange100(self->skillDevelopment_->FloatSkillDifference()),
                     previous.Value(), self->animationSpeedModifier);
    while (count.Running()) {
        co_await engine::NextFrame{};
        const std::int32_t passed = count.Advance(self->FrameSeconds());
        self->SetLevelProgress(std::floor(count.current));
        // The number changes only when a level is passed, so the text isn't rebuilt on the other
        // frames.
        if (passed > 0) self->UpdateSkillValue(count.whole);
    }
    // Replaces the counted values, which may have run slightly past the goal, and applies the
    // maxed colours that the count leaves alone.
    self->ShowEnd();
    if (finished) finished();
}

engine::Routine TrainingModifiedSkill::FailedPulse(TrainingModifiedSkill* self, std::function<void()> finished) {
    const float speed = self->animationSpeedModifier * FAILED_ANIMATION_BASE_SPEED;
    float v = 0.0F;
    // Half a sine wave drives the alpha from 0 up to 1 and back, so the pulse lasts pi / speed
    // seconds; a speed of 2 gives about 1.57 s.
    while (v < std::numbers::pi_v<float>) {
        co_await engine::NextFrame{};
        v += speed * self->FrameSeconds();
        if (engine::Image* fill = self->trainingFailedFillImage.Get()) {
            engine::Color color = fill->GetColor();
            // The last step usually passes pi, where the sine turns negative, so the alpha is set
            // to 0 there. Only the alpha is changed; the image keeps its own colour.
            color.a = v < std::numbers::pi_v<float> ? std::sin(v) : 0.0F;
            fill->SetColor(color);
        }
    }
    if (finished) finished();
}

// ---------------------------------------------------------------------------

TrainingPlayerSkillChanges::TrainingPlayerSkillChanges(const TrainingPlayerSkillChanges& other)
    : CopyableComponent(other),
      animationSpeedModifier(other.animationSpeedModifier),
      backgroundImage(other.backgroundImage),
      backgroundImageIncreased(other.backgroundImageIncreased),
      trainingTypeImage(other.trainingTypeImage),
      headerFadeGroup(other.headerFadeGroup),
      trainingCardTypeText(other.trainingCardTypeText),
      trainingTypeText(other.trainingTypeText),
      playerNumberText(other.playerNumberText),
      playerPositionText(other.playerPositionText),
      playerOverallText(other.playerOverallText),
      playerNameText(other.playerNameText),
      averageSkillProgressBar(other.averageSkillProgressBar),
      textScrollFadeGroup(other.textScrollFadeGroup),
      overallImprovementTextSpinner(other.overallImprovementTextSpinner),
      skillChangeContentRoot(other.skillChangeContentRoot),
      modifiedSkillTemplate(other.modifiedSkillTemplate) {}

toolkit::pools::ObjectPool& TrainingPlayerSkillChanges::ModifiedSkillObjectPool() {
    // Built on first use from the template and root held at that moment; assigning other handles
    // later doesn't change an existing pool. Setup checks the template before it calls this.
    if (!pool_) pool_.emplace(modifiedSkillTemplate.Get(), skillChangeContentRoot.Get());
    return *pool_;
}

void TrainingPlayerSkillChanges::SetFades(float header, float textScroll) {
    if (auto* group = headerFadeGroup.Get()) group->SetOpacity(header);
    if (auto* group = textScrollFadeGroup.Get()) group->SetOpacity(textScroll);
}

void TrainingPlayerSkillChanges::ListenToSpinner() {
    toolkit::text_spinner::VKDTextSpinner* spinner = overallImprovementTextSpinner.Get();
    // Setup runs again for each new result, so the spinner already listened to is remembered;
    // without this test every Setup would add another listener.
    if (spinner == nullptr || spinner == heardSpinner_.Get()) return;
    spinner->OnSpinFinished.Add(*this, [this] { OverallAnimationFinished(); });
    heardSpinner_ = spinner;
}

void TrainingPlayerSkillChanges::Setup(const PlayerDevelopment& playerDevelopment, bool animate) {
    ListenToSpinner();
    // The routines read playerDevelopment_ across frames, so they are stopped before it is
    // replaced below.
    StopAllRoutines();
    animationFinished_ = true;
    readyToAnimate_ = animate;
    playerDevelopment_ = playerDevelopment;
    if (engine::Image* increased = backgroundImageIncreased.Get()) increased->Object().SetActive(false);
    const auto& skills = playerDevelopment.UpdatedSkills();
    // The number of row callbacks SkillAnimationFinished waits for; the counter beside it starts
    // again from zero with every Setup.
    skillModificationsAmount_ = skills != nullptr ? std::int32_t(skills->size()) : 0;
    skillModificationAnimationFinished_ = 0;
    UpdatePlayerHeader(animate);

    // Cleared before the early returns, so StartAnimation can't reach rows of the previous player.
    trainingModifiedSkills_.clear();
    if (modifiedSkillTemplate.Get() == nullptr) return;
    toolkit::pools::ObjectPool& pool = ModifiedSkillObjectPool();
    // Hands the earlier rows back first, so that they can be used again for this player's skills.
    pool.ResetPooledObjects();
    if (skills == nullptr) return;
    for (const SkillDevelopment& skill : *skills) {
        TrainingModifiedSkill* row = pool.GetPooledObject<TrainingModifiedSkill>();
        if (row == nullptr) continue;
        row->Setup(skill, animate);
        trainingModifiedSkills_.emplace_back(row);
    }
}

void TrainingPlayerSkillChanges::UpdatePlayerHeader(bool isPreview) {
    const PlayerDevelopment& development = playerDevelopment_;
    // While an animation is pending the header shows the old average, which is where OverallBar
    // starts counting.
    const auto& average = isPreview ? development.PreviousAverageSkill() : development.NewAverageSkill();
    SetText(trainingCardTypeText, references::Name(development.Training().TrainingType()));
    SetText(trainingTypeText, references::Name(development.Training().TargetType()));
    if (engine::Image* type = trainingTypeImage.Get()) type->SetSpriteName(references::Sprite(development.Training().TrainingType()));
    SetColor(backgroundImage, engine::Color{1.0F, 1.0F, 1.0F, 1.0F});
    SetText(playerNumberText, std::to_string(development.JerseyNumber()) + ".");
    SetText(playerPositionText, development.PlayingPositions() != nullptr
                                    ? shell::text::StringUtilities::PlayingPositionsToShortString(development.PlayingPositions())
                                    : std::string());
    SetText(playerNameText, shell::text::StringUtilities::ShortName(development.FirstName(), development.LastName()));
    SetSlider(averageSkillProgressBar, float(average.ProgressToNextSkill()));
    SetText(playerOverallText, std::string(OVERALL_STAR) + " " + std::to_string(average.AchievedSkill()));
}

void TrainingPlayerSkillChanges::OnUpdate() {
    // Polled every frame, so the flag is tested before any geometry. Without a visible area the
    // panel stays ready and keeps waiting.
    if (!readyToAnimate_) return;
    const engine::LayoutRect* area = visibleArea_.Get();
    if (area == nullptr) return;
    if (area->ContainsWorldPoint(engine::LayoutRect::On(Object()).PivotWorldPosition())) StartAnimation();
}

void TrainingPlayerSkillChanges::StartAnimation() {
    // Cleared first, so the next update can't start the same animation twice.
    readyToAnimate_ = false;
    const PlayerDevelopment development = playerDevelopment_;
    for (const auto& handle : trainingModifiedSkills_) {
        if (TrainingModifiedSkill* row = handle.Get()) {
            // Each callback owns a copy of the development, so it doesn't depend on the member
            // staying unchanged. An inactive row calls back inside this loop, which means
            // SkillAnimationFinished can run before the overall bar has started.
            row->RunAnimation([this, development] { SkillAnimationFinished(development); });
        }
    }
    if (Object().IsActiveInHierarchy()) StartRoutine(OverallBar(this));
}

engine::Routine TrainingPlayerSkillChanges::OverallBar(TrainingPlayerSkillChanges* self) {
    const auto& previous = self->playerDevelopment_.PreviousAverageSkill();
    const auto& next = self->playerDevelopment_.NewAverageSkill();
    // The amount is the rise of the average in hundredths: from 70.5 to 71.25 it is 75. With
    // progress at 50 the bar passes 100 once and the number goes from 70 to 71.
    LevelCount count(previous.ProgressToNextSkill(),
                     static_cast<std::int32_t>(std::floor((next.FloatValue() - previous.FloatValue()) * 100.0F)),
                     previous.AchievedSkill(), self->animationSpeedModifier);
    while (count.Running()) {
        co_await engine::NextFrame{};
        const std::int32_t passed = count.Advance(Seconds(self->Loop()));
        SetSlider(self->averageSkillProgressBar, std::floor(count.current));
        if (passed > 0) SetText(self->playerOverallText, std::to_string(count.whole));
    }
    // The final figures come from the data, as the count rounds down at the start and may
    // overshoot at the end.
    SetText(self->playerOverallText, std::string(OVERALL_STAR) + " " + std::to_string(next.AchievedSkill()));
    SetSlider(self->averageSkillProgressBar, float(next.ProgressToNextSkill()));
}

void TrainingPlayerSkillChanges::SkillAnimationFinished(const PlayerDevelopment& playerDevelopment) {
    ++skillModificationAnimationFinished_;
    // With three rows the first two calls return here and the third goes on.
    if (skillModificationAnimationFinished_ < skillModificationsAmount_) return;
    const std::int32_t previous = playerDevelopment.PreviousAverageSkill().AchievedSkill();
    const std::int32_t next = playerDevelopment.NewAverageSkill().AchievedSkill();
    // The spinner sequence plays only when the whole-number average differs; a gain within the
    // same level has been shown by the bar alone.
    if (previous == next || !Object().IsActiveInHierarchy()) return;
    // Must be false before OverallIncrease starts, because that routine waits for it to become
    // true.
    animationFinished_ = false;
    SetFades(0.0F, 1.0F);
    if (auto* spinner = overallImprovementTextSpinner.Get()) {
        // Puts the old number in place, so the spin starts from it and ends on the new one.
        if (engine::TextLabel* label = spinner->OriginalText()) label->SetText(std::to_string(previous));
    }
    StartRoutine(OverallIncrease(this));
    if (engine::Image* increased = backgroundImageIncreased.Get()) increased->Object().SetActive(true);
}

engine::Routine TrainingPlayerSkillChanges::OverallIncrease(TrainingPlayerSkillChanges* self) {
    co_await engine::WaitSeconds(ANIMATION_DELAY);
    if (auto* spinner = self->overallImprovementTextSpinner.Get()) {
        spinner->SetAndAnimateText(std::to_string(self->playerDevelopment_.NewAverageSkill().AchievedSkill()));
    }
    // Holds the text on screen until the spin is over, then for one more delay, before the header
    // fades back in place of it.
    co_await engine::WaitUntil([self] { return self->animationFinished_; });
    co_await engine::WaitSeconds(ANIMATION_DELAY);
    self->SetFades(1.0F, 0.0F);
}

void TrainingPlayerSkillChanges::OnDisabled() {
    // Undoes the swap made in SkillAnimationFinished, so a panel disabled halfway through shows
    // its header when it returns.
    SetFades(1.0F, 0.0F);
    animationFinished_ = true;
}

// ---------------------------------------------------------------------------

void TrainingSkillIncreaseBar::PaintMaxed(bool maxed) {
    SetColor(primaryBarFillImage, maxed ? skillMaxed : skillNormal);
    SetColor(barBackgroundImage, maxed ? skillMaxedBackground : skillNormalBackground);
    if (engine::TextLabel* value = valueText.Get()) value->SetColor(maxed ? skillMaxedText : skillNormalText);
}

void TrainingSkillIncreaseBar::SetupSkill(const SkillDataContainer& skill) {
    if (engine::TextLabel* name = skillNameText.Get()) {
        name->SetText(references::Name(skill.GetSkillType()));
        name->SetFontWeight(skill.HasBonusSkill() ? BOLD_WEIGHT : NORMAL_WEIGHT);
    }
    SetText(valueText, std::to_string(skill.Value()));
    SetSlider(primaryBar, float(std::max(skill.Value(), minimumBarValue)));
    if (engine::Image* potential = potentialBarImage.Get()) {
        // The potential bar is useful only while it is known and there is room to grow. Its fill
        // is a fraction, so a potential of 80 becomes 0.8.
        const bool shown = skill.Analysed() && !skill.AtMaximum();
        potential->Object().SetActive(shown);
        if (shown) toolkit::progress::ImageFill::Set(potential, float(skill.AnalysedPotential()) / 100.0F);
    }
    PaintMaxed(skill.AtMaximum());
}

void TrainingSkillIncreaseBar::SetSkillValue(float skillValue, bool atMaximum) {
    // The text rounds down while the bar keeps the fraction: 57.8 reads as 57 with the bar at
    // 57.8.
    SetText(valueText, std::to_string(static_cast<std::int32_t>(std::floor(skillValue))));
    SetSlider(primaryBar, std::max(skillValue, float(minimumBarValue)));
    if (engine::Image* increase = increaseBarImage.Get()) increase->Object().SetActive(!atMaximum);
    if (engine::Image* potential = potentialBarImage.Get()) potential->Object().SetActive(!atMaximum);
    PaintMaxed(atMaximum);
}

void TrainingSkillIncreaseBar::SetSkillIncrease(float skillValue, std::int32_t skillIncrease, bool becomesMaxed) {
    // Kept for FadeIn, which picks its colours by it, so this method has to be called before
    // RunAnimation.
    becomesMaxed_ = becomesMaxed;
    SetText(increaseText, "+" + std::to_string(skillIncrease));
    // The increase bar is filled to the new total, not just the gain: 60 with an increase of 5
    // gives 0.65. It stays in the CLEAR colour until the fade begins.
    toolkit::progress::ImageFill::Set(increaseBarFillImage.Get(), (skillValue + float(skillIncrease)) / 100.0F);
    SetColor(increaseBarFillImage, CLEAR);
}

void TrainingSkillIncreaseBar::RunAnimation(float duration) {
    if (!Object().IsActiveInHierarchy()) return;
    // Ends an earlier fade, since two would write different colours to the same image in one
    // frame.
    StopAllRoutines();
    StartRoutine(FadeIn(this, duration));
}

engine::Routine TrainingSkillIncreaseBar::FadeIn(TrainingSkillIncreaseBar* self, float duration) {
    if (self->becomesMaxed_) SetColor(self->primaryBarFillImage, self->skillMaxed);
    const engine::Color target = self->becomesMaxed_ ? self->skillMaxed : self->skillNormal;
    float p = 0.0F;
    while (p < 1.0F) {
        // Squaring makes the change from white start slowly: at p = 0.5 only a quarter is done, so
        // a channel heading for 0.2 stands at 1 - 0.25 * 0.8 = 0.8.
        const float blend = p * p;
        SetColor(self->increaseBarFillImage,
                 engine::Color{1.0F + blend * (target.r - 1.0F), 1.0F + blend * (target.g - 1.0F),
                               1.0F + blend * (target.b - 1.0F), 1.0F + blend * (target.a - 1.0F)});
        co_await engine::NextFrame{};
        // A duration of zero or less finishes after one frame instead of dividing by it.
        p += duration > 0.0F ? Seconds(self->Loop()) / duration : 1.0F;
    }
    // The loop ends without painting p = 1, so the exact target colour is set here.
    SetColor(self->increaseBarFillImage, target);
}

}  // namespace game::views::training
