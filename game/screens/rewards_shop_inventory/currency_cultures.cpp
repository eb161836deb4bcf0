/*
 * Finds a price culture by currency code and writes a whole amount in that culture's format.
 * FirstUsing scans the table from the top and hands out a copy of the row, whose string views
 * point at literals and so outlive any caller. FormatWholeAmount reads just the row it is given,
 * so a caller can look a culture up once and format many amounts with it.
 */
#include "game/screens/rewards_shop_inventory/currency_cultures.h"

#include <cstdlib>

#include "platform/text/format.h"

namespace game::screens::rewards {

namespace {
// U+00A0, the no-break space.
constexpr std::string_view NBSP = "\xC2\xA0";
}  // namespace

const std::vector<CurrencyCulture>& CurrencyCultures::All() {
    static const std::vector<CurrencyCulture> cultures = {
        {"en-US", "USD", "$", true, "", ",", ".", 2},
        {"en-GB", "GBP", "\xC2\xA3", true, "", ",", ".", 2},
        {"de-DE", "EUR", "\xE2\x82\xAC", false, NBSP, ".", ",", 2},
        {"de-CH", "CHF", "CHF", true, NBSP, "\xE2\x80\x99", ".", 2},
        {"sv-SE", "SEK", "kr", false, NBSP, NBSP, ",", 2},
        {"nb-NO", "NOK", "kr", true, NBSP, NBSP, ",", 2},
        {"da-DK", "DKK", "kr.", false, NBSP, ".", ",", 2},
        {"pl-PL", "PLN", "z\xC5\x82", false, NBSP, NBSP, ",", 2},
        {"en-CA", "CAD", "$", true, "", ",", ".", 2},
        {"en-AU", "AUD", "$", true, "", ",", ".", 2},
        {"pt-BR", "BRL", "R$", true, NBSP, ".", ",", 2},
        {"tr-TR", "TRY", "\xE2\x82\xBA", true, "", ".", ",", 2},
        {"ja-JP", "JPY", "\xEF\xBF\xA5", true, "", ",", ".", 0},
        {"ko-KR", "KRW", "\xE2\x82\xA9", true, "", ",", ".", 0},
    };
    return cultures;
}

std::optional<CurrencyCulture> CurrencyCultures::FirstUsing(std::string_view isoCurrency) {
    for (const CurrencyCulture& culture : All()) {
        if (culture.isoCurrency == isoCurrency) return culture;
    }
    return std::nullopt;
}

std::string CurrencyCultures::FormatWholeAmount(const CurrencyCulture& culture, std::int64_t amount) {
    const bool negative = amount < 0;
    // Digits of the magnitude; a negative price does not occur, but its
    // sign is kept rather than lost.
    std::string digits = platform::text::ToText(amount);
    // Dropping the sign from the text, rather than negating the amount, also works for the
    // smallest int64, which has no positive counterpart.
    if (negative) digits.erase(0, 1);
    std::string number;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: 1234567 gets
        // one before i = 1 and i = 4, so en-US reads 1,234,567. Without i > 0, 123456 would start
        // with one.
        if (i > 0 && (count - i) % 3 == 0) number += culture.groupSeparator;
        number += digits[i];
    }
    if (culture.decimals > 0) {
        number += culture.decimalSeparator;
        number.append(static_cast<std::size_t>(culture.decimals), '0');
    }
    // The minus leads the whole text, even ahead of a symbol that comes first: -1500 in en-US
    // gives -$1,500.00.
    std::string text = negative ? "-" : "";
    if (culture.symbolFirst) {
        text += culture.symbol;
        text += culture.symbolSpace;
        text += number;
    } else {
        text += number;
        text += culture.symbolSpace;
        text += culture.symbol;
    }
    return text;
}

}  // namespace game::screens::rewards
