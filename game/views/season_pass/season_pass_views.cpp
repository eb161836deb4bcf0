/*
 * Fills the season-pass views from the server's data containers: colours come from the pass
 * configuration, while texts and visibility come from levels and rewards. The button widget passes
 * its data on to the emblem and the main bar. A tier row picks one pass reward and one free reward
 * from its level and hands each to a reward box together with the callbacks. The box keeps the
 * reward's state, claim reference and callbacks, because a later click has only these to go by.
 * Setup can run repeatedly on the same view, so optional parts are reset before they are filled.
 */
#include "game/views/season_pass/season_pass_views.h"

#include <string>
#include <utility>

#include "engine/widgets/slider.h"
#include "game/framework/utilities/enums/inventory_type.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/styling/color_table_extensions.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/cards/player_match_cards.h"

namespace game::views::season_pass {

using client_data::rewards::records::RewardTrackDataContainer;
using client_data::rewards::records::RewardSpinnerDataContainer;
using client_data::rewards::records::ResettingLevelDataContainer;
using client_data::rewards::records::SeasonPassColorType;
using framework::utilities::scene_objects::SceneObjectUtilities;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::NumericExtensions;
using toolkit::basics::StringExtensions;
using toolkit::styling::ImageExtensions;
using toolkit::styling::TextWidgetExtensions;
using RewardRequirement = RewardDataContainer::RewardRequirement;
using ContainerType = RewardDataContainer::ContainerType;
using GameCurrencyType = RewardDataContainer::GameCurrencyType;

namespace {

// An empty handle is ignored, so a view may lack an optional part without its callers checking
// first.
void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the whole object that carries the component, not just the component. For a handle to a
// scene object the plain overload above is chosen, since a non-template function wins over an
// equally good template.
template <class T>
void SetActive(const engine::Handle<T>& component, bool active) {
    if (component) component->Object().SetActive(active);
}

void SetText(const engine::Handle<engine::TextLabel>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

// ---- the emblem and the level badge ----

void SeasonPassEmblemWidget::Setup(const SeasonPassConfigDataContainer& config) {
    // In the calls of this file that colour images, the fourth argument is true for borders and
    // false for filled areas.
    ImageExtensions::Apply(backplate.Get(), SeasonPassColorType::SECONDARY, config, false);
    ImageExtensions::Apply(borders.Get(), SeasonPassColorType::SECONDARY, config, true);
    ImageExtensions::Apply(accent.Get(), SeasonPassColorType::TERTIARY, config, false);
    SetText(numberText, std::to_string(config.SeasonPassNumber()));
    TextWidgetExtensions::Apply(numberText.Get(), SeasonPassColorType::TERTIARY, config, false);
    if (emblemImage) toolkit::extensions::VKDExtensions::UpdateImage(config.EmblemIconImage(), emblemImage.Get(), 0);
}

void SeasonPassTierLevel::Setup(const LevelDataContainer& level, const SeasonPassConfigDataContainer& config) {
    const SeasonPassColorType outer = level.OuterColorType();
    const SeasonPassColorType inner = level.InnerColorType();
    // The outer colour goes to the outer border only; the inner border and the fill share the
    // inner colour. Left halves pass false as the last argument and right halves true, so a new
    // half has to follow its side.
    if (outerBorderLeft) ImageExtensions::Apply(outerBorderLeft.Get(), outer, config, true, false);
    if (outerBorderRight) ImageExtensions::Apply(outerBorderRight.Get(), outer, config, true, true);
    if (innerBorderLeft) ImageExtensions::Apply(innerBorderLeft.Get(), inner, config, true, false);
    if (innerBorderRight) ImageExtensions::Apply(innerBorderRight.Get(), inner, config, true, true);
    if (fillLeft) ImageExtensions::Apply(fillLeft.Get(), inner, config, false, false);
    if (fillRight) ImageExtensions::Apply(fillRight.Get(), inner, config, false, true);
    SetText(levelText, std::to_string(level.Tier()));
}

// ---- the main bar and the entry widget ----

void SeasonPassMainProgressBar::Setup(const SeasonPassDataContainer& seasonPass) {
    const RewardTrackDataContainer& track = seasonPass.Track();
    const SeasonPassConfigDataContainer& config = seasonPass.Config();
    if (auto* bar = progressBar.Get()) {
        // Server data may hold no levels: the maximum then stays.
        if (!track.AllLevels().empty()) bar->SetMaxValue(track.AllLevels().front().CountAtLevel());
        bar->SetValue(float(track.CurrentProgress()), true);
        engine::Slider* slider = bar->slider.Get();
        engine::LayoutRect* fillRect = slider != nullptr ? slider->FillRect() : nullptr;
        if (fillRect != nullptr) {
            // The colour goes to the image on the slider's fill rect. A bar without slider, fill
            // rect or image keeps its look and the rest of the setup still runs.
            if (auto* fillImage = fillRect->Object().GetComponent<engine::Image>()) {
                ImageExtensions::Apply(fillImage, SeasonPassColorType::TERTIARY, config, false, true);
            }
        }
    }
    // Timer and opacity return to their defaults before the early exits below. Otherwise a bar
    // that an earlier call left faded with a running countdown would keep that look when the new
    // data calls for the normal one.
    SetActive(resetTimer, false);
    if (groupAlpha) groupAlpha->SetOpacity(1.0F);

    LevelDataContainer achieved;
    const bool hasAchieved = track.TryGetAchievedLevel(achieved);
    // No level reached reads as the empty level's tier 0.
    SetActive(football, achieved.Tier() < 1);
    // Without an achieved level there is nothing to put at either end, so both badges go and the
    // football, switched on just above, marks the start.
    if (!hasAchieved) {
        SetActive(currentLevel, false);
        SetActive(nextLevel, false);
        return;
    }
    // The exact opposite of the football's condition: an achieved level of tier 0 still shows the
    // football, and tier 1 is the first to show a badge.
    SetActive(currentLevel, achieved.Tier() > 0);
    if (currentLevel && achieved.Tier() > 0) currentLevel->Setup(achieved, config);
    LevelDataContainer next;
    // The usual case ends here: for example, with tier 3 achieved and tier 4 next, the bar stands
    // between badges 3 and 4 at full opacity.
    if (track.TryGetNextNonResettingLevel(next)) {
        SetActive(nextLevel, true);
        if (nextLevel) nextLevel->Setup(next, config);
        return;
    }
    // No ordinary level is left, so the current badge that was switched on above is hidden again
    // along with the next one.
    SetActive(currentLevel, false);
    SetActive(nextLevel, false);
    ResettingLevelDataContainer resetting;
    if (!track.TryGetResettingLevel(resetting)) return;
    const auto& rewards = resetting.Level().Rewards();
    // The countdown makes sense only once the resetting level's reward has been claimed. Only the
    // first reward is examined; with no reward, or one not yet claimed, the bar stays at full
    // opacity and shows no timer.
    if (rewards.empty() || rewards.front().State() != RewardDataContainer::RewardState::CLAIMED) return;
    if (auto* timer = resetTimer.Get()) {
        timer->Object().SetActive(true);
        TextWidgetExtensions::Apply(timer->TextElement.Get(), SeasonPassColorType::PRIMARY, config, false, false);
        // Assigned before the timer starts, so the first text can already use it. The lambda
        // captures nothing and may therefore outlive this call; it looks up the localized term
        // each time it runs.
        timer->FormatFunction = [](platform::time::TimeSpan remaining) {
            return StringExtensions::InsertParameters(LocalizationManager::Term(RESETS_IN_TIME_TERM),
                                                      StringUtilities::GetTimeSpanString(remaining, false, ":"));
        };
        timer->StartTimer(resetting.NextResetTime());
    }
    // Reached only when the resetting level's reward is claimed, so fading marks a bar on which
    // there is nothing to gain until the reset.
    if (groupAlpha) groupAlpha->SetOpacity(FADED_ALPHA);
}

void SeasonPassButtonWidget::Refresh(const SeasonPassDataContainer& seasonPass) {
    if (emblemWidget) emblemWidget->Setup(seasonPass.Config());
    if (mainProgressBar) mainProgressBar->Setup(seasonPass);
    TextWidgetExtensions::Apply(seasonPassText.Get(), SeasonPassColorType::PRIMARY, seasonPass.Config(), false);
    TextWidgetExtensions::Apply(claimText.Get(), SeasonPassColorType::PRIMARY, seasonPass.Config(), false);
    // This is the state of the track as a whole, an enum separate from the state of a single
    // reward that the reward boxes use.
    SetActive(claimContainer,
              seasonPass.Track().State() == client_data::rewards::records::RewardState::REWARD_AVAILABLE);
}

// ---- the summary row ----

void SeasonPassRewardSummaryObject::Setup(const SeasonPassSingleRewardSummaryDataContainer& summary,
                                          const SeasonPassConfigDataContainer& config) {
    ImageExtensions::Apply(background.Get(), SeasonPassColorType::PRIMARY, config, false);
    ImageExtensions::Apply(border.Get(), SeasonPassColorType::PRIMARY, config, true);
    TextWidgetExtensions::Apply(amountText.Get(), SeasonPassColorType::SECONDARY, config, false, false);
    const RewardType type = summary.RewardType();
    // Each container is compared with the type on its own, so a row that is set up again drops its
    // former icon. DRAFT_CARDS matches none of the seven and shows no icon.
    SetActive(cashContainer, type == RewardType::CASH);
    SetActive(coinsContainer, type == RewardType::COINS);
    SetActive(boostersContainer, type == RewardType::BOOSTERS);
    SetActive(matchCardsContainer, type == RewardType::MATCH_CARDS);
    SetActive(trainingCardsContainer, type == RewardType::TRAINING_CARDS);
    SetActive(specialAbilityCardsContainer, type == RewardType::SPECIAL_ABILITY_CARDS);
    SetActive(wheelSpinsContainer, type == RewardType::WHEEL_SPINS);

    const std::int64_t rounded = NumericExtensions::GetEvenWithMagnitude(summary.RewardAmount());
    // Inserts the rounded amount into a localized phrase: a rounded value of 50 goes in as "50+".
    // The lambda refers to locals of this call and must not be stored.
    const auto termed = [&](const char* key) {
        SetText(amountText, StringExtensions::InsertParameters(LocalizationManager::Term(key),
                                                               std::to_string(rounded) + "+"));
    };
    // Currencies are formatted by the currency helper and get their plus sign afterwards, whereas
    // card, booster and spin amounts need a localized phrase around the number.
    switch (type) {
        case RewardType::CASH:
            SetText(amountText, StringUtilities::GetCurrencyString(GameCurrencyType::CASH, rounded) + "+");
            break;
        case RewardType::COINS:
            SetText(amountText, StringUtilities::GetCurrencyString(GameCurrencyType::COIN, rounded) + "+");
            break;
        case RewardType::BOOSTERS: termed("season_pass/rewards/amount_booster_cards"); break;
        case RewardType::MATCH_CARDS: termed("season_pass/rewards/amount_match_cards"); break;
        case RewardType::TRAINING_CARDS: termed("season_pass/rewards/amount_training_cards"); break;
        case RewardType::SPECIAL_ABILITY_CARDS: termed("season_pass/rewards/amount_special_ability_cards"); break;
        case RewardType::WHEEL_SPINS: termed("season_pass/rewards/amount_wheel_spins"); break;
        case RewardType::DRAFT_CARDS: break;
    }
}

// ---- the reward box ----

SeasonPassTierRewardContainer::SeasonPassTierRewardContainer(const SeasonPassTierRewardContainer& other)
    : engine::CopyableComponent<SeasonPassTierRewardContainer>(other),
      layoutEmpty(other.layoutEmpty),
      layoutSmall(other.layoutSmall),
      layoutMedium(other.layoutMedium),
      layoutLarge(other.layoutLarge),
      fill(other.fill),
      lockIcon(other.lockIcon),
      claimedIcon(other.claimedIcon),
      contentRoot(other.contentRoot),
      rewardSpinner(other.rewardSpinner),
      claimIconObject(other.claimIconObject),
      claimText(other.claimText),
      claimBackdropObject(other.claimBackdropObject),
      claimShineObject(other.claimShineObject),
      cardAmountWrapper(other.cardAmountWrapper),
      cardAmountText(other.cardAmountText),
      claimButton(other.claimButton),
      boxAnimator(other.boxAnimator) {}

// Prepares the box for display and for later clicks. The copy constructor takes over the part
// handles but not the state, claim reference, callbacks or card list, so a copied box needs its
// own Setup before a click on it can lead anywhere.
void SeasonPassTierRewardContainer::Setup(const RewardDataContainer& reward,
                                          const SeasonPassConfigDataContainer& config, ClaimCallback claimCallback,
                                          Callback playMatchesCallback, Callback getPremiumCallback) {
    SetupVisuals(reward, config);
    currentState = reward.State();
    // SetupVisuals may activate the object while currentState still holds the previous reward's
    // state, so the flag is written here from the new one.
    if (boxAnimator) boxAnimator->SetBool(CLAIMED_FLAG, currentState == RewardState::CLAIMED);
    claimReference_ = reward.ClaimReference();
    claimCallback_ = std::move(claimCallback);
    playMatchesCallback_ = std::move(playMatchesCallback);
    getPremiumCallback_ = std::move(getPremiumCallback);
    if (claimButton) {
        // The listener captures this box, so the box has to stay alive at the same address for as
        // long as the button can call it.
        toolkit::basics::UiEventExtensions::RefreshListener(claimButton->buttonCallback, [this] { OnClaimClicked(); });
    }
}

// Writes the flag again from the stored state, so the animator agrees with the last Setup whenever
// the box is enabled.
void SeasonPassTierRewardContainer::OnEnabled() {
    if (boxAnimator) boxAnimator->SetBool(CLAIMED_FLAG, currentState == RewardState::CLAIMED);
}

// Chooses the action from the state stored by the last Setup. A reward locked by both level and
// premium leads to the premium offer, not to playing matches. The state is not changed here: after
// a claim the box stays CLAIMABLE until Setup brings new data.
void SeasonPassTierRewardContainer::OnClaimClicked() {
    switch (currentState) {
        case RewardState::PREMIUM_LOCKED:
        case RewardState::LEVEL_LOCKED_AND_PREMIUM_LOCKED:
            // The callback may be empty: the tier row passes none for the free reward, and the
            // click then does nothing.
            if (getPremiumCallback_) getPremiumCallback_();
            break;
        case RewardState::LEVEL_LOCKED:
            if (playMatchesCallback_) playMatchesCallback_();
            break;
        case RewardState::CLAIMABLE:
            if (claimCallback_) claimCallback_(claimReference_);
            if (boxAnimator) boxAnimator->SetTrigger(CLAIM_TRIGGER);
            break;
        case RewardState::CLAIMED: break;
    }
}

void SeasonPassTierRewardContainer::SetupVisuals(const RewardDataContainer& reward,
                                                 const SeasonPassConfigDataContainer& config) {
    const RewardState state = reward.State();
    ImageExtensions::Apply(fill.Get(), reward.ColorType(), config, false);
    SetActive(lockIcon, state == RewardState::LEVEL_LOCKED || state == RewardState::PREMIUM_LOCKED ||
                            state == RewardState::LEVEL_LOCKED_AND_PREMIUM_LOCKED);
    SetActive(claimedIcon, state == RewardState::CLAIMED);
    // Locked rewards keep an enabled button, because a click on them leads to the premium offer or
    // to playing matches. Only a claimed reward has no action left.
    if (claimButton) claimButton->SetEnabled(state != RewardState::CLAIMED);
    SetActive(claimIconObject, state == RewardState::CLAIMABLE);
    TextWidgetExtensions::Apply(claimText.Get(), SeasonPassColorType::PRIMARY, config, false, true);
    // The shine draws attention to the pass: it shows on a claimable reward that requires the pass
    // and on one held back by premium alone. A claimable free reward does not shine, nor does one
    // that is also level locked.
    SetActive(claimShineObject,
              (state == RewardState::CLAIMABLE && reward.ClaimRequirement() == RewardRequirement::REQUIRE_PASS) ||
                  state == RewardState::PREMIUM_LOCKED);

    // Hidden first, so that a box which held a spinner before does not keep showing the wheel
    // beside the cards of a pack.
    SetActive(rewardSpinner, false);
    client_data::inventory::CardPackDataContainer pack;
    RewardSpinnerDataContainer spinner;
    // A pack takes precedence over a spinner. A reward with neither hides the whole box and leaves
    // before the layouts are touched.
    if (reward.TryGetPack(pack)) {
        Object().SetActive(true);
        SetupCards(pack, TemplateType::SMALL);
    } else {
        // SetupCards clears the old cards itself; on this path nothing else would remove those of
        // an earlier pack.
        ResetCards();
        if (!reward.TryGetSpinner(spinner)) {
            Object().SetActive(false);
            return;
        }
        Object().SetActive(true);
        if (auto* wheel = rewardSpinner.Get()) {
            wheel->Object().SetActive(true);
            wheel->Setup(spinner);
        }
    }

    // The layouts are handled as a set: if one is missing, none is changed. Otherwise all four are
    // disabled first, so that at most one is enabled afterwards. With the default sizes a LARGE
    // reward asks for 280 by 300 and NONE for 120 by 0.
    if (!layoutEmpty || !layoutSmall || !layoutMedium || !layoutLarge) return;
    for (const auto* layout : {&layoutEmpty, &layoutSmall, &layoutMedium, &layoutLarge}) (*layout)->SetEnabled(false);
    switch (reward.SeasonPassContainerType()) {
        case ContainerType::NONE: layoutEmpty->SetEnabled(true); break;
        // SMALL rewards share the medium layout.
        case ContainerType::SMALL:
        case ContainerType::MEDIUM: layoutMedium->SetEnabled(true); break;
        case ContainerType::LARGE: layoutLarge->SetEnabled(true); break;
        default: break;
    }
}

// Copies the template for the kind and size into the content root and records the card. It returns
// null when the manager, the template or the card component is missing, so callers must test the
// result. The content root is used without a check here; SetupCards makes sure of it before the
// first call.
cards::InventoryCardBase* SeasonPassTierRewardContainer::CreateCard(cards::InventoryCardType kind,
                                                                    TemplateType templateSize) {
    const auto manager = shell::references::TemplateReferenceManager::Instance();
    shell::references::TemplateHandle found;
    if (manager.IsEmpty() || !manager.Get()->TryGetTemplate(kind, templateSize, found) || !found) return nullptr;
    engine::SceneObject* copy = SceneObjectUtilities::InstantiateTemplate(found.Get(), contentRoot->Object());
    auto* view = copy != nullptr ? copy->GetComponent<cards::InventoryCardBase>() : nullptr;
    if (view != nullptr) inventoryCards.emplace_back(view);
    return view;
}

// Rebuilds the cards from nothing. They are added in a fixed order: cash, coins, the pack's
// entries from last to first, then the player card.
void SeasonPassTierRewardContainer::SetupCards(const client_data::inventory::CardPackDataContainer& pack,
                                               TemplateType templateSize) {
    ResetCards();
    const std::int32_t amount = pack.CardAmount();
    SetText(cardAmountText, "x" + std::to_string(amount));
    SetActive(cardAmountWrapper, amount > 0);
    // The amount label does not depend on the content root, so it is filled before this exit; the
    // cards do need the root as their parent.
    if (!contentRoot) return;
    const engine::Vector2 position = contentRoot->AnchoredPosition();
    // Only the vertical offset depends on the template size; the horizontal position is kept as it
    // was laid out.
    contentRoot->SetAnchoredPosition(
        {position.x, templateSize == TemplateType::SMALL ? SMALL_TEMPLATE_OFFSET : DEFAULT_TEMPLATE_OFFSET});

    using Kind = cards::InventoryCardType;
    if (pack.ContainsCash()) {
        // A failed CreateCard returns null and the cast of null is null again, so one test covers
        // both a missing template and a card of another class.
        if (auto* card = dynamic_cast<cards::CurrencyInventoryCard*>(CreateCard(Kind::CURRENCY, templateSize)))
            card->Setup(GameCurrencyType::CASH, pack.Cash().Min, false);
    }
    if (pack.ContainsCoins()) {
        if (auto* card = dynamic_cast<cards::CurrencyInventoryCard*>(CreateCard(Kind::CURRENCY, templateSize)))
            card->Setup(GameCurrencyType::COIN, pack.Coins().Min, false);
    }
    const auto& entries = pack.Cards();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const Kind kind = framework::utilities::enums::VKDExtensions::GetInventoryType(*entry);
        // An entry is spread over single cards: a count of 3 gives three cards, each set up with
        // an amount of 1. A count of 0 gives none.
        for (std::int32_t i = 0; i < entry->Count(); ++i) {
            cards::InventoryCardBase* card = CreateCard(kind, templateSize);
            // The kind and size are the same for the rest of this entry, so further attempts are
            // skipped; the next entry is still tried.
            if (card == nullptr) break;
            card->Setup(*entry, 1);
        }
    }
    if (pack.ContainsPlayer()) {
        if (auto* card = dynamic_cast<cards::PlayerInventoryCard*>(CreateCard(Kind::PLAYER, templateSize)))
            card->Setup(pack.PlayerPreviews());
    }
}

// The list is emptied before the objects are destroyed, so it holds no handles to cards that are
// gone. The amount wrapper is hidden too, and SetupCards shows it again if the pack has cards.
void SeasonPassTierRewardContainer::ResetCards() {
    SetActive(cardAmountWrapper, false);
    inventoryCards.clear();
    if (contentRoot) SceneObjectUtilities::DestroyChildren(&contentRoot->Object(), true);
}

// ---- the tier row ----

void SeasonPassTier::Setup(const LevelDataContainer& level, const SeasonPassConfigDataContainer& config,
                           bool showFadeBackground, const ClaimCallback& rewardClaimCallback,
                           const ClaimCallback& rewardSpinnerCallback, const Callback& playMatchesCallback,
                           const Callback& getPremiumCallback) {
    level_ = level.Tier();
    SetActive(fadeBackground, showFadeBackground);
    const RewardDataContainer* passReward = nullptr;
    const RewardDataContainer* freeReward = nullptr;
    for (const RewardDataContainer& reward : level.Rewards()) {
        // The first reward of each requirement wins and later ones of the same kind are ignored,
        // since the row has one box for each. The pointers refer into the level's rewards and are
        // used only during this call.
        if (passReward == nullptr && reward.ClaimRequirement() == RewardRequirement::REQUIRE_PASS) passReward = &reward;
        if (freeReward == nullptr && reward.ClaimRequirement() == RewardRequirement::FREE) freeReward = &reward;
    }
    const auto fillBox = [&](SeasonPassTierRewardContainer* box, const RewardDataContainer* reward,
                             const Callback& getPremium) {
        if (box == nullptr || reward == nullptr) return;
        client_data::inventory::CardPackDataContainer pack;
        RewardSpinnerDataContainer spinner;
        // Asks for a pack before a spinner, the same order as in SetupVisuals, so the callback
        // always fits what the box displays. Both kinds arrive in the box as its claim callback;
        // pack and spinner serve only as outputs for the test.
        if (reward->TryGetPack(pack)) {
            box->Setup(*reward, config, rewardClaimCallback, playMatchesCallback, getPremium);
        } else if (reward->TryGetSpinner(spinner)) {
            box->Setup(*reward, config, rewardSpinnerCallback, playMatchesCallback, getPremium);
        }
    };
    fillBox(leftContainer.Get(), passReward, getPremiumCallback);
    // A free reward needs no premium offer, so its box gets an empty callback, which the click
    // handler tests before calling.
    fillBox(rightContainer.Get(), freeReward, nullptr);
    if (levelBadge) levelBadge->Setup(level, config);
}

}  // namespace game::views::season_pass
