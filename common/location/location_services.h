#pragma once
// LocationServices: where a device is. Conversions between Nationality values
// and two-letter country codes.

#include <optional>
#include <string>
#include <string_view>

#include "network/core/enums/player.h"

namespace common::location {

class LocationServices {
public:
    using Nationality = Enum::Services::Player::Nationality;

    // The ISO 3166-1 alpha-2 code of the nationality's country ("GB" for the
    // four home nations): true for the values 0 to 49; false and no code for
    // every other value.
    static bool TryNationalityToCountryCode(Nationality nationality, std::optional<std::string>& countryCode);

    // The nationality of a code (exact, upper case). "GB" needs the region
    // ("england", "scotland", "wales", "northern ireland", in any letter
    // case); without one, or with another, it gives false. False leaves the
    // value 0 in `nationality`.
    static bool TryCountryCodeToNationality(std::optional<std::string_view> countryCode, Nationality& nationality);
    static bool TryCountryCodeToNationality(std::optional<std::string_view> countryCode,
                                            std::optional<std::string_view> region, Nationality& nationality);

    LocationServices() = delete;
};

}  // namespace common::location
