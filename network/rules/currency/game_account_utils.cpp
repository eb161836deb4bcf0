/*
 * Turns fixed payments into a game currency with a 32-bit amount, and prices a cash amount in
 * coins from a list of exchange offers. The payment overloads unpack their argument and pass it on
 * towards the one taking a salary function, which truncates the amount and sends daily salaries
 * through rounding. Rounding first settles the figures and multiplier, from the payment's record
 * or the account document's default, and then works in integers. GetValuesForConversion fills the
 * record that the document-based overloads read, so its status has to be checked before a daily
 * salary is converted. Nothing is kept between calls.
 */
#include "network/rules/currency/game_account_utils.h"

#include <cmath>
#include <limits>

#include "common/extensions/copy_extensions.h"
#include "common/logging/logger.h"
#include "network/core/requests/request_factory.h"
#include "network/routing/services/team_routing.h"
#include "network/rules/salary/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace network::rules {

namespace {

using ::Enum::Services::GameAccount::CurrencyType;
using ::Enum::Services::GameAccount::GameCurrencyType;
using ::Enum::Services::GameAccount::PaymentCurrencyType;
using ::Enum::Services::GameAccount::TutorialLoopPostBehaviour;
using ::Enum::Services::GameAccount::TutorialLoopState;
using common::logging::Logger;
using core::status::RequestStatus;

constexpr std::uint32_t kMaxAmount = std::numeric_limits<std::uint32_t>::max();

using platform::errors::Need;

// Toward zero; not-a-number and negatives give 0, large values saturate.
std::uint32_t TruncateToAmount(double value) {
    // The negated test also catches not-a-number, for which every ordered comparison is false;
    // value <= 0 would let it through to the cast.
    if (!(value > 0)) return 0;
    // Must come before the cast, since converting a double outside the target range to an integer
    // is undefined behaviour in C++. The bound is exactly representable as a double.
    if (value >= 4294967295.0) return kMaxAmount;
    return static_cast<std::uint32_t>(value);
}

// Called only where a payment's own record leaves a value unset, so an account document without a
// default is no obstacle to a payment that sets both values.
const ::Config::GameAccount::RoundingValues& DefaultRounding(const ::Config::AccountConfig& accountConfig) {
    return Need(Need(Need(accountConfig.Transactions, "Transactions").Payments, "Payments").DefaultRounding,
                "DefaultRounding");
}

// The core conversion knows only the message form of the record, so configuration payments pass
// through here to share the same path.
GameAccountUtils::Rounding MessageRounding(const std::shared_ptr<::Config::GameAccount::RoundingValues>& rounding) {
    return common::extensions::ReflectInto<::Message::Services::GameAccount::RoundingValues>(rounding);
}

// Either payment form over fetched documents, read only for daily salaries.
template <class Payment>
GameAccountUtils::Conversion OverDocuments(const GameAccountUtils::ConversionConfig& config,
                                           const std::optional<std::string>& leagueId, const Payment& payment) {
    // Absolute amounts need no salary, default rounding or document at all, so they are answered
    // before any document is demanded. This keeps them working with an empty record.
    if (payment.Type != PaymentCurrencyType::CASH_DAILY_SALARIES) {
        return {GameAccountUtils::ToGameCurrencyType(payment.Type), payment.Amount};
    }
    return GameAccountUtils::ToGameCurrency(Need(config.Value1(), "LeagueConfig"), Need(config.Value2(), "PlayerConfig"),
                                            Need(config.Value3(), "AccountConfig"), leagueId, payment);
}

}  // namespace

// ---- mappings ----

CurrencyType GameAccountUtils::ToCurrencyType(GameCurrencyType type) {
    // Not a reversible mapping: whatever is not CASH becomes COIN. Callers that must tell real
    // game currencies from other kinds have to ask IsGameCurrencyType first.
    return type == GameCurrencyType::CASH ? CurrencyType::CASH : CurrencyType::COIN;
}

GameCurrencyType GameAccountUtils::ToGameCurrencyType(CurrencyType type) {
    return type == CurrencyType::CASH ? GameCurrencyType::CASH : GameCurrencyType::COIN;
}

GameCurrencyType GameAccountUtils::ToGameCurrencyType(PaymentCurrencyType type) {
    return type == PaymentCurrencyType::CASH_ABSOLUE || type == PaymentCurrencyType::CASH_DAILY_SALARIES
               ? GameCurrencyType::CASH
               : GameCurrencyType::COIN;
}

