/*
 * Fills two reward panels once their state has loaded: the team's average skill, and the skills
 * gained in a match or a training. For the second, the data context decides which request is sent,
 * and each possible answer goes through the same setup, which writes the header and then deals the
 * players out to columns. Column heights and view pools are kept between calls, so a new load
 * first clears the heights and resets the pools. When animation is asked for, the header's
 * counters start inside an animation wrapper, and a routine walks the average and its bar step by
 * step to the new value.
 */
#include "game/screens/rewards_shop_inventory/skill_reward_data_controllers.h"

#include <optional>
#include <string>
#include <utility>

#include "client_data/facilities/training_records/team_development.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/utilities/animation/text_count_animator.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/game_requests/reward_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/views/training/training_result_views.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::rewards {

using game::toolkit::basics::Show;
namespace {

using framework::core::identifiers::DataContextIdentifiers;
using framework::utilities::animation::TextCountAnimator;
using shell::game_requests::GameRequests;
using shell::game_requests::RewardRequests;
using client_data::facilities::TeamDevelopmentDataContainer;
using client_data::player::containers::PlayerDevelopmentDataContainer;

constexpr const char* kOverallSprite = "<sprite name=\"Star overall\">";

// "{0} {1}" and "{0} {1}%": the counted value cut toward zero.
void Format(const engine::Handle<TextCountAnimator>& counter, std::string sprite, bool percent) {
    TextCountAnimator* live = counter.Get();
    if (live == nullptr) return;
    // The function is kept by the counter and runs after this call has returned, so it owns its
    // copy of the sprite text. A value of 12.9 is written as 12, and -3.7 as -3.
    live->FormatFunction = [sprite = std::move(sprite), percent](float value) {
        return sprite + " " + std::to_string(static_cast<int>(value)) + (percent ? "%" : "");
    };
    // Set after the format, so that the zero is already written in the new form.
    live->SetValue(0.0F);
}

void Count(const engine::Handle<TextCountAnimator>& counter, float value, bool animate) {
    TextCountAnimator* live = counter.Get();
    if (live == nullptr) return;
    if (animate) {
        live->AnimateValues(value);
    } else {
        live->SetValue(value);
    }
}

}  // namespace

// ---- team average ------------------------------------------------------------------

void TeamAverageSkillValueRewardDataController::StateLoaded() {
    DataRequest(
        RewardRequests::Current()->RequestGetTeamAverageSkill,
        [this](RewardRequests::TeamAverageSkill average) {
            // The label is looked up when the answer arrives, not when the request is sent; if
            // there is none by then, the answer is dropped.
            if (engine::TextLabel* text = skillAverageText.Get())
                text->SetText(std::to_string(average.AverageSkill.AchievedSkill()));
        },
        {});
}

// ---- increased skills ------------------------------------------------------------------

void IncreasedSkillsRewardDataController::StateLoaded() {
    bool animate = false;
    // A missing key leaves the default in place: no animation here, and an empty match id below.
    DataContext()->TryGet(DataContextIdentifiers::Reward::ANIMATE(), animate);
    std::string matchGuid;
    DataContext()->TryGet(DataContextIdentifiers::Reward::DEVELOPMENT_MATCH_GUID(), matchGuid);
    int historyIndex = 0;
    // The presence of the key marks a past training, not its value, so index 0 is a valid entry.
    const bool pastTraining = DataContext()->TryGet(DataContextIdentifiers::Reward::TRAINING_HISTORY_INDEX(), historyIndex);

    // Stops a count still running from an earlier load, which would otherwise go on writing old
    // values into the header being reset.
    StopAllRoutines();
    // Without this, a second load would add its players on top of the old totals and choose
    // columns by heights that no longer apply.
    verticalGroupHeights_.clear();
    Show(dailyChallengeBarSingle, false);
    Show(dailyChallengeBarMultiple, false);
    ResetHeader();
    for (auto& [column, pool] : playerObjectPools_) pool.ResetPooledObjects();

    auto answered = [this, animate](TeamDevelopmentDataContainer development) { SetupDevelopment(development, animate); };
    // An absent match id and an empty one both lead to the training view.
    if (matchGuid.empty()) {
        Show(trainingHeader, true);
        Show(progressHeader, false);
        if (pastTraining) {
            DataRequest(RewardRequests::Current()->RequestGetTrainingResult, answered, {}, std::int32_t{historyIndex});
        } else {
            DataRequest(GameRequests::Current()->RequestGetLatestPerformedTraining, answered, {});
        }
    } else {
        Show(trainingHeader, false);
        Show(progressHeader, true);
        // Must come after ResetHeader, which shows both containers again. A match view leaves them
        // hidden, though their counters are still given values.
        Show(energyContainer, false);
        Show(moraleContainer, false);
        DataRequest(RewardRequests::Current()->RequestGetTeamDevelopment, answered, {},
                    std::optional<std::string>(matchGuid));
    }
}

