#include "network/messages/team/trophy_data.h"

#include <functional>
#include <string>

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Team {

bool TrophyData::Equals(const TrophyData* other) const { return other && Identifier == other->Identifier; }

std::size_t TrophyData::GetHashCode() const {
    // A fixed value that no identifier is likely to hash to, for every absent one.
    constexpr std::size_t kAbsent = 0x9e3779b97f4a7c15ull;
    return Identifier ? std::hash<std::string>{}(*Identifier) : kAbsent;
}

const ::common::reflection::ClassDesc& TrophyData::Desc() {
    return ::network::messages::HandWrittenDesc<TrophyData, TrophyDataBase>("TrophyData");
}

}  // namespace Message::Services::Team
