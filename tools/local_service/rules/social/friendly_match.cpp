/*
 * Creates the match record for an accepted friend match request and later pays out and counts its
 * result. MakeFriendly derives the match id from the request id, which makes a repeated call
 * return the first record. The stake payment is looked up only at creation, so it must be in the
 * world before that. SettleFriendly takes the stake from the terms in the record and writes to the
 * account's wallet and to its friendship with the opponent.
 */
#include "tools/local_service/rules/social/friendly_match.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/team/team_response.h"
#include "tools/local_service/rules/social/social_records.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using ::Message::Services::GameAccount::CurrencyTransactionAndUserId;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Social::FriendMatchRequestResponse;
using ::Message::Services::Social::FriendResponse;
using ::Message::Services::Social::OutcomeCount;
namespace match = ::Message::Services::Match;

// Whoever is not the account counts as a bot, and that includes a side without an id, since an
// absent value compares unequal.
std::shared_ptr<match::TeamInfo> Side(const world::Transaction& world, const std::optional<std::string>& team) {
    auto side = std::make_shared<match::TeamInfo>();
    side->Identifier = team;
    side->IsBot = team != world.Account();
    return side;
}

// The account's payment of its stake for the request; none when it paid nothing.
std::shared_ptr<CurrencyTransactionResponse> StakePaid(const world::Transaction& world, const std::string& requestId) {
    std::shared_ptr<CurrencyTransactionResponse> paid;
    for (const auto& stored : world.OwnedBy(CurrencyTransactionResponse::Desc(), world.Account())) {
        auto transaction = std::dynamic_pointer_cast<CurrencyTransactionResponse>(stored);
        // Label and content id tie the payment to this request, and the type leaves out credits.
        // SettleFriendly books its payout under the match id instead, "r1-match" for a request
        // "r1". If several payments fit, the last one found is kept.
        if (transaction && transaction->Label == TransactionLabel::FRIEND_MATCH && transaction->ContentId == requestId &&
            transaction->TransactionType == ::Enum::Services::GameAccount::TransactionType::PAYMENT)
            paid = std::move(transaction);
    }
    return paid;
}

// The account's friendship with `other` counts one more `outcome`.
void Tally(world::Transaction& world, const std::string& other, MatchOutcome outcome) {
    // Only the account's own record is updated, not the one on the opponent's list. If the
    // opponent is no friend, or no longer one, the loop ends without counting.
    for (const auto& stored : world.OwnedBy(FriendResponse::Desc(), world.Account())) {
        auto friendship = std::dynamic_pointer_cast<FriendResponse>(stored);
        if (!friendship || friendship->UserId != other) continue;
        if (!friendship->Outcomes) friendship->Outcomes = std::make_shared<std::vector<std::shared_ptr<OutcomeCount>>>();
        std::shared_ptr<OutcomeCount> counted;
        for (const auto& entry : *friendship->Outcomes)
            if (entry && entry->Outcome == outcome) counted = entry;
        // Each outcome has one entry. A first draw appends an entry for TIE, and a second draw
        // finds it and raises it; both paths meet at the increment below.
        if (!counted) {
            counted = std::make_shared<OutcomeCount>();
            counted->Outcome = outcome;
            friendship->Outcomes->push_back(counted);
        }
        ++counted->Count;
        world.Put(*friendship);
        return;
    }
}

}  // namespace

// The id depends on nothing but the request, so MakeFriendly can tell whether the match exists
// without a link stored in the request.
std::string FriendlyMatchId(std::string_view requestId) { return std::string(requestId) + "-match"; }

bool IsFriendly(const MatchResponse& record) {
    // The outer Challenge holds the inner one that carries the type. Either may be missing, so
    // both are tested before Type is read.
    return record.Type == MatchType::CHALLENGE && record.Challenge && record.Challenge->Challenge &&
           record.Challenge->Challenge->Type == ChallengeType::FRIEND;
}