// Undoes what a match view may have hidden and puts the four counters back to zero, each with its
// own sprite. Only energy and morale are percentages; the other two are plain sums.
void IncreasedSkillsRewardDataController::ResetHeader() {
    Show(energyContainer, true);
    Show(moraleContainer, true);
    Format(energyTextCountAnimator, "<sprite name=\"Energy\" color=\"#00CD7B\">", true);
    Format(moraleTextCountAnimator, "<sprite name=\"Morale\" color=\"#F9B22C\">", true);
    Format(teamTextCountAnimator, "<sprite name=\"Star individual\">", false);
    Format(academyTextCountAnimator, "<sprite name=\"Star academy\">", false);
}

void IncreasedSkillsRewardDataController::SetupDevelopment(const TeamDevelopmentDataContainer& development,
                                                           bool animate) {
    SetupHeader(development, animate);
    // A missing player list is treated as an empty one. That selects the page for several players
    // and adds no views to it.
    static const std::vector<PlayerDevelopmentDataContainer> none;
    const auto& players = development.PlayerDevelopments() ? *development.PlayerDevelopments() : none;
    shell::pages::ContentPageRoot* pages = playerAmountContentPageRoot.Get();
    if (players.size() == 1) {
        if (pages != nullptr && singlePlayerContentPage.Get() != nullptr) pages->SetPage(*singlePlayerContentPage.Get());
        if (engine::SceneObject* column = singlePlayerVerticalGroups.Get()) SetupPlayer(*column, players.front(), animate);
        return;
    }
    if (pages != nullptr && multiplePlayersContentPage.Get() != nullptr) pages->SetPage(*multiplePlayersContentPage.Get());
    // Each player goes to the column that is lowest so far, and a tie goes to the earlier one.
    // With two columns and players with 3, 1 and 1 changed skills, the first player goes left and
    // the second right; the third also goes right, since one skill row is less than three there.
    for (const auto& player : players) {
        engine::SceneObject* lowest = nullptr;
        float lowestHeight = 0.0F;
        for (const auto& group : verticalGroups) {
            engine::SceneObject* column = group.Get();
            if (column == nullptr) continue;
            const auto found = verticalGroupHeights_.find(column);
            // A column that has received no player yet has no entry and counts as height 0.
            const float height = found != verticalGroupHeights_.end() ? found->second : 0.0F;
            if (lowest == nullptr || height < lowestHeight) {
                lowest = column;
                lowestHeight = height;
            }
        }
        if (lowest == nullptr) continue;
        const auto changed = player.UpdatedSkills() ? player.UpdatedSkills()->size() : 0U;
        // The height is worked out from constants, not measured from the views, so a change to the
        // player or skill row layout needs the matching constant changed too, or the columns fill
        // unevenly.
        verticalGroupHeights_[lowest] =
            lowestHeight + static_cast<float>(changed) * MODIFIED_SKILL_OBJECT_HEIGHT + PLAYER_SKILL_CHANGE_OBJECT_HEIGHT;
        SetupPlayer(*lowest, player, animate);
    }
}

void IncreasedSkillsRewardDataController::SetupPlayer(engine::SceneObject& column,
                                                      const PlayerDevelopmentDataContainer& player, bool animate) {
    auto pool = playerObjectPools_.find(&column);
    // Each column gets its own pool the first time a player lands in it, with the column as the
    // parent passed to the pool. Later loads find the same pool again. With no template there is
    // nothing to build from, and the player is left out.
    if (pool == playerObjectPools_.end()) {
        if (playerObjectTemplate.Get() == nullptr) return;
        pool = playerObjectPools_.emplace(&column, toolkit::pools::ObjectPool(playerObjectTemplate.Get(), &column)).first;
    }
    auto* view = pool->second.GetPooledObject<views::training::TrainingPlayerSkillChanges>();
    if (view == nullptr) return;
    view->Setup(player, animate);
    view->SetVisibleArea(scrollArea.Get());
}

void IncreasedSkillsRewardDataController::ShowAverage(int average) {
    if (engine::TextLabel* text = teamSkillValueText.Get())
        text->SetText(std::string(kOverallSprite) + " " + std::to_string(average));
}

