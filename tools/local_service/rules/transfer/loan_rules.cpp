/*
 * Carries a player loan from offer to return: OPEN to SIGNED to ENDED, or OPEN to EXPIRED. The
 * account's own calls enter through Create and Sign, while the clock source turns the stored loans
 * into timed work for BotSign, Expire and End. Both ways of signing meet in SignFor. A loan lives
 * in two records that have to agree, the loan and the lent player, whose Contract carries the
 * loan's id in TransferLoan. SignFor puts the earlier contract in ContractHistory and End takes it
 * back from there, so a change to one needs the matching change to the other.
 */
#include "tools/local_service/rules/transfer/loan_rules.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "network/config/club/club_extensions.h"
#include "network/config/league/league_extensions.h"
#include "network/config/values/curves.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/messages/club/loan.h"
#include "network/messages/club/transfer.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "network/rules/club/club_utils.h"
#include "tools/local_service/push/inbox_post.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/transfer/bot_draws.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using platform::time::DateTime;
using platform::time::TimeSpan;
namespace club = ::Message::Services::Club;
namespace player = ::Message::Services::Player;
using Loan = club::PlayerTransferLoanResponse;
using LoanPtr = std::shared_ptr<Loan>;
using player::PlayerResponse;
using CreateCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;
using LoanState = ::Enum::Services::Club::TransferLoanState;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using LoanConfig = ::Config::TransferLoanValues;

// The cast is unchecked, so T has to be the message type of the route that calls it; a call
// without any request throws from at(0).
template <class T>
const T& RequestAt(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// Null for an absent id, an unknown id or a record of another type, so callers test one thing.
// Callers that change the record Put it afterwards.
template <class Record>
std::shared_ptr<Record> Find(const world::Transaction& world, const std::optional<std::string>& id) {
    if (!id) return nullptr;
    return std::dynamic_pointer_cast<Record>(world.Find(Record::Desc(), *id));
}

// Throws instead of falling back on defaults, so callers use the result without a null test.
std::shared_ptr<const LoanConfig> LoanValues(const ::Config::ClubConfig& config) {
    if (!config.TransferFacility || !config.TransferFacility->Loan) throw std::runtime_error("the club document has no loan values");
    return config.TransferFacility->Loan;
}

// The count is widened to 64 bits before the multiplication, as the ticks of even one hour do not
// fit in 32 bits.
TimeSpan Hours(std::uint32_t hours) { return TimeSpan::FromTicks(std::int64_t{hours} * TimeSpan::kTicksPerHour); }

// An offer made at `now`: until when it can be signed and when the loan ends
// (the season's end); none from the season's end less its padding on.
bool LoanTimes(const LoanConfig& values, const ::Config::LeagueConfig& league, DateTime now, DateTime& expire, DateTime& end) {
    if (!league.Seasons) throw std::runtime_error("the league document has no seasons");
    const network::core::time::RepeatingTimeInterval seasons(
        ::Config::LeagueExtensions::SeasonIntervalTimeSpan(league.Seasons), league.Seasons->StartTime, now);
    // Set before the cutoff test, so the caller gets the season's end even when the answer is
    // false; SignFor relies on this. `expire` is left untouched in that case.
    end = seasons.CurrentIntervalEnd();
    const DateTime cutoff = end - Hours(values.LeagueSeasonEndPaddingHours);
    if (now >= cutoff) return false;
    // With a season ending at hour 100 and a padding of 24 the cutoff is 76. With ExpireHours 48,
    // an offer made at hour 10 expires at 58, and one made at hour 40 at 76 instead of 88.
    // ExpireHours 0 means no limit but the cutoff.
    expire = values.ExpireHours != 0 && now + Hours(values.ExpireHours) < cutoff ? now + Hours(values.ExpireHours) : cutoff;
    return true;
}

// The states that take up one of the lender's outgoing places; expired and ended loans free it.
bool Active(const Loan& loan) { return loan.State == LoanState::OPEN || loan.State == LoanState::SIGNED; }

// A refusal by the loan rules still travels as HttpOK, with the reason in Code and no loan;
// RuleAnswer::Fail is kept for bad requests and failed charges.
RuleAnswer Created(CreateCode code, LoanPtr loan = nullptr) {
    auto answer = std::make_shared<club::PlayerTransferLoanCreateResponse>();
    answer->Code = code;
    answer->Loan = std::move(loan);
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {std::move(answer)}};
}

