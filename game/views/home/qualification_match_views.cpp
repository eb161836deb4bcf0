/*
 * Shows one qualification round by turning its state into a fixed row of on/off switches and
 * applying that row to the scene parts. A set-up fills the opponent and round texts first, then
 * looks up the row, and from it sets the size, the fading of the opponent and reward halves, the
 * reward card, the claim button, the lock and the result. The claim press runs separately: it dims
 * the reward at once and then calls whatever callback was stored last. The league for the
 * promotion emblem may arrive after the set-up has returned, so that answer and the claim press
 * both reach the view through a handle that they test first.
 */
#include "game/views/home/qualification_match_views.h"

#include <utility>

#include "client_data/league/records/league_data_container.h"
#include "client_data/onboarding/qualification/qualification_round_data_container.h"
#include "common/logging/logger.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/group_visibility.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::home {

using game::toolkit::basics::Show;

using client_data::onboarding::QualificationRoundState;
using common::logging::Logger;
using toolkit::basics::TextWidgetExtensions;

namespace {

// Used for the log line only. A value outside the four enumerators gives an empty string, so the
// log entry then ends after "reward is ".
const char* RewardName(QualificationRoundRewardType type) {
    switch (type) {
        case QualificationRoundRewardType::DEFAULT: return "DEFAULT";
        case QualificationRoundRewardType::COINS: return "COINS";
        case QualificationRoundRewardType::CASH: return "CASH";
        case QualificationRoundRewardType::ENERGY_CARDS: return "ENERGY_CARDS";
    }
    return "";
}

// The columns of a round's state.
struct StateLook {
    // LookOf fills these by position, and as they are all bool, a changed order would still
    // compile while switching the wrong parts. Reorder the fields and the rows together.
    bool large, opponentActive, rewardActive, claimable, locked, notification, claimed, result;
};

// Each row reads in the field order of StateLook. CURRENT, for example, is large with both halves
// active, not claimable and still locked, while FINISHED_AND_CLAIMABLE stays large but dims the
// opponent, unlocks, and turns on the claim button, the notification and the result.
StateLook LookOf(QualificationRoundState state) {
    switch (state) {
        case QualificationRoundState::FUTURE: return {false, false, false, false, true, false, false, false};
        case QualificationRoundState::CURRENT: return {true, true, true, false, true, false, false, false};
        case QualificationRoundState::FINISHED_AND_CLAIMABLE: return {true, false, true, true, false, true, false, true};
        case QualificationRoundState::FINISHED_AND_CLAIMED: return {false, false, false, false, false, false, true, true};
    }
    // A state outside the enumerators gets all switches off: small, dimmed, unlocked, with no
    // claim, notification or result.
    return {};
}

}  // namespace

// Writes both objects on each call, so the result doesn't depend on what was visible before.
void QualificationMatchLockObject::SetLocked(bool locked) {
    Show(lockedObject, locked);
    Show(unlockedObject, !locked);
}

