/*
 * Builds a team's eight tactics settings by joining three inputs: the stored tactics entries, the
 * manager-level track from the reward configuration and the manager's progress. The constructor
 * first checks the configuration down to the track, then wraps the track in one unlock lookup that
 * all eight settings share. Each setting finds its own entry by type and passes it on with the
 * progress and the lookup. An exception at any step leaves no container behind.
 */
#include "client_data/team/containers/team_tactics_data_container.h"

#include <string>

#include "network/config/reward_track/reward_track.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/message_rules/team/team_extensions.h"
#include "network/messages/team/tactics_data.h"
#include "platform/errors/errors.h"

namespace client_data::team::containers {

namespace {

using ::Enum::Services::Team::TacticsType;

// E cannot be deduced from the arguments, so each call names it, and the call must pair it with
// the matching type. The kind text serves only the error message: "PASS" gives "The tactics hold
// no PASS entry".
template <class E>
GenericTacticsDataContainer<E> Setting(const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics,
                                       TacticsType type, const char* kind,
                                       const ManagerLevelProgressDataContainer& managerLevelProgress,
                                       const detail::TryGetUnlockLevel& unlockLevel) {
    std::shared_ptr<const ::Message::Services::Team::GenericTacticsData> entry =
        ::Config::TeamExtensions::GetTactic(tactics, type);
    if (!entry) throw platform::errors::InvalidOperationError(std::string("The tactics hold no ") + kind + " entry");
    return GenericTacticsDataContainer<E>(entry, managerLevelProgress, unlockLevel);
}

}  // namespace

TeamTacticsDataContainer::TeamTacticsDataContainer(
    const RewardTrackConfigs& config, const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics,
    const ManagerLevelProgressDataContainer& managerLevelProgress) {
    // The configuration is checked from the outside in, since each step dereferences the one
    // before. These checks come before the lookups, so a missing track is reported even when a
    // tactics entry is missing too.
    const auto& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("rewardTrackConfig");
    if (!document->Definitions) throw platform::errors::MakeArgumentNullError("Definitions");
    const ::Config::RewardTrackExtensions::Definition track = document->Definitions->ManagerLevelTrack;
    if (!track) throw platform::errors::MakeArgumentNullError("ManagerLevelTrack");
    // The track is captured by copy, so the callback does not depend on this local variable. It
    // passes on the lookup's own result and writes the level through the reference.
    const detail::TryGetUnlockLevel unlockLevel = [track](TacticsType type, std::uint32_t value, std::int32_t& level) {
        return ::Config::RewardTrackExtensions::TryGetUnlockLevel(track, type, value, level);
    };
    namespace T = ::Enum::Services::Team;
    // The settings are built one after another, so when several entries are missing the error
    // names the first in this order, from TEAM_FORMATION to PRESSURE.
    teamFormation_ = Setting<T::TeamFormation>(tactics, TacticsType::TEAM_FORMATION, "TEAM_FORMATION",
                                               managerLevelProgress, unlockLevel);
    mentality_ = Setting<T::StrategyMentality>(tactics, TacticsType::MENTALITY, "MENTALITY", managerLevelProgress,
                                               unlockLevel);
    tackle_ = Setting<T::StrategyTackle>(tactics, TacticsType::TACKLE, "TACKLE", managerLevelProgress, unlockLevel);
    pass_ = Setting<T::StrategyPass>(tactics, TacticsType::PASS, "PASS", managerLevelProgress, unlockLevel);
    passingTempo_ = Setting<T::StrategyPassingTempo>(tactics, TacticsType::PASSING_TEMPO, "PASSING_TEMPO",
                                                     managerLevelProgress, unlockLevel);
    longShoot_ = Setting<T::StrategyLongShoot>(tactics, TacticsType::LONG_SHOOT, "LONG_SHOOT", managerLevelProgress,
                                               unlockLevel);
    longPass_ = Setting<T::StrategyLongPass>(tactics, TacticsType::LONG_PASS, "LONG_PASS", managerLevelProgress,
                                             unlockLevel);
    pressure_ = Setting<T::StrategyPressure>(tactics, TacticsType::PRESSURE, "PRESSURE", managerLevelProgress,
                                             unlockLevel);
}

}  // namespace client_data::team::containers