// All checks come before the charge, and the charge before the loan and the player are written, so
// a refused offer leaves neither record changed.
RuleAnswer Create(CallContext& context, const LoanDocuments& documents) {
    const auto& request = RequestAt<club::PlayerTransferLoanCreateRequest>(context);
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    const auto lent = Find<PlayerResponse>(world, request.PlayerId);
    if (request.Owner != account || !lent || lent->Owner != account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const auto values = LoanValues(*documents.club);
    DateTime expire;
    DateTime end;
    if (!LoanTimes(*values, *documents.league, context.now, expire, end)) return Created(CreateCode::FAIL_AUCTIONS_TEMPORARILY_DISABLED);
    const CreateCode shared = network::rules::ClubUtils::AssertPlayerCanBeLoaned(*lent, end, false);
    if (shared != CreateCode::SUCCESS) return Created(shared);
    std::size_t outgoing = 0;
    for (const auto& record : world.All(Loan::Desc())) {
        const auto& loan = static_cast<const Loan&>(*record);
        if (loan.Owner == account && Active(loan)) ++outgoing;
    }
    if (outgoing >= values->NumberOfOutgoingLoansMax) return Created(CreateCode::FAIL_MAX_AUCTIONS);
    // Every offer may be signed: the squad keeps its minimum without them all.
    const std::size_t squad = world.OwnedBy(PlayerResponse::Desc(), account).size();
    const std::size_t minimum = documents.team && documents.team->PlayersPerTeam ? documents.team->PlayersPerTeam->Min : 0;
    // With a minimum of 16 and two open offers, a squad of 18 is refused and one of 19 passes: 16
    // remain once all three have left. The sum stands on the right because an unsigned subtraction
    // could wrap below zero.
    if (squad <= minimum + outgoing) return Created(CreateCode::FAIL_TEAM_TOO_SMALL);

    // Drawn before the charge, which is booked under this id.
    const std::string id = world::FreeId(world, Loan::Desc(), "loan");
    Wallet wallet(world, account, context.now);
    const auto code = wallet.Charge(Currency::COIN, values->CreateCoinCost, TransactionLabel::TRANSFER_CREATE_PLAYER_LOAN, id);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    auto loan = std::make_shared<Loan>();
    loan->Identifier = id;
    loan->Owner = account;
    loan->PlayerId = lent->Identifier;
    loan->CreationTime = context.now;
    loan->ExpireTime = expire;
    loan->EndTime = end;
    loan->State = LoanState::OPEN;
    const double price = std::trunc(::Config::ClubExtensions::GetLoanCost(values, lent->DailySalary, context.now, end));
    // Clamped before the cast, since converting a double outside the int32 range is undefined.
    // 1234.9 has become 1234 by now, and a negative cost becomes 0.
    loan->Price = price <= 0 ? 0 : price >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(price);
    world.Put(*loan);
    if (!lent->Contract) lent->Contract = std::make_shared<player::PlayerContract>();
    // Ties the player to the offer; Expire clears the mark only while it still holds this id.
    lent->Contract->TransferLoan = id;
    world.Put(*lent);
    return Created(CreateCode::SUCCESS, std::move(loan));
}

// The loan signed by `borrower` at `time`: the player on a loan contract to
// its end (an offer that names none, as the seed's do, runs to the season's end).
std::shared_ptr<PlayerResponse> SignFor(world::Transaction& world, Loan& loan, const std::string& borrower, DateTime time,
                                        const LoanDocuments& documents) {
    if (loan.EndTime <= time) {
        DateTime expire;
        DateTime end;
        // The result can be ignored: only `end` is wanted, and that is filled in even during the
        // padding at the season's end.
        LoanTimes(*LoanValues(*documents.club), *documents.league, time, expire, end);
        loan.EndTime = end;
    }
    loan.State = LoanState::SIGNED;
    loan.LoanUserId = borrower;
    loan.SignTime = time;
    world.Put(loan);
    const auto lent = Find<PlayerResponse>(world, loan.PlayerId);
    // The caller has to allow for null; by now the loan is already stored as signed.
    if (!lent) return nullptr;
    if (lent->Contract) {
        if (!lent->ContractHistory) lent->ContractHistory = std::make_shared<std::vector<std::shared_ptr<player::PlayerContract>>>();
        lent->ContractHistory->push_back(lent->Contract);
    }
    // A new contract object, not an edit of the old one, because the history now points at that
    // one. Its length is what is left of the loan: signed ten days before EndTime, it runs ten
    // days. This is why EndTime had to be settled first.
    lent->Contract = std::make_shared<player::PlayerContract>(borrower, ContractType::LOAN, time, loan.EndTime - time, lent->DailySalary);
    lent->Contract->TransferLoan = loan.Identifier;
    lent->Owner = borrower;
    // His places belonged to the lender's formation, so he joins the borrower without any.
    lent->FormationSlot = FormationSlot::NONE;
    lent->SpecialFormationSlots.reset();
    world.Put(*lent);
    return lent;
}

// The account as borrower. The limit on incoming loans is counted from the LOAN contracts in its
// squad, not from the loan records.
RuleAnswer Sign(CallContext& context, const LoanDocuments& documents) {
    const auto& request = RequestAt<club::PlayerTransferLoanSignRequest>(context);
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    if (request.UserId != account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const auto loan = Find<Loan>(world, request.LoanId);
    if (!loan) return RuleAnswer::Fail(calls::RequestStatusCode::NotFound);
    // At exactly ExpireTime the offer can no longer be signed, and from that same moment Expire
    // accepts it, so no instant allows both.
    if (loan->State != LoanState::OPEN || loan->ExpireTime <= context.now) return RuleAnswer::Fail(calls::RequestStatusCode::AlreadyExists);
    if (loan->Owner == account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const auto values = LoanValues(*documents.club);
    std::size_t incoming = 0;
    for (const auto& record : world.OwnedBy(PlayerResponse::Desc(), account)) {
        const auto& contract = static_cast<const PlayerResponse&>(*record).Contract;
        if (contract && contract->ContractType == ContractType::LOAN) ++incoming;
    }
    if (incoming >= values->NumberOfIncomingLoansMax) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);

    Wallet wallet(world, account, context.now);
    auto code = wallet.Charge(Currency::COIN, values->SignCoinCost, TransactionLabel::TRANSFER_SIGN_PLAYER_LOAN, *loan->Identifier);
    // The price in cash is tried only once the coin fee went through, so `code` keeps the first
    // failure. A negative price counts as 0, as the unsigned cast would turn -1 into 4294967295.
    if (code == calls::RequestStatusCode::HttpOK)
        code = wallet.Charge(Currency::CASH, static_cast<std::uint32_t>(std::max(0, loan->Price)), TransactionLabel::TRANSFER_SIGN_PLAYER_LOAN,
                             *loan->Identifier);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    auto answer = std::make_shared<club::PlayerTransferLoanSignResponse>();
    answer->Player = SignFor(world, *loan, account, context.now, documents);
    answer->Loan = loan;
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {std::move(answer)}};
}

// "First Last" of the player, for a message.
std::string NameOf(const PlayerResponse& player) {
    // A missing name leaves no stray space: the first name alone, the last name alone, or "The
    // player" when both are empty.
    std::string name = player.LastName.value_or("");
    if (player.FirstName && !player.FirstName->empty()) name = *player.FirstName + (name.empty() ? "" : " " + name);
    return name.empty() ? "The player" : name;
}

// The push of a loan signed or ended, with the player and the loan as committed.
template <class Message>
void QueueLoanPush(const world::Transaction& world, network::core::push::PushType type,
                   std::shared_ptr<PlayerResponse> player, LoanPtr loan) {
    // The text is built when the outbox calls back, so the records are held by shared pointer
    // while `world` is only referenced and has to outlive the queue entry. The player may be null,
    // the loan may not.
    push::Outbox::QueueText(world.Account(), type, [&world, player, loan] {
        Message message;
        if (player) push::Outbox::Stamp(world, *player);
        push::Outbox::Stamp(world, *loan);
        message.Player = player;
        message.Loan = loan;
        return common::json::Serializer::Serialize(message);
    });
}

// When a bot club signs the account's open offer.
DateTime BotSignTime(const world::Transaction& world, const Loan& loan) {
    // The draw is in [0, 1), so the share is in [0.25, 0.75): an offer open for 48 hours is signed
    // from 12 up to just under 36 hours after its creation. Keyed by the loan's id, the time comes
    // out the same whenever the clock source asks again.
    const double share = 0.25 + 0.5 * BotDraw(world, *loan.Identifier + "/sign");
    return loan.CreationTime +
           TimeSpan::FromTicks(static_cast<std::int64_t>(static_cast<double>((loan.ExpireTime - loan.CreationTime).Ticks()) * share));
}

// The loan is looked up and tested again, as it may have been signed, expired or removed since the
// work was listed.
void BotSign(world::Transaction& world, const std::string& id, DateTime time, const LoanDocuments& documents) {
    const auto loan = Find<Loan>(world, id);
    if (!loan || loan->State != LoanState::OPEN || loan->ExpireTime <= time || loan->Owner != world.Account()) return;
    const auto borrower = BotTeam(world, {loan->Owner}, id + "/borrower");
    // With no other team in the world the offer stays open until it expires.
    if (!borrower) return;
    // Made before the credit and queued after it, so that the payment falls between the two.
    const BalanceWatch balances(world);
    const auto signed_ = SignFor(world, *loan, *borrower, time, documents);
    if (!signed_) return;
    Wallet(world, world.Account(), time)
        .Credit(Currency::CASH, static_cast<std::uint32_t>(std::max(0, loan->Price)), TransactionLabel::TRANSFER_SIGN_PLAYER_LOAN, id);
    QueueLoanPush<club::PlayerTransferLoanSignResponse>(world, network::core::push::PushType::PushPlayerLoanSign, signed_, loan);
    balances.Queue(world, TransactionLabel::TRANSFER_SIGN_PLAYER_LOAN);
}

// Closes an offer nobody signed. The player never left the lender, so only the mark on his
// contract has to go.
void Expire(world::Transaction& world, const std::string& id, DateTime time) {
    const auto loan = Find<Loan>(world, id);
    if (!loan || loan->State != LoanState::OPEN || loan->ExpireTime > time) return;
    loan->State = LoanState::EXPIRED;
    world.Put(*loan);
    const auto lent = Find<PlayerResponse>(world, loan->PlayerId);
    if (lent && lent->Contract && lent->Contract->TransferLoan == loan->Identifier) {
        lent->Contract->TransferLoan.reset();
        world.Put(*lent);
    }
}

// The player back with the lender on his contract from before the loan.
void End(world::Transaction& world, const std::string& id, DateTime time, const LoanConfig& values) {
    const auto loan = Find<Loan>(world, id);
    if (!loan || loan->State != LoanState::SIGNED || loan->EndTime > time) return;
    loan->State = LoanState::ENDED;
    world.Put(*loan);
    const auto lent = Find<PlayerResponse>(world, loan->PlayerId);
    if (!lent) return;
    // The account lent him out or borrowed him.
    const bool mine = loan->Owner == world.Account() || lent->Owner == world.Account();
    std::shared_ptr<player::PlayerContract> before;
    if (lent->ContractHistory && !lent->ContractHistory->empty()) {
        before = lent->ContractHistory->back();
        // The two contracts change places: a history of A, B with loan contract L becomes A, L,
        // and B is in force again.
        lent->ContractHistory->back() = lent->Contract;
    }
    // Without an earlier contract with the lender he gets a FREE one of zero length, which the
    // minimum below then extends.
    if (!before || before->Owner != loan->Owner) {
        before = std::make_shared<player::PlayerContract>(loan->Owner, ContractType::FREE, time, TimeSpan(), lent->DailySalary);
    }
    // The contract went into the history still marked with this loan's id.
    before->TransferLoan.reset();
    const DateTime least = time + Hours(values.ReturningPlayerMinContractHours);
    // With a minimum of 24 hours and a return at hour 500, a contract that ended at 510 now runs
    // to 524, while one ending at 600 keeps its end.
    if (before->EndTime < least) before->EndTime = least;
    lent->Contract = before;
    lent->Owner = loan->Owner;
    lent->FormationSlot = FormationSlot::NONE;
    lent->SpecialFormationSlots.reset();
    world.Put(*lent);
    // A loan between two other teams ends without a push or an inbox message.
    if (!mine) return;
    QueueLoanPush<club::PlayerTransferLoanEndResponse>(world, network::core::push::PushType::PushPlayerLoanEnd, lent, loan);
    const std::string name = NameOf(*lent);
    push::PostInboxMessage(world, time, ::Enum::Services::Inbox::InboxMessageType::TRANSFER_UPDATE, "Loan ended",
                           loan->Owner == world.Account() ? name + " is back from his loan." : name + "'s loan has ended.");
}

}  // namespace

