/*
 * Keeps the arrival time of each position update and sums up how evenly they came. Add appends the
 * current UTC time under the mutex. Compile copies the times under that same mutex, works on the
 * copy, and compares each gap between neighbours with the gap that the configured tick rate leads
 * one to expect.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "client_data/match/cache/match_data.h"
#include "common/logging/logger.h"
#include "network/config/match/simulator_extensions.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace client_data::match::cache {

void MatchData::PositionUpdateTracker::Add() {
    const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
    std::lock_guard lock(mutex_);
    positionUpdates_.push_back(now);
}

bool MatchData::PositionUpdateTracker::Any() const {
    std::lock_guard lock(mutex_);
    return !positionUpdates_.empty();
}

records::PositionUpdatesResultDataContainer MatchData::PositionUpdateTracker::Compile(
    const SimulatorConfigs& config) const {
    const auto document = ::Config::SimulatorSharedConfigExtensions::SimulatorSharedConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    const double expected = ::Config::SimulatorExtensions::GetSimulatorPositionUpdatesPerSecond(document->Tickrate);
    // Not a number counts as invalid too: it has no gap to compare with.
    if (!(expected > 1e-5)) {
        common::logging::Logger::LogError("Invalid expectedUpdatesPerSecond from config");
        return records::PositionUpdatesResultDataContainer();
    }
    // In 64 bits, then saturated: rates below about 0.005 per second have a
    // gap beyond the signed 32-bit range.
    const auto gapTicks64 = static_cast<std::int64_t>((1.0 / expected) * 10'000'000.0);
    // The rate check above keeps the quotient below 1e12 ticks, so the cast to 64 bits cannot
    // overflow.
    const std::int64_t expectedGap = std::min<std::int64_t>(gapTicks64, std::numeric_limits<std::int32_t>::max());

    // Copied so that the mutex is free again before the loop; Add never waits for the sums.
    std::vector<platform::time::DateTime> arrivals;
    {
        std::lock_guard lock(mutex_);
        arrivals = positionUpdates_;
    }
    std::int64_t totalVarianceTicks = 0;
    std::int32_t normal = 0;
    std::int32_t abnormal = 0;
    // Starting at 1 gives one gap fewer than arrivals; with none or one the loop is skipped and
    // all three results stay 0.
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        const std::int64_t gap = (arrivals[i] - arrivals[i - 1]).Ticks();
        if (gap >= ABNORMAL_DTIME_TICKS) {
            ++abnormal;
            continue;
        }
        ++normal;
        // The distance counts the same for early and late updates: with 500,000 ticks expected,
        // gaps of 400,000 and 600,000 add 200,000.
        totalVarianceTicks += expectedGap > gap ? expectedGap - gap : gap - expectedGap;
    }
    return records::PositionUpdatesResultDataContainer(totalVarianceTicks / 10'000, normal, abnormal);
}

}  // namespace client_data::match::cache
