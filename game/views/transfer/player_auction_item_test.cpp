// The transfer market's auction rows over records made from the kit's
// documents on the headless engine's clock: the potential in the shared and
// the search forms, the timer of an ended offer, the watch list's bid states,
// arrows and colours, the scout and search prices, and the press that opens
// the player.

#include "game/views/transfer/player_auction_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "engine/layout/canvas.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "testing/game/screen_scene.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace game::views::transfer {
namespace {

using client_data::transfer::PlayerTransferAuctionResponse;
using client_data::transfer::PlayerTransferBidResponse;
using client_data::transfer::TransferPlayerDataContainer;
using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using platform::time::TimeSpan;
using shell::text::StringUtilities;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using Currency = StringUtilities::GameCurrencyType;

// The four colours all differ, so a colour check tells whether the scene's value or the no-bid
// value was applied.
const Color kScenePrice = Color::FromBytes(10, 20, 30);
const Color kSceneButton = Color::FromBytes(40, 50, 60);
const Color kNoBidButton = Color::FromBytes(200, 0, 0);
const Color kNoBidText = Color::FromBytes(0, 200, 0);

// Each test gets a fresh scene with one row, which it fills repeatedly, the way a pooled row is
// used. Members are built in the order they stand, before the constructor body runs: the canvas
// object has to come before the row, because BuildRow hangs the row under it.
class PlayerAuctionItemTest : public test_kit::game::ScreenSceneTest {
public:
    SceneObject& managers = scene.CreateObject("Managers");
    shell::localization::LocalizationManager& localization =
        *managers.AddComponent<shell::localization::LocalizationManager>();
    SceneObject& canvas = scene.CreateObject("Canvas");
    PlayerAuctionItem& row = BuildRow();

    std::shared_ptr<::Config::ClubConfigResponse> club = test_kit::player_data::ClubWithFacilityValues();
    std::shared_ptr<const ::Config::PlayerConfig> playerConfig = [] {
        auto document = test_kit::player_data::ContainerPlayerConfig();
        test_kit::player_data::GiveRenewalLengths(*document, {{1, 0}});
        return document;
    }();

    PlayerAuctionItemTest() {
        canvas.AddComponent<engine::Canvas>();
        // The identity is static state, so the destructor clears it again for the next test. With
        // it set, Player("me") is the user's own and another owner name means another club.
        client_data::callbacks::MyIdentifier::Set("me");
        auto& auction = *club->TransferFacility->Auction;
        auction.StartIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(std::vector<double>{0.1});
        auction.BidIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(std::vector<double>{0.1});
    }
    ~PlayerAuctionItemTest() override { client_data::callbacks::MyIdentifier::Clear(); }

    TextLabel& Text(SceneObject& at, const char* name) { return *at.CreateChild(name).AddComponent<TextLabel>(); }

    // The background, the skill image, the emblem and the user-bid and high-bid colours stay
    // unset, so the fills in these tests also run over missing parts.
    PlayerAuctionItem& BuildRow() {
        SceneObject& at = canvas.CreateChild("Row");
        PlayerAuctionItem& made = *at.AddComponent<PlayerAuctionItem>();
        made.nationalityText = Text(at, "Nationality");
        made.nameText = Text(at, "Name");
        made.positionText = Text(at, "Position");
        made.averageSkillText = Text(at, "AverageSkill");
        made.ageText = Text(at, "Age");
        made.potentialText = Text(at, "Potential");
        made.priceText = Text(at, "Price");
        // Set before any fill: the row reads the scene's colours once and puts this value back on
        // later fills.
        made.priceText->SetColor(kScenePrice);
        made.bidAmountText = Text(at, "BidAmount");
        SceneObject& timer = at.CreateChild("Timer");
        made.bidTimer = *timer.AddComponent<toolkit::timer_display::TimerDisplay>();
        made.bidTimer->TextElement = *timer.AddComponent<TextLabel>();
        made.expressBuyImage = at.CreateChild("ExpressBuy");
        made.arrowContainer = at.CreateChild("Arrows");
        // Both arrows hang under the container, so switching the container off hides them whatever
        // their own flags say.
        made.joiningArrow = made.arrowContainer->CreateChild("Joining");
        made.leavingArrow = made.arrowContainer->CreateChild("Leaving");
        made.bidsText = Text(at, "Bids");
        made.bidStateText = Text(at, "BidState");
        made.highestBidderText = Text(at, "HighestBidder");
        made.bidButtonBackground = *at.CreateChild("BidButton").AddComponent<engine::Image>();
        made.bidButtonBackground->SetColor(kSceneButton);
        made.noBidButtonColor = kNoBidButton;
        made.noBidTextColor = kNoBidText;
        return made;
    }

