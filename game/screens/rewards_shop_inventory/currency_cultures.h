#pragma once
// The cultures the client formats store prices in: a fixed table of
// (culture, ISO currency, currency format), in the order they are searched,
// and the formatting of a whole amount in one of them. The device's own
// culture list is not read, so a price looks the same on every machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::screens::rewards {

struct CurrencyCulture {
    std::string_view name;         // "de-DE"
    std::string_view isoCurrency;  // "EUR"
    std::string_view symbol;       // "€"
    bool symbolFirst = true;
    // Between symbol and number (a no-break space where the culture puts one).
    std::string_view symbolSpace;
    std::string_view groupSeparator;
    std::string_view decimalSeparator;
    int decimals = 2;
};

class CurrencyCultures {
public:
    CurrencyCultures() = delete;

    // The table, in search order.
    static const std::vector<CurrencyCulture>& All();
    // The first culture whose currency is `isoCurrency` (letter case as sent:
    // ISO codes are upper case); none when no culture uses it.
    static std::optional<CurrencyCulture> FirstUsing(std::string_view isoCurrency);
    // `amount` as a currency amount of the culture: its symbol where it
    // goes, groups of three, and zero decimals as many as the currency has
    // ("1.235,00 €", "$15.00", "¥1,500").
    static std::string FormatWholeAmount(const CurrencyCulture& culture, std::int64_t amount);
};

}  // namespace game::screens::rewards
