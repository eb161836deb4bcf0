#pragma once
// LocationServices: where a device is. Looks up the caller's public IP address
// and the location of an IP address at two outside web services, and converts
// between Nationality values and two-letter country codes.
//
// Both lookups are handed out as unsent deferred requests; sending one runs
// the lookup through the service transport (its timing, logging and status
// mapping) without the system's own "KLD-" request headers. Every failure
// comes back as a status, never as an error.
//
// Settings, read once when the class is first used:
//   KLD_IPIFY_HOST      host of the public-IP lookup (default "api.ipify.org")
//   KLD_IPIFY_GEO_HOST  host of the geo-IP lookup (default "geo.ipify.org")
//   IPIFY_GEO_API_KEY   API key of the geo-IP lookup, white space trimmed;
//                       unset or blank leaves the key absent
// Both are reached over HTTPS, port 443 unless the host names another
// ("127.0.0.1:8443"). The key travels only in the geo request's body and is
// never logged.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "network/core/enums/player.h"
#include "network/core/messages/location_messages.h"
#include "network/core/requests/request.h"

namespace network::core::location {

class LocationServices {
public:
    using Nationality = Enum::Services::Player::Nationality;
    using GeoInfoResponse = Message::Shared::GeoInfoResponse;

    static constexpr std::string_view HOST_SETTING = "KLD_IPIFY_HOST";
    static constexpr std::string_view GEO_HOST_SETTING = "KLD_IPIFY_GEO_HOST";
    static constexpr std::string_view API_KEY_VARIABLE = "IPIFY_GEO_API_KEY";

    // The caller's public IP address, white space trimmed. A failing exchange
    // gives its status (408 after 3000 ms without an answer); an empty or
    // blank answer 705.
    static std::shared_ptr<network::core::requests::Request<std::optional<std::string>>> GetPublicIpAddress();

    // The location of `ipAddress`: 400 without an address and 401 (with a
    // warning) without a key, neither sending anything; a failing exchange
    // gives its status (408 after 5000 ms); an answer without a location 705.
    // In both lookups an error of the exchange or of reading the answer is
    // logged and gives 705.
    static std::shared_ptr<network::core::requests::Request<std::shared_ptr<GeoInfoResponse>>> GetGeoInfo(
        std::optional<std::string> ipAddress);

    // The geo-IP lookup's API key; each lookup reads it when it begins.
    static std::optional<std::string> IpifyGeoApiKey();
    static void SetIpifyGeoApiKey(std::optional<std::string> key);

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

}  // namespace network::core::location
