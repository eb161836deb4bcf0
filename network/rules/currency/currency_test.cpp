// Currency mappings, payment conversion, significant-figure rounding and the
// coin price of cash.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/rules/currency/game_account_utils.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/records/payment_makers.h"
#include "testing/rules/currency_documents.h"

namespace network::rules {
namespace {

using ::Enum::Services::GameAccount::CurrencyType;
using ::Enum::Services::GameAccount::GameCurrencyType;
using ::Enum::Services::GameAccount::PaymentCurrencyType;
using ::Enum::Services::GameAccount::TutorialLoopPostBehaviour;
using ::Enum::Services::GameAccount::TutorialLoopState;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::records::Rounding;
using test_kit::rules::AccountRounding;
using U = GameAccountUtils;

TEST(CurrencyMappingsTest, EveryMemberAndAnOutsider) {
    EXPECT_EQ(U::ToCurrencyType(GameCurrencyType::COIN), CurrencyType::COIN);
    EXPECT_EQ(U::ToCurrencyType(GameCurrencyType::CASH), CurrencyType::CASH);
    // Numbers outside the enumeration become COIN and do not throw. The other currency mappings
    // below share this fallback.
    EXPECT_EQ(U::ToCurrencyType(static_cast<GameCurrencyType>(9)), CurrencyType::COIN);

    struct Case {
        CurrencyType type;
        GameCurrencyType game;
        bool isGame;
    };
    // ToGameCurrencyType answers COIN both for real coins and for types that are no game currency
    // at all, such as REAL_MONEY. Only IsGameCurrencyType tells the two apart, which is why each
    // row checks both.
    for (const Case& c : std::vector<Case>{{CurrencyType::COIN, GameCurrencyType::COIN, true},
                                           {CurrencyType::CASH, GameCurrencyType::CASH, true},
                                           {CurrencyType::REAL_MONEY, GameCurrencyType::COIN, false},
                                           {CurrencyType::WATCH_AD, GameCurrencyType::COIN, false},
                                           {static_cast<CurrencyType>(-1), GameCurrencyType::COIN, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(U::ToGameCurrencyType(c.type), c.game);
        EXPECT_EQ(U::IsGameCurrencyType(c.type), c.isGame);
    }
    EXPECT_EQ(U::ToGameCurrencyType(PaymentCurrencyType::COIN_ABSOLUTE), GameCurrencyType::COIN);
    EXPECT_EQ(U::ToGameCurrencyType(PaymentCurrencyType::CASH_ABSOLUE), GameCurrencyType::CASH);
    // Two payment types lead to CASH, so the way back can't restore this one: CASH maps to
    // CASH_ABSOLUE below.
    EXPECT_EQ(U::ToGameCurrencyType(PaymentCurrencyType::CASH_DAILY_SALARIES), GameCurrencyType::CASH);
    EXPECT_EQ(U::ToGameCurrencyType(static_cast<PaymentCurrencyType>(3)), GameCurrencyType::COIN);
    EXPECT_EQ(U::ToPaymentCurrencyType(GameCurrencyType::COIN), PaymentCurrencyType::COIN_ABSOLUTE);
    EXPECT_EQ(U::ToPaymentCurrencyType(GameCurrencyType::CASH), PaymentCurrencyType::CASH_ABSOLUE);
    EXPECT_EQ(U::ToPaymentCurrencyType(static_cast<GameCurrencyType>(2)), PaymentCurrencyType::COIN_ABSOLUTE);
    EXPECT_EQ(U::ToTutorialLoopState(TutorialLoopPostBehaviour::INACTIVE), TutorialLoopState::INACTIVE);
    EXPECT_EQ(U::ToTutorialLoopState(TutorialLoopPostBehaviour::ACTIVE), TutorialLoopState::ACTIVE);
    EXPECT_EQ(U::ToTutorialLoopState(TutorialLoopPostBehaviour::FORCED_ACTIVE), TutorialLoopState::FORCED_ACTIVE);
    // An unknown behaviour falls back to INACTIVE, so it does not switch the loop on.
    EXPECT_EQ(U::ToTutorialLoopState(static_cast<TutorialLoopPostBehaviour>(3)), TutorialLoopState::INACTIVE);
}

TEST(RoundingTest, SignificantFigures) {
    struct Case {
        std::uint32_t value;
        std::int32_t figures;
        // The value is multiplied by this first, rounded to the figures, then divided again, which
        // gives finer steps. 1250 with 2 figures gives 1200, but with multiplier 2 it is 2500,
        // already exact at 2 figures, and comes back as 1250.
        std::uint32_t multiplier;
        // Never wraps around. The largest value at 2 figures would be 4300000000, which does not
        // fit, so it stays at 4294967295.
        std::uint32_t rounded;
    };
    // Ties go to the even neighbour: 155 is 15.5 tens and becomes 160, 145 is 14.5 tens and
    // becomes 140. Values with fewer digits than figures stay as they are, and 0 stays 0. The row
    // with multiplier 4 needs an intermediate wider than 32 bits: 17179869180 rounds to
    // 17000000000, and a quarter of that is 4250000000. With 0 figures, 123 is less than half of
    // 1000 and gives 0.
    for (const Case& c : std::vector<Case>{{5, 2, 1, 5},
                                           {50, 2, 1, 50},
                                           {0, 2, 1, 0},
                                           {155, 2, 1, 160},
                                           {145, 2, 1, 140},
                                           {1234, 2, 1, 1200},
                                           {1250, 2, 1, 1200},
                                           {1250, 2, 2, 1250},
                                           {1350, 2, 1, 1400},
                                           {1000, 1, 1, 1000},
                                           {1000, 2, 1, 1000},
                                           {100000, 1, 1, 100000},
                                           {100000, 2, 1, 100000},
                                           {99999, 2, 1, 100000},
                                           {3002, 2, 1, 3000},
                                           {4294967295u, 1, 1, 4000000000u},
                                           {4294967295u, 2, 1, 4294967295u},
                                           {4294967295u, 2, 4, 4250000000u},
                                           {3000000000u, 1, 3, 3000000000u},
                                           {123, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.figures << " " << c.multiplier);
        EXPECT_EQ(U::ApplyRounding(c.value, c.figures, c.multiplier), c.rounded);
    }
}

TEST(RoundingTest, RecordAndDefault) {
    LogCapture::Instance().Clear();
    // The fallback used below: 2 figures, multiplier 1.
    const auto account = AccountRounding(2, 1);
    // In a record, 0 figures mean that the account's default applies, so 1234 becomes 1200. This
    // differs from the plain function above, where 0 figures give 0.
    EXPECT_EQ(U::ApplyRounding(Rounding(0, 0), *account, 1234), 1200u);
    EXPECT_EQ(U::ApplyRounding(Rounding(3, 0), *account, 1234), 1230u);
    // -1 switches rounding off altogether, both in a record and, further down, as the account's
    // default.
    EXPECT_EQ(U::ApplyRounding(Rounding(-1, 0), *account, 1234), 1234u);
    EXPECT_EQ(U::ApplyRounding(Rounding(2, 2), *account, 1250), 1250u);
    EXPECT_EQ(U::ApplyRounding(nullptr, *account, 1250), 1200u);
    EXPECT_EQ(U::ApplyDefaultRounding(*account, 1234), 1200u);
    EXPECT_EQ(U::ApplyDefaultRounding(*AccountRounding(-1, 1), 1234), 1234u);
    // Neither 0 nor -1 in the calls so far is an error; only a default of 0 is one.
    EXPECT_TRUE(LogCapture::Instance().At(LogLevel::ERROR).empty());

    // There is nothing further to fall back on, so the value is left unrounded and the problem is
    // logged.
    EXPECT_EQ(U::ApplyDefaultRounding(*AccountRounding(0, 1), 1234), 1234u);
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR),
              std::vector<std::string>{"Invalid default value 0, not rounding"});
    // A record's own figures need no default figures.
    EXPECT_EQ(U::ApplyRounding(Rounding(1, 1), *AccountRounding(0, 1), 1234), 1000u);
    // Drops the message of the 0 figures above, as the next comparison expects the whole error log
    // to be a single line.
    LogCapture::Instance().Clear();
    // A default multiplier of 0 is less serious than 0 figures: it is logged, but rounding goes on
    // with 1, and the tie at 12.5 hundreds gives 1200.
    EXPECT_EQ(U::ApplyDefaultRounding(*AccountRounding(2, 0), 1250), 1200u);
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR),
              std::vector<std::string>{"Invalid default value 0, treating as 1"});
}

TEST(PaymentConversionTest, Forms) {
    const test_kit::rules::SalaryDocuments d;
    const auto pair = [](GameCurrencyType type, std::uint32_t amount) { return U::Conversion{type, amount}; };
    int calls = 0;
    // Counts its calls, to show that the salary is worked out only for payments that depend on it.
    const auto salary = [&] {
        ++calls;
        return 1000.7;
    };
    EXPECT_EQ(U::ToGameCurrency(*d.account, salary, PaymentCurrencyType::COIN_ABSOLUTE, 500, Rounding(1, 1)),
              pair(GameCurrencyType::COIN, 500));
    // An absolute amount loses its fraction and is otherwise left alone. The account's default of
    // 2 figures would have made it 1200.
    EXPECT_EQ(U::ToGameCurrency(*d.account, salary, PaymentCurrencyType::CASH_ABSOLUE, 1234.9, nullptr),
              pair(GameCurrencyType::CASH, 1234));
    // Neither absolute payment asked for the salary, so callers may pass one that is costly to
    // compute.
    EXPECT_EQ(calls, 0);
    // 3 x 1000.7 is 3002.1, cut to 3002. The fraction is dropped after the multiplication; cutting
    // the salary first would give 3000.
    EXPECT_EQ(U::ToGameCurrency(*d.account, salary, PaymentCurrencyType::CASH_DAILY_SALARIES, 3, Rounding(-1, 0)),
              pair(GameCurrencyType::CASH, 3002));
    EXPECT_EQ(U::ToGameCurrency(*d.account, salary, PaymentCurrencyType::CASH_DAILY_SALARIES, 3, Rounding(2, 1)),
              pair(GameCurrencyType::CASH, 3000));
    // One call for each daily-salary conversion, not one for each day.
    EXPECT_EQ(calls, 2);
    // The overload that takes the salary as a number. Without a rounding record the account's 2
    // figures turn 3002 into 3000.
    EXPECT_EQ(U::ToGameCurrency(*d.account, 1000.7, PaymentCurrencyType::CASH_DAILY_SALARIES, 3, nullptr),
              pair(GameCurrencyType::CASH, 3000));
    // Truncations: negatives and not-a-number give 0, large amounts saturate.
    EXPECT_EQ(U::ToGameCurrency(*d.account, 1.0, PaymentCurrencyType::COIN_ABSOLUTE, -3, nullptr).second, 0u);
    EXPECT_EQ(U::ToGameCurrency(*d.account, 1.0, PaymentCurrencyType::COIN_ABSOLUTE, 1e11, nullptr).second,
              4294967295u);
    // The not-a-number case goes through the multiplication, so it shows that the product is
    // guarded and not just the given amount.
    EXPECT_EQ(U::ToGameCurrency(*d.account, std::nan(""), PaymentCurrencyType::CASH_DAILY_SALARIES, 2, nullptr).second,
              0u);

    // By league: 3 daily salaries of 1024 is 3072, rounded to 3100.
    EXPECT_EQ(U::ToGameCurrency(*d.league, *d.player, *d.account, std::string("gold"),
                                PaymentCurrencyType::CASH_DAILY_SALARIES, 3, nullptr),
              pair(GameCurrencyType::CASH, 3100));
    // This league yields a salary of 0, and the result is still typed as cash. The caller gets no
    // exception to tell it apart from a real price of 0.
    EXPECT_EQ(U::ToGameCurrency(*d.league, *d.player, *d.account, std::string("silver"),
                                PaymentCurrencyType::CASH_DAILY_SALARIES, 3, nullptr),
              pair(GameCurrencyType::CASH, 0));

    // The message and configuration payments agree, the rounding copied over.
    ::Message::Services::GameAccount::PaymentAmountFixed message;
    message.Type = PaymentCurrencyType::CASH_DAILY_SALARIES;
    message.Amount = 3;
    // Three figures turn 3072 into 3070, while the account's default would give 3100. The result
    // therefore shows which rounding was used.
    message.Rounding = Rounding(3, 1);
    ::Config::GameAccount::PaymentAmountFixed config;
    config.Type = PaymentCurrencyType::CASH_DAILY_SALARIES;
    config.Amount = 3;
    config.Rounding = std::make_shared<::Config::GameAccount::RoundingValues>();
    config.Rounding->SignificantFigures = 3;
    config.Rounding->Multiplier = 1;
    const auto byMessage = U::ToGameCurrency(*d.league, *d.player, *d.account, std::string("gold"), message);
    EXPECT_EQ(byMessage, pair(GameCurrencyType::CASH, 3070));
    EXPECT_EQ(U::ToGameCurrency(*d.league, *d.player, *d.account, std::string("gold"), config), byMessage);
    // Takes the salary of 1024 directly, so it needs neither the league nor the player document,
    // and must match the result reached by league.
    EXPECT_EQ(U::ToGameCurrency(*d.account, 1024.0, message), byMessage);
    EXPECT_EQ(U::ToGameCurrency(*d.account, 1024.0, config), byMessage);
    // With its own record gone the payment falls back to the account's default, 3100.
    config.Rounding = nullptr;
    EXPECT_EQ(U::ToGameCurrency(*d.account, 1024.0, config), pair(GameCurrencyType::CASH, 3100));

    // Over fetched documents, which only daily salaries read.
    EXPECT_EQ(U::ToGameCurrency(U::ConversionConfig{d.league, d.player, d.account}, std::string("gold"), message),
              byMessage);
    // All three documents are null here. A daily-salary payment needs them and throws, and does
    // not count the salary as 0.
    EXPECT_THROW(U::ToGameCurrency(U::ConversionConfig{}, std::string("gold"), message),
                 platform::errors::ArgumentNullError);
    message.Type = PaymentCurrencyType::CASH_ABSOLUE;
    // The same empty documents and no league are fine for an absolute payment, so callers may skip
    // the fetch for those.
    EXPECT_EQ(U::ToGameCurrency(U::ConversionConfig{}, std::nullopt, message), pair(GameCurrencyType::CASH, 3));
    // The configuration payment over the same documents.
    config.Rounding = nullptr;
    EXPECT_EQ(U::ToGameCurrency(U::ConversionConfig{d.league, d.player, d.account}, std::string("gold"), config),
              pair(GameCurrencyType::CASH, 3100));
    // A single missing document is enough to throw; the other two do not make up for it.
    EXPECT_THROW(U::ToGameCurrency(U::ConversionConfig{d.league, nullptr, d.account}, std::string("gold"), config),
                 platform::errors::ArgumentNullError);
    config.Type = PaymentCurrencyType::COIN_ABSOLUTE;
    EXPECT_EQ(U::ToGameCurrency(U::ConversionConfig{}, std::nullopt, config), pair(GameCurrencyType::COIN, 3));
}

// ---- the shop's exchanges ----

ShopUtils::Exchange Offer(std::uint32_t cash, std::uint32_t coins, GameCurrencyType gives = GameCurrencyType::CASH,
                          GameCurrencyType paidIn = GameCurrencyType::COIN, bool purchase = true) {
    // Amount is what the player receives and Purchase what is paid. The defaults describe the
    // usable form, cash bought with coins, and the other parameters each spoil one part of it.
    auto offer = std::make_shared<::Message::Services::Shop::CurrencyExchange>();
    offer->Amount = std::make_shared<::Message::Services::Shop::GameCurrencyPurchase>();
    offer->Amount->Type = gives;
    offer->Amount->Price = cash;
    // When false, Purchase stays null and the offer has no price in game currency.
    if (purchase) {
        offer->Purchase = std::make_shared<::Message::Services::Shop::ShopPurchase>();
        offer->Purchase->GameCurrency = std::make_shared<::Message::Services::Shop::GameCurrencyPurchase>();
        offer->Purchase->GameCurrency->Type = paidIn;
        offer->Purchase->GameCurrency->Price = coins;
    }
    return offer;
}

TEST(CoinToCashExchangeTest, ChoiceAndPrice) {
    const auto small = Offer(100, 3);
    const auto medium = Offer(500, 10);
    const auto large = Offer(1000, 18);
    // Deliberately not sorted by size, so the choice can't depend on the order of the list.
    const std::vector<ShopUtils::Exchange> offers{small, large, medium};
    struct Case {
        std::uint32_t cash;
        ShopUtils::Exchange used;
        std::uint32_t coins;
    };
    // In these rows the offer used is the largest one not above the amount, or the smallest if all
    // are above. Its price is then scaled: 700 cash at 500 for 10 coins costs 700 x 10 / 500 = 14,
    // and 5000 at 1000 for 18 costs 90. The offer only sets the rate, so the amount need not be a
    // multiple of it. Ties go to even, but the price is at least 1 coin.
    for (const Case& c : std::vector<Case>{{700, medium, 14},
                                           {1000, large, 18},
                                           {50, small, 2},     // 1.5 to even
                                           {5000, large, 90},
                                           {250, small, 8},    // 7.5 to even
                                           {1, small, 1}}) {   // 0.03 becomes 1
        SCOPED_TRACE(c.cash);
        std::uint32_t coins = 0;
        ShopUtils::Exchange used;
        EXPECT_TRUE(ShopUtils::TryGetCoinToCashExchangeAmount(offers, c.cash, coins, used));
        // Compares pointers, so it has to be the very offer from the list.
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(coins, c.coins);
    }

    // Equal offers: the first; ignored offers: paid in cash, giving coins, no purchase.
    const auto twin = Offer(500, 99);
    std::uint32_t coins = 0;
    ShopUtils::Exchange used;
    // The ignored offers cost 1 coin for 400 and come first, so accepting one of them would show.
    // A null entry in the list is skipped as well.
    EXPECT_TRUE(ShopUtils::TryGetCoinToCashExchangeAmount(
        {Offer(400, 1, GameCurrencyType::CASH, GameCurrencyType::CASH), Offer(400, 1, GameCurrencyType::COIN),
         Offer(400, 1, GameCurrencyType::CASH, GameCurrencyType::COIN, false), nullptr, medium, twin},
        700, coins, used));
    EXPECT_EQ(used, medium);
    // No usable offer is left, which is reported by the return value and not by an exception.
    EXPECT_FALSE(ShopUtils::TryGetCoinToCashExchangeAmount(
        {Offer(400, 1, GameCurrencyType::CASH, GameCurrencyType::CASH), Offer(400, 1, GameCurrencyType::COIN)}, 700,
        coins, used));
    // The call before left medium and its price in these variables, so this shows that a failed
    // search resets both outputs.
    EXPECT_EQ(coins, 0u);
    EXPECT_EQ(used, nullptr);

    // 2 cash at 4294967295 coins each is 8589934590, beyond 32 bits. The price throws here,
    // whereas the payment conversion above saturates.
    EXPECT_THROW(ShopUtils::TryGetCoinToCashExchangeAmount({Offer(1, 4294967295u)}, 2, coins, used),
                 platform::errors::OverflowError);
    // An offer giving 0 cash leads to a division by zero: 10 x 5 / 0 has no finite price, and this
    // is reported as an overflow too.
    EXPECT_THROW(ShopUtils::TryGetCoinToCashExchangeAmount({Offer(0, 5)}, 10, coins, used),
                 platform::errors::OverflowError);
}

}  // namespace
}  // namespace network::rules
