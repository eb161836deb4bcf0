// The confirmations of a price and the status policy's currency popup, on
// headless placeholder screens with scripted exchange requests.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/services/network/status_policy_hooks.h"
#include "game/services/shop/shop_purchase.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "testing/game/scripted_game_requests.h"

namespace game::shell::popups {
namespace {

using framework::core::scene_type::SceneType;
using services::network::RequestStatusCode;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Currency = GenericPopupDialogManager::GameCurrencyType;
using M = GenericPopupDialogManager;
using Texts = std::vector<std::string>;

// The expected price is formatted by the shared helper, so the tests pin down which currency and
// amount a button shows and leave the format itself open.
std::string Price(Currency currency, std::int64_t amount) {
    return text::StringUtilities::GetCurrencyString(currency, amount);
}

// The order of the bases matters: HeadlessManagers is built first, and PopupScreens is then given
// its engine and managers.
class CurrencyConfirmTest : public ::testing::Test,
                            protected HeadlessManagers,
                            public PopupScreens {
protected:
    CurrencyConfirmTest() : PopupScreens(engine, managers) {}

    // A count and not a flag, so that a price confirmed twice would show up as 2.
    int confirmed = 0;
    std::function<void()> Confirm() {
        return [this] { ++confirmed; };
    }
};

TEST_F(CurrencyConfirmTest, CoinsUpToTheThresholdAreSpentAtOnceAndEverythingElseAsks) {
    // The limit belongs to the amounts spent at once: exactly COIN_CONFIRM_THRESHOLD does not ask,
    // one coin more does. A single cash asks, and with ignoreThreshold set even 5 coins do.
    const struct {
        Currency currency;
        std::int64_t amount;
        bool ignoreThreshold;
        bool asks;
    } cases[] = {
        {Currency::COIN, 0, false, false},
        {Currency::COIN, M::COIN_CONFIRM_THRESHOLD, false, false},
        {Currency::COIN, M::COIN_CONFIRM_THRESHOLD + 1, false, true},
        {Currency::CASH, 1, false, true},
        {Currency::COIN, 5, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.currency)) + " " + std::to_string(c.amount));
        // Confirm adds to the same counter in each case, so it starts again from zero.
        confirmed = 0;
        // The two empty arguments are the places for a custom title and text; left empty, the
        // manager's own terms are expected below.
        popups.OpenCurrencyConfirmPopup(c.currency, c.amount, Confirm(), {}, {},
                                        GenericTransitionOption::DEFAULT, c.ignoreThreshold);
        Settle();
        // Without a question the callback has already run and no popup is left on the stack.
        if (!c.asks) {
            EXPECT_EQ(confirmed, 1);
            EXPECT_THAT(Stack(), ElementsAre("HOME"));
            continue;
        }
        // Opening the popup must not confirm anything yet; that is left to the button.
        EXPECT_EQ(confirmed, 0);
        ASSERT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
        const GenericPopupSettings settings = TopSettings();
        EXPECT_EQ(settings.Top.Title, M::CURRENCY_CONFIRM_TITLE);
        EXPECT_THAT(TextsOf(settings), ElementsAre(M::CURRENCY_CONFIRM_TEXT));
        EXPECT_THAT(ButtonsOf(settings), ElementsAre(M::NO_TERM, Price(c.currency, c.amount)));
        // "No" is a term to be looked up in the current language, while the price is finished text
        // that must be shown as it is.
        EXPECT_TRUE(settings.Buttons[0].IsTerm);
        EXPECT_FALSE(settings.Buttons[1].IsTerm);

        // The price closes it, then confirms once.
        Press(1);
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        EXPECT_EQ(confirmed, 1);
    }
}

// Names the two further scenes that the shop's hooks open in this test.
class ShopPurchaseStepsTest : public ::testing::Test, protected HeadlessManagers, public PopupScreens {
protected:
    ShopPurchaseStepsTest() : PopupScreens(engine, managers, {SceneType::PACK_OPENING, SceneType::INVENTORY}) {}
};

