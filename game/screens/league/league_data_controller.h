#pragma once
// LeagueDataController: the league screen's controller. It shows one league
// group at a time (standings, the round's matches, the season's top players,
// the league's averages and its zone rewards), opens on the user's own
// league and group and pages through the ladder's leagues, a league's groups
// and its rounds. A season ended since the last visit first shows the
// season-end panel with the final placement and cash bonus.
//
// The standings colour their rows by zone with separators at the zone
// borders. Opened after a league match (the standing-change flag), the
// table first shows the user's row at its place before the match, then,
// after a wait, moves it to its place now, each row that crosses a zone
// border moving with it; every run holds the click blocker while it lasts.
//
// Every load replaces the state. A failed request group goes through the
// central status policy and changes nothing; without a league id and with an
// empty ladder nothing is requested and the page stays empty. Qualification
// leagues are not paged to. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/utilities/animation/tweener.h"
#include "game/toolkit/pools/object_pool.h"

namespace client_data::league {
class LeagueDataContainer;
class LeagueSeasonSummaryDataContainer;
}  // namespace client_data::league
namespace engine {
class Routine;
class Animator;
class Graphic;
class GroupVisibility;
class LayoutRect;
class LayoutSize;
class TextLabel;
}  // namespace engine
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::toolkit::scroll {
class ScrollSnap;
class VKDTargetScroll;
}  // namespace game::toolkit::scroll
namespace game::toolkit::toggles {
class PressReleasableAnimatedToggle;
class PressReleasableAnimatedToggleGroup;
}  // namespace game::toolkit::toggles
namespace game::views::league {
class LeagueEmblem;
class LeagueLeaderboardElement;
class LeaguePlacementReward;
}
namespace game::views::manager_level {
class ManagerLevelWidget;
}
namespace game::views::player {
class SkillContainer;
}

namespace game::screens::league {

class LeagueDataController final : public framework::core::controllers::DataController {
public:
    using Object = engine::Handle<engine::SceneObject>;
    using Text = engine::Handle<engine::TextLabel>;
    using Toggle = engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle>;

    static constexpr float closedHeight = 304.0F;
    static constexpr float openedHeight = 1948.0F;
    static constexpr const char* LEAVE_SEASON_REWARD_CLIP = "LeaveSeasonReward";
    // The placement change's timings (seconds) and sizes.
    static constexpr float LIST_CHANGE_PRE_DELAY = 2.0F;
    static constexpr float LIST_CHANGE_ENLARGE_SIZE = 1.1F;
    static constexpr float LIST_CHANGE_ENLARGE_DURATION = 0.1F;
    static constexpr float LIST_CHANGE_MOVE_DURATION = 0.3F;
    static constexpr float LIST_CHANGE_STAGGER_DURATION = 0.1F;
    static constexpr float LIST_CHANGE_WIGGLE_DURATION = 0.3F;
    static constexpr int LIST_CHANGE_WIGGLE_COUNT = 2;

    // The scene's settings.
    engine::Color promotionColor;
    engine::Color neutralColor;
    engine::Color demotionColor;
    std::vector<engine::Handle<engine::Graphic>> primaryColorGraphics;
    std::vector<engine::Handle<engine::Graphic>> secondaryColorGraphics;
    engine::Handle<engine::LayoutRect> rootContentContainer;
    engine::Handle<toolkit::gradient::GradientEffect> backgroundGradient;
    std::vector<engine::Handle<views::league::LeagueEmblem>> leagueEmblems;
    std::vector<engine::Handle<views::player::SkillContainer>> skillContainers;
    std::vector<engine::Handle<views::manager_level::ManagerLevelWidget>> managerLevelWidgets;
    Object myLeagueRoot;
    Object otherLeagueRoot;
    Object previousLeagueButton;
    Object nextLeagueButton;
    Text headerText;
    Text promotionRewardText;
    Object seasonRoot;
    Text seasonWinsText;
    Text seasonLossesText;
    Text seasonDrawsText;
    Text promotionExplanationText;
    engine::Handle<engine::Animator> leagueAnimationController;
    Object seasonEndPanel;
    Text seasonEndHeaderText;
    Text seasonEndSubHeaderText;
    Text seasonEndPlacementText;
    Text seasonEndRewardText;
    framework::utilities::animation::Tweener contentUpTweener;
    framework::utilities::animation::Tweener contentDownTweener;
    framework::utilities::animation::Tweener infoDialogContentAlphaTweener;
    framework::utilities::animation::Tweener infoDialogResizeTweener;
    engine::Handle<engine::LayoutSize> infoDialogLayout;
    engine::Handle<engine::GroupVisibility> infoDialogGroup;
    engine::Handle<engine::GroupVisibility> infoDialogContentGroup;
    engine::Handle<shell::pages::ContentPageRoot> infoDialogPageRoot;
    Object myPositionPage;
    Object tablePage;
    Object rewardPage;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup> tableToggleGroup;
    Toggle tableToggle;
    Toggle rewardToggle;
    Toggle statisticsToggle;
    Toggle roundMatchesToggle;
    engine::Handle<views::league::LeaguePlacementReward> promotionReward;
    engine::Handle<views::league::LeaguePlacementReward> neutralReward;
    engine::Handle<views::league::LeaguePlacementReward> demotionReward;
    Object clickBlocker;
    toolkit::pools::ObjectPool groupButtonPool;
    engine::Handle<toolkit::scroll::ScrollSnap> groupScrollSnap;
    toolkit::pools::ObjectPool roundButtonPool;
    engine::Handle<toolkit::scroll::ScrollSnap> roundScrollSnap;
    // The statistics page: MVPs, goal scorers, assists, goalkeepers.
    Object mvpRoot;
    Object goalscorerRoot;
    Object assistRoot;
    Object goalkeeperRoot;
    toolkit::pools::ObjectPool mvpPool;
    toolkit::pools::ObjectPool goalscorerPool;
    toolkit::pools::ObjectPool assistPool;
    toolkit::pools::ObjectPool goalkeeperPool;
    toolkit::pools::ObjectPool mvpSpacerPool;
    toolkit::pools::ObjectPool goalscorerSpacerPool;
    toolkit::pools::ObjectPool assistSpacerPool;
    toolkit::pools::ObjectPool goalkeeperSpacerPool;
    // The round-matches page.
    Text roundDateText;
    toolkit::pools::ObjectPool roundMatchPool;
    toolkit::pools::ObjectPool roundMatchSeparatorPool;
    // The standings: rows and zone separators share the table's vertical
    // stack, which sizes its children by their scale.
    Toggle standingsToggle;
    toolkit::pools::ObjectPool standingsRowPool;
    toolkit::pools::ObjectPool standingsSeparatorPool;
    engine::Handle<views::league::LeagueLeaderboardElement> myPositionElement;
    engine::Handle<toolkit::scroll::VKDTargetScroll> tableTargetScroll;
    // Rows moving between places are drawn under it, above the table.
    Object hoverParent;
    Object playerFromSpacer;
    Object playerToSpacer;
    Object promotionSeparatorFromSpacer;
    Object promotionSeparatorToSpacer;
    Object demotionSeparatorFromSpacer;
    Object demotionSeparatorToSpacer;

