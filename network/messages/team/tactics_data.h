#pragma once
// The tactic settings, a team's tactics and the feature unlocks over their
// generated bases; the rules on them live here as they are added.

#include "network/messages/team/tactics.h"

namespace Message::Services::Team {

// One tactic setting.
class GenericTacticsData : public GenericTacticsDataBase {
public:
    GenericTacticsData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A team's tactics.
class TacticsData : public TacticsDataBase {
public:
    TacticsData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Tactic values granted by an unlock.
class TacticsFeatureUnlockData : public TacticsFeatureUnlockDataBase {
public:
    TacticsFeatureUnlockData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Match-card slots granted by an unlock.
class MatchCardFeatureUnlockData : public MatchCardFeatureUnlockDataBase {
public:
    MatchCardFeatureUnlockData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Team
