// The transfer market over a local world: one page of the search with the
// page controls, the recommended rows, the sort labels, an empty market, a
// locked facility, a failed search, an auction change pushed while shown,
// and the help popup.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "game/screens/facilities_transfers/transfer_screens_fixture.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/transfer/player_auction_item.h"
#include "network/messages/player/player_record.h"

namespace game::screens::facilities_transfers::test {
namespace {

using Sorting = TransferDataController::TransferSorting;
using views::transfer::PlayerAuctionItem;

// Reads the market through what it shows: the rows in use in its pools, the page text and the
// state of the controls.
class TransferMarketTest : public TransferScreensTest {
public:
    std::vector<PlayerAuctionItem*> Results() { return Market().ResultsPool().UsedPooledObjectsAsComponents<PlayerAuctionItem>(); }
    std::vector<PlayerAuctionItem*> Recommended() {
        return Market().RecommendedPool().UsedPooledObjectsAsComponents<PlayerAuctionItem>();
    }
    std::string Page() { return Market().pageText->Text(); }
    // Interactability and colour are kept apart because the controller sets them on separate
    // widgets, and either could be wrong alone.
    struct Controls {
        bool previous;
        bool next;
        bool previousEnabledColour;
        bool nextEnabledColour;
    };
    Controls PageControls() {
        TransferDataController& market = Market();
        // Aggregate initialisation goes by position, so this order must match the fields of
        // Controls.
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
                    // The stored record itself is renamed for the copy and gets its own id back
                    // afterwards. Without that, the next pass would build on the copied name: two
                    // copies of "a" should be "a-copy-0" and "a-copy-1", not "a-copy-0-copy-1".
                    auction.Identifier = id + "-copy-" + std::to_string(i);
                    store.Put(auction);
                    auction.Identifier = id;
                }
            }
        });
    }
    // Leaves the world without auctions, so the search has neither results nor recommendations to
    // return.
    void RemoveAuctions() {
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& store) {
            for (const auto& record : store.All(Auction::Desc())) store.Remove(Auction::Desc(), *dynamic_cast<Auction&>(*record).Identifier);
        });
    }
    std::string SortSuffix(const engine::Handle<views::facilities::LocalizedLabel>& label) { return label->suffix; }
};

// Follows one opened page from the header down to the popup behind a row.
TEST_F(TransferMarketTest, APageOfResultsWithRecommendedRowsAndTheMarkedSortLabel) {
    OpenMarket();
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_EQ(TextAt(std::string(kMarket) + "Header/Name"), names.GetString(client_data::facilities::FacilityType::TRANSFER));
    // The seed's twelve auctions: the first ten, then two.
    EXPECT_EQ(Page(), "1/2");
    const auto results = Results();
    ASSERT_EQ(results.size(), 10U);
    for (PlayerAuctionItem* row : results) {
        ASSERT_NE(row->playerGUIDs(), nullptr);
        EXPECT_EQ(row->playerGUIDs()->size(), 10U) << "each row pages through the whole page";
        EXPECT_FALSE(row->nameText->Text().empty());
    }
    // A row's place in the list equals its place on the page, so row 3 finds its own player at
    // index 3.
    EXPECT_EQ((*results[3]->playerGUIDs())[3], results[3]->playerGUID());
    EXPECT_TRUE(Shown(std::string(kMarket) + "Pages/MarketPage/Recommended"));
    const auto recommended = Recommended();
    ASSERT_EQ(recommended.size(), 3U);
    // Recommended rows are set up without a list, so they have no page of players to move through.
    for (PlayerAuctionItem* row : recommended) EXPECT_EQ(row->playerGUIDs(), nullptr);
    // Each recommended row drew its player's emblem (the watch list and the
    // scouted players ask for players too).
    for (PlayerAuctionItem* row : recommended) {
        // The playing positions come with the emblem data, so a non-null value shows that the
        // emblem callback reached this row.
        EXPECT_NE(row->playerEmblem->emblemData().playingPositions, nullptr) << row->playerGUID();
    }
    // The default sort: ending soonest, ascending.
    EXPECT_EQ(Market().endTimeSortLabel->suffix, std::string(" ") + TransferDataController::ARROW_UP);
    EXPECT_EQ(Market().endTimeSortLabel->label->Text(),
              Term("transfersorting/end_time") + " " + TransferDataController::ARROW_UP);
    // Only the current sort key carries an arrow.
    EXPECT_EQ(Market().priceSortLabel->suffix, "");

    // A row opens the player popup with the page's players.
    ASSERT_TRUE(results[2]->Object().GetComponent<engine::Button>()->Click());
    Settle();
    ASSERT_EQ(screens.Stack().back(), "PLAYER");
    const auto& context = screens.transitions.Stack().back().dataContext;
    // The popup must open on the pressed row's player, not on the first of the page.
    EXPECT_EQ(context->ID(), results[2]->playerGUID());
}

