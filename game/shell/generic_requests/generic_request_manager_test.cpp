// The generic request manager on headless placeholder screens with the popup
// manager, scripted data-layer requests answering through the callback queue
// and a scripted status policy.

#include "game/shell/generic_requests/generic_request_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace game::shell::generic_requests {
namespace {

using client_data::callbacks::CallbackQueue;
using client_data::transfer::TransferPlayerDataContainer;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using popups::GenericPopupSettings;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Code = GenericRequestManager::TransferBidAuctionResponseCode;
using Currency = popups::GenericPopupDialogManager::GameCurrencyType;
using M = GenericRequestManager;
using P = popups::GenericPopupDialogManager;
using Requests = test_kit::game::ScriptedGameRequests;

// Fixture that joins the scripted requests and policy with real popup and localization managers. A
// test opens a form, calls Settle to finish the transitions, presses a button by its index,
// scripts an answer with Answer and lets it arrive with Deliver. HeadlessManagers stands before
// PopupScreens in the base list because bases are constructed in that order and PopupScreens
// receives `engine` and `managers`.
class GenericRequestManagerTest : public ::testing::Test, protected popups::HeadlessManagers, public popups::PopupScreens {
protected:
    GenericRequestManagerTest() : PopupScreens(engine, managers) {
        // The queue and the identifier are reached through static calls and outlive a single test,
        // so both are reset here and again in the destructor.
        CallbackQueue::ClearQueuedCallbacks();
        client_data::callbacks::MyIdentifier::Set("me");
        localization = managers.AddComponent<localization::LocalizationManager>();
        manager = managers.AddComponent<GenericRequestManager>();
        auto& auction = *club->TransferFacility->Auction;
        // These values give the prices the tests expect. The fee is 10 coins without bids and 30
        // with two. The first bid on 1000 cash can be 1100 or 1250 (10 or 25 percent more); after
        // a bid of 1500 the options are 1575 and 2250 (5 or 50 percent more).
        auction.BidIncreaseCoinCost = 10;
        auction.StartIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(std::vector<double>{0.1, 0.25});
        auction.BidIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(std::vector<double>{0.05, 0.5});
    }
    ~GenericRequestManagerTest() override {
        CallbackQueue::ClearQueuedCallbacks();
        client_data::callbacks::MyIdentifier::Clear();
    }

    // The queued answers run, as at a pump tick; then the transitions end.
    void Deliver() {
        // An answer given with Answer waits in the queue until this call, so a test can still
        // change something in between, such as destroying the manager.
        CallbackQueue::RunQueuedCallbacks();
        Settle();
    }

    // Auction "a1" from 1000 cash; with two bids its next bid index is 2,
    // its next-bid fee 30 coins and its options 1575 and 2250 cash.
    TransferPlayerDataContainer Auction(bool twoBids = true) const {
        // The newest bid stands first: b2 has index 1 and 1500 cash, b1 index 0 and 1200. The next
        // bid index is therefore 2, and the increases count from 1500. Left empty, the list gives
        // an auction whose increases count from the starting 1000.
        std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse>> bids;
        if (twoBids) {
            bids = {test_kit::player_data::Bid("b2", "a1", "t2", 1, 1500),
                    test_kit::player_data::Bid("b1", "a1", "t1", 0, 1200)};
        }
        const auto response = test_kit::player_data::Auction(
            "a1", test_kit::player_data::Snapshot("p1", "seller"), 1000, std::move(bids));
        return TransferPlayerDataContainer({test_kit::player_data::TranslationMap({}),
                                            test_kit::player_data::ClubDocument(club),
                                            test_kit::player_data::FortnightLeague(),
                                            playerConfig},
                                           *response, 1);
    }
    std::function<void()> Callback() {
        // Captures the fixture, so the count is shared by all forms a test opens; a test that
        // loops has to set it back itself.
        return [this] { ++callbacks; };
    }
    std::string Term(const char* key) const { return localization->GetTerm(key); }

