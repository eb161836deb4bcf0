// The loan members of TransferRequests: offering and signing loans, and the
// four counters of the loan screens.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/social/requests/social_requests.h"
#include "client_data/team/data/my_team.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/requests/player_loan_extensions.h"
#include "client_data/transfer/requests/request_parts.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "common/extensions/saturating.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/club/transfer_values.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/club/loan.h"
#include "network/messages/player/player_contract.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::transfer {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using platform::errors::Need;
using runner::steps::Check;
using team::data::RequireMyTeam;
using team::data::TeamManager;
using R = TransferRequests;
using parts::ClubOnly;
using parts::ClubSettings;
using parts::Entries;
using RequestStatus = R::RequestStatus;
using Code = R::TransferCreateAuctionResponseCode;
using CountResult = std::pair<RequestStatus, std::int32_t>;
using ChatResult = social::requests::SocialRequests::ChatResult;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
namespace Club = ::Message::Services::Club;

// Runs the loan requests through RunRequest and answers each on the callback queue under its own
// tag. Offering and signing first need a signed-in user, the two maxima come from the club
// configuration, and the two current counts walk the user's squad or loan group through Count and
// AnswerCount. An offer looks up the group's chat, posts, reloads the player and squad, and only
// then stores the loan, provided the caches were not cleared meanwhile. Check and Validate answer
// the callback themselves when they fail, so the code after them just returns.
constexpr std::string_view OFFER_LOAN = "RequestOfferPlayerLoan";
constexpr std::string_view SIGN_LOAN = "RequestSignPlayerLoan";
constexpr std::string_view MAX_INCOMING = "RequestGetMaxIncomingLoans";
constexpr std::string_view CURRENT_INCOMING = "RequestGetCurrentIncomingLoans";
constexpr std::string_view MAX_OUTGOING = "RequestGetMaxOutgoingLoans";
constexpr std::string_view CURRENT_OUTGOING = "RequestGetCurrentOutgoingLoans";

// The result refers into the document that config holds, so it must not be kept longer than
// config. Each level goes through Need with its path, which tells a missing section from its
// parent.
const ::Config::TransferLoanValues& LoanValues(const ClubOnly& config) {
    const auto& transfer = Need(Need(config.Value1(), "ClubConfig").TransferFacility, "ClubConfig.TransferFacility");
    return Need(transfer.Loan, "ClubConfig.TransferFacility.Loan");
}

// The records of the group's entries, read one after another, and how many
// of them `counts` takes. A count that skipped an unreadable record would be
// wrong without saying so: the first failing read is the answer.
template <class Group, class Counts>
Task<CountResult> Count(std::shared_ptr<Group> group, Counts counts) {
    Task<typename Group::ItemsResult> listing = group->GetItemsAsync(false, false);
    const typename Group::ItemsResult items = co_await listing;
    // A failed listing is answered with its own status and 0, before any entry is read.
    if (items.first.IsFail()) co_return CountResult(items.first, 0);
    std::int32_t count = 0;
    for (const auto& entry : Entries(items.second)) {
        if (!entry) continue;
        // An entry read successfully but without a record does not count and is no failure. The
        // reference to counts stays valid across the await, because the parameter lives in this
        // coroutine's frame.
        auto reading = entry->GetResponseFieldAsync([&counts](const auto& record) { return record && counts(*record); });
        const std::pair<RequestStatus, bool> read = co_await reading;
        // Drops the partial count: after three matches, a failing fourth read answers with its
        // status and 0, not 3.
        if (read.first.IsFail()) co_return CountResult(read.first, 0);
        if (read.second) ++count;
    }
    co_return CountResult(items.first, count);
}

// Takes the callback and the task by value, since the coroutine can outlive the call that started
// it. The tag is only a view, so it must point at text that lasts, as the constants above do.
Task<> AnswerCount(R::Callback<std::int32_t> callback, std::string_view tag, Task<CountResult> counting) {
    const CountResult count = co_await counting;
    if (!Check(count.first, callback, tag)) co_return;
    CallbackQueue::Enqueue(callback, tag, count.first, count.second);
}

Task<> OfferLoan(R::Callback<Code> callback, std::string me, std::string playerGUID) {
    // Read before the first await, so that a clear during the chat lookup, the post or the reload
    // is noticed. Read any later, it could miss a logout and let the loan into the caches of the
    // next user.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<ChatResult> finding = social::requests::SocialRequests::GetMySocialGroupChat();
    const ChatResult chat = co_await finding;
    if (!Check(chat.first, callback, OFFER_LOAN)) co_return;
    // A lookup can succeed and still find no chat. That ends as NotFound before anything is
    // posted.
    if (!Validator::Validate(chat.second != nullptr, callback, RequestStatusCode::NotFound, OFFER_LOAN)) co_return;

    auto body = std::make_shared<Club::PlayerTransferLoanCreateRequest>();
    body->Owner = std::move(me);
    body->PlayerId = std::move(playerGUID);
    body->ChatId = chat.second->Key();
    const auto request = parts::ClubService()->CreatePlayerLoan(std::move(body));
    auto [status, answer] = co_await request->SendUnwrapAsync();
    if (!Check(status, callback, OFFER_LOAN)) co_return;
    // A good status with no answer object becomes NONE and leaves through the branch below.
    const Code code = answer ? answer->Code : Code::NONE;
    if (code != Code::SUCCESS) {
        // A refusal is not a failed call: a team that is too small gives status 200 with
        // FAIL_TEAM_TOO_SMALL. Nothing is reloaded or stored and no chat event is raised.
        CallbackQueue::Enqueue(callback, OFFER_LOAN, status, code);
        co_return;
    }
    // SUCCESS without a loan is a BadResponse, because the steps below dereference the loan.
    if (!Validator::Validate(answer->Loan != nullptr, callback, RequestStatusCode::BadResponse, OFFER_LOAN)) co_return;
    const std::shared_ptr<Club::PlayerTransferLoanResponse> loan = answer->Loan;

    // Uses the player id of the returned loan, as the request's own copy has been moved into the
    // body. The callback is answered only after this reload has finished.
    Task<> refreshing = parts::RefreshPlayerAndSquad(generation, loan->PlayerId);
    co_await refreshing;
    // Stored through the map, so that the loan joins its lender's group.
    const bool live = CacheManager::StoreUnlessClearedSince(
        generation, [&loan] { loans::PlayerLoans()->AddOrRefreshData(loan); });
    // Raised only if the loan was stored. After a clear during the call there is no event, yet the
    // callback still gets SUCCESS, since the service did accept the offer.
    if (live) push::PushService::SendChatChange();
    CallbackQueue::Enqueue(callback, OFFER_LOAN, status, Code::SUCCESS);
}

}  // namespace

