#pragma once
// The placement estimate of a leaderboard entry below the known top list
// (the conventions of league_extensions.h apply).

#include <cstdint>
#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/league/leaderboard_document.h"

namespace Config::LeaderboardExtensions {

using LeaderboardRecord = common::swizzle::Swizzle<std::shared_ptr<const LeaderboardConfig>>;

// knownEntries + 1 + the share of the entries below the list that have more
// points than entryPoints, estimated from its ratio to lastKnownEntryPoints
// (1 is the top). With lastKnownEntryPoints below 1 it is knownEntries + 1 and
// the document is not read. The steps keep their widths: the ratio and the
// last product in single precision, the power and the remaining share in
// double precision.
std::int32_t EstimatePlacement(const LeaderboardRecord& config, std::int32_t entryPoints,
                               std::int32_t lastKnownEntryPoints, std::int32_t knownEntries,
                               std::int32_t allEntries);

}  // namespace Config::LeaderboardExtensions
