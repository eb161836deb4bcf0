/*
 * Carries out the account's requests on packs, cards and boosters against the world's records,
 * answering each with a status and, on success, a response. AddInventoryRules registers the
 * request handlers, and OpenOwnedPack, PackFits and GivePack give other rules the same steps. A
 * handler first checks ownership, then works out its whole result, and only then removes or stores
 * records, so a refusal comes before the first change. Opening a pack runs from Draw through
 * DrawBlock, EntriesOf and MakeCard, whose rolls come from a random source seeded for that pack.
 * The world is the one state the steps share: new ids are found by looking in it, so a card must
 * be stored before the next id is asked for.
 */
#include "tools/local_service/rules/economy/inventory_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/random/random_generator.h"
#include "common/random/seeded_random_source.h"
#include "network/core/messages/shared.h"
#include "network/message_rules/club/facility_rules.h"
#include "network/message_rules/club/facility_values.h"
#include "network/messages/club/club_response.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "network/rules/inventory/inventory_item_utils.h"
#include "network/rules/currency/game_account_utils.h"
#include "tools/local_service/rules/wallet/wallet.h"
#include "tools/local_service/world/records.h"
#include "tools/local_service/world/seed.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
using common::random::RandomGenerator;
using platform::time::DateTime;
using platform::time::TimeSpan;
namespace inventory = ::Message::Services::InventoryItem;
using ::Message::Services::Player::PlayerResponse;
using CardType = ::Enum::Services::InventoryItem::CardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using BoosterType = ::Enum::Services::InventoryItem::BoosterCardType;
using BoosterTarget = ::Enum::Services::InventoryItem::BoosterCardTargetType;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using StatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
using CardPtr = std::shared_ptr<inventory::CardResponse>;
using PlayerPtr = std::shared_ptr<PlayerResponse>;

