/*
 * Moves friend match requests from pending to accepted, declined or gone, and moves their stakes
 * along with them. The account's requests create, answer and remove records, while two clock
 * sources scan the stored pending ones and plan the bot's answer and the expiry. Planned work
 * carries only the request's id and reads the record again when it runs, so whichever step comes
 * first wins and the later one finds nothing to do. The pending state guards the coins: the
 * sender's stake is taken at creation and given back only by a step that found the request still
 * pending.
 */
#include "tools/local_service/rules/social/friend_match_rules.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/messages/match/match_parts.h"
#include "network/messages/social/friends.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/social/friendly_match.h"
#include "tools/local_service/rules/social/social_records.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using platform::time::DateTime;
using social::Find;
using social::Forbidden;
using social::RequestAt;
namespace msg = ::Message::Services::Social;
using State = ::Enum::Services::Social::FriendRequestState;
using MatchRequest = msg::FriendMatchRequestResponse;

// A request without match data counts as one without stake, so charging and giving back need no
// check of their own.
std::uint32_t StakeOf(const MatchRequest& request) { return request.Match ? request.Match->CoinAmount : 0; }

// How long an open request stands; none (never ends) when the document gives no age.
std::optional<platform::time::TimeSpan> MaxAge(const std::shared_ptr<const ::Config::SocialConfig>& social) {
    // Zero has to mean no limit here: taken as an age, it would make every request expired at the
    // moment it was made.
    if (!social || !social->FriendMatch || social->FriendMatch->MaxRequestAgeMinutes == 0) return std::nullopt;
    return platform::time::TimeSpan::FromMinutes(static_cast<double>(social->FriendMatch->MaxRequestAgeMinutes));
}

// The end is inclusive: with an age of 60 minutes, a request made at 12:00 still stands at
// 12:59:59 and is expired at 13:00:00. That is the same instant at which the clock's expiry work
// falls due.
bool Expired(const MatchRequest& request, const std::optional<platform::time::TimeSpan>& maxAge, DateTime now) {
    return maxAge && now >= request.Date + *maxAge;
}

// Does not look at the state, so a caller must have found the request pending first, or a stake
// could be paid back twice.
void GiveBack(world::Transaction& world, const MatchRequest& request, DateTime now) {
    // A challenge sent by a bot took nothing from the account, so nothing is owed when it ends
    // unaccepted.
    if (request.Owner != world.Account()) return;
    Wallet(world, world.Account(), now).Credit(Currency::COIN, StakeOf(request), TransactionLabel::FRIEND_MATCH, *request.Identifier);
}

// Handles the requests in order and ends with the error of the first one that is refused. Each
// stake is charged through the one wallet made before the loop.
RuleAnswer CreateFriendMatch(CallContext& context) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    std::vector<world::RecordPtr> made;
    Wallet wallet(world, account, context.now);
    for (std::size_t i = 0; i < context.requests.size(); ++i) {
        const auto& request = RequestAt<msg::FriendMatchRequestCreateRequest>(context, i);
        if (request.Owner != account || !social::IsBot(world, request.UserId)) return Forbidden();
        auto stored = std::make_shared<MatchRequest>();
        // The id is chosen before the charge, which is booked under it, and the record is put
        // before the next round asks for a free id.
        stored->Identifier = world::FreeId(world, MatchRequest::Desc(), "friend-match");
        stored->Owner = account;
        stored->UserId = request.UserId;
        stored->Date = context.now;
        stored->State = State::PENDING;
        stored->Match = std::make_shared<::Message::Services::Match::FriendChallengeData>();
        stored->Match->Handicap = request.Settings->Handicap;
        stored->Match->CoinAmount = request.Settings->CoinAmount;
        // Charged before the record is put, so a challenge the account cannot pay for is never
        // stored.
        const auto code = wallet.Charge(Currency::COIN, StakeOf(*stored), TransactionLabel::FRIEND_MATCH, *stored->Identifier);
        if (code != calls::RequestStatusCode::HttpOK) return social::Fail(code);
        world.Put(*stored);
        made.push_back(std::move(stored));
    }
    return RuleAnswer{calls::RequestStatusCode::HttpOK, std::move(made)};
}

// The order of the checks decides the answer: a missing request, then a wrong recipient, then one
// already answered, then one past its age. Coins are touched only after all of them pass.
RuleAnswer RespondFriendMatch(CallContext& context, const std::optional<platform::time::TimeSpan>& maxAge) {
    world::Transaction& world = *context.world;
    const auto& decision = RequestAt<msg::FriendRequestDecisionRequest>(context);
    const auto request = Find<MatchRequest>(world, decision.Identifier);
    if (!request) return social::Fail(calls::RequestStatusCode::NotFound);
    // Only the recipient may answer, so the account cannot accept the challenge it sent to a bot.
    if (request->UserId != context.account) return Forbidden();
    if (request->State != State::PENDING) return social::Fail(calls::RequestStatusCode::AlreadyExists);
    // The clock drops it; until then it is answered as gone.
    if (Expired(*request, maxAge, context.now)) return social::Fail(calls::RequestStatusCode::NotFound);
    // Accepting costs the account its own stake, declining costs nothing. The charge comes before
    // the state changes, so an account short of coins leaves the request pending and can answer
    // again later.
    if (decision.Accept) {
        const auto code = Wallet(world, *context.account, context.now)
                              .Charge(Currency::COIN, StakeOf(*request), TransactionLabel::FRIEND_MATCH, *request->Identifier);
        if (code != calls::RequestStatusCode::HttpOK) return social::Fail(code);
    }
    request->State = decision.Accept ? State::ACCEPTED : State::DECLINED;
    world.Put(*request);
    if (decision.Accept) MakeFriendly(world, *request, context.now);
    return RuleAnswer{};
}

