#pragma once
// The player record every screen and every other data area sees: built once
// from the cached service record, the configuration, the regenerated energy,
// the scout flag and the loan, and never changed afterwards (but for the two
// setters its maker may use before handing it on). Copies share the lists,
// maps and the position-average function, none of which ever changes.
//
// Threads: built on a worker, read anywhere; the position-average function
// reads only the record and document it captured and may run on any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/ability_slot_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/player/containers/trait_data_container.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "common/reflection/type_info.h"
#include "network/core/enums/player.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "platform/time/date_time.h"

namespace client_data::player::containers {

using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
using PlayingPosition = ::Enum::Services::Player::PlayingPosition;
using SidePreference = ::Enum::Services::Player::SidePreference;
using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;
using Role = ::Enum::Services::Player::Role;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using StatusEffectData = ::Message::Services::Player::StatusEffectData;

// One status effect and the device-clock moment it ends.
class StatusEffectDataContainer {
public:
    // INJURED, ending at the minimum time: what an uninjured player's Injury gives.
    StatusEffectDataContainer() = default;
    // The end converted from server time to the device clock.
    explicit StatusEffectDataContainer(const StatusEffectData& effect);
    // The end stored as it is.
    StatusEffectDataContainer(PlayerStatusEffect statusEffectType, platform::time::DateTime duration)
        : statusEffectType_(statusEffectType), duration_(duration) {}

    // One container per effect, in order; an absent list gives none, an
    // absent element raises ArgumentNullError.
    static std::vector<StatusEffectDataContainer> CreateMany(
        const common::reflection::Array<std::shared_ptr<StatusEffectData>>& effects);

    PlayerStatusEffect StatusEffectType() const noexcept { return statusEffectType_; }
    platform::time::DateTime Duration() const noexcept { return duration_; }

private:
    PlayerStatusEffect statusEffectType_ = PlayerStatusEffect::INJURED;
    platform::time::DateTime duration_;
};

class PlayerDataContainer final : public IPlayerData {
public:
    using PositionAverageFunction = std::function<AverageSkillDataContainer(SidedPlayingPosition)>;
    using StatusEffectMap = std::shared_ptr<const std::map<PlayerStatusEffect, StatusEffectDataContainer>>;
    using SpecialAbilityList = std::shared_ptr<const std::vector<SpecialAbilityDataContainer>>;
    using TraitList = std::shared_ptr<const std::vector<PlayerTraitLevelDataContainer>>;
    using SpecialFormationSlots = std::shared_ptr<const std::vector<SpecialFormationSlot>>;

    // The empty record of a failed read: every field zero, none or false; a
    // slot's average is the default record.
    PlayerDataContainer() = default;
    // From the record with its skills, traits and status effects (any of them
    // absent raises ArgumentError) and a document with the skill, tier,
    // analysis, trait, position and rating sections (InvalidOperationError
    // without). `energy` is the regenerated fraction. Of several status
    // effects of one kind the first is kept.
    PlayerDataContainer(const PlayerContainerConfigs& config, std::shared_ptr<const PlayerResponse> response,
                        float energy, bool hasScoutReservation, transfer::loans::PlayerLoanDataContainer playerLoanData);

    // ---- fields ----
    const std::string& GUID() const override { return guid_; }
    const std::string& OwnerGUID() const noexcept { return ownerGuid_; }
    const std::string& FirstName() const override { return firstName_; }
    const std::string& LastName() const override { return lastName_; }
    std::int32_t JerseyNumber() const override { return jerseyNumber_; }
    Nationality GetNationality() const override { return nationality_; }
    std::int32_t Age() const noexcept { return age_; }
    float Height() const noexcept { return height_; }
    float Weight() const noexcept { return weight_; }
    std::int32_t Energy() const override { return energy_; }
    std::int32_t Morale() const override { return morale_; }
    // The lifetime rating average to one place, half to even; 0 without games.
    float Rating() const override { return rating_; }
    const std::optional<std::string>& RatingColor() const override { return ratingColor_; }
    const StatusEffectMap& StatusEffects() const noexcept { return statusEffects_; }
    // Slot indices 0, 1, 2, ... in record order.
    const SpecialAbilityList& SpecialAbilities() const noexcept { return specialAbilities_; }
    // One per configured trait type in display order, at the player's level or 0.
    const TraitList& PlayerTraits() const noexcept { return playerTraits_; }
    const PlayerPotentialRangeDataContainer& PotentialSkill() const noexcept { return potentialSkill_; }
    AverageSkillDataContainer AverageSkill() const override { return averageSkill_; }
    SkillTierDataContainer SkillTier() const override { return skillTier_; }
    const PositionAverageFunction& AverageSkillFromSidedPlayingPositionFunction() const noexcept {
        return positionAverage_;
    }
    void SetAverageSkillFromSidedPlayingPositionFunction(PositionAverageFunction function) {
        positionAverage_ = std::move(function);
    }
    std::int64_t CurrentSeasonalSalary() const noexcept { return currentSeasonalSalary_; }
    std::int64_t CurrentValue() const noexcept { return currentValue_; }
    SidePreference PreferredSide() const noexcept { return preferredSide_; }
    const SidedPlayingPositions& PlayingPositions() const override { return playingPositions_; }
    const SidedPlayingPositions& SuboptimalPlayingPositions() const override { return suboptimalPlayingPositions_; }
    PlayingPosition MainPlayingPosition() const noexcept { return mainPlayingPosition_; }
    FormationSlot TeamFormationSlot() const override { return teamFormationSlot_; }
    // Null when the record has none.
    const SpecialFormationSlots& GetSpecialFormationSlots() const noexcept { return specialFormationSlots_; }
    bool IsListed() const override { return isListed_; }
    const std::string& LoanGUID() const noexcept { return loanGuid_; }
    const transfer::loans::PlayerLoanDataContainer& LoanDataContainer() const noexcept { return loan_; }
    bool IsAcademyPlayer() const override { return isAcademyPlayer_; }
    // Whether the owner was the signed-in team when this record was built.
    bool IsMyPlayer() const noexcept { return isMyPlayer_; }
    bool HasRatingHistory() const noexcept { return hasRatingHistory_; }
    bool IsEventPlayer() const noexcept { return isEventPlayer_; }
    bool WaitingForConversion() const noexcept { return waitingForConversion_; }
    const std::string& ExternalId() const override { return externalId_; }
    const std::string& ExternalImage() const override { return externalImage_; }
    const std::string& ExternalCollection() const override { return externalCollection_; }
    const std::string& ExternalRef() const noexcept { return externalRef_; }
    std::int32_t MatchesLeft() const noexcept { return matchesLeft_; }
    bool HasScoutReservation() const noexcept { return hasScoutReservation_; }
    const SkillTierValuesList& StoredSkillTierValues() const noexcept { return storedSkillTierValues_; }
    void SetStoredSkillTierValues(SkillTierValuesList values) { storedSkillTierValues_ = std::move(values); }

