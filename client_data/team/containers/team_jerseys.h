#pragma once
// The jersey the away team wears against the home team's: its own, then its
// colours swapped, then plain white, then plain black, the first that does not
// clash. Every colour comparison is logged. The live match and the match
// summaries both choose it.

#include <cstdint>
#include <optional>
#include <string>

#include "client_data/team/containers/team_jersey_data_container.h"

namespace client_data::team::containers {

class TeamJerseys {
public:
    static constexpr std::int32_t COLOR_SIMILARITY_LIMIT = 150;

    TeamJerseys() = delete;

    static TeamJerseyDataContainer GetAwayTeamJersey(const TeamJerseyDataContainer& homeTeamJersey,
                                                     const TeamJerseyDataContainer& awayTeamJersey);
    static bool AreJerseysSimilar(const TeamJerseyDataContainer& home, const TeamJerseyDataContainer& away);
    // A channel the text does not carry as two hexadecimal digits reads as 0.
    static bool AreColorsSimilar(const std::optional<std::string>& color1, const std::string& info1,
                                 const std::optional<std::string>& color2, const std::string& info2);
};

}  // namespace client_data::team::containers
