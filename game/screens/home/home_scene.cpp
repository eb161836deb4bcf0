/*
 * Builds the home screen's object tree in one pass and gives the controller handles to the parts
 * it will fill. The root is created inactive, the widgets are added under it with their own labels
 * wired, and activating the root is the last step, so the controller starts with its handles in
 * place. No data is requested here: parts that depend on an answer, such as the upcoming match,
 * the season panel and the qualification button, begin hidden. The one action wired here is the
 * qualification button's press, which goes back to the controller.
 */
#include "game/screens/home/home_scene.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "engine/scene/group_visibility.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/home_tickets/home_ticket_data_controller.h"
#include "game/screens/account/home_tickets/home_ticket_scene.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/screens/home/home_data_controller.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/challenge/play_challenge_widget.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/home/upcoming_match_opponent_lineup.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/match/upcoming/upcoming_match_widgets.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/profile/profile_views.h"
#include "game/views/league/league_button_widget.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/formation/compact_lineup_board.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/season_pass/season_pass_views.h"

namespace game::screens::home {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using Controller = HomeDataController;

// The qualification button's minimum and preferred height. The pitch height below writes out its
// own 44, so changing this value leaves the pitch as it is.
constexpr float kRowHeight = 44.0F;
// Seven rows of slots: five lines, the goalkeeper and the bench.
constexpr float kPitchHeight = 7.0F * 44.0F;
// Bench players get no token, but their slots keep them off the log.
constexpr std::int32_t kBenchSlots = 5;

// Adds a child that stacks its own children vertically, 4 units apart and stretched to its width.
// It returns the object rather than the stack, so the caller can put a widget on it, hide it or
// nest further columns.
SceneObject& Column(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& column = *object.AddComponent<engine::VerticalStack>();
    column.SetSpacing(4.0F);
    column.SetExpandsChildWidth(true);
    return object;
}

// Returns the label component, not its object, so a call can be wrapped straight into a TextLabel
// handle. The label is given no text here; whoever holds the handle fills it.
engine::TextLabel& Text(SceneObject& parent, std::string name) {
    return *parent.CreateChild(std::move(name)).AddComponent<engine::TextLabel>();
}

}  // namespace