    // ---- derived ----
    Role PreferredRole() const;
    // The position average at the slot's sided position; a slot off the
    // field (NONE, BENCH) gives the main position's average.
    AverageSkillDataContainer GetAverageSkillAtSlot(FormationSlot slot) const override;
    AverageSkillDataContainer AverageSkillAtAssignedSlot() const { return GetAverageSkillAtSlot(teamFormationSlot_); }
    SkillTierDataContainer GetSkillTierAtSlot(FormationSlot slot) const override;
    SkillTierDataContainer SkillTierAtAssignedSlot() const { return GetSkillTierAtSlot(teamFormationSlot_); }
    bool IsCaptain() const;
    // A loan id and a loan record that is offered or running.
    bool HasActiveLoan() const noexcept { return !loanGuid_.empty() && loan_.IsActive(); }
    // Not listed, owned by the signed-in team as of now, not on an active
    // loan, not an academy player.
    bool CanTransfer() const;
    bool IsInjured() const override { return statusEffects_ && statusEffects_->contains(PlayerStatusEffect::INJURED); }
    // The INJURED effect; the default record when there is none.
    StatusEffectDataContainer Injury() const;
    bool IsExternalPlayer() const override { return !externalId_.empty(); }
    // A scout reservation is identified by the player's id.
    const std::string& ScoutReservationId() const noexcept { return guid_; }

private:
    std::string guid_;
    std::string ownerGuid_;
    std::string firstName_;
    std::string lastName_;
    std::int32_t jerseyNumber_ = 0;
    Nationality nationality_{};
    std::int32_t age_ = 0;
    float height_ = 0;
    float weight_ = 0;
    std::int32_t energy_ = 0;
    std::int32_t morale_ = 0;
    float rating_ = 0;
    std::optional<std::string> ratingColor_;
    StatusEffectMap statusEffects_;
    SpecialAbilityList specialAbilities_;
    TraitList playerTraits_;
    PlayerPotentialRangeDataContainer potentialSkill_;
    AverageSkillDataContainer averageSkill_;
    SkillTierDataContainer skillTier_;
    PositionAverageFunction positionAverage_;
    std::int64_t currentSeasonalSalary_ = 0;
    std::int64_t currentValue_ = 0;
    SidePreference preferredSide_{};
    SidedPlayingPositions playingPositions_;
    SidedPlayingPositions suboptimalPlayingPositions_;
    PlayingPosition mainPlayingPosition_{};
    FormationSlot teamFormationSlot_{};
    SpecialFormationSlots specialFormationSlots_;
    bool isListed_ = false;
    std::string loanGuid_;
    transfer::loans::PlayerLoanDataContainer loan_;
    bool isAcademyPlayer_ = false;
    bool isMyPlayer_ = false;
    bool hasRatingHistory_ = false;
    bool isEventPlayer_ = false;
    bool waitingForConversion_ = false;
    std::string externalId_;
    std::string externalImage_;
    std::string externalCollection_;
    std::string externalRef_;
    std::int32_t matchesLeft_ = 0;
    bool hasScoutReservation_ = false;
    SkillTierValuesList storedSkillTierValues_;
};

// A player record with the player's skills by type.
class PlayerAndSkillsDataContainer {
public:
    using SkillMap = std::shared_ptr<const std::map<SkillType, SkillDataContainer>>;

    // The empty record: the empty player and no skills.
    PlayerAndSkillsDataContainer() = default;
    PlayerAndSkillsDataContainer(PlayerDataContainer player, SkillMap skills)
        : player_(std::move(player)), skills_(std::move(skills)) {}

    const PlayerDataContainer& Player() const noexcept { return player_; }
    const SkillMap& Skills() const noexcept { return skills_; }

private:
    PlayerDataContainer player_;
    SkillMap skills_;
};

}  // namespace client_data::player::containers
