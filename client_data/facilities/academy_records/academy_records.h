#pragma once
// The academy's value records for the academy screens: a player slot, the
// academy with its recruit lists, one recruit list, a recruit on a list and
// a player already in the academy. Built once from server records and the
// club and player documents; the lists are shared by copies and never change.
//
// An absent document, section or nested record that is read raises
// ArgumentNullError naming it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/skill_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "platform/time/date_time.h"

namespace client_data::facilities {

using ClubDocument = std::shared_ptr<const ::Config::ClubConfig>;
using PlayerDocument = std::shared_ptr<const ::Config::PlayerConfig>;
using AcademyFacility = std::shared_ptr<const ::Message::Services::Club::AcademyFacilityData>;
using DraftCardType = ::Enum::Services::InventoryItem::DraftCardType;
using SkillType = ::Enum::Services::Player::SkillType;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using PlayerContract = ::Message::Services::Player::PlayerContract;
using AcademyRecruitConfigs = common::swizzle::Swizzle<PlayerDocument, ClubDocument>;

// One academy player slot and the academy level from which it exists.
class AcademySlotDataContainer {
public:
    AcademySlotDataContainer() = default;
    AcademySlotDataContainer(std::int32_t unlockLevel, std::uint32_t currentLevel);

    bool Unlocked() const noexcept { return unlocked_; }
    std::int32_t UnlockLevel() const noexcept { return unlockLevel_; }

private:
    bool unlocked_ = false;
    std::int32_t unlockLevel_ = 0;
};

// One recruit list as the academy's current level sees it.
class AcademyRecruitListDataContainer {
public:
    AcademyRecruitListDataContainer() = default;
    // An index beyond the configured lists has no refresh time (the minimum
    // date-time) and costs DEFAULT cards; one that no level unlocks has the
    // highest level + 1. A configured list refreshing every 0 hours raises
    // ArgumentError.
    AcademyRecruitListDataContainer(std::uint32_t listIndex, const ClubDocument& config, const AcademyFacility& academy);

    std::uint32_t ListIndex() const noexcept { return listIndex_; }
    // Server clock: the end of the list's current refresh period.
    platform::time::DateTime RefreshTime() const noexcept { return refreshTime_; }
    std::uint32_t UnlockLevel() const noexcept { return unlockLevel_; }
    bool IsUnlocked() const noexcept { return isUnlocked_; }
    DraftCardType AlternateCost() const noexcept { return alternateCost_; }

private:
    std::uint32_t listIndex_ = 0;
    platform::time::DateTime refreshTime_;
    std::uint32_t unlockLevel_ = 0;
    bool isUnlocked_ = false;
    DraftCardType alternateCost_ = DraftCardType::DEFAULT;
};

using RecruitListMap = std::shared_ptr<const std::map<std::uint32_t, AcademyRecruitListDataContainer>>;

class AcademyInfoDataContainer {
public:
    AcademyInfoDataContainer() = default;
    AcademyInfoDataContainer(std::int32_t maxPlayers, RecruitListMap recruitLists)
        : maxPlayers_(maxPlayers), recruitLists_(std::move(recruitLists)) {}

    std::int32_t MaxPlayers() const noexcept { return maxPlayers_; }
    // May be null.
    const RecruitListMap& RecruitLists() const noexcept { return recruitLists_; }

    // The list at `listIndex`; false with an empty record when there is none.
    bool TryGetRecruitList(std::uint32_t listIndex, AcademyRecruitListDataContainer& recruitList) const;
    // In list-index order; empty without a map.
    std::vector<AcademyRecruitListDataContainer> GetRecruitLists() const;

private:
    std::int32_t maxPlayers_ = 0;
    RecruitListMap recruitLists_;
};

// A young player on a recruit list.
class AcademyRecruitDataContainer final : public player::containers::IPlayerData {
public:
    using AverageSkillDataContainer = player::containers::AverageSkillDataContainer;
    using SkillTierDataContainer = player::containers::SkillTierDataContainer;
    using PlayerPotentialRangeDataContainer = player::containers::PlayerPotentialRangeDataContainer;
    using Nationality = player::containers::Nationality;
    using FormationSlot = player::containers::FormationSlot;
    using SidedPlayingPositions = player::containers::SidedPlayingPositions;

    AcademyRecruitDataContainer() = default;
    // `oldestContract` is the player's first contract, none when he never
    // had one (only then can he be recruited); `newOwnerName` the name of the
    // team owning it. The coin cost is the configured curve at the number of
    // analysed skills, truncated into the int range (NaN gives 0).
    AcademyRecruitDataContainer(const AcademyRecruitConfigs& config, const std::shared_ptr<const PlayerResponse>& response,
                                const std::shared_ptr<const PlayerContract>& oldestContract,
                                const std::optional<std::string>& newOwnerName);