// Each section follows the same order: create the object, add its component, wire that component's
// own labels, then store a handle in the controller. A new widget has to be wired before the root
// is activated at the end.
void BuildHomeScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    // Added while the root is inactive. The reference is used down to the last section, which
    // binds the button to it.
    auto& controller = *root.AddComponent<Controller>();

    // Created before the content column, so it comes first among the root's children. The image
    // sits on the same object as the arena component.
    SceneObject& background = root.CreateChild("ArenaLevelBackground");
    LayoutRect::On(background).FillParent();
    background.AddComponent<engine::Image>();
    controller.arenaLevelBackground =
        Handle<views::facilities::ArenaLevelBackground>(*background.AddComponent<views::facilities::ArenaLevelBackground>());

    SceneObject& content = Column(root, "Content");
    LayoutRect::On(content).FillParent();
    // Wraps the profile button alone, so the controller can address this part without touching the
    // rows that follow.
    SceneObject& teamHighlight = Column(content, "TeamHighlightRoot");
    controller.teamHighlightRoot = Controller::Object(teamHighlight);
    SceneObject& profileObject = Column(teamHighlight, "ProfileButtonWidget");
    auto& profile = *profileObject.AddComponent<views::profile::ProfileButtonWidget>();
    profile.teamNameText = Handle<engine::TextLabel>(Text(profileObject, "TeamNameText"));
    profile.teamAverageText = Handle<engine::TextLabel>(Text(profileObject, "TeamAverageText"));
    profile.trophiesText = Handle<engine::TextLabel>(Text(profileObject, "TrophiesText"));
    // The text is a child of this hidden object, so showing or hiding the object takes the text
    // with it.
    SceneObject& externalItems = Column(profileObject, "ExternalItems");
    externalItems.SetActive(false);
    profile.externalItemsRoot = Handle<SceneObject>(externalItems);
    profile.externalItemsText = Handle<engine::TextLabel>(Text(externalItems, "Text"));
    controller.profileButtonWidget = Handle<views::profile::ProfileButtonWidget>(profile);

    // The controller gets two handles: one to the whole row, one to the bar inside it. The bar can
    // thus be filled separately from showing or hiding the row.
    SceneObject& preparationRoot = Column(content, "PreparationBarRoot");
    controller.preparationBarRoot = Controller::Object(preparationRoot);
    SceneObject& preparationObject = preparationRoot.CreateChild("PreparationBar");
    auto& preparation = *preparationObject.AddComponent<toolkit::progress::PreparationBar>();
    preparation.text = Handle<engine::TextLabel>(Text(preparationObject, "Text"));
    controller.preparationBar = Handle<toolkit::progress::PreparationBar>(preparation);

    SceneObject& seasonPassObject = Column(content, "SeasonPassWidget");
    auto& seasonPass = *seasonPassObject.AddComponent<views::season_pass::SeasonPassButtonWidget>();
    SceneObject& claim = seasonPassObject.CreateChild("ClaimContainer");
    claim.SetActive(false);
    seasonPass.claimContainer = Handle<SceneObject>(claim);
    controller.seasonPassWidget = Handle<views::season_pass::SeasonPassButtonWidget>(seasonPass);
    // One object serves as both the button and the carrier of the challenge widget, so
    // deactivating challengeButton hides the title too.
    SceneObject& challengeObject = Column(content, "ChallengeButton");
    controller.challengeButton = Controller::Object(challengeObject);
    auto& challenge = *challengeObject.AddComponent<views::challenge::PlayChallengeWidget>();
    challenge.titleText = Handle<engine::TextLabel>(Text(challengeObject, "TitleText"));
    controller.playChallengeWidget = Handle<views::challenge::PlayChallengeWidget>(challenge);

    SceneObject& missions = Column(content, "MissionsButton");
    controller.missionsButton = Controller::Object(missions);
    // A child of the missions button, so it disappears whenever that button is hidden.
    SceneObject& levelObject = missions.CreateChild("ManagerLevelWidget");
    auto& level = *levelObject.AddComponent<views::manager_level::ManagerLevelWidget>();
    level.managerLevelText = Handle<engine::TextLabel>(Text(levelObject, "LevelText"));
    controller.managerLevelWidget = Handle<views::manager_level::ManagerLevelWidget>(level);
    SceneObject& gradient = missions.CreateChild("ClaimGradient");
    gradient.AddComponent<engine::Image>();
    gradient.SetActive(false);
    controller.missionsClaimGradient = Controller::Object(gradient);
    controller.missionsAccomplishedText = Handle<engine::TextLabel>(Text(missions, "AccomplishedText"));
    // Copies the handle set on the line before, so the two must stay in this order; otherwise the
    // list would hold an empty handle. Another label that should change colour with the missions
    // state has to be added to this list.
    controller.missionsTexts = {controller.missionsAccomplishedText};
    controller.missionsTextColor = engine::Color{1.0F, 1.0F, 1.0F, 1.0F};
    controller.missionsTextClaimableColor = engine::Color{1.0F, 0.85F, 0.2F, 1.0F};

    // Holds the upcoming match, the ticket carousel and the next season's panel, so all three can
    // be hidden through one handle. It starts shown, while its counterpart for the qualification
    // claim starts hidden.
    SceneObject& regular = Column(content, "RegularContent");
    controller.regularContentContainer = Controller::Object(regular);
    SceneObject& matchObject = Column(regular, "UpcomingMatchWidget");
    matchObject.SetActive(false);
    auto& match = *matchObject.AddComponent<views::home::UpcomingMatchWidget>();
    match.homeAwayText = Handle<engine::TextLabel>(Text(matchObject, "HomeAwayText"));
    // The pre-match chat with the opponent: its menu and the two bubbles.
    SceneObject& chatObject = matchObject.CreateChild("Chat");
    auto& chat = *chatObject.AddComponent<views::match::upcoming::UpcomingMatchChatMenu>();
    SceneObject& menu = chatObject.CreateChild("Menu");
    menu.SetActive(false);
    chat.menuParent = Handle<SceneObject>(menu);
    // As with the opponent's bubble below, the label lives inside the hidden bubble, so an unsent
    // message shows neither frame nor text.
    SceneObject& userBubble = chatObject.CreateChild("UserMessage");
    userBubble.SetActive(false);
    chat.userMessage = Handle<SceneObject>(userBubble);
    chat.userMessageText = Handle<engine::TextLabel>(Text(userBubble, "Text"));
    SceneObject& opponentBubble = chatObject.CreateChild("OpponentMessage");
    opponentBubble.SetActive(false);
    chat.opponentMessage = Handle<SceneObject>(opponentBubble);
    chat.opponentMessageText = Handle<engine::TextLabel>(Text(opponentBubble, "Text"));
    // Labels are added in index order, so buttonTexts[0] is "Message0" and the last is
    // MESSAGE_COUNT - 1. Taking the bound from the chat menu keeps the number of labels equal to
    // the number of messages it declares.
    for (std::size_t i = 0; i < views::match::upcoming::UpcomingMatchChatMenu::MESSAGE_COUNT; ++i) {
        chat.buttonTexts.emplace_back(Text(menu, "Message" + std::to_string(i)));
    }
    // The match widget holds the chat through its interface, so the concrete menu type is needed
    // only here.
    match.upcomingMatchChat = Handle<views::home::IUpcomingMatchChat>(chat);
    // The flare and the glow both start hidden and are separate handles, so the controller can
    // show either one. As children of the match widget they also vanish with it.
    SceneObject& flare = matchObject.CreateChild("EmblemFlare");
    flare.AddComponent<engine::Image>();
    flare.SetActive(false);
    controller.upcomingMatchEmblemFlare = Controller::Object(flare);
    SceneObject& glow = matchObject.CreateChild("EmblemGlow");
    glow.AddComponent<engine::Image>();
    glow.SetActive(false);
    controller.upcomingMatchEmblemGlow = Controller::Object(glow);
    // The analysed opponent's eleven on a small pitch, hidden until set up;
    // the column collapses while it is.
    SceneObject& lineupObject = Column(matchObject, "OpponentLineup");
    auto& lineup = *lineupObject.AddComponent<views::home::UpcomingMatchOpponentLineup>();
    auto& pitch = views::team::formation::AddCompactLineupBoard(lineupObject, {0.0F, 0.0F}, {1.0F, 1.0F}, kBenchSlots);
    auto& pitchSize = *pitch.Object().AddComponent<engine::LayoutSize>();
    // Both heights are 7 × 44 = 308, so the column is asked to reserve the same room for the pitch
    // whether space is tight or not.
    pitchSize.SetMinHeight(kPitchHeight);
    pitchSize.SetPreferredHeight(kPitchHeight);
    lineup.playerFormationRoot = Handle<views::team::formation::PlayerFormationRoot>(pitch);
    // One template token is made here, next to the board; no token for an individual player is
    // built in this function.
    lineup.draggablePlayerTemplate = Handle<SceneObject>(views::team::formation::AddCompactTokenTemplate(lineupObject));
    controller.upcomingMatchOpponentLineup = Handle<views::home::UpcomingMatchOpponentLineup>(lineup);
    controller.upcomingMatchWidget = Handle<views::home::UpcomingMatchWidget>(match);
    // The ticket carousel: page 0 lies over the upcoming-match widget, whose
    // group fades while a ticket page shows.
    auto& fade = *matchObject.AddComponent<engine::GroupVisibility>();
    // Needs the regular content and the match widget's visibility group to exist already, so it
    // comes after both. The controller keeps just the scroll snap from the result.
    auto& tickets = account::home_tickets::AddHomeTicketCarousel(root, regular, fade);
    controller.ticketContainer = tickets.ticketScrollSnap;
    // Starts hidden like the match widget, so neither shows before the controller has decided
    // between a match and the break between seasons.
    SceneObject& seasonObject = Column(regular, "UpcomingSeasonWidget");
    seasonObject.SetActive(false);
    controller.upcomingSeasonWidget =
        Handle<views::home::UpcomingSeasonWidget>(*seasonObject.AddComponent<views::home::UpcomingSeasonWidget>());

    // Created empty and hidden; this function adds nothing to it beyond the column layout.
    SceneObject& claimContent = Column(content, "QualificationClaimContent");
    claimContent.SetActive(false);
    controller.qualificationClaimContentContainer = Controller::Object(claimContent);
    // Left active, unlike the qualification button below. The two are alternatives, so this is the
    // one that stands until the controller decides otherwise.
    SceneObject& leagueObject = Column(content, "LeagueWidget");
    auto& league = *leagueObject.AddComponent<views::league::LeagueButtonWidget>();
    league.leagueNameText = Handle<engine::TextLabel>(Text(leagueObject, "LeagueNameText"));
    league.positionText = Handle<engine::TextLabel>(Text(leagueObject, "PositionText"));
    league.pointsText = Handle<engine::TextLabel>(Text(leagueObject, "PointsText"));
    controller.leagueWidget = Handle<views::league::LeagueButtonWidget>(league);

    // The caption is empty because the header and description labels added below carry the
    // button's text.
    auto* playButton = toolkit::buttons::BuildGenericRoundedButton(content, "QualificationPlayButton", "");
    SceneObject& play = playButton->Object();
    auto& playSize = *play.AddComponent<engine::LayoutSize>();
    playSize.SetMinHeight(kRowHeight);
    playSize.SetPreferredHeight(kRowHeight);
    play.SetActive(false);
    controller.qualificationPlayButton = Controller::Object(play);
    controller.qualificationPlayButtonHeaderText = Handle<engine::TextLabel>(Text(play, "HeaderText"));
    controller.qualificationPlayButtonDescriptionText = Handle<engine::TextLabel>(Text(play, "DescriptionText"));
    SceneObject& emblemObject = play.CreateChild("LeagueEmblem");
    controller.qualificationLeagueEmblem =
        Handle<views::league::LeagueEmblem>(*emblemObject.AddComponent<views::league::LeagueEmblem>());
    // Captures a handle instead of the reference: if the controller is gone when the press
    // arrives, Get() gives null and the press does nothing. What a press does is decided by the
    // controller at that moment, so this binding need not change between playing and claiming.
    playButton->buttonCallback.Add([self = Handle<Controller>(controller)] {
        if (Controller* live = self.Get()) live->PressQualificationButton();
    });

    // Must stay last. Activation lets the controller wake, and a handle assigned after this line
    // could be missing when it first reads its settings.
    root.SetActive(true);
}

}  // namespace game::screens::home
