#pragma once
// One side of a match and the special match parameters over their generated
// bases; the rules on them live here as they are added.

#include "network/messages/match/match_parts.h"

namespace Message::Services::Match {

// One side of a match; texts and look-ups name TeamInfoBase.
class TeamInfo : public TeamInfoBase {
public:
    TeamInfo() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// What sets one match apart from the ordinary; an ordinary match has none.
class SpecialMatchParameters : public SpecialMatchParametersBase {
public:
    SpecialMatchParameters() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Match
