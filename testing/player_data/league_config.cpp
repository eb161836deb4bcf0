/*
 * Turns a SeasonTiming into a league response and serves it.
 */
#include "testing/player_data/league_config.h"

namespace test_kit::player_data {

std::shared_ptr<::Config::LeagueConfigResponse> LeagueWithSeasons(const SeasonTiming& timing) {
    auto league = std::make_shared<::Config::LeagueConfigResponse>();
    // Seasons is not made here, so the response has to come with one.
    league->Seasons->StartTime = timing.startTime;
    league->Seasons->RoundLengthMinutes = timing.roundLengthMinutes;
    league->Seasons->SeasonLengthRounds = timing.seasonLengthRounds;
    league->Seasons->ClientSeasonEndPaddingSeconds = timing.paddingSeconds;
    return league;
}

SeasonTiming DaySeasonsFromAnHourAgo() {
    // The other members keep their defaults: 23 + 1 rounds of 60 minutes are 24 hours, of which 23
    // are left.
    return {platform::time::DateTime::UtcNow() - platform::time::TimeSpan::FromHours(1)};
}

void AnswerSeasons(config::ConfigServiceDouble& config, const SeasonTiming& timing) {
    config.Answer<::Config::LeagueConfig>(LeagueWithSeasons(timing));
}

}  // namespace test_kit::player_data