TEST_F(ShopPurchaseStepsTest, TheManagerAsksForThePriceAndOpensWhatAPurchaseGave) {
    // Goes through the hooks the shop service holds and not straight to the popup manager, so the
    // link between the two is tested as well.
    const auto shop = services::shop::CurrentShopPurchaseHooks();
    int confirmed = 0;
    shop->OpenCurrencyConfirmPopup(Currency::CASH, 3, [&] { ++confirmed; });
    Settle();
    ASSERT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_THAT(ButtonsOf(TopSettings()), ElementsAre(M::NO_TERM, Price(Currency::CASH, 3)));
    Press(1);
    EXPECT_EQ(confirmed, 1);

    const auto card = std::make_shared<client_data::inventory::MatchCardDataContainer>(
        "card-1", client_data::inventory::CardRarity(0), client_data::inventory::MatchCardType(0));
    // This form says nothing about a pack design, and the context is expected to carry NO_PACK as
    // false.
    shop->OpenPackOpening("pack-7", {card});
    Settle();
    ASSERT_THAT(Stack(), ElementsAre("HOME", "PACK_OPENING"));
    // What the opened screen is to show travels in the data context of the top stack entry, so the
    // checks read it from there.
    const auto context = transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), "pack-7");
    DataContextIdentifiers::PackOpening::OpenedItems cards;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(), cards));
    EXPECT_EQ(cards.size(), 1U);
    // Starts as the opposite of the expected value; a look-up that left it untouched would fail
    // the check below.
    bool noPack = true;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::PackOpening::NO_PACK(), noPack));
    EXPECT_FALSE(noPack);

    // Brings the stack back to HOME, because the next check expects the inventory directly above
    // it.
    transitions.CloseAllPopups();
    Settle();
    shop->OpenInventory("card-9");
    Settle();
    ASSERT_THAT(Stack(), ElementsAre("HOME", "INVENTORY"));
    EXPECT_EQ(transitions.Stack().back().dataContext->ID(), "card-9");
}

// The season pass scene is named beside the pack opening because a claim can lead to either,
// depending on the hook called.
class ClaimPopupsTest : public ::testing::Test, protected HeadlessManagers, public PopupScreens {
protected:
    ClaimPopupsTest() : PopupScreens(engine, managers, {SceneType::PACK_OPENING, SceneType::SEASON_PASS_DETAILS}) {}
};