// Gives the absolute form in both cases, so a daily-salary type does not survive a round trip:
// CASH_DAILY_SALARIES becomes CASH and then CASH_ABSOLUE.
PaymentCurrencyType GameAccountUtils::ToPaymentCurrencyType(GameCurrencyType type) {
    return type == GameCurrencyType::CASH ? PaymentCurrencyType::CASH_ABSOLUE : PaymentCurrencyType::COIN_ABSOLUTE;
}

bool GameAccountUtils::IsGameCurrencyType(CurrencyType type) {
    return type == CurrencyType::COIN || type == CurrencyType::CASH;
}

TutorialLoopState GameAccountUtils::ToTutorialLoopState(TutorialLoopPostBehaviour postBehaviour) {
    switch (postBehaviour) {
        case TutorialLoopPostBehaviour::FORCED_ACTIVE: return TutorialLoopState::FORCED_ACTIVE;
        case TutorialLoopPostBehaviour::ACTIVE: return TutorialLoopState::ACTIVE;
        default: return TutorialLoopState::INACTIVE;
    }
}

// ---- payments ----

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(
    const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& playerConfig,
    const ::Config::AccountConfig& accountConfig, const std::optional<std::string>& leagueId,
    const ::Message::Services::GameAccount::PaymentAmountFixed& payment) {
    return ToGameCurrency(leagueConfig, playerConfig, accountConfig, leagueId, payment.Type, payment.Amount,
                          payment.Rounding);
}

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(const ::Config::LeagueConfig& leagueConfig,
                                                              const ::Config::PlayerConfig& playerConfig,
                                                              const ::Config::AccountConfig& accountConfig,
                                                              const std::optional<std::string>& leagueId,
                                                              const ::Config::GameAccount::PaymentAmountFixed& payment) {
    return ToGameCurrency(leagueConfig, playerConfig, accountConfig, leagueId, payment.Type, payment.Amount,
                          MessageRounding(payment.Rounding));
}

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(
    const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& playerConfig,
    const ::Config::AccountConfig& accountConfig, const std::optional<std::string>& leagueId,
    PaymentCurrencyType currencyType, double currencyAmount, const Rounding& rounding) {
    // The lookup is wrapped in a lambda so that it runs only if the core finds a daily salary. Its
    // reference captures are valid because the core calls it before returning and does not store
    // it.
    return ToGameCurrency(
        accountConfig, [&] { return PlayerUtils::BaseSalaryFromLeague(leagueConfig, playerConfig, leagueId); },
        currencyType, currencyAmount, rounding);
}

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(
    const ::Config::AccountConfig& accountConfig, double salaryMult,
    const ::Message::Services::GameAccount::PaymentAmountFixed& payment) {
    return ToGameCurrency(accountConfig, salaryMult, payment.Type, payment.Amount, payment.Rounding);
}

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(const ::Config::AccountConfig& accountConfig,
                                                              double salaryMult,
                                                              const ::Config::GameAccount::PaymentAmountFixed& payment) {
    return ToGameCurrency(accountConfig, salaryMult, payment.Type, payment.Amount, MessageRounding(payment.Rounding));
}

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(const ::Config::AccountConfig& accountConfig,
                                                              double salaryMult, PaymentCurrencyType currencyType,
                                                              double currencyAmount, const Rounding& rounding) {
    return ToGameCurrency(accountConfig, [salaryMult] { return salaryMult; }, currencyType, currencyAmount, rounding);
}

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(
    const ConversionConfig& config, const std::optional<std::string>& leagueId,
    const ::Message::Services::GameAccount::PaymentAmountFixed& payment) {
    return OverDocuments(config, leagueId, payment);
}

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(const ConversionConfig& config,
                                                              const std::optional<std::string>& leagueId,
                                                              const ::Config::GameAccount::PaymentAmountFixed& payment) {
    return OverDocuments(config, leagueId, payment);
}

