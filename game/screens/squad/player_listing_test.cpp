// The listing of a player on the transfer market from the player-details
// popup, over a signed-in account's local world: the listing window, the
// two value windows with their scales, and the listing with its refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/squad/player_details_data_controller.h"
#include "game/screens/squad/player_scenes.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "client_data/user/requests/user_requests.h"
#include "client_data/values/value_converter.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll_selection_line/scroll_selection_line.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "network/messages/club/transfer.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "testing/engine/pointer.h"
#include "testing/local_service/stored_records.h"
#include "testing/logging/log_capture.h"

namespace game::screens::squad {
namespace {

using client_data::player::requests::PlayerRequests;
using client_data::transfer::TransferRequests;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Values = PlayerDetailsDataController::Values;
using Window = PlayerDetailsDataController::PlayerDetailsWindow;
using Listing = client_data::player::containers::PlayerContractTransferListingDataContainer;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using AuctionRecord = ::Message::Services::Club::PlayerTransferAuctionResponse;

// Scene name, a colon, then the object path from its root. Both prefixes end in a slash so that a
// child's name can be appended, and they are wrapped in std::string at each use because two
// character pointers cannot be added.
constexpr const char* kList = "PLAYER_DETAILS:Root/ListPlayerWindow/";
constexpr const char* kValue = "PLAYER_DETAILS:Root/ValueSelectionWindow/";

// Expected amounts go through the formatter instead of standing in the tests as literals, so the
// checks do not depend on how a currency is written.
std::string Cash(std::int64_t cash) {
    return shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::CASH, cash);
}
std::string Hours(std::int64_t hours) {
    return toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term("team/duration_hours"), hours);
}

// ---- the steps -------------------------------------------------------------------

TEST(AuctionStepsTest, PriceStepsRunInFortyStepsToTheMaximumWhichRepeats) {
    // The range of 4000 divided by 40 gives steps of 100: 1000, 1100 and so on. The loop already
    // reaches 5000 at i = 40, and the extra entry repeats it, which makes 42 values.
    const Values steps = PlayerDetailsDataController::GetAuctionPriceSteps(1000, 5000);
    Values expected;
    for (int i = 0; i <= 40; ++i) expected.push_back(1000 + 100 * i);
    expected.push_back(5000);
    EXPECT_THAT(steps, ElementsAreArray(expected));

    // A range of zero width still gives all 42 entries, each with the same price, so the number of
    // entries does not depend on the range.
    const Values flat = PlayerDetailsDataController::GetAuctionPriceSteps(700, 700);
    EXPECT_EQ(flat, Values(42, 700));
    // Single precision drops the last digits of large prices.
    const Values large = PlayerDetailsDataController::GetAuctionPriceSteps(100000001, 100000001);
    // A float holds 24 significant bits, so near 100,000,000 its values lie 8 apart and 100000001
    // rounds to 100000000.
    EXPECT_EQ(large.front(), 100000000);
}

// A length stays when its hours fit into the whole days left, the bound included: one day keeps 8,
// 16 and 24 but drops 48, two days keep 48 as well, and zero days keep nothing. Without offered
// options the result is empty however long the contract runs.
TEST(AuctionStepsTest, DurationStepsEndBeforeTheContractAndTheLongestOffer) {
    const Values offered{8, 16, 24, 48};
    const struct {
        Values options;
        std::int32_t daysLeft;
        Values steps;
    } cases[] = {
        {offered, 10, {8, 16, 24, 48}},
        {offered, 2, {8, 16, 24, 48}},
        {offered, 1, {8, 16, 24}},
        {offered, 0, {}},
        {{}, 10, {}},
        {{16, 24}, 1, {16, 24}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerDetailsDataController::GetAuctionDurationSteps(c.options, c.daysLeft), c.steps) << c.daysLeft;
    }
}

// ---- the windows -----------------------------------------------------------------

class PlayerListingTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    // Built after the base class, whose engine it drives, and before the constructor body loads
    // the scenes.
    test_kit::engine::Pointer pointer{engine};
    std::string player;

    // The details scene is handed to the base together with its builder; the unary plus turns the
    // lambda into a plain function pointer. The player is chosen once, after the scenes are
    // loaded, and the tests of this fixture work on that one id.
    PlayerListingTest()
        : LocalWorldScreensTest({}, {{SceneType::PLAYER_DETAILS,
                                      +[](engine::Scene& scene) { BuildPlayerDetailsScene(scene); }}}) {
        LoadScenes();
        player = Listable();
    }

    // A player of the account the market lets go: a paid contract, no
    // injury, a value.
    std::string Listable() {
        for (auto& record :
             world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account())) {
            // The first match in the order of the store wins. A contract that already names an
            // auction is passed over, so ListedAuction() starts out null and a later result can
            // only come from what the test did.
            const auto candidate = std::static_pointer_cast<PlayerResponse>(record);
            if (candidate->Contract && candidate->Contract->ContractType == ContractType::PAID &&
                !candidate->Contract->TransferAuction &&
                (!candidate->StatusEffects || candidate->StatusEffects->empty()) && candidate->PlayerValue > 0) {
                return *candidate->Identifier;
            }
        }
        // The fatal ASSERT macros need a function returning void, so the failure is only recorded
        // here and an empty id is returned.
        ADD_FAILURE() << "no listable player";
        return {};
    }
    // Opens the popup the way a caller screen would: the player's id is the argument of the
    // context, and the window to show is added under its key. Without a reset the reset key is
    // left out altogether, not set to false. Settle() runs last, so tests can check the window
    // straight after the call.
    void Open(Window window, bool reset) {
        auto context = std::make_shared<DataContext>(player);
        context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), window);
        if (reset) context->Add(DataContextIdentifiers::PlayerDetails::RESET_LIST_PLAYER(), true);
        screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
        Settle();
    }
    // Looks the controller up on each call and dereferences it unchecked, so the popup's scene
    // must be loaded.
    PlayerDetailsDataController& Details() {
        return *test_kit::engine::FindComponent<PlayerDetailsDataController>(engine.Engine(), "PLAYER_DETAILS:Root");
    }
    // The listing as the client reads it from the local world. Tests work out their expected
    // prices and lengths from it instead of fixed numbers, so they follow the stored sample data.
    Listing ReadListing() {
        auto [status, listing] = world.Answer<RequestStatus, Listing>(
            [this](auto callback) { PlayerRequests::RequestGetContractTransferListing(player, callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return listing;
    }
    // The lengths on offer before the contract's end cuts them down; GetAuctionDurationSteps()
    // makes that cut from this list.
    Values Offered() {
        auto [status, options] = world.Answer<RequestStatus, Values>(
            [](auto callback) { TransferRequests::RequestGetTransferHoursOptions(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return options;
    }
    // Taps and lets every snap land.
    void Tap(const std::string& path) {
        pointer.Tap(path);
        Settle();
        engine.RunFrames(60);
    }
    bool Enabled(const std::string& path) {
        // A missing button reads as false just like an inactive one, so a false result means
        // something only for a path that is known to exist.
        const auto* button =
            test_kit::engine::FindComponent<toolkit::buttons::PressReleasableAnimatedButton>(engine.Engine(), path);
        return button != nullptr && button->Active();
    }
    bool Toggled(const std::string& path) {
        // As with Enabled(), a path without a toggle reads as false.
        const auto* toggle =
            test_kit::engine::FindComponent<toolkit::toggles::PressReleasableAnimatedToggle>(engine.Engine(), path);
        return toggle != nullptr && toggle->IsToggled();
    }
    // The scale's shown lines in page order: text, big or small, active.
    struct Line {
        std::string text;
        bool big;
        bool active;
    };
    // Walks the children of the scale's content in order and leaves out the ones not active in the
    // hierarchy, so index i of the result is the i-th line on show. Whether a line is big is told
    // by its object's name, not by the component. Each shown child must carry a
    // ScrollSelectionLine with a value text, as both are used without a check.
    std::vector<Line> Lines() {
        std::vector<Line> lines;
        engine::SceneObject* content = Find(std::string(kValue) + "Scale/Content");
        if (content == nullptr) return lines;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            engine::SceneObject& child = content->Child(i);
            if (!child.IsActiveInHierarchy()) continue;
            const auto* line = child.GetComponent<toolkit::scroll_selection_line::ScrollSelectionLine>();
            lines.push_back({line->valueText->Text(), child.Name() == "BigLine", line->IsActive()});
        }
        return lines;
    }
    // Drags the scale one line to the left and lets the snap settle.
    void DragScaleOneLine() {
        const auto center = engine::LayoutRect::On(*Find(std::string(kValue) + "Scale")).WorldRect().Center();
        pointer.PressAt(center);
        // Five moves of 10 add up to 50 units to the left, which the tests rely on to advance the
        // scale by exactly one line. A change of the line spacing in the scene can require another
        // distance here.
        for (int i = 0; i < 5; ++i) pointer.MoveBy({-10.0F, 0.0F});
        // A move of zero length comes last, so the pointer is at rest when it is released.
        pointer.MoveBy({0.0F, 0.0F});
        pointer.Release();
        engine.RunFrames(60);
        Settle();
    }
    // The empty check has to come first, because back() on an empty stack is undefined.
    bool OnTop() { return !screens.Stack().empty() && screens.Stack().back() == "PLAYER_DETAILS"; }
    // Follows the stored links from the player to his contract and from there to the auction, and
    // gives null as soon as one is missing. It reads the store and not the screen, so null means
    // that the service holds no listing for this player.
    std::shared_ptr<AuctionRecord> ListedAuction() {
        const auto stored = test_kit::local_service::Stored<PlayerResponse>(world, player);
        if (!stored || !stored->Contract || !stored->Contract->TransferAuction) return nullptr;
        return test_kit::local_service::Stored<AuctionRecord>(world, *stored->Contract->TransferAuction);
    }
};

TEST_F(PlayerListingTest, FromThePlayerScreenTheChoicesStartAtTheNearestPriceTheShortestLengthAndBidding) {
    const Listing listing = ReadListing();
    const Values durations = PlayerDetailsDataController::GetAuctionDurationSteps(Offered(), listing);
    ASSERT_FALSE(durations.empty());
    const Values prices = PlayerDetailsDataController::GetAuctionPriceSteps(listing);
    std::int64_t nearest = prices.front();
    // The strict comparison keeps the first of two equally near steps. With steps 1000 and 1100
    // and a default of 1050 both are 50 away, and 1000 stays; as the steps rise, a tie goes to the
    // lower price.
    for (const std::int64_t step : prices) {
        if (std::llabs(step - listing.DefaultListingPrice()) < std::llabs(nearest - listing.DefaultListingPrice())) {
            nearest = step;
        }
    }
    // Choices left over from an earlier listing are reset.
    Open(Window::LIST_PLAYER, false);
    // The three values are set away from the expected start, so the checks after the second
    // opening pass only if the reset has overwritten them.
    Details().currentAuctionPrice = 1;
    Details().currentAuctionDuration = 999;
    Details().expressBuyEnabled = true;
    screens.transitions.ClosePopup();
    Settle();

    Open(Window::LIST_PLAYER, true);
    ASSERT_TRUE(OnTop());
    EXPECT_EQ(Details().currentAuctionPrice, nearest);
    EXPECT_EQ(Details().currentAuctionDuration, durations.front());
    EXPECT_FALSE(Details().expressBuyEnabled);
    // The labels are compared as well as the fields, since a reset of the fields alone would leave
    // the old texts on the window.
    EXPECT_EQ(TextAt(std::string(kList) + "AskingPriceButton/AskingPriceText"), Cash(nearest));
    EXPECT_EQ(TextAt(std::string(kList) + "AuctionLengthButton/AuctionLengthText"), Hours(durations.front()));
    // Bidding and quick deal are two toggles for one flag: expressBuyEnabled false has to show as
    // the first one on and the second one off.
    EXPECT_TRUE(Toggled(std::string(kList) + "ListingType/BiddingToggle"));
    EXPECT_FALSE(Toggled(std::string(kList) + "ListingType/QuickDealToggle"));
    EXPECT_TRUE(Enabled(std::string(kList) + "ListButton"));
    // The popup's player name is the last name alone, and empty when the record has none.
    EXPECT_EQ(Details().playerName, test_kit::local_service::Stored<PlayerResponse>(world, player)->LastName.value_or(""));
    // The term takes its two parameters in this order: the days left on the contract, then the
    // transfer value as cash.
    EXPECT_EQ(TextAt(std::string(kList) + "TransferInformationText"),
              toolkit::basics::StringExtensions::InsertParameters(
                  LocalizationManager::Term("transfer/transfer_information"),
                  std::vector<std::string>{std::to_string(listing.CurrentContract().DurationDaysLeft()),
                                           toolkit::extensions::VKDExtensions::ToCash(
                                               listing.CurrentContract().TransferValue())}));
}

TEST_F(PlayerListingTest, ThePriceScaleStandsOnTheChosenPriceAndAPickedPriceIsKeptOnTheWayBack) {
    const Values prices = PlayerDetailsDataController::GetAuctionPriceSteps(ReadListing());
    Open(Window::LIST_PLAYER, true);
    // Copied now, because the drag further down changes the controller's field.
    const std::int64_t chosen = Details().currentAuctionPrice;
    Tap(std::string(kList) + "AskingPriceButton");
    // Fatal on purpose: everything after this reads the lines of the scale.
    ASSERT_TRUE(Shown(std::string(kValue) + "Scale"));
    EXPECT_EQ(TextAt(std::string(kValue) + "HeaderText"), LocalizationManager::Term("transfer/asking_price"));
    EXPECT_EQ(TextAt(std::string(kValue) + "InformationText"), LocalizationManager::Term("transfer/auction_price_info"));

    const auto lines = Lines();
    // 41 steps from the minimum to the maximum, plus the maximum once more.
    ASSERT_EQ(lines.size(), 42U);
    // Starts past the end to mean that no active line was found; the later check that it is below
    // the size fails if that never changes.
    std::size_t standing = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line carries the bare number, while the text above the scale carries the amount with
        // its currency.
        EXPECT_EQ(lines[i].text, std::to_string(prices[i])) << i;
        EXPECT_EQ(lines[i].big, (i % 5 == 0 && i < 39) || i == 41) << i;
        if (lines[i].active) standing = i;
    }
    EXPECT_EQ(lines[40].text, lines[41].text);
    ASSERT_LT(standing, lines.size());
    EXPECT_EQ(prices[standing], chosen);
    EXPECT_EQ(TextAt(std::string(kValue) + "ValueText"), Cash(chosen));

    // A drag to the next line picks its price.
    EXPECT_EQ(Details().valueScrollSnap->ActivePageIndex(), static_cast<int>(standing));
    DragScaleOneLine();
    EXPECT_EQ(Details().valueScrollSnap->ActivePageIndex(), static_cast<int>(standing + 1));
    ASSERT_LT(standing + 1, prices.size());
    // The price is already stored when the snap lands, before the set button is tapped. The button
    // only leads back to the listing window, which then has to show the stored price.
    EXPECT_EQ(Details().currentAuctionPrice, prices[standing + 1]);
    EXPECT_EQ(TextAt(std::string(kValue) + "ValueText"), Cash(prices[standing + 1]));
    Tap(std::string(kValue) + "SetValueButton");
    ASSERT_TRUE(Shown(std::string(kList) + "ListButton"));
    EXPECT_EQ(TextAt(std::string(kList) + "AskingPriceButton/AskingPriceText"), Cash(prices[standing + 1]));

    // A price no longer among the steps: the first line and the minimum.
    Details().currentAuctionPrice = prices.front() + 1;
    Tap(std::string(kList) + "AskingPriceButton");
    EXPECT_TRUE(Lines().front().active);
    EXPECT_EQ(Details().currentAuctionPrice, prices.front());
}

TEST_F(PlayerListingTest, TheLengthScaleOffersWhatEndsBeforeTheContractAndNoStepLeavesNothingToList) {
    const Values durations = PlayerDetailsDataController::GetAuctionDurationSteps(Offered(), ReadListing());
    // The drag below needs a second length to move to.
    ASSERT_GT(durations.size(), 1U);
    Open(Window::LIST_PLAYER, true);
    Tap(std::string(kList) + "AuctionLengthButton");
    EXPECT_EQ(TextAt(std::string(kValue) + "HeaderText"), LocalizationManager::Term("transfer/auction length"));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), durations.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, std::to_string(durations[i])) << i;
    // No length was picked yet, so the scale stands on the shortest one, the choice the reset
    // made.
    EXPECT_TRUE(lines.front().active);
    // The same drag as on the price scale, as both choices share one scale; this time it must
    // change the duration.
    DragScaleOneLine();
    EXPECT_EQ(Details().currentAuctionDuration, durations[1]);
    Tap(std::string(kValue) + "SetValueButton");
    EXPECT_EQ(TextAt(std::string(kList) + "AuctionLengthButton/AuctionLengthText"), Hours(durations[1]));

    // Hours left on the contract but not a day: no length at all.
    screens.transitions.ClosePopup();
    Settle();
    // Three hours are less than one whole day, so the contract counts zero days left and no length
    // fits, like the case of 0 days in the test of the steps. The duration then falls to 0, its
    // text to a dash, and the list button is disabled.
    ASSERT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, player, [](PlayerResponse& record) {
        record.Contract->EndTime = platform::time::CurrentClock().UtcNow() +
                                   platform::time::TimeSpan::FromTicks(3 * platform::time::TimeSpan::kTicksPerHour);
    }));
    Open(Window::LIST_PLAYER, true);
    EXPECT_EQ(Details().currentAuctionDuration, 0);
    EXPECT_EQ(TextAt(std::string(kList) + "AuctionLengthButton/AuctionLengthText"), "-");
    EXPECT_FALSE(Enabled(std::string(kList) + "ListButton"));
    // The button is disabled by now, so the method is called directly to show what it does with a
    // duration of 0. The popup it opens is answered with its first button, and the store must
    // still hold no auction.
    Details().ListPlayer();
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    screens.Press(0);
    Settle();
    EXPECT_EQ(ListedAuction(), nullptr) << "nothing listed with 0 hours";
}

