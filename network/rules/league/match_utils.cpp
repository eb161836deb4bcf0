/*
 * Derives a match's state from which of its parts are present, and builds or parses text
 * identifiers for season summaries and fake league matches. The overloads taking a whole match or
 * matchup reject null, and the match one passes its parts to the four-argument EvaluateState.
 * Construct and Deconstruct share a three-part layout, so they must change together.
 */
#include "network/rules/league/match_utils.h"

#include <vector>

#include "platform/errors/errors.h"
#include "platform/text/number_text.h"

namespace network::rules {

MatchUtils::MatchState MatchUtils::EvaluateState(
    const std::shared_ptr<const ::Message::Services::Match::MatchStart>& matchStart,
    const std::shared_ptr<const ::Message::Services::Simulator::SimulatorData>& simulatorData,
    const std::shared_ptr<const ::Message::Services::Match::MatchResult>& matchResult, bool resultForwarded) {
    // The first absent part decides, so the order matters: without a matchStart the state is
    // PLANNED even if a result is present.
    if (!matchStart) return MatchState::PLANNED;
    if (!simulatorData) return MatchState::READY_TO_START;
    if (!matchResult) return MatchState::STARTED;
    return resultForwarded ? MatchState::FORWARD_RESULT : MatchState::RECEIVED_RESULT;
}

MatchUtils::MatchState MatchUtils::EvaluateState(
    const std::shared_ptr<const ::Message::Services::Match::IMatchResponse>& match) {
    if (!match) throw platform::errors::MakeArgumentNullError("match");
    return EvaluateState(match->GetMatchStart(), match->GetSimulator(), match->GetMatchResult(),
                         match->GetResultForwarded());
}

MatchUtils::MatchState MatchUtils::EvaluateState(
    const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::LeagueGroupBaseMatchup>& matchup) {
    if (!matchup) throw platform::errors::MakeArgumentNullError("matchup");
    return matchup->Result ? MatchState::RECEIVED_RESULT : MatchState::PLANNED;
}

std::string MatchUtils::CreateSeasonSummaryIdentifier(const std::optional<std::string>& userId, std::int32_t season) {
    // An absent user leaves the part before the dash empty, so season 3 gives "-3".
    std::string identifier = userId.value_or(std::string());
    identifier += '-';
    platform::text::AppendInteger(identifier, season);
    return identifier;
}

std::string FakeLeagueMatchIdentifier::Construct(std::int32_t roundNr, std::int32_t matchupIndex) {
    std::string identifier(FAKE_MATCH_PREFIX);
    identifier += SEPARATOR;
    platform::text::AppendInteger(identifier, roundNr);
    identifier += SEPARATOR;
    platform::text::AppendInteger(identifier, matchupIndex);
    return identifier;
}

// Looks only at the start of the text, so true does not promise that Deconstruct will succeed.
bool FakeLeagueMatchIdentifier::IsFakeMatchIdentifier(std::string_view fakeMatchIdentifier) {
    return fakeMatchIdentifier.starts_with(FAKE_MATCH_PREFIX);
}

bool FakeLeagueMatchIdentifier::Deconstruct(std::string_view fakeMatchIdentifier, std::int32_t& roundNr,
                                            std::int32_t& matchupIndex) {
    // Both outputs are reset first. If only the last part fails to parse, roundNr keeps its parsed
    // value and matchupIndex stays 0, so callers must check the return value.
    roundNr = 0;
    matchupIndex = 0;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = fakeMatchIdentifier.find(SEPARATOR, start);
        // The last part has no separator after it and takes the rest of the text.
        parts.push_back(fakeMatchIdentifier.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (parts.size() != 3) return false;
    const auto round = platform::text::ParseNumber<std::int32_t>(parts[1]);
    if (!round) return false;
    roundNr = *round;
    const auto matchup = platform::text::ParseNumber<std::int32_t>(parts[2]);
    if (!matchup) return false;
    matchupIndex = *matchup;
    return true;
}

}  // namespace network::rules
