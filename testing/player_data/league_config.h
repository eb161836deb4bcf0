#pragma once
// The league configuration's season values as team tests script them, served
// by the configuration double.

#include <cstdint>
#include <memory>

#include "network/config/league/league.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/config/config_service_double.h"

namespace test_kit::player_data {

// Seasons of `seasonLengthRounds` + 1 rounds of `roundLengthMinutes` from
// `startTime`; records are kept `paddingSeconds` past a season's end.
struct SeasonTiming {
    platform::time::DateTime startTime;
    double roundLengthMinutes = 60;
    std::uint32_t seasonLengthRounds = 23;
    std::uint32_t paddingSeconds = 0;
};

std::shared_ptr<::Config::LeagueConfigResponse> LeagueWithSeasons(const SeasonTiming& timing);

// Day-long seasons (24 rounds of an hour) that started an hour ago, so a
// record kept until the season's end stays valid for the whole test, whatever
// the time of day it runs at.
SeasonTiming DaySeasonsFromAnHourAgo();

// Serves that document as the league configuration.
void AnswerSeasons(config::ConfigServiceDouble& config, const SeasonTiming& timing);

}  // namespace test_kit::player_data
