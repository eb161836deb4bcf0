/*
 * Fetches player loans from the club service and keeps them as cache entries that single reads and
 * team groups share through PlayerLoans(). PlayerLoanData loads loans by id, derives from the
 * loan's state how long a response stays valid, and turns it into a PlayerLoanDataContainer for
 * the screens. OwnedPlayerLoanData loads by owner and uses its filter to decide which loans belong
 * to the team. Both fetch functions ask for the routing anew on each call.
 */
#include "client_data/transfer/loans/player_loan_data.h"

#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/routing/services/club_routing.h"
#include "platform/errors/errors.h"

namespace client_data::transfer::loans {

namespace {

using LoanRequest = network::core::requests::RequestMany<std::shared_ptr<PlayerTransferLoanResponse>>;
using network::cache::conditions::CachedConditionDateTimeType;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<PlayerTransferLoanResponse>;
using AlwaysValid = network::cache::conditions::CachedConditionStatic<PlayerTransferLoanResponse>;

// Throws instead of returning null, so the fetch functions can use the result without a check.
std::shared_ptr<network::routing::ClubRouting> Routing() {
    std::shared_ptr<network::routing::ClubRouting> routing = network::routing::ClubRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the club service");
    return routing;
}

std::shared_ptr<LoanRequest> FetchLoans(const std::vector<std::string>& ids) {
    return Routing()->GetPlayerLoan(std::make_shared<std::vector<std::string>>(ids));
}

// The owner's loans; the owner is the group's one id.
std::shared_ptr<LoanRequest> FetchOwnedLoans(const std::vector<std::string>& ownerIds) {
    // A group without an id makes at(0) throw std::out_of_range before a request is built. The
    // vector constructor with a count of 1 gives a list holding just that owner.
    return Routing()->GetPlayerLoanByOwner(std::make_shared<std::vector<std::string>>(1, ownerIds.at(0)));
}

// The lender compared with the signed-in id; nobody signed in lends nothing,
// also not a loan without a lender.
bool IsMine(const std::optional<std::string>& owner) {
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    // Two empty optionals compare equal, so without the test of `me` a loan lacking an owner would
    // count as one's own when nobody is signed in.
    return me && owner == me;
}

}  // namespace

// ---- the screen record ----

PlayerLoanDataContainer::PlayerLoanDataContainer(const PlayerTransferLoanResponse& response)
    : guid_(response.Identifier.value_or(std::string())),
      lender_(response.Owner.value_or(std::string())),
      borrower_(response.LoanUserId.value_or(std::string())),
      iAmLender_(IsMine(response.Owner)),
      playerGuid_(response.PlayerId.value_or(std::string())),
      state_(response.State),
      price_(response.Price),
      endTime_(response.EndTime) {}

// ---- one loan ----

struct PlayerLoanData::Bodies {
    // `self` is taken by value so that the coroutine frame keeps the entry alive while the read is
    // pending.
    static platform::async::Task<std::pair<RequestStatus, PlayerLoanDataContainer>> Container(
        std::shared_ptr<PlayerLoanData> self) {
        platform::async::Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        // A successful read without a loan also lands here: the caller then gets a success status
        // with the default record, so success alone does not mean that a loan exists.
        if (status.IsFail() || !response) {
            co_return std::pair<RequestStatus, PlayerLoanDataContainer>(status, PlayerLoanDataContainer());
        }
        co_return std::pair<RequestStatus, PlayerLoanDataContainer>(status, PlayerLoanDataContainer(*response));
    }
};

PlayerLoanData::PlayerLoanData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                               bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

platform::async::Task<std::pair<RequestStatus, PlayerLoanDataContainer>> PlayerLoanData::GetPlayerLoanDataContainerAsync() {
    // Needs an entry that is already owned by a shared_ptr; shared_from_this() throws
    // std::bad_weak_ptr otherwise.
    return Bodies::Container(std::static_pointer_cast<PlayerLoanData>(shared_from_this()));
}

PlayerLoanData::GetResponseByRequestData PlayerLoanData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchLoans);
}

// The state picks which date limits the validity. An open offer is good until ExpireTime; once
// signed, the same loan is good until EndTime, and ExpireTime no longer counts.
auto PlayerLoanData::CreateUpdatedConditionData(std::shared_ptr<PlayerTransferLoanResponse> response)
    -> platform::async::Task<ConditionData> {
    // Has to come before the switch, which dereferences the response.
    if (!response) return Base::CreateUpdatedConditionData(std::move(response));
    switch (response->State) {
        case TransferLoanState::OPEN:
            return ConditionData::Create(ExpiryTime::ExpirationTime(response->ExpireTime, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                         false)
                .AsTask();
        case TransferLoanState::SIGNED:
            return ConditionData::Create(ExpiryTime::ExpirationTime(response->EndTime, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                         false)
                .AsTask();
        // Also takes in any state not named above, so a newly added state would be kept for good
        // until it gets a case of its own.
        default:
            // An expired or ended loan never changes again.
            return ConditionData::Create(std::make_shared<AlwaysValid>(true), true).AsTask();
    }
}

// ---- a team's loans ----

OwnedPlayerLoanData::OwnedPlayerLoanData(const network::cache::entry::EntryConstruction& c,
                                         std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), GroupComm::Of(&FetchOwnedLoans), PlayerLoans()) {}

bool OwnedPlayerLoanData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                               bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    // Only the response decides. A loan already in the group gets no special treatment, so it
    // stops passing once its Owner differs from the group's key.
    return response && response->Owner == Key();
}

const std::shared_ptr<PlayerLoanMap>& PlayerLoans() {
    // Never destroyed: entries and groups refer to the map for the life of the process.
    static const auto* const loans = new std::shared_ptr<PlayerLoanMap>(std::make_shared<PlayerLoanMap>());
    return *loans;
}

}  // namespace client_data::transfer::loans

// The header lists the same three lines with `extern`; a new cached type needs its line in both
// places.
KLD_CACHE_ID_DATA(, ::client_data::transfer::loans::PlayerTransferLoanResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::transfer::loans::PlayerLoanData, ::client_data::transfer::loans::PlayerTransferLoanResponse);
KLD_CACHE_ID_MAP(, ::client_data::transfer::loans::PlayerLoanData, ::client_data::transfer::loans::PlayerTransferLoanResponse);
