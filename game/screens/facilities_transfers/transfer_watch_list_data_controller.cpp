/*
 * Joins two auction reads into one sorted list and fills a pooled row for each running auction.
 * LoadContent asks for the facility and reaches Refresh through UnlessTransferLocked; Refresh
 * starts both reads as one group, whose answer goes to Show and from there, entry by entry, to
 * ShowEntry. The counter loads_ ties an answer to the Refresh that asked for it. Emblems and
 * bidder names come from further requests per row, so they can arrive after the row has been given
 * to another player.
 */
#include "game/screens/facilities_transfers/transfer_watch_list_data_controller.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/requests/team_info_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/screens/facilities_transfers/transfer_facility_parts.h"
#include "game/views/transfer/player_auction_item.h"
#include "network/core/time/server_time.h"
#include "platform/text/format.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::team::requests::TeamInfoRequests;
using client_data::transfer::TransferPlayerDataContainer;
using client_data::transfer::TransferPlayerType;
using client_data::transfer::TransferRequests;
using engine::Handle;
using framework::core::debug::DebugWrapper;
using network::core::status::RequestStatusCode;
using views::transfer::PlayerAuctionItem;

// End times are server times.
bool Ended(const TransferPlayerDataContainer& entry) {
    // Either sign is enough: the finished flag, or an end time that has been reached. An auction
    // ending exactly now counts as ended.
    return entry.Auction().Finished() ||
           entry.EndTime() <= network::core::time::ServerTime::UtcNow();
}

}  // namespace

void TransferWatchListDataController::OnWake() {
    // Without a template rowPool_ stays as it was constructed.
    if (!detailedAuctionTemplate.IsEmpty())
        rowPool_ = toolkit::pools::ObjectPool(detailedAuctionTemplate.Get(), listParent.Get());
}

void TransferWatchListDataController::LoadContent() {
    DataRequest(&client_data::facilities::FacilityRequests::RequestGetFacilityInMyTeam,
                UnlessTransferLocked(*this, &TransferWatchListDataController::Refresh), {},
                client_data::facilities::FacilityType::TRANSFER);
}

void TransferWatchListDataController::Refresh() {
    // Counted up before the reads start. With two quick refreshes the first holds 1 and the second
    // 2; when the answer to 1 arrives, loads_ is 2 and it is dropped.
    const std::uint64_t load = ++loads_;
    const auto group = ActiveRequestGroup();
    // No listings or no bids is an empty list, no failure.
    group->AddRequest(&TransferRequests::RequestGetMyAuctionsByOwner,
                      {RequestStatusCode::NotFound});
    group->AddRequest(&TransferRequests::RequestGetMyAuctionsByBidder,
                      {RequestStatusCode::NotFound});
    group->StartHandledRequests([self = Handle<TransferWatchListDataController>(*this), load](
                                    PlayerList listings, PlayerList bids) {
        // The controller may be gone by the time the reads answer, so the callback holds a handle
        // and not this.
        TransferWatchListDataController* live = self.Get();
        if (live == nullptr || live->loads_ != load)
            return;
        live->Show(listings, bids);
    });
}

void TransferWatchListDataController::Show(const PlayerList& listings, const PlayerList& bids) {
    // The list is rebuilt whole each time, so all rows go back to the pool first.
    rowPool_.ResetPooledObjects();
    DebugWrapper::Log(platform::text::Format("Transfer Watch List - {0} listings",
                                             listings ? listings->size() : 0));
    DebugWrapper::Log(
        platform::text::Format("Transfer Watch List - {0} bids", bids ? bids->size() : 0));

    // The pointer borrows the entry from its list and must not be kept beyond this call.
    struct Entry {
        const TransferPlayerDataContainer* entry;
        bool ended;
        std::int64_t key;
    };
    std::vector<Entry> entries;
    for (const PlayerList& list : {listings, bids}) {
        if (!list)
            continue;
        for (const TransferPlayerDataContainer& entry : *list) {
            // Decided once per entry: asking the clock inside the comparison could change an
            // answer in the middle of the sort.
            const bool ended = Ended(entry);
            const std::int64_t ticks = entry.EndTime().Ticks();
            entries.push_back({&entry, ended, ended ? -ticks : ticks});
        }
    }
    // Running ones first, soonest ending first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.ended != b.ended)
            return !a.ended;
        // Equal end times compare as equal, and the stable sort then leaves listings ahead of
        // bids.
        return a.key < b.key;
    });
    for (const Entry& entry : entries) {
        if (!entry.ended)
            ShowEntry(*entry.entry);
    }
    TriggerHierarchyRefresh();
}

void TransferWatchListDataController::ShowEntry(const TransferPlayerDataContainer& entry) {
    auto* row = rowPool_.GetPooledObject<PlayerAuctionItem>();
    if (row == nullptr)
        return;
    // Must come before the name request below, which notes the row's playerGUID to recognise it
    // later.
    row->SetupWatchListAuction(entry);
    BindAuctionRowPress(*row);
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJerseyInTeam, {},
                      TeamInfoRequests::TeamId(entry.PlayerDetails().TeamGUID()));
    DrawAuctionRowEmblem(group, *row);

    const auto& auction = entry.Auction();
    // The name is fetched only for an auction that has a bidder and is not the user's own.
    if (entry.Type() != TransferPlayerType::AUCTION || !auction.HasBidder() ||
        auction.IsUserAuction())
        return;
    // Not through the status policy: without a name the row shows none.
    UnhandledDataRequest(
        &TeamInfoRequests::RequestGetTeamNameInTeam,
        [row = Handle<PlayerAuctionItem>(*row), guid = row->playerGUID()](
            network::core::status::RequestStatus status, std::optional<std::string> name) {
            // The handle tells whether the row still exists, the GUID whether it still shows the
            // same player. Without the second check a late name could land on a reused row.
            PlayerAuctionItem* live = row.Get();
            if (!status.IsSuccess() || !name || live == nullptr || live->playerGUID() != guid)
                return;
            live->SetupHighestBidder(*name);
        },
        TeamInfoRequests::TeamId(auction.HighestBidder().UserId()));
}

}  // namespace game::screens::facilities_transfers
