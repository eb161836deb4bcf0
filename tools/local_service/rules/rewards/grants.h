#pragma once
// What a reward gives, inside the request's transaction: a configuration
// payment credited through the account's wallet by the shared currency rule
// (daily salaries of the team's league), a pack put into the inventory.

#include <string_view>

#include "network/config/platform/account.h"
#include "network/messages/reward_track/reward_response.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/rewards/reward_rules.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {

// Adds the payment to the reward's Cash or Coins; nothing for none.
void CreditPayment(const calls::CallContext& context, Wallet& wallet, const RewardDocuments& documents,
                   const ::Config::GameAccount::PaymentAmountFixed* payment, TransactionLabel label,
                   std::string_view contentId, ::Message::Services::RewardTrack::RewardResponse& reward);

// Puts a copy of the pack into the inventory and names it the reward's
// GivenPackId; InsufficientSpace with nothing given when its cards would not
// fit. A pack the world does not define raises std::runtime_error.
RequestStatusCode GivePackReward(calls::CallContext& context, const RewardDocuments& documents,
                                 const std::string& packId, ::Message::Services::RewardTrack::RewardResponse& reward);

}  // namespace tools::local_service::rules
