/*
 * Turns a reward record into the preview shown on one level's row. Initialize dresses the emblem
 * and passes on to Refresh, which clears the row through Reset, picks one preview by the feature's
 * unlock type and then writes the description. Packs go through ShowPack, which builds their card
 * views with AddCard; those views live under cardRoot and are listed in inventoryCards_ until the
 * next Reset. The description box runs apart from this: ShowDescriptionBox and HideDescriptionBox
 * start the tweener, and its action, bound in OnWake, writes the opacity.
 */
#include "game/views/manager_level/manager_track_reward_container.h"

#include <string>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/utilities/enums/inventory_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/cards/inventory_cards.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::manager_level {

using game::toolkit::basics::Show;

namespace {

using client_data::inventory::CardPackDataContainer;
using framework::core::app_events::EventManager;
using shell::localization::LocalizationManager;
using shell::references::ImageReferenceManager;
using shell::references::TemplateReferenceManager;
using shell::references::TemplateType;
using shell::references::TranslationReferenceManager;
using toolkit::basics::StringExtensions;
using FeatureUnlockType = client_data::rewards::progress::FeatureUnlockDataContainer::FeatureUnlockType;
using TacticsType = ::Enum::Services::Team::TacticsType;
namespace team = ::Enum::Services::Team;

// Without a reference manager the result is an empty string, so a label is blanked rather than
// left with an earlier text.
std::string Translated(const auto& value) {
    const auto references = TranslationReferenceManager::Instance();
    return references ? references->GetString(value) : std::string();
}

// The bubble text of a tactic; false for a type no preview shows.
bool TacticText(const client_data::rewards::progress::FeatureUnlockDataContainer::TacticUnlockDataContainer& tactic,
                std::string& text) {
    // The type decides which enum the stored value is read as, so a new tactic needs its own case
    // with the matching enum. TEAM_FORMATION ends in the default branch, because Refresh handles
    // it before calling here. On false, text is left as it was.
    switch (tactic.Type()) {
        case TacticsType::MENTALITY:
            text = Translated(tactic.GetEnumValue<team::StrategyMentality>());
            return true;
        case TacticsType::TACKLE:
            text = Translated(tactic.GetEnumValue<team::StrategyTackle>());
            return true;
        case TacticsType::PASS:
            text = Translated(tactic.GetEnumValue<team::StrategyPass>());
            return true;
        case TacticsType::PASSING_TEMPO:
            text = Translated(tactic.GetEnumValue<team::StrategyPassingTempo>());
            return true;
        case TacticsType::LONG_PASS:
            text = Translated(tactic.GetEnumValue<team::StrategyLongPass>());
            return true;
        case TacticsType::LONG_SHOOT:
            text = Translated(tactic.GetEnumValue<team::StrategyLongShoot>());
            return true;
        case TacticsType::PRESSURE:
            text = Translated(tactic.GetEnumValue<team::StrategyPressure>());
            return true;
        default:
            return false;
    }
}

}  // namespace

// The members are listed by hand, so a new scene field must be added here or copies get its
// default value. inventoryCards_ and hasRewards_ are left out on purpose: the handles point to
// card views under the source's root, and a copy starts with an empty list and false until its own
// Refresh.
ManagerTrackRewardContainer::ManagerTrackRewardContainer(const ManagerTrackRewardContainer& other)
    : CopyableComponent(other),
      cardTemplateType(other.cardTemplateType),
      fieldImage(other.fieldImage),
      facilityImage(other.facilityImage),
      cardRoot(other.cardRoot),
      matchCardIncreaseCard(other.matchCardIncreaseCard),
      bubbleText(other.bubbleText),
      trophy(other.trophy),
      playerEmblem(other.playerEmblem),
      descriptionBoxFadeGroup(other.descriptionBoxFadeGroup),
      descriptionTitleText(other.descriptionTitleText),
      descriptionText(other.descriptionText),
      descriptionTweener(other.descriptionTweener) {}

// The copy constructor takes over the source's tweener, owner included, so an instance has to
// point it at itself on waking. The listener captures this for the same reason.
void ManagerTrackRewardContainer::OnWake() {
    descriptionTweener.owner = engine::Handle<engine::Component>(*this);
    descriptionTweener.TweenAction().ReplaceSlotListener([this](float value) { TweenDescriptionBox(value); });
}

void ManagerTrackRewardContainer::Initialize(const RewardDataContainer& reward, std::int32_t tier,
                                             const TeamJerseyDataContainer& jersey,
                                             const TeamEmblemDataContainer& emblem) {
    // Refresh never touches the jersey, so a row refreshed without Initialize keeps the jersey and
    // emblem it was last given.
    if (player::PlayerEmblem* emblemView = playerEmblem.Get()) emblemView->SetupJersey(jersey, emblem);
    Refresh(reward, tier);
}