TEST_F(ClaimPopupsTest, AClaimedPacksCardsOpenWithThePacksContext) {
    using screens::rewards_shop_inventory::SeasonPassDetailsWindow;
    const auto hooks = services::network::CurrentStatusPolicyHooks();
    const auto card = std::make_shared<client_data::inventory::MatchCardDataContainer>(
        "card-1", client_data::inventory::CardRarity(0), client_data::inventory::MatchCardType(0));
    const struct {
        const char* scene;
        bool noPack;
        // Set only for the season pass case. It decides which hook the loop calls and whether the
        // context must contain a window at all.
        std::optional<SeasonPassDetailsWindow> window;
    } cases[] = {
        {"PACK_OPENING", false, std::nullopt},
        {"PACK_OPENING", true, std::nullopt},
        {"SEASON_PASS_DETAILS", true, SeasonPassDetailsWindow::REWARD_CLAIM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.noPack ? " without design" : ""));
        if (c.window) {
            hooks->OpenSeasonPassRewardClaim("pack-4", {card, card}, c.noPack);
        } else {
            hooks->OpenPackOpening("pack-4", {card, card}, c.noPack);
        }
        Settle();
        ASSERT_THAT(Stack(), ElementsAre("HOME", c.scene));
        const auto context = transitions.Stack().back().dataContext;
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->ID(), "pack-4");
        DataContextIdentifiers::PackOpening::OpenedItems cards;
        EXPECT_TRUE(context->TryGet(DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(), cards));
        // The same card object is passed twice and has to arrive as two entries; duplicates are
        // not merged.
        EXPECT_EQ(cards.size(), 2U);
        // Begins with the wrong answer, so only a value really stored in the context can make the
        // comparison hold.
        bool noPack = !c.noPack;
        EXPECT_TRUE(context->TryGet(DataContextIdentifiers::PackOpening::NO_PACK(), noPack));
        EXPECT_EQ(noPack, c.noPack);
        // Begins with a window that no case expects. The look-up must succeed for the season pass
        // claim and fail for a pack opening, whose context has no window.
        SeasonPassDetailsWindow window = SeasonPassDetailsWindow::TIER_UNLOCKED;
        EXPECT_EQ(context->TryGet(DataContextIdentifiers::SeasonPassDetails::WINDOW(), window), c.window.has_value());
        if (c.window) {
            EXPECT_EQ(window, *c.window);
        }
        // The next case expects its scene directly above HOME.
        transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(CurrencyConfirmTest, NoOnlyClosesAndCustomTextsReplaceTheOwnTerms) {
    // The settings hold the terms themselves and not the translated texts, so the custom ones can
    // be compared without a localization manager.
    popups.OpenCurrencyConfirmPopup(Currency::CASH, 300, Confirm(), "transfer/loan_player",
                                    "transfer/loan_text");
    Settle();
    const GenericPopupSettings settings = TopSettings();
    EXPECT_EQ(settings.Top.Title, "transfer/loan_player");
    EXPECT_THAT(TextsOf(settings), ElementsAre("transfer/loan_text"));
    // Button 0 is "No": it closes the popup and leaves the counter at zero.
    Press(0);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_EQ(confirmed, 0);
}

TEST_F(CurrencyConfirmTest, UnderAPopupThatMayNotBeOverriddenNothingOpensOrRuns) {
    GenericPopupSettings locked;
    // A popup with this flag off keeps its place, and later requests for a popup are turned away.
    locked.Overridable = false;
    popups.OpenGenericPopupWithCustomTextAndSettings(locked);
    Settle();
    // Clears what opening the locked popup logged, so the two entries counted at the end belong to
    // the two refused calls.
    log.Clear();
    popups.OpenCurrencyConfirmPopup(Currency::CASH, 300, Confirm());
    // A coin amount within the threshold needs no popup to be confirmed, yet the locked popup has
    // to hold it back too.
    popups.OpenCurrencyConfirmPopup(Currency::COIN, 1, Confirm());
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(log.At(LogLevel::INFORMATION).size(), 2U);
}

TEST_F(CurrencyConfirmTest, TheUpgradeConfirmationsOfferNoThenThePriceWhichConfirms) {
    using Open = void (M::*)(const M::FacilityUpgradeDataContainer&, const std::string&,
                             std::function<void()>);
    // Both methods have the same signature, so a member pointer lets one loop run the same checks
    // on each; only the title and the text differ.
    const struct {
        Open open;
        const char* title;
        const char* text;
    } forms[] = {
        {&M::OpenUpgradeConfirmPopup, M::UPGRADE_CONFIRM_TITLE, M::UPGRADE_CONFIRM_TEXT},
        {&M::OpenUpgradeFinishConfirmPopup, M::UPGRADE_FINISH_TITLE, M::UPGRADE_FINISH_TEXT},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.title);
        confirmed = 0;
        (popups.*form.open)({}, "<sprite name=\"Cash\"> 1.5K", Confirm());
        Settle();
        const GenericPopupSettings settings = TopSettings();
        EXPECT_EQ(settings.Top.Title, form.title);
        EXPECT_THAT(TextsOf(settings), ElementsAre(form.text));
        // The caller supplies the price as finished text, and it must reach the button unchanged,
        // sprite tag included.
        EXPECT_THAT(ButtonsOf(settings), ElementsAre(M::NO_TERM, "<sprite name=\"Cash\"> 1.5K"));
        Press(1);
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        EXPECT_EQ(confirmed, 1);
    }
}

