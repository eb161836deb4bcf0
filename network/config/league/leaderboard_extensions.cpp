/*
 * Estimates a placement by raising the missing share of points to the document's exponent and
 * scaling the entries below the list with it. With 50 known of 1000, a fifth pointless, exponent 2
 * and half the points, 0.25 of 760 is 190, so the placement is 51 + 190 = 241.
 */
#include "network/config/league/leaderboard_extensions.h"

#include <cmath>
#include <limits>

#include "common/extensions/saturating.h"
#include "platform/errors/errors.h"

namespace Config::LeaderboardExtensions {

using common::extensions::SaturateCast;
using common::extensions::TruncateSaturate;

namespace {

// Narrowed to single precision; beyond its range the infinity of that sign
// (the plain conversion of such a value is undefined).
float ToSingle(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // A NaN fails both comparisons and passes through the cast as NaN.
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

std::int32_t EstimatePlacement(const LeaderboardRecord& config, std::int32_t entryPoints,
                               std::int32_t lastKnownEntryPoints, std::int32_t knownEntries,
                               std::int32_t allEntries) {
    // Widened first, so adding 1 to the largest count cannot overflow.
    const std::int64_t afterList = std::int64_t{knownEntries} + 1;
    if (lastKnownEntryPoints < 1) return SaturateCast<std::int32_t>(afterList);

    const auto document = LeaderboardConfigExtensions::LeaderboardConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    if (!document->PlacementEstimation) throw platform::errors::MakeArgumentNullError("config.PlacementEstimation");
    const PlacementEstimationValues& values = *document->PlacementEstimation;

    const float ratio = static_cast<float>(entryPoints) / static_cast<float>(lastKnownEntryPoints);
    const double base = static_cast<double>(1.0f - ratio);
    // Above the last known points the base is negative: a fractional exponent gives NaN, which
    // ends as a term of 0.
    const float factor = ToSingle(std::pow(base, values.PlacementByPointsExponent));
    // Negative when fewer entries exist than are known, which lowers the placement.
    const std::int32_t below = SaturateCast<std::int32_t>(std::int64_t{allEntries} - knownEntries);
    const std::int32_t remaining = TruncateSaturate<std::int32_t>((1.0 - values.NoPointsPart) * below);
    const std::int32_t term = TruncateSaturate<std::int32_t>(static_cast<float>(remaining) * factor);
    return SaturateCast<std::int32_t>(afterList + term);
}

}  // namespace Config::LeaderboardExtensions