TEST_F(PlayerListingTest, AQuickDealIsListedWithTheChoicesAndClosesBothPopups) {
    Open(Window::LIST_PLAYER, true);
    // Both choices are copied before the listing, because the popup that holds them is closed when
    // the stored auction is compared with them.
    const std::int64_t price = Details().currentAuctionPrice;
    const std::int64_t hours = Details().currentAuctionDuration;
    Tap(std::string(kList) + "ListingType/QuickDealToggle");
    EXPECT_TRUE(Details().expressBuyEnabled);
    Tap(std::string(kList) + "ListButton");
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    // Read while the confirmation is still on top, since pressing a button takes it away. The
    // title and the buttons are compared as term keys, the body as the finished text with the
    // player's name in it.
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "transfer/confirm_listing_header");
    // This order gives the indices used with Press() throughout: 0 is yes and 1 is no.
    EXPECT_THAT(screens.ButtonsOf(settings), ElementsAre("general/yes", "general/no"));
    EXPECT_THAT(screens.TextsOf(settings),
                ElementsAre(toolkit::basics::StringExtensions::InsertParameters(
                    LocalizationManager::Term("transfer/confirm_listing_description"), Details().playerName)));
    screens.Press(0);
    Settle();
    // Neither the confirmation nor the details popup may be left on the stack after a successful
    // listing.
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    const auto auction = ListedAuction();
    ASSERT_NE(auction, nullptr);
    // The quick deal toggle sets expressBuyEnabled, and that choice has to reach the store as the
    // auction's type.
    EXPECT_EQ(auction->Type, AuctionType::BUY_NOW);
    EXPECT_EQ(auction->StartingPrice, price);
    // The length is taken between the auction's own two times, so the moment at which the test
    // runs has no part in it. A choice of 8 hours must give 8 times kTicksPerHour.
    EXPECT_EQ((auction->EndTime - auction->CreationTime).Ticks(), hours * platform::time::TimeSpan::kTicksPerHour);
}