    // Player "p1", Ada Lovelace, 24, owned by `owner`.
    std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> Player(std::string owner, double min = 60,
                                                                              double max = 72) const {
        // The search form shows the skill of 61.5 as 61, so the fraction is cut and not rounded
        // up.
        auto snapshot = test_kit::player_data::Snapshot("p1", std::move(owner), {}, 61.5, min, max);
        snapshot->FirstName = "Ada";
        snapshot->LastName = "Lovelace";
        snapshot->Age = 24;
        return snapshot;
    }
    // The defaults give a running BID auction without bids. A negative `left` puts the end in the
    // past, and `finished` is set apart from the end time so that a test can make the two
    // disagree.
    TransferPlayerDataContainer Auction(std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> player,
                                        AuctionType type = AuctionType::BID, int bids = 0,
                                        TimeSpan left = TimeSpan::FromHours(1),
                                        bool finished = false) const {
        std::vector<std::shared_ptr<PlayerTransferBidResponse>> history;
        // The newest bid goes first: two bids give b2 at 1200, numbered 1, then b1 at 1100,
        // numbered 0. The top bid is therefore 1000 + 100 * bids.
        for (int i = bids; i > 0; --i) {
            history.push_back(test_kit::player_data::Bid("b" + std::to_string(i), "a1", "t9", std::uint32_t(i - 1),
                                                         std::uint32_t(1000 + 100 * i)));
        }
        auto response = test_kit::player_data::Auction("a1", std::move(player), 1000, std::move(history));
        response->Type = type;
        response->EndTime = platform::time::DateTime::UtcNow() + left;
        response->Finished = finished;
        return TransferPlayerDataContainer({test_kit::player_data::TranslationMap({}),
                                            test_kit::player_data::ClubDocument(club),
                                            test_kit::player_data::FortnightLeague(), playerConfig},
                                           *response, 1);
    }
    // Made from a scout result, with a cost in place of bids and without the club document that
    // Auction() passes.
    TransferPlayerDataContainer ScoutResult() const {
        ::Message::Services::Player::SignedScoutResultResponse scout;
        scout.PlayerSnapshot = Player("me");
        scout.SignTime = platform::time::DateTime::UtcNow() + TimeSpan::FromHours(2);
        scout.Cost = 1500;
        return TransferPlayerDataContainer(
            {test_kit::player_data::TranslationMap({}), test_kit::player_data::FortnightLeague(), playerConfig}, scout);
    }
    static bool Shown(const TextLabel* text) { return text->Object().IsActiveSelf(); }
};

// The shared form writes both ends of the potential, the search form only the lower one: 60 to 72
// reads "60-72" in the first and "60+" in the second. With both ends at 60 there is no range, so
// neither the dash nor the plus appears.
TEST_F(PlayerAuctionItemTest, ThePotentialShowsARangeInTheSharedFormAndAPlusInTheSearchForm) {
    const struct {
        double min, max;
        const char* shared;
        const char* search;
    } cases[] = {
        {60, 72, "60-72", "<sprite name=\"Star individual\"> 60+"},
        {60, 60, "60", "<sprite name=\"Star individual\"> 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shared);
        const auto record = Auction(Player("seller", c.min, c.max));
        row.SetupRecommendedPlayerAuction(record);
        EXPECT_EQ(row.potentialText->Text(), c.shared);
        EXPECT_EQ(row.nameText->Text(), "A. Lovelace");
        EXPECT_EQ(row.ageText->Text(), "24");
        row.SetupSimpleAuction(record, nullptr);
        EXPECT_EQ(row.potentialText->Text(), c.search);
        EXPECT_EQ(row.averageSkillText->Text(), "<sprite name=\"Star overall\"> 61");
    }
}

// A passed end time or the finished mark is enough on its own to end an offer. The second case has
// only the passed time and the third only the mark, so a timer that looked at just one of them
// would fail here.
TEST_F(PlayerAuctionItemTest, TheTimerShowsOnlyWhileTheOfferRuns) {
    const struct {
        const char* name;
        TimeSpan left;
        bool finished;
        bool shown;
    } cases[] = {
        {"running", TimeSpan::FromHours(1), false, true},
        {"end time passed, not marked finished", -TimeSpan::FromMinutes(1), false, false},
        {"marked finished before its end", TimeSpan::FromHours(1), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = Auction(Player("seller"), AuctionType::BID, 0, c.left, c.finished);
        row.SetupWatchListAuction(record);
        EXPECT_EQ(row.bidTimer->Object().IsActiveSelf(), c.shown);
        // Hiding the object is not enough: the countdown has to stop too, even though the first
        // case left it running.
        EXPECT_EQ(row.bidTimer->IsCounting(), c.shown);
        row.SetupSimpleAuction(record, nullptr);
        EXPECT_EQ(row.bidTimer->Object().IsActiveSelf(), c.shown);
    }
}

// The order of the cases matters: the buy-now case changes both colours and the next one expects
// them back. For the state text the type comes first, so buy now with one bid still reads "Buy now
// from". A BID auction reads "Highest bid" once it has bids; without any it reads "Starting price"
// while it runs and "No bids" after its end.
TEST_F(PlayerAuctionItemTest, TheWatchListShowsTheBidStateTheArrowAndTheBuyNowColours) {
    const struct {
        const char* name;
        std::string owner;
        AuctionType type;
        int bids;
        TimeSpan left;
        const char* state;
        const char* amount;
        bool joining;
        Color price;
        Color button;
    } cases[] = {
        {"another club's, no bids, running", "seller", AuctionType::BID, 0, TimeSpan::FromHours(1), "Starting price",
         "0 bids", true, kScenePrice, kSceneButton},
        {"the user's own", "me", AuctionType::BID, 0, TimeSpan::FromHours(1), "Starting price", "0 bids", false,
         kScenePrice, kSceneButton},
        {"no bids, ended", "seller", AuctionType::BID, 0, -TimeSpan::FromHours(1), "No bids", "0 bids", true,
         kScenePrice, kSceneButton},
        {"bids", "seller", AuctionType::BID, 2, TimeSpan::FromHours(1), "Highest bid", "2 bids", true, kScenePrice,
         kSceneButton},
        {"buy now with bids", "seller", AuctionType::BUY_NOW, 1, TimeSpan::FromHours(1), "Buy now from", "", true,
         kNoBidText, kNoBidButton},
        // After the buy-now row the pooled row gets the scene's colours back.
        {"bids again", "seller", AuctionType::BID, 1, TimeSpan::FromHours(1), "Highest bid", "1 bids", true,
         kScenePrice, kSceneButton},
    };
    // Gives the first fill a name to clear; without it the empty-text check below would pass on a
    // label that was never written.
    row.SetupHighestBidder("Old team");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row.SetupWatchListAuction(Auction(Player(c.owner), c.type, c.bids, c.left));
        EXPECT_EQ(row.bidStateText->Text(), c.state);
        EXPECT_EQ(row.bidAmountText->Text(), c.amount);
        EXPECT_EQ(row.highestBidderText->Text(), "");
        EXPECT_TRUE(row.arrowContainer->IsActiveSelf());
        // The arrow follows the owner: joining for another club's player, leaving for the user's
        // own, so exactly one is on.
        EXPECT_EQ(row.joiningArrow->IsActiveSelf(), c.joining);
        EXPECT_EQ(row.leavingArrow->IsActiveSelf(), !c.joining);
        // The labels stay shown even when empty, as the bid count is in the buy-now case.
        for (const TextLabel* text : {row.bidsText.Get(), row.bidAmountText.Get(), row.bidStateText.Get(),
                                      row.highestBidderText.Get()}) {
            EXPECT_TRUE(Shown(text));
        }
        EXPECT_EQ(row.priceText->GetColor(), c.price);
        EXPECT_EQ(row.bidButtonBackground->GetColor(), c.button);
    }
    // The name has to be set after the fill, since a watch-list fill empties this label.
    row.SetupHighestBidder("New team");
    EXPECT_EQ(row.highestBidderText->Text(), "New team");
}

TEST_F(PlayerAuctionItemTest, ScoutResultsCostCoinsWithoutBidTextsAndSearchRowsShowTheirCurrency) {
    // This fill turns the arrows and the bid texts on, so the scout form below really has
    // something to hide.
    row.SetupWatchListAuction(Auction(Player("seller")));
    const auto scout = ScoutResult();
    row.SetupScoutedPlayerAuction(scout);
    EXPECT_EQ(row.priceText->Text(), StringUtilities::GetCurrencyString(Currency::COIN, 1500));
    EXPECT_FALSE(row.arrowContainer->IsActiveSelf());
    for (const TextLabel* text :
         {row.bidsText.Get(), row.bidAmountText.Get(), row.bidStateText.Get(), row.highestBidderText.Get()}) {
        EXPECT_FALSE(Shown(text));
    }
    EXPECT_EQ(row.ageText->Text(), "24");
    EXPECT_EQ(row.playerGUID(), "p1");

    // The search form takes a scout record as well and keeps its coin price, while the auction
    // filled next is priced in cash.
    row.SetupSimpleAuction(scout, nullptr);
    EXPECT_EQ(row.priceText->Text(), StringUtilities::GetCurrencyString(Currency::COIN, 1500));
    row.SetupSimpleAuction(Auction(Player("seller"), AuctionType::BUY_NOW), nullptr);
    EXPECT_EQ(row.priceText->Text(), StringUtilities::GetCurrencyString(Currency::CASH, 1000));
    EXPECT_EQ(row.bidAmountText->Text(), "") << "no bid count for a buy-now auction";
    EXPECT_TRUE(row.expressBuyImage->IsActiveSelf());

    // Three bids make the top bid 1000 + 100 * 3 = 1300, which the price shows shortened in place
    // of the starting 1000. The buy-now image left on by the previous fill has to go off.
    row.SetupRecommendedPlayerAuction(Auction(Player("seller"), AuctionType::BID, 3));
    EXPECT_EQ(row.priceText->Text(), "$1.3K");
    EXPECT_EQ(row.bidAmountText->Text(), "3 bids");
    EXPECT_TRUE(Shown(row.bidAmountText.Get()));
    EXPECT_FALSE(row.expressBuyImage->IsActiveSelf());
    // Here the bid count's label is hidden for a buy-now auction, where the watch list keeps it
    // shown with an empty text.
    row.SetupRecommendedPlayerAuction(Auction(Player("seller"), AuctionType::BUY_NOW));
    EXPECT_FALSE(Shown(row.bidAmountText.Get()));
    EXPECT_TRUE(row.expressBuyImage->IsActiveSelf());
}

// One row is pressed three times: unfilled, filled with a search list, and filled by a shared
// form. The stack starts with HOME alone, so a size of 1 means nothing opened and 2 means the
// player popup lies on top.
TEST_F(PlayerAuctionItemTest, PressingOpensThePlayerWithTheSearchListAndNothingWithoutAPlayer) {
    SceneObject& managerObject = scene.CreateObject("Scenes");
    auto& handling = *managerObject.AddComponent<shell::scenes::SceneHandlingManager>();
    auto& transitions = *managerObject.AddComponent<shell::scenes::TransitionManager>();
    (void)handling;
    LoadScreenScene(SceneType::HOME, false);
    LoadScreenScene(SceneType::PLAYER, false);
    transitions.TransitionToScene(SceneType::HOME);
    // A transition takes engine time, so each one is run to its end before the stack is read. A
    // failed wait stops the test, because the later counts build on HOME being in place.
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));

