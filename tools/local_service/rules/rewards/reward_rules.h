#pragma once
// The reward-track rules, on the account's own tracks and spinners (403 for
// another's):
//
//   ClaimReward          each named reward the track's count has unlocked,
//                        once: its currency credited through the wallet by
//                        the shared currency rule, its pack put unopened into
//                        the inventory (701 with nothing changed when the
//                        pack's cards would pass the card limit, as opening
//                        it checks), its spinner spun (GiveSpin: the answer's
//                        Spin, the claim's own members being the reward's),
//                        its claim and spin triggers reported as
//                        activities. 604 when nothing named is left to claim;
//                        403 for a pass reward before the pass is bought; 400
//                        for a reference the definition lacks
//   BuyoutSeasonPassLevel  the next level of a running season pass for the
//                        document's buy-out coins (703 when short), its
//                        rewards unlocked; 604 past the last level; 403 for a
//                        track that is no season pass
//   AbortRewardTrack     a mission (a track of a default activation set)
//                        ends now: free once per the document's free-abort
//                        period (the account's RewardTrackLastFreeAbortTime
//                        before the period's start; no period: never free),
//                        else for its abort coins (703 when short). 400 when
//                        the request's choice or coins are not that price;
//                        604 for a track already ended
//   DebugResetRewardTrack   the track back to its definition's start count,
//                        with nothing unlocked; 404 for no such track
//   DebugResetRewardSpinner the spinner never spun, its streak 0; 404 for no
//                        such spinner
//
// A claim's trophy, new-track and feature rewards give nothing here.

#include <memory>

#include "network/config/card/card_document.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

struct RewardDocuments {
    // For the rewards' currency (the shared currency rule).
    std::shared_ptr<const ::Config::LeagueConfig> league;
    std::shared_ptr<const ::Config::PlayerConfig> player;
    std::shared_ptr<const ::Config::AccountConfig> account;
    // For the card limit a pack must fit.
    std::shared_ptr<const ::Config::CardConfig> card;
    std::shared_ptr<const ::Config::ClubConfig> club;
};

// `activities` holds the reward-track document.
void AddRewardRules(calls::RuleSet& rules, RewardDocuments documents, Activities activities);

}  // namespace tools::local_service::rules