TEST_F(PlayerListingTest, NoClosesOnlyTheConfirmation) {
    Open(Window::LIST_PLAYER, true);
    Tap(std::string(kList) + "ListButton");
    // Index 1 is the no button. The details popup must then be the top of the stack again, with
    // nothing listed.
    screens.Press(1);
    Settle();
    EXPECT_TRUE(OnTop());
    EXPECT_EQ(ListedAuction(), nullptr);
}

TEST_F(PlayerListingTest, APlayerUnderAnalysisIsRefusedWithThePopupNamingHimInPlaceOfTheConfirmation) {
    // The analysis is created if the record has none, but its progress is replaced in either case,
    // so the outcome does not depend on the sample. An end one hour ahead keeps the analysis
    // running while the test lists the player.
    ASSERT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, player, [](PlayerResponse& record) {
        if (!record.Analysis) record.Analysis = std::make_shared<::Message::Services::Player::AnalysisData>();
        record.Analysis->Progress = std::make_shared<::Message::Services::Player::AnalysisProgressData>();
        record.Analysis->Progress->TargetStage = 1;
        record.Analysis->Progress->End = platform::time::CurrentClock().UtcNow() +
                                         platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerHour);
    }));
    Open(Window::LIST_PLAYER, true);
    // Cleared after the popup has opened, so a match below can only stem from the listing attempt.
    test_kit::logging::LogCapture::Instance().Clear();
    // The window still accepts the tap and asks for confirmation; the refusal comes only after the
    // yes.
    Tap(std::string(kList) + "ListButton");
    screens.Press(0);
    Settle();
    EXPECT_EQ(ListedAuction(), nullptr);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Failed to list player: FAIL_PLAYER_ANALYSIS"));
    // Exactly three entries: the error has taken the place of the confirmation. Had the
    // confirmation stayed open beneath it, GENERIC_POPUP would stand here twice.
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "PLAYER_DETAILS", "GENERIC_POPUP"));
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "error/header/something_went_wrong");
    // This message has the player's name filled in, unlike those of the other refusals, which are
    // compared as bare keys.
    EXPECT_THAT(screens.TextsOf(settings),
                ElementsAre(toolkit::basics::StringExtensions::InsertParameters(
                    LocalizationManager::Term("error/content/transfer_player_in_analysis"), Details().playerName)));
}

