/*
 * Registers the calls that release and renew players, each pair sharing one handler that runs over
 * everything the request names. For each player the handler checks ownership and the contract's
 * state, then settles the money through the wallet, and only after that changes the record and
 * stores it. This order matters, because a failed check or charge must return before the player is
 * touched. In both cases the old contract moves into the player's history before it is cleared or
 * replaced. The first failure ends the whole request with its code.
 */
#include "tools/local_service/rules/squad/contract_rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "network/config/player/contract.h"
#include "network/config/values/curves.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/message_rules/player/player_contract_extensions.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_response.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
namespace player = ::Message::Services::Player;
using player::PlayerResponse;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using FormationSlot = ::Enum::Services::Player::FormationSlot;

// A contract that keeps its player in the squad's count, as the client counts them.
bool Counted(const std::shared_ptr<player::PlayerContract>& contract) {
    // A player without a contract is not counted either. The null check has to come first, since
    // the other two tests read the contract.
    return contract && !contract->HasTransferAuctionListing() && contract->ContractType != ContractType::PERPETUAL;
}

// The player of `id` released in the request's transaction; a failure code changes nothing kept.
RequestStatusCode Release(CallContext& context, const std::string& id, const std::shared_ptr<const ::Config::PlayerConfig>& document,
                          const std::shared_ptr<const ::Config::TeamConfig>& team) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    const auto released =
        std::dynamic_pointer_cast<PlayerResponse>(world.Find(PlayerResponse::Desc(), id));
    // A player without an owner fails this comparison too, so one already released cannot be
    // released again.
    if (!released || released->Owner != account) return RequestStatusCode::HttpForbidden;
    if (!released->Contract || !released->Contract->CanRelease(false, id))
        return RequestStatusCode::HttpForbidden;
    std::size_t counted = 0;
    // Counts the whole squad, including the player about to leave.
    for (const auto& record : world.OwnedBy(PlayerResponse::Desc(), account))
        if (Counted(static_cast<const PlayerResponse&>(*record).Contract)) ++counted;
    // Without a team document the minimum is 0. With a minimum of 11, a squad of 12 counted
    // players may release one and ends at 11, while a squad of 11 is refused.
    const std::size_t minimum = team && team->PlayersPerTeam ? team->PlayersPerTeam->Min : 0;
    if (counted <= minimum) return RequestStatusCode::TooFewPlayersInTeam;

    const player::PlayerContractExtensions::PlayerConfigRecord config(document);
    Wallet wallet(world, account, context.now);
    // The cost is asked about first, and a contract that has one is never refunded. A contract
    // with neither a cost nor a refund is released with no entry in the wallet.
    if (released->Contract->HasReleaseCost()) {
        const auto code = wallet.Charge(Currency::CASH, player::PlayerContractExtensions::GetReleaseCost(released->Contract, config),
                                        TransactionLabel::RELEASE_JUNIOR_PLAYER_CONTRACT, id);
        if (code != RequestStatusCode::HttpOK) return code;
    } else if (released->Contract->HasReleaseRefund()) {
        // Only whole units are paid: a refund of 2.7 credits 2, and one below 1 credits nothing,
        // which avoids an entry of zero.
        const float refund = player::PlayerContractExtensions::GetRefundAmount(released->Contract, config);
        if (refund >= 1)
            wallet.Credit(Currency::CASH, static_cast<std::uint32_t>(std::trunc(refund)),
                          TransactionLabel::RELEASE_PLAYER_CONTRACT, id);
    }
    if (!released->ContractHistory)
        released->ContractHistory = std::make_shared<std::vector<std::shared_ptr<player::PlayerContract>>>();
    // The history shares the contract object, so resetting the player's own pointer on the next
    // line does not destroy it.
    released->ContractHistory->push_back(released->Contract);
    released->Contract.reset();
    // Clearing the owner takes the player out of the account. His formation places go with it, so
    // the record does not keep a position in a team he has left.
    released->Owner.reset();
    released->FormationSlot = FormationSlot::NONE;
    released->SpecialFormationSlots.reset();
    world.Put(*released);
    return RequestStatusCode::HttpOK;
}