    row.Pressed();
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    EXPECT_EQ(transitions.Stack().size(), 1u) << "a row without a player opens nothing";

    // Comparing shared pointers compares addresses, so the check on `read` below asks for this
    // very list and not for an equal copy.
    const auto list = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"p0", "p1", "p2"});
    row.SetupSimpleAuction(Auction(Player("seller")), list);
    row.Pressed();
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    // An ASSERT, because the lines below read the top entry and would go on with the wrong one if
    // the popup had not opened.
    ASSERT_EQ(transitions.Stack().size(), 2u);
    const auto& opened = transitions.Stack().back();
    EXPECT_EQ(opened.sceneType, SceneType::PLAYER);
    ASSERT_NE(opened.dataContext, nullptr);
    EXPECT_EQ(opened.dataContext->ID(), "p1");
    DataContextIdentifiers::Player::PlayerGUIDList read;
    EXPECT_TRUE(opened.dataContext->TryGet(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), read));
    EXPECT_EQ(read, list);

    // A shared-form fill drops the search's list.
    transitions.ClosePopup();
    // The popup has to be gone before the next press, or the size of 2 below could still be
    // counting the old one.
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    row.SetupWatchListAuction(Auction(Player("seller")));
    EXPECT_EQ(row.playerGUIDs(), nullptr);
    row.Pressed();
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    ASSERT_EQ(transitions.Stack().size(), 2u);
    // The key is missing altogether, not present with a null list.
    EXPECT_FALSE(transitions.Stack().back().dataContext->Contains(DataContextIdentifiers::Player::PLAYER_GUID_LIST()));
}

}  // namespace
}  // namespace game::views::transfer