    const std::string& GUID() const override { return guid_; }
    bool CanBeRecruited() const noexcept { return canBeRecruited_; }
    const std::string& FirstName() const override { return firstName_; }
    const std::string& LastName() const override { return lastName_; }
    Nationality GetNationality() const override { return nationality_; }
    std::int32_t Age() const noexcept { return age_; }
    std::int32_t ViewCount() const noexcept { return viewCount_; }
    std::int32_t Cost() const noexcept { return cost_; }
    const PlayerPotentialRangeDataContainer& PotentialSkillRange() const noexcept { return potentialSkillRange_; }
    const SidedPlayingPositions& PlayingPositions() const override { return playingPositions_; }
    SkillTierDataContainer SkillTier() const override { return skillTier_; }
    // Empty when no team owns the oldest contract.
    const std::string& NewOwnerName() const noexcept { return newOwnerName_; }
    const std::string& ExternalId() const override { return externalId_; }
    const std::string& ExternalImage() const override { return externalImage_; }
    const std::string& ExternalCollection() const override { return externalCollection_; }
    std::int32_t Energy() const override { return 0; }
    std::int32_t Morale() const override { return 0; }
    float Rating() const override { return -1; }
    const std::optional<std::string>& RatingColor() const override { return ratingColor_; }
    std::int32_t JerseyNumber() const override { return jerseyNumber_; }
    bool IsAcademyPlayer() const override { return true; }
    bool IsInjured() const override { return false; }
    bool IsListed() const override { return false; }
    AverageSkillDataContainer AverageSkill() const override { return averageSkill_; }
    // The first highest skill in the player's order; STAMINA without skills.
    SkillType TopSkillType() const noexcept { return topSkillType_; }

    bool IsExternalPlayer() const override { return !externalId_.empty(); }
    // Always null.
    const SidedPlayingPositions& SuboptimalPlayingPositions() const override { return noPositions_; }
    FormationSlot TeamFormationSlot() const override { return FormationSlot::NONE; }
    AverageSkillDataContainer GetAverageSkillAtSlot(FormationSlot) const override { return averageSkill_; }
    SkillTierDataContainer GetSkillTierAtSlot(FormationSlot) const override { return skillTier_; }

private:
    std::string guid_;
    bool canBeRecruited_ = false;
    std::string firstName_;
    std::string lastName_;
    Nationality nationality_{};
    std::int32_t age_ = 0;
    std::int32_t viewCount_ = 0;
    std::int32_t cost_ = 0;
    PlayerPotentialRangeDataContainer potentialSkillRange_;
    SidedPlayingPositions playingPositions_;
    SkillTierDataContainer skillTier_;
    std::string newOwnerName_;
    std::string externalId_;
    std::string externalImage_;
    std::string externalCollection_;
    std::optional<std::string> ratingColor_;
    std::int32_t jerseyNumber_ = 0;
    AverageSkillDataContainer averageSkill_;
    SkillType topSkillType_ = SkillType::STAMINA;
    SidedPlayingPositions noPositions_;
};

// A player already in the academy.
class AcademyEntryDataContainer {
public:
    using AverageSkillDataContainer = player::containers::AverageSkillDataContainer;
    using SkillTierDataContainer = player::containers::SkillTierDataContainer;
    using PlayerPotentialRangeDataContainer = player::containers::PlayerPotentialRangeDataContainer;
    using Nationality = player::containers::Nationality;
    using SidedPlayingPositions = player::containers::SidedPlayingPositions;

    AcademyEntryDataContainer() = default;
    // `playingPositions` as given; the average and tier of the whole-number
    // `averageSkill`.
    AcademyEntryDataContainer(const PlayerDocument& config, const std::shared_ptr<const PlayerResponse>& response,
                              SidedPlayingPositions playingPositions, std::int32_t averageSkill);

    const std::string& GUID() const noexcept { return guid_; }
    Nationality GetNationality() const noexcept { return nationality_; }
    const SidedPlayingPositions& PlayingPositions() const noexcept { return playingPositions_; }
    const AverageSkillDataContainer& AverageSkill() const noexcept { return averageSkill_; }
    const PlayerPotentialRangeDataContainer& PotentialSkillRange() const noexcept { return potentialSkillRange_; }
    const SkillTierDataContainer& SkillTier() const noexcept { return skillTier_; }
    const std::string& FirstName() const noexcept { return firstName_; }
    const std::string& LastName() const noexcept { return lastName_; }
    std::int32_t Age() const noexcept { return age_; }
    // Server clock: the current contract's end; the minimum date-time without one.
    platform::time::DateTime EndDate() const noexcept { return endDate_; }

private:
    std::string guid_;
    Nationality nationality_{};
    SidedPlayingPositions playingPositions_;
    AverageSkillDataContainer averageSkill_;
    PlayerPotentialRangeDataContainer potentialSkillRange_;
    SkillTierDataContainer skillTier_;
    std::string firstName_;
    std::string lastName_;
    std::int32_t age_ = 0;
    platform::time::DateTime endDate_;
};

}  // namespace client_data::facilities
