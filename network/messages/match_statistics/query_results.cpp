#include "network/messages/match_statistics/query_results.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::MatchStatistics {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& StaticQueryStateData::Desc() {
    return HandWrittenDesc<StaticQueryStateData, StaticQueryStateDataBase>("StaticQueryStateData");
}

const ::common::reflection::ClassDesc& StatMatchQueryResultSample::Desc() {
    return HandWrittenDesc<StatMatchQueryResultSample, StatMatchQueryResultSampleBase>(
        "StatMatchQueryResultSample");
}

const ::common::reflection::ClassDesc& RoundedFloat::Desc() {
    return HandWrittenDesc<RoundedFloat, RoundedFloatBase>("RoundedFloat");
}

}  // namespace Message::Services::MatchStatistics