TEST_F(PlayerListingTest, AnInjuredPlayerIsRefusedWithItsMessageInPlaceOfTheConfirmation) {
    ASSERT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, player, [](PlayerResponse& record) {
        auto injury = std::make_shared<::Message::Services::Player::StatusEffectData>();
        injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
        // The injury starts now and ends in two days, so it is in force when the listing is tried.
        injury->StartTime = platform::time::CurrentClock().UtcNow();
        injury->EndTime = injury->StartTime + platform::time::TimeSpan::FromDays(2);
        // The whole list is replaced, which makes the injury the player's only status effect.
        record.StatusEffects =
            std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::StatusEffectData>>>(
                std::vector<std::shared_ptr<::Message::Services::Player::StatusEffectData>>{injury});
    }));
    Open(Window::LIST_PLAYER, true);
    test_kit::logging::LogCapture::Instance().Clear();
    Tap(std::string(kList) + "ListButton");
    screens.Press(0);
    Settle();
    EXPECT_EQ(ListedAuction(), nullptr);
    // The log carries the refusal's code and the popup its message; both are checked, so a wrong
    // mapping from code to message shows up.
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Failed to list player: FAIL_PLAYER_INJURED"));
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "PLAYER_DETAILS", "GENERIC_POPUP"));
    EXPECT_EQ(screens.TopSettings().Top.Title, "error/header/something_went_wrong");
    EXPECT_THAT(screens.TextsOf(screens.TopSettings()), ElementsAre("error/content/transfer_player_is_injured"));
}

