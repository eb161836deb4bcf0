#pragma once
// ManagerLevelDataController: the manager level screen (MANAGER_LEVEL). The
// manager's level track in blocks of ten levels (the first tier with the big
// level-1 widget), a bar that climbs to the achieved level, the rewards of
// each level (claimed by a tap), the next tier's colours on the track and
// the collapsible panel of current missions, each claimed or swapped for
// another one, free or for coins. A claimed level opens a popup naming what
// it unlocked; a facility's leads to the club screen.
//
// The shown level is the first level with a claimable reward when it lies
// below the achieved one; it decides the block, the tier and the scroll
// target, and closes the mission panel. The panel opens by itself only on
// the first set-up after the screen was entered.
//
// A set-up that arrives while the screen is hidden waits until it shows.
//
// Without a tier in the configuration the colours and stylers keep what
// they show and the track is still built. Loads, refreshes, mission claims
// and aborts go through the central status policy and change nothing on a
// failure; a level claim goes through the network manager's claim handler,
// and a failed one changes nothing either.
//
// Main thread only.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/manager_level_track_data_container.h"
#include "client_data/rewards/records/reward_data_container.h"
#include "client_data/rewards/records/reward_track_activation_set_data_container.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::toolkit::scroll {
class VKDTargetScroll;
}
namespace game::toolkit::styling {
class ColorStyler;
}
namespace game::views::manager_level {
class ManagerLevelUnlockContentBig;
class MissionRoot;
}  // namespace game::views::manager_level

namespace game::screens::rewards {

class ManagerLevelDataController final : public framework::core::controllers::DataController {
public:
    using ManagerLevelTrackDataContainer = client_data::rewards::records::ManagerLevelTrackDataContainer;
    using RewardTrackDataContainer = client_data::rewards::records::RewardTrackDataContainer;
    using RewardDataContainer = client_data::rewards::records::RewardDataContainer;
    using Category = client_data::rewards::records::RewardTrackActivationSetDataContainer;
    using Tier = client_data::rewards::progress::ManagerLevelConfigTierDataContainer;
    using Jersey = client_data::team::containers::TeamJerseyDataContainer;
    using Emblem = client_data::team::containers::TeamEmblemDataContainer;

    static constexpr std::int32_t tierSplit = 10;
    static constexpr float TUTORIAL_MISSION_GRACE_PERIOD = 0.1F;

    static constexpr const char* LEVEL_NUMBER_TERM = "general/level_number";
    static constexpr const char* REFRESH_TITLE_TERM = "manager_level/refresh_mission_title";
    static constexpr const char* REFRESH_BODY_TERM = "manager_level/refresh_mission_body";
    static constexpr const char* UNLOCKED_TERM = "manager_level/unlocked";
    static constexpr const char* UNLOCKED_FORMATION_TERM = "manager_level/unlocked_formation";
    static constexpr const char* UNLOCKED_TACTIC_TERM = "manager_level/unlocked_tactic";
    static constexpr const char* MATCH_CARD_AMOUNT_TERM = "manager_level/increased_match_card_amount";
    static constexpr const char* UNLOCKED_MATCH_CARD_AMOUNT_TERM = "manager_level/unlocked_match_card_amount";
    static constexpr const char* UNLOCKED_FACILITY_TERM = "manager_level/unlocked_facility";
    static constexpr const char* UNLOCKED_TROPHY_TERM = "manager_level/unlocked_trophy";
    static constexpr const char* OK_TERM = "general/ok";
    static constexpr const char* GO_TERM = "general/go";
    static constexpr const char* UNKNOWN_TEXT = "<Unknown>";
    static constexpr const char* OPEN_MISSIONS_TERM = "tutorial/new/explain_missions/open_missions";
    static constexpr const char* TRY_NEXT_MISSION_TERM = "tutorial/new/explain_missions/try_next_mission";
    static constexpr const char* LEVEL_UP_TERM = "facilities/training/level_up";
    static constexpr const char* GO_CLAIM_REWARD_TERM = "reward/go_claim_reward";