void UpcomingQualificationMatchObject::SetupQualificationObject(const QualificationRoundDataContainer& qualificationRound,
                                                                std::int32_t qualificationRoundNumber,
                                                                std::int32_t maxQualificationRounds) {
    if (team::TeamEmblem* emblem = opponentEmblem.Get()) emblem->ApplyEmblem(qualificationRound.OpponentEmblem());
    // The numbers are turned into text and put into the translated term in the order round, then
    // total: round 2 of 5 passes "2" and "5". The round number is shown as given, so the caller
    // must count from one if the player should see that.
    TextWidgetExtensions::SetText(
        qualificationRoundText.Get(),
        toolkit::basics::StringExtensions::InsertParameters(
            shell::localization::LocalizationManager::Term(ROUND_TERM),
            std::vector<std::string>{platform::text::Format("{0}", qualificationRoundNumber),
                                     platform::text::Format("{0}", maxQualificationRounds)}));
    TextWidgetExtensions::SetText(opponentNameText.Get(), qualificationRound.OpponentSummary().Name());
    TextWidgetExtensions::SetText(
        opponentSkillAverageText.Get(),
        platform::text::Format("{0}", qualificationRound.OpponentSummary().AverageSkill().AchievedSkill()));

    // From here on only the row decides what is shown. Both outcomes of each switch are applied,
    // so a view set up again for another round keeps no size, fade or visibility from the earlier
    // state.
    const StateLook look = LookOf(qualificationRound.State());
    if (look.large) {
        SetModeLarge();
    } else {
        SetModeSmall();
    }
    if (look.opponentActive) {
        SetOpponentModeActive();
    } else {
        SetOpponentModeInactive();
    }
    // The active flag also picks the card size here, which SetRewardModeActive and
    // SetRewardModeInactive don't touch.
    SetReward(qualificationRound.RewardType(), qualificationRound.RewardAmount(), look.rewardActive);
    if (look.rewardActive) {
        SetRewardModeActive();
    } else {
        SetRewardModeInactive();
    }
    if (toolkit::buttons::PressReleasableAnimatedButton* claim = claimRewardButton.Get()) {
        claim->SetEnabled(look.claimable);
    }
    if (QualificationMatchLockObject* lock = lockObject.Get()) lock->SetLocked(look.locked);
    Show(claimNotification, look.notification);
    Show(claimedObject, look.claimed);
    Show(resultParent, look.result);
    // The victory result is read only for the two finished states. In the others the label keeps
    // its old text, hidden with its parent. With a term of "Win" and points 21 and 15 the label
    // reads "Win 21-15".
    if (look.result) {
        const auto& result = qualificationRound.VictoryResult();
        TextWidgetExtensions::SetText(
            resultText.Get(), platform::text::Format("{0} {1}-{2}", shell::localization::LocalizationManager::Term(WIN_TERM),
                                                     result.GamePointsScored, result.GamePointsConceded));
    }
}

void UpcomingQualificationMatchObject::SetupClaimCallback(std::function<void()> callback) {
    // Stored before the early return, so a later call replaces the callback even though the
    // listener is registered just once. The listener reads the member when pressed and thus runs
    // the newest one.
    claimCallback_ = std::move(callback);
    toolkit::buttons::PressReleasableAnimatedButton* claim = claimRewardButton.Get();
    // Without a button the flag stays false, so a later call can still register once the button is
    // there.
    if (claim == nullptr || claimRegistered_) return;
    claimRegistered_ = true;
    toolkit::basics::UiEventExtensions::RefreshListener(
        claim->buttonCallback, [self = engine::Handle<UpcomingQualificationMatchObject>(*this)] {
            UpcomingQualificationMatchObject* view = self.Get();
            if (view == nullptr) return;
            // Dims the reward before the callback runs, without waiting for a new set-up. Only
            // opacity and border colours change; the card and the row size stay as they were.
            view->SetRewardModeInactive();
            Show(view->claimNotification, false);
            // A copy: the callback may set up the view anew.
            const std::function<void()> callback = view->claimCallback_;
            // An empty callback is allowed and does nothing; calling an empty std::function would
            // throw.
            if (callback) callback();
        });
}

// Each case that shows something also hides the other kinds of reward, because the previous set-up
// may have left them visible. For cards, isActive chooses between the small card (active) and the
// tiny one (inactive).
void UpcomingQualificationMatchObject::SetReward(QualificationRoundRewardType rewardType, std::int32_t rewardAmount,
                                                 bool isActive) {
    Logger::LogInfo(std::string("Upcoming Qualification Match - reward is ") + RewardName(rewardType));
    switch (rewardType) {
        case QualificationRoundRewardType::DEFAULT: {
            Show(tinyEnergyCardReward, false);
            Show(smallEnergyCardReward, false);
            Show(tinyCoinCardReward, false);
            Show(smallCoinCardReward, false);
            Show(promotionRewardLeagueEmblem, true);
            // The emblem is already visible at this point; with no requester or no emblem to fill,
            // no request is sent.
            if (rewardRequests == nullptr || promotionRewardLeagueEmblem.Get() == nullptr) break;
            rewardRequests->RequestHigherLeagueInMyTeam(
                [self = engine::Handle<UpcomingQualificationMatchObject>(*this)](
                    RequestStatus status, client_data::league::LeagueDataContainer league) {
                    // On any other status the emblem keeps what it showed before.
                    if (status != RequestStatus::SUCCESS) return;
                    UpcomingQualificationMatchObject* view = self.Get();
                    if (view == nullptr) return;
                    if (league::LeagueEmblem* emblem = view->promotionRewardLeagueEmblem.Get()) emblem->Setup(league);
                });
            break;
        }
        case QualificationRoundRewardType::ENERGY_CARDS:
            Show(tinyCoinCardReward, false);
            Show(smallCoinCardReward, false);
            Show(tinyEnergyCardReward, !isActive);
            Show(smallEnergyCardReward, isActive);
            // Both sizes get the amount, including the hidden one, so neither holds a number from
            // an earlier round.
            for (const auto* card : {&tinyEnergyCardReward, &smallEnergyCardReward}) {
                if (cards::BoosterInventoryCard* view = card->Get()) view->SetAmount(rewardAmount, false);
            }
            Show(promotionRewardLeagueEmblem, false);
            break;
        case QualificationRoundRewardType::CASH:
            Show(tinyEnergyCardReward, false);
            Show(smallEnergyCardReward, false);
            Show(tinyCoinCardReward, !isActive);
            Show(smallCoinCardReward, isActive);
            for (const auto* card : {&tinyCoinCardReward, &smallCoinCardReward}) {
                if (cards::CurrencyInventoryCard* view = card->Get()) {
                    view->Setup(cards::GameCurrencyType::CASH, rewardAmount, false);
                }
            }
            Show(promotionRewardLeagueEmblem, false);
            break;
        case QualificationRoundRewardType::COINS: break;
    }
}

