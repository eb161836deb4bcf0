#pragma once
// The team's lifetime records, the score of a win and one streak entry over
// their generated bases; the rules on them live here as they are added.

#include "network/messages/team/team.h"

namespace Message::Services::Team {

// The score of a win.
class BigWin : public BigWinBase {
public:
    BigWin() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The team's lifetime records, or the changes of one match.
class TeamRecords : public TeamRecordsBase {
public:
    TeamRecords() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One finished match from the team's point of view.
class TeamMatchSummary : public TeamMatchSummaryBase {
public:
    TeamMatchSummary() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Team
