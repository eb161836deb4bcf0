#pragma once
// MatchSummaryStatsDataController: the statistics tab of the match summary,
// the live statistics page filled from the finished match.
//
// Main thread only.

#include "game/screens/match/statistics/match_stats_data_controller.h"

namespace game::screens::match::summary {

class MatchSummaryStatsDataController final : public statistics::MatchStatsDataController {};

}  // namespace game::screens::match::summary
