#pragma once
// A player as the transfer market shows him: from an auction's or a signed
// scout result's snapshot, or from a full player record of a player outside
// the user's squad. Also the player record the player views read for such a
// player. A plain value; the lists are shared by copies and never change.
//
// An absent document, document section or nested record that is read raises
// ArgumentNullError naming it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/ability_slot_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/skill_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_response.h"

namespace client_data::transfer {

using TranslationMap = player::containers::TranslationMap;
using LeagueDocument = player::containers::LeagueDocument;
using PlayerDocument = player::containers::PlayerDocument;
using ClubDocument = player::containers::ClubDocument;
using PlayerAuctionValues = ::Message::Services::Player::PlayerAuctionValues;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using TransferDetailsConfigs = common::swizzle::Swizzle<TranslationMap, LeagueDocument, PlayerDocument>;
using ContractExtendOptionList =
    std::shared_ptr<const std::vector<player::containers::PlayerContractExtendOptionDataContainer>>;
using SpecialAbilityList = std::shared_ptr<const std::vector<player::containers::SpecialAbilityDataContainer>>;
using SkillValueList = std::shared_ptr<const std::vector<float>>;

class TransferPlayerDetailsDataContainer final : public player::containers::IPlayerData {
public:
    using AverageSkillDataContainer = player::containers::AverageSkillDataContainer;
    using SkillTierDataContainer = player::containers::SkillTierDataContainer;
    using PlayerPotentialRangeDataContainer = player::containers::PlayerPotentialRangeDataContainer;
    using Nationality = player::containers::Nationality;
    using FormationSlot = player::containers::FormationSlot;
    using SidedPlayingPositions = player::containers::SidedPlayingPositions;

    TransferPlayerDetailsDataContainer() = default;
    // From a snapshot: unrated (-1, the unrated tier's colour), no energy or
    // morale, never an academy player; the average skill is the snapshot's.
    TransferPlayerDetailsDataContainer(const TransferDetailsConfigs& config, const PlayerAuctionValues& response);
    // From a full record: the average skill is the main position's average
    // truncated to a whole number.
    TransferPlayerDetailsDataContainer(const TransferDetailsConfigs& config,
                                       const std::shared_ptr<const PlayerResponse>& response);

    // One option per configured renewal length, in configured order.
    static ContractExtendOptionList CreateContractExtendOptions(const player::containers::ContractOptionConfigs& config,
                                                             std::int32_t dailySalary);

    const std::string& GUID() const override { return guid_; }
    const std::string& TeamGUID() const noexcept { return teamGuid_; }
    const std::string& FirstName() const override { return firstName_; }
    const std::string& LastName() const override { return lastName_; }
    Nationality GetNationality() const override { return nationality_; }
    std::int32_t JerseyNumber() const override { return jerseyNumber_; }
    const SidedPlayingPositions& PlayingPositions() const override { return playingPositions_; }
    std::int32_t Age() const noexcept { return age_; }
    std::int32_t DailySalary() const noexcept { return dailySalary_; }
    const ContractExtendOptionList& ContractExtendOptions() const noexcept { return contractExtendOptions_; }
    const PlayerPotentialRangeDataContainer& PotentialSkillRange() const noexcept { return potentialSkillRange_; }
    // Never null.
    const SpecialAbilityList& SpecialAbilities() const noexcept { return specialAbilities_; }
    std::int32_t Energy() const override { return energy_; }
    std::int32_t Morale() const override { return morale_; }
    float Rating() const override { return rating_; }
    const std::optional<std::string>& RatingColor() const override { return ratingColor_; }
    bool IsAcademyPlayer() const override { return isAcademyPlayer_; }
    // Always empty: market players come from no outside collection.
    const std::string& ExternalId() const override { return external_; }
    const std::string& ExternalImage() const override { return external_; }
    const std::string& ExternalCollection() const override { return external_; }
    const SkillValueList& SkillValues() const noexcept { return skillValues_; }
    AverageSkillDataContainer AverageSkill() const override { return averageSkill_; }
    SkillTierDataContainer SkillTier() const override { return skillTier_; }

    bool IsExternalPlayer() const override { return false; }
    bool IsInjured() const override { return false; }
    bool IsListed() const override { return true; }
    // Always null.
    const SidedPlayingPositions& SuboptimalPlayingPositions() const override { return noPositions_; }
    FormationSlot TeamFormationSlot() const override { return FormationSlot::NONE; }
    AverageSkillDataContainer GetAverageSkillAtSlot(FormationSlot) const override { return averageSkill_; }
    SkillTierDataContainer GetSkillTierAtSlot(FormationSlot) const override { return skillTier_; }

private:
    template <class Record>
    void CopyIdentity(const Record& response);

    std::string guid_;
    std::string teamGuid_;
    std::string firstName_;
    std::string lastName_;
    Nationality nationality_{};
    std::int32_t jerseyNumber_ = 0;
    SidedPlayingPositions playingPositions_;
    std::int32_t age_ = 0;
    std::int32_t dailySalary_ = 0;
    ContractExtendOptionList contractExtendOptions_;
    PlayerPotentialRangeDataContainer potentialSkillRange_;
    SpecialAbilityList specialAbilities_ = std::make_shared<const std::vector<player::containers::SpecialAbilityDataContainer>>();
    std::int32_t energy_ = 0;
    std::int32_t morale_ = 0;
    float rating_ = -1;
    std::optional<std::string> ratingColor_;
    bool isAcademyPlayer_ = false;
    std::string external_;
    SkillValueList skillValues_;
    AverageSkillDataContainer averageSkill_;
    SkillTierDataContainer skillTier_;
    SidedPlayingPositions noPositions_;
};

}  // namespace client_data::transfer
