/*
 * Declares a struct of std::function fields whose signatures take a request's arguments first and
 * its callback last, so answers arrive through the callback and not as a return value. Callers
 * obtain the set through Current, which consults the binding declared at the end and otherwise
 * hands out the set made by DataLayer. The set is shared as const, so its fields are filled before
 * it is bound and not changed through the shared pointer.
 */
#pragma once
// The home-ticket carousel's data-layer requests as one set of replaceable
// functions. Unbound, each is the data layer's own request; a test binds
// scripted ones in their place. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/academy/academy_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/tickets/requests/ticket_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::account::home_tickets {

// A default-constructed set has only empty functions, and calling an empty one throws
// std::bad_function_call. A set built by hand therefore needs every field that the code under test
// will reach. Holding the shared_ptr from Current keeps the set alive even if the binding changes
// in the meantime.
struct HomeTicketRequests {
    using Matches = client_data::match::requests::MatchRequests;
    using Summaries = client_data::match::requests::MatchSummaryRequests;
    using Users = client_data::user::UserRequests;
    using Leagues = client_data::league::LeagueRequests;
    using Tickets = client_data::tickets::requests::TicketRequests;
    using Facilities = client_data::facilities::FacilityRequests;
    using Transfers = client_data::transfer::TransferRequests;
    using Players = client_data::player::requests::PlayerRequests;
    using TeamInfo = client_data::team::requests::TeamInfoRequests;
    using Emblems = client_data::team::requests::TeamEmblemRequests;
    using Academy = client_data::facilities::AcademyRequests;
    using Id = std::optional<std::string>;
    using Ticket = client_data::tickets::records::TicketDataContainer;

    std::function<void(bool, Matches::TimeCallback)> RequestGetLastCompletedLeagueMatchStartTimeAsync;
    std::function<void(Matches::IdCallback)> RequestGetLastCompletedLeagueMatchGUIDAsync;
    // Id is optional, so a caller can pass on a missing id as it is; a replacement function has to
    // cope with std::nullopt as well as with a string.
    std::function<void(Id, Summaries::ResultCallback)> RequestGetMatchResult;
    std::function<void(Id, Summaries::OutcomeCallback)> RequestGetMatchOutcome;
    std::function<void(Users::TextCallback)> RequestGetMyUserID;
    std::function<void(Id, Leagues::IntCallback)> RequestGetSeasonGameNumberOfMatch;
    std::function<void(Tickets::SnoozeList, Tickets::TicketsCallback)> RequestGetTickets;
    // The ticket is a by-value parameter, so the function gets its own object and the caller's
    // ticket is not tied to the request.
    std::function<void(Ticket, Tickets::SnoozeCallback)> RequestDismissTicket;
    std::function<void(Facilities::Callback<client_data::facilities::FacilityUpgradeDataContainer>)>
        RequestGetActiveFacilityUpgrade;
    std::function<void(Transfers::Callback<Transfers::ScoutList>)> RequestGetActiveScouts;
    std::function<void(Transfers::Callback<std::int32_t>)> RequestGetMaxActiveScouts;
    // Takes a plain string, unlike the requests that take Id: a caller holding an optional id has
    // to settle the empty case before calling.
    std::function<void(std::string, Transfers::Callback<client_data::transfer::ScoutDataContainer>)>
        RequestGetActiveScout;
    std::function<void(std::string, Transfers::Callback<client_data::transfer::TransferPlayerDataContainer>)>
        RequestGetAuction;
    std::function<void(Id, Players::Callback<client_data::player::containers::PlayerDataContainer>)> RequestGetPlayer;
    std::function<void(Players::Callback<client_data::player::containers::PlayerAnalysisDataContainer>)>
        RequestGetCurrentlyAnalysingPlayerDevelopment;
    std::function<void(Id, Players::Callback<client_data::player::containers::PlayerContractDataContainer>)>
        RequestGetContract;
    std::function<void(TeamInfo::JerseyCallback)> RequestGetTeamJersey;
    std::function<void(Emblems::EmblemCallback)> RequestTeamEmblem;
    std::function<void(Academy::Callback<std::vector<client_data::facilities::AcademySlotDataContainer>>)>
        RequestGetAcademySlotUnlockLevels;
    std::function<void(Academy::Callback<std::vector<client_data::facilities::AcademyEntryDataContainer>>)>
        RequestGetAcademyPlayers;

    // Returns a fresh set by value, so a caller can start from the real requests, replace single
    // fields and bind the result without touching the shared default.
    static HomeTicketRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const HomeTicketRequests> Current();
};

using HomeTicketRequestsBinding = common::singleton::Binding<const HomeTicketRequests>;

}  // namespace game::screens::account::home_tickets
