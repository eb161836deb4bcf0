#pragma once
// The rules about one player that need the caches of areas above the player
// data (club, team, user) or hand tickets to the home ticket builder, as
// companions of PlayerData: listing on the transfer market, the team
// booster's cost, signing an academy recruit and the player's home tickets.
//
// Each reads the player record first; a failed read answers its status.
// Squads are read one member after the other, never in parallel.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/player/data/player_data.h"
#include "client_data/player/extensions/player_ticket_target.h"
#include "client_data/team/data/team_data.h"
#include "common/swizzle/swizzle.h"
#include "network/config/card/card_document.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::player::extensions {

using network::core::status::RequestStatus;
template <class T>
using Read = platform::async::Task<std::pair<RequestStatus, T>>;
using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;

using ListingConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::AccountConfig>,
                                                std::shared_ptr<const ::Config::ClubConfig>,
                                                std::shared_ptr<const ::Config::TeamConfig>>;
using CardConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::CardConfig>>;
using ClubConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>;
using TicketConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>,
                                               std::shared_ptr<const ::Config::TicketConfig>>;

// Whether team `myId` may put `player` on the transfer market: its own
// player, an unlocked transfer facility, a player the transfer rules let go
// (one under analysis passes), more unlisted squad members than
// PlayersPerTeam.Min and fewer auctions than the facility allows. Refusals
// answer SUCCESS and false; a failing club or squad read answers its own
// status and false.
Read<bool> CanListPlayer(std::shared_ptr<data::PlayerData> player, ListingConfigs config, std::string myId);

// The booster cost of `resource` for the starting eleven of `team`. A
// failing member read answers its status and 0; a line-up of other than
// eleven starters answers SUCCESS and 0 with an error line; a cost the card
// configuration cannot give (an unknown resource, a base or effectiveness at
// or below 0) answers FAIL and 0.
Read<std::int32_t> GetTeamBoostCost(CardConfigs config, std::shared_ptr<team::data::TeamData> team,
                                    BoosterCardType resource);
// The same for the signed-in user's team; HttpUnauthorized and 0 while
// nobody is signed in.
Read<std::int32_t> GetMyTeamBoostCost(CardConfigs config, BoosterCardType resource);

// Signs the academy recruit `player` for team `owner`: with a draft card
// through the card, otherwise for coins by the number of analysed skills
// (the curve's value truncated toward zero, held in 32 bits; an
// unaffordable cost sends nothing). A failed call clears the player's
// record; a success stores the answer (unless a logout cleared the caches
// since the call began), clears the owner's player group when the team is
// cached, and raises OnCheckTeamSkillUp.
platform::async::Task<RequestStatus> SignAcademyRecruit(std::shared_ptr<data::PlayerData> player, ClubConfigs config,
                                                        std::string owner, std::optional<std::string> draftCardId);

// Hands `ticketBuilder` the player's home tickets: contract ending, injury,
// low energy and morale (the stored values), the analysis, a claimable
// ability slot and an empty claimed slot. A failing card load of the last
// answers its status. Without ticket values for a contract or running
// analysis that is reached, raises.
platform::async::Task<RequestStatus> AddHomescreenTickets(std::shared_ptr<data::PlayerData> player,
                                                          TicketConfigs config,
                                                          std::shared_ptr<IPlayerTicketTarget> ticketBuilder);

}  // namespace client_data::player::extensions