// Brings a pooled row back to a blank state before a new reward is shown. The texts and
// hasRewards_ are not reset here; Refresh sets those itself.
void ManagerTrackRewardContainer::Reset() {
    Show(trophy, false);
    descriptionTweener.Set(0.0F);
    Show(fieldImage, false);
    Show(facilityImage, false);
    Show(cardRoot, false);
    Show(matchCardIncreaseCard.Get(), false);
    Show(playerEmblem, false);
    // The handles are dropped before the objects are destroyed, so the list does not go on naming
    // dead cards.
    inventoryCards_.clear();
    if (engine::LayoutRect* root = cardRoot.Get()) {
        // This destroys whatever is under the card root, not only the views AddCard listed. The
        // old cards have to go before ShowPack adds new ones under the same root.
        for (engine::SceneObject* child : root->Object().Children()) engine::DestroyNow(*child);
    }
}

void ManagerTrackRewardContainer::Refresh(const RewardDataContainer& reward, std::int32_t tier) {
    Reset();
    if (engine::TextLabel* title = descriptionTitleText.Get()) {
        title->SetText(StringExtensions::InsertParameters(LocalizationManager::Term(LEVEL_TERM), tier));
    }
    // Cleared up front because the switch has no default: an unlock type without a case leaves the
    // row with no preview, no rewards and an empty description.
    hasRewards_ = false;
    std::string description;
    const auto& feature = reward.UnlockedFeature();
    switch (feature.UnlockType()) {
        case FeatureUnlockType::TACTIC: {
            std::string bubble;
            bool shown = false;
            // A formation gets its bubble text from StringUtilities, while the other tactics go
            // through the translation references in TacticText.
            if (feature.Tactic().Type() == TacticsType::TEAM_FORMATION) {
                bubble = shell::text::StringUtilities::TeamFormationToString(
                    feature.Tactic().GetEnumValue<team::TeamFormation>());
                description = LocalizationManager::Term("manager_level/team_formation");
                shown = true;
            } else if (TacticText(feature.Tactic(), bubble)) {
                description = LocalizationManager::Term("manager_level/team_tactic");
                shown = true;
            }
            if (shown) {
                Show(fieldImage, true);
                if (engine::TextLabel* text = bubbleText.Get()) text->SetText(bubble);
            }
            // Set whether or not a bubble was shown, so a tactic type without a preview still
            // counts as a reward, with the field hidden and the description empty.
            hasRewards_ = true;
            break;
        }
        case FeatureUnlockType::MATCH_CARD_AMOUNT:
            Show(matchCardIncreaseCard.Get(), true);
            description = StringExtensions::InsertParameters(
                LocalizationManager::Term("manager_level/increased_match_card_amount"), feature.MatchCardAmount());
            hasRewards_ = true;
            break;
        case FeatureUnlockType::FACILITY:
            if (engine::Image* image = facilityImage.Get()) {
                const auto images = ImageReferenceManager::Instance();
                image->SetSpriteName(images ? images->GetImage(feature.Facility(), 1) : std::string());
                image->Object().SetActive(true);
            }
            // Kept outside the image check, so the facility is still named when the row has no
            // facility picture.
            description = Translated(feature.Facility());
            hasRewards_ = true;
            break;
        case FeatureUnlockType::DEFAULT: {
            TeamTrophyDataContainer trophyRecord;
            // The trophy is tried first, so a reward holding both a trophy and a pack shows only
            // the trophy. Its description and hasRewards_ do not depend on the view being present.
            if (reward.TryGetTrophy(trophyRecord)) {
                if (RewardTrophyView* view = trophy.Get()) {
                    view->Object().SetActive(true);
                    view->SetupTrophy(trophyRecord);
                }
                description = LocalizationManager::Term("manager_level/trophy");
                hasRewards_ = true;
            } else {
                hasRewards_ = ShowPack(reward, description);
            }
            break;
        }
    }
    // Written on every path, even when empty, so a reused row does not keep the text of its
    // earlier reward.
    if (engine::TextLabel* text = descriptionText.Get()) text->SetText(description);
}

