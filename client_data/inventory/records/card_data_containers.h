#pragma once
// The cards as the screens see them: one small immutable record of ten kinds
// (three boosters, match, training, special-ability assign and upgrade,
// draft, and the currency and player cards pack opening shows). Equality
// ignores the card's GUID so that identical cards of one owner stack; two
// records of different kinds are never equal.

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/ability_slot_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/message_rules/inventory_item/inventory_item_extensions.h"
#include "network/messages/player/ability_kinds.h"

namespace client_data::inventory {

using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using CardType = ::Enum::Services::InventoryItem::CardType;
using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;
using BoosterCardTargetType = ::Enum::Services::InventoryItem::BoosterCardTargetType;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
using DraftCardType = ::Enum::Services::InventoryItem::DraftCardType;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using Role = ::Enum::Services::Player::Role;
using SpecialAbilityType = ::Enum::Services::Player::SpecialAbilityType;
using SkillType = ::Enum::Services::Player::SkillType;

using RoleList = std::shared_ptr<const std::vector<Role>>;
// The one shared empty role list.
extern const RoleList EMPTY_ROLE_LIST;

// The configured ability level at the rarity's index (COMMON the second) as
// drawn; the empty display when there is no such level.
player::containers::SpecialAbilityLevelDisplayDataContainer LevelDisplayOfRarity(
    const player::containers::PlayerConfigs& config, CardRarity rarity);

class ICardDataContainer {
public:
    virtual ~ICardDataContainer() = default;

    virtual const std::string& GUID() const noexcept = 0;
    virtual CardRarity Rarity() const noexcept = 0;
    virtual CardType GetCardType() const noexcept = 0;

    // Value equality: the GUID never counts, nor do derived displays.
    virtual bool Equals(const ICardDataContainer& other) const = 0;
    virtual std::uint32_t Hash() const = 0;
};

class IBoosterDataContainer : public ICardDataContainer {
public:
    virtual BoosterCardType GetBoosterType() const noexcept = 0;
    virtual BoosterCardTargetType TargetType() const noexcept = 0;
    virtual std::int32_t BoostAmount() const noexcept = 0;
};

template <class Kind>
    requires std::derived_from<Kind, ICardDataContainer>
bool operator==(const Kind& a, const Kind& b) {
    return a.Equals(b);
}

namespace InventoryCardExtensions {

// 32-bit wrapping arithmetic throughout.
inline std::uint32_t HashOf(std::int32_t value) noexcept { return static_cast<std::uint32_t>(value); }
template <class E>
    requires std::is_enum_v<E>
std::uint32_t HashOf(E value) noexcept {
    return static_cast<std::uint32_t>(value);
}
inline std::uint32_t HashOf(std::int64_t value) noexcept {
    return static_cast<std::uint32_t>(std::hash<std::int64_t>{}(value));
}
inline std::uint32_t HashOf(const std::optional<std::string>& value) noexcept {
    return static_cast<std::uint32_t>(std::hash<std::optional<std::string>>{}(value));
}
inline std::uint32_t HashOf(const std::string& value) noexcept {
    return static_cast<std::uint32_t>(std::hash<std::string>{}(value));
}

// False for none or another concrete kind; otherwise the same card type and
// rarity and, for boosters, the same booster type, target and amount.
bool CardAndBoosterEquals(const ICardDataContainer& card, const ICardDataContainer* other);
// 17, then × 31 + the hash of rarity, card type and, for a booster, booster
// type, target and amount.
std::uint32_t CardAndBoosterHash(const ICardDataContainer& card);

template <class... Values>
std::uint32_t MergeHash(std::uint32_t hash, const Values&... values) noexcept {
    ((hash = hash * 31u + HashOf(values)), ...);
    return hash;
}

}  // namespace InventoryCardExtensions

namespace detail {

// What the three booster kinds share; Type is the kind's fixed booster type.
template <BoosterCardType Type>
class BoosterDataContainer : public IBoosterDataContainer {
public:
    const std::string& GUID() const noexcept final { return guid_; }
    CardRarity Rarity() const noexcept final { return rarity_; }
    CardType GetCardType() const noexcept final { return CardType::BOOSTER; }
    BoosterCardType GetBoosterType() const noexcept final { return Type; }
    BoosterCardTargetType TargetType() const noexcept final { return targetType_; }
    std::int32_t BoostAmount() const noexcept final { return boostAmount_; }

