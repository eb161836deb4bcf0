/*
 * Looks up claims and roles by scanning the claim list from the front; IsInRoles passes each
 * candidate role to IsInRole until one matches.
 */
#include "network/core/auth/claims_principal_extensions.h"

#include <algorithm>

namespace network::core::auth {

// Type and value must match in the same claim, so a value held under another type grants no role.
bool ClaimsIdentity::IsInRole(std::string_view role) const {
    return std::any_of(claims.begin(), claims.end(), [&](const Claim& claim) {
        return claim.type == roleClaimType && claim.value == role;
    });
}

bool ClaimsPrincipalExtensions::TryGetClaim(const ClaimsIdentity& identity,
                                            std::string_view claimType,
                                            std::optional<std::string>& value) {
    const auto claim = std::find_if(identity.claims.begin(), identity.claims.end(),
                                    [claimType](const Claim& c) { return c.type == claimType; });
    if (claim == identity.claims.end()) {
        value.reset();
        return false;
    }
    // The text is copied, so it outlives the identity; an empty claim value still counts as found.
    value = claim->value;
    return true;
}

bool ClaimsPrincipalExtensions::IsInRoles(const ClaimsIdentity& identity,
                                          std::span<const std::string> roles) {
    return std::any_of(roles.begin(), roles.end(),
                       [&identity](const std::string& role) { return identity.IsInRole(role); });
}

}  // namespace network::core::auth
