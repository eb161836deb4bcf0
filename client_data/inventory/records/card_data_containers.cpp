/*
 * Builds the display records of inventory cards and gives the kinds their equality, hash and
 * order. Equality runs from a kind's Equals to CardAndBoosterEquals, which settles class, card
 * type, rarity and booster fields before the kind compares what is its own. Hash follows the same
 * path through CardAndBoosterHash, so a field added to one side belongs in the other too. The Sort
 * functions share one stable sort. Ability cards also read the player configuration, keep default
 * data where it has gaps, and tell through UsableOn whether a slot accepts them.
 */
#include "client_data/inventory/records/card_data_containers.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

#include "client_data/values/value_converter.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/rules/salary/player_utils.h"
#include "platform/errors/errors.h"

namespace client_data::inventory {

// Points to a real empty list and is not null, so a reader can iterate over it without a check.
const RoleList EMPTY_ROLE_LIST = std::make_shared<const std::vector<Role>>();

// The rarity's number serves directly as the index, so a rarity of 2 shows the third configured
// level. A missing section, a missing list, an index past the end and a null level all give the
// default display.
player::containers::SpecialAbilityLevelDisplayDataContainer LevelDisplayOfRarity(
    const player::containers::PlayerConfigs& config, CardRarity rarity) {
    const auto& document = player::containers::detail::PlayerDocumentOf(config);
    if (!document.SpecialAbility || !document.SpecialAbility->Levels) return {};
    const auto& levels = *document.SpecialAbility->Levels;
    // A negative value would become a huge index in this cast and fail the size check below, so
    // one comparison covers both ends.
    const auto index = static_cast<std::size_t>(rarity);
    if (index >= levels.size() || !levels[index]) return {};
    return player::containers::SpecialAbilityLevelDisplayDataContainer(config, *levels[index]);
}

namespace {

// GUID() returns a reference, so the kinds without a guid of their own need a string that outlives
// the call.
const std::string NO_GUID;

// A new list ordered by `key` (a tuple of the kind's keys); equal keys keep
// their input order.
template <class Kind, class Key>
std::vector<Kind> SortedBy(const std::vector<Kind>& cards, Key key) {
    std::vector<Kind> sorted = cards;
    // Tuples compare from the left, so the first key decides and later ones only break ties. The
    // key is built for both sides of each comparison and should stay cheap.
    std::stable_sort(sorted.begin(), sorted.end(), [&key](const Kind& a, const Kind& b) { return key(a) < key(b); });
    return sorted;
}

// Gives other as a Kind if the shared fields agree. Null therefore also covers a card of the same
// class with another rarity. The static cast relies on CardAndBoosterEquals having required
// identical dynamic classes.
template <class Kind>
const Kind* SameKind(const Kind& card, const ICardDataContainer& other) {
    if (!InventoryCardExtensions::CardAndBoosterEquals(card, &other)) return nullptr;
    return static_cast<const Kind*>(&other);
}

// The slot at `slotIndex`, or null with an error logged.
const player::containers::SpecialAbilityDataContainer* SlotAt(
    const std::vector<player::containers::SpecialAbilityDataContainer>& slots, std::int32_t slotIndex) {
    // With three slots, 0 to 2 pass while -1 and 3 are logged. The sign is tested first, so the
    // unsigned cast never sees a negative index.
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots.size()) {
        common::logging::Logger::LogError("Slot index {0} is outside the {1} special-ability slots", slotIndex,
                                          slots.size());
        return nullptr;
    }
    return &slots[static_cast<std::size_t>(slotIndex)];
}

// A claimed slot whose ability the definitions lack keeps the default claimed
// data, which has no levels: nothing says it is empty.
bool HasClaimedData(const player::containers::SpecialAbilityDataContainer& slot) {
    return slot.IsClaimed() && !slot.ClaimedData().GetLevels()->empty();
}

}  // namespace