// The world refuses the listing through its store: open auctions of the
// account past every level's limit, or a squad already at its minimum.
TEST_F(PlayerListingTest, TooManyAuctionsOrASquadTooSmallIsRefusedWithItsMessageInPlaceOfTheConfirmation) {
    using Transaction = tools::local_service::world::Transaction;
    const auto tooManyAuctions = [this](Transaction& stored) {
        // An existing auction serves as the pattern for the copies, so their other fields hold
        // plausible values. A failed ASSERT in this lambda leaves only the lambda, not the test
        // around it.
        const auto other = std::dynamic_pointer_cast<AuctionRecord>(stored.Find(AuctionRecord::Desc(), "auction-03"));
        ASSERT_TRUE(other && other->Player);
        for (int i = 0; i < 40; ++i) {
            AuctionRecord mine(*other);
            // Each copy needs its own identifier, or the 40 writes would land on one record.
            mine.Identifier = "auction-mine-" + std::to_string(i);
            // Copying the auction copies only the pointer to its player values. Without this
            // second copy, setting the owner would change the pattern, and with it auction-03, as
            // well.
            mine.Player = std::make_shared<::Message::Services::Player::PlayerAuctionValues>(*other->Player);
            mine.Player->Owner = world.Account();
            // With no history and no last bid, the copies are auctions nobody has bid on.
            mine.BidHistory = {};
            mine.LastBid = nullptr;
            stored.Put(mine);
        }
    };
    // Everyone but the listed player and the squad's minimum of 18 goes to another club.
    const auto squadTooSmall = [this](Transaction& stored) {
        // Only the owner is taken from this auction: it gives the id of a club the surplus players
        // can move to.
        const auto other = std::dynamic_pointer_cast<AuctionRecord>(stored.Find(AuctionRecord::Desc(), "auction-03"));
        ASSERT_TRUE(other && other->Player && other->Player->Owner);
        auto squad = stored.OwnedBy(PlayerResponse::Desc(), world.Account());
        ASSERT_GT(squad.size(), 18U);
        // Counts the players still in the squad. With 25 to start with, 7 are moved and the loop
        // stops at 18. The listed player is skipped without being counted down, so he is one of
        // the 18 who stay.
        std::size_t kept = squad.size();
        for (auto& record : squad) {
            if (kept == 18U) break;
            const auto moved = std::static_pointer_cast<PlayerResponse>(record);
            if (*moved->Identifier == player) continue;
            moved->Owner = *other->Player->Owner;
            stored.Put(*moved);
            --kept;
        }
    };
    const struct {
        const char* code;
        std::function<void(Transaction&)> shape;
        const char* message;
    } cases[] = {
        // The world keeps each shape; the limit of auctions is checked first, so it comes last.
        {"FAIL_TEAM_TOO_SMALL", squadTooSmall, "error/content/transfer_team_too_small"},
        {"FAIL_MAX_AUCTIONS", tooManyAuctions, "error/content/transfer_max_auctions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The shape is written straight into the store, past the client, so the world is read anew
        // before the popup opens.
        test_kit::local_service::Change(world, c.shape);
        world.ReadAnew();
        Open(Window::LIST_PLAYER, true);
        test_kit::logging::LogCapture::Instance().Clear();
        Tap(std::string(kList) + "ListButton");
        // Fatal, because the press below needs an open popup to answer.
        ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
        screens.Press(0);
        Settle();
        // The 40 auctions added by one of the shapes do not disturb this check: it follows the
        // contract of the listed player, which neither shape touches.
        EXPECT_EQ(ListedAuction(), nullptr);
        EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(std::string("Failed to list player: ") + c.code));
        ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "PLAYER_DETAILS", "GENERIC_POPUP"));
        EXPECT_EQ(screens.TopSettings().Top.Title, "error/header/something_went_wrong");
        EXPECT_THAT(screens.TextsOf(screens.TopSettings()), ElementsAre(c.message));
        // Back to the player screen for the next world.
        screens.transitions.ClosePopup();
        Settle();
        // The first close took away the error, this one takes away the details popup beneath it.
        // Each is settled before the next step, and the stack must be back at HOME before another
        // case starts.
        screens.transitions.ClosePopup();
        Settle();
        ASSERT_THAT(screens.Stack(), ElementsAre("HOME"));
    }
}

TEST_F(PlayerListingTest, APlayerWithoutAContractClosesThePopup) {
    ASSERT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, player,
                                                                 [](PlayerResponse& record) { record.Contract = nullptr; }));
    // The popup is opened as usual and has to go away by itself, since without a contract there is
    // nothing to list.
    Open(Window::LIST_PLAYER, true);
    EXPECT_FALSE(OnTop());
    // The missing contract is handled by the popup alone and must not be counted as a refused
    // request.
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(PlayerListingTest, AFailedListingReadGoesToThePolicyAndFillsNoWindow) {
    const struct {
        Window window;
        const char* text;
    } cases[] = {
        {Window::LIST_PLAYER, "ListPlayerWindow/AskingPriceButton/AskingPriceText"},
        {Window::AUCTION_PRICE, "ValueSelectionWindow/ValueText"},
        {Window::AUCTION_LENGTH, "ValueSelectionWindow/ValueText"},
    };
    // The replaced answer stays in place for all three windows. The path has to match the client's
    // read of this player exactly, his id included.
    world.Service().Replace("GET", "/api/player/getplayer/" + player, [](const tools::local_service::Request&) {
        return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
    });
    for (const auto& c : cases) {
        // Reads made while the fixture was set up or in an earlier pass may be cached. Clearing
        // the caches makes each window ask the service again and meet the failure.
        network::cache::registry::CacheManager::ClearAllCaches();
        // The count runs on from pass to pass, so each window is measured against its own starting
        // value.
        const std::size_t before = Refusals();
        Open(c.window, true);
        EXPECT_GT(Refusals(), before);
        // A failed read leaves the popup open, in contrast to a player without a contract, for
        // whom it closes.
        EXPECT_TRUE(OnTop());
        // The text stays empty: no amount or length made up from default values may appear after
        // the failure.
        EXPECT_EQ(TextAt(std::string("PLAYER_DETAILS:Root/") + c.text), "");
        screens.transitions.ClosePopup();
        Settle();
    }
}

// ---- the bid window ---------------------------------------------------------------

class BidWindowTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    // The base class owns the engine and is complete before this member is built.
    test_kit::engine::Pointer pointer{engine};
    // Added to the managers before the constructor body loads the scenes. The component stays with
    // the managers; the fixture holds only a reference to it.
    shell::generic_requests::GenericRequestManager& requests =
        *managers.AddComponent<shell::generic_requests::GenericRequestManager>();

    // The transfer facility is the screen under the popup, and the place a successful bid has to
    // lead back to.
    BidWindowTest()
        : LocalWorldScreensTest({SceneType::TRANSFER_FACILITY},
                                {{SceneType::PLAYER_DETAILS,
                                  +[](engine::Scene& scene) { BuildPlayerDetailsScene(scene); }}}) {
        LoadScenes();
    }
    std::string Window(const std::string& part) { return "PLAYER_DETAILS:Root/PlaceBidWindow/" + part; }

    // The player of auction-03 (another club's bid auction), his contract
    // naming it; `change` shapes the auction first.
    std::string AuctionedPlayer(const std::function<void(AuctionRecord&)>& change = {}) {
        // The change is written before the auction is read, so the checks below already see the
        // shaped record. EXPECT is used because a function that returns a string cannot hold an
        // ASSERT.
        if (change) { EXPECT_TRUE(test_kit::local_service::Reshape<AuctionRecord>(world, "auction-03", change)); }
        const auto stored = test_kit::local_service::Stored<AuctionRecord>(world, "auction-03");
        if (!stored || !stored->Player || !stored->Player->Identifier) {
            ADD_FAILURE() << "no auctioned player";
            return {};
        }
        const std::string player = *stored->Player->Identifier;
        // The auction already names its player; this writes the link in the other direction, from
        // his contract to the auction, creating the contract if he has none. The popup is opened
        // with the player's id alone, so the auction has to be found through him.
        EXPECT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, player, [](PlayerResponse& record) {
            if (!record.Contract) record.Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
            record.Contract->TransferAuction = "auction-03";
        }));
        return player;
    }
    // The context carries the player's id and the window but no auction id.
    void OpenBid(const std::string& player) {
        auto context = std::make_shared<DataContext>(player);
        context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), PlayerDetailsDataController::PlayerDetailsWindow::PLACE_BID);
        screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
        Settle();
    }
    PlayerDetailsDataController& Details() {
        return *test_kit::engine::FindComponent<PlayerDetailsDataController>(engine.Engine(), "PLAYER_DETAILS:Root");
    }
    // Gives 0 both when the group is missing and when it holds no toggles, so tests that expect
    // options check for more than 0 first.
    std::size_t Options() {
        const auto* group = test_kit::engine::FindComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>(
            engine.Engine(), Window("BidOptions"));
        return group != nullptr ? group->Toggles().size() : 0U;
    }
    // Armed means that something listens to the button's callback. It says nothing about the look
    // of the button, which can be on show without being armed.
    bool Armed() { return Details().placeBidButton->buttonCallback.Count() > 0; }
    // Puts the expected text together from two terms: the included contract with its default
    // length in days, then the refund sentence after a full stop and a space.
    std::string Refund() {
        auto [read, days] = world.Answer<RequestStatus, std::int32_t>(
            [](auto callback) { TransferRequests::RequestGetConfigDefaultTransferContractLength(callback); });
        return toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term("transfer/included_contract"),
                                                                   days) +
               ". " + LocalizationManager::Term("transfer/bid_refund");
    }
};

TEST_F(BidWindowTest, TheAuctionOfThePlayerIsReadByHisGuidWithTheCoinCostOnTheButtonAndTheRefundText) {
    using client_data::transfer::TransferPlayerDataContainer;
    // A bid auction of another club without bids.
    const auto stored = test_kit::local_service::Stored<AuctionRecord>(world, "auction-03");
    ASSERT_TRUE(stored && stored->Player && stored->Player->Identifier);
    const std::string player = *stored->Player->Identifier;
    // The auctioned player's contract names his auction, as the market's listing leaves it.
    ASSERT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, player, [](PlayerResponse& record) {
        if (!record.Contract) record.Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
        record.Contract->TransferAuction = "auction-03";
    }));
    auto [read, auction] = world.Answer<RequestStatus, TransferPlayerDataContainer>(
        [&](auto callback) { TransferRequests::RequestGetTransferPlayerData(player, callback); });
    ASSERT_TRUE(read.IsSuccess()) << read.ToString();
    const auto prices = auction.Auction().NextBidCashPrices();
    // More than one price is required, because the test later switches to the second option.
    ASSERT_TRUE(prices && prices->size() > 1U);
    // The balance is read before any bid, so the remaining amount can be worked out for each
    // option.
    auto [cashRead, cash] = world.Answer<RequestStatus, std::int64_t>(
        [](auto callback) { client_data::user::UserRequests::RequestGetMyCash(callback); });
    auto [daysRead, days] = world.Answer<RequestStatus, std::int32_t>(
        [](auto callback) { TransferRequests::RequestGetConfigDefaultTransferContractLength(callback); });

    auto context = std::make_shared<DataContext>(player);
    context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), PlayerDetailsDataController::PlayerDetailsWindow::PLACE_BID);
    screens.transitions.OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
    Settle();
    ASSERT_TRUE(Shown(Window("PlaceBidButton")));
    const auto* group = test_kit::engine::FindComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>(
        engine.Engine(), Window("BidOptions"));
    ASSERT_NE(group, nullptr);
    const auto toggles = group->Toggles();
    // One toggle for each possible next bid, in the same order, so an index into the toggles is
    // also an index into the prices.
    ASSERT_EQ(toggles.size(), prices->size());
    EXPECT_TRUE(toggles.front()->IsToggled());
    // The label is built from the price's increase amount, not from the price. Comparing the last
    // toggle with the last price also confirms that the two lists run in the same order.
    EXPECT_EQ(toggles.back()->Object().FindChild("Label")->GetComponent<engine::TextLabel>()->Text(),
              "+" + std::to_string(client_data::values::ValueConverter::ToIntRange100Round(prices->back().IncreaseAmount())) +
                  "%");
    // Checks the price and what would be left after paying it: with 5000 in cash and a bid of 1200
    // the text must name 3800. The cash read at the start stays valid for both calls, as no bid is
    // placed before the second one.
    const auto shows = [&](std::size_t option) {
        const std::int64_t bid = (*prices)[option].CashPrice();
        EXPECT_EQ(TextAt(Window("PriceText")), Cash(bid)) << option;
        EXPECT_EQ(TextAt(Window("RemainingBalanceText")),
                  toolkit::basics::StringExtensions::InsertParameters(
                      LocalizationManager::Term("transfer/remaining_balance"), Cash(cash - bid)))
            << option;
    };
    // The first option is selected when the window opens, before any tap.
    shows(0);
    // No renewal lengths in the samples: the included contract, no warning.
    EXPECT_EQ(TextAt(Window("RefundInformationText")),
              toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term("transfer/included_contract"),
                                                                  days) +
                  ". " + LocalizationManager::Term("transfer/bid_refund"));
    EXPECT_FALSE(Shown(Window("ContractInfoText")));
    // Two currencies are in play: the bid itself is in cash, while the button names the cost in
    // coins.
    EXPECT_EQ(TextAt(Window("PlaceBidButton/Label")),
              shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::COIN, auction.Auction().NextBidCoinPrice()));

    // The second option is chosen and not the preselected one, so the stored bid proves that the
    // selection was carried through.
    pointer.Tap(toggles[1]->Object());
    Settle();
    shows(1);
    pointer.Tap(Window("PlaceBidButton"));
    Settle();
    const auto bid = test_kit::local_service::Stored<AuctionRecord>(world, "auction-03");
    // Fatal, as the amount is read through the last bid on the next line.
    ASSERT_TRUE(bid && bid->LastBid);
    EXPECT_EQ(bid->LastBid->BidAmount, (*prices)[1].CashPrice());
    // A placed bid closes the popup and leaves the transfer facility on top.
    EXPECT_EQ(screens.Stack().back(), "TRANSFER_FACILITY");
}

