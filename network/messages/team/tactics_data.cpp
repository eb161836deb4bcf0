#include "network/messages/team/tactics_data.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Team {

const ::common::reflection::ClassDesc& GenericTacticsData::Desc() {
    return ::network::messages::HandWrittenDesc<GenericTacticsData, GenericTacticsDataBase>(
        "GenericTacticsData");
}

const ::common::reflection::ClassDesc& TacticsData::Desc() {
    return ::network::messages::HandWrittenDesc<TacticsData, TacticsDataBase>("TacticsData");
}

const ::common::reflection::ClassDesc& TacticsFeatureUnlockData::Desc() {
    return ::network::messages::HandWrittenDesc<TacticsFeatureUnlockData,
                                                TacticsFeatureUnlockDataBase>(
        "TacticsFeatureUnlockData");
}

const ::common::reflection::ClassDesc& MatchCardFeatureUnlockData::Desc() {
    return ::network::messages::HandWrittenDesc<MatchCardFeatureUnlockData,
                                                MatchCardFeatureUnlockDataBase>(
        "MatchCardFeatureUnlockData");
}

}  // namespace Message::Services::Team
