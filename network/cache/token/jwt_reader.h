#pragma once
// The claims of a JSON web token's payload, read without checking the
// signature: the client only needs the expiry of its access token and the
// subject of its refresh token, and the services check the signature.
// Values are immutable once read; safe to share between threads.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/date_time.h"

namespace network::cache::token {

class JwtReader {
public:
    // Reads `jwt` (header.payload.signature). The payload is Base64 in either
    // alphabet, padding optional, holding one JSON object. Its top-level
    // members with text, number, true or false values are the claims (numbers
    // and truth values as their literal text); members with arrays, objects
    // or null are skipped. False, with `reader` emptied, when the token does
    // not have three parts, the payload does not decode, holds no object, or
    // names a member twice.
    static bool TryRead(std::string_view jwt, JwtReader& reader);

    // True with the claim's value when `claimType` (exact case) is a claim.
    bool TryGetClaim(std::string_view claimType, std::string& claimValue) const;

    const std::map<std::string, std::string, std::less<>>& Claims() const { return claims_; }

private:
    std::map<std::string, std::string, std::less<>> claims_;
};

// The instant of the "exp" claim of `jwt` (Unix seconds, a signed 64-bit
// decimal integer, white space around it allowed); none when the token does
// not read, has no such claim, or its value is no integer or lies outside the
// range of times.
std::optional<platform::time::DateTime> ReadTokenExpiry(std::string_view jwt);

}  // namespace network::cache::token
