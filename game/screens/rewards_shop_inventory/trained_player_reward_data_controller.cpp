/*
 * Plays the result of one trained player's training on a reward page and then closes the popup.
 * Loading the state requests the latest training, a request group then fetches the data for the
 * card, Fill shows the values from before the training, and Animation brings them up to the new
 * ones. Each load takes a number from a counter shared by the instances; answers carry it along
 * and are dropped when the page has loaded again since. Finished openings are reported through
 * MarkDone, and WaitFor polls that record, so an opener can show several popups one after another.
 */
#include "game/screens/rewards_shop_inventory/trained_player_reward_data_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/loop/frame_loop.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"

namespace game::screens::rewards {
namespace {

using framework::core::identifiers::DataContextIdentifiers;
using shell::game_requests::GameRequests;
using client_data::facilities::TeamDevelopmentDataContainer;
using client_data::player::containers::PlayerAndSkillsDataContainer;
using client_data::player::containers::PlayerDataContainer;
using views::player::PlayerEmblem;
using views::training::TrainingSkillIncreaseBar;

void ShowSkill(PlayerEmblem* emblem, float value) {
    if (emblem == nullptr) return;
    if (views::player::SkillContainer* skill = emblem->SkillContainer()) skill->SetFloatSkillValue(value);
}

}  // namespace

// The time grows with the gain but has a floor: at a skillSpinSpeed of 0.2, a gain of 5 takes 1
// second, while a gain of 1.5 would take 0.3 and is raised to 0.4. The floor also keeps the result
// above zero, which Spin needs because it divides by it.
float TrainedPlayerRewardDataController::SpinDuration(float previous, float result) {
    return std::max((result - previous) * skillSpinSpeed, MINIMUM_SPIN_SECONDS);
}

float TrainedPlayerRewardDataController::FrameSeconds() const {
    return static_cast<float>(Loop().FrameTime().TotalSeconds());
}

void TrainedPlayerRewardDataController::StateLoaded() {
    // Numbers start at 1, so an opening_ of 0 means that this controller has not loaded yet.
    const std::uint64_t opening = ++loadedOpenings_;
    opening_ = opening;
    openingRunning_ = true;
    closedAtLoad_ = false;
    int index = 0;
    if (!DataContext()->TryGet(DataContextIdentifiers::Reward::TRAINING_RESULT_INDEX(), index)) {
        Close();
        MarkDone(opening);
        // Set after MarkDone, which has just ended the running state. A WaitFor started after this
        // return needs the flag to recognise this opening instead of waiting for the next one.
        closedAtLoad_ = true;
        return;
    }
    // Reset before the requests start, because a tap can come in while the answers are still on
    // their way. The first flag is shared and may still be true from the popup before.
    animationInterrupted = false;
    hasOpened_ = false;
    const auto requests = GameRequests::Current();
    DataRequest(
        requests->RequestGetLatestPerformedTraining,
        [this, opening, index](TeamDevelopmentDataContainer training) {
            // A late answer of an earlier opening fills nothing.
            if (opening != opening_) return;
            const auto& developments = *training.PlayerDevelopments();
            // Valid indices run from 0 to the size minus one: with two developments, index 2
            // already closes the popup.
            if (index < 0 || static_cast<std::size_t>(index) >= developments.size()) {
                Close();
                MarkDone(opening);
                return;
            }
            // Taken by value, because training ends with this callback while the group's answers
            // may come later.
            const PlayerDevelopmentDataContainer development = developments[static_cast<std::size_t>(index)];
            const auto group = ActiveRequestGroup();
            const auto current = GameRequests::Current();
            const std::optional<std::string> guid = development.GUID();
            group->AddRequest(current->RequestGetPlayer, {}, guid);
            group->AddRequest(current->RequestGetTeamJersey, {});
            group->AddRequest(current->RequestTeamEmblem, {});
            group->AddRequest(current->RequestGetPlayerSkills, {}, guid);
            // The lambda's parameters follow the order of the AddRequest calls above, so both have
            // to change together.
            group->StartHandledRequests(
                [self = engine::Handle<TrainedPlayerRewardDataController>(*this), opening, development](
                    PlayerDataContainer player, PlayerEmblem::TeamJerseyDataContainer jersey,
                    PlayerEmblem::TeamEmblemDataContainer emblem, PlayerAndSkillsDataContainer::SkillMap) {
                    TrainedPlayerRewardDataController* live = self.Get();
                    if (live == nullptr || opening != live->opening_) return;
                    live->Fill(development, player, jersey, emblem);
                });
        },
        {});
}

// Shows the state before the training and leaves the rise to Animation. Each missing scene object
// is skipped on its own, so a page without a card still gets its name and bars.
void TrainedPlayerRewardDataController::Fill(const PlayerDevelopmentDataContainer& development,
                                             const PlayerDataContainer& player,
                                             const PlayerEmblem::TeamJerseyDataContainer& jersey,
                                             const PlayerEmblem::TeamEmblemDataContainer& emblem) {
    if (PlayerEmblem* card = playerEmblem.Get()) {
        card->Setup(player, jersey, emblem, true);
        ShowSkill(card, development.PreviousAverageSkill().FloatValue());
    }
    if (engine::TextLabel* name = playerNameText.Get()) name->SetText(shell::text::StringUtilities::ShortName(player));
    Bars bars;
    if (upgradedSkillsObjectPool.IsDefined()) {
        upgradedSkillsObjectPool.ResetPooledObjects();
        for (const auto& skill : *development.UpdatedSkills()) {
            auto* bar = upgradedSkillsObjectPool.GetPooledObject<TrainingSkillIncreaseBar>();
            if (bar == nullptr) continue;
            const auto& previous = skill.PreviousSkill();
            bar->SetupSkill(previous);
            // The increase is a difference: a skill going from 12 to 15 gets the base 12 and the
            // increase 3. The maximum flag here is the updated skill's, the one on the next call
            // the previous skill's.
            bar->SetSkillIncrease(float(previous.Value()), skill.UpdatedSkill().Value() - previous.Value(),
                                  skill.UpdatedSkill().AtMaximum());
            bar->SetSkillValue(float(previous.Value()), previous.AtMaximum());
            bars.emplace_back(*bar);
        }
    }
    AnimationWrapper([self = engine::Handle<TrainedPlayerRewardDataController>(*this), development, bars] {
        if (TrainedPlayerRewardDataController* live = self.Get()) live->StartRoutine(Animation(live, development, bars));
    });
}

// The development and the bars are value parameters, so the coroutine keeps its own copies across
// its waits; references could outlive the lambda that started it.
engine::Routine TrainedPlayerRewardDataController::Animation(TrainedPlayerRewardDataController* self,
                                                             PlayerDevelopmentDataContainer development, Bars bars) {
    const platform::time::TimeSpan start = self->Loop().TimeSinceStart();
    // This is the one place that switches the effects off, so those lit by an earlier opening go
    // out here.
    for (const auto& effect : self->levelUpEffects) {
        if (engine::SceneObject* object = effect.Get()) object->SetActive(false);
    }
    // Checked frame by frame instead of in one long wait, so that a tap setting hasOpened_ ends
    // the phase early.
    while (!self->hasOpened_ && (self->Loop().TimeSinceStart() - start).TotalSeconds() < animationStartDelay) {
        co_await engine::NextFrame{};
    }
    self->hasOpened_ = true;
    for (const auto& bar : bars) {
        if (TrainingSkillIncreaseBar* live = bar.Get()) live->RunAnimation(barFlashDuration);
    }
    // The flashes are started together and not awaited, so this pause is what gives them their
    // time. Without bars there is nothing to wait for.
    if (!bars.empty()) co_await engine::WaitSeconds(barFlashDuration + animationStepsStaggerDelay);
    if (development.NewAverageSkill().AchievedSkill() > development.PreviousAverageSkill().AchievedSkill()) {
        if (engine::Animator* animator = self->animator.Get()) animator->SetTrigger("OnLevelUp");
        for (const auto& effect : self->levelUpEffects) {
            if (engine::SceneObject* object = effect.Get()) object->SetActive(true);
        }
        co_await engine::WaitSeconds(levelupAdditionalDelay);
    }
    const float previous = development.PreviousAverageSkill().FloatValue();
    const float result = development.NewAverageSkill().FloatValue();
    // A smaller gain, such as 0.05, skips the spin and leaves the card on the value set by Fill.
    if (result - previous > OVERALL_SKILL_ANIMATION_THRESHOLD) co_await Spin(self, previous, result);
    co_await engine::WaitSeconds(animationEndDelay);
    // A tap may have closed the popup during the waits above; the flag keeps this from closing it
    // a second time.
    if (!animationInterrupted) self->Close();
    animationInterrupted = true;
    MarkDone(self->opening_);
}

// Follows a quarter sine wave, quick at first and slowing towards the end. From 10 to 12, half the
// time gives a factor of about 0.707, so the card shows about 11.41.
engine::Routine TrainedPlayerRewardDataController::Spin(TrainedPlayerRewardDataController* self, float previous,
                                                        float result) {
    PlayerEmblem* card = self->playerEmblem.Get();
    ShowSkill(card, previous);
    const float duration = SpinDuration(previous, result);
    float progress = 0.0F;
    while (progress < 1.0F) {
        progress += self->FrameSeconds() / duration;
        const float eased = std::clamp(std::sin(progress * std::numbers::pi_v<float> / 2.0F), 0.0F, 1.0F);
        // The card is looked up again in each frame, since it can disappear between frames;
        // ShowSkill ignores a null one.
        ShowSkill(self->playerEmblem.Get(), previous + eased * (result - previous));
        co_await engine::NextFrame{};
    }
    // The steps depend on frame times and rarely land on the exact end, so the result is set once
    // more.
    ShowSkill(self->playerEmblem.Get(), result);
}

// A tap that comes before the data also sets hasOpened_, and Animation then starts without its
// opening wait.
void TrainedPlayerRewardDataController::InterruptAnimation() {
    if (!hasOpened_) {
        if (engine::Animator* live = animator.Get()) live->SetTrigger("Skip");
        hasOpened_ = true;
        return;
    }
    if (!animationInterrupted) Close();
    animationInterrupted = true;
    MarkDone(opening_);
}

void TrainedPlayerRewardDataController::Close() {
    // Its own popup only, never one opened above it.
    if (const auto transitions = shell::scenes::TransitionManager::Instance())
        transitions->ClosePopup(framework::core::scene_type::SceneType::REWARD);
}

// The maximum keeps a late report from taking back a newer one. With opening 5 loaded, a report
// for 4 leaves 5 running.
void TrainedPlayerRewardDataController::MarkDone(std::uint64_t opening) {
    doneOpening_ = std::max(doneOpening_, opening);
    if (opening == loadedOpenings_) openingRunning_ = false;
}

// The target is fixed once, before the loop. After opening 3 has finished normally a new wait is
// for 4; if 3 closed as it loaded and waits had only reached 2, the target is 3 and the loop ends
// at once.
engine::Routine TrainedPlayerRewardDataController::WaitFor() {
    // The running opening; one that closed as it loaded (inside OpenPopup)
    // when no wait was for it yet; else the next one to load.
    std::uint64_t target = loadedOpenings_ + 1;
    if (openingRunning_ || (closedAtLoad_ && waitedOpenings_ < loadedOpenings_)) target = loadedOpenings_;
    // Marks the target as waited for, so another wait after a popup that closed as it loaded moves
    // on to the next number.
    waitedOpenings_ = std::max(waitedOpenings_, target);
    while (doneOpening_ < target) co_await engine::NextFrame{};
}

// A stopped Animation never reaches its own MarkDone, so the opening is reported here; otherwise a
// WaitFor for it would go on forever.
void TrainedPlayerRewardDataController::SceneDisabled() {
    StopAllRoutines();
    if (opening_ != 0) MarkDone(opening_);
    RewardDataControllerBase::SceneDisabled();
}

}  // namespace game::screens::rewards
