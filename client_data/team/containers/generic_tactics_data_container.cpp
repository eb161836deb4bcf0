/*
 * Walks an enumeration's table and sorts each distinct value into one of three outcomes: unlocked
 * by the team's list, locked at a manager level, or dropped with a warning. It works on plain
 * numbers, so one compiled function serves every tactics enumeration, and the header's template
 * casts the results back to T.
 */
#include "client_data/team/containers/generic_tactics_data_container.h"

#include <algorithm>

#include "common/logging/logger.h"
#include "network/messages/team/tactics_data.h"
#include "platform/errors/errors.h"

namespace client_data::team::containers::detail {

TacticValues ShownValues(const common::reflection::EnumDesc& values,
                         const std::shared_ptr<const ::Message::Services::Team::GenericTacticsData>& tacticData,
                         const ManagerLevelProgressDataContainer& managerLevelProgress,
                         const TryGetUnlockLevel& unlockLevelDelegate) {
    if (!tacticData) throw platform::errors::MakeArgumentNullError("tacticData");
    if (!unlockLevelDelegate) throw platform::errors::MakeArgumentNullError("unlockLevelDelegate");
    const auto& unlocked = tacticData->Unlocked;
    TacticValues shown{{}, tacticData->Type};
    const ManagerLevelUnlockDataContainer unlockedGate = ManagerLevelUnlockDataContainer::DefaultUnlocked();
    for (std::size_t i = 0; i < values.members.size(); ++i) {
        const common::reflection::EnumMember& member = values.members[i];
        // Members are ascending; a second name of one value adds no value.
        if (i > 0 && values.members[i - 1].value == member.value) continue;
        // The team's record stores tactics as unsigned numbers, so the member is converted once
        // for both comparisons.
        const auto n = static_cast<std::uint32_t>(member.value);
        const bool selected = n == tacticData->Current;
        // The team's list is asked before the levels, so a value found in both is shown unlocked.
        if (unlocked && std::find(unlocked->begin(), unlocked->end(), n) != unlocked->end()) {
            shown.values.push_back({member.value, selected, unlockedGate});
            continue;
        }
        std::int32_t level = 0;
        if (unlockLevelDelegate(tacticData->Type, n, level)) {
            // The delegate reports a 0-based index while the gate takes the level number: index 4
            // becomes level 5.
            shown.values.push_back({member.value, selected, ManagerLevelUnlockDataContainer(level + 1, managerLevelProgress, false)});
            continue;
        }
        common::logging::Logger::LogWarning("Tactic {0}:{1} is never unlocked, skipping", values.name, member.name);
    }
    return shown;
}

}  // namespace client_data::team::containers::detail