namespace InventoryCardExtensions {

// The guid is left out, so two owned cards with different ids can be equal. Callers that need one
// particular card have to compare guids themselves.
bool CardAndBoosterEquals(const ICardDataContainer& card, const ICardDataContainer* other) {
    // The null test must come first, because typeid on a dereferenced null pointer throws. typeid
    // compares exact classes, so a card never equals one of a class derived from its own.
    if (other == nullptr || typeid(card) != typeid(*other)) return false;
    if (card.GetCardType() != other->GetCardType() || card.Rarity() != other->Rarity()) return false;
    const auto* booster = dynamic_cast<const IBoosterDataContainer*>(&card);
    if (booster == nullptr) return true;
    // The classes are identical by now, so if card is a booster, other is one too and needs no
    // second dynamic cast.
    const auto& otherBooster = static_cast<const IBoosterDataContainer&>(*other);
    return booster->GetBoosterType() == otherBooster.GetBoosterType() &&
           booster->TargetType() == otherBooster.TargetType() && booster->BoostAmount() == otherBooster.BoostAmount();
}

std::uint32_t CardAndBoosterHash(const ICardDataContainer& card) {
    // Mixes in the fields that CardAndBoosterEquals compares, so equal cards hash alike. The class
    // is not mixed in; cards of two classes may collide, and equality then separates them.
    std::uint32_t hash = MergeHash(17u, card.Rarity(), card.GetCardType());
    if (const auto* booster = dynamic_cast<const IBoosterDataContainer*>(&card)) {
        hash = MergeHash(hash, booster->GetBoosterType(), booster->TargetType(), booster->BoostAmount());
    }
    return hash;
}

}  // namespace InventoryCardExtensions

// ---- boosters ----

EnergyBoosterDataContainer::EnergyBoosterDataContainer(std::string guid, CardRarity rarity,
                                                       BoosterCardTargetType targetType, float boostAmount)
    : BoosterDataContainer(std::move(guid), rarity, targetType, values::ValueConverter::ToIntRange100Round(boostAmount)) {}

// Equality, hash and order later work on the converted integer, so two boosts that round to the
// same number count as the same card.
MoraleBoosterDataContainer::MoraleBoosterDataContainer(std::string guid, CardRarity rarity,
                                                       BoosterCardTargetType targetType, float boostAmount)
    : BoosterDataContainer(std::move(guid), rarity, targetType, values::ValueConverter::ToIntRange100Round(boostAmount)) {}

// The amount is truncated and not put through the conversion used for energy and morale, so a
// boost of 1.9 is kept as 1. Amounts are not comparable between healing and the other two.
HealingBoosterDataContainer::HealingBoosterDataContainer(std::string guid, CardRarity rarity,
                                                         BoosterCardTargetType targetType, float boostAmount)
    : BoosterDataContainer(std::move(guid), rarity, targetType,
                           common::extensions::TruncateSaturate<std::int32_t>(boostAmount)) {}

namespace {
// Rarity is compared before the amount: within one booster type, a lower rarity with 80 comes
// ahead of a higher one with 10.
template <class Booster>
std::vector<Booster> SortBoosters(const std::vector<Booster>& cards) {
    return SortedBy(cards, [](const Booster& card) {
        return std::tuple(card.GetBoosterType(), card.Rarity(), card.BoostAmount());
    });
}
}  // namespace

// Takes a list and returns a new one, which is the shape of the optional ordering function that
// GetCardDataContainers accepts.
std::vector<EnergyBoosterDataContainer> EnergyBoosterDataContainer::Sort(
    const std::vector<EnergyBoosterDataContainer>& cards) {
    return SortBoosters(cards);
}
std::vector<MoraleBoosterDataContainer> MoraleBoosterDataContainer::Sort(
    const std::vector<MoraleBoosterDataContainer>& cards) {
    return SortBoosters(cards);
}
std::vector<HealingBoosterDataContainer> HealingBoosterDataContainer::Sort(
    const std::vector<HealingBoosterDataContainer>& cards) {
    return SortBoosters(cards);
}

// ---- match ----

bool MatchCardDataContainer::Equals(const ICardDataContainer& other) const {
    // Class and rarity are already settled when this is not null, so only the match card type
    // remains. The null check has to stay in front of the field access.
    const auto* card = SameKind(*this, other);
    return card != nullptr && card->matchCardType_ == matchCardType_;
}

std::uint32_t MatchCardDataContainer::Hash() const {
    return InventoryCardExtensions::MergeHash(InventoryCardExtensions::CardAndBoosterHash(*this), matchCardType_);
}

std::vector<MatchCardDataContainer> MatchCardDataContainer::Sort(const std::vector<MatchCardDataContainer>& cards) {
    return SortedBy(cards, [](const MatchCardDataContainer& card) { return std::tuple(card.matchCardType_, card.rarity_); });
}

// ---- training ----

TrainingCardDataContainer::TrainingCardDataContainer(const ::Config::InventoryItemExtensions::PlayerConfigRecord& config,
                                                     std::string guid, CardRarity rarity,
                                                     TrainingCardType trainingCardType)
    : guid_(std::move(guid)),
      rarity_(rarity),
      trainingCardType_(trainingCardType),
      trainedRoles_(std::make_shared<const std::vector<Role>>(
          ::Config::InventoryItemExtensions::GenerateRoles(trainingCardType, config))) {}