    LeagueDataController();
    ~LeagueDataController() override;

    // Bound to the scene's controls.
    void NextLeague() { SwapLeague(1); }
    void PreviousLeague() { SwapLeague(-1); }
    void LeaveSeasonReward();
    void OnInfoToggleChange();
    // Tween targets.
    void TweenRootContentContainerUp(float value);
    void TweenRootContentContainerDown(float value);
    void TweenInfoDialogAlpha(float value);
    void TweenInfoDialogContentAlpha(float value);
    void TweenInfoDialogHeight(float value);
    // The group and round bars' settled snaps.
    void SwitchGroup(std::int32_t group);
    void SwitchRound(std::int32_t round);

    // What is shown, for the screen's owner and tests.
    std::optional<std::string> CurrentLeagueID() const;
    std::int32_t CurrentLeagueGroup() const;
    std::int32_t CurrentLeagueRound() const;
    std::int32_t MyLeagueIndex() const;
    std::int32_t CurrentLeagueIndex() const;
    std::int32_t LeagueCount() const;
    bool ShowEndOfSeasonAnimation() const;
    bool MyEntryIsSetup() const;

    void RefreshLeagueVisuals();
    void RefreshStatsVisuals();
    void RefreshRoundMatchVisuals();
    void RefreshStandingVisuals();
    // The zone colour of a 0-based table index.
    engine::Color GetPlacementColor(std::int32_t index) const;
    // Numbers every row by its place in the table.
    void RefreshNumbers();
    // Moves the user's row from its place before the last match to its place now.
    void ShowPlacementChange();
    // The separators of the last table draw; empty when not drawn.
    Object PromotionSeparator() const;
    Object DemotionSeparator() const;
    // The wiggling row's turn about z in degrees, 0 at rest (the engine
    // draws no rotation; a turning effect reads it).
    float WiggleRotation() const;
    // The spacer's height scale at which it takes no room with the stack's spacing.
    static float HiddenScale(float spacing, float preferredHeight);

protected:
    void LoadContent() override;
    void SceneEnabled() override;
    void TransitionedTo() override;
    void TutorialStateRefreshed() override;
    void OnUpdate() override;

private:
    struct State;
    struct Shown {
        std::optional<std::string> league;
        std::int32_t group = 0;
        std::int32_t round = 0;
    };

    void SetDefault();
    void PoseSeasonReward(float normalizedTime);
    void SwapLeague(std::int32_t indexModifier);
    void PrepareSeasonEnd(const client_data::league::LeagueSeasonSummaryDataContainer& summary,
                          const std::shared_ptr<std::vector<client_data::league::LeagueDataContainer>>& leagues);
    // `failed` runs when the group fails.
    void RefreshLeagueData(std::function<void()> callback, std::function<void()> failed = {});
    void Show(const Shown& shown);
    void RefreshRoundMatchData(std::function<void()> callback);
    void RefreshGroupBar();
    void RefreshRoundBar();
    void RefreshHeader();
    void BlendGradients(float value);
    bool ShowsStandingChange() const;
    // The shown rows of the table, in child order.
    std::vector<engine::SceneObject*> StandingRows() const;
    void SetClickBlocker(bool on);

    static engine::Routine MovePlayerAnimation(engine::Handle<LeagueDataController> self, std::int32_t from,
                                               std::int32_t to);
    static engine::Routine AnimateSwitchPlacements(engine::Handle<LeagueDataController> self, Object target,
                                                   Object gotoElement, Object fromSpacer, Object toSpacer,
                                                   bool isPlayer, bool up);
    static engine::Routine AnimateNoPlacementChange(engine::Handle<LeagueDataController> self, Object target);

    std::unique_ptr<State> state_;
    // Raised on each load, so a late answer of an earlier load fills nothing.
    std::uint64_t load_ = 0;
};

}  // namespace game::screens::league
