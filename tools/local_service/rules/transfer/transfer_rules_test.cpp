// The transfer market's rules through the client's own requests on a seeded
// local world (25000 cash, 150 coins; bots' auctions, none with a bid of the
// user but auction-01's), the service clock moved by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "client_data/transfer/requests/transfer_requests.h"
#include "network/messages/club/transfer.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "testing/local_service/stored_records.h"
#include "testing/local_service/seeded_players.h"

namespace tools::local_service::rules {
namespace {

using client_data::transfer::TransferPlayerDataContainer;
using client_data::transfer::TransferRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::local_service::Stored;
using test_kit::local_service::Transactions;
using Auction = ::Message::Services::Club::PlayerTransferAuctionResponse;
using BidCode = ::Enum::Services::Club::TransferBidAuctionResponseCode;
using CreateCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Player::PlayerResponse;

// Every test runs against a world of its own, since gtest builds a new fixture for each one. The
// tests act through client requests and then compare stored records read before and after. A
// record read earlier is used as a snapshot of the old state, so the tests read again after each
// step that changes it.
class TransferRules : public ::testing::Test {
protected:
    // The seed's bid of the user on auction-01 would win it on the way: the tests start without it.
    TransferRules() {
        // `world` is declared at the end of the class but is already built here, because members
        // are initialised before a constructor's body runs. The edit goes through a stored
        // transaction and not through a client request, so no rule of the market takes part in it.
        test_kit::local_service::Change(world, [](world::Transaction& stored) {
            auto auction = std::static_pointer_cast<Auction>(stored.Find(Auction::Desc(), "auction-01"));
            auction->Finished = true;
            stored.Put(*auction);
        });
    }
    std::shared_ptr<GameAccountResponse> Account() { return Stored<GameAccountResponse>(world, world.Account()); }
    std::shared_ptr<Auction> StoredAuction(const std::string& id) { return Stored<Auction>(world, id); }
    std::shared_ptr<PlayerResponse> Player(const std::string& id) { return Stored<PlayerResponse>(world, id); }