// The cast is not checked at run time, so T must be the request type that the registered call
// carries. The reference points into the context and lives no longer than it.
template <class T>
const T& InventoryRequestAt(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// The helpers below dereference both pointers without a test of their own, so a rule calls this,
// or OwnedItem which includes it, before anything else.
bool Signed(const CallContext& context) { return context.world && context.account; }

// Returns null alike for an unsigned call, a missing id, an unknown record, a record of another
// type and one of another owner, and the rules answer all of these with the same HttpForbidden. A
// record without an owner never matches, because the account is known to be set by then.
template <class Record>
std::shared_ptr<Record> OwnedItem(const CallContext& context, const std::optional<std::string>& id) {
    if (!Signed(context) || !id) return nullptr;
    auto record = std::dynamic_pointer_cast<Record>(context.world->Find(Record::Desc(), *id));
    return record && record->Owner == context.account ? record : nullptr;
}

// Needs a signed context. The order is the one the world lists records in, and BoostTeam and
// MergeDraft spend cards from the front of it.
std::vector<CardPtr> OwnedCards(const CallContext& context) {
    std::vector<CardPtr> cards;
    for (auto& record : context.world->OwnedBy(inventory::CardResponse::Desc(), *context.account))
        if (auto card = std::dynamic_pointer_cast<inventory::CardResponse>(record)) cards.push_back(std::move(card));
    return cards;
}

std::vector<PlayerPtr> OwnedPlayers(const CallContext& context) {
    std::vector<PlayerPtr> players;
    for (auto& record : context.world->OwnedBy(PlayerResponse::Desc(), *context.account))
        if (auto player = std::dynamic_pointer_cast<PlayerResponse>(record)) players.push_back(std::move(player));
    return players;
}

// Any slot other than NONE and BENCH counts as starting, so a new slot value would be a starter by
// default.
bool Starter(const PlayerResponse& player) {
    return player.FormationSlot != FormationSlot::NONE && player.FormationSlot != FormationSlot::BENCH;
}

// Starts at the number of owned cards plus one and steps past ids still in use. With cards 1 and 3
// left the count is 2, so 3 is tried, found taken, and 4 is returned. Nothing is reserved: two
// calls without a Put between them return the same id.
std::string FreeCardId(const CallContext& context) {
    const std::string& owner = *context.account;
    for (std::size_t n = context.world->OwnedBy(inventory::CardResponse::Desc(), owner).size() + 1;; ++n) {
        std::string id = owner + "-card-" + std::to_string(n);
        if (!context.world->Find(inventory::CardResponse::Desc(), id)) return id;
    }
}

// ---- the draw ----

// The index of a weighted pick; none when every weight is 0.
std::optional<std::size_t> Pick(const std::vector<std::uint32_t>& weights) {
    // Summed in 64 bits, since a few large 32-bit weights would wrap a 32-bit total.
    std::int64_t total = 0;
    for (const std::uint32_t weight : weights) total += weight;
    // With nothing to pick from, no random number is used up, which matters to the sequence of a
    // seeded draw.
    if (total <= 0) return std::nullopt;
    std::int64_t roll = RandomGenerator::NextExclusive(0, static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
    // Walks the weights, taking each off the roll until the rest falls inside one. Weights 2, 0, 3
    // give rolls 0 to 4: 0 and 1 pick index 0, while 2 to 4 become 0 to 2 and pick index 2. A
    // weight of 0 can never be picked.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (roll < weights[i]) return i;
        roll -= weights[i];
    }
    return std::nullopt;
}

// A null entry becomes weight 0 instead of being left out, so positions match the table and Pick
// cannot return the index of a null entry. That is why callers dereference the picked entry
// without a test. A missing table gives an empty list, for which Pick returns none.
template <class Entries>
std::vector<std::uint32_t> WeightsOf(const Entries& entries) {
    std::vector<std::uint32_t> weights;
    if (entries)
        for (const auto& entry : *entries) weights.push_back(entry ? entry->Weight : 0);
    return weights;
}

// The type of a weighted table of the card document; the table's DEFAULT when it is empty.
template <class Entries>
auto PickType(const Entries& entries) -> decltype(entries->at(0)->Type) {
    const auto index = Pick(WeightsOf(entries));
    if (!index) return {};
    return entries->at(*index)->Type;
}

// A card of `type` at `rarity` with its kind drawn by the card document.
CardPtr MakeCard(const ::Config::CardConfig& config, CardType type, CardRarity rarity) {
    // Identifier and Owner stay unset here; OpenPack fills them in when the card enters the
    // inventory.
    auto card = std::make_shared<inventory::CardResponse>();
    card->CardType = type;
    card->Rarity = rarity;
    switch (type) {
        case CardType::BOOSTER: {
            // The part for the card's type is created even when the document has no table for it,
            // because the fill functions in EntriesOf write through it without a null test.
            card->Booster = std::make_shared<inventory::BoosterCard>();
            const auto& values = config.BoosterCards;
            if (!values) break;
            card->Booster->BoosterType = PickType(values->WeightedBoosterCardTypes);
            // The drawn type selects both the target table and the value table, so it has to be
            // rolled first. A type that is neither healing nor morale uses the energy tables.
            const bool healing = card->Booster->BoosterType == BoosterType::HEALING;
            const bool morale = card->Booster->BoosterType == BoosterType::MORALE;
            card->Booster->TargetType =
                PickType(healing ? values->HealingCardTargets : morale ? values->MoraleCardTargets : values->EnergyCardTargets);
            const auto& byRarity = healing ? values->HealingCardValues : morale ? values->MoraleCardValues : values->EnergyCardValues;
            if (!byRarity) break;
            // Only entries of the card's own rarity are rolled, so the value depends on the rarity
            // passed in. Without a matching entry, or with all its weights 0, Value keeps its
            // default.
            for (const auto& entry : *byRarity) {
                if (!entry || entry->Rarity != rarity) continue;
                if (const auto index = Pick(WeightsOf(entry->WeightedValues)))
                    card->Booster->Value = entry->WeightedValues->at(*index)->Value;
            }
            break;
        }
        case CardType::MATCH:
            card->Match = std::make_shared<inventory::MatchCard>();
            if (config.MatchCards) card->Match->MatchCardType = PickType(config.MatchCards->WeightedMatchCardTypes);
            break;
        case CardType::TRAINING:
            card->Training = std::make_shared<inventory::TrainingCard>();
            if (config.TrainingCards) card->Training->TrainingCardType = PickType(config.TrainingCards->WeightedTrainingCardTypes);
            break;
        case CardType::SPECIAL_ABILITY_ASSIGN: {
            card->SpecialAbilityAssign = std::make_shared<inventory::SpecialAbilityAssignCard>();
            card->SpecialAbilityAssign->Ability = std::make_shared<::Message::Services::Player::SpecialAbility>();
            const auto& allowed = config.AbilityCards ? config.AbilityCards->AllowedAssignTypes : nullptr;
            // Each allowed type is equally likely here, as the list has no weights. A missing or
            // empty list leaves the default type.
            if (allowed && !allowed->empty())
                card->SpecialAbilityAssign->Ability->Type =
                    allowed->at(RandomGenerator::NextExclusive(0, static_cast<std::int32_t>(allowed->size())));
            break;
        }
        case CardType::DRAFT:
            card->Draft = std::make_shared<inventory::DraftCard>();
            if (config.DraftCards) card->Draft->DraftCardType = PickType(config.DraftCards->WeightedDraftCardTypes);
            break;
        // Other types, such as SPECIAL_ABILITY_UPGRADE, carry just their type and rarity.
        default: break;
    }
    return card;
}

// One weighted entry of a block: a card made on demand.
struct Entry {
    // Share of the weighted picks; an entry with 0 can still appear through its minimum.
    std::uint32_t weight = 0;
    // Copies placed before any weighted pick, as far as the block's amount allows.
    std::uint32_t minimum = 0;
    // Builds a new card on each call and may roll random numbers doing so, so the number and order
    // of calls are part of a seeded draw's result.
    std::function<CardPtr(CardRarity)> make;
};

// Flattens the block's separate selection lists into one, so that all card types compete by weight
// in a single pick. The returned makers refer to `config`, which must therefore outlive them.
std::vector<Entry> EntriesOf(const inventory::PackCards& block, const ::Config::CardConfig& config) {
    std::vector<Entry> entries;
    // Shared by the lists below: makes a card of the list's type, then lets `fill` put the
    // selection's own kind over the one MakeCard rolled. Missing lists and null selections are
    // skipped.
    const auto add = [&](const auto& list, CardType type, auto fill) {
        if (!list) return;
        for (const auto& selection : *list) {
            if (!selection) continue;
            // `fill` and `selection` are captured by value because the maker runs after this loop
            // has ended.
            entries.push_back({selection->Weight, selection->Minimum, [&config, type, fill, selection](CardRarity rarity) {
                                   auto card = MakeCard(config, type, rarity);
                                   fill(*card, *selection);
                                   return card;
                               }});
        }
    };
    add(block.BoosterCardSelection, CardType::BOOSTER, [](inventory::CardResponse& card, const auto& s) {
        card.Booster->BoosterType = s.Type;
    });
    add(block.MatchCardSelection, CardType::MATCH,
        [](inventory::CardResponse& card, const auto& s) { card.Match->MatchCardType = s.Type; });
    add(block.TrainingCardSelection, CardType::TRAINING,
        [](inventory::CardResponse& card, const auto& s) { card.Training->TrainingCardType = s.Type; });
    add(block.SpecialAbilityAssignCardSelection, CardType::SPECIAL_ABILITY_ASSIGN, [](inventory::CardResponse& card, const auto& s) {
        card.SpecialAbilityAssign->Ability->Identifier = s.Identifier;
        card.SpecialAbilityAssign->Ability->Type = s.Type;
    });
    add(block.SpecialAbilityUpgradeCardSelection, CardType::SPECIAL_ABILITY_UPGRADE, [](inventory::CardResponse&, const auto&) {});
    add(block.DraftCardSelection, CardType::DRAFT,
        [](inventory::CardResponse& card, const auto& s) { card.Draft->DraftCardType = s.Type; });
    // The document's general weights step in only if no list gave an entry. A block whose
    // selections all have weight 0 still counts as having selections and does not get here.
    if (entries.empty() && config.Generation && config.Generation->WeightedCardTypes) {
        for (const auto& weighted : *config.Generation->WeightedCardTypes) {
            if (!weighted) continue;
            const CardType type = weighted->Type;
            entries.push_back({weighted->Weight, 0, [&config, type](CardRarity rarity) { return MakeCard(config, type, rarity); }});
        }
    }
    return entries;
}

// The block's cards: each entry's minimum first, then weighted picks up to the drawn amount.
std::vector<CardPtr> DrawBlock(const inventory::PackCards& block, const ::Config::CardConfig& config) {
    std::vector<CardPtr> cards;
    if (!block.CardAmount) return cards;
    // Raising the upper bound to at least Min keeps the range from being inverted: Min 3 with Max
    // 0 draws exactly 3.
    const std::uint32_t amount = static_cast<std::uint32_t>(RandomGenerator::NextInclusive(
        static_cast<std::int32_t>(block.CardAmount->Min), static_cast<std::int32_t>(std::max(block.CardAmount->Min, block.CardAmount->Max))));
    const auto entries = EntriesOf(block, config);
    std::vector<std::size_t> chosen;
    // Minimums are served in entry order and stop at the amount. With amount 3 and two entries of
    // minimum 2, the first gets two cards and the second one.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::uint32_t n = 0; n < entries[i].minimum && chosen.size() < amount; ++n) chosen.push_back(i);
    std::vector<std::uint32_t> weights;
    for (const Entry& entry : entries) weights.push_back(entry.weight);
    while (chosen.size() < amount) {
        const auto index = Pick(weights);
        // Without a positive weight no further pick is possible, so the block ends up with fewer
        // cards than the amount instead of looping forever.
        if (!index) break;
        chosen.push_back(*index);
    }
    // Rarities: each upgrade's minimum among the cards of its type, then its chance.
    std::vector<CardRarity> rarities(chosen.size(), CardRarity::COMMON);
    std::vector<CardType> types;
    // A throwaway card is made just to learn each entry's type. Its rolls advance the random
    // sequence, so removing or moving this step would change the cards a given seed yields.
    for (const std::size_t index : chosen) types.push_back(entries[index].make(CardRarity::COMMON)->CardType);
    if (block.RarityUpgrades) {
        for (const auto& upgrade : *block.RarityUpgrades) {
            if (!upgrade) continue;
            std::uint32_t given = 0;
            for (std::size_t i = 0; i < chosen.size(); ++i) {
                // Upgrades only ever raise a rarity. A card already at or above the target is
                // passed over without counting toward the minimum, and a later upgrade in the list
                // may raise a card again.
                if (types[i] != upgrade->Type || rarities[i] >= upgrade->Rarity) continue;
                // While the minimum is unmet the card is raised without a roll. For three matching
                // common cards, Minimum 1 and Chance 0.2, the first is raised outright and the
                // other two each roll against 0.2.
                if (given < upgrade->Minimum || RandomGenerator::NextDouble() < upgrade->Chance) {
                    rarities[i] = upgrade->Rarity;
                    ++given;
                }
            }
        }
    }
    // The cards are made anew because a booster's value table depends on the final rarity, which
    // was not known in the first pass.
    for (std::size_t i = 0; i < chosen.size(); ++i) cards.push_back(entries[chosen[i]].make(rarities[i]));
    return cards;
}

// The pack's cards, drawn by its seed.
std::vector<CardPtr> Draw(const CallContext& context, const inventory::PackResponse& pack,
                          const ::Config::CardConfig& cardConfig) {
    // Blocks are drawn in order from one sequence, so an extra roll in an early block shifts the
    // later ones. Nothing is stored here, which lets PackFits use the same draw as a preview.
    std::vector<CardPtr> drawn;
    // The pack's Identifier must be set, since the seed is derived from it.
    common::random::SeededRandomSource source(world::DrawSeed(*context.world, *pack.Identifier));
    // Declared after `source` so that it is destroyed first, while the source it refers to still
    // exists.
    common::random::ScopedRandomSource scoped(source);
    if (pack.Cards)
        for (const auto& block : *pack.Cards)
            if (block)
                for (auto& card : DrawBlock(*block, cardConfig)) drawn.push_back(std::move(card));
    return drawn;
}

// Whether `cards` more fit the boardroom's card limit.
bool Fits(const CallContext& context, std::size_t cards, const ::Config::CardConfig& cardConfig,
          const ::Message::Services::Club::ClubRecord& clubConfig) {
    // A pack that yields no cards passes even when the inventory is already full, so one with only
    // currency can still be opened.
    if (cardConfig.InventoryMaxOverflow || cards == 0) return true;
    const auto club = std::dynamic_pointer_cast<::Message::Services::Club::ClubResponse>(
        context.world->Find(::Message::Services::Club::ClubResponse::Desc(), *context.account));
    const std::uint32_t limit = ::Message::Services::Club::BoardroomFacilityDataExtensions::GetInventoryCardsMax(
        club ? club->BoardroomFacility : nullptr, clubConfig);
    // Reaching the limit exactly is allowed: with a limit of 50, 48 held cards and 2 new ones fit,
    // 3 new ones do not.
    return OwnedCards(context).size() + cards <= limit;
}

RuleAnswer OpenPack(CallContext& context, const std::string& packId, const ::Config::CardConfig& cardConfig,
                    const ::Message::Services::Club::ClubRecord& clubConfig) {
    const auto pack = OwnedItem<inventory::PackResponse>(context, packId);
    if (!pack) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    // The draw and the space check come before the first credit or Put, so that a refused pack
    // stays unopened with no currency paid out.
    std::vector<CardPtr> drawn = Draw(context, *pack, cardConfig);
    if (!Fits(context, drawn.size(), cardConfig, clubConfig)) return RuleAnswer::Fail(RequestStatusCode::InsufficientSpace);
    auto answer = std::make_shared<inventory::PackOpenResponse>();
    answer->Identifier = pack->Identifier;
    answer->OpenedCardsRandom = true;
    Wallet wallet(*context.world, *context.account, context.now);
    if (pack->Resources) {
        for (const auto& grant : *pack->Resources) {
            if (!grant || grant->Amount == 0) continue;
            // A grant's own transaction label wins; NONE means it has none and is booked as
            // OPEN_PACK.
            const auto label = grant->TransactionLabelOverride != TransactionLabel::NONE ? grant->TransactionLabelOverride
                                                                                          : TransactionLabel::OPEN_PACK;
            const auto amount = static_cast<std::uint32_t>(grant->Amount);
            const Currency currency = network::rules::GameAccountUtils::ToGameCurrencyType(grant->Type);
            // Several grants add up in the answer: CASH goes into AddedCash and every other
            // currency into AddedCoins.
            wallet.Credit(currency, amount, label, *pack->Identifier);
            (currency == Currency::CASH ? answer->AddedCash : answer->AddedCoins) += amount;
        }
    }
    answer->OpenedCards = std::make_shared<std::vector<CardPtr>>();
    for (auto& card : drawn) {
        // Each card is stored before the next turn of the loop, otherwise FreeCardId would hand
        // the same id to all of them.
        card->Identifier = FreeCardId(context);
        card->Owner = *context.account;
        context.world->Put(*card);
        answer->OpenedCards->push_back(std::move(card));
    }
    // Removing the pack is what keeps it from being opened a second time.
    context.world->Remove(inventory::PackResponse::Desc(), *pack->Identifier);
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

// ---- boosters ----

// Adds `value` of the booster's resource to the player: a fraction of full
// energy or morale, or days off each injury. Whether anything changed.
bool Boost(PlayerResponse& player, BoosterType type, double value, DateTime now) {
    if (value <= 0) return false;
    if (type == BoosterType::ENERGY || type == BoosterType::MORALE) {
        // Both resources run from 0 to 1. A player at 0.9 given 0.25 ends at 1.0, and one already
        // full reports no change, so he is left out of the affected players.
        double& resource = type == BoosterType::ENERGY ? player.Energy : player.Morale;
        if (resource >= 1) return false;
        resource = std::min(1.0, resource + value);
        return true;
    }
    if (type != BoosterType::HEALING || !player.StatusEffects) return false;
    bool changed = false;
    for (auto& effect : *player.StatusEffects) {
        // Injuries that are already over are not a reason to report a change.
        if (!effect || effect->Type != StatusEffect::INJURED || effect->EndTime <= now) continue;
        // The end is never moved before `now`. With 3 days left, a value of 2 leaves 1 day, while
        // a value of 5 ends the injury now and the erase below drops it.
        effect->EndTime = std::max(now, effect->EndTime - TimeSpan::FromDays(value));
        changed = true;
    }
    std::erase_if(*player.StatusEffects,
                  [now](const auto& effect) { return effect && effect->Type == StatusEffect::INJURED && effect->EndTime <= now; });
    return changed;
}

// Healing has no trigger of its own; callers take NONE as nothing to report.
RewardTrackTriggerType PlayedTrigger(BoosterType type) {
    if (type == BoosterType::ENERGY) return RewardTrackTriggerType::PLAY_ENERGY_CARD;
    if (type == BoosterType::MORALE) return RewardTrackTriggerType::PLAY_MORALE_CARD;
    return RewardTrackTriggerType::NONE;
}

RuleAnswer UseBooster(CallContext& context, const Activities& activities) {
    const auto& request = InventoryRequestAt<inventory::BoosterCardUseRequest>(context);
    const auto card = OwnedItem<inventory::CardResponse>(context, request.Identifier);
    if (!card || card->CardType != CardType::BOOSTER || !card->Booster) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    std::vector<PlayerPtr> targets;
    // For a team booster the target is just checked, as the account itself or one of its players,
    // and then plays no further part.
    if (card->Booster->TargetType == BoosterTarget::TEAM) {
        // The client aims a team booster dropped on a player at that player.
        if (request.TargetId != context.account && !OwnedItem<PlayerResponse>(context, request.TargetId))
            return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        // Takes the whole squad, bench included, unlike BoostTeam, which considers only starters.
        targets = OwnedPlayers(context);
    } else {
        auto player = OwnedItem<PlayerResponse>(context, request.TargetId);
        if (!player) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        targets.push_back(std::move(player));
    }
    auto answer = std::make_shared<inventory::BoosterCardUseResponse>();
    answer->Identifier = card->Identifier;
    answer->AffectedPlayers = std::make_shared<std::vector<std::optional<std::string>>>();
    for (const auto& player : targets) {
        // An unchanged player is neither stored nor listed in the answer.
        if (!Boost(*player, card->Booster->BoosterType, card->Booster->Value, context.now)) continue;
        context.world->Put(*player);
        answer->AffectedPlayers->push_back(*player->Identifier);
    }
    // The card is spent even if no player changed, in which case AffectedPlayers comes back empty.
    context.world->Remove(inventory::CardResponse::Desc(), *card->Identifier);
    // Counts one card played, however many players it reached.
    if (const auto trigger = PlayedTrigger(card->Booster->BoosterType); trigger != RewardTrackTriggerType::NONE)
        activities.Report(*context.world, trigger, 1, context.now);
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

// Cuts the starter's need of the resource by `share` (1: filled up).
void Fill(PlayerResponse& player, BoosterType type, double share, DateTime now) {
    if (type == BoosterType::ENERGY || type == BoosterType::MORALE) {
        double& resource = type == BoosterType::ENERGY ? player.Energy : player.Morale;
        // Half the price on a player at 0.6 covers half of the missing 0.4 and gives 0.8. A full
        // share assigns 1.0 directly so that rounding cannot leave him just short.
        resource = share >= 1 ? 1.0 : std::min(1.0, resource + (1 - resource) * share);
        return;
    }
    if (!player.StatusEffects) return;
    // Only the time still left shrinks: 4 days at a share of 0.25 become 3. At a full share the
    // end is set to `now`, which makes the erase below remove the injury.
    for (auto& effect : *player.StatusEffects) {
        if (effect && effect->Type == StatusEffect::INJURED && effect->EndTime > now)
            effect->EndTime = share >= 1 ? now : now + TimeSpan::FromTicks(static_cast<std::int64_t>(
                                                           double((effect->EndTime - now).Ticks()) * (1 - share)));
    }
    std::erase_if(*player.StatusEffects,
                  [now](const auto& effect) { return effect && effect->Type == StatusEffect::INJURED && effect->EndTime <= now; });
}

RuleAnswer BoostTeam(CallContext& context, const std::shared_ptr<const ::Config::CardConfig>& config,
                     const Activities& activities) {
    const auto& request = InventoryRequestAt<inventory::TeamBoostRequest>(context);
    // The request's Identifier names the account being boosted, not a card.
    if (!Signed(context) || request.Identifier != context.account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    std::vector<PlayerPtr> starters;
    for (auto& player : OwnedPlayers(context))
        if (Starter(*player)) starters.push_back(std::move(player));
    std::vector<PlayerPtr> affected;
    // Gives the price in cards and also fills `affected`, the players boosted below. The third
    // result is not needed here.
    const auto [priced, cost, value] = network::rules::InventoryItemUtils::TeamBoostCost(config, starters, request.Type, affected);
    (void)value;
    if (!priced) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    std::vector<CardPtr> cards;
    for (auto& card : OwnedCards(context))
        if (card->CardType == CardType::BOOSTER && card->Booster && card->Booster->BoosterType == request.Type)
            cards.push_back(std::move(card));
    // Never spends more cards than the price, and a negative price counts as 0.
    std::size_t used = std::min<std::size_t>(cards.size(), static_cast<std::size_t>(std::max(cost, 0)));
    // A negative CardUseLimit means no limit. With 10 cards, a price of 6 and a limit of 4, 4
    // cards are used.
    if (request.CardUseLimit >= 0) used = std::min<std::size_t>(used, static_cast<std::size_t>(request.CardUseLimit));
    auto answer = std::make_shared<inventory::TeamBoostResponse>();
    answer->Identifier = request.Identifier;
    // Returns before any card is removed. As `used` cannot exceed the price, getting past this
    // line also means that `cost` is at least 1, which the division below relies on.
    if (used == 0 || affected.empty()) return RuleAnswer{RequestStatusCode::NoChange, {answer}};
    answer->UsedCards = std::make_shared<std::vector<std::optional<std::string>>>();
    for (std::size_t i = 0; i < used; ++i) {
        answer->UsedCards->push_back(*cards[i]->Identifier);
        context.world->Remove(inventory::CardResponse::Desc(), *cards[i]->Identifier);
    }
    answer->BoostedPlayers = std::make_shared<std::vector<PlayerPtr>>();
    for (const auto& player : affected) {
        // The same share applies to each player. With 4 of 6 cards used, an energy of 0.7 gains
        // two thirds of the missing 0.3 and reaches 0.9.
        Fill(*player, request.Type, double(used) / double(cost), context.now);
        context.world->Put(*player);
        answer->BoostedPlayers->push_back(player);
    }
    // Reports the number of cards spent, so a team boost with 4 cards counts like 4 cards played.
    if (const auto trigger = PlayedTrigger(request.Type); trigger != RewardTrackTriggerType::NONE)
        activities.Report(*context.world, trigger, static_cast<std::uint32_t>(used), context.now);
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

// ---- sale and merge ----

RuleAnswer SellCards(CallContext& context, const ::Config::CardConfig& config) {
    if (!Signed(context) || context.ids.empty()) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    std::vector<std::string> sold;
    // All ids are checked before the first card is removed, so one bad id refuses the whole sale.
    // A repeated id is refused too, since it would be paid for twice but removed once.
    for (const std::string& id : context.ids) {
        if (!OwnedItem<inventory::CardResponse>(context, id) || std::find(sold.begin(), sold.end(), id) != sold.end())
            return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        sold.push_back(id);
    }
    for (const std::string& id : sold) context.world->Remove(inventory::CardResponse::Desc(), id);
    Wallet wallet(*context.world, *context.account, context.now);
    // The sale is one credit for all cards together: 3 cards at a sell value of 50 bring 150.
    wallet.Credit(Currency::CASH, static_cast<std::uint32_t>(config.SellCashValue * sold.size()), TransactionLabel::SELL_CARD);
    auto answer = std::make_shared<network::core::message::NetworkDatabaseResponse>();
    answer->Identifier = *context.account;
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

RuleAnswer MergeDraft(CallContext& context, const ::Config::CardConfig& config) {
    const auto& request = InventoryRequestAt<inventory::DraftCardMergeRequest>(context);
    const auto named = OwnedItem<inventory::CardResponse>(context, request.Identifier);
    // The rarity bounds keep the step up further down within the enum, EPIC being the highest
    // result.
    if (!named || request.UserId != context.account || named->CardType != CardType::DRAFT ||
        named->Rarity < CardRarity::COMMON || named->Rarity >= CardRarity::EPIC) {
        return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    }
    // A missing draft section or a cost of 0 is treated as 1, in which case the named card alone
    // is turned into the next rarity.
    const std::size_t cost = std::max<std::uint32_t>(config.DraftCards ? config.DraftCards->MergeCost : 0, 1);
    // Put in first so that it is consumed whatever the order of the owned cards; the loop skips it
    // by id to avoid counting it twice.
    std::vector<std::string> merged{*named->Identifier};
    for (const auto& card : OwnedCards(context)) {
        if (merged.size() == cost) break;
        if (card->CardType == CardType::DRAFT && card->Rarity == named->Rarity && card->Identifier != named->Identifier)
            merged.push_back(*card->Identifier);
    }
    // Nothing has been removed yet, so falling short leaves all the cards in place.
    if (merged.size() < cost) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    for (const std::string& id : merged) context.world->Remove(inventory::CardResponse::Desc(), id);
    auto card = std::make_shared<inventory::CardResponse>();
    // Asked for after the removals, so the new card may take a number that was just freed.
    card->Identifier = FreeCardId(context);
    card->Owner = *context.account;
    card->CardType = CardType::DRAFT;
    card->Rarity = static_cast<CardRarity>(static_cast<int>(named->Rarity) + 1);
    // The new card keeps the named card's draft kind; the kinds of the other merged cards play no
    // part. `named` still holds its record after the world has dropped it.
    card->Draft = named->Draft ? named->Draft : std::make_shared<inventory::DraftCard>();
    context.world->Put(*card);
    return RuleAnswer{RequestStatusCode::HttpOK, {card}};
}

}  // namespace

// The registered functions keep their own copies of the shared pointers, so the documents live as
// long as the rules. `cards` must not be null, as most handlers dereference it on each call.
void AddInventoryRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::CardConfig> cards,
                       std::shared_ptr<const ::Config::ClubConfig> club, Activities activities) {
    // Built once here and copied into the OpenPack rule, not rebuilt for each request.
    const ::Message::Services::Club::ClubRecord clubConfig(club);
    rules.Add("InventoryItemRouting", "OpenPack",
              [cards, clubConfig](CallContext& context) { return OpenPack(context, context.ids.at(0), *cards, clubConfig); });
    rules.Add("InventoryItemRouting", "SellCard", [cards](CallContext& context) { return SellCards(context, *cards); });
    rules.Add("InventoryItemRouting", "UseBoosterCard",
              [activities](CallContext& context) { return UseBooster(context, activities); });
    rules.Add("InventoryItemRouting", "BoostTeam",
              [cards, activities](CallContext& context) { return BoostTeam(context, cards, activities); });
    rules.Add("InventoryItemRouting", "MergeDraftCard", [cards](CallContext& context) { return MergeDraft(context, *cards); });
}

RuleAnswer OpenOwnedPack(CallContext& context, const std::string& packId, const ::Config::CardConfig& cards,
                         std::shared_ptr<const ::Config::ClubConfig> club) {
    return OpenPack(context, packId, cards, ::Message::Services::Club::ClubRecord(std::move(club)));
}

// The size of a pack is itself random, so the cards really are drawn and then thrown away. Needs a
// signed context and a pack with its Identifier set, and does not check who owns the pack.
bool PackFits(const CallContext& context, const ::Message::Services::InventoryItem::PackResponse& pack,
              const ::Config::CardConfig& cards, std::shared_ptr<const ::Config::ClubConfig> club) {
    return Fits(context, Draw(context, pack, cards).size(), cards, ::Message::Services::Club::ClubRecord(std::move(club)));
}

std::shared_ptr<::Message::Services::InventoryItem::PackResponse> GivePack(CallContext& context,
                                                                          const std::optional<std::string>& packId) {
    if (!packId) return nullptr;
    const auto definition =
        std::dynamic_pointer_cast<inventory::PackResponse>(context.world->Find(inventory::PackResponse::Desc(), *packId));
    // A pack that has an owner is somebody's inventory item and not a definition, so it cannot be
    // duplicated through its id.
    if (!definition || definition->Owner) return nullptr;
    // Works on a copy because the definition must stay in the world, ownerless and under its own
    // id, for the next time it is given.
    auto pack = std::static_pointer_cast<inventory::PackResponse>(world::Copy(*definition));
    const std::string owner = *context.account;
    // Numbers packs the way FreeCardId numbers cards, stepping past ids in use so that Put does
    // not land on an existing pack.
    std::size_t n = context.world->OwnedBy(inventory::PackResponse::Desc(), owner).size() + 1;
    for (;; ++n) {
        std::string id = owner + "-pack-" + std::to_string(n);
        if (!context.world->Find(inventory::PackResponse::Desc(), id)) {
            pack->Identifier = std::move(id);
            break;
        }
    }
    pack->Owner = owner;
    context.world->Put(*pack);
    return pack;
}

}  // namespace tools::local_service::rules
