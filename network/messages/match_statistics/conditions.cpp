#include "network/messages/match_statistics/conditions.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::MatchStatistics {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& StatMatchConditionField::Desc() {
    return HandWrittenDesc<StatMatchConditionField, StatMatchConditionFieldBase>(
        "StatMatchConditionField");
}

const ::common::reflection::ClassDesc& StatMatchConditionValue::Desc() {
    return HandWrittenDesc<StatMatchConditionValue, StatMatchConditionValueBase>(
        "StatMatchConditionValue");
}

const ::common::reflection::ClassDesc& StatMatchCondition::Desc() {
    return HandWrittenDesc<StatMatchCondition, StatMatchConditionBase>("StatMatchCondition");
}

}  // namespace Message::Services::MatchStatistics
