/*
 * Fills the request set with the data layer's static functions and chooses which set a caller
 * gets. Current asks the binding first and falls back to one shared default built by DataLayer, so
 * callers go through the same pointer type in both cases.
 */
#include "game/screens/account/home_tickets/home_ticket_requests.h"

namespace game::screens::account::home_tickets {

HomeTicketRequests HomeTicketRequests::DataLayer() {
    HomeTicketRequests r;
    // Each field has to be assigned here: a std::function left out stays empty and throws
    // std::bad_function_call when it is called.
    r.RequestGetLastCompletedLeagueMatchStartTimeAsync = &Matches::RequestGetLastCompletedLeagueMatchStartTimeAsync;
    r.RequestGetLastCompletedLeagueMatchGUIDAsync = &Matches::RequestGetLastCompletedLeagueMatchGUIDAsync;
    r.RequestGetMatchResult = &Summaries::RequestGetMatchResult;
    r.RequestGetMatchOutcome = &Summaries::RequestGetMatchOutcome;
    r.RequestGetMyUserID = &Users::RequestGetMyUserID;
    r.RequestGetSeasonGameNumberOfMatch = &Leagues::RequestGetSeasonGameNumberOfMatch;
    r.RequestGetTickets = &Tickets::RequestGetTickets;
    r.RequestDismissTicket = &Tickets::RequestDismissTicket;
    r.RequestGetActiveFacilityUpgrade = &Facilities::RequestGetActiveFacilityUpgrade;
    r.RequestGetActiveScouts = &Transfers::RequestGetActiveScouts;
    r.RequestGetMaxActiveScouts = &Transfers::RequestGetMaxActiveScouts;
    r.RequestGetActiveScout = &Transfers::RequestGetActiveScout;
    r.RequestGetAuction = &Transfers::RequestGetAuction;
    r.RequestGetPlayer = &Players::RequestGetPlayer;
    r.RequestGetCurrentlyAnalysingPlayerDevelopment = &Players::RequestGetCurrentlyAnalysingPlayerDevelopment;
    r.RequestGetContract = &Players::RequestGetContract;
    r.RequestGetTeamJersey = &TeamInfo::RequestGetTeamJersey;
    r.RequestTeamEmblem = &Emblems::RequestTeamEmblem;
    r.RequestGetAcademySlotUnlockLevels = &Academy::RequestGetAcademySlotUnlockLevels;
    r.RequestGetAcademyPlayers = &Academy::RequestGetAcademyPlayers;
    return r;
}

std::shared_ptr<const HomeTicketRequests> HomeTicketRequests::Current() {
    // The binding is looked up on every call, so a newly bound set shows at the next Current,
    // while a caller that kept an earlier pointer goes on using the earlier set.
    if (auto bound = HomeTicketRequestsBinding::Get()) return bound;
    // Built once, by the first call that finds nothing bound, and then shared by later calls.
    static const auto dataLayer = std::make_shared<const HomeTicketRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::account::home_tickets