// The trained roles are neither compared nor hashed. They are generated from the training type and
// the configuration, so the type stands for them.
bool TrainingCardDataContainer::Equals(const ICardDataContainer& other) const {
    const auto* card = SameKind(*this, other);
    return card != nullptr && card->trainingCardType_ == trainingCardType_;
}

std::uint32_t TrainingCardDataContainer::Hash() const {
    return InventoryCardExtensions::MergeHash(InventoryCardExtensions::CardAndBoosterHash(*this), trainingCardType_);
}

std::vector<TrainingCardDataContainer> TrainingCardDataContainer::Sort(const std::vector<TrainingCardDataContainer>& cards) {
    return SortedBy(cards,
                    [](const TrainingCardDataContainer& card) { return std::tuple(card.trainingCardType_, card.rarity_); });
}

// ---- special-ability assign ----

SpecialAbilityAssignCardDataContainer::SpecialAbilityAssignCardDataContainer(
    const player::containers::PlayerConfigs& config, std::string guid,
    std::shared_ptr<const ::Message::Services::Player::SpecialAbility> ability)
    : guid_(std::move(guid)) {
    // Checked before the ability is first read; a missing ability is a caller's error, unlike the
    // configuration gaps below, which are tolerated.
    if (!ability) throw platform::errors::MakeArgumentNullError("ability");
    // Identifier and type are set before the early returns, so equality, hash, order and the
    // duplicate check in UsableOn work even when the configuration lacks the ability.
    abilityIdentifier_ = ability->Identifier;
    abilityType_ = ability->Type;
    const auto& document = player::containers::detail::PlayerDocumentOf(config);
    // Without definitions no ability is found: a configuration gap like a
    // missing definition.
    if (!document.SpecialAbility || !document.SpecialAbility->Definitions) return;
    const auto& abilities = *document.SpecialAbility;
    std::shared_ptr<const ::Config::BaseSpecialAbility> definition =
        ::Config::PlayerExtensions::GetAbility(abilities.Definitions, ability);
    if (!definition) return;
    display_ = player::containers::SpecialAbilityDisplayDataContainer(config, definition);
    // An assign card shows the first configured level only. If that is missing, the display set
    // above remains and just the level keeps its default.
    if (abilities.Levels && !abilities.Levels->empty() && abilities.Levels->front()) {
        level_ = player::containers::SpecialAbilityLevelDataContainer(config, definition, *abilities.Levels->front());
    }
}

bool SpecialAbilityAssignCardDataContainer::UsableOn(
    const std::vector<player::containers::SpecialAbilityDataContainer>& slots, std::int32_t slotIndex) const {
    // The target has to be claimed, carry real claimed data and hold no ability yet. A bad index
    // has been logged by SlotAt and simply makes the card unusable.
    const auto* slot = SlotAt(slots, slotIndex);
    if (slot == nullptr || !HasClaimedData(*slot) ||
        slot->ClaimedData().AbilityType() != SpecialAbilityType::EMPTY_SLOT) {
        return false;
    }
    // An ability may be held once across all slots. The target passes this test itself because its
    // type is EMPTY_SLOT. If slot 0 holds the same ability, an empty slot 1 is refused.
    return std::none_of(slots.begin(), slots.end(), [this](const player::containers::SpecialAbilityDataContainer& other) {
        return other.IsClaimed() && other.ClaimedData().AbilityType() != SpecialAbilityType::EMPTY_SLOT &&
               other.ClaimedData().AbilityIdentifier() == abilityIdentifier_;
    });
}

bool SpecialAbilityAssignCardDataContainer::Equals(const ICardDataContainer& other) const {
    const auto* card = SameKind(*this, other);
    return card != nullptr && card->abilityIdentifier_ == abilityIdentifier_ && card->abilityType_ == abilityType_;
}

std::uint32_t SpecialAbilityAssignCardDataContainer::Hash() const {
    return InventoryCardExtensions::MergeHash(InventoryCardExtensions::CardAndBoosterHash(*this), abilityIdentifier_,
                                              abilityType_);
}

std::vector<SpecialAbilityAssignCardDataContainer> SpecialAbilityAssignCardDataContainer::Sort(
    const std::vector<SpecialAbilityAssignCardDataContainer>& cards) {
    // std::tie yields references into the card, so the identifier is not copied for each
    // comparison. Cards are grouped by ability type, then ordered by identifier.
    return SortedBy(cards, [](const SpecialAbilityAssignCardDataContainer& card) {
        return std::tie(card.abilityType_, card.abilityIdentifier_);
    });
}

