/*
 * Builds the profile screen's object tree in code and gives the ProfileDataController handles to
 * the labels, containers and pools it fills later; no data is read here. Small helpers make a text
 * line, a column, or an inactive row template with its pool, and BuildProfileScene puts them
 * together from the header down to the past seasons. A row is wired once, on its template, while
 * the controller keeps just the pool. The root is inactive from its creation until the last
 * statement, so the wiring must be finished before that point.
 */
#include "game/screens/profile/profile_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/profile/profile_data_controller.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/league/league_emblem.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/player/simple/skill_container.h"
#include "game/views/profile/profile_trophies.h"
#include "game/views/profile/profile_views.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::profile {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using toolkit::pools::ChildHierarchyModifier;
using toolkit::pools::ObjectPool;

constexpr float kGap = 8.0F;
constexpr float kLine = 24.0F;
// A width of 360 less one gap on each side: 360 - 2 * 8 = 344. The viewport in BuildProfileScene
// takes off the same two gaps, so change both together.
constexpr float kWidth = 360.0F - 2.0F * kGap;

// Minimum and preferred height are the same, which leaves a stack short of room nothing to
// squeeze. The width is only a preference, so a narrower parent may give less.
void Size(SceneObject& object, float width, float height) {
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(width);
    size.SetMinHeight(height);
    size.SetPreferredHeight(height);
}

// A text line of a column.
engine::TextLabel& Line(SceneObject& column, std::string name, float width = kWidth) {
    SceneObject& object = column.CreateChild(std::move(name));
    LayoutRect::On(object);
    Size(object, width, kLine);
    auto& label = *object.AddComponent<engine::TextLabel>();
    // Text takes no hits, so a label inside a row does not catch a press meant for what lies under
    // it.
    label.SetHitTarget(false);
    return label;
}

// Unlike Line, a column sets no LayoutSize of its own: its extent is left to the stack and the
// children put in it.
SceneObject& Column(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    LayoutRect::On(object);
    object.AddComponent<engine::VerticalStack>()->SetSpacing(4.0F);
    return object;
}

// An inactive row template under `list` and its pool.
template <class View>
std::pair<ObjectPool, View&> Template(SceneObject& list, std::string name, float height) {
    // The template is itself a child of the list it serves, next to the rows the pool adds there.
    SceneObject& object = list.CreateChild(std::move(name));
    LayoutRect::On(object);
    Size(object, kWidth, height);
    auto& view = *object.AddComponent<View>();
    // Left active, the template would show as an extra blank row in its own list.
    object.SetActive(false);
    // The pool holds pointers to the template and the list, so both have to stay in the scene as
    // long as rows are taken. The view is returned as a reference to the template's own component:
    // callers finish wiring it after the pool exists, which works because no row is requested
    // while the scene is being built.
    return {ObjectPool(&object, &list, 0, ChildHierarchyModifier::ORDERED), view};
}

// Used for the regular and the external trophies alike, each list with its own template and pool.
// A row is 3 * 24 = 72 high: one line each for name, description and amount. The amount has its
// own container, so it can be switched off without touching the other two lines.
ObjectPool TrophyList(SceneObject& list) {
    auto [pool, trophy] = Template<views::profile::ProfileTrophy>(list, "TrophyTemplate", 3.0F * kLine);
    SceneObject& object = trophy.Object();
    object.AddComponent<engine::VerticalStack>();
    trophy.nameText = Line(object, "Name");
    trophy.descriptionText = Line(object, "Description");
    SceneObject& amount = Column(object, "Amount");
    trophy.amountContainer = amount;
    trophy.amountText = Line(amount, "Text");
    // A structured binding is not moved implicitly on return, so without std::move this would ask
    // for a copy of the pool. The two history blocks in BuildProfileScene move theirs for the same
    // reason.
    return std::move(pool);
}

ObjectPool PlayerList(SceneObject& column, std::string name) {
    SceneObject& list = Column(column, std::move(name));
    auto [pool, player] = Template<views::profile::ProfilePlayer>(list, "PlayerTemplate", kLine);
    SceneObject& object = player.Object();
    // The whole row opens the player.
    auto& button = *object.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    (void)button;
    // A white fill at 8 % opacity marks out the row. The label on top takes no hits, which leaves
    // the press to the row and its button.
    object.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.08F});
    SceneObject& text = object.CreateChild("Name");
    LayoutRect::On(text).FillParent();
    // Built by hand instead of with Line: the row has no stack to place a line, so the text
    // stretches over the whole row.
    auto& label = *text.AddComponent<engine::TextLabel>();
    label.SetHitTarget(false);
    player.playerNameText = label;
    return std::move(pool);
}

}  // namespace

void BuildProfileScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<ProfileDataController>();

    SceneObject& viewport = root.CreateChild("Profile");
    LayoutRect& viewportRect = LayoutRect::On(viewport);
    viewportRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    // The anchors stretch the viewport over the root, and the delta takes 16 off each axis. On a
    // root 360 wide that leaves 344, equal to kWidth.
    viewportRect.SetSizeDelta({-2.0F * kGap, -2.0F * kGap});
    viewport.AddComponent<engine::ClipRect>();
    SceneObject& content = viewport.CreateChild("Content");
    LayoutRect& contentRect = LayoutRect::On(content);
    // Both anchors and the pivot lie on the viewport's top edge, so the content grows downwards
    // and the header keeps its place when rows are added. The anchors span the full width, so the
    // zero delta makes the content as wide as the viewport.
    contentRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    contentRect.SetPivot({0.5F, 1.0F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    content.AddComponent<engine::VerticalStack>()->SetSpacing(kGap);
    auto& scroll = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    scroll.content = contentRect;

    SceneObject& header = Column(content, "Header");
    SceneObject& emblem = header.CreateChild("TeamEmblem");
    LayoutRect::On(emblem);
    Size(emblem, 64.0F, 64.0F);
    controller.teamEmblem = *emblem.AddComponent<views::team::TeamEmblem>();
    controller.teamNameText = Line(header, "TeamName");
    controller.nationalityManagerNameText = Line(header, "NationalityManagerName");
    SceneObject& skill = header.CreateChild("Skill");
    LayoutRect::On(skill);
    Size(skill, 80.0F, kLine);
    auto& skillContainer = *skill.AddComponent<views::player::SkillContainer>();
    // The container and its label sit on one object, so no child is needed for the skill text.
    skillContainer.averageSkillText = *skill.AddComponent<engine::TextLabel>();
    controller.skillContainer = skillContainer;
    controller.leagueText = Line(header, "League");
    controller.foundedText = Line(header, "Founded");

    SceneObject& records = Column(content, "Records");
    controller.biggestWinText = Line(records, "BiggestWin");
    controller.biggestCrowdText = Line(records, "BiggestCrowd");
    controller.challengesWonText = Line(records, "ChallengesWon");
    controller.leagueGamesWonText = Line(records, "LeagueGamesWon");
    controller.biggestWinStreakText = Line(records, "BiggestWinStreak");
    controller.completedMissionsText = Line(records, "CompletedMissions");

    SceneObject& level = Column(content, "ManagerLevel");
    SceneObject& widget = level.CreateChild("Widget");
    LayoutRect::On(widget);
    Size(widget, 48.0F, 48.0F);
    auto& managerLevel = *widget.AddComponent<views::manager_level::ManagerLevelWidget>();
    SceneObject& levelText = widget.CreateChild("Level");
    LayoutRect::On(levelText).FillParent();
    managerLevel.managerLevelText = *levelText.AddComponent<engine::TextLabel>();
    controller.managerLevelWidget = managerLevel;
    controller.managerLevelExperienceText = Line(level, "Experience");

    // The total has a column apart from the trophy list, so either can be hidden while the other
    // stays.
    SceneObject& trophyAmount = Column(content, "TrophyAmount");
    controller.trophyAmountContainer = trophyAmount;
    controller.trophyAmountText = Line(trophyAmount, "Text");
    SceneObject& trophies = Column(content, "Trophies");
    controller.trophyContainer = trophies;
    controller.trophyObjectPool = TrophyList(trophies);

    SceneObject& digital = Column(content, "DigitalCollection");
    controller.digitalCollectionContainer = digital;
    controller.externalAmountText = Line(digital, "ExternalAmount");
    // Tokens and external trophies both hang under the digital collection: deactivating that one
    // container hides them together, whatever their own state.
    SceneObject& tokens = Column(digital, "Tokens");
    auto& profileTokens = *tokens.AddComponent<views::profile::ProfileTokens>();
    profileTokens.headerText = Line(tokens, "Header");
    profileTokens.descriptionText = Line(tokens, "Description");
    SceneObject& tokenAmount = Column(tokens, "Amount");
    profileTokens.amountRoot = tokenAmount;
    profileTokens.amountText = Line(tokenAmount, "Text");
    controller.profileTokens = profileTokens;
    controller.externalTrophyObjectPool = TrophyList(Column(digital, "ExternalTrophies"));

    controller.forwardsObjectPool = PlayerList(content, "Forwards");
    controller.midfieldersObjectPool = PlayerList(content, "Midfielders");
    controller.defendersObjectPool = PlayerList(content, "Defenders");
    controller.goalkeepersObjectPool = PlayerList(content, "Goalkeepers");

    SceneObject& matches = Column(content, "Matches");
    {
        // The block keeps the names pool and object local, so the season rows below can use them
        // again.
        auto [pool, match] = Template<views::profile::MatchHistoryObject>(matches, "MatchTemplate", kLine);
        SceneObject& object = match.Object();
        object.AddComponent<engine::HorizontalStack>()->SetSpacing(4.0F);
        match.homeTeamNameText = Line(object, "HomeTeamName", 110.0F);
        match.homeScoreText = Line(object, "HomeScore", 24.0F);
        match.awayScoreText = Line(object, "AwayScore", 24.0F);
        match.awayTeamNameText = Line(object, "AwayTeamName", 110.0F);
        match.dateText = Line(object, "Date", 70.0F);
        controller.matchHistoryObjectObjectPool = std::move(pool);
    }

    // The running season is one fixed view, not a pooled row. Its outer container is what gets
    // hidden for a club that plays in no league.
    SceneObject& inProgress = Column(content, "SeasonInProgress");
    controller.seasonHistoryInProgressContainer = inProgress;
    SceneObject& season = Column(inProgress, "Season");
    auto& current = *season.AddComponent<views::profile::SeasonHistoryObjectInProgress>();
    current.positionText = Line(season, "Position");
    controller.seasonHistoryObjectInProgress = current;
    SceneObject& seasons = Column(content, "Seasons");
    {
        auto [pool, past] = Template<views::profile::SeasonHistoryObject>(seasons, "SeasonTemplate", kLine);
        SceneObject& object = past.Object();
        // The columns need 140 + 40 + 60 plus two gaps of 4, so 248 of the row's 344.
        object.AddComponent<engine::HorizontalStack>()->SetSpacing(4.0F);
        past.leagueNameText = Line(object, "LeagueName", 140.0F);
        past.positionText = Line(object, "Position", 40.0F);
        past.pointsAmountText = Line(object, "Points", 60.0F);
        controller.seasonHistoryObjectObjectPool = std::move(pool);
    }
    // Has to stay the last statement: a handle assigned after it could still be unset when the
    // controller first loads.
    root.SetActive(true);
}

}  // namespace game::screens::profile