bool ManagerTrackRewardContainer::ShowPack(const RewardDataContainer& reward, std::string& description) {
    CardPackDataContainer pack;
    if (!reward.TryGetPack(pack)) return false;
    // A player takes over the whole preview: the emblem shows the first player only, and cards or
    // currency in the same pack are not drawn. Taking front() relies on ContainsPlayer() meaning
    // that there is at least one preview.
    if (pack.ContainsPlayer()) {
        description = LocalizationManager::Term("team/player");
        if (player::PlayerEmblem* emblem = playerEmblem.Get()) {
            emblem->Object().SetActive(true);
            emblem->Setup(pack.PlayerPreviews().front());
        }
        return true;
    }
    Show(cardRoot, true);
    // One size serves the whole pack, currency cards included: a total of 3 gives LARGE, a total
    // of 4 gives MEDIUM.
    const TemplateType size = pack.TotalCardAmount() < LARGE_CARDS_BELOW ? TemplateType::LARGE : TemplateType::MEDIUM;
    if (pack.CardAmount() > 0) {
        for (const CardPackDataContainer::Card& entry : pack.Cards()) {
            const cards::InventoryCardType kind = framework::utilities::enums::VKDExtensions::GetInventoryType(entry);
            for (std::int32_t i = 0; i < entry.Count(); ++i) {
                cards::InventoryCardBase* card = AddCard(kind, size);
                // The copies of one entry share kind and size, so after one failure the rest of
                // that entry is given up. The next entry may be of another kind and is still
                // tried.
                if (card == nullptr) break;
                card->Setup(entry, 1);
            }
        }
    }
    const auto addCurrency = [&](cards::InventoryCardType kind, cards::GameCurrencyType currency,
                                 std::int64_t amount) {
        // The cast gives null both when AddCard returned null and when the template's card is not
        // a currency card, so either case skips the setup.
        if (auto* card = dynamic_cast<cards::CurrencyInventoryCard*>(AddCard(kind, size))) {
            card->Setup(currency, amount, false);
        }
    };
    using Currency = cards::GameCurrencyType;
    // Coins and cash are ranges here, and the preview shows only their lower end, Min.
    if (pack.ContainsCoins()) addCurrency(cards::InventoryCardType::COINS, Currency::COIN, pack.Coins().Min);
    if (pack.ContainsCash()) addCurrency(cards::InventoryCardType::CASH, Currency::CASH, pack.Cash().Min);
    // Cards take precedence in the wording: a pack of 2 cards and coins is described as cards, and
    // the currency terms are used only without cards. Coins together with cash share one general
    // term.
    if (pack.CardAmount() >= 1) {
        description = LocalizationManager::Term("inventory/cards");
    } else if (pack.ContainsCoins() && pack.ContainsCash()) {
        description = LocalizationManager::Term("general/currency");
    } else if (pack.ContainsCoins()) {
        description = LocalizationManager::Term("general/coins");
    } else if (pack.ContainsCash()) {
        description = LocalizationManager::Term("general/cash");
    }
    // True means that a pack was found, not that a view was made, so hasRewards_ is set even if
    // templates were missing.
    return true;
}

// Returns null when the root, the template manager, the template or the card component is missing,
// so callers must check the result. A card is listed in inventoryCards_ only once its component
// has been found.
cards::InventoryCardBase* ManagerTrackRewardContainer::AddCard(cards::InventoryCardType kind, TemplateType size) {
    engine::LayoutRect* root = cardRoot.Get();
    const auto templates = TemplateReferenceManager::Instance();
    shell::references::TemplateHandle cardTemplate;
    if (root == nullptr || !templates || !templates->TryGetTemplate(kind, size, cardTemplate)) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*cardTemplate.Get(), root->Object());
    cards::InventoryCardBase* card = copy != nullptr ? copy->GetComponent<cards::InventoryCardBase>() : nullptr;
    if (card == nullptr) return nullptr;
    // Activated explicitly, so the copy shows even if its template is kept inactive.
    copy->SetActive(true);
    inventoryCards_.emplace_back(*card);
    return card;
}

void ManagerTrackRewardContainer::ShowDescriptionBox() {
    descriptionTweener.Run(1.0F);
    if (const auto events = EventManager::Instance()) {
        // The pending hide is cancelled before a new one is scheduled, so a second tap restarts
        // the wait: taps at 0 and 3 seconds hide the box at 7, not at 4. Both keys must name the
        // same object and method for the cancel to find its action.
        events->TryCancelInvokeLocalAction(engine::ActionKey::Of(*this, &ManagerTrackRewardContainer::HideDescriptionBox));
        events->InvokeLocalAction(engine::ActionKey::Bind(*this, &ManagerTrackRewardContainer::HideDescriptionBox),
                                  DESCRIPTION_SECONDS);
    }
}

void ManagerTrackRewardContainer::HideDescriptionBox() { descriptionTweener.Run(0.0F); }

// Runs for both fades; the tweener's value is used directly as the opacity, 0 for hidden and 1 for
// fully shown.
void ManagerTrackRewardContainer::TweenDescriptionBox(float value) {
    if (engine::GroupVisibility* group = descriptionBoxFadeGroup.Get()) group->SetOpacity(value);
}

}  // namespace game::views::manager_level