// Each case opens the market, presses next and then previous the given number of times, and
// compares the page text and all four control states.
TEST_F(TransferMarketTest, PageControlsFollowThePageAndTheLastAndFirstPagesStay) {
    struct Case {
        const char* what;
        int copies;
        int nexts;
        int previouses;
        std::string page;
        Controls controls;
    };
    // The order matters: the case that copies auctions comes last, because its copies stay in the
    // world and the earlier cases count on the seed's two pages.
    const Case cases[] = {
        {"page 1 of 2", 0, 0, 0, "1/2", {false, true, false, true}},
        {"next on the last page stays", 0, 3, 0, "2/2", {true, false, true, false}},
        {"previous on the first page stays", 0, 1, 4, "1/2", {false, true, false, true}},
        // 36 auctions: four pages.
        {"a middle page", 2, 1, 0, "2/4", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The filter is process-wide and outlives the scene, so each case clears what the one
        // before it left.
        TransferFilterRequests::RequestClearFilters();
        if (c.copies > 0) CopyAuctions(c.copies);
        OpenMarket();
        for (int i = 0; i < c.nexts; ++i) {
            Market().NextPage();
            // Settling after each press lets its search be answered and drawn before the next one
            // starts; otherwise older answers would be dropped as outdated.
            Settle();
        }
        for (int i = 0; i < c.previouses; ++i) {
            Market().PreviousPage();
            Settle();
        }
        EXPECT_EQ(Page(), c.page);
        const Controls shown = PageControls();
        EXPECT_EQ(shown.previous, c.controls.previous);
        EXPECT_EQ(shown.next, c.controls.next);
        EXPECT_EQ(shown.previousEnabledColour, c.controls.previousEnabledColour);
        EXPECT_EQ(shown.nextEnabledColour, c.controls.nextEnabledColour);
        Close();
    }
    EXPECT_EQ(Refusals(), 0U);
}

// First a single page, where both controls are off, then the sort labels on the last page of the
// full market.
TEST_F(TransferMarketTest, APageOfOneAndSortLabelsKeepingThePage) {
    // The seed's two centre backs.
    TransferFilterRequests::RequestSetPlayingPosition(TransferSearchForPlayersDataController::SidedPlayingPosition::CENTER_BACK);
    OpenMarket();
    EXPECT_EQ(Page(), "1/1");
    EXPECT_EQ(Results().size(), 2U);
    const Controls one = PageControls();
    EXPECT_FALSE(one.previous);
    EXPECT_FALSE(one.next);
    EXPECT_FALSE(one.previousEnabledColour);
    EXPECT_FALSE(one.nextEnabledColour);

    TransferFilterRequests::RequestClearFilters();
    Market().RefreshEverything();
    Settle();
    // Moves off page 1 first, so that a sort that reset the page would show up as 1/2.
    Market().NextPage();
    Settle();
    ASSERT_EQ(Page(), "2/2");
    const std::string up = std::string(" ") + TransferDataController::ARROW_UP;
    const std::string down = std::string(" ") + TransferDataController::ARROW_DOWN;
    Market().PriceSortingClicked();
    Settle();
    EXPECT_EQ(Market().priceSortLabel->suffix, up);
    EXPECT_EQ(Market().endTimeSortLabel->suffix, "");
    EXPECT_EQ(Page(), "2/2") << "a sort keeps the page";
    // The same key again turns the direction round, from ascending to descending.
    Market().PriceSortingClicked();
    Settle();
    EXPECT_EQ(Market().priceSortLabel->suffix, down);
    // A new key takes over the current direction, so potential starts out descending and the price
    // label loses its arrow.
    Market().PotentialSortingClicked();
    Settle();
    EXPECT_EQ(Market().potentialSortLabel->suffix, down);
    EXPECT_EQ(Market().priceSortLabel->suffix, "");
    EXPECT_EQ(Page(), "2/2");
    EXPECT_EQ(Refusals(), 0U);
}

// Shows that the limit of three belongs to the screen and not to the search.
TEST_F(TransferMarketTest, FiveRecommendedShowThree) {
    world.ServeDocument("ClubConfig", "\"numberofrecommendedauctions\":3", "\"numberofrecommendedauctions\":5");
    world.ReadAnew();
    // Asks the data layer directly before opening the market. With five recommendations confirmed
    // here, the three rows below can only come from the cap in Show.
    auto [status, current, total, market] =
        world.Answer<network::core::status::RequestStatus, std::int32_t, std::int32_t,
                     client_data::transfer::TransferRequests::MarketResult>(
            [](auto callback) { client_data::transfer::TransferRequests::RequestSearchMyTransferMarket(callback); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_EQ(market->RecommendedPlayers()->size(), 5U);
    OpenMarket();
    EXPECT_EQ(Recommended().size(), TransferDataController::MAX_RECOMMENDED_PLAYERS);
}

// With zero pages the text is blank and both controls are off, and the recommended section is
// hidden as a whole.
TEST_F(TransferMarketTest, AnEmptyMarketShowsNoPageNoRowsAndHidesTheRecommended) {
    RemoveAuctions();
    world.ReadAnew();
    OpenMarket();
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_EQ(Page(), "");
    EXPECT_TRUE(Results().empty());
    EXPECT_TRUE(Recommended().empty());
    EXPECT_FALSE(Shown(std::string(kMarket) + "Pages/MarketPage/Recommended"));
    const Controls none = PageControls();
    EXPECT_FALSE(none.previous);
    EXPECT_FALSE(none.next);
    EXPECT_FALSE(none.previousEnabledColour);
    EXPECT_FALSE(none.nextEnabledColour);
}

// An empty header, no rows and no page text show that the facility callback left before its first
// step.
TEST_F(TransferMarketTest, ALockedFacilityShowsNothingAndSearchesNothing) {
    TransferLevel(0);
    OpenMarket();
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_EQ(TextAt(std::string(kMarket) + "Header/Name"), "");
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(Page(), "");
    // Looks for the search by its request name in the status text of each recorded call, since a
    // blank page alone would not prove that nothing was asked.
    for (const auto& call : policy.Calls()) {
        EXPECT_EQ(call.status.ToString().find("RequestSearchTransferMarket"), std::string::npos) << "no search";
    }
}

// The market is opened and drawn first, and only then is the search endpoint made to refuse, so
// there is something on screen to keep.
TEST_F(TransferMarketTest, AFailedSearchKeepsTheRowsAndPageThroughThePolicy) {
    OpenMarket();
    ASSERT_EQ(Page(), "1/2");
    const std::string first = Results().front()->playerGUID();
    world.Service().Replace("POST", "/api/club/getplayerauctionbyfilter",
                            [](const tools::local_service::Request&) { return Refusal(); });
    Market().NextPage();
    Settle();
    EXPECT_GE(Refusals(), 1U);
    // The refused search never gets as far as Show, so the pools are not reset: the page text, the
    // ten rows and the three recommendations are those of the first answer.
    EXPECT_EQ(Page(), "1/2");
    ASSERT_EQ(Results().size(), 10U);
    EXPECT_EQ(Results().front()->playerGUID(), first);
    EXPECT_EQ(Recommended().size(), 3U);
}

TEST_F(TransferMarketTest, AnAuctionChangeWhileShownSearchesAgain) {
    OpenMarket();
    ASSERT_EQ(Page(), "1/2");
    // One copy of each makes 24 auctions, which at ten to a page is three pages. The page text
    // changes only if a new search is drawn.
    CopyAuctions(1);
    // A null list is enough, because the market's subscriber ignores its argument.
    client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().TriggerEvent(nullptr);
    Settle();
    EXPECT_EQ(Page(), "1/3");

    // Not while closed.
    Close();
    // The copies are copied as well, giving 36 auctions and four pages, so a search made after
    // closing would be visible in the text.
    CopyAuctions(1);
    client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().TriggerEvent(nullptr);
    Settle();
    EXPECT_EQ(Page(), "1/3");
}

// The popup has an empty title, so the help term is the only text expected.
TEST_F(TransferMarketTest, HelpOpensTheInformationPopupThatABackgroundTapCloses) {
    OpenMarket();
    Market().HelpPressed();
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    const auto settings = screens.TopSettings();
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings), (std::vector<std::string>{TransferDataController::HELP_TERM}));
    ASSERT_TRUE(settings.OnBackgroundClicked);
    // Called directly in place of a tap; closing the popup must leave the market on top of the
    // stack.
    settings.OnBackgroundClicked();
    Settle();
    EXPECT_EQ(screens.Stack().back(), "TRANSFER_FACILITY");
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
