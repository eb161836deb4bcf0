/*
 * Copies a team record into display values, with absent texts becoming empty strings, and then
 * fills one match card slot for each card the team wants.
 */
#include "client_data/team/records/team_data_container.h"

#include "network/core/time/server_time.h"
#include "network/messages/team/team_records.h"
#include "network/rules/inventory/match_card_utils.h"

namespace client_data::team::records {

TeamDataContainer::TeamDataContainer(const ::Message::Services::Team::TeamResponse& team, const Cards& ownedCards)
    : teamGuid_(team.Identifier.value_or(std::string())),
      isBot_(team.IsBot()),
      teamName_(team.TeamName.value_or(std::string())),
      uniqueName_(team.UniqueName.value_or(std::string())),
      nationality_(team.Nationality),
      foundationDate_(network::core::time::ServerTime::ToLocalUtc(team.FoundationDate)),
      winStreak_(team.WinStreak),
      jersey_(team.Jersey),
      emblem_(team.Emblem),
      records_(team.Records) {
    // Without a desired list there are no slots at all, and the owned cards are never looked at.
    if (!team.DesiredMatchCards) return;
    const std::vector<network::rules::MatchCardUtils::MatchCardSelection> selection =
        network::rules::MatchCardUtils::SelectMatchCards(team, ownedCards, true);
    const std::size_t wanted = team.DesiredMatchCards->size();
    selectedMatchCards_.reserve(wanted);
    // The desired count sets the length, not the selection: with 3 wanted and 1 selected, index 0
    // takes the selected card and indexes 1 and 2 become empty cards. Anything selected beyond the
    // count is dropped.
    for (std::size_t i = 0; i < wanted; ++i) {
        if (i < selection.size()) {
            selectedMatchCards_.emplace_back(selection[i].Id.value_or(std::string()), selection[i].Rarity,
                                             selection[i].Type);
        } else {
            selectedMatchCards_.emplace_back(std::string(), ::Enum::Services::InventoryItem::CardRarity::DEFAULT,
                                             ::Enum::Services::InventoryItem::MatchCardType::DEFAULT);
        }
    }
}

}  // namespace client_data::team::records