// The player of the request renewed in the request's transaction; a failure code changes nothing kept.
RequestStatusCode Renew(CallContext& context, const player::RenewPlayerRequest& request,
                        const std::shared_ptr<const ::Config::PlayerConfig>& document,
                        const std::shared_ptr<const ::Config::LeagueConfig>& league, std::shared_ptr<PlayerResponse>& renewed) {
    // The request's id is optional and must be checked before it is read. The found player is
    // handed back through the last parameter, which the caller may use only after HttpOK, since it
    // can already be set when a later check fails.
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    if (!request.Identifier) return RequestStatusCode::HttpBadRequest;
    renewed = std::dynamic_pointer_cast<PlayerResponse>(world.Find(PlayerResponse::Desc(), *request.Identifier));
    if (!renewed || renewed->Owner != account || !renewed->Contract) return RequestStatusCode::HttpForbidden;
    const auto& values = document ? document->Contract : nullptr;
    std::shared_ptr<::Config::PlayerContractSeasonValues> option;
    // The length must match one of the document's options, and the one found is returned through
    // the last argument. Both the cost and the number of days are taken from it later.
    if (!values || !::Config::PlayerExtensions::RenewContractDuration(values, request.DurationSeasons, option) || !option)
        return RequestStatusCode::HttpBadRequest;
    const player::PlayerContract& contract = *renewed->Contract;
    if (contract.ContractType == ContractType::LOAN || contract.ContractType == ContractType::PERPETUAL ||
        contract.HasTransferAuctionListing())
        return RequestStatusCode::HttpForbidden;
    // Days left as the client counts them, from the service's now.
    const double daysLeft = (contract.EndTime - context.now).TotalDays();
    // Fractions of a day count: with a threshold of 7, a contract with 7.5 days left is refused
    // and one with 7 is accepted. A contract that has already ended gives a negative number and
    // passes.
    if (daysLeft > static_cast<double>(values->RenewContractThresholdDays)) return RequestStatusCode::HttpForbidden;

    const ::Config::PlayerExtensions::LeagueRecord record(league);
    const std::int32_t cost = ::Config::PlayerExtensions::Cost(option, record, renewed->DailySalary);
    Wallet wallet(world, account, context.now);
    // A negative cost is raised to 0 before the cast, because -1 as an unsigned 32-bit number
    // would become 4294967295.
    const auto code = wallet.Charge(Currency::CASH, static_cast<std::uint32_t>(std::max(0, cost)),
                                    TransactionLabel::RENEW_PLAYER_CONTRACT, *request.Identifier);
    if (code != RequestStatusCode::HttpOK) return code;
    if (!renewed->ContractHistory)
        renewed->ContractHistory = std::make_shared<std::vector<std::shared_ptr<player::PlayerContract>>>();
    renewed->ContractHistory->push_back(renewed->Contract);
    const std::uint32_t days = ::Config::PlayerExtensions::DurationDays(option, record);
    // The new contract starts at the request's time, so days left on the old one are not added to
    // it. It is a new object, and the contract just placed in the history is not altered by the
    // renewal.
    renewed->Contract = std::make_shared<player::PlayerContract>(
        account, ContractType::PAID, context.now, platform::time::TimeSpan::FromTicks(std::int64_t{days} * platform::time::TimeSpan::kTicksPerDay),
        cost);
    world.Put(*renewed);
    return RequestStatusCode::HttpOK;
}

}  // namespace

// The handlers capture the documents as shared pointers, which keeps them alive for as long as the
// rules are registered.
void AddContractRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> document,
                      std::shared_ptr<const ::Config::TeamConfig> team, std::shared_ptr<const ::Config::LeagueConfig> league,
                      Activities activities) {
    const auto renewAll = [document, league, activities](CallContext& context) {
        RuleAnswer answer;
        // The renewed players are answered in the order of the requests. On a failure the records
        // gathered so far are discarded and only the code is returned. The cast is unchecked, so
        // both routes must deliver RenewPlayerRequest messages.
        for (const auto& request : context.requests) {
            std::shared_ptr<PlayerResponse> renewed;
            const auto code = Renew(context, static_cast<const player::RenewPlayerRequest&>(*request), document, league, renewed);
            if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
            activities.Report(*context.world, RewardTrackTriggerType::EXTEND_PLAYER_CONTRACT, 1, context.now);
            answer.records.push_back(std::move(renewed));
        }
        return answer;
    };
    rules.Add("PlayerRouting", "RenewPlayerContract", renewAll);
    rules.Add("PlayerRouting", "RenewPlayerContracts", renewAll);

    // All or none: a failure drops the releases before it with the transaction.
    const auto releaseAll = [document, team](CallContext& context) {
        // Players are released one after another in the order of the ids, and the first failing
        // code becomes the answer. Unlike a renewal, a release answers no records and reports no
        // activity.
        for (const std::string& id : context.ids)
            if (const auto code = Release(context, id, document, team); code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        return RuleAnswer{};
    };
    rules.Add("PlayerRouting", "ReleasePlayerContract", releaseAll);
    rules.Add("PlayerRouting", "ReleasePlayerContracts", releaseAll);
}

}  // namespace tools::local_service::rules
