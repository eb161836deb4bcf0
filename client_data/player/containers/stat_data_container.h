#pragma once
// The statistics record of a player (of one kind of records or of one
// season) and the match-rating history. Plain values, built once; copies
// share the lists and the skill map.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "network/core/enums/player.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/records.h"
#include "network/messages/team/team_response.h"

namespace client_data::player::containers {

using PlayerRecords = ::Message::Services::Player::PlayerRecords;

class PlayerStatDataContainer {
public:
    using StatusEffectList = std::shared_ptr<const std::vector<StatusEffectDataContainer>>;
    using TeamNames = std::shared_ptr<const std::vector<std::string>>;
    using SkillMap = std::shared_ptr<const std::map<SkillType, SkillDataContainer>>;

    PlayerStatDataContainer() = default;
    // The counts come from `records` (absent: ArgumentNullError), which is
    // not kept. Absent status effects or teams give empty lists, absent
    // skills an empty map.
    PlayerStatDataContainer(std::string guid, std::string firstName, std::string lastName, bool isAcademyPlayer,
                            SidedPlayingPositions playingPositions, Nationality nationality,
                            AverageSkillDataContainer averageSkillValue, StatusEffectList statusEffects,
                            const std::shared_ptr<const PlayerRecords>& records, std::int32_t age, float height,
                            float weight, std::int32_t matchesLeft, PlayerContractType contractType,
                            std::int32_t contractLength, std::int64_t value, std::int64_t salary,
                            TeamNames teamsPlayedFor, std::int32_t season, SkillMap skills);

    const std::string& GUID() const noexcept { return guid_; }
    const std::string& FirstName() const noexcept { return firstName_; }
    const std::string& LastName() const noexcept { return lastName_; }
    bool IsAcademyPlayer() const noexcept { return isAcademyPlayer_; }
    const SidedPlayingPositions& PlayingPositions() const noexcept { return playingPositions_; }
    Nationality GetNationality() const noexcept { return nationality_; }
    const AverageSkillDataContainer& AverageSkillValue() const noexcept { return averageSkillValue_; }
    const StatusEffectList& StatusEffects() const noexcept { return statusEffects_; }
    float Height() const noexcept { return height_; }
    float Weight() const noexcept { return weight_; }
    std::int32_t GamesPlayed() const noexcept { return gamesPlayed_; }
    std::int32_t Saves() const noexcept { return saves_; }
    std::int32_t Concedes() const noexcept { return concedes_; }
    // Whole percent of shots saved, truncated.
    std::int32_t SavePercent() const noexcept { return savePercent_; }
    std::int32_t Goals() const noexcept { return goals_; }
    std::int32_t Assists() const noexcept { return assists_; }
    std::int32_t TotalPoints() const noexcept { return totalPoints_; }
    // The average rating to one place, half to even.
    float Rating() const noexcept { return rating_; }
    std::int32_t Age() const noexcept { return age_; }
    std::int32_t MatchesLeft() const noexcept { return matchesLeft_; }
    PlayerContractType ContractType() const noexcept { return contractType_; }
    std::int32_t ContractLength() const noexcept { return contractLength_; }
    std::int64_t Value() const noexcept { return value_; }
    std::int64_t Salary() const noexcept { return salary_; }
    std::int32_t Season() const noexcept { return season_; }
    // Newest first.
    const TeamNames& TeamsPlayedFor() const noexcept { return teamsPlayedFor_; }
    const SkillMap& Skills() const noexcept { return skills_; }

private:
    std::string guid_;
    std::string firstName_;
    std::string lastName_;
    bool isAcademyPlayer_ = false;
    SidedPlayingPositions playingPositions_;
    Nationality nationality_{};
    AverageSkillDataContainer averageSkillValue_;
    StatusEffectList statusEffects_;
    float height_ = 0;
    float weight_ = 0;
    std::int32_t gamesPlayed_ = 0;
    std::int32_t saves_ = 0;
    std::int32_t concedes_ = 0;
    std::int32_t savePercent_ = 0;
    std::int32_t goals_ = 0;
    std::int32_t assists_ = 0;
    std::int32_t totalPoints_ = 0;
    float rating_ = 0;
    std::int32_t age_ = 0;
    std::int32_t matchesLeft_ = 0;
    PlayerContractType contractType_ = PlayerContractType::FREE;
    std::int32_t contractLength_ = 0;
    std::int64_t value_ = 0;
    std::int64_t salary_ = 0;
    std::int32_t season_ = 0;
    TeamNames teamsPlayedFor_;
    SkillMap skills_;
};

// One match of the rating history.
class PlayerRatingHistoryEntryDataContainer {
public:
    enum class EntryType : std::int32_t {
        NOT_PARTICIPATING = 0,
        BENCHED = 1,
        RATED = 2,
    };
    using RatingEntry = ::Message::Services::Player::PlayerRatingHistoryEntry;
    using TeamResponse = ::Message::Services::Team::TeamResponse;

    PlayerRatingHistoryEntryDataContainer() = default;
    // Against `opposingTeam` (absent: ArgumentNullError); without `entry` the
    // player did not take part. Unrated entries take the unrated colour, a
    // rating the colour of the first tier at or below it (none without).
    PlayerRatingHistoryEntryDataContainer(const common::swizzle::Swizzle<PlayerDocument>& config,
                                          const std::shared_ptr<const TeamResponse>& opposingTeam,
                                          const std::shared_ptr<const RatingEntry>& entry);
    // The entry as given, for views and their tests.
    PlayerRatingHistoryEntryDataContainer(EntryType type, float rating, std::string opposingTeamName,
                                          std::optional<std::string> color)
        : type_(type), rating_(rating), opposingTeamName_(std::move(opposingTeamName)), color_(std::move(color)) {}

    EntryType Type() const noexcept { return type_; }
    float Rating() const noexcept { return rating_; }
    const std::string& OpposingTeamName() const noexcept { return opposingTeamName_; }
    const std::optional<std::string>& Color() const noexcept { return color_; }

private:
    EntryType type_ = EntryType::NOT_PARTICIPATING;
    float rating_ = 0;
    std::string opposingTeamName_;
    std::optional<std::string> color_;
};

class PlayerRatingHistoryDataContainer {
public:
    using EntryList = std::shared_ptr<const std::vector<PlayerRatingHistoryEntryDataContainer>>;

    PlayerRatingHistoryDataContainer() = default;
    PlayerRatingHistoryDataContainer(EntryList entries, std::int32_t maxEntries)
        : entries_(std::move(entries)), maxEntries_(maxEntries) {}

    const EntryList& Entries() const noexcept { return entries_; }
    // How many entries the screen shows.
    std::int32_t MaxEntries() const noexcept { return maxEntries_; }

private:
    EntryList entries_;
    std::int32_t maxEntries_ = 0;
};

}  // namespace client_data::player::containers