void IncreasedSkillsRewardDataController::SetupHeader(const TeamDevelopmentDataContainer& development,
                                                      bool animate) {
    const auto& previous = development.PreviousAverageSkill();
    const auto& next = development.NewAverageSkill();
    toolkit::progress::ProgressBarSegmentedOld* bar = teamSkillValueProgressBar.Get();
    if (bar != nullptr) bar->SetMaxValue(next.StepsRequiredForSkillup());
    const float energy = static_cast<float>(development.AverageEnergyDifference());
    const float morale = static_cast<float>(development.AverageMoraleDifference());
    const float seniors = static_cast<float>(development.SumIndividualSkillUpsSeniors());
    const float juniors = static_cast<float>(development.SumIndividualSkillUpsJuniors());
    // Counting needs a new average at or above the previous one and steps to count in.
    const bool below = next.AchievedSkill() < previous.AchievedSkill() ||
                       (next.AchievedSkill() == previous.AchievedSkill() &&
                        next.ProgressToNextSkill() < previous.ProgressToNextSkill());
    // The new value counts as below when, say, 70 with 3 steps becomes 70 with 2, but not when it
    // becomes 71 with 0. At least one step is needed because with none, AverageCount would run
    // from average to average without ever waiting on the bar.
    const bool countAverage = animate && !below && previous.StepsRequiredForSkillup() >= 1;
    // The final average and step are written at once here, even if the other four counters still
    // animate below.
    if (!countAverage) {
        ShowAverage(next.AchievedSkill());
        if (bar != nullptr) bar->SetValue(static_cast<float>(next.ProgressToNextSkill()));
    }
    if (!animate) {
        Count(energyTextCountAnimator, energy, false);
        Count(moraleTextCountAnimator, morale, false);
        Count(teamTextCountAnimator, seniors, false);
        Count(academyTextCountAnimator, juniors, false);
        return;
    }
    // Plain numbers are captured instead of the development, which is only a reference here and
    // need not outlive this call. The handle is checked on entry in case the controller is gone
    // when the wrapper runs the function.
    AnimationWrapper([self = engine::Handle<IncreasedSkillsRewardDataController>(*this), countAverage,
                      previousAverage = previous.AchievedSkill(), previousStep = previous.ProgressToNextSkill(),
                      previousSteps = previous.StepsRequiredForSkillup(), newAverage = next.AchievedSkill(),
                      newStep = next.ProgressToNextSkill(), energy, morale, seniors, juniors] {
        IncreasedSkillsRewardDataController* live = self.Get();
        if (live == nullptr) return;
        if (countAverage)
            live->StartRoutine(AverageCount(live, previousAverage, previousStep, previousSteps, newAverage, newStep));
        Count(live->energyTextCountAnimator, energy, true);
        Count(live->moraleTextCountAnimator, morale, true);
        Count(live->teamTextCountAnimator, seniors, true);
        Count(live->academyTextCountAnimator, juniors, true);
    });
}

// Walks from the old average and step to the new ones. From 70 at step 3 to 72 at step 2, with 5
// steps a level, the bar goes to 4 and 5, drops to 0 at 71, climbs to 5 again, drops to 0 at 72
// and ends at 2. The previous level's step count is used for every level on the way.
engine::Routine IncreasedSkillsRewardDataController::AverageCount(IncreasedSkillsRewardDataController* self,
                                                                  int previousAverage, int previousStep,
                                                                  int previousSteps, int newAverage, int newStep) {
    int average = previousAverage;
    int step = previousStep;
    self->ShowAverage(average);
    if (auto* bar = self->teamSkillValueProgressBar.Get()) bar->SetValue(static_cast<float>(step));
    co_await engine::WaitSeconds(OVERALL_SKILL_SEGMENT_ANIMATION_WAIT_TIME);
    // Past the new average (a step count the previous level never reaches) it stops.
    while (average < newAverage || (average == newAverage && step < newStep)) {
        // The bar is looked up again on each turn because the routine waits in between. Without a
        // bar the loop never waits and goes straight to the end.
        ++step;
        // The last step is included, so a full bar is shown before the next turn empties it and
        // raises the average.
        if (step <= previousSteps) {
            self->ShowAverage(average);
            if (auto* bar = self->teamSkillValueProgressBar.Get())
                co_await bar->SetValueAnimated(static_cast<float>(step), OVERALL_SKILL_SEGMENT_ANIMATION_TIME);
        } else {
            step = 0;
            ++average;
            if (auto* bar = self->teamSkillValueProgressBar.Get()) bar->SetValue(0.0F);
            self->ShowAverage(average);
        }
    }
    // Writes the exact result however the loop ended. With 5 steps a level and a target of 71 at
    // step 7, the loop leaves with 72 at step 0; this sets 71 and 7 with no wait in between.
    self->ShowAverage(newAverage);
    if (auto* bar = self->teamSkillValueProgressBar.Get()) bar->SetValue(static_cast<float>(newStep));
}

void IncreasedSkillsRewardDataController::TutorialStateRefreshed() {
    // The tutorial belongs to the match view, so nothing is triggered unless the context holds a
    // match id.
    if (!DataContext()->Contains(DataContextIdentifiers::Reward::DEVELOPMENT_MATCH_GUID())) return;
    const auto tutorials = guided_content::tutorial::TutorialManager::Instance();
    if (!tutorials) return;
    const auto& subState = framework::core::identifiers::TutorialStateIdentifiers::ExplainMatchDevelopment::PLAYER_DEVELOPMENT();
    // The sub-state is captured by copy, so the callback does not depend on this call's reference.
    // The highlighter is looked up only when the callback runs, and without one nothing is
    // highlighted.
    tutorials->TryTriggerTutorialState(subState, [subState] {
        if (const auto highlighter = guided_content::tutorial::Highlighter::Instance())
            highlighter->HighlightTutorial(
                shell::localization::LocalizationManager::Term("tutorial/explain_match_development/player_development"),
                subState);
    });
}

// Ends a running average count before the base class does its part. The header may be left halfway
// through; the next load resets it.
void IncreasedSkillsRewardDataController::SceneDisabled() {
    StopAllRoutines();
    RewardDataControllerBase::SceneDisabled();
}

}  // namespace game::screens::rewards
