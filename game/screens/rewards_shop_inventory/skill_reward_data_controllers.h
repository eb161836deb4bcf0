#pragma once
// The reward popup's skill pages:
//
//   TeamAverageSkillValueRewardDataController  TEAM_AVERAGE_SKILL_INCREASED: the
//                                              club's average skill as one number
//   IncreasedSkillsRewardDataController        INCREASED_SKILLS: the club's development
//                                              after a training (no DEVELOPMENT_MATCH_GUID,
//                                              TRAINING_HISTORY_INDEX a past one) or a
//                                              match: the header with the average skill
//                                              and the counters, one view per player
//
// The increased-skills page lays one player out on its single page, any
// other number over its columns, each into the column of the smallest
// height so far (the earlier on a tie). With ANIMATE the average counts up
// step by step from the previous to the new one; data it cannot count
// (a new average below the previous one, a previous level without steps)
// shows the new values at once, and the count ends as soon as it passes the
// new average. A failed request leaves the reset header and no views.
//
// Main thread only.

#include <map>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/screens/rewards_shop_inventory/reward_data_controller_base.h"
#include "game/toolkit/pools/object_pool.h"

namespace engine {
class LayoutRect;
class TextLabel;
}  // namespace engine
namespace client_data::facilities {
class TeamDevelopmentDataContainer;
}
namespace client_data::player::containers {
class PlayerDevelopmentDataContainer;
}
namespace game::framework::utilities::animation {
class TextCountAnimator;
}
namespace game::toolkit::progress {
class ProgressBarSegmentedOld;
}

namespace game::screens::rewards {

class TeamAverageSkillValueRewardDataController final : public RewardDataControllerBase {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> skillAverageText;

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::TEAM_AVERAGE_SKILL_INCREASED; }
    void StateLoaded() override;
};

class IncreasedSkillsRewardDataController final : public RewardDataControllerBase {
public:
    using TextCountAnimator = framework::utilities::animation::TextCountAnimator;
    using TeamDevelopmentDataContainer = client_data::facilities::TeamDevelopmentDataContainer;

    static constexpr float PLAYER_SKILL_CHANGE_OBJECT_HEIGHT = 480.0F;
    static constexpr float MODIFIED_SKILL_OBJECT_HEIGHT = 180.0F;
    static constexpr float OVERALL_SKILL_SEGMENT_ANIMATION_WAIT_TIME = 0.5F;
    static constexpr float OVERALL_SKILL_SEGMENT_ANIMATION_TIME = 0.5F;

    // Scene data.
    engine::Handle<engine::SceneObject> trainingHeader;
    engine::Handle<engine::SceneObject> progressHeader;
    engine::Handle<engine::TextLabel> teamSkillValueText;
    engine::Handle<toolkit::progress::ProgressBarSegmentedOld> teamSkillValueProgressBar;
    engine::Handle<engine::SceneObject> energyContainer;
    engine::Handle<engine::SceneObject> moraleContainer;
    engine::Handle<TextCountAnimator> energyTextCountAnimator;
    engine::Handle<TextCountAnimator> moraleTextCountAnimator;
    engine::Handle<TextCountAnimator> teamTextCountAnimator;
    engine::Handle<TextCountAnimator> academyTextCountAnimator;
    engine::Handle<engine::LayoutRect> scrollArea;
    engine::Handle<engine::SceneObject> playerObjectTemplate;
    engine::Handle<shell::pages::ContentPageRoot> playerAmountContentPageRoot;
    engine::Handle<engine::SceneObject> singlePlayerContentPage;
    engine::Handle<engine::SceneObject> multiplePlayersContentPage;
    engine::Handle<engine::SceneObject> singlePlayerVerticalGroups;
    std::vector<engine::Handle<engine::SceneObject>> verticalGroups;
    engine::Handle<engine::SceneObject> dailyChallengeBarSingle;
    engine::Handle<engine::SceneObject> dailyChallengeBarMultiple;

    // The heights counted per column at this opening.
    const std::map<const engine::SceneObject*, float>& VerticalGroupHeights() const noexcept {
        return verticalGroupHeights_;
    }

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::INCREASED_SKILLS; }
    void StateLoaded() override;
    void TutorialStateRefreshed() override;
    void SceneDisabled() override;

private:
    void ResetHeader();
    void SetupDevelopment(const TeamDevelopmentDataContainer& development, bool animate);
    void SetupHeader(const TeamDevelopmentDataContainer& development, bool animate);
    void SetupPlayer(engine::SceneObject& column, const client_data::player::containers::PlayerDevelopmentDataContainer& player,
                     bool animate);
    void ShowAverage(int average);
    static engine::Routine AverageCount(IncreasedSkillsRewardDataController* self, int previousAverage, int previousStep,
                                        int previousSteps, int newAverage, int newStep);

    std::map<const engine::SceneObject*, toolkit::pools::ObjectPool> playerObjectPools_;
    std::map<const engine::SceneObject*, float> verticalGroupHeights_;
};

}  // namespace game::screens::rewards
