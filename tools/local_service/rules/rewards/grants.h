#pragma once
// What a reward gives, inside the request's transaction: a configuration
// payment credited through the account's wallet by the shared currency rule
// (daily salaries of the team's league), a pack put into the inventory, a
// spin of a reward spinner.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/config/platform/account.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/messages/reward_track/reward_answers.h"
#include "network/messages/reward_track/reward_response.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/economy/activities.h"
#include "tools/local_service/rules/rewards/reward_rules.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {

// Adds the payment to the reward's Cash or Coins; nothing for none. A cash
// amount is multiplied by `cashFactor` first (a jackpot's boost), cut to whole.
void CreditPayment(const calls::CallContext& context, Wallet& wallet, const RewardDocuments& documents,
                   const ::Config::GameAccount::PaymentAmountFixed* payment, TransactionLabel label,
                   std::string_view contentId, ::Message::Services::RewardTrack::RewardResponse& reward,
                   double cashFactor = 1.0);

// Puts a copy of the pack into the inventory and names it the reward's
// GivenPackId; InsufficientSpace with nothing given when its cards would not
// fit. A pack the world does not define raises std::runtime_error.
RequestStatusCode GivePackReward(calls::CallContext& context, const RewardDocuments& documents,
                                 const std::string& packId, ::Message::Services::RewardTrack::RewardResponse& reward);

// A spin of the account's spinner of the reward-track document's definition
// `spinnerId` (a new spinner when the account has none): it lands on a
// segment drawn from the world's seed for the reward `claimed` at the
// spinner's streak, and gives the prize the segment shows at that streak
// (REWARD_SPINNER_REWARD; a jackpot's cash times the boardroom's jackpot
// multiplier), its pack opened at once or put into the inventory. The
// spinner's last spin becomes now and its streak one more. The spin's
// triggers are added to `triggers`, to be reported once the caller's own
// changes are staged. InsufficientSpace with the spin's changes to be
// dropped when the prize's cards would not fit; a spinner the document does
// not define raises std::runtime_error.
RequestStatusCode GiveSpin(calls::CallContext& context, const RewardDocuments& documents, const Activities& activities,
                           const std::string& spinnerId, const std::string& claimed,
                           ::Message::Services::RewardTrack::RewardSpinResponse& spin,
                           std::vector<std::shared_ptr<::Config::RewardTrack::RewardTrackTrigger>>& triggers);

}  // namespace tools::local_service::rules