    bool Equals(const ICardDataContainer& other) const final {
        return InventoryCardExtensions::CardAndBoosterEquals(*this, &other);
    }
    std::uint32_t Hash() const final { return InventoryCardExtensions::CardAndBoosterHash(*this); }

protected:
    BoosterDataContainer(std::string guid, CardRarity rarity, BoosterCardTargetType targetType, std::int32_t boostAmount)
        : guid_(std::move(guid)), rarity_(rarity), targetType_(targetType), boostAmount_(boostAmount) {}

private:
    std::string guid_;
    CardRarity rarity_;
    BoosterCardTargetType targetType_;
    std::int32_t boostAmount_;
};

}  // namespace detail

// The amount is a fraction: × 100 in single precision, rounded half to even
// and saturated.
class EnergyBoosterDataContainer final : public detail::BoosterDataContainer<BoosterCardType::ENERGY> {
public:
    EnergyBoosterDataContainer(std::string guid, CardRarity rarity, BoosterCardTargetType targetType, float boostAmount);
    // By rarity, then amount; stable.
    static std::vector<EnergyBoosterDataContainer> Sort(const std::vector<EnergyBoosterDataContainer>& cards);
};

// As the energy booster.
class MoraleBoosterDataContainer final : public detail::BoosterDataContainer<BoosterCardType::MORALE> {
public:
    MoraleBoosterDataContainer(std::string guid, CardRarity rarity, BoosterCardTargetType targetType, float boostAmount);
    static std::vector<MoraleBoosterDataContainer> Sort(const std::vector<MoraleBoosterDataContainer>& cards);
};

// The amount is taken as it is, truncated toward zero and saturated.
class HealingBoosterDataContainer final : public detail::BoosterDataContainer<BoosterCardType::HEALING> {
public:
    HealingBoosterDataContainer(std::string guid, CardRarity rarity, BoosterCardTargetType targetType, float boostAmount);
    static std::vector<HealingBoosterDataContainer> Sort(const std::vector<HealingBoosterDataContainer>& cards);
};

class MatchCardDataContainer final : public ICardDataContainer {
public:
    MatchCardDataContainer(std::string guid, CardRarity rarity, MatchCardType matchCardType)
        : guid_(std::move(guid)), rarity_(rarity), matchCardType_(matchCardType) {}

    const std::string& GUID() const noexcept override { return guid_; }
    CardRarity Rarity() const noexcept override { return rarity_; }
    CardType GetCardType() const noexcept override { return CardType::MATCH; }
    MatchCardType GetMatchCardType() const noexcept { return matchCardType_; }

    bool Equals(const ICardDataContainer& other) const override;
    std::uint32_t Hash() const override;
    // By match card type, then rarity; stable.
    static std::vector<MatchCardDataContainer> Sort(const std::vector<MatchCardDataContainer>& cards);

private:
    std::string guid_;
    CardRarity rarity_;
    MatchCardType matchCardType_;
};

class TrainingCardDataContainer final : public ICardDataContainer {
public:
    // The empty card: no GUID, no roles, zero rarity and type.
    TrainingCardDataContainer() = default;
    // The trained roles are generated from the player document: every role
    // but DEFAULT for BASIC, the roles the card's skill matters to otherwise.
    TrainingCardDataContainer(const ::Config::InventoryItemExtensions::PlayerConfigRecord& config, std::string guid,
                              CardRarity rarity, TrainingCardType trainingCardType);

    const std::string& GUID() const noexcept override { return guid_; }
    CardRarity Rarity() const noexcept override { return rarity_; }
    CardType GetCardType() const noexcept override { return CardType::TRAINING; }
    TrainingCardType GetTrainingCardType() const noexcept { return trainingCardType_; }
    // Never null.
    const RoleList& TrainedRoles() const noexcept { return trainedRoles_; }

    bool Equals(const ICardDataContainer& other) const override;
    std::uint32_t Hash() const override;
    // By training card type, then rarity; stable.
    static std::vector<TrainingCardDataContainer> Sort(const std::vector<TrainingCardDataContainer>& cards);

private:
    std::string guid_;
    CardRarity rarity_{};
    TrainingCardType trainingCardType_{};
    RoleList trainedRoles_ = EMPTY_ROLE_LIST;
};

class SpecialAbilityAssignCardDataContainer final : public ICardDataContainer {
public:
    // Display and Level (the first configured level) of the ability's
    // definition; both stay empty when the definition (or all definitions)
    // or the levels are missing. A null ability raises ArgumentNullError.
    SpecialAbilityAssignCardDataContainer(const player::containers::PlayerConfigs& config, std::string guid,
                                          std::shared_ptr<const ::Message::Services::Player::SpecialAbility> ability);

    const std::string& GUID() const noexcept override { return guid_; }
    CardRarity Rarity() const noexcept override { return CardRarity::COMMON; }
    CardType GetCardType() const noexcept override { return CardType::SPECIAL_ABILITY_ASSIGN; }
    std::int32_t OneBaseLevel() const noexcept { return 1; }
    const std::optional<std::string>& AbilityIdentifier() const noexcept { return abilityIdentifier_; }
    SpecialAbilityType AbilityType() const noexcept { return abilityType_; }
    const player::containers::SpecialAbilityDisplayDataContainer& Display() const noexcept { return display_; }
    const player::containers::SpecialAbilityLevelDataContainer& Level() const noexcept { return level_; }

