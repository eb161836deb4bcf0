#pragma once
// One ability slot of a player, with its text form.

#include <string>

#include "network/messages/player/ability_kinds.h"

namespace Message::Services::Player {

class SpecialAbilityData : public SpecialAbilityDataBase {
public:
    SpecialAbilityData() = default;

    // "['<ability identifier>':<level>]" for a claimed slot (an ability without
    // an identifier, or none, gives the empty text there), "[unlocked at <n>]"
    // otherwise.
    std::string ToString() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Player
