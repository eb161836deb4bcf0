#pragma once
// The onboarding and promo-code rules, on the account's own game account
// (403 for another's):
//
//   ClaimNextOnboardingLoginReward  the onboarding record's next login stage
//                        of the account document, once its stage interval
//                        has passed since the last claim and before the
//                        login rewards expire (their minutes from the
//                        account's creation): its pack opened at once (701
//                        when the cards do not fit, nothing claimed), the
//                        stage moved on. 604 with no stage left (also for a
//                        document without stages), before the interval or
//                        after the expiry
//   ClaimNextOnboardingMatchReward  the first won onboarding league match
//                        whose reward is unclaimed: the document's pack of
//                        that match opened at once (701 as above). 604 when
//                        no won match waits
//   StartOnboardingChallenge  an active onboarding challenge without a start
//                        starts now; 604 for one inactive or started
//   ClaimOnboardingChallengeReward  once, after the started challenge's end:
//                        the challenge document's resource reward of the
//                        request's placement (its coins credited, its pack
//                        put into the inventory, 701 when it would not fit),
//                        the amount and the claim recorded. 604 before the
//                        end or when claimed; 400 for a placement the board
//                        cannot have (0, or past its bots and the user)
//   RedeemPromoCode      a code of the promo-code document (exact, as the
//                        client trims it): its pack opened at once or put
//                        into the inventory, as the code says (701 when its
//                        cards would not fit). 704 for a code the document
//                        lacks; 604 for a code the account redeemed before
//
// A redeemed code is remembered as a bare database record
// (NetworkDatabaseResponse) of the id "<account>-promo-<code>" in the
// account's world: the messages keep no list of redeemed codes.

#include <memory>

#include "network/config/challenge/challenge_document.h"
#include "network/config/economy/promo_code_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/rewards/reward_rules.h"

namespace tools::local_service::rules {

void AddOnboardingRules(calls::RuleSet& rules, RewardDocuments documents,
                        std::shared_ptr<const ::Config::PromoCodeConfig> promoCodes,
                        std::shared_ptr<const ::Config::ChallengeConfig> challenges);

}  // namespace tools::local_service::rules
