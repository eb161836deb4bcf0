#include "tools/local_service/rules/rewards/grants.h"

#include <stdexcept>
#include <string>

#include "network/messages/team/team_response.h"
#include "network/rules/currency/game_account_utils.h"
#include "tools/local_service/rules/economy/inventory_rules.h"

namespace tools::local_service::rules {

void CreditPayment(const calls::CallContext& context, Wallet& wallet, const RewardDocuments& documents,
                   const ::Config::GameAccount::PaymentAmountFixed* payment, TransactionLabel label,
                   std::string_view contentId, ::Message::Services::RewardTrack::RewardResponse& reward) {
    if (!payment || payment->Amount == 0) return;
    using ::Message::Services::Team::TeamResponse;
    const auto team = std::dynamic_pointer_cast<TeamResponse>(context.world->Find(TeamResponse::Desc(), *context.account));
    const std::optional<std::string> league = team && team->League ? team->League->CurrentId : std::nullopt;
    const auto [currency, amount] = network::rules::GameAccountUtils::ToGameCurrency(
        *documents.league, *documents.player, *documents.account, league, *payment);
    wallet.Credit(currency, amount, label, contentId);
    (currency == Currency::CASH ? reward.Cash : reward.Coins) += static_cast<std::int32_t>(amount);
}

RequestStatusCode GivePackReward(calls::CallContext& context, const RewardDocuments& documents,
                                 const std::string& packId, ::Message::Services::RewardTrack::RewardResponse& reward) {
    auto pack = GivePack(context, packId);
    if (!pack) throw std::runtime_error("a reward gives the pack " + packId + ", which the world does not define");
    if (!documents.card || !PackFits(context, *pack, *documents.card, documents.club))
        return RequestStatusCode::InsufficientSpace;
    if (!reward.GivenPackId || reward.GivenPackId->empty()) reward.GivenPackId = pack->Identifier;
    return RequestStatusCode::HttpOK;
}

}  // namespace tools::local_service::rules
