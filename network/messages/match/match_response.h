/*
 * Puts the match interface over the inherited fields: a getter reads one field and a setter
 * overwrites it, with no check and no effect on other fields. Code that goes through
 * IMatchResponse and code that touches the fields directly therefore see the same state, and no
 * order of calls is needed. Nested records are held by shared_ptr, so a getter hands out a share
 * of the stored object, and a change made through it shows in the document.
 */
#pragma once
// The match document as the match service returns it, over its generated
// base, and its view for the shared rules. Texts, look-ups and descriptions
// name it "MatchResponse", the base included. Including it gives every
// hand-written class the document holds.

#include "network/messages/match/i_match_response.h"
#include "network/messages/match/match.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/simulator/simulator_data.h"

namespace Message::Services::Match {

class MatchResponse : public MatchResponseBase, public IMatchResponse {
public:
    MatchResponse() = default;

    double GetDurationMinutes() const override { return DurationMinutes; }
    void SetDurationMinutes(double value) override { DurationMinutes = value; }
    ::platform::time::DateTime GetStartTime() const override { return StartTime; }
    void SetStartTime(::platform::time::DateTime value) override { StartTime = value; }
    ::platform::time::DateTime GetEndTime() const override { return EndTime; }
    void SetEndTime(::platform::time::DateTime value) override { EndTime = value; }
    ::Enum::Services::Match::MatchType GetType() const override { return Type; }
    void SetType(::Enum::Services::Match::MatchType value) override { Type = value; }
    std::shared_ptr<ChallengeData> GetChallenge() const override { return Challenge; }
    void SetChallenge(std::shared_ptr<ChallengeData> value) override {
        // The pointer comes by value and is moved on, so the document takes over the caller's
        // share without another count; the former object is released here.
        Challenge = std::move(value);
    }
    std::shared_ptr<LeagueData> GetLeague() const override { return League; }
    void SetLeague(std::shared_ptr<LeagueData> value) override { League = std::move(value); }
    // Null for an ordinary match; the static getters of SpecialMatchParameters take this result
    // without a check first.
    std::shared_ptr<SpecialMatchParameters> GetSpecial() const override { return Special; }
    void SetSpecial(std::shared_ptr<SpecialMatchParameters> value) override {
        Special = std::move(value);
    }
    std::int32_t GetCurrentSeason() const override { return CurrentSeason; }
    void SetCurrentSeason(std::int32_t value) override { CurrentSeason = value; }
    std::shared_ptr<TeamInfo> GetTeamHome() const override { return TeamHome; }
    void SetTeamHome(std::shared_ptr<TeamInfo> value) override { TeamHome = std::move(value); }
    std::shared_ptr<TeamInfo> GetTeamAway() const override { return TeamAway; }
    void SetTeamAway(std::shared_ptr<TeamInfo> value) override { TeamAway = std::move(value); }
    // Hands out a copy of the text, so editing the result leaves the document as it was; an absent
    // id and an empty one stay distinct.
    std::optional<std::string> GetPreChatId() const override { return PreChatId; }
    void SetPreChatId(std::optional<std::string> value) override { PreChatId = std::move(value); }
    std::shared_ptr<::Message::Services::Simulator::SimulatorData> GetSimulator() const override {
        return Simulator;
    }
    void SetSimulator(
        std::shared_ptr<::Message::Services::Simulator::SimulatorData> value) override {
        Simulator = std::move(value);
    }
    // The type is written with its full namespace because the field MatchStart has the same name
    // and hides the class in this scope. The same holds for MatchResult below.
    std::shared_ptr<::Message::Services::Match::MatchStart> GetMatchStart() const override {
        return MatchStart;
    }
    void SetMatchStart(std::shared_ptr<::Message::Services::Match::MatchStart> value) override {
        MatchStart = std::move(value);
    }
    std::shared_ptr<::Message::Services::Match::MatchResult> GetMatchResult() const override {
        return MatchResult;
    }
    void SetMatchResult(std::shared_ptr<::Message::Services::Match::MatchResult> value) override {
        MatchResult = std::move(value);
    }
    bool GetResultForwarded() const override { return ResultForwarded; }
    void SetResultForwarded(bool value) override { ResultForwarded = value; }
    bool GetHasReportedLeaderboardError() const override { return HasReportedLeaderboardError; }
    void SetHasReportedLeaderboardError(bool value) override {
        HasReportedLeaderboardError = value;
    }

    static const ::common::reflection::ClassDesc& Desc();
    // Virtual, so a document reached through its base still answers with the description of
    // MatchResponse.
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Match