// Each handler keeps its own copy of `documents`, so it does not depend on the caller's argument
// after this returns.
void AddLoanRules(calls::RuleSet& rules, ServiceClock& clock, LoanDocuments documents) {
    rules.Add("ClubRouting", "CreatePlayerLoan", [documents](CallContext& context) { return Create(context, documents); });
    rules.Add("ClubRouting", "SignPlayerLoan", [documents](CallContext& context) { return Sign(context, documents); });

    // The list is built from the loans' present state at each call: once an offer is signed, its
    // sign and expiry entries give way to a loan-end entry. The work captures the id and not the
    // record, which may have changed by the time it runs.
    clock.AddSource([documents](const world::Transaction& world) {
        std::vector<DueWork> work;
        for (const auto& record : world.All(Loan::Desc())) {
            const auto& loan = static_cast<const Loan&>(*record);
            // Without an id the loan could be neither keyed here nor found again by the work.
            if (!loan.Identifier) continue;
            const std::string id = *loan.Identifier;
            if (loan.State == LoanState::OPEN) {
                // Only the account's own offers are signed by a bot; those of other teams wait for
                // the account's Sign or run out.
                if (loan.Owner == world.Account())
                    work.push_back({"loan-sign/" + id, BotSignTime(world, loan),
                                    [id, documents](world::Transaction& w, DateTime time) { BotSign(w, id, time, documents); }});
                work.push_back({"loan-expiry/" + id, loan.ExpireTime, [id](world::Transaction& w, DateTime time) { Expire(w, id, time); }});
            } else if (loan.State == LoanState::SIGNED) {
                work.push_back({"loan-end/" + id, loan.EndTime, [id, documents](world::Transaction& w, DateTime time) {
                                    // The loan values are read when the work runs, so a document
                                    // without them throws there and not while the list is built.
                                    End(w, id, time, *LoanValues(*documents.club));
                                }});
            }
        }
        return work;
    });
}

}  // namespace tools::local_service::rules
