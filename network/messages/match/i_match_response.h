/*
 * Declares an abstract get and set pair for each member that shared match rules may touch, so a
 * rule can work on a document without naming its concrete class. Values pass through the accessors
 * by value. Nested records travel as shared pointers, so a change made inside one reaches its
 * other holders without a call to the setter.
 */
#pragma once
// The read-write view of a match document that shared rules use: every
// member of the document but its stored state, in the document's order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "network/core/enums/match.h"
#include "platform/time/date_time.h"

namespace Message::Services::Simulator {
// Forward declarations are enough here, because the accessors only name shared pointers to these
// classes. Code that looks inside a nested record must include that record's own header.
class SimulatorData;
}  // namespace Message::Services::Simulator

namespace Message::Services::Match {

class ChallengeData;
class LeagueData;
class MatchResult;
class MatchStart;
class SpecialMatchParameters;
class TeamInfo;

// State has no accessor here, so code holding only this view cannot read or move the match's
// state.
class IMatchResponse {
public:
    virtual double GetDurationMinutes() const = 0;
    virtual void SetDurationMinutes(double value) = 0;
    virtual ::platform::time::DateTime GetStartTime() const = 0;
    virtual void SetStartTime(::platform::time::DateTime value) = 0;
    virtual ::platform::time::DateTime GetEndTime() const = 0;
    virtual void SetEndTime(::platform::time::DateTime value) = 0;
    virtual ::Enum::Services::Match::MatchType GetType() const = 0;
    virtual void SetType(::Enum::Services::Match::MatchType value) = 0;
    virtual std::shared_ptr<ChallengeData> GetChallenge() const = 0;
    virtual void SetChallenge(std::shared_ptr<ChallengeData> value) = 0;
    virtual std::shared_ptr<LeagueData> GetLeague() const = 0;
    virtual void SetLeague(std::shared_ptr<LeagueData> value) = 0;
    virtual std::shared_ptr<SpecialMatchParameters> GetSpecial() const = 0;
    virtual void SetSpecial(std::shared_ptr<SpecialMatchParameters> value) = 0;
    virtual std::int32_t GetCurrentSeason() const = 0;
    virtual void SetCurrentSeason(std::int32_t value) = 0;
    virtual std::shared_ptr<TeamInfo> GetTeamHome() const = 0;
    virtual void SetTeamHome(std::shared_ptr<TeamInfo> value) = 0;
    virtual std::shared_ptr<TeamInfo> GetTeamAway() const = 0;
    virtual void SetTeamAway(std::shared_ptr<TeamInfo> value) = 0;
    // An optional text keeps an absent id apart from an empty one.
    virtual std::optional<std::string> GetPreChatId() const = 0;
    virtual void SetPreChatId(std::optional<std::string> value) = 0;
    virtual std::shared_ptr<::Message::Services::Simulator::SimulatorData> GetSimulator() const = 0;
    virtual void SetSimulator(
        std::shared_ptr<::Message::Services::Simulator::SimulatorData> value) = 0;
    virtual std::shared_ptr<MatchStart> GetMatchStart() const = 0;
    virtual void SetMatchStart(std::shared_ptr<MatchStart> value) = 0;
    virtual std::shared_ptr<MatchResult> GetMatchResult() const = 0;
    virtual void SetMatchResult(std::shared_ptr<MatchResult> value) = 0;
    virtual bool GetResultForwarded() const = 0;
    virtual void SetResultForwarded(bool value) = 0;
    virtual bool GetHasReportedLeaderboardError() const = 0;
    virtual void SetHasReportedLeaderboardError(bool value) = 0;

protected:
    // Protected and not virtual: a match cannot be deleted through this view, so its lifetime
    // stays with whoever owns the concrete object.
    ~IMatchResponse() = default;
};

}  // namespace Message::Services::Match
