// The placement estimate as one table: the worked example with several
// exponents, the degenerate shares, counts beyond single precision, the
// widths of the steps, the saturated extremes; and what it reads of the
// document.

#include "network/config/league/leaderboard_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/errors/errors.h"

namespace Config {
namespace {

namespace LB = LeaderboardExtensions;
using Document = std::shared_ptr<const LeaderboardConfig>;

// Sets only the two values the estimate reads; the rest of the document keeps its defaults.
Document WithEstimation(double exponent, double noPointsPart) {
    auto document = std::make_shared<LeaderboardConfig>();
    document->PlacementEstimation = std::make_shared<PlacementEstimationValues>();
    document->PlacementEstimation->PlacementByPointsExponent = exponent;
    document->PlacementEstimation->NoPointsPart = noPointsPart;
    return document;
}

// Expected where a step runs past the range. A base of 0 with exponent -1 gives an infinite power,
// so the term becomes kMax, and adding 51 stays at kMax.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// With a pointless share of 1e10 the remaining count falls far below the range and becomes kMin;
// the power is 1, so the result is kMin + 51.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Expected values follow from 51 plus the truncated term. Exponent 1.5 at half the points gives
// 0.3535 of 760, cut to 268, hence 319. At 150 points the base is -0.5: squared it gives 190
// again, cubed it gives -95 and so -44. With 40 entries in all, the remaining count is -10 * 0.8 =
// -8, hence 43.
TEST(PlacementEstimateTest, EstimatePlacement) {
    struct Case {
        const char* name;
        double exponent;
        double noPointsPart;
        std::int32_t entryPoints;
        // Values below 1 skip the power and the document altogether, so those rows expect
        // knownEntries + 1.
        std::int32_t lastKnownEntryPoints;
        std::int32_t knownEntries;
        std::int32_t allEntries;
        std::int32_t placement;
    };
    // The worked example: 50 known of 1000, the last with 100 points, a fifth
    // counted as pointless: 760 remaining.
    const std::vector<Case> cases = {
        {"no points", 2, 0.2, 0, 100, 50, 1000, 811},
        {"half the points", 2, 0.2, 50, 100, 50, 1000, 241},
        {"just below the last", 2, 0.2, 99, 100, 50, 1000, 51},
        {"level with the last", 2, 0.2, 100, 100, 50, 1000, 51},
        {"above the last, whole exponent: the signed power", 2, 0.2, 150, 100, 50, 1000, 241},
        {"exponent 1.5, no points", 1.5, 0.2, 0, 100, 50, 1000, 811},
        {"exponent 1.5, half the points", 1.5, 0.2, 50, 100, 50, 1000, 319},
        {"exponent 1.5, just below the last", 1.5, 0.2, 99, 100, 50, 1000, 51},
        {"exponent 1.5, level with the last", 1.5, 0.2, 100, 100, 50, 1000, 51},
        {"exponent 1.5, above the last: no number, term 0", 1.5, 0.2, 150, 100, 50, 1000, 51},
        {"odd exponent, half the points", 3, 0.2, 50, 100, 50, 1000, 146},
        {"odd exponent, just below the last", 3, 0.2, 99, 100, 50, 1000, 51},
        {"odd exponent, above the last: above the known list", 3, 0.2, 150, 100, 50, 1000, -44},
        {"exponent 0, no points", 0, 0.2, 0, 100, 50, 1000, 811},
        {"exponent 0, level with the last", 0, 0.2, 100, 100, 50, 1000, 811},
        {"exponent 0, above the last", 0, 0.2, 150, 100, 50, 1000, 811},
        {"every remaining entry pointless", 2, 1, 0, 100, 50, 1000, 51},
        {"every remaining entry pointless, above the last", 1.5, 1, 150, 100, 50, 1000, 51},
        {"fewer entries than known, no points", 2, 0.2, 0, 100, 50, 40, 43},
        {"fewer entries than known, half the points", 2, 0.2, 50, 100, 50, 40, 49},
        {"an empty known list", 2, 0.2, 0, 0, 0, 1000, 1},
        {"last known points 0", 2, 0.2, 30, 0, 50, 1000, 51},
        {"last known points negative", 2, 0.2, 30, -5, 50, 1000, 51},
        // 20000001 remaining become 20000000 in single precision.
        {"a remaining count beyond single precision", 2, 0, 0, 100, 0, 20000001, 20000001},
        // With doubles the ratio would give 1333333377 and the product 1333333254.
        {"the ratio and the product in single precision", 1, 0, 1, 3, 0, 2000000000, 1333333249},
        {"the ratio in single precision", 1, 0, 2, 3, 0, 100000000, 33333333},
        // With a single-precision power it would be 1849171457.
        {"the power in double precision", 0.3, 0, 23, 100, 0, 2000000000, 1849171585},
        {"a base of 0 with a negative exponent: an infinite term", -1, 0.2, 100, 100, 50, 1000, kMax},
        {"a share far below 0", 1, -1e10, 0, 100, 50, 1000, kMax},
        {"a share far above 1", 1, 1e10, 0, 100, 50, 1000, kMin + 51},
        {"the sum saturates", 1, 0, 0, 100, kMax, kMax, kMax},
        {"the difference saturates: kMin + 1 + kMax", 1, 0, 0, 100, kMin, kMax, 0},
        {"knownEntries + 1 saturates", 1, 0, 0, 0, kMax, kMax, kMax},
    };
    for (const Case& c : cases) {
        const Document document = WithEstimation(c.exponent, c.noPointsPart);
        // The document converts implicitly to the one-element record the function takes.
        EXPECT_EQ(LB::EstimatePlacement(document, c.entryPoints, c.lastKnownEntryPoints, c.knownEntries, c.allEntries),
                  c.placement)
            << c.name;
    }
}

// Pins when the document is needed: a missing one is no error as long as the list has no points,
// and an error as soon as it has.
TEST(PlacementEstimateTest, TheDocumentIsReadOnlyAfterAListWithPoints) {
    for (const std::int32_t lastKnown : {0, -3}) {
        // Passes a null document on purpose; the result is 7 + 1 = 8.
        EXPECT_EQ(LB::EstimatePlacement(Document(), 10, lastKnown, 7, 100), 8) << lastKnown;
    }
    try {
        LB::EstimatePlacement(Document(), 10, 20, 7, 100);
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "estimated without a document";
    } catch (const platform::errors::ArgumentNullError& e) {
        // The text is checked, and not only the type, because a missing section throws the same
        // type with another parameter name.
        EXPECT_EQ(e.what(), std::string("Value cannot be null. (Parameter 'config')"));
    }
    // A newly made document has no PlacementEstimation, so the second null check is the one that
    // throws.
    auto sectionless = std::make_shared<LeaderboardConfig>();
    EXPECT_THROW(LB::EstimatePlacement(Document(sectionless), 10, 20, 7, 100), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Config
