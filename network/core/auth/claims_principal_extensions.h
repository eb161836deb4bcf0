#pragma once
// Reading the claims of an authenticated identity.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace network::core::auth {

// One statement about the authenticated user: its type ("sub", "role", ...)
// and its value.
struct Claim {
    std::string type;
    std::string value;
    friend bool operator==(const Claim&, const Claim&) = default;
};

// An authenticated identity: its claims in the order they were issued, and
// the claim type whose values are its roles.
struct ClaimsIdentity {
    static constexpr std::string_view DEFAULT_ROLE_CLAIM_TYPE = "role";

    std::vector<Claim> claims;
    std::string roleClaimType = std::string(DEFAULT_ROLE_CLAIM_TYPE);

    // Whether a claim of roleClaimType has `role` as its value (both compared
    // exactly, case included).
    bool IsInRole(std::string_view role) const;
};

struct ClaimsPrincipalExtensions {
    // The value of the first claim whose type is `claimType` (exact
    // comparison); true when there is one, otherwise `value` is reset and false.
    static bool TryGetClaim(const ClaimsIdentity& identity, std::string_view claimType,
                            std::optional<std::string>& value);
    // Whether the identity is in any of `roles`, tested in order; false for none.
    static bool IsInRoles(const ClaimsIdentity& identity, std::span<const std::string> roles);
};

}  // namespace network::core::auth
