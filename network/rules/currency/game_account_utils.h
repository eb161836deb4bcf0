#pragma once
// Currency rules: mappings between the currency enumerations, fixed payments
// turned into game-currency amounts, rounding to significant figures on a
// multiplier's grid, the values a conversion needs, and the coin price of a
// cash amount. The client shows what the services will charge, so defined
// results stay exactly as defined.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/game_account.h"
#include "network/core/status/request_status.h"
#include "network/messages/game_account/payments.h"
#include "network/messages/shop/shop.h"
#include "network/messages/shop/shop_purchase.h"
#include "network/messages/team/team_response.h"
#include "platform/async/task.h"

namespace network::rules {

class GameAccountUtils {
public:
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    using CurrencyType = ::Enum::Services::GameAccount::CurrencyType;
    using PaymentCurrencyType = ::Enum::Services::GameAccount::PaymentCurrencyType;
    using Rounding = std::shared_ptr<::Message::Services::GameAccount::RoundingValues>;
    using Conversion = std::pair<GameCurrencyType, std::uint32_t>;
    // The league, player and account documents, in that order.
    using ConversionConfig = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>,
                                                        std::shared_ptr<const ::Config::PlayerConfig>,
                                                        std::shared_ptr<const ::Config::AccountConfig>>;
    using Teams = ::common::reflection::Array<std::shared_ptr<::Message::Services::Team::TeamResponse>>;

    GameAccountUtils() = delete;

    // ---- mappings; any value outside the members maps as "anything else" ----
    static CurrencyType ToCurrencyType(GameCurrencyType type);
    static GameCurrencyType ToGameCurrencyType(CurrencyType type);
    static GameCurrencyType ToGameCurrencyType(PaymentCurrencyType type);
    static PaymentCurrencyType ToPaymentCurrencyType(GameCurrencyType type);
    static bool IsGameCurrencyType(CurrencyType type);
    static ::Enum::Services::GameAccount::TutorialLoopState ToTutorialLoopState(
        ::Enum::Services::GameAccount::TutorialLoopPostBehaviour postBehaviour);

    // ---- payments ----
    // The salary multiple is the base salary of the league (0 for one the
    // document does not list). The configuration payment's rounding is copied
    // into the message form first.
    static Conversion ToGameCurrency(const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& playerConfig,
                                     const ::Config::AccountConfig& accountConfig,
                                     const std::optional<std::string>& leagueId,
                                     const ::Message::Services::GameAccount::PaymentAmountFixed& payment);
    static Conversion ToGameCurrency(const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& playerConfig,
                                     const ::Config::AccountConfig& accountConfig,
                                     const std::optional<std::string>& leagueId,
                                     const ::Config::GameAccount::PaymentAmountFixed& payment);
    static Conversion ToGameCurrency(const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& playerConfig,
                                     const ::Config::AccountConfig& accountConfig,
                                     const std::optional<std::string>& leagueId, PaymentCurrencyType currencyType,
                                     double currencyAmount, const Rounding& rounding);
    static Conversion ToGameCurrency(const ::Config::AccountConfig& accountConfig, double salaryMult,
                                     const ::Message::Services::GameAccount::PaymentAmountFixed& payment);
    static Conversion ToGameCurrency(const ::Config::AccountConfig& accountConfig, double salaryMult,
                                     const ::Config::GameAccount::PaymentAmountFixed& payment);
    static Conversion ToGameCurrency(const ::Config::AccountConfig& accountConfig, double salaryMult,
                                     PaymentCurrencyType currencyType, double currencyAmount, const Rounding& rounding);
    // Over the fetched documents: they are read only for daily salaries,
    // which raise ArgumentNullError when one is absent; other kinds keep
    // their amount.
    static Conversion ToGameCurrency(const ConversionConfig& config, const std::optional<std::string>& leagueId,
                                     const ::Message::Services::GameAccount::PaymentAmountFixed& payment);
    static Conversion ToGameCurrency(const ConversionConfig& config, const std::optional<std::string>& leagueId,
                                     const ::Config::GameAccount::PaymentAmountFixed& payment);
    // The core: daily salaries are salaryMultFunc() * amount, truncated and
    // rounded; other amounts are truncated only. salaryMultFunc is called only
    // for daily salaries. A truncation gives 0 for not-a-number and negative
    // values and saturates at 4294967295.
    static Conversion ToGameCurrency(const ::Config::AccountConfig& accountConfig,
                                     const std::function<double()>& salaryMultFunc, PaymentCurrencyType currencyType,
                                     double currencyAmount, const Rounding& rounding);

    // ---- rounding ----
    // The record's figures and multiplier where set (not 0), else the
    // default's; a default of 0 figures logs and leaves the value, a default
    // multiplier of 0 logs and uses 1; negative figures leave the value.
    static std::uint32_t ApplyRounding(const Rounding& rounding, const ::Config::AccountConfig& accountConfig,
                                       std::uint32_t value);
    static std::uint32_t ApplyDefaultRounding(const ::Config::AccountConfig& accountConfig, std::uint32_t value);
    // value * multiplier rounded to significantFigures digits (halves to
    // even), divided back by multiplier. Exact integer arithmetic; a result
    // above 4294967295 saturates there.
    static std::uint32_t ApplyRounding(std::uint32_t value, std::int32_t significantFigures, std::uint32_t multiplier);

    // ---- values for conversion ----
    // The three documents fetched together, then the users' teams. A failure
    // gives its status, an empty record and no teams.
    static platform::async::Task<std::tuple<core::status::RequestStatus, ConversionConfig, Teams>>
    GetValuesForConversion(::common::reflection::Array<std::optional<std::string>> userIds);
};

class ShopUtils {
public:
    using Exchange = std::shared_ptr<::Message::Services::Shop::CurrencyExchange>;

    ShopUtils() = delete;

    // Of the offers giving cash for coins: the first giving exactly
    // cashAmount, else the largest below it, else the smallest above it (the
    // first of equals). coinAmount is the pro-rata price, at least 1, halves
    // to even. False with 0 and none without such an offer; a price beyond the
    // 32-bit range raises OverflowError.
    static bool TryGetCoinToCashExchangeAmount(const std::vector<Exchange>& exchanges, std::uint32_t cashAmount,
                                               std::uint32_t& coinAmount, Exchange& usedExchange);
};

}  // namespace network::rules