std::shared_ptr<MatchResponse> MakeFriendly(world::Transaction& world, const FriendMatchRequestResponse& request,
                                            platform::time::DateTime now) {
    const std::string id = FriendlyMatchId(request.Identifier.value_or(""));
    // An existing match is returned untouched: its start time, terms and entry transactions stay
    // those of the first call, even if the request has changed.
    if (auto made = social::Find<MatchResponse>(world, id)) return made;
    auto record = std::make_shared<MatchResponse>();
    record->Identifier = id;
    record->State = MatchState::PLANNED;
    record->StartTime = now;
    record->Type = MatchType::CHALLENGE;
    record->Challenge = std::make_shared<match::ChallengeData>();
    record->Challenge->Challenge = std::make_shared<match::Challenge>();
    record->Challenge->Challenge->Type = ChallengeType::FRIEND;
    auto terms = std::make_shared<match::FriendChallengeData>();
    if (request.Match) {
        terms->Handicap = request.Match->Handicap;
        terms->CoinAmount = request.Match->CoinAmount;
    }
    // The list is created even if nothing was paid, so readers find an empty list and not a null
    // one.
    terms->EntryTransactions = std::make_shared<std::vector<std::shared_ptr<CurrencyTransactionAndUserId>>>();
    if (const auto paid = StakePaid(world, request.Identifier.value_or(""))) {
        auto entry = std::make_shared<CurrencyTransactionAndUserId>();
        entry->TransactionId = paid->Identifier;
        entry->UserId = world.Account();
        terms->EntryTransactions->push_back(std::move(entry));
    }
    record->Challenge->FriendMatch = std::move(terms);
    record->Special = std::make_shared<match::SpecialMatchParameters>();
    record->Special->ClientControlledStart = true;
    // A team without a league leaves CurrentSeason at its default.
    if (const auto team = social::Find<::Message::Services::Team::TeamResponse>(world, world.Account());
        team && team->League)
        record->CurrentSeason = static_cast<std::int32_t>(team->League->CurrentSeason);
    record->TeamHome = Side(world, request.Owner);
    record->TeamAway = Side(world, request.UserId);
    world.Put(*record);
    return record;
}

// Each call adds one more outcome to the tally, so a match must be settled once. Both sides need
// to be present, because one is matched with the account and the other names the friend to count
// against.
void SettleFriendly(world::Transaction& world, const MatchResponse& record, platform::time::DateTime now) {
    if (!record.MatchResult || !record.TeamHome || !record.TeamAway) return;
    const bool home = record.TeamHome->Identifier == world.Account();
    if (!home && record.TeamAway->Identifier != world.Account()) return;
    // Asked for the account and not for the home side: if the account plays away and the home side
    // lost, this is a WIN.
    const MatchOutcome outcome = record.MatchResult->GetTeamMatchOutcome(world.Account());
    const std::uint32_t stake = record.Challenge && record.Challenge->FriendMatch ? record.Challenge->FriendMatch->CoinAmount : 0;
    // Both sides staked: the winner takes both, a draw gives each its own back.
    const std::uint64_t won = outcome == MatchOutcome::WIN ? 2ull * stake : outcome == MatchOutcome::TIE ? stake : 0;
    const BalanceWatch balances(world);
    // The doubled stake is computed in 64 bits and capped here. A stake of 3,000,000,000 would
    // give 6,000,000,000, which is credited as 4,294,967,295; in 32 bits it would have wrapped to
    // 1,705,032,704. The watch on the balances is created before this credit and queued after it,
    // so that it spans the change.
    Wallet(world, world.Account(), now)
        .Credit(Currency::COIN, static_cast<std::uint32_t>(std::min<std::uint64_t>(won, UINT32_MAX)),
                TransactionLabel::FRIEND_MATCH, record.Identifier.value_or(""));
    balances.Queue(world, TransactionLabel::FRIEND_MATCH);
    // Counted after a loss too, when the credit is 0.
    Tally(world, (home ? record.TeamAway : record.TeamHome)->Identifier.value_or(""), outcome);
}

}  // namespace tools::local_service::rules
