/*
 * Renders an ability slot as text in either of its two states, claimed or still locked, and builds
 * the class's reflection descriptor on first use.
 */
#include "network/messages/player/ability_slot_data.h"

#include "platform/text/format.h"

namespace Message::Services::Player {

std::string SpecialAbilityData::ToString() const {
    if (ClaimData) {
        const auto& ability = ClaimData->ClaimedAbility;
        // The optional identifier is read only after the ability pointer proves set, so a level 3
        // claim without an ability prints ['':3].
        return platform::text::Format("['{0}':{1}]", ability && ability->Identifier ? *ability->Identifier : std::string(),
                                      ClaimData->Level);
    }
    return platform::text::Format("[unlocked at {0}]", PlayerSkillRequiredToClaim);
}

const ::common::reflection::ClassDesc& SpecialAbilityData::Desc() {
    // Deliberately never deleted, so the reference stays usable during static destruction.
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(::common::reflection::ClassBuilder<SpecialAbilityData>(
                                                            "SpecialAbilityData")
                                                            .DataContract()
                                                            .Base<SpecialAbilityDataBase>()
                                                            .Build());
    return desc;
}

}  // namespace Message::Services::Player
