#pragma once
// The read interface every player-like record gives the views: the player
// record before a match, the live player during one, transfer details and
// academy recruits.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/skill_data_container.h"
#include "network/core/enums/player.h"

namespace client_data::player::containers {

using Nationality = ::Enum::Services::Player::Nationality;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
// Shared and never changed; null where a record has none.
using SidedPlayingPositions = std::shared_ptr<const std::vector<SidedPlayingPosition>>;

class IPlayerData {
public:
    virtual ~IPlayerData() = default;

    virtual const std::string& GUID() const = 0;
    virtual const std::string& FirstName() const = 0;
    virtual const std::string& LastName() const = 0;
    virtual Nationality GetNationality() const = 0;
    // Whole percentages, 0 to 100.
    virtual std::int32_t Energy() const = 0;
    virtual std::int32_t Morale() const = 0;
    virtual float Rating() const = 0;
    // A hexadecimal colour text; none without a fitting tier.
    virtual const std::optional<std::string>& RatingColor() const = 0;
    virtual std::int32_t JerseyNumber() const = 0;
    virtual bool IsAcademyPlayer() const = 0;
    virtual bool IsInjured() const = 0;
    virtual bool IsListed() const = 0;
    virtual bool IsExternalPlayer() const = 0;
    virtual const std::string& ExternalId() const = 0;
    virtual const std::string& ExternalImage() const = 0;
    virtual const std::string& ExternalCollection() const = 0;
    virtual const SidedPlayingPositions& PlayingPositions() const = 0;
    virtual const SidedPlayingPositions& SuboptimalPlayingPositions() const = 0;
    virtual FormationSlot TeamFormationSlot() const = 0;
    virtual AverageSkillDataContainer AverageSkill() const = 0;
    virtual SkillTierDataContainer SkillTier() const = 0;
    virtual AverageSkillDataContainer GetAverageSkillAtSlot(FormationSlot slot) const = 0;
    virtual SkillTierDataContainer GetSkillTierAtSlot(FormationSlot slot) const = 0;

protected:
    IPlayerData() = default;
    IPlayerData(const IPlayerData&) = default;
    IPlayerData& operator=(const IPlayerData&) = default;
};

}  // namespace client_data::player::containers