void R::RequestOfferPlayerLoan(std::string playerGUID, Callback<TransferCreateAuctionResponseCode> callback) {
    std::optional<std::string> me;
    // Fills me, or answers the callback and returns false, so me may be dereferenced only past
    // this line.
    if (!Validator::IsLoggedIn(me, callback, OFFER_LOAN)) return;
    // Copies the callback, because the original is moved into RunRequest below. OfferLoan takes
    // its arguments by value and so does not depend on this closure once it has started.
    auto body = [callback, me = *me, playerGUID = std::move(playerGUID)]() {
        return OfferLoan(callback, me, playerGUID);
    };
    runner::RunRequest(std::move(callback), OFFER_LOAN, std::move(body));
}

void R::RequestSignPlayerLoan(std::string loanGUID, Callback<TransferLoanState> callback) {
    std::optional<std::string> me;
    if (!Validator::IsLoggedIn(me, callback, SIGN_LOAN)) return;
    // This lambda is itself a coroutine and reads its captures from the closure, so the closure
    // has to live until the task has ended.
    auto body = [callback, me = *me, loanGUID = std::move(loanGUID)]() -> Task<> {
        const std::shared_ptr<team::data::TeamData> team = TeamManager::Teams()->GetOrCreate(me);
        // The loan need not be cached: GetOrCreate makes an entry for an unknown id. The two local
        // pointers keep team and loan alive while SignLoan, which is given references, is awaited.
        const std::shared_ptr<loans::PlayerLoanData> loan = loans::PlayerLoans()->GetOrCreate(loanGUID);
        Task<PlayerLoanDataExtensions::SignResult> signing = PlayerLoanDataExtensions::SignLoan(*loan, *team);
        CallbackQueue::Enqueue(callback, SIGN_LOAN, co_await signing);
    };
    runner::RunRequest(std::move(callback), SIGN_LOAN, std::move(body));
}

void R::RequestGetMaxIncomingLoans(Callback<std::int32_t> callback) {
    auto body = [callback](const ClubOnly& config) {
        // The configured number is clamped to the callback's type and does not wrap: 3000000000
        // would arrive as 2147483647.
        CallbackQueue::Enqueue(callback, MAX_INCOMING, RequestStatus::SUCCESS,
                               common::extensions::SaturateCast<std::int32_t>(LoanValues(config).NumberOfIncomingLoansMax));
    };
    runner::RunRequest(std::move(callback), MAX_INCOMING, ClubSettings(), std::move(body));
}

void R::RequestGetMaxOutgoingLoans(Callback<std::int32_t> callback) {
    auto body = [callback](const ClubOnly& config) {
        CallbackQueue::Enqueue(callback, MAX_OUTGOING, RequestStatus::SUCCESS,
                               common::extensions::SaturateCast<std::int32_t>(LoanValues(config).NumberOfOutgoingLoansMax));
    };
    runner::RunRequest(std::move(callback), MAX_OUTGOING, ClubSettings(), std::move(body));
}

void R::RequestGetCurrentIncomingLoans(Callback<std::int32_t> callback) {
    auto body = [callback]() {
        // The team is looked up inside the body, so this happens under RunRequest and not in the
        // caller. A borrowed player is known by a LOAN contract, and one without a contract is not
        // counted.
        return AnswerCount(callback, CURRENT_INCOMING, Count(RequireMyTeam()->Players(), [](const PlayerResponse& player) {
                               return player.Contract &&
                                      player.Contract->ContractType == ::Enum::Services::Player::PlayerContractType::LOAN;
                           }));
    };
    runner::RunRequest(std::move(callback), CURRENT_INCOMING, std::move(body));
}

void R::RequestGetCurrentOutgoingLoans(Callback<std::int32_t> callback) {
    auto body = [callback]() {
        return AnswerCount(callback, CURRENT_OUTGOING,
                           Count(RequireMyTeam()->PlayerLoans(), [](const loans::PlayerTransferLoanResponse& loan) {
                               // Open offers count as well as signed loans: two open, one signed
                               // and four ended loans give 3.
                               return loan.State == TransferLoanState::OPEN || loan.State == TransferLoanState::SIGNED;
                           }));
    };
    runner::RunRequest(std::move(callback), CURRENT_OUTGOING, std::move(body));
}

}  // namespace client_data::transfer
