/*
 * Checks the conversion between nationalities and country codes in both directions against a list
 * of codes kept separately from the one under test. Values outside the list must give no code. On
 * the way back, GB is tested apart from the other codes because it alone depends on the region.
 * Outputs are mostly filled with a different value before a failing call, so that the tests can
 * see them being reset.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "network/core/location/location_services.h"

namespace network::core::location {
namespace {

using Nationality = LocationServices::Nationality;

// By value, 0 to 49.
constexpr std::array<const char*, 50> kCodes{
    "GB", "JM", "ZA", "GB", "IE", "GB", "GB", "AU", "NZ", "DZ", "AR", "BE", "BO", "BR", "CL", "CO", "DK",
    "EG", "FI", "FR", "DE", "GH", "IN", "IR", "IQ", "IL", "IT", "JP", "MA", "MX", "NL", "NG", "NO", "PY",
    "PE", "PL", "PT", "RU", "SA", "SN", "KR", "ES", "SE", "CH", "TH", "TN", "UY", "US", "VE", "IS"};

TEST(NationalityToCountryCode, TheFirstFiftyNationalitiesHaveTheirCodes) {
    for (std::int32_t value = 0; value < 50; ++value) {
        std::optional<std::string> code;
        EXPECT_TRUE(LocationServices::TryNationalityToCountryCode(static_cast<Nationality>(value), code));
        EXPECT_EQ(code, kCodes[static_cast<std::size_t>(value)]) << value;
    }
    std::optional<std::string> code;
    // The loop above uses bare numbers; these two lines tie named members to their codes, so a
    // renumbered enumeration would show up here.
    ASSERT_TRUE(LocationServices::TryNationalityToCountryCode(Nationality::WALES, code));
    EXPECT_EQ(code, "GB");
    ASSERT_TRUE(LocationServices::TryNationalityToCountryCode(Nationality::USA, code));
    EXPECT_EQ(code, "US");
    // Fifty entries with GB among them four times leave 47 different codes. Any other repeated
    // code would lower the number and make the way back ambiguous.
    EXPECT_EQ(std::set<std::string>(kCodes.begin(), kCodes.end()).size(), 47u);
}

TEST(NationalityToCountryCode, LaterAndUnknownValuesHaveNone) {
    // 50 is the first value past the table, and -1 tests the lower bound.
    for (const std::int32_t value : {50, 66, 77, 78, -1, 1000}) {
        // Filled beforehand to show that a failed call clears the code and does not leave it as it
        // was.
        std::optional<std::string> code = "XX";
        EXPECT_FALSE(LocationServices::TryNationalityToCountryCode(static_cast<Nationality>(value), code)) << value;
        EXPECT_EQ(code, std::nullopt);
    }
}

TEST(CountryCodeToNationality, EveryCodeButGBNamesItsNationality) {
    for (std::int32_t value = 0; value < 50; ++value) {
        const std::string code = kCodes[static_cast<std::size_t>(value)];
        // GB fails without a region and has its own test below.
        if (code == "GB") continue;
        Nationality nationality{};
        EXPECT_TRUE(LocationServices::TryCountryCodeToNationality(code, nationality)) << code;
        EXPECT_EQ(static_cast<std::int32_t>(nationality), value) << code;
        // A region only matters for GB.
        EXPECT_TRUE(LocationServices::TryCountryCodeToNationality(code, "wales", nationality)) << code;
        // The call sets nationality to zero before it searches, so this value comes from the
        // second call and is not left over from the first.
        EXPECT_EQ(static_cast<std::int32_t>(nationality), value) << code;
    }
}

TEST(CountryCodeToNationality, GBNeedsOneOfTheFourRegions) {
    // An absent nationality stands for a call that returns false and sets the value to zero.
    struct Case {
        std::optional<std::string_view> region;
        std::optional<Nationality> nationality;
    };
    // Case does not matter in a region, but spaces do: " england" is refused. A city, an empty
    // region and an absent one fail in the same way.
    const Case cases[] = {
        {"england", Nationality::ENGLAND},
        {"SCOTLAND", Nationality::SCOTLAND},
        {"Wales", Nationality::WALES},
        {"nOrThErN iReLaNd", Nationality::NORTHERN_IRELAND},
        {"Northern Ireland", Nationality::NORTHERN_IRELAND},
        {"London", std::nullopt},
        {" england", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts at a member whose value is not zero, so a zero afterwards must have been written
        // by the call.
        Nationality nationality = Nationality::TAIWAN;
        EXPECT_EQ(LocationServices::TryCountryCodeToNationality("GB", c.region, nationality), c.nationality.has_value())
            << c.region.value_or("<none>");
        EXPECT_EQ(nationality, c.nationality.value_or(Nationality{0})) << c.region.value_or("<none>");
    }
    Nationality nationality = Nationality::TAIWAN;
    // The form without a region cannot tell the four nationalities apart, so it refuses GB.
    EXPECT_FALSE(LocationServices::TryCountryCodeToNationality("GB", nationality));
    EXPECT_EQ(nationality, Nationality{0});
}

TEST(CountryCodeToNationality, UnknownLowerCaseAndAbsentCodesGiveFalseAndZero) {
    // Unlike regions, codes are case-sensitive, so "de" and "Gb" fail although DE and GB are in
    // the table. " DE" shows that codes are not trimmed, and "GR" is simply not listed. The valid
    // region passed along does not help any of them.
    for (const std::optional<std::string_view> code :
         {std::optional<std::string_view>("de"), std::optional<std::string_view>("Gb"),
          std::optional<std::string_view>("GR"), std::optional<std::string_view>(""),
          std::optional<std::string_view>(" DE"), std::optional<std::string_view>()}) {
        Nationality nationality = Nationality::TAIWAN;
        EXPECT_FALSE(LocationServices::TryCountryCodeToNationality(code, "england", nationality))
            << code.value_or("<none>");
        EXPECT_EQ(nationality, Nationality{0});
    }
}

}  // namespace
}  // namespace network::core::location