GameAccountUtils::Conversion GameAccountUtils::ToGameCurrency(const ::Config::AccountConfig& accountConfig,
                                                              const std::function<double()>& salaryMultFunc,
                                                              PaymentCurrencyType currencyType, double currencyAmount,
                                                              const Rounding& rounding) {
    std::uint32_t amount = 0;
    if (currencyType == PaymentCurrencyType::CASH_DAILY_SALARIES) {
        // Truncation comes first, so rounding sees a whole number that already fits 32 bits. With
        // a salary of 1000 and an amount of 1.2349, about 1234.9 becomes 1234, and two figures
        // with multiplier 1 make it 1200.
        amount = ApplyRounding(rounding, accountConfig, TruncateToAmount(salaryMultFunc() * currencyAmount));
    } else {
        amount = TruncateToAmount(currencyAmount);
    }
    return {ToGameCurrencyType(currencyType), amount};
}

// ---- rounding ----

std::uint32_t GameAccountUtils::ApplyRounding(const Rounding& rounding, const ::Config::AccountConfig& accountConfig,
                                              std::uint32_t value) {
    std::int32_t significantFigures = 0;
    // A 0 in the record means unset, and figures and multiplier fall back separately: a record
    // with 3 figures and multiplier 0 keeps its 3 and takes only the multiplier from the default.
    if (rounding && rounding->SignificantFigures != 0) {
        significantFigures = rounding->SignificantFigures;
    } else {
        significantFigures = DefaultRounding(accountConfig).SignificantFigures;
        if (significantFigures == 0) {
            Logger::LogError("Invalid default value 0, not rounding");
            return value;
        }
    }
    // Negative figures switch rounding off, whether they came from the record or the default.
    // Leaving here also avoids reading the default multiplier, which may be absent.
    if (significantFigures < 0) return value;
    std::uint32_t multiplier = 0;
    if (rounding && rounding->Multiplier != 0) {
        multiplier = rounding->Multiplier;
    } else {
        multiplier = DefaultRounding(accountConfig).Multiplier;
        if (multiplier == 0) {
            Logger::LogError("Invalid default value 0, treating as 1");
            multiplier = 1;
        }
    }
    return ApplyRounding(value, significantFigures, multiplier);
}

// An empty record makes both values fall back to the account document's default.
std::uint32_t GameAccountUtils::ApplyDefaultRounding(const ::Config::AccountConfig& accountConfig, std::uint32_t value) {
    return ApplyRounding(Rounding(), accountConfig, value);
}

// Rounds on the scale of the multiplied value, then scales back down. For 1234 with 2 figures and
// multiplier 7, the product 8638 has 4 digits, the step is 100, 86 steps remain with 38 over, and
// 8600 / 7 truncates to 1228. The final result need not have only 2 significant figures; the
// product is what gets rounded.
std::uint32_t GameAccountUtils::ApplyRounding(std::uint32_t value, std::int32_t significantFigures,
                                              std::uint32_t multiplier) {
    // Widening one operand first makes this a 64-bit multiplication; the largest product of two
    // 32-bit values still fits.
    const std::uint64_t product = std::uint64_t{value} * multiplier;
    // Zero has no leading digit to count from. A multiplier of 0 also ends here, returning the
    // value unchanged.
    if (product == 0) return value;
    std::int64_t digits = 0;
    // Counting digits by division keeps exact powers of ten right, where a floating-point
    // logarithm could land just under the whole number: 1000 gives 4.
    for (std::uint64_t rest = product; rest != 0; rest /= 10) ++digits;
    // floor(log10(product)) + 1 - significantFigures, from the digit count.
    const std::int64_t exponent = digits - significantFigures;
    // The product already has no more digits than asked for, as with 85 and 2 or 3 figures.
    if (exponent <= 0) return value;
    // A step of 10^20 or more exceeds every product, which then rounds to 0.
    if (exponent >= 20) return 0;
    std::uint64_t step = 1;
    // The exponent is at most 19 here, and 10^19 is the largest power of ten that fits 64 unsigned
    // bits.
    for (std::int64_t i = 0; i < exponent; ++i) step *= 10;
    std::uint64_t q = product / step;
    const std::uint64_t remainder = product % step;
    const std::uint64_t half = step / 2;
    // A tie moves up only from an odd quotient. With 2 figures and multiplier 1, 1250 leaves 12
    // and stays at 1200, while 1350 leaves 13 and becomes 1400.
    if (remainder > half || (remainder == half && q % 2 == 1)) ++q;
    // Rounding up can pass the 64-bit range: a product of 1.8 * 10^19 at one figure becomes 2 *
    // 10^19. The product is therefore formed in 128 bits before dividing.
    const unsigned __int128 result = static_cast<unsigned __int128>(q) * step / (multiplier == 0 ? 1 : multiplier);
    // Rounding up can also leave the 32-bit range: 4294967295 at 2 figures with multiplier 1
    // becomes 4300000000 and is held at the maximum.
    return result > kMaxAmount ? kMaxAmount : static_cast<std::uint32_t>(result);
}

