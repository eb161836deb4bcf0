#pragma once
// Loans between clubs, by the club document's loan values and the league's
// seasons:
//
//   CreatePlayerLoan  one of the account's players offered until the offer's
//                     expiry (ExpireHours, at most the season's end less its
//                     padding), to run to the season's end, at his daily
//                     salary x SignDailyCashMultiplier a day; the offer's coin
//                     cost charged. 403 for another's player or team.
//                     Refusals of the shared loan rule, the outgoing limit
//                     and a squad at its minimum come as the answer's code;
//                     past the season's padding: FAIL_AUCTIONS_TEMPORARILY_DISABLED
//   SignPlayerLoan    an open offer of another club signed by the account:
//                     the price in cash and the signing's coin cost paid, the
//                     player joins on a loan contract to the loan's end. 706
//                     for an offer no longer open, 403 for the account's own
//                     offer, another team or the incoming limit reached
//
// The clock expires an unsigned offer at its expiry, has a bot club sign the
// account's open offer at a seeded time before it (the price credited), and
// ends a signed loan at its end: the player goes back to the lender on his
// old contract, with at least ReturningPlayerMinContractHours left.

#include <memory>

#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/team/team_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"

namespace tools::local_service::rules {

struct LoanDocuments {
    std::shared_ptr<const ::Config::ClubConfig> club;
    std::shared_ptr<const ::Config::LeagueConfig> league;
    std::shared_ptr<const ::Config::TeamConfig> team;
};

void AddLoanRules(calls::RuleSet& rules, ServiceClock& clock, LoanDocuments documents);

}  // namespace tools::local_service::rules