    test_kit::game::FakeStatusPolicy policy;
    Requests requests;
    std::shared_ptr<::Config::ClubConfigResponse> club = test_kit::player_data::ClubWithFacilityValues();
    // Built in a lambda because the document must be changed before it is held through a pointer
    // to const.
    std::shared_ptr<const ::Config::PlayerConfig> playerConfig = [] {
        auto document = test_kit::player_data::ContainerPlayerConfig();
        test_kit::player_data::GiveRenewalLengths(*document, {{1, 0}});
        return document;
    }();
    localization::LocalizationManager* localization = nullptr;
    // Set in the constructor body. Once a test has called DestroyNow on the manager, this pointer
    // must not be used any more.
    GenericRequestManager* manager = nullptr;
    int callbacks = 0;
};

// ---------------------------------------------------------------------------
// The team's look and the loan.

TEST_F(GenericRequestManagerTest, TheJerseyAndTheEmblemCallBackOnlyWhenThePolicyAccepts) {
    const Requests::Jersey jersey(Requests::Jersey::JerseyPatternType{}, "ff0000", "00ff00", std::nullopt);
    Requests::Emblem emblem;
    emblem.MainColor = "0000ff";
    std::vector<Requests::Jersey> jerseys;
    std::vector<Requests::Emblem> emblems;
    manager->RequestGetTeamJersey([&](Requests::Jersey value) { jerseys.push_back(value); });
    manager->RequestGetTeamEmblem([&](Requests::Emblem value) { emblems.push_back(value); });
    // The first argument is the position of the call being answered, counted separately for each
    // request: 0 is the first jersey request, and 1 below is the second.
    requests.teamJersey.Answer(0, RequestStatus::SUCCESS, jersey);
    requests.teamEmblem.Answer(0, RequestStatus::SUCCESS, emblem);
    Deliver();
    EXPECT_THAT(jerseys, ElementsAre(jersey));
    EXPECT_THAT(emblems, ElementsAre(emblem));

    // Refused: the policy hears of it, nothing is called.
    manager->RequestGetTeamJersey([&](Requests::Jersey value) { jerseys.push_back(value); });
    manager->RequestGetTeamEmblem([&](Requests::Emblem value) { emblems.push_back(value); });
    // The two refusals differ on purpose, one an HTTP error code and the other the general FAIL,
    // so that each can be recognised in the policy's calls.
    requests.teamJersey.Answer(1, RequestStatus(RequestStatusCode::HttpInternalServerError), jersey);
    requests.teamEmblem.Answer(1, RequestStatus::FAIL, emblem);
    Deliver();
    EXPECT_EQ(jerseys.size(), 1U);
    EXPECT_EQ(emblems.size(), 1U);
    // Entries 0 and 1 are the accepted answers, 2 and 3 the refused ones in the order they were
    // given. ASSERT stops the test here if there are fewer, before the indexing below.
    ASSERT_EQ(policy.Calls().size(), 4U);
    EXPECT_EQ(policy.Calls()[2].status.Code(), RequestStatusCode::HttpInternalServerError);
    EXPECT_EQ(policy.Calls()[3].status, RequestStatus::FAIL);
}

TEST_F(GenericRequestManagerTest, JerseyAndEmblemTogetherAreOneGroupThatCallsBackOnce) {
    const Requests::Jersey jersey(Requests::Jersey::JerseyPatternType{}, "112233", std::nullopt, std::nullopt);
    Requests::Emblem emblem;
    emblem.BorderColor = "ffffff";
    int calls = 0;
    manager->RequestGetTeamJerseyAndEmblem([&](Requests::Jersey gotJersey, Requests::Emblem gotEmblem) {
        ++calls;
        EXPECT_EQ(gotJersey, jersey);
        EXPECT_EQ(gotEmblem, emblem);
    });
    ASSERT_EQ(requests.teamJersey.CallCount(), 1U);
    ASSERT_EQ(requests.teamEmblem.CallCount(), 1U);
    // The emblem answers first although it was added second: the group has to wait for the jersey,
    // and each result must still land in its own parameter.
    requests.teamEmblem.Answer(0, RequestStatus::SUCCESS, emblem);
    Deliver();
    EXPECT_EQ(calls, 0);
    requests.teamJersey.Answer(0, RequestStatus::SUCCESS, jersey);
    Deliver();
    EXPECT_EQ(calls, 1);
    // The group's combined status went to the policy once.
    EXPECT_EQ(policy.Calls().size(), 1U);

    // One refused part refuses the whole.
    manager->RequestGetTeamJerseyAndEmblem([&](Requests::Jersey, Requests::Emblem) { ++calls; });
    // The jersey succeeds and only the emblem fails, so the NotFound seen by the policy must come
    // from the combined status.
    requests.teamJersey.Answer(1, RequestStatus::SUCCESS, jersey);
    requests.teamEmblem.Answer(1, RequestStatus(RequestStatusCode::NotFound), emblem);
    Deliver();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(policy.Calls().size(), 2U);
    EXPECT_EQ(policy.Calls()[1].status.Code(), RequestStatusCode::NotFound);
}

TEST_F(GenericRequestManagerTest, OnceTheManagerIsGoneThePolicyStillRunsButNoCallback) {
    int calls = 0;
    manager->RequestGetTeamJersey([&](Requests::Jersey) { ++calls; });
    manager->RequestGetTeamJerseyAndEmblem([&](Requests::Jersey, Requests::Emblem) { ++calls; });
    engine::DestroyNow(*manager);
    // Jersey call 0 is the single request; jersey call 1 and emblem call 0 belong to the group.
    // Three answers thus make two policy calls, one for the single request and one for the group.
    requests.teamJersey.Answer(0, RequestStatus::SUCCESS);
    requests.teamJersey.Answer(1, RequestStatus::SUCCESS);
    requests.teamEmblem.Answer(0, RequestStatus::SUCCESS);
    Deliver();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(policy.Calls().size(), 2U);
}

TEST_F(GenericRequestManagerTest, SigningALoanSendsTheGuidAndHandsTheStatusToThePolicy) {
    manager->RequestSignPlayerLoan("loan-7");
    ASSERT_EQ(requests.signPlayerLoan.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.signPlayerLoan.Calls()[0].arguments), "loan-7");
    // A refusal is used because this request has no callback; the policy's record is the one place
    // where the answer shows.
    requests.signPlayerLoan.Answer(0, RequestStatus(RequestStatusCode::InsufficientCash));
    Deliver();
    ASSERT_EQ(policy.Calls().size(), 1U);
    EXPECT_EQ(policy.Calls()[0].status.Code(), RequestStatusCode::InsufficientCash);
}

