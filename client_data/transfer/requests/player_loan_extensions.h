#pragma once
// Signing a loan, as a companion of the loan record: it stores the lent
// player in the player cache, which sits above the loan records.
//
// SignLoan sends the signing for the borrowing team. On success the answered
// loan is stored in the entry (an older one is refused), the answered player
// (after the alias step) in the player map, the chat-changed event is raised
// and the answered loan's state comes back with the call's status. A 706
// (the loan is no longer open to this team) clears and reloads the loan,
// reloads the player when the player map holds him, raises the event and
// answers the reload's status with the reloaded state; a failed reload
// answers its status with ENDED. Any other failure answers its status with
// ENDED; nothing is stored or raised. A success without a loan answers
// BadResponse with ENDED.
//
// A logout during the call stores, reloads and raises nothing; the caller
// gets the call's status with the answered state (ENDED after a 706).
//
// It runs inside a request body on a worker and never calls back.

#include <utility>

#include "client_data/team/data/team_data.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::transfer {

class PlayerLoanDataExtensions {
public:
    using SignResult = std::pair<network::core::status::RequestStatus, loans::TransferLoanState>;

    PlayerLoanDataExtensions() = delete;

    static platform::async::Task<SignResult> SignLoan(loans::PlayerLoanData& loan, const team::data::TeamData& team);
};

}  // namespace client_data::transfer