    // The slot is claimed and empty, and no claimed slot already holds an
    // ability of this card's identifier. A claimed slot without claimed data
    // (its ability missing from the definitions) is not usable. An index
    // outside the list logs an error and answers false.
    bool UsableOn(const std::vector<player::containers::SpecialAbilityDataContainer>& slots,
                  std::int32_t slotIndex) const;

    bool Equals(const ICardDataContainer& other) const override;
    std::uint32_t Hash() const override;
    // By ability type, then identifier; stable.
    static std::vector<SpecialAbilityAssignCardDataContainer> Sort(
        const std::vector<SpecialAbilityAssignCardDataContainer>& cards);

private:
    std::string guid_;
    std::optional<std::string> abilityIdentifier_;
    SpecialAbilityType abilityType_;
    player::containers::SpecialAbilityDisplayDataContainer display_;
    player::containers::SpecialAbilityLevelDataContainer level_;
};

class SpecialAbilityUpgradeCardDataContainer final : public ICardDataContainer {
public:
    // Display is the configured level at the rarity's index (COMMON the
    // second); empty when there is no such level.
    SpecialAbilityUpgradeCardDataContainer(const player::containers::PlayerConfigs& config, std::string guid,
                                           CardRarity rarity);

    const std::string& GUID() const noexcept override { return guid_; }
    CardRarity Rarity() const noexcept override { return rarity_; }
    CardType GetCardType() const noexcept override { return CardType::SPECIAL_ABILITY_UPGRADE; }
    std::int32_t OneBasedLevel() const noexcept { return static_cast<std::int32_t>(rarity_) + 1; }
    const player::containers::SpecialAbilityLevelDisplayDataContainer& Display() const noexcept { return display_; }

    // The slot is claimed, its ability can be upgraded and its (zero-based)
    // level is below the rarity's number less one. An index outside the
    // list logs an error and answers false.
    bool UsableOn(const std::vector<player::containers::SpecialAbilityDataContainer>& slots,
                  std::int32_t slotIndex) const;

    bool Equals(const ICardDataContainer& other) const override;
    std::uint32_t Hash() const override;
    // By rarity; stable.
    static std::vector<SpecialAbilityUpgradeCardDataContainer> Sort(
        const std::vector<SpecialAbilityUpgradeCardDataContainer>& cards);

private:
    std::string guid_;
    CardRarity rarity_;
    player::containers::SpecialAbilityLevelDisplayDataContainer display_;
};

class DraftCardDataContainer final : public ICardDataContainer {
public:
    DraftCardDataContainer(std::string guid, DraftCardType draftCardType, CardRarity rarity)
        : guid_(std::move(guid)), rarity_(rarity), draftCardType_(draftCardType) {}

    const std::string& GUID() const noexcept override { return guid_; }
    CardRarity Rarity() const noexcept override { return rarity_; }
    CardType GetCardType() const noexcept override { return CardType::DRAFT; }
    DraftCardType GetDraftCardType() const noexcept { return draftCardType_; }

    bool Equals(const ICardDataContainer& other) const override;
    std::uint32_t Hash() const override;
    // By draft card type, then rarity; stable.
    static std::vector<DraftCardDataContainer> Sort(const std::vector<DraftCardDataContainer>& cards);

private:
    std::string guid_;
    CardRarity rarity_;
    DraftCardType draftCardType_;
};

// Coins or cash a pack gives; no GUID, rarity or card type of its own.
class CurrencyCardDataContainer final : public ICardDataContainer {
public:
    CurrencyCardDataContainer(GameCurrencyType currencyCardType, std::int64_t amount)
        : currencyCardType_(currencyCardType), amount_(amount) {}

    const std::string& GUID() const noexcept override;
    CardRarity Rarity() const noexcept override { return CardRarity::DEFAULT; }
    CardType GetCardType() const noexcept override { return CardType::DEFAULT; }
    GameCurrencyType CurrencyCardType() const noexcept { return currencyCardType_; }
    std::int64_t Amount() const noexcept { return amount_; }

    bool Equals(const ICardDataContainer& other) const override;
    std::uint32_t Hash() const override;

private:
    GameCurrencyType currencyCardType_;
    std::int64_t amount_;
};

// A player a pack gives; equal to another of the same player.
class PlayerCardDataContainer final : public ICardDataContainer {
public:
    using SkillMap = std::map<SkillType, player::containers::SkillDataContainer>;

    PlayerCardDataContainer(player::containers::PlayerDataContainer player, SkillMap skills)
        : player_(std::move(player)), skills_(std::move(skills)) {}

    const std::string& GUID() const noexcept override;
    CardRarity Rarity() const noexcept override { return CardRarity::DEFAULT; }
    CardType GetCardType() const noexcept override { return CardType::DEFAULT; }
    const player::containers::PlayerDataContainer& Player() const noexcept { return player_; }
    const SkillMap& Skills() const noexcept { return skills_; }

    bool Equals(const ICardDataContainer& other) const override;
    std::uint32_t Hash() const override;

private:
    player::containers::PlayerDataContainer player_;
    SkillMap skills_;
};

}  // namespace client_data::inventory
