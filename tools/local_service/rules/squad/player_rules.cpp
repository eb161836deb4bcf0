/*
 * Registers four handlers that look up player records in the call's world, test them, change them
 * and store them again. Three of them start at Owned, which takes the first id of the call and
 * gives null for whatever the account does not hold, and finish at Answered, which stores and
 * returns the record; the debug handler walks the account's players instead. Put comes after the
 * checks, so a refused or unchanged call stores no player. The config document is captured by
 * pointer and may be null.
 */
#include "tools/local_service/rules/squad/player_rules.h"

#include <string>
#include <utility>

#include "network/config/player/contract.h"
#include "network/config/player/positions.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/record_parts.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using ::Message::Services::Player::PlayerResponse;

// Null stands for a missing world, account or id, an unknown record, one of another type and one
// of another owner, so the callers answer 403 for all of them alike.
std::shared_ptr<PlayerResponse> Owned(const CallContext& context) {
    if (!context.world || !context.account || context.ids.empty()) return nullptr;
    auto record = std::dynamic_pointer_cast<PlayerResponse>(context.world->Find(PlayerResponse::Desc(), context.ids.front()));
    return record && record->Owner == context.account ? record : nullptr;
}

bool External(const PlayerResponse& player) { return player.ExternalId && !player.ExternalId->empty(); }

RuleAnswer Answered(CallContext& context, std::shared_ptr<PlayerResponse> changed) {
    // Stored before the move below, which leaves changed empty.
    context.world->Put(*changed);
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(changed)}};
}

}  // namespace

void AddPlayerRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> document) {
    rules.Add("PlayerRouting", "RespecPlayingPosition", [document](CallContext& context) {
        auto owned = Owned(context);
        if (!owned) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        if (!owned->RespecPlayingPosition) return RuleAnswer{RequestStatusCode::NoChange, {owned}};
        // Without a document or its Position the requirement is 0, so a count of 0 games already
        // passes.
        const std::int64_t required = document && document->Position ? document->Position->RespecGamesRequired : 0;
        if (std::int64_t{owned->RespecPlayingPosition->GamesPlayed} < required) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        owned->MainPlayingPosition = owned->RespecPlayingPosition->NewPosition;
        // Clearing the pending change is what makes a repeated call answer NoChange.
        owned->RespecPlayingPosition.reset();
        return Answered(context, std::move(owned));
    });

    rules.Add("PlayerRouting", "ConvertPlayerToExternal", [](CallContext& context) {
        auto owned = Owned(context);
        if (!owned) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        // Either mark is enough, and an empty string counts as unset.
        if (External(*owned) || (owned->ExternalRef && !owned->ExternalRef->empty()))
            return RuleAnswer{RequestStatusCode::NoChange, {owned}};
        owned->ExternalRef = owned->Identifier;
        return Answered(context, std::move(owned));
    });

    rules.Add("PlayerRouting", "AddMatchesExternalPlayer", [document](CallContext& context) {
        auto owned = Owned(context);
        if (!owned || !External(*owned)) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        const auto& contract = document ? document->Contract : nullptr;
        const std::uint32_t cost = contract ? contract->MatchRefillCost : 0;
        const std::uint32_t amount = contract ? contract->MatchRefillAmount : 0;
        Wallet wallet(*context.world, *context.account, context.now);
        // The charge precedes the refill: a code other than HttpOK goes back as it is and the
        // matches are not raised.
        const auto code = wallet.Charge(Currency::CASH, cost, TransactionLabel::MATCHES_LEFT_INCRESED, *owned->Identifier);
        if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        // The sum is taken in 64 bits and held at the int32 top: 2147483646 plus 5 is 2147483651,
        // stored as 2147483647.
        const std::int64_t topped = std::int64_t{owned->MatchesLeft} + amount;
        owned->MatchesLeft = topped > 2147483647 ? 2147483647 : static_cast<std::int32_t>(topped);
        return Answered(context, std::move(owned));
    });

    rules.Add("PlayerRouting", "DebugRestorePlayerByOwner", [](CallContext& context) {
        // The id here is the account's own and not a player's, so Owned does not apply.
        if (!context.world || !context.account || context.ids.empty() || context.ids.front() != *context.account)
            return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        RuleAnswer answer;
        for (const auto& record : context.world->OwnedBy(PlayerResponse::Desc(), *context.account)) {
            auto rested = std::make_shared<PlayerResponse>(static_cast<const PlayerResponse&>(*record));
            rested->Energy = 1;
            rested->Morale = 1;
            // The client reads an empty list, not a missing one.
            rested->StatusEffects = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::StatusEffectData>>>();
            context.world->Put(*rested);
            answer.records.push_back(std::move(rested));
        }
        return answer;
    });
}

}  // namespace tools::local_service::rules
