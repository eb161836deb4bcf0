#pragma once
// MatchSummaryStatsDataController: the statistics tab of the match summary,
// the live statistics page filled from the finished match: both teams'
// statistics from their match records and, seen from the user's side, a
// line per player of the user's team. The colours come from the summary's
// colours controller through the base's setters.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "client_data/match/records/match_result_records.h"
#include "game/screens/match/statistics/match_stats_data_controller.h"

namespace game::screens::match::summary {

class MatchSummaryStatsDataController final : public statistics::MatchStatsDataController {
public:
    using MatchResultDataContainer = client_data::match::records::MatchResultDataContainer;

    void SetupStats(const MatchResultDataContainer& matchResult);
    // The user's team's players in the match, with the user's jersey.
    void SetupPlayerStats();

protected:
    void LoadContent() override;
    // The finished match needs no live listeners; only the base's refresh on
    // the match becoming ready goes.
    void SceneDisabled() override;

private:
    std::uint64_t loads_ = 0;
    std::string matchGUID_;
};

}  // namespace game::screens::match::summary
