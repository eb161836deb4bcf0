/*
 * Answers the player views from plain public fields: a test writes a field and the matching
 * override hands it back, so nothing is worked out from a player record or a config document. Two
 * answers are more than a read-back: being external follows from the external id, and the per-slot
 * skill and tier queries give the same result for every slot. TierOf builds a container with a
 * single tier that a test can assign to the tier field.
 */
#pragma once
// A player as the player views read it (every member settable), and skill
// tiers of given colours, for the view tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/skill_data_container.h"
#include "testing/player_data/player_config.h"

namespace test_kit::player_data {

// Getters that return a const reference point straight at the public fields, so a reference kept
// by a view sees later writes to the field and must not outlive this object.
class PlayerView final : public ::client_data::player::containers::IPlayerData {
public:
    using AverageSkillDataContainer = ::client_data::player::containers::AverageSkillDataContainer;
    using SkillTierDataContainer = ::client_data::player::containers::SkillTierDataContainer;
    using SidedPlayingPositions = ::client_data::player::containers::SidedPlayingPositions;
    using SidedPlayingPosition = ::client_data::player::containers::SidedPlayingPosition;
    using FormationSlot = ::client_data::player::containers::FormationSlot;
    using Nationality = ::client_data::player::containers::Nationality;

    std::string guid = "player-1";
    std::string firstName = "Ada";
    std::string lastName = "Lovelace";
    Nationality nationality{};
    std::int32_t energy = 100;
    std::int32_t morale = 100;
    float rating = 0;
    std::optional<std::string> ratingColor;
    std::int32_t jerseyNumber = 0;
    bool academy = false;
    bool injured = false;
    bool listed = false;
    // Decides IsExternalPlayer on its own: any text here makes the player external, while a set
    // image or collection with an empty id does not.
    std::string externalId;
    std::string externalImage;
    std::string externalCollection;
    SidedPlayingPositions positions;
    SidedPlayingPositions suboptimalPositions;
    FormationSlot slot = FormationSlot::NONE;
    AverageSkillDataContainer averageSkill;
    SkillTierDataContainer tier;

    // Puts the list in a new shared const vector, so each call replaces the whole list and code
    // still holding the earlier one keeps it unchanged. The suboptimal positions have no such
    // setter and are assigned directly.
    void SetPositions(std::vector<SidedPlayingPosition> list) {
        positions = std::make_shared<const std::vector<SidedPlayingPosition>>(std::move(list));
    }

    const std::string& GUID() const override { return guid; }
    const std::string& FirstName() const override { return firstName; }
    const std::string& LastName() const override { return lastName; }
    Nationality GetNationality() const override { return nationality; }
    std::int32_t Energy() const override { return energy; }
    std::int32_t Morale() const override { return morale; }
    float Rating() const override { return rating; }
    const std::optional<std::string>& RatingColor() const override { return ratingColor; }
    std::int32_t JerseyNumber() const override { return jerseyNumber; }
    bool IsAcademyPlayer() const override { return academy; }
    bool IsInjured() const override { return injured; }
    bool IsListed() const override { return listed; }
    bool IsExternalPlayer() const override { return !externalId.empty(); }
    const std::string& ExternalId() const override { return externalId; }
    const std::string& ExternalImage() const override { return externalImage; }
    const std::string& ExternalCollection() const override { return externalCollection; }
    const SidedPlayingPositions& PlayingPositions() const override { return positions; }
    const SidedPlayingPositions& SuboptimalPlayingPositions() const override { return suboptimalPositions; }
    FormationSlot TeamFormationSlot() const override { return slot; }
    AverageSkillDataContainer AverageSkill() const override { return averageSkill; }
    SkillTierDataContainer SkillTier() const override { return tier; }
    // The slot is left unnamed because it plays no part; a test that needs skills to differ by
    // slot can't get that from this class.
    AverageSkillDataContainer GetAverageSkillAtSlot(FormationSlot) const override { return averageSkill; }
    SkillTierDataContainer GetSkillTierAtSlot(FormationSlot) const override { return tier; }
};

// A tier with that profile gradient and border colour.
inline ::client_data::player::containers::SkillTierDataContainer TierOf(std::string start, std::string end,
                                                                      std::string border) {
    auto tiers = std::make_shared<std::vector<std::shared_ptr<::Config::SkillTierValues>>>();
    auto tier = std::make_shared<::Config::SkillTierValues>();
    // Only the threshold, the gradient and the border are set, and a view that reads more of the
    // tier finds defaults. The threshold of 0 lies below the 50 given to the container.
    tier->SkillThreshold = 0;
    tier->ProfileBackgroundColor = Gradient(std::move(start), std::move(end));
    tier->ProfileBorderColor = std::move(border);
    tiers->push_back(std::move(tier));
    return ::client_data::player::containers::SkillTierDataContainer(tiers, 50);
}

}  // namespace test_kit::player_data