// Opponent and reward share one height so the two halves stay level. The shine and the average
// skill are shown only in the large size.
void UpcomingQualificationMatchObject::SetMode(float height, float emblemWidth, float topOffset, bool large) {
    if (engine::LayoutSize* layout = opponentLayout.Get()) layout->SetPreferredHeight(height);
    if (engine::LayoutSize* layout = rewardLayout.Get()) layout->SetPreferredHeight(height);
    if (engine::LayoutSize* layout = leftLayout.Get()) layout->SetPreferredWidth(emblemWidth);
    if (engine::StackLayout* group = rightLayoutGroup.Get()) {
        // Changes the top side of the existing padding and writes it back, which keeps the other
        // three sides as the scene set them.
        engine::Padding padding = group->GetPadding();
        padding.top = topOffset;
        group->SetPadding(padding);
    }
    Show(rewardShineObject, large);
    Show(opponentSkillAverageParent, large);
}

// Large doubles the small height (176 to 352) and emblem width (108 to 216), but the top offset
// goes from 28 to 60, so it can't be derived by scaling.
void UpcomingQualificationMatchObject::SetModeLarge() { SetMode(HEIGHT_LARGE, EMBLEM_WIDTH_LARGE, TOP_OFFSET_LARGE, true); }
void UpcomingQualificationMatchObject::SetModeSmall() { SetMode(HEIGHT_SMALL, EMBLEM_WIDTH_SMALL, TOP_OFFSET_SMALL, false); }

// Shared by both halves, which differ only in the handles passed in. Active means opacity 1.0,
// inactive 0.6.
void UpcomingQualificationMatchObject::SetPartMode(const engine::Handle<engine::GroupVisibility>& group,
                                                   const engine::Handle<toolkit::gradient::GradientEffect>& gradient,
                                                   bool active) {
    if (engine::GroupVisibility* fade = group.Get()) fade->SetOpacity(active ? HIGH_OPACITY : LOW_OPACITY);
    if (toolkit::gradient::GradientEffect* border = gradient.Get()) {
        // The start colour goes into colour 2 and the end colour into colour 1, in both states;
        // keep that pairing when changing the colours.
        border->SetColor2(active ? activeMatchBorderGradientStartColor : inactiveMatchBorderGradientStartColor);
        border->SetColor1(active ? activeMatchBorderGradientEndColor : inactiveMatchBorderGradientEndColor);
    }
}

// Opponent and reward are switched separately because a claimable round has an inactive opponent
// beside an active reward.
void UpcomingQualificationMatchObject::SetOpponentModeActive() { SetPartMode(opponentFadeGroup, opponentBorderGradient, true); }
void UpcomingQualificationMatchObject::SetOpponentModeInactive() { SetPartMode(opponentFadeGroup, opponentBorderGradient, false); }
void UpcomingQualificationMatchObject::SetRewardModeActive() { SetPartMode(rewardFadeGroup, rewardBorderGradient, true); }
void UpcomingQualificationMatchObject::SetRewardModeInactive() { SetPartMode(rewardFadeGroup, rewardBorderGradient, false); }

}  // namespace game::views::home
