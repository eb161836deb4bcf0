/*
 * Checks claim lookup and role tests against one constant identity with a repeated type, an empty
 * value and a value held under a type other than the role type. Each test runs a table of cases
 * and then tries another identity: an empty one for the lookup, and a copy with a different role
 * claim type for the roles.
 */
#include "network/core/auth/claims_principal_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace network::core::auth {
namespace {

// Two "sub" claims and two roles, one of them under another claim type too.
const ClaimsIdentity kIdentity{.claims = {{"sub", "first"},
                                          {"role", "admin"},
                                          {"sub", "second"},
                                          {"scope", "support"},
                                          {"role", "tester"},
                                          {"empty", ""}}};

TEST(ClaimsPrincipalExtensionsTest, TryGetClaimGivesTheFirstClaimOfTheType) {
    struct Case {
        std::string type;
        std::optional<std::string> value;  // none: not found
    };
    const Case cases[] = {
        {"sub", "first"},     {"scope", "support"},
        {"empty", ""},        {"Sub", std::nullopt},  // types compare exactly
        {"su", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Starts with a value so that a miss has to clear it; if it were left untouched, the
        // comparison with nullopt below would fail.
        std::optional<std::string> value = "left over";
        EXPECT_EQ(ClaimsPrincipalExtensions::TryGetClaim(kIdentity, c.type, value),
                  c.value.has_value());
        EXPECT_EQ(value, c.value);
    }
    std::optional<std::string> value = "left over";
    EXPECT_FALSE(ClaimsPrincipalExtensions::TryGetClaim(ClaimsIdentity{}, "sub", value));
    EXPECT_EQ(value, std::nullopt);
}

TEST(ClaimsPrincipalExtensionsTest, IsInRolesWhenAnyRoleIsAClaimOfTheRoleType) {
    struct Case {
        std::vector<std::string> roles;
        bool expected;
    };
    const Case cases[] = {
        {{}, false},
        {{"admin"}, true},
        {{"guest", "tester"}, true},
        {{"Admin", "TESTER"}, false},  // values compare exactly
        {{"support"}, false},          // a value of another claim type is no role
        {{"first"}, false},
        {{""}, false},
    };
    for (const Case& c : cases) {
        // The roles are a vector, which has to be turned into text before it can label a failure.
        SCOPED_TRACE(::testing::PrintToString(c.roles));
        EXPECT_EQ(ClaimsPrincipalExtensions::IsInRoles(kIdentity, c.roles), c.expected);
    }

    // The copy has the same claims but reads its roles from "scope", so "support" becomes a role
    // and "admin" stops being one.
    ClaimsIdentity scoped = kIdentity;
    scoped.roleClaimType = "scope";
    const std::vector<std::string> support{"admin", "support"};
    EXPECT_TRUE(ClaimsPrincipalExtensions::IsInRoles(scoped, support));
    const std::vector<std::string> admin{"admin"};
    EXPECT_FALSE(ClaimsPrincipalExtensions::IsInRoles(scoped, admin));
}

}  // namespace
}  // namespace network::core::auth
