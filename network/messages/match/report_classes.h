#pragma once
// The team records of a match, the processed team and player reports, the
// completion request and the match result over their generated bases; the
// rules on them live here as they are added. Texts and look-ups name the
// generated bases.

#include "network/messages/match/reports.h"

namespace Message::Services::Match {

// Records of a team in a match; a new one has an empty fake-record list.
class TeamMatchRecords : public TeamMatchRecordsBase {
public:
    TeamMatchRecords() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One player's report after processing.
class ProcessedMatchReportPlayer : public ProcessedMatchReportPlayerBase {
public:
    ProcessedMatchReportPlayer() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One team's report after processing; a new one has an empty bonus list.
class ProcessedMatchReportTeam : public ProcessedMatchReportTeamBase {
public:
    ProcessedMatchReportTeam() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The completion of a match; Identifier names the match.
class CompleteMatchRequest : public CompleteMatchRequestBase {
public:
    CompleteMatchRequest() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The result of a finished match.
class MatchResult : public MatchResultBase {
public:
    MatchResult() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Match
