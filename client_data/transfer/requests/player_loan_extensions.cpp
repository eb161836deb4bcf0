/*
 * Signs a loan for a borrowing team and brings the held loan and player in line with the outcome.
 * SignLoan hands a shared loan to Sign, which sends the request and stores the returned records;
 * when the service answers AlreadyExists, Reload reads the loan again instead. Both write to the
 * caches only if these were not cleared since the generation taken before the request, and
 * announce a chat change only after such a write.
 */
#include "client_data/transfer/requests/player_loan_extensions.h"

#include <cstdint>
#include <memory>
#include <string>

#include "client_data/player/data/player_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/requests/request_parts.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/club/loan.h"

namespace client_data::transfer {

namespace {

using loans::PlayerLoanData;
using loans::TransferLoanState;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using Aliases = team::aliases::TeamAliasCollectionData;
using SignResult = PlayerLoanDataExtensions::SignResult;
using PlayerPtr = std::shared_ptr<::Message::Services::Player::PlayerResponse>;
namespace Club = ::Message::Services::Club;

struct Reloaded {
    std::optional<std::string> playerId;
    TransferLoanState state = TransferLoanState::OPEN;
};

// The loan was no longer open to the borrower: its record and its player
// load again, and the reloaded state is the answer.
Task<SignResult> Reload(std::shared_ptr<PlayerLoanData> loan, std::uint64_t generation, RequestStatus callStatus) {
    // If the caches were cleared during the request, nothing is read again and the caller gets the
    // status of the sign call itself.
    if (!CacheManager::StoreUnlessClearedSince(generation, [&loan] { loan->ClearCache(); })) {
        co_return SignResult(std::move(callStatus), TransferLoanState::ENDED);
    }
    // A missing record reads as an empty one.
    Task<std::pair<RequestStatus, Reloaded>> reading = loan->GetSafeResponseFieldAsync([](const auto& record) {
        return record ? Reloaded{record->PlayerId, record->State} : Reloaded{};
    });
    const std::pair<RequestStatus, Reloaded> read = co_await reading;
    if (read.first.IsFail()) co_return SignResult(read.first, TransferLoanState::ENDED);
    const std::optional<std::string>& playerId = read.second.playerId;
    // The read suspended, so the generation is checked a second time. Only a player already held
    // is refreshed; one that is not held is not loaded for this.
    const bool live = CacheManager::StoreUnlessClearedSince(generation, [&playerId] {
        std::shared_ptr<player::data::PlayerData> player;
        if (playerId && player::data::PlayerManager::Players()->TryGet(*playerId, player) && player) player->RefreshCache();
    });
    if (live) push::PushService::SendChatChange();
    // The status is now that of the read, so a success here does not mean that the loan was
    // signed: the state tells.
    co_return SignResult(read.first, read.second.state);
}

Task<SignResult> Sign(std::shared_ptr<PlayerLoanData> loan, std::string borrower) {
    // Taken before the request is sent, so that a clear at any later point is noticed.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto body = std::make_shared<Club::PlayerTransferLoanSignRequest>();
    body->LoanId = loan->Key();
    body->UserId = std::move(borrower);
    const auto request = parts::ClubService()->SignPlayerLoan(std::move(body));
    auto [status, answer] = co_await request->SendUnwrapAsync();
    // The one failure that is read again, so it is tested first.
    if (status.Code() == RequestStatusCode::AlreadyExists) {
        Task<SignResult> reloading = Reload(std::move(loan), generation, std::move(status));
        co_return co_await reloading;
    }
    if (status.IsFail()) co_return SignResult(std::move(status), TransferLoanState::ENDED);
    // A success without a loan has no state to report and counts as a bad response. A missing
    // player is allowed.
    if (!answer || !answer->Loan) {
        co_return SignResult(RequestStatus(RequestStatusCode::BadResponse), TransferLoanState::ENDED);
    }
    PlayerPtr player = answer->Player;
    // Aliases are applied before the store, so the held player already carries them.
    if (player) {
        Task<PlayerPtr> aliasing =
            Aliases::PlayerData(team::data::TeamManager::Aliases(), std::move(player), Aliases::PlayerDataPlayerResponse);
        player = co_await aliasing;
    }
    const bool live = CacheManager::StoreUnlessClearedSince(generation, [&loan, &player, &answer = answer] {
        loan->TrySetCache(answer->Loan);
        if (player) player::data::PlayerManager::Players()->AddOrRefreshData(player);
    });
    if (live) push::PushService::SendChatChange();
    // The caller gets the signed state even when the store was skipped.
    co_return SignResult(std::move(status), answer->Loan->State);
}

}  // namespace

Task<SignResult> PlayerLoanDataExtensions::SignLoan(PlayerLoanData& loan, const team::data::TeamData& team) {
    // The shared pointer keeps the loan alive while the coroutine is suspended, so the loan must
    // already be owned by one.
    return Sign(std::static_pointer_cast<PlayerLoanData>(loan.shared_from_this()), team.Key());
}

}  // namespace client_data::transfer
