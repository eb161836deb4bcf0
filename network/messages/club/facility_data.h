#pragma once
// The shared facility record and the facility feature unlock over their
// generated bases. The facility operations read the club configuration, so
// they come with the rules that dispatch by facility kind, not here.

#include "network/messages/club/facility_base.h"

namespace Message::Services::Club {

// What every facility of a club shares; the five facilities derive from it.
class FacilityDataBase : public FacilityDataBaseBase {
public:
    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

protected:
    FacilityDataBase() = default;
};

// The facilities that a reward or feature unlock opens.
class FacilityFeatureUnlockData : public FacilityFeatureUnlockDataBase {
public:
    FacilityFeatureUnlockData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Club
