#include "network/messages/club/facility_data.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Club {

const ::common::reflection::ClassDesc& FacilityDataBase::Desc() {
    return ::network::messages::HandWrittenDesc<FacilityDataBase, FacilityDataBaseBase>(
        "FacilityDataBase");
}

const ::common::reflection::ClassDesc& FacilityFeatureUnlockData::Desc() {
    return ::network::messages::HandWrittenDesc<FacilityFeatureUnlockData,
                                                FacilityFeatureUnlockDataBase>(
        "FacilityFeatureUnlockData");
}

}  // namespace Message::Services::Club