TEST_F(CurrencyConfirmTest, APriceIsShownAsItIsWithoutAMissingTermWarning) {
    // With this manager present terms are really looked up, so a price mistaken for a term would
    // be logged as missing.
    auto& localization = *managers.AddComponent<localization::LocalizationManager>();
    (void)localization;
    popups.OpenCurrencyConfirmPopup(Currency::CASH, 1234, Confirm());
    Settle();
    const GenericPopupSettings settings = TopSettings();
    // Cleared after the popup has opened, so the warning check covers just the look-up of the
    // price's shown text.
    log.Clear();
    EXPECT_EQ(settings.Buttons[1].ShownText(), Price(Currency::CASH, 1234));
    EXPECT_THAT(log.AtLeast(LogLevel::WARNING), IsEmpty());
    // The counterpart to the price: this button is a term and comes out translated, which shows
    // that look-ups work in this test.
    EXPECT_EQ(settings.Buttons[0].ShownText(), "No");
}

// ---------------------------------------------------------------------------
// The status policy's currency popup.

class CurrencyPopupTest : public PopupStatusPolicyTest {
protected:
    // Without an amount the value is left out of the status altogether, which differs from an
    // amount of 0; the shop cases below use both.
    static RequestStatus Shortage(RequestStatusCode code,
                                  std::optional<std::int64_t> amount = std::nullopt) {
        RequestStatus status(code);
        if (amount)
            status.SetValue(M::CURRENCY_AMOUNT_VALUE, *amount);
        return status;
    }
    // Runs the queued answers, then lets the transitions end.
    void Deliver() {
        // An answered request only queues its callback, so the queue has to run empty before the
        // popups can be checked. A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(engine.RunUntil(
            [] { return client_data::callbacks::CallbackQueue::GetRequestStatuses().empty(); }));
        engine.RunFrames(2);
        screens.Settle();
    }
    std::function<void()> Retry() {
        return [this] { ++retries; };
    }
    // A cash shortage of 500 through the form with a retry, previewed at 40 coins.
    void OpenExchange() {
        // The shortage alone opens no exchange popup: its price is not known until the preview has
        // been answered.
        EXPECT_FALSE(network->HandleRequestStatus(
            Shortage(RequestStatusCode::InsufficientCash, 500), Retry()));
        ASSERT_EQ(requests.previewCoinToCash.CallCount(), 1U);
        // The preview asks for the cash that is missing, here the full 500.
        EXPECT_EQ(std::get<0>(requests.previewCoinToCash.Calls()[0].arguments), 500U);
        // Answers the first preview call with a price of 40 coins for the 500 cash; Deliver then
        // lets the popup open.
        requests.previewCoinToCash.Answer(0, RequestStatus::SUCCESS, 40U);
        Deliver();
    }

    // Records the requests and leaves each one open until a test answers it by its position among
    // the calls, so a test can look at the state in between.
    test_kit::game::ScriptedGameRequests requests;
    int retries = 0;
};

TEST_F(CurrencyPopupTest, ACashShortageOffersTheExchangeAndPayingRetriesOnce) {
    OpenExchange();
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    const GenericPopupSettings settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, M::NOT_ENOUGH_CASH_TITLE);
    EXPECT_THAT(screens.TextsOf(settings), ElementsAre(M::CASH_EXCHANGE_TEXT));
    // The shortage is one of cash, but the button names what the player pays: the 40 coins from
    // the preview.
    EXPECT_THAT(screens.ButtonsOf(settings), ElementsAre(M::NO_TERM, Price(Currency::COIN, 40)));
    EXPECT_FALSE(settings.Buttons[1].IsTerm);

    // Pressed twice before the answer: one exchange.
    settings.Buttons[1].Callback();
    settings.Buttons[1].Callback();
    ASSERT_EQ(requests.exchangeCoinToCash.CallCount(), 1U);
    const auto& [cash, coins] = requests.exchangeCoinToCash.Calls()[0].arguments;
    // The exchange must carry the same pair as the preview, 500 cash for 40 coins, so that the
    // player pays the price shown.
    EXPECT_EQ(cash, 500U);
    EXPECT_EQ(coins, 40U);
    // The retry has to wait for the answer; before the exchange succeeds it would meet the same
    // shortage again.
    EXPECT_EQ(retries, 0);
    requests.exchangeCoinToCash.Answer(0, RequestStatus::SUCCESS);
    Deliver();
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    EXPECT_EQ(retries, 1);
}