// ---- values for conversion ----

platform::async::Task<std::tuple<RequestStatus, GameAccountUtils::ConversionConfig, GameAccountUtils::Teams>>
GameAccountUtils::GetValuesForConversion(::common::reflection::Array<std::optional<std::string>> userIds) {
    // The request order differs from the order in ConversionConfig; the accessors below pick each
    // document out by kind, and the constructor arguments set the final order.
    auto [status, documents] = co_await core::requests::RequestFactory::Swizzle::Create(
        ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(), ::Config::AccountConfig::Request());
    if (!status.IsSuccess()) co_return std::tuple{status, ConversionConfig{}, Teams()};
    const auto teams = routing::TeamRouting::Default()->GetTeam(std::move(userIds), true);
    auto [teamStatus, responses] = co_await teams->SendUnwrapAsync();
    // The documents already fetched are dropped here, so a caller never gets a filled record
    // alongside a failed status.
    if (!teamStatus.IsSuccess()) co_return std::tuple{teamStatus, ConversionConfig{}, Teams()};
    co_return std::tuple{RequestStatus::SUCCESS,
                         ConversionConfig{::Config::LeagueConfigExtensions::LeagueConfig(documents),
                                          ::Config::PlayerConfigExtensions::PlayerConfig(documents),
                                          ::Config::AccountConfigExtensions::AccountConfig(documents)},
                         responses};
}

// ---- shop ----

bool ShopUtils::TryGetCoinToCashExchangeAmount(const std::vector<Exchange>& exchanges, std::uint32_t cashAmount,
                                               std::uint32_t& coinAmount, Exchange& usedExchange) {
    // Both outputs are reset up front and assigned again only at the very end, so they hold 0 and
    // null after a false return and after the exception as well.
    coinAmount = 0;
    usedExchange = nullptr;
    Exchange best;
    // Starting at the maximum counts as a candidate above the request, so the first smaller offer
    // replaces it.
    std::uint64_t bestCash = kMaxAmount;
    for (const auto& offer : exchanges) {
        if (!offer || !offer->Amount || offer->Amount->Type != GameCurrencyType::CASH || !offer->Purchase ||
            !offer->Purchase->GameCurrency || offer->Purchase->GameCurrency->Type != GameCurrencyType::COIN) {
            continue;
        }
        const std::uint64_t cash = offer->Amount->Price;
        if (cash == cashAmount) {
            best = offer;
            bestCash = cash;
            break;
        }
        // While the best is not below the request, any smaller offer wins, including one that
        // drops below it; after that only larger offers up to the request do. For 100 cash, offers
        // of 500, 200, 50 and 80 are taken in turn and 80 remains. Strict comparisons keep the
        // first of equal offers.
        const bool take = bestCash >= cashAmount ? cash < bestCash : bestCash < cash && cash <= cashAmount;
        if (take) {
            best = offer;
            bestCash = cash;
        }
    }
    if (!best) return false;
    // Scales the chosen offer's price to the requested cash. If 80 cash cost 10 coins, 100 cash
    // comes to 12.5, which becomes 12 under the default rounding mode. The offer itself is handed
    // back unscaled.
    const double price = std::nearbyint(static_cast<double>(cashAmount) / static_cast<double>(bestCash) *
                                        static_cast<double>(best->Purchase->GameCurrency->Price));
    // 0 cash given (or asked of a 0 offer) divides to infinity or not-a-number.
    const double coins = std::isnan(price) ? price : std::max(1.0, price);
    // Written as a negation so that not-a-number fails it too, along with infinity, before the
    // cast below.
    if (!(coins <= 4294967295.0)) {
        throw platform::errors::OverflowError("Value was either too large or too small for a UInt32.");
    }
    coinAmount = static_cast<std::uint32_t>(coins);
    usedExchange = best;
    return true;
}

}  // namespace network::rules