// ---- special-ability upgrade ----

SpecialAbilityUpgradeCardDataContainer::SpecialAbilityUpgradeCardDataContainer(
    const player::containers::PlayerConfigs& config, std::string guid, CardRarity rarity)
    : guid_(std::move(guid)), rarity_(rarity), display_(LevelDisplayOfRarity(config, rarity)) {}

bool SpecialAbilityUpgradeCardDataContainer::UsableOn(
    const std::vector<player::containers::SpecialAbilityDataContainer>& slots, std::int32_t slotIndex) const {
    // The level must be below the rarity's number minus one: with a rarity of 3, levels 0 and 1
    // can be upgraded and level 2 cannot. The signed 64-bit arithmetic makes a rarity of 0 give
    // -1, which no level from 0 up can be under.
    const auto* slot = SlotAt(slots, slotIndex);
    return slot != nullptr && slot->IsClaimed() &&
           ::network::rules::PlayerUtils::CanUpgrade(slot->ClaimedData().AbilityType()) &&
           std::int64_t{slot->ClaimedData().Level()} < static_cast<std::int64_t>(rarity_) - 1;
}

// The kind adds no field of its own, so the shared comparison is the whole answer and SameKind is
// not needed.
bool SpecialAbilityUpgradeCardDataContainer::Equals(const ICardDataContainer& other) const {
    return InventoryCardExtensions::CardAndBoosterEquals(*this, &other);
}

std::uint32_t SpecialAbilityUpgradeCardDataContainer::Hash() const {
    return InventoryCardExtensions::CardAndBoosterHash(*this);
}

std::vector<SpecialAbilityUpgradeCardDataContainer> SpecialAbilityUpgradeCardDataContainer::Sort(
    const std::vector<SpecialAbilityUpgradeCardDataContainer>& cards) {
    // Rarity is the only key, so cards of one rarity stay in the order they came in.
    return SortedBy(cards, [](const SpecialAbilityUpgradeCardDataContainer& card) { return card.rarity_; });
}

// ---- draft ----

bool DraftCardDataContainer::Equals(const ICardDataContainer& other) const {
    const auto* card = SameKind(*this, other);
    return card != nullptr && card->draftCardType_ == draftCardType_;
}

std::uint32_t DraftCardDataContainer::Hash() const {
    return InventoryCardExtensions::MergeHash(InventoryCardExtensions::CardAndBoosterHash(*this), draftCardType_);
}

// The draft type comes first, so a rare card of a lower type precedes a common one of a higher
// type.
std::vector<DraftCardDataContainer> DraftCardDataContainer::Sort(const std::vector<DraftCardDataContainer>& cards) {
    return SortedBy(cards, [](const DraftCardDataContainer& card) { return std::tuple(card.draftCardType_, card.rarity_); });
}

// ---- currency ----

const std::string& CurrencyCardDataContainer::GUID() const noexcept { return NO_GUID; }

// The amount is part of the identity: two cards of the same currency and rarity but with 100 and
// 200 are different.
bool CurrencyCardDataContainer::Equals(const ICardDataContainer& other) const {
    const auto* card = SameKind(*this, other);
    return card != nullptr && card->currencyCardType_ == currencyCardType_ && card->amount_ == amount_;
}

std::uint32_t CurrencyCardDataContainer::Hash() const {
    return InventoryCardExtensions::MergeHash(InventoryCardExtensions::CardAndBoosterHash(*this), currencyCardType_,
                                              amount_);
}

// ---- player ----

const std::string& PlayerCardDataContainer::GUID() const noexcept { return NO_GUID; }

// Compares the guid of the player inside. The card's own GUID() returns one shared string for this
// kind and could not tell two cards apart.
bool PlayerCardDataContainer::Equals(const ICardDataContainer& other) const {
    const auto* card = SameKind(*this, other);
    return card != nullptr && card->player_.GUID() == player_.GUID();
}

// The card's GUID() adds the same value for every player card, so it is the player's guid that
// spreads the hashes and keeps them in line with Equals.
std::uint32_t PlayerCardDataContainer::Hash() const {
    return InventoryCardExtensions::MergeHash(InventoryCardExtensions::CardAndBoosterHash(*this), GUID(),
                                              player_.GUID());
}

}  // namespace client_data::inventory