TEST_F(CurrencyPopupTest, TheFormWithoutARetryExchangesAndOnlyCloses) {
    // No retry is passed, so after a successful exchange there is nothing to run and the popup
    // just has to close.
    EXPECT_FALSE(network->HandleRequestStatus(Shortage(RequestStatusCode::InsufficientCash, 7)));
    // Here 7 cash are offered for 1 coin.
    requests.previewCoinToCash.Answer(0, RequestStatus::SUCCESS, 1U);
    Deliver();
    screens.Press(1);
    requests.exchangeCoinToCash.Answer(0, RequestStatus::SUCCESS);
    Deliver();
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
}

TEST_F(CurrencyPopupTest, NoOnlyClosesTheExchange) {
    OpenExchange();
    screens.Press(0);
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    // Turning the offer down sends no exchange request, so no coins are spent, and the failed
    // action is not tried again.
    EXPECT_EQ(requests.exchangeCoinToCash.CallCount(), 0U);
    EXPECT_EQ(retries, 0);
}

TEST_F(CurrencyPopupTest, WithoutAnAmountTheExchangeCanBuyTheShortageOpensTheShop) {
    // Each case lacks something the exchange needs. It turns coins into cash, so it cannot help
    // with missing coins, whatever the amount. For cash it needs a positive amount that fits:
    // none, 0 and -5 are not positive amounts, and 4294967296 is one more than std::uint32_t can
    // hold and would become 0 if narrowed to it.
    const struct {
        RequestStatusCode code;
        std::optional<std::int64_t> amount;
        const char* title;
        const char* text;
    } cases[] = {
        {RequestStatusCode::InsufficientCoins, std::nullopt, M::NOT_ENOUGH_COINS_TITLE,
         M::COIN_SHORTAGE_TEXT},
        {RequestStatusCode::InsufficientCoins, 50, M::NOT_ENOUGH_COINS_TITLE,
         M::COIN_SHORTAGE_TEXT},
        {RequestStatusCode::InsufficientCash, std::nullopt, M::NOT_ENOUGH_CASH_TITLE,
         M::CASH_SHORTAGE_TEXT},
        {RequestStatusCode::InsufficientCash, 0, M::NOT_ENOUGH_CASH_TITLE, M::CASH_SHORTAGE_TEXT},
        {RequestStatusCode::InsufficientCash, -5, M::NOT_ENOUGH_CASH_TITLE, M::CASH_SHORTAGE_TEXT},
        {RequestStatusCode::InsufficientCash,
         std::int64_t{std::numeric_limits<std::uint32_t>::max()} + 1, M::NOT_ENOUGH_CASH_TITLE,
         M::CASH_SHORTAGE_TEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + (c.amount ? std::to_string(*c.amount) : "none"));
        // The case before ended in the shop, so each one first goes back to HOME.
        screens.transitions.TransitionToScene(SceneType::HOME);
        screens.Settle();
        EXPECT_FALSE(network->HandleRequestStatus(Shortage(c.code, c.amount), Retry()));
        screens.Settle();
        ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
        const GenericPopupSettings settings = screens.TopSettings();
        EXPECT_EQ(settings.Top.Title, c.title);
        EXPECT_THAT(screens.TextsOf(settings), ElementsAre(c.text));
        EXPECT_THAT(screens.ButtonsOf(settings), ElementsAre(M::SHOP_TERM));
        // This popup has a single button, so index 0 is the shop here and not "No" as in the
        // exchange.
        screens.Press(0);
        // The shop replaces the whole stack; HOME is no longer below it.
        EXPECT_THAT(screens.Stack(), ElementsAre("SHOP"));
    }
    // Counted over the cases together: none of them asked for a preview, and leaving for the shop
    // retried nothing.
    EXPECT_EQ(requests.previewCoinToCash.CallCount(), 0U);
    EXPECT_EQ(retries, 0);
}