// Either side may remove a challenge, whatever its state.
RuleAnswer RemoveFriendMatch(CallContext& context) {
    world::Transaction& world = *context.world;
    for (const std::string& id : context.ids) {
        const auto request = Find<MatchRequest>(world, id);
        if (!request) return social::Fail(calls::RequestStatusCode::NotFound);
        if (request->Owner != context.account && request->UserId != context.account) return Forbidden();
        // An accepted stake stays spent and a declined one has already been returned, so only a
        // pending request has coins to give back.
        if (request->State == State::PENDING) GiveBack(world, *request, context.now);
        world.Remove(MatchRequest::Desc(), id);
    }
    return RuleAnswer{};
}

// Repeats the conditions under which the work was planned, because the request may have been
// removed or changed since then.
void BotAnswer(world::Transaction& world, const std::string& id, DateTime time) {
    const auto request = Find<MatchRequest>(world, id);
    if (!request || request->State != State::PENDING || request->Owner != world.Account() || !social::IsBot(world, request->UserId))
        return;
    const bool yes = social::BotSaysYes(world, "friend-match/" + id);
    // Made before any coins move and queued after, so that it spans the stake's return.
    const BalanceWatch balances(world);
    request->State = yes ? State::ACCEPTED : State::DECLINED;
    world.Put(*request);
    if (yes) MakeFriendly(world, *request, time);
    if (!yes) GiveBack(world, *request, time);
    // Queued after the new state is set, so the record handed over already holds the bot's answer.
    push::Outbox::QueueRecord(world, network::core::push::PushType::PushFriendMatchRequestRespond, request);
    balances.Queue(world, TransactionLabel::FRIEND_MATCH);
}

// An open request past its age goes, its stake back to the account when it sent it.
void Expire(world::Transaction& world, const std::string& id, DateTime time) {
    // The age is not checked again: the source plans this work for the moment the age is reached.
    // A request answered or removed before that is left alone.
    const auto request = Find<MatchRequest>(world, id);
    if (!request || request->State != State::PENDING) return;
    const BalanceWatch balances(world);
    // For a bot's challenge this moves no coins and the request is simply removed.
    GiveBack(world, *request, time);
    world.Remove(MatchRequest::Desc(), id);
    balances.Queue(world, TransactionLabel::FRIEND_MATCH);
}

}  // namespace

// The age is worked out once and copied into the answer rule and the expiry source, so both use
// the same limit.
void AddFriendMatchRules(calls::RuleSet& rules, ServiceClock& clock, std::shared_ptr<const ::Config::SocialConfig> social) {
    const std::optional<platform::time::TimeSpan> maxAge = MaxAge(social);
    rules.Add("SocialRouting", "CreateFriendMatchRequest", &CreateFriendMatch);
    rules.Add("SocialRouting", "RespondToFriendMatchRequest",
              [maxAge](CallContext& context) { return RespondFriendMatch(context, maxAge); });
    rules.Add("SocialRouting", "RemoveFriendMatchRequest", &RemoveFriendMatch);

    // Builds its list from the stored records on each call. A request that is answered or removed
    // drops out by itself, with no plan to cancel.
    clock.AddSource([](const world::Transaction& world) {
        std::vector<DueWork> work;
        for (const auto& record : world.All(MatchRequest::Desc())) {
            const auto& request = static_cast<const MatchRequest&>(*record);
            // Only challenges from the account to a bot wait for a bot's answer; those sent to the
            // account wait for its own request.
            if (!request.Identifier || request.State != State::PENDING || request.Owner != world.Account() ||
                !social::IsBot(world, request.UserId))
                continue;
            const std::string id = *request.Identifier;
            // The id is captured by value, since the work runs after this scan has ended. The
            // key's prefix differs from that of the expiry work, so one request can have both
            // planned.
            work.push_back({"friend-match-answer/" + id, social::BotAnswerTime(world, "friend-match/" + id, request.Date),
                            [id](world::Transaction& w, DateTime time) { BotAnswer(w, id, time); }});
        }
        return work;
    });
    // Without an age there is nothing to plan, and past this point maxAge is known to hold a
    // value. Sources that do not depend on the age belong above.
    if (!maxAge) return;
    clock.AddSource([maxAge](const world::Transaction& world) {
        std::vector<DueWork> work;
        for (const auto& record : world.All(MatchRequest::Desc())) {
            const auto& request = static_cast<const MatchRequest&>(*record);
            if (!request.Identifier || request.State != State::PENDING) continue;
            // Takes challenges in both directions and does not ask whether the other user is a
            // bot, so one sent to a user who no longer exists still ends and returns its stake.
            if (request.Owner != world.Account() && request.UserId != world.Account()) continue;
            const std::string id = *request.Identifier;
            work.push_back({"friend-match-expiry/" + id, request.Date + *maxAge,
                            [id](world::Transaction& w, DateTime time) { Expire(w, id, time); }});
        }
        return work;
    });
}

}  // namespace tools::local_service::rules
