#include "network/cache/token/jwt_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/time/unix_time.h"
#include "testing/cache/jwt_builder.h"

namespace network::cache::token {
namespace {

using test_kit::cache::JwtAlphabet;
using test_kit::cache::MakeJwt;
using Claims = std::map<std::string, std::string, std::less<>>;

// RFC 7519 section 3.1: white space and line breaks between the members.
constexpr std::string_view kRfcToken =
    "eyJ0eXAiOiJKV1QiLA0KICJhbGciOiJIUzI1NiJ9."
    "eyJpc3MiOiJqb2UiLA0KICJleHAiOjEzMDA4MTkzODAsDQogImh0dHA6Ly9leGFtcGxlLmNvbS9pc19yb290Ijp0cnVlfQ."
    "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";

struct ReadCase {
    const char* name;
    std::string token;
    std::optional<Claims> claims;  // none: the read fails
    std::optional<std::int64_t> exp;
};

TEST(JwtReaderTest, ReadsClaimsAndExpiry) {
    const std::string urlPayload = R"({"sub":"?~?","exp":1700000000})";  // encodes with "-" and "_"
    const auto encoded = test_kit::cache::EncodeJwtPart(urlPayload, JwtAlphabet::kUrl);
    ASSERT_NE(encoded.find('_'), std::string::npos);
    const ReadCase cases[] = {
        {"rfc example", std::string(kRfcToken),
         Claims{{"iss", "joe"}, {"exp", "1300819380"}, {"http://example.com/is_root", "true"}}, 1300819380},
        {"compact, exp last", MakeJwt(R"({"sub":"u1","exp":1700000000})"), Claims{{"sub", "u1"}, {"exp", "1700000000"}},
         1700000000},
        {"url alphabet", MakeJwt(urlPayload), Claims{{"sub", "?~?"}, {"exp", "1700000000"}}, 1700000000},
        {"standard alphabet, padded", MakeJwt(urlPayload, JwtAlphabet::kStandard),
         Claims{{"sub", "?~?"}, {"exp", "1700000000"}}, 1700000000},
        {"array aud", MakeJwt(R"({"aud":["a","b"],"o":{"x":1},"n":null,"exp":5})"), Claims{{"exp", "5"}}, 5},
        {"exp as text with blanks", MakeJwt(R"({"exp":" -60 "})"), Claims{{"exp", " -60 "}}, -60},
        {"two parts", "a.b", std::nullopt, std::nullopt},
        {"four parts", MakeJwt(R"({"exp":5})") + ".x", std::nullopt, std::nullopt},
        {"invalid base64", "eyJhbGciOiJIUzI1NiJ9.e!J9.sig", std::nullopt, std::nullopt},
        {"lone character", "h.eyJleHAiOjV9x.sig", std::nullopt, std::nullopt},
        {"claim twice", MakeJwt(R"({"exp":5,"exp":6})"), std::nullopt, std::nullopt},
        {"name twice, once an array", MakeJwt(R"({"aud":"a","aud":["b"]})"), std::nullopt, std::nullopt},
        {"no object", MakeJwt(R"("exp":5)"), std::nullopt, std::nullopt},
        {"empty payload", MakeJwt(""), std::nullopt, std::nullopt},
        {"no exp", MakeJwt(R"({"sub":"u1"})"), Claims{{"sub", "u1"}}, std::nullopt},
        {"exp not an integer", MakeJwt(R"({"exp":1700000000.5})"), Claims{{"exp", "1700000000.5"}}, std::nullopt},
        {"exp beyond 9999", MakeJwt(R"({"exp":253402300800})"), Claims{{"exp", "253402300800"}}, std::nullopt},
        {"exp beyond int64", MakeJwt(R"({"exp":9223372036854775808})"), Claims{{"exp", "9223372036854775808"}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JwtReader reader;
        ASSERT_TRUE(JwtReader::TryRead(MakeJwt(R"({"stale":"x"})"), reader));
        EXPECT_EQ(JwtReader::TryRead(c.token, reader), c.claims.has_value());
        EXPECT_EQ(reader.Claims(), c.claims.value_or(Claims{}));
        const auto expiry = ReadTokenExpiry(c.token);
        ASSERT_EQ(expiry.has_value(), c.exp.has_value());
        if (c.exp) {
            EXPECT_EQ(platform::time::ToUnixSeconds(*expiry), *c.exp);
        }
    }
}

TEST(JwtReaderTest, SubjectOfARefreshTokenAndAMissingClaim) {
    JwtReader reader;
    ASSERT_TRUE(JwtReader::TryRead(test_kit::cache::MakeJwtExpiringAt(1700000000, "player-42"), reader));
    std::string sub = "unchanged";
    EXPECT_FALSE(reader.TryGetClaim("Sub", sub));
    EXPECT_EQ(sub, "unchanged");
    ASSERT_TRUE(reader.TryGetClaim("sub", sub));
    EXPECT_EQ(sub, "player-42");
}

}  // namespace
}  // namespace network::cache::token
