/*
 * Holds two value types that are filled once by their constructors and then only read through
 * const getters. The fuller one derives its values from a team record and a list of owned cards,
 * while the short one takes finished values and stores them. Both can be default constructed, and
 * that empty state is what the team reads return beside a failing status. An empty id therefore
 * marks a container without a team.
 */
#pragma once
// The team records of the team, match and qualification screens that carry
// other areas' records: a team's identity with its look, records and chosen
// match cards, and the short team card with its average skill and league.
// They sit above the inventory and league display records, which use the
// team's look records themselves.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/containers/team_records_data_container.h"
#include "common/reflection/type_info.h"
#include "network/core/enums/player.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/team/team_response.h"
#include "platform/time/date_time.h"

namespace client_data::team::records {

using inventory::MatchCardDataContainer;

// The getters return references into the container, so they must not outlive it; copy a value that
// is needed longer.
class TeamDataContainer {
public:
    using Cards = common::reflection::Array<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>>;

    // The empty container.
    TeamDataContainer() = default;
    // The foundation date on the device clock; one selected card per desired
    // one, perfect matches only, the rest empty (no id, DEFAULT rarity and type).
    TeamDataContainer(const ::Message::Services::Team::TeamResponse& team, const Cards& ownedCards);

    // Also empty when the record itself carried no identifier.
    const std::string& TeamGUID() const noexcept { return teamGuid_; }
    bool IsBot() const noexcept { return isBot_; }
    const std::string& TeamName() const noexcept { return teamName_; }
    const std::string& UniqueName() const noexcept { return uniqueName_; }
    ::Enum::Services::Player::Nationality Nationality() const noexcept { return nationality_; }
    // Already converted from server time, so converting it again would shift it by the offset
    // twice.
    platform::time::DateTime FoundationDate() const noexcept { return foundationDate_; }
    std::int32_t WinStreak() const noexcept { return winStreak_; }
    const containers::TeamJerseyDataContainer& Jersey() const noexcept { return jersey_; }
    const containers::TeamEmblemDataContainer& Emblem() const noexcept { return emblem_; }
    const containers::TeamRecordsDataContainer& Records() const noexcept { return records_; }
    // The size tells how many cards the team wants, not how many were found. Check a card for an
    // empty GUID before using it as an owned card; for a team without a desired list the vector is
    // empty.
    const std::vector<MatchCardDataContainer>& SelectedMatchCards() const noexcept { return selectedMatchCards_; }

private:
    std::string teamGuid_;
    // The plain values here carry initialisers because the defaulted constructor would otherwise
    // leave them indeterminate.
    bool isBot_ = false;
    std::string teamName_;
    std::string uniqueName_;
    ::Enum::Services::Player::Nationality nationality_{};
    platform::time::DateTime foundationDate_;
    std::int32_t winStreak_ = 0;
    containers::TeamJerseyDataContainer jersey_;
    containers::TeamEmblemDataContainer emblem_;
    containers::TeamRecordsDataContainer records_;
    std::vector<MatchCardDataContainer> selectedMatchCards_;
};

// Unlike the container above it does no lookup or conversion: whoever builds it must have resolved
// the league, points and skill beforehand.
class TeamSummaryDataContainer {
public:
    TeamSummaryDataContainer() = default;
    // The class-type arguments are taken by value and moved into place, so a caller can hand over
    // temporaries or moved objects without a further copy.
    TeamSummaryDataContainer(std::string guid, std::string name, containers::TeamJerseyDataContainer jersey,
                             player::containers::AverageSkillDataContainer averageSkill,
                             league::LeagueDataContainer league, std::int32_t rankingPoints,
                             ::Enum::Services::Player::Nationality nationality, bool isBot)
        : guid_(std::move(guid)),
          name_(std::move(name)),
          jersey_(std::move(jersey)),
          averageSkill_(std::move(averageSkill)),
          league_(std::move(league)),
          rankingPoints_(rankingPoints),
          nationality_(nationality),
          isBot_(isBot) {}

    const std::string& GUID() const noexcept { return guid_; }
    const std::string& Name() const noexcept { return name_; }
    const containers::TeamJerseyDataContainer& Jersey() const noexcept { return jersey_; }
    const player::containers::AverageSkillDataContainer& AverageSkill() const noexcept { return averageSkill_; }
    // For a bot this is the signed-in user's league, whatever league the bot's own record names.
    const league::LeagueDataContainer& League() const noexcept { return league_; }
    std::int32_t RankingPoints() const noexcept { return rankingPoints_; }
    ::Enum::Services::Player::Nationality Nationality() const noexcept { return nationality_; }
    bool IsBot() const noexcept { return isBot_; }

private:
    std::string guid_;
    std::string name_;
    containers::TeamJerseyDataContainer jersey_;
    player::containers::AverageSkillDataContainer averageSkill_;
    league::LeagueDataContainer league_;
    // Zero is also a possible score, so use the id and not the points to recognise the empty
    // container.
    std::int32_t rankingPoints_ = 0;
    ::Enum::Services::Player::Nationality nationality_{};
    bool isBot_ = false;
};

}  // namespace client_data::team::records