TEST_F(CurrencyPopupTest, ARefusedPreviewGoesToThePolicyAndOpensNoExchange) {
    EXPECT_FALSE(
        network->HandleRequestStatus(Shortage(RequestStatusCode::InsufficientCash, 500), Retry()));
    // The amount beside a refused status plays no part; the refusal alone decides which popup
    // opens.
    requests.previewCoinToCash.Answer(0, RequestStatus(RequestStatusCode::NotFound), 0U);
    Deliver();
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    // The stack looks the same as with an open exchange, so only the title shows that this is the
    // policy's error popup.
    EXPECT_EQ(screens.TopSettings().Top.Title, M::DEFAULT_ERROR_TITLE);
    EXPECT_EQ(retries, 0);
}

TEST_F(CurrencyPopupTest, ARefusedExchangeClosesThePopupGoesToThePolicyAndDoesNotRetry) {
    OpenExchange();
    screens.Press(1);
    // The refusal is itself a shortage, this time of coins, so the policy answers it with a popup
    // of its own.
    requests.exchangeCoinToCash.Answer(0, RequestStatus(RequestStatusCode::InsufficientCoins));
    Deliver();
    // The policy's own popup for the refusal, in place of the exchange.
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    // Again the stack alone would not tell the two popups apart: the exchange has the title for
    // missing cash, this one the title for missing coins.
    EXPECT_EQ(screens.TopSettings().Top.Title, M::NOT_ENOUGH_COINS_TITLE);
    // No cash was gained, so running the action again would only fail once more.
    EXPECT_EQ(retries, 0);
}

TEST_F(CurrencyPopupTest, EveryTermTheConfirmationsAndTheCurrencyPopupsShowIsInTheEnglishTable) {
    auto& localization = *managers.AddComponent<localization::LocalizationManager>();
    // The terms are gathered first and looked up together at the end, after the log has been
    // cleared, so warnings from opening the popups do not count.
    Texts terms;
    const auto collect = [&] {
        screens.Settle();
        const GenericPopupSettings settings = screens.TopSettings();
        terms.push_back(settings.Top.Title);
        for (const std::string& text : screens.TextsOf(settings)) terms.push_back(text);
        for (const auto& button : settings.Buttons) {
            // A price is finished text without an entry in the table, so only the buttons marked
            // as terms are gathered.
            if (button.IsTerm)
                terms.push_back(button.Text);
        }
        // Leaves no popup behind, so the next one collected is really the one just opened.
        screens.transitions.CloseAllPopups();
        screens.Settle();
    };
    // The callbacks can stay empty in these calls, since the test reads the popups and presses no
    // button.
    screens.popups.OpenCurrencyConfirmPopup(Currency::CASH, 1, {});
    collect();
    screens.popups.OpenUpgradeConfirmPopup({}, "1", {});
    collect();
    screens.popups.OpenUpgradeFinishConfirmPopup({}, "1", {});
    collect();
    for (const RequestStatusCode code :
         {RequestStatusCode::InsufficientCash, RequestStatusCode::InsufficientCoins}) {
        // Without an amount both codes lead straight to the shop popup, with no preview to answer.
        network->HandleRequestStatus(Shortage(code));
        collect();
    }
    // OpenExchange expects its preview to be the only one so far and answers call 0. That holds
    // here because the shortages above carried no amount and asked for none.
    OpenExchange();
    collect();
    log.Clear();
    // A look-up that gives back the term itself counts as a missing entry.
    for (const std::string& term : terms) EXPECT_NE(localization.GetTerm(term), term);
    EXPECT_THAT(log.AtLeast(LogLevel::WARNING), IsEmpty());
}

}  // namespace
}  // namespace game::shell::popups
