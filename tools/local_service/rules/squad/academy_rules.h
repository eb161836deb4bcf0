#pragma once
// The academy's signings, on the account's own recruit lists and club (403
// for another user):
//
//   SignAcademyRecruitPlayer  a recruit of the lists joins the squad on a
//                             junior contract of the document's length, for
//                             the coins of his analysed skills by the
//                             document's curve
//   UseDraftCard              the same signing paid with one of the account's
//                             draft cards (gone after it) instead of coins
//
// Both take the recruit off his list and put the pick first in the academy's
// history, and report SIGN_JUNIOR_PLAYER. 403 for a player on none of the
// lists; 701 when the academy's places of the level are taken or its picks
// of the season are made.

#include <memory>

#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

void AddAcademyRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::ClubConfig> club,
                     std::shared_ptr<const ::Config::LeagueConfig> league, Activities activities);

}  // namespace tools::local_service::rules