TEST_F(BidWindowTest, ABuyNowAuctionShowsItsPriceAndTheRefundTextWithoutOptionsAndTheButtonDoesNothing) {
    using client_data::transfer::TransferPlayerDataContainer;
    // Only the type is changed; the rest of the auction stays as in the sample, so any difference
    // in the window comes from the type.
    const std::string player = AuctionedPlayer([](AuctionRecord& record) { record.Type = AuctionType::BUY_NOW; });
    auto [read, auction] = world.Answer<RequestStatus, TransferPlayerDataContainer>(
        [&](auto callback) { TransferRequests::RequestGetTransferPlayerData(player, callback); });
    ASSERT_TRUE(read.IsSuccess()) << read.ToString();
    OpenBid(player);
    ASSERT_TRUE(Shown(Window("PlaceBidButton")));
    // The currency is taken from the auction too, where the bid window of the other type shows
    // cash.
    EXPECT_EQ(TextAt(Window("PriceText")),
              shell::text::StringUtilities::GetCurrencyString(auction.CurrencyType(), auction.Price()));
    EXPECT_EQ(TextAt(Window("RefundInformationText")), Refund());
    EXPECT_FALSE(Shown(Window("ContractInfoText")));
    EXPECT_EQ(Options(), 0U);
    // The button is on show but nothing listens to it, which is why the tap below leaves the popup
    // open.
    EXPECT_FALSE(Armed());
    pointer.Tap(Window("PlaceBidButton"));
    Settle();
    EXPECT_EQ(screens.Stack().back(), "PLAYER_DETAILS");
    const auto stored = test_kit::local_service::Stored<AuctionRecord>(world, "auction-03");
    ASSERT_TRUE(stored);
    // The stored auction settles it: the tap has neither placed a bid nor finished the sale.
    EXPECT_FALSE(stored->LastBid);
    EXPECT_FALSE(stored->Finished);
}

TEST_F(BidWindowTest, NoOptionAtTheSelectedIndexShowsNothingAndBidsNothing) {
    const std::string player = AuctionedPlayer();
    OpenBid(player);
    // Checked first, so that the loss of the options and of the callback below can be put down to
    // the index alone.
    ASSERT_TRUE(Armed());
    ASSERT_GT(Options(), 0U);
    // The index has to lie past the last option. If the sample auction ever offers eight or more,
    // 7 becomes a valid choice and the test needs a larger number.
    Details().ToggleBidAmount(7);
    Settle();
    // An index without an option clears the whole choice instead of falling back to the first
    // option or keeping the old one.
    EXPECT_EQ(Options(), 0U);
    EXPECT_EQ(TextAt(Window("PriceText")), "");
    EXPECT_EQ(TextAt(Window("RemainingBalanceText")), "");
    EXPECT_FALSE(Shown(Window("ContractInfoText")));
    // The callback has to go as well as the texts; otherwise a tap could still send the bid chosen
    // before.
    EXPECT_FALSE(Armed());
    pointer.Tap(Window("PlaceBidButton"));
    Settle();
    EXPECT_EQ(screens.Stack().back(), "PLAYER_DETAILS");
    const auto stored = test_kit::local_service::Stored<AuctionRecord>(world, "auction-03");
    ASSERT_TRUE(stored);
    // No bid may have reached the store, whatever the window shows.
    EXPECT_FALSE(stored->LastBid);
}

}  // namespace
}  // namespace game::screens::squad