    // `index` is the number of bids the caller believes the auction has: 0 for an auction without
    // bids, 1 after the first. A caller that expects the request itself to fail passes `status`
    // and checks it there; without it, a failed request fails the test.
    BidCode Bid(const std::string& auction, std::uint32_t index, std::int64_t amount, RequestStatus* status = nullptr) {
        auto [sent, code] = world.Answer<RequestStatus, BidCode>([&](auto callback) {
            TransferRequests::RequestPlaceAuctionBid(auction, index, amount, std::move(callback));
        });
        if (status) *status = sent;
        // A given `status` short-circuits the check, so the returned code means something only if
        // the caller has found that status successful.
        EXPECT_TRUE(status || sent.IsSuccess()) << sent.ToString();
        return code;
    }
    BidCode BuyNow(const std::string& auction) {
        auto [sent, code] = world.Answer<RequestStatus, BidCode>(
            [&](auto callback) { TransferRequests::RequestAuctionBuyNow(auction, std::move(callback)); });
        EXPECT_TRUE(sent.IsSuccess()) << sent.ToString();
        return code;
    }
    // Nothing is expected here, unlike in Bid and BuyNow, because a refusal can come in either
    // half of the pair: as a request status for a bad range or a foreign player, or as a create
    // code for a player already listed. The listing sent back is dropped; tests read the stored
    // auction instead.
    std::pair<RequestStatus, CreateCode> List(const std::string& player, std::uint32_t price, std::uint32_t hours) {
        auto [status, code, listed] = world.Answer<RequestStatus, CreateCode, TransferPlayerDataContainer>(
            [&](auto callback) {
                // Listings made here are of the BID type, so the buy-now test changes a stored
                // auction's type instead of listing one.
                TransferRequests::RequestCreatePlayerAuction(player, AuctionType::BID, price, hours, std::move(callback));
            });
        return {status, code};
    }
    // A read of the auction through the client, which runs the account's due work first.
    void Read(const std::string& auction) {
        auto [status, read] = world.Answer<RequestStatus, TransferPlayerDataContainer>(
            [&](auto callback) { TransferRequests::RequestGetAuction(auction, std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    }
    // The time of the account's pending work `identifier`; none when it is not waiting.
    std::optional<DateTime> PendingAt(const std::string& identifier) { return test_kit::local_service::PendingAt(world, identifier); }
    void AdvanceTo(DateTime time) { test_kit::local_service::AdvancePast(world, time); }
    // A player of the account the shared listing rule lets go: a long paid contract, no injury.
    std::shared_ptr<PlayerResponse> Listable() {
        // The first match is returned. The value must be above 0 because the tests derive their
        // prices from it.
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account())) {
            auto candidate = std::static_pointer_cast<PlayerResponse>(record);
            if (candidate->Contract && candidate->Contract->ContractType == ContractType::PAID &&
                (!candidate->StatusEffects || candidate->StatusEffects->empty()) && candidate->PlayerValue > 0)
                return candidate;
        }
        // ADD_FAILURE marks the test failed but does not stop it, so callers follow with
        // ASSERT_TRUE before they dereference the result.
        ADD_FAILURE() << "no listable player";
        return nullptr;
    }

    test_kit::local_service::LocalWorld world;
};

// Follows one bid through its life: cash moves to ReservedCash, a bot's higher bid moves it back,
// and the auction's end gives the player to the bot. The coin fee is not returned, and no cash is
// lost.
TEST_F(TransferRules, ABidReservesItsCashAndABotsHigherBidReleasesIt) {
    const auto before = Account();
    const auto auction = StoredAuction("auction-03");
    ASSERT_TRUE(auction && !auction->BidHistory);
    ASSERT_EQ(Bid("auction-03", 0, auction->StartingPrice), BidCode::SUCCESS);
    const auto reserved = Account();
    EXPECT_EQ(reserved->Cash, before->Cash - auction->StartingPrice);
    EXPECT_EQ(reserved->ReservedCash, before->ReservedCash + auction->StartingPrice);
    // The first bid's fee: the increase once.
    EXPECT_EQ(reserved->Coins, before->Coins - 1);
    // One record is for the coin fee and one for the cash reserve; both carry the bid label.
    EXPECT_EQ(Transactions(world, Label::TRANSFER_PLAYER_BID).size(), 2u);
    const auto bid = StoredAuction("auction-03");
    ASSERT_EQ(bid->BidHistory->size(), 1u);
    // The newest bid is at the front of the history; once the bot has answered, the front entry is
    // no longer the user's.
    EXPECT_EQ(bid->BidHistory->front()->UserId, world.Account());
    EXPECT_EQ(bid->LastBid->BidAmount, auction->StartingPrice);

    // A bot answers before the end, with the next step.
    const auto botTime = PendingAt("auction-bid/auction-03/1");
    ASSERT_TRUE(botTime);
    EXPECT_LT(*botTime, bid->EndTime);
    AdvanceTo(*botTime);
    // Moving the clock makes the bot's bid due; this read is the request that runs it before the
    // records are compared.
    Read("auction-03");
    const auto outbid = StoredAuction("auction-03");
    ASSERT_EQ(outbid->BidHistory->size(), 2u);
    EXPECT_NE(outbid->BidHistory->front()->UserId, world.Account());
    // The step is 5 percent with the fraction cut off: from 594, 1.05 * 594 = 623.7 gives 623.
    EXPECT_EQ(outbid->BidHistory->front()->BidAmount, static_cast<std::uint32_t>(std::trunc(1.05 * auction->StartingPrice)));
    const auto released = Account();
    EXPECT_EQ(released->Cash, before->Cash);
    EXPECT_EQ(released->ReservedCash, before->ReservedCash);

    // At the end the bot has the player; the user paid only the fee.
    AdvanceTo(outbid->EndTime);
    Read("auction-03");
    EXPECT_TRUE(StoredAuction("auction-03")->Finished);
    EXPECT_EQ(Player(*auction->Player->Identifier)->Owner, outbid->BidHistory->front()->UserId);
    EXPECT_EQ(Account()->Cash, before->Cash);
}

// Covers the other outcome of a reserve: nobody outbids the user, so the end of the auction turns
// the reserved cash into a payment and changes the player's owner and contract.
TEST_F(TransferRules, AWinningBidPaysItsReserveAndTheBuyerGetsThePlayerOnATrialContract) {
    const auto before = Account();
    const auto auction = StoredAuction("auction-04");
    // Beyond any bot's limit: twice the player's value.
    const std::uint32_t amount = 2 * Player(*auction->Player->Identifier)->PlayerValue + auction->StartingPrice;
    ASSERT_EQ(Bid("auction-04", 0, amount), BidCode::SUCCESS);
    EXPECT_FALSE(PendingAt("auction-bid/auction-04/1"));
    // The end read before the bid is still used here, which relies on this bid being too early to
    // move it.
    AdvanceTo(auction->EndTime);
    Read("auction-04");
    const auto after = Account();
    // Cash already fell by the amount when the bid was placed. Settling takes it from
    // ReservedCash, so a second deduction from Cash would show here as twice the amount.
    EXPECT_EQ(after->Cash, before->Cash - amount);
    EXPECT_EQ(after->ReservedCash, before->ReservedCash);
    const auto bought = Player(*auction->Player->Identifier);
    EXPECT_EQ(bought->Owner, world.Account());
    ASSERT_TRUE(bought->Contract);
    EXPECT_EQ(bought->Contract->ContractType, ContractType::TRIAL);
    EXPECT_EQ(bought->Contract->Owner, world.Account());
    EXPECT_EQ(bought->Contract->DurationDays(), 7);
    ASSERT_TRUE(bought->ContractHistory && !bought->ContractHistory->empty());
    // The contract that the trial replaces is kept as the last entry of the history, with the
    // seller as its owner. The seller is read from the auction as it was before the sale.
    EXPECT_EQ(bought->ContractHistory->back()->Owner, auction->Player->Owner);
    // The reserve and its payment, after the fee.
    const auto paid = Transactions(world, Label::TRANSFER_PLAYER_BID);
    ASSERT_EQ(paid.size(), 3u);
    EXPECT_EQ(paid.back()->TransactionType, ::Enum::Services::GameAccount::TransactionType::PAYMENT);
    EXPECT_EQ(paid.back()->CurrencyAmount, amount);
}

// The setup makes the user both a leading bidder and a seller, so that the first two refusals can
// occur. The refusals in the table arrive as codes on successful requests; the lack of cash
// further down arrives as a request status.
TEST_F(TransferRules, BidsAndPurchasesTheAuctionRefusesComeAsTheirCodes) {
    const auto three = StoredAuction("auction-03");
    ASSERT_EQ(Bid("auction-03", 0, three->StartingPrice), BidCode::SUCCESS);
    const auto mine = Listable();
    ASSERT_TRUE(mine);
    ASSERT_EQ(List(*mine->Identifier, mine->PlayerValue, 24).second, CreateCode::SUCCESS);
    // The first listing made in this seeded world gets number 13, after the account's id.
    const std::string own = world.Account() + "-auction-13";
    ASSERT_TRUE(StoredAuction(own));
    // Taken after the setup's bid and listing, so the later comparison covers the refused calls
    // alone.
    const auto cash = Account()->Cash;

    struct Case {
        const char* what;
        std::string auction;
        std::uint32_t index;
        std::int64_t amount;
        BidCode code;
    };
    // The minimum uses integer division: 594 * 105 / 100 = 62370 / 100 = 623. So 622 is refused
    // here, and 623 with the same index is accepted after the loop. The mismatch row passes 0 for
    // an auction that already has one bid.
    const std::vector<Case> cases = {
        {"the user leads already", "auction-03", 1, 2000, BidCode::FAIL_HIGHEST_BID_ALREADY},
        {"the user's own auction", own, 0, 10000, BidCode::FAIL_OWN_AUCTION},
        {"the bids seen are not the auction's", "auction-02", 0, 2000, BidCode::FAIL_BID_INDEX_MISMATCH},
        {"below the next step", "auction-02", 1, 594 * 105 / 100 - 1, BidCode::FAIL_BID_AMOUNT_LESS_THAN_MIN},
        {"below the starting price", "auction-06", 0, 859, BidCode::FAIL_BID_AMOUNT_LESS_THAN_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(Bid(c.auction, c.index, c.amount), c.code) << c.what;
    EXPECT_EQ(BuyNow("auction-06"), BidCode::FAIL_AUCTION_TYPE_MISMATCH);
    EXPECT_EQ(Account()->Cash, cash);

    // The next step exactly is a bid.
    EXPECT_EQ(Bid("auction-02", 1, 594 * 105 / 100), BidCode::SUCCESS);
    // Short of cash: 702, nothing changed.
    RequestStatus status;
    // One more than the spendable cash; what is reserved for auction-02 and auction-03 does not
    // count towards it. The returned code is ignored because the request's status carries the
    // refusal.
    Bid("auction-06", 0, Account()->Cash + 1, &status);
    EXPECT_EQ(status.Code(), RequestStatusCode::InsufficientCash);
    EXPECT_FALSE(StoredAuction("auction-06")->BidHistory);
    // After the end.
    AdvanceTo(StoredAuction("auction-06")->EndTime);
    // No read comes between, so the bid request itself must find the auction over.
    EXPECT_EQ(Bid("auction-06", 0, 2000), BidCode::FAIL_AUCTION_ENDED);
}

TEST_F(TransferRules, ABidInsideTheThresholdMovesTheEnd) {
    const auto auction = StoredAuction("auction-03");
    // Four minutes before the end: inside the five-minute threshold, two minutes more.
    AdvanceTo(auction->EndTime - TimeSpan::FromTicks(5 * TimeSpan::kTicksPerMinute));
    ASSERT_EQ(Bid("auction-03", 0, auction->StartingPrice), BidCode::SUCCESS);
    const auto moved = StoredAuction("auction-03");
    // The extension is added to the old end and not to the time of the bid: an end at 12:00
    // becomes 12:02, even with the bid placed at 11:56.
    EXPECT_EQ(moved->EndTime, auction->EndTime + TimeSpan::FromTicks(2 * TimeSpan::kTicksPerMinute));
    EXPECT_EQ(moved->EndTimeExtensions, 1u);
}

// The seller's side of the market: listing ties the player's contract to the auction, and the end
// passes the player to the bidding bot and the bid's cash to the user.
TEST_F(TransferRules, AListedPlayerIsSoldToABotAtTheEndAndTheSellerPaid) {
    const auto mine = Listable();
    ASSERT_TRUE(mine);
    // Rounded up so that an odd value does not fall below half: 1001 * 0.5 = 500.5 gives 501,
    // where cutting off the fraction would give 500.
    const auto price = static_cast<std::uint32_t>(std::ceil(mine->PlayerValue * 0.5));
    ASSERT_EQ(List(*mine->Identifier, price, 24).second, CreateCode::SUCCESS);
    const std::string id = world.Account() + "-auction-13";
    const auto listed = StoredAuction(id);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->Player->Owner, world.Account());
    EXPECT_EQ(listed->StartingPrice, price);
    EXPECT_EQ(listed->EndTime - listed->CreationTime, TimeSpan::FromTicks(24 * TimeSpan::kTicksPerHour));
    EXPECT_EQ(Player(*mine->Identifier)->Contract->TransferAuction, id);
    // Listed once.
    EXPECT_EQ(List(*mine->Identifier, price, 24).second, CreateCode::FAIL_PLAYER_ALREADY_IN_AUCTION);

    // Read after both listing calls, so the difference checked at the end is the sale alone.
    const auto cash = Account()->Cash;
    AdvanceTo(listed->EndTime);
    Read(id);
    const auto sold = StoredAuction(id);
    EXPECT_TRUE(sold->Finished);
    ASSERT_TRUE(sold->BidHistory && sold->BidHistory->size() == 1u);
    const auto gone = Player(*mine->Identifier);
    EXPECT_EQ(gone->Owner, sold->BidHistory->front()->UserId);
    EXPECT_NE(gone->Owner, world.Account());
    // The seller gets the whole winning bid; nothing is held back from it.
    EXPECT_EQ(Account()->Cash, cash + sold->BidHistory->front()->BidAmount);
    EXPECT_EQ(Transactions(world, Label::TRANSFER_PLAYER_SOLD).size(), 1u);
}

// These refusals are HTTP statuses and not create codes, so only the first half of List's pair is
// compared.
TEST_F(TransferRules, ListingsOutsideTheDocumentsRangesOrOfAnotherClubAreRefused) {
    const auto mine = Listable();
    ASSERT_TRUE(mine);
    const std::uint32_t value = mine->PlayerValue;
    struct Case {
        const char* what;
        std::string player;
        std::uint32_t price;
        std::uint32_t hours;
        RequestStatusCode status;
    };
    // Each of the first four rows spoils one value of a listing at the player's value for 24
    // hours, which the refusal test above lists with success. For a value of 1001 the price rows
    // ask 499 and 2003. The last row gets 403 instead of 400, which tells a foreign player from a
    // bad range.
    const std::vector<Case> cases = {
        {"shorter than the shortest", *mine->Identifier, value, 5, RequestStatusCode::HttpBadRequest},
        {"longer than the longest", *mine->Identifier, value, 73, RequestStatusCode::HttpBadRequest},
        {"below half the value", *mine->Identifier, value / 2 - 1, 24, RequestStatusCode::HttpBadRequest},
        {"above twice the value", *mine->Identifier, 2 * value + 1, 24, RequestStatusCode::HttpBadRequest},
        {"a bot's player", test_kit::local_service::SeededPlayer("market", 1), 2400, 24, RequestStatusCode::HttpForbidden},
    };
    for (const Case& c : cases) EXPECT_EQ(List(c.player, c.price, c.hours).first.Code(), c.status) << c.what;
    // Five refusals later the contract still names no auction, so a refused listing leaves no mark
    // on the player.
    EXPECT_FALSE(Player(*mine->Identifier)->Contract->TransferAuction);
}

// A buy-now auction has no bidding phase: one request pays, finishes the auction and hands over
// the player, without moving the clock.
TEST_F(TransferRules, ABuyNowAuctionSellsAtOnceForItsPriceAndTheFacilitysCoins) {
    test_kit::local_service::Change(world, [](world::Transaction& stored) {
        auto auction = std::static_pointer_cast<Auction>(stored.Find(Auction::Desc(), "auction-07"));
        auction->Type = AuctionType::BUY_NOW;
        stored.Put(*auction);
    });
    const auto auction = StoredAuction("auction-07");
    // Read before the refused bid, so the cash check further down also shows that the refusal cost
    // nothing.
    const auto before = Account();
    EXPECT_EQ(Bid("auction-07", 0, 2000), BidCode::FAIL_AUCTION_TYPE_MISMATCH);
    ASSERT_EQ(BuyNow("auction-07"), BidCode::SUCCESS);
    const auto after = Account();
    EXPECT_EQ(after->Cash, before->Cash - auction->StartingPrice);
    // Only the direction is checked, so the test holds whatever coin cost the facility sets.
    EXPECT_LT(after->Coins, before->Coins);
    // The price in cash and the cost in coins are separate records under the same label.
    EXPECT_EQ(Transactions(world, Label::TRANSFER_PLAYER_BUY_NOW).size(), 2u);
    EXPECT_TRUE(StoredAuction("auction-07")->Finished);
    // The purchase is stored as a bid marked as buy-now, so it is found in the history like other
    // bids.
    EXPECT_TRUE(StoredAuction("auction-07")->BidHistory->front()->IsBuyNow);
    EXPECT_EQ(Player(*auction->Player->Identifier)->Owner, world.Account());
    // The first purchase finished the auction, so a second one is refused as ended although its
    // end time has not come.
    EXPECT_EQ(BuyNow("auction-07"), BidCode::FAIL_AUCTION_ENDED);
}

}  // namespace
}  // namespace tools::local_service::rules
