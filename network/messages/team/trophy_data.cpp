#include "network/messages/team/trophy_data.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Team {

const ::common::reflection::ClassDesc& TrophyData::Desc() {
    return ::network::messages::HandWrittenDesc<TrophyData, TrophyDataBase>("TrophyData");
}

}  // namespace Message::Services::Team
