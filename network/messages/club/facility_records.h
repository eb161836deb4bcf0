#pragma once
// The five facilities of a club and the income of a home match over their
// generated bases; their rules read the club configuration and come later.

#include "network/messages/club/facilities.h"

namespace Message::Services::Club {

// The arena, the club's stadium.
class ArenaFacilityData : public ArenaFacilityDataBase {
public:
    ArenaFacilityData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The income of one home match.
class MatchEarnings : public MatchEarningsBase {
public:
    MatchEarnings() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The training facility with its training history.
class TrainingFacilityData : public TrainingFacilityDataBase {
public:
    TrainingFacilityData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The academy with its pick history.
class AcademyFacilityData : public AcademyFacilityDataBase {
public:
    AcademyFacilityData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The boardroom.
class BoardroomFacilityData : public BoardroomFacilityDataBase {
public:
    BoardroomFacilityData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The transfer facility.
class TransferFacilityData : public TransferFacilityDataBase {
public:
    TransferFacilityData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Club