// ---------------------------------------------------------------------------
// Bids and buy-now.

TEST_F(GenericRequestManagerTest, ABidIsConfirmedSentAndItsAnswerCodeDecidesThePopup) {
    // A null title marks the case that must open no popup. The last three codes have no popup of
    // their own and share the default one.
    const struct {
        Code code;
        const char* title;
        const char* text;
    } cases[] = {
        {Code::SUCCESS, nullptr, nullptr},
        {Code::FAIL_AUCTION_ENDED, M::AUCTION_ENDED_HEADER, M::AUCTION_ENDED_DESCRIPTION},
        {Code::FAIL_BID_INDEX_MISMATCH, M::AUCTION_OUTBID_HEADER, M::AUCTION_OUTBID_DESCRIPTION},
        {Code::FAIL_OWN_AUCTION, P::DEFAULT_ERROR_TITLE, P::DEFAULT_ERROR_TEXT},
        {Code::FAIL_BID_AMOUNT_LESS_THAN_MIN, P::DEFAULT_ERROR_TITLE, P::DEFAULT_ERROR_TEXT},
        {Code::NONE, P::DEFAULT_ERROR_TITLE, P::DEFAULT_ERROR_TEXT},
    };
    const TransferPlayerDataContainer auction = Auction();
    ASSERT_EQ(auction.Auction().NextBidIndex(), 2U);
    ASSERT_EQ(auction.Auction().NextBidCoinPrice(), 30);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const auto& c = cases[index];
        const std::string name = network::core::enums::EnumExtensions::MemberName(c.code);
        SCOPED_TRACE(name);
        // The counter and the log are shared by all rounds, so both start afresh; the scripted
        // request keeps its calls, which is why the counts below grow with `index`.
        callbacks = 0;
        log.Clear();
        // Option 1 is the 50 percent increase on 1500, hence the 2250 cash in the text and in the
        // request.
        manager->OpenAuctionBidPopup(auction, 1, Callback());
        Settle();
        ASSERT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
        const GenericPopupSettings confirmation = TopSettings();
        EXPECT_EQ(confirmation.Top.Title, M::PLACE_BID_TITLE);
        EXPECT_THAT(TextsOf(confirmation),
                    ElementsAre("Bid <b>" + toolkit::extensions::VKDExtensions::ToCash(2250) +
                                "</b> for this player?\n" + Term(M::BID_REFUND_TEXT)));
        EXPECT_THAT(ButtonsOf(confirmation),
                    ElementsAre(P::NO_TERM, text::StringUtilities::GetCurrencyString(Currency::COIN, 30)));
        // Still the count of the earlier rounds: opening the form must not send anything before
        // the confirm button is pressed.
        EXPECT_EQ(requests.placeAuctionBid.CallCount(), index);

        // Button 0 is the refusal and button 1 the one that carries the coin price.
        Press(1);
        ASSERT_EQ(requests.placeAuctionBid.CallCount(), index + 1);
        // The middle value is the auction's next bid index 2, not the option index 1 passed to the
        // form. The two differ here, so a mix-up would fail the test.
        EXPECT_EQ(requests.placeAuctionBid.Calls()[index].arguments,
                  std::make_tuple(std::string("a1"), std::uint32_t{2}, std::int64_t{2250}));
        requests.placeAuctionBid.Answer(index, RequestStatus::SUCCESS, c.code);
        Deliver();
        // Expected for failing codes as well, because the callback depends on the request's status
        // and not on the market's code.
        EXPECT_EQ(callbacks, 1);
        if (c.title == nullptr) {
            EXPECT_THAT(Stack(), ElementsAre("HOME"));
            EXPECT_FALSE(log.AnyContains(M::BID_FAILED_LOG));
            continue;
        }
        ASSERT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
        EXPECT_EQ(TopSettings().Top.Title, c.title);
        EXPECT_THAT(TextsOf(TopSettings()), ElementsAre(c.text));
        EXPECT_THAT(log.At(LogLevel::INFORMATION), ::testing::Contains(HasSubstr(M::BID_FAILED_LOG + name)));
        // Brings the stack back to HOME for the next round. The success round skips this, having
        // no popup left to close.
        transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(GenericRequestManagerTest, NoSendsNothingAndAFeeUpToTenCoinsBidsWithoutAsking) {
    manager->OpenAuctionBidPopup(Auction(), 0, Callback());
    Settle();
    // Presses the refusal button; the count of 1 further down also relies on nothing having been
    // sent here.
    Press(0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_EQ(requests.placeAuctionBid.CallCount(), 0U);

    // Without bids: index 0 and a fee of 10 coins.
    const TransferPlayerDataContainer fresh = Auction(false);
    // 10 coins is the highest fee that is spent without a confirmation, so this auction tests the
    // edge of that rule.
    ASSERT_EQ(fresh.Auction().NextBidCoinPrice(), 10);
    manager->OpenAuctionBidPopup(fresh, 0, Callback());
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    ASSERT_EQ(requests.placeAuctionBid.CallCount(), 1U);
    // Index 0 since there is no earlier bid, and 1100 cash as 1000 plus the first start increase
    // of 10 percent.
    EXPECT_EQ(requests.placeAuctionBid.Calls()[0].arguments,
              std::make_tuple(std::string("a1"), std::uint32_t{0}, std::int64_t{1100}));
    // The bid was sent but never answered, and sending alone must not run the callback.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(GenericRequestManagerTest, ABidIndexOutsideTheOptionsOpensNothingAndWarnsOnce) {
    // With two options, 2 is the first index past the end and -1 covers the negative side. The log
    // is cleared in each round so that the single warning belongs to that index.
    for (const std::int32_t bidIndex : {2, -1}) {
        SCOPED_TRACE(bidIndex);
        log.Clear();
        manager->OpenAuctionBidPopup(Auction(), bidIndex, Callback());
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        EXPECT_EQ(log.At(LogLevel::WARNING).size(), 1U);
    }
    // A scout result has no options at all.
    manager->OpenAuctionBidPopup(TransferPlayerDataContainer(), 0, Callback());
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_EQ(requests.placeAuctionBid.CallCount(), 0U);
}

TEST_F(GenericRequestManagerTest, ACashShortageExchangeSendsTheSameBidAgainAndARefusalRunsNothing) {
    manager->OpenAuctionBidPopup(Auction(), 0, Callback());
    Settle();
    Press(1);
    // The status fails, so the code beside it is not looked at: NONE would otherwise have opened
    // the default error popup, and the stack stays at HOME.
    requests.placeAuctionBid.Answer(0, RequestStatus(RequestStatusCode::InsufficientCash), Code::NONE);
    Deliver();
    EXPECT_EQ(callbacks, 0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    ASSERT_EQ(policy.Calls().size(), 1U);
    // Checked before the call below, since calling an empty std::function throws.
    ASSERT_TRUE(policy.Calls()[0].instantCashExchangeCallback);

    // The exchange done, the policy's popup repeats the bid.
    policy.Calls()[0].instantCashExchangeCallback();
    // The repeat is sent at once, with no button pressed in between: the player has already
    // confirmed this bid.
    ASSERT_EQ(requests.placeAuctionBid.CallCount(), 2U);
    EXPECT_EQ(requests.placeAuctionBid.Calls()[1].arguments, requests.placeAuctionBid.Calls()[0].arguments);
    requests.placeAuctionBid.Answer(1, RequestStatus::SUCCESS, Code::SUCCESS);
    Deliver();
    // One run for two requests, as the refused first answer ran nothing.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(requests.placeAuctionBid.CallCount(), 2U);
}

TEST_F(GenericRequestManagerTest, BuyNowConfirmsTheCoinPriceBuysAndRetriesAfterAnExchange) {
    const TransferPlayerDataContainer auction = Auction(false);
    const std::int64_t coins = auction.Auction().BuyNowCoinPrice();
    // A price at or below the threshold would be bought without a popup, and the checks and the
    // button press below would have nothing to work on.
    ASSERT_GT(coins, P::COIN_CONFIRM_THRESHOLD);
    manager->OpenAuctionBuyNowPopup(auction, Callback());
    Settle();
    ASSERT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    const GenericPopupSettings confirmation = TopSettings();
    EXPECT_EQ(confirmation.Top.Title, M::BUY_NOW_TITLE);
    // The text shows the auction's price of 1000 cash, while the coins appear on the confirm
    // button.
    EXPECT_THAT(TextsOf(confirmation), ElementsAre(toolkit::extensions::VKDExtensions::ToCash(1000)));
    EXPECT_THAT(ButtonsOf(confirmation),
                ElementsAre(P::NO_TERM, text::StringUtilities::GetCurrencyString(Currency::COIN, coins)));
    Press(1);
    ASSERT_EQ(requests.auctionBuyNow.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.auctionBuyNow.Calls()[0].arguments), "a1");

    // The first purchase fails on cash, so the callback has to wait for the repeated request,
    // answered further down as call 1.
    requests.auctionBuyNow.Answer(0, RequestStatus(RequestStatusCode::InsufficientCash), Code::NONE);
    Deliver();
    EXPECT_EQ(callbacks, 0);
    ASSERT_EQ(policy.Calls().size(), 1U);
    policy.Calls()[0].instantCashExchangeCallback();
    ASSERT_EQ(requests.auctionBuyNow.CallCount(), 2U);
    EXPECT_EQ(std::get<0>(requests.auctionBuyNow.Calls()[1].arguments), "a1");

    // A failing code after the callback: its popup and log line.
    log.Clear();
    // The status passes while the market's code refuses, which separates the two checks: the
    // callback runs once and the error popup still opens.
    requests.auctionBuyNow.Answer(1, RequestStatus::SUCCESS, Code::FAIL_AUCTION_ENDED);
    Deliver();
    EXPECT_EQ(callbacks, 1);
    ASSERT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_EQ(TopSettings().Top.Title, M::AUCTION_ENDED_HEADER);
    EXPECT_THAT(log.At(LogLevel::INFORMATION),
                ::testing::Contains(HasSubstr(std::string(M::BUY_NOW_FAILED_LOG) + "FAIL_AUCTION_ENDED")));
}

TEST_F(GenericRequestManagerTest, ABidAnsweredAfterTheManagerIsGoneOnlyReachesThePolicy) {
    manager->OpenAuctionBidPopup(Auction(), 0, Callback());
    Settle();
    Press(1);
    // Destroyed after the bid was sent but before its answer, so the answer's handler finds its
    // handle empty.
    engine::DestroyNow(*manager);
    // A passing status with a failing code would normally run the callback and open the
    // auction-ended popup. Neither may happen here, yet the policy must still record the status.
    requests.placeAuctionBid.Answer(0, RequestStatus::SUCCESS, Code::FAIL_AUCTION_ENDED);
    Deliver();
    EXPECT_EQ(policy.Calls().size(), 1U);
    EXPECT_EQ(callbacks, 0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
}

}  // namespace
}  // namespace game::shell::generic_requests
