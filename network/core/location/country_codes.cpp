/*
 * Converts nationalities to two-letter country codes and back with a single table, indexed in one
 * direction and searched in the other. "GB" stands in it four times, so the way back needs a
 * region name to choose among them. A failed call still writes its output: an empty code or the
 * nationality of value zero. As zero also has a code of its own, callers must go by the return
 * value.
 */
#include <array>
#include <cstdint>

#include "network/core/location/location_services.h"
#include "platform/text/case.h"

namespace network::core::location {
namespace {

using Nationality = LocationServices::Nationality;

// Indexed by the nationality's value; the nationalities after these have no code.
constexpr std::array<std::string_view, 50> kCountryCodes{
    "GB", "JM", "ZA", "GB", "IE", "GB", "GB", "AU", "NZ", "DZ",  //  0- 9
    "AR", "BE", "BO", "BR", "CL", "CO", "DK", "EG", "FI", "FR",  // 10-19
    "DE", "GH", "IN", "IR", "IQ", "IL", "IT", "JP", "MA", "MX",  // 20-29
    "NL", "NG", "NO", "PY", "PE", "PL", "PT", "RU", "SA", "SN",  // 30-39
    "KR", "ES", "SE", "CH", "TH", "TN", "UY", "US", "VE", "IS",  // 40-49
};

constexpr std::string_view kUnitedKingdom = "GB";

struct Region {
    std::string_view name;  // lower case
    Nationality nationality;
};
constexpr std::array<Region, 4> kUnitedKingdomRegions{{
    {"england", Nationality::ENGLAND},
    {"scotland", Nationality::SCOTLAND},
    {"wales", Nationality::WALES},
    {"northern ireland", Nationality::NORTHERN_IRELAND},
}};

}  // namespace

bool LocationServices::TryNationalityToCountryCode(Nationality nationality, std::optional<std::string>& countryCode) {
    // The range is tested while the value is still signed, so -1 is refused and does not turn into
    // a huge index.
    const auto value = static_cast<std::int32_t>(nationality);
    if (value < 0 || value >= static_cast<std::int32_t>(kCountryCodes.size())) {
        countryCode.reset();
        return false;
    }
    countryCode = std::string(kCountryCodes[static_cast<std::size_t>(value)]);
    return true;
}

bool LocationServices::TryCountryCodeToNationality(std::optional<std::string_view> countryCode,
                                                   Nationality& nationality) {
    // The default view matches none of the region names, so this form returns false for GB. Other
    // codes are resolved without looking at the region.
    return TryCountryCodeToNationality(countryCode, std::string_view(), nationality);
}

bool LocationServices::TryCountryCodeToNationality(std::optional<std::string_view> countryCode,
                                                   std::optional<std::string_view> region, Nationality& nationality) {
    // Set before any return, so that a failure never leaves the caller's earlier value in place.
    nationality = Nationality{0};
    if (!countryCode) return false;
    // Has to come before the table search, which would stop at index 0 for every GB and ignore the
    // region.
    if (*countryCode == kUnitedKingdom) {
        if (!region) return false;
        // Only the region is compared without regard to case, and it is not trimmed; the country
        // code must match exactly.
        const std::string lower = platform::text::ToLowerInvariant(*region);
        for (const Region& r : kUnitedKingdomRegions) {
            if (lower == r.name) {
                nationality = r.nationality;
                return true;
            }
        }
        return false;
    }
    // The index found is the nationality's value: "DE" is at 20. Codes other than GB occur once,
    // so the first match is the only one.
    for (std::size_t i = 0; i < kCountryCodes.size(); ++i) {
        if (kCountryCodes[i] == *countryCode) {
            nationality = static_cast<Nationality>(i);
            return true;
        }
    }
    return false;
}

}  // namespace network::core::location
