#pragma once
// The state of a match or a league fixture, the season-summary identifier,
// and the placeholder identifiers of league matches not yet created
// ("FAKEMATCH-<round>-<fixture>").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "network/core/enums/match.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/i_match_response.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/simulator/simulator.h"

namespace network::rules {

class MatchUtils {
public:
    using MatchState = ::Enum::Services::Match::MatchState;

    MatchUtils() = delete;

    // PLANNED without a start, READY_TO_START without simulator data,
    // STARTED without a result, else FORWARD_RESULT or RECEIVED_RESULT.
    static MatchState EvaluateState(const std::shared_ptr<const ::Message::Services::Match::MatchStart>& matchStart,
                                    const std::shared_ptr<const ::Message::Services::Simulator::SimulatorData>& simulatorData,
                                    const std::shared_ptr<const ::Message::Services::Match::MatchResult>& matchResult,
                                    bool resultForwarded);
    // The same of the record's MatchStart, Simulator, MatchResult and
    // ResultForwarded. An absent record raises ArgumentNullError.
    static MatchState EvaluateState(const std::shared_ptr<const ::Message::Services::Match::IMatchResponse>& match);
    // RECEIVED_RESULT with a Result, else PLANNED. An absent fixture raises
    // ArgumentNullError.
    static MatchState EvaluateState(
        const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::LeagueGroupBaseMatchup>& matchup);

    // userId + "-" + season (an absent id counts as empty).
    static std::string CreateSeasonSummaryIdentifier(const std::optional<std::string>& userId, std::int32_t season);
};

class FakeLeagueMatchIdentifier {
public:
    static constexpr std::string_view FAKE_MATCH_PREFIX = "FAKEMATCH";
    static constexpr char SEPARATOR = '-';

    FakeLeagueMatchIdentifier() = delete;

    // "FAKEMATCH-<roundNr>-<matchupIndex>" in decimal.
    static std::string Construct(std::int32_t roundNr, std::int32_t matchupIndex);
    // The identifier begins with FAKEMATCH (nothing else is checked).
    static bool IsFakeMatchIdentifier(std::string_view fakeMatchIdentifier);
    // Exactly three parts between '-'; the second read into roundNr and, only
    // when that succeeds, the third into matchupIndex. Each is a signed 32-bit
    // decimal with an optional leading sign and white space around it. Both
    // outputs start at 0; true only when both parts are read. The first part
    // is not compared.
    static bool Deconstruct(std::string_view fakeMatchIdentifier, std::int32_t& roundNr, std::int32_t& matchupIndex);
};

}  // namespace network::rules