    // Scene data.
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::SceneObject> unlockSmallTemplate;
    engine::Handle<engine::SceneObject> unlockSmallParent;
    engine::Handle<views::manager_level::ManagerLevelUnlockContentBig> unlockBig;
    engine::Handle<toolkit::scroll::VKDTargetScroll> scroll;
    engine::Handle<engine::SceneObject> scrollBlock;
    std::vector<engine::Handle<engine::Image>> nextLevelImagesWithPrimaryColor;
    std::vector<engine::Handle<engine::Image>> nextLevelImagesWithSecondaryColor;
    std::vector<engine::Handle<toolkit::gradient::GradientEffect>> grandientNextLevelFadeout;
    std::vector<engine::Handle<toolkit::styling::ColorStyler>> colorStylers;
    engine::Handle<engine::SceneObject> popupTemplate;
    engine::Handle<engine::SceneObject> templateManagerUnlockableBig;
    engine::Handle<engine::SceneObject> templateManagerUnlockableSmall;
    engine::Handle<engine::TextLabel> currentExperienceText;
    engine::Handle<engine::TextLabel> nextLevelsText;
    engine::Handle<engine::SceneObject> transformOfExperienceCounterPosition;
    engine::Handle<engine::SceneObject> transformOfExperienceCouterImage;
    engine::Handle<views::manager_level::MissionRoot> missionRoot;
    engine::Handle<engine::SceneObject> missionCategoryTemplate;
    engine::Handle<engine::SceneObject> missionTemplate;
    engine::Handle<engine::SceneObject> missionParent;
    engine::Handle<engine::SceneObject> tutorialMissionTarget;

    ManagerLevelDataController() = default;

    void RefreshEverything();
    void RefreshRewardTrack();
    void RefreshMissions();

    void SetupTracklist(const ManagerLevelTrackDataContainer& trackData, const Jersey& jersey, const Emblem& emblem);
    void SetupUnlockContents(const RewardTrackDataContainer& track, const Jersey& jersey, const Emblem& emblem);
    // Nothing without tiers.
    void SetColors();
    void SetProgressbarToPosition(const RewardTrackDataContainer& track, std::int32_t currentSplit);
    static std::int32_t GetExperienceRequirement(std::int32_t managerLevel,
                                                 const std::vector<client_data::rewards::records::LevelDataContainer>& levels);
    void SetupMissions(const std::vector<Category>& allMissions);

    void ClaimMissionReward(const RewardTrackDataContainer& trackData);
    void AbortMission(const RewardTrackDataContainer& trackData);
    void ClaimReward(const RewardDataContainer& rewardData, std::int32_t tier);

    float UnlockableHeightBig();
    float UnlockableSmallHeight();

    const std::optional<Tier>& CurrentTier() const noexcept { return currentTier_; }
    const std::optional<Tier>& NextTier() const noexcept { return nextTier_; }
    engine::Component* CurrentScrollTarget() const noexcept { return currentScrollTarget_.Get(); }
    bool WasJustOpened() const noexcept { return wasJustOpened_; }

protected:
    void OnWake() override;
    void LoadContent() override { RefreshEverything(); }
    void SceneEnabled() override;
    void TransitionedTo() override;
    void TransitionedFrom() override { wasJustOpened_ = true; }
    void TutorialStateRefreshed() override;

private:
    void ShowUnlockedPopup(const RewardDataContainer& rewardData, std::int32_t tier);

    // What arrived while the screen was hidden (its load runs before it
    // shows): the widgets set themselves up only while shown.
    struct PendingTrack {
        ManagerLevelTrackDataContainer track;
        Jersey jersey;
        Emblem emblem;
    };
    std::optional<PendingTrack> pendingTrack_;
    std::optional<std::vector<Category>> pendingMissions_;

    toolkit::pools::ObjectPool unlockSmallObjectPool_;
    toolkit::pools::ObjectPool missionCategoryObjectPool_;
    toolkit::pools::ObjectPool missionObjectPool_;
    // Unset while no tier was read (or the configuration has none).
    std::optional<Tier> currentTier_;
    std::optional<Tier> nextTier_;
    float unlockableHalfHeightBig_ = std::numeric_limits<float>::lowest();
    float unlockableHalfHeightSmall_ = std::numeric_limits<float>::lowest();
    bool wasJustOpened_ = true;
    // The newest load of the track and of the missions; older answers fill nothing.
    std::uint64_t trackLoad_ = 0;
    std::uint64_t missionLoad_ = 0;
    engine::Handle<engine::Component> currentScrollTarget_;
};

}  // namespace game::screens::rewards
