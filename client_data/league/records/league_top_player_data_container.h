#pragma once
// The best players of a league in one category: one row per player with his
// team's jersey, his comfortable positions, his skill with its tier and his
// value in the category, and the category's bonus coins.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/skill_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/player.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team.h"

namespace client_data::league {

using PlayerConfigRecord = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

class LeagueTopPlayerEntryDataContainer {
public:
    using Nationality = ::Enum::Services::Player::Nationality;
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    using Category = ::Enum::Services::Player::SeasonRecordsLeaderboardType;

    LeagueTopPlayerEntryDataContainer() = default;
    // The player's row: skill = the current role's average truncated to a
    // whole number; positions with comfort GOOD; the category's value from
    // the league records of the first season group (0 without them); his own
    // when his Owner is the signed-in user.
    LeagueTopPlayerEntryDataContainer(const PlayerConfigRecord& config,
                                      const std::shared_ptr<const ::Message::Services::Player::PlayerResponse>& player,
                                      const std::shared_ptr<const ::Message::Services::Team::JerseyData>& jersey,
                                      std::optional<std::string> teamName, Category category);
    // The plain form carries no owner, so the row is never the user's own.
    LeagueTopPlayerEntryDataContainer(const PlayerConfigRecord& config, team::containers::TeamJerseyDataContainer jersey,
                                      std::int32_t jerseyNumber, std::optional<std::string> firstName,
                                      std::optional<std::string> lastName, std::optional<std::string> teamName,
                                      Nationality nationality, std::vector<SidedPlayingPosition> playingPositions,
                                      std::int32_t averageSkill, float topPlayerValue, std::optional<std::string> guid);

    const std::optional<std::string>& GUID() const noexcept { return guid_; }
    const team::containers::TeamJerseyDataContainer& Jersey() const noexcept { return jersey_; }
    std::int32_t JerseyNumber() const noexcept { return jerseyNumber_; }
    const std::optional<std::string>& FirstName() const noexcept { return firstName_; }
    const std::optional<std::string>& LastName() const noexcept { return lastName_; }
    const std::optional<std::string>& TeamName() const noexcept { return teamName_; }
    Nationality PlayerNationality() const noexcept { return nationality_; }
    const std::vector<SidedPlayingPosition>& PlayingPositions() const noexcept { return playingPositions_; }
    float TopPlayerValue() const noexcept { return topPlayerValue_; }
    const player::containers::AverageSkillDataContainer& AverageSkill() const noexcept { return averageSkill_; }
    const player::containers::SkillTierDataContainer& SkillTier() const noexcept { return skillTier_; }
    bool IsMyPlayer() const noexcept { return isMyPlayer_; }

private:
    void SetSkill(const PlayerConfigRecord& config, std::int32_t skill);

    std::optional<std::string> guid_;
    team::containers::TeamJerseyDataContainer jersey_;
    std::int32_t jerseyNumber_ = 0;
    std::optional<std::string> firstName_;
    std::optional<std::string> lastName_;
    std::optional<std::string> teamName_;
    Nationality nationality_{};
    std::vector<SidedPlayingPosition> playingPositions_;
    float topPlayerValue_ = 0;
    player::containers::AverageSkillDataContainer averageSkill_;
    player::containers::SkillTierDataContainer skillTier_;
    bool isMyPlayer_ = false;
};

class LeagueTopPlayerCategoryDataContainer {
public:
    using EntryList = std::shared_ptr<const std::vector<LeagueTopPlayerEntryDataContainer>>;

    LeagueTopPlayerCategoryDataContainer() = default;
    LeagueTopPlayerCategoryDataContainer(std::int32_t bonusCoins, EntryList top5Players)
        : bonusCoins_(bonusCoins), top5Players_(std::move(top5Players)) {}

    std::int32_t BonusCoins() const noexcept { return bonusCoins_; }
    const EntryList& Top5Players() const noexcept { return top5Players_; }

private:
    std::int32_t bonusCoins_ = 0;
    EntryList top5Players_;
};

}  // namespace client_data::league
