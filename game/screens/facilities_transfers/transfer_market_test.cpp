// The transfer market over a local world: one page of the search with the
// page controls, the recommended rows, the sort labels, an empty market, a
// locked facility, a failed search, an auction change pushed while shown,
// and the help popup.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "game/screens/facilities_transfers/transfer_screens_fixture.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/transfer/player_auction_item.h"
#include "network/messages/player/player_record.h"

namespace game::screens::facilities_transfers::test {
namespace {

using Sorting = TransferDataController::TransferSorting;
using views::transfer::PlayerAuctionItem;

class TransferMarketTest : public TransferScreensTest {
public:
    std::vector<PlayerAuctionItem*> Results() { return Market().ResultsPool().UsedPooledObjectsAsComponents<PlayerAuctionItem>(); }
    std::vector<PlayerAuctionItem*> Recommended() {
        return Market().RecommendedPool().UsedPooledObjectsAsComponents<PlayerAuctionItem>();
    }
    std::string Page() { return Market().pageText->Text(); }
    struct Controls {
        bool previous;
        bool next;
        bool previousEnabledColour;
        bool nextEnabledColour;
    };
    Controls PageControls() {
        TransferDataController& market = Market();
        return {market.previousButton->IsInteractable(), market.nextButton->IsInteractable(),
                market.previousButtonText->GetColor() == market.enabledTextColor,
                market.nextButtonText->GetColor() == market.enabledTextColor};
    }
    // Every stored auction copied `copies` times under new ids, so the market has more pages.
    void CopyAuctions(int copies) {
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& store) {
            for (const auto& record : store.All(Auction::Desc())) {
                for (int i = 0; i < copies; ++i) {
                    auto& auction = dynamic_cast<Auction&>(*record);
                    const std::string id = *auction.Identifier;
                    auction.Identifier = id + "-copy-" + std::to_string(i);
                    store.Put(auction);
                    auction.Identifier = id;
                }
            }
        });
    }
    void RemoveAuctions() {
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& store) {
            for (const auto& record : store.All(Auction::Desc())) store.Remove(Auction::Desc(), *dynamic_cast<Auction&>(*record).Identifier);
        });
    }
    std::string SortSuffix(const engine::Handle<views::facilities::LocalizedLabel>& label) { return label->suffix; }
};

TEST_F(TransferMarketTest, ProbeTheWorld) {
    OpenMarket();
    std::string calls;
    for (const auto& call : policy.Calls()) calls += call.status.ToString() + "\n";
    ADD_FAILURE() << "page " << Page() << " results " << Results().size() << " recommended " << Recommended().size()
                  << " header " << TextAt(std::string(kMarket) + "Header/Name") << "\n"
                  << calls;
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
