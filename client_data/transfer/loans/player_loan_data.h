#pragma once
// The cached player loans: one entry per loan id, kept in the process-wide
// map PlayerLoans(), and per team the group of the loans it lends out
// (OwnedPlayerLoanData, owned by the team record). A loan stays valid while
// its offer is open or the loan runs (until its expiry or end time on the
// server clock); an expired or ended loan never changes again.
//
// Offering and signing loans and the loan counters sit above the team
// records; this library holds the cache they share.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/core/enums/club.h"
#include "network/core/status/request_status.h"
#include "network/messages/club/loan.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::transfer::loans {

using network::core::status::RequestStatus;
using PlayerTransferLoanResponse = ::Message::Services::Club::PlayerTransferLoanResponse;
using TransferLoanState = ::Enum::Services::Club::TransferLoanState;

// A loan as the screens see it. The default record (empty texts, state OPEN)
// stands for a player without a loan.
class PlayerLoanDataContainer {
public:
    PlayerLoanDataContainer() = default;
    // IAmLender compares the lender with the signed-in id as it is now.
    explicit PlayerLoanDataContainer(const PlayerTransferLoanResponse& response);

    const std::string& GUID() const noexcept { return guid_; }
    const std::string& Lender() const noexcept { return lender_; }
    const std::string& Borrower() const noexcept { return borrower_; }
    bool IAmLender() const noexcept { return iAmLender_; }
    const std::string& PlayerGUID() const noexcept { return playerGuid_; }
    TransferLoanState State() const noexcept { return state_; }
    std::int32_t Price() const noexcept { return price_; }
    platform::time::DateTime EndTime() const noexcept { return endTime_; }
    // Offered or running.
    bool IsActive() const noexcept { return state_ == TransferLoanState::OPEN || state_ == TransferLoanState::SIGNED; }

private:
    std::string guid_;
    std::string lender_;
    std::string borrower_;
    bool iAmLender_ = false;
    std::string playerGuid_;
    TransferLoanState state_ = TransferLoanState::OPEN;
    std::int32_t price_ = 0;
    platform::time::DateTime endTime_;
};

// One cached loan, keyed by the loan id; a bulk read asks for many loans in one call.
class PlayerLoanData final : public network::cache::dynamic_data::DynamicDataId<PlayerTransferLoanResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<PlayerTransferLoanResponse>;

public:
    PlayerLoanData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                   bool requestImmediately = false);

    // The screen record of the loan: the default record with the failing
    // status, or when the read gave no loan.
    platform::async::Task<std::pair<RequestStatus, PlayerLoanDataContainer>> GetPlayerLoanDataContainerAsync();

protected:
    GetResponseByRequestData DefaultComm() const override;
    platform::async::Task<ConditionData> CreateUpdatedConditionData(
        std::shared_ptr<PlayerTransferLoanResponse> response) override;

private:
    struct Bodies;
    friend struct Bodies;
};

// The loans one team lends out: the loans whose Owner is the team.
class OwnedPlayerLoanData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<PlayerLoanData, PlayerTransferLoanResponse> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<PlayerLoanData, PlayerTransferLoanResponse>;

public:
    OwnedPlayerLoanData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

using PlayerLoanMap = network::cache::map::DynamicDataMap<PlayerLoanData, PlayerTransferLoanResponse>;

// Every loan of the process, keyed by loan id; made on first use and kept.
const std::shared_ptr<PlayerLoanMap>& PlayerLoans();

}  // namespace client_data::transfer::loans

KLD_CACHE_ID_DATA(extern, ::client_data::transfer::loans::PlayerTransferLoanResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::transfer::loans::PlayerLoanData, ::client_data::transfer::loans::PlayerTransferLoanResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::transfer::loans::PlayerLoanData, ::client_data::transfer::loans::PlayerTransferLoanResponse);
