#include "network/messages/club/facility_records.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Club {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& ArenaFacilityData::Desc() {
    return HandWrittenDesc<ArenaFacilityData, ArenaFacilityDataBase>("ArenaFacilityData");
}

const ::common::reflection::ClassDesc& MatchEarnings::Desc() {
    return HandWrittenDesc<MatchEarnings, MatchEarningsBase>("MatchEarnings");
}

const ::common::reflection::ClassDesc& TrainingFacilityData::Desc() {
    return HandWrittenDesc<TrainingFacilityData, TrainingFacilityDataBase>("TrainingFacilityData");
}

const ::common::reflection::ClassDesc& AcademyFacilityData::Desc() {
    return HandWrittenDesc<AcademyFacilityData, AcademyFacilityDataBase>("AcademyFacilityData");
}

const ::common::reflection::ClassDesc& BoardroomFacilityData::Desc() {
    return HandWrittenDesc<BoardroomFacilityData, BoardroomFacilityDataBase>(
        "BoardroomFacilityData");
}

const ::common::reflection::ClassDesc& TransferFacilityData::Desc() {
    return HandWrittenDesc<TransferFacilityData, TransferFacilityDataBase>("TransferFacilityData");
}

}  // namespace Message::Services::Club
