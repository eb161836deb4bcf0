/*
 * Builds the object tree of a home ticket and wires the ticket's view to it. BuildTicketTemplate
 * makes and sizes the root, lays the click-anywhere button on it, lets BuildKind attach the view
 * class of the kind with its own parts, and then adds the two smaller buttons. The helpers ahead
 * of BuildKind create named children and hand them back or store them, so that the view's handles
 * point into the same tree. Positions are pairs of corners between 0 and 1 within the parent. No
 * ticket data is read here; the views are wired but not filled.
 */
#include "game/views/tickets/ticket_templates.h"

#include <array>

#include "engine/layout/layout_rect.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/template_parts.h"
#include "game/views/tickets/home_tickets.h"

namespace game::views::tickets {

namespace {

using cards::AddImage;
using cards::AddText;
using cards::Part;
using engine::Handle;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;
using Kind = HomeTicketKind;

// One size for every label made through Text, the timers and cost texts included, so a change here
// shows on all ticket kinds.
constexpr float TEXT_SIZE = 36.0F;

// Fixes the text size, so that a caller gives just a name and two corners. The result is assigned
// straight to a handle of the view.
TextLabel& Text(SceneObject& root, const char* name, Vector2 min, Vector2 max) {
    return AddText(root, name, min, max, TEXT_SIZE);
}

// The image and the button go on one object, so the given name leads to both. No caption is made;
// the button has no child of its own.
engine::Button& AddButton(SceneObject& root, const char* name, Vector2 min, Vector2 max) {
    SceneObject& object = Part(root, name, min, max);
    object.AddComponent<engine::Image>();
    return *object.AddComponent<engine::Button>();
}

// The range is 0 to 100, not 0 to 1: a value of 25 stands a quarter of the way along. Code that
// sets these bars must scale to that range.
engine::Slider& AddSlider(SceneObject& root, const char* name, Vector2 min, Vector2 max) {
    SceneObject& object = Part(root, name, min, max);
    auto& slider = *object.AddComponent<engine::Slider>();
    slider.SetMinValue(0.0F);
    slider.SetMaxValue(100.0F);
    // The fill is a child that covers the whole slider object. The slider gets the address of that
    // child's own layout rectangle, so the fill must stay in the tree for as long as the slider
    // uses it.
    slider.SetFillRect(&engine::LayoutRect::On(AddImage(object, "Fill", {0.0F, 0.0F}, {1.0F, 1.0F}).Object()));
    return slider;
}

// Puts the timer on the label's own object rather than on a child, so one name finds both the text
// and the timer.
toolkit::timer_display::TimerDisplay& AddTimer(SceneObject& root, const char* name, Vector2 min, Vector2 max) {
    TextLabel& text = Text(root, name, min, max);
    auto& timer = *text.Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    // Tells the timer which label to write to; here it is the one on its own object.
    timer.TextElement = text;
    return timer;
}

// Name and place are fixed, which lets AddPlayerBlock and the scout signing kind share it. Both
// images cover the whole jersey, with externalImage made after kitImage, so their order matters
// where they overlap.
team::TeamJersey& AddJersey(SceneObject& root) {
    SceneObject& object = Part(root, "jersey", {0.05F, 0.3F}, {0.3F, 0.8F});
    auto& jersey = *object.AddComponent<team::TeamJersey>();
    jersey.kitImage = AddImage(object, "kitImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    jersey.externalImage = AddImage(object, "externalImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    return jersey;
}

void AddPlayerBlock(SceneObject& root, PlayerTicketBase& view, bool rolesText) {
    view.jersey = AddJersey(root);
    view.nameText = Text(root, "nameText", {0.35F, 0.7F}, {0.95F, 0.8F});
    view.playerStarValueText = Text(root, "playerStarValueText", {0.35F, 0.6F}, {0.6F, 0.7F});
    view.playerFlagText = Text(root, "playerFlagText", {0.6F, 0.6F}, {0.75F, 0.7F});
    // Just one of the two role handles is set; the other stays as the view's constructor left it.
    // The object's name is chosen by the same flag, so that field and name agree.
    Handle<TextLabel>& role = rolesText ? view.playerRolesText : view.playerRoleText;
    role = Text(root, rolesText ? "playerRolesText" : "playerRoleText", {0.75F, 0.6F}, {0.95F, 0.7F});
}

// The header, level and image of a facility kind, under their kind's names.
struct FacilityNames {
    // Callers fill this by position, in the order image, header, level. All three have the same
    // type, so two swapped names would still compile and would only show up when an object is
    // looked up by name.
    const char* image;
    const char* header;
    const char* level;
};

// Pointers to members let one body serve six view classes whose fields have different names. The
// header, for instance, lands in arenaTypeText, upgradeText or headerText. Nothing ties a member
// to its name string, so each caller must pass the pair that belongs together.
template <class View>
void AddFacility(SceneObject& root, View& view, Handle<engine::Image> View::*image, Handle<TextLabel> View::*header,
                 Handle<TextLabel> View::*level, FacilityNames names) {
    view.*image = AddImage(root, names.image, {0.05F, 0.3F}, {0.45F, 0.8F});
    view.*header = Text(root, names.header, {0.5F, 0.7F}, {0.95F, 0.8F});
    view.*level = Text(root, names.level, {0.5F, 0.6F}, {0.95F, 0.7F});
}

// Stacks bar, timer and cost without gaps: 0.45 to 0.5, 0.35 to 0.45 and 0.25 to 0.35. Bar and
// timer differ in name between the views and come in as member pointers, while the cost is written
// to coinCostText directly, so a view without that field does not compile.
template <class View>
void AddTimedBlock(SceneObject& root, View& view, Handle<engine::Slider> View::*bar,
                   Handle<toolkit::timer_display::TimerDisplay> View::*timer, const char* barName,
                   const char* timerName) {
    view.*bar = AddSlider(root, barName, {0.5F, 0.45F}, {0.95F, 0.5F});
    view.*timer = AddTimer(root, timerName, {0.5F, 0.35F}, {0.95F, 0.45F});
    view.coinCostText = Text(root, "coinCostText", {0.5F, 0.25F}, {0.95F, 0.35F});
}

// The injury, energy and morale kinds all use this one tiny healing card. The cast is to a
// reference, so a template of another class raises std::bad_cast here instead of leaving the view
// with a wrong card.
cards::BoosterInventoryCard& AddBoosterCard(SceneObject& root) {
    cards::InventoryCardBase* card =
        cards::BuildCardTemplate(root, "cardReference", cards::InventoryCardType::HEALING, cards::TemplateType::TINY);
    return dynamic_cast<cards::BoosterInventoryCard&>(*card);
}

// Cost texts sit in a holder that the sold kind hides.
TextLabel& AddCost(SceneObject& root) {
    // The label fills the holder and is its child, so it lies one level deeper than the other
    // texts and vanishes together with the holder.
    SceneObject& holder = Part(root, "cost", {0.35F, 0.4F}, {0.95F, 0.5F});
    return Text(holder, "costText", {0.0F, 0.0F}, {1.0F, 1.0F});
}

// The view goes on the ticket's root itself, not on a child, whatever the kind.
template <class View>
View& AddView(SceneObject& root) {
    return *root.AddComponent<View>();
}

// Each case attaches its view and then fills the fields of that class; the fields common to all
// tickets are left to BuildTicketTemplate. There is no default case, so a compiler that checks
// enum switches can point out a new kind that was not added here.
HomeTicketBase& BuildKind(SceneObject& root, Kind kind) {
    switch (kind) {
        case Kind::ACADEMY_EMPTY_SLOTS: {
            auto& view = AddView<AcademyEmptySlots>(root);
            view.facilityImage = AddImage(root, "facilityImage", {0.05F, 0.3F}, {0.45F, 0.8F});
            view.emptySlotsText = Text(root, "emptySlotsText", {0.5F, 0.6F}, {0.95F, 0.7F});
            return view;
        }
        case Kind::ARENA_UPGRADE_FINISHED: {
            auto& view = AddView<ArenaUpgradeFinished>(root);
            using V = ArenaUpgradeFinished;
            AddFacility(root, view, &V::arenaImage, &V::arenaTypeText, &V::arenaLevelText,
                        {"arenaImage", "arenaTypeText", "arenaLevelText"});
            return view;
        }
        case Kind::ARENA_UPGRADE_IN_PROGRESS: {
            auto& view = AddView<ArenaUpgradeInProgress>(root);
            using V = ArenaUpgradeInProgress;
            AddFacility(root, view, &V::arenaImage, &V::arenaTypeText, &V::arenaLevelText,
                        {"arenaImage", "arenaTypeText", "arenaLevelText"});
            AddTimedBlock(root, view, &V::upgradeProgressBar, &V::upgradeTimer, "upgradeProgressBar", "upgradeTimer");
            return view;
        }
        case Kind::ARENA_UPGRADE_PROMPT: {
            auto& view = AddView<ArenaUpgradePrompt>(root);
            using V = ArenaUpgradePrompt;
            // The prompt has no arenaTypeText in the header's place; the header text goes to
            // upgradeText.
            AddFacility(root, view, &V::arenaImage, &V::upgradeText, &V::arenaLevelText,
                        {"arenaImage", "upgradeText", "arenaLevelText"});
            return view;
        }
        case Kind::AUCTION_PLAYER_OUTBID: {
            auto& view = AddView<AuctionPlayerOutbid>(root);
            AddPlayerBlock(root, view, true);
            view.costText = AddCost(root);
            return view;
        }
        case Kind::AUCTION_PLAYER_SOLD: {
            auto& view = AddView<AuctionPlayerSold>(root);
            AddPlayerBlock(root, view, true);
            view.costText = AddCost(root);
            return view;
        }
        case Kind::AUCTION_PLAYER_WON: {
            auto& view = AddView<AuctionPlayerWon>(root);
            AddPlayerBlock(root, view, true);
            view.costText = AddCost(root);
            return view;
        }
        case Kind::FACILITY_UPGRADE_FINISHED: {
            auto& view = AddView<FacilityUpgradeFinished>(root);
            using V = FacilityUpgradeFinished;
            // The level field of this class is called arenaLevelText, while the other two facility
            // kinds call it facilityLevelText. The object's name follows the field.
            AddFacility(root, view, &V::facilityImage, &V::headerText, &V::arenaLevelText,
                        {"facilityImage", "headerText", "arenaLevelText"});
            return view;
        }
        case Kind::FACILITY_UPGRADE_IN_PROGRESS: {
            auto& view = AddView<FacilityUpgradeInProgress>(root);
            using V = FacilityUpgradeInProgress;
            AddFacility(root, view, &V::facilityImage, &V::headerText, &V::facilityLevelText,
                        {"facilityImage", "headerText", "facilityLevelText"});
            AddTimedBlock(root, view, &V::upgradeProgressBar, &V::upgradeTimer, "upgradeProgressBar", "upgradeTimer");
            return view;
        }
        case Kind::FACILITY_UPGRADE_PROMPT: {
            auto& view = AddView<FacilityUpgradePrompt>(root);
            using V = FacilityUpgradePrompt;
            AddFacility(root, view, &V::facilityImage, &V::headerText, &V::facilityLevelText,
                        {"facilityImage", "headerText", "facilityLevelText"});
            return view;
        }
        case Kind::INDIVIDUAL_TRAINING_PROMPT: {
            auto& view = AddView<IndividualTrainingPrompt>(root);
            view.trainingImage = AddImage(root, "trainingImage", {0.05F, 0.3F}, {0.45F, 0.8F});
            view.nameText = Text(root, "nameText", {0.5F, 0.6F}, {0.95F, 0.7F});
            return view;
        }
        case Kind::LAST_LEAGUE_MATCH: {
            auto& view = AddView<LastLeagueMatch>(root);
            SceneObject& emblem = Part(root, "opponentEmblem", {0.05F, 0.3F}, {0.35F, 0.8F});
            // The emblem is a view of its own on a child object: its parts are children of the
            // emblem, and the ticket keeps one handle to the whole. The symbol is inset to 0.2 to
            // 0.8 on both axes, and the team name takes the strip from 0 to 0.2.
            auto& large = *emblem.AddComponent<team::TeamEmblemLarge>();
            large.backgroundImage = AddImage(emblem, "backgroundImage", {0.0F, 0.0F}, {1.0F, 1.0F});
            large.borderImage = AddImage(emblem, "borderImage", {0.0F, 0.0F}, {1.0F, 1.0F});
            large.symbolImage = AddImage(emblem, "symbolImage", {0.2F, 0.2F}, {0.8F, 0.8F});
            large.teamNameText = Text(emblem, "teamNameText", {0.0F, 0.0F}, {1.0F, 0.2F});
            view.opponentEmblem = large;
            view.resultText = Text(root, "resultText", {0.4F, 0.7F}, {0.95F, 0.8F});
            view.scoreText = Text(root, "scoreText", {0.4F, 0.55F}, {0.95F, 0.7F});
            view.roundText = Text(root, "roundText", {0.4F, 0.45F}, {0.95F, 0.55F});
            return view;
        }
        case Kind::PLAYER_ANALYSIS_FINISHED: {
            auto& view = AddView<PlayerAnalysisFinished>(root);
            AddPlayerBlock(root, view, false);
            // In this kind analysisProgressBar is a segmented bar that wraps a slider child; in
            // the in-progress kind the object of that name is the slider itself. Lookups by name
            // must allow for the difference.
            SceneObject& bar = Part(root, "analysisProgressBar", {0.35F, 0.45F}, {0.95F, 0.5F});
            engine::Slider& slider = AddSlider(bar, "slider", {0.0F, 0.0F}, {1.0F, 1.0F});
            auto& segmented = *bar.AddComponent<toolkit::progress::ProgressBarSegmented>();
            segmented.slider = slider;
            SceneObject& separators = Part(bar, "separators", {0.0F, 0.0F}, {1.0F, 1.0F});
            SceneObject& separator = Part(separators, "separator", {0.0F, 0.0F}, {0.01F, 1.0F});
            // The separator serves as a pattern, one hundredth of the bar wide, and is switched
            // off so that it does not show as a mark itself.
            separator.SetActive(false);
            segmented.separatorTemplate = separator;
            segmented.separatorRoot = separators;
            view.analysisProgressBar = segmented;
            return view;
        }
        case Kind::PLAYER_ANALYSIS_IN_PROGRESS: {
            auto& view = AddView<PlayerAnalysisInProgress>(root);
            using V = PlayerAnalysisInProgress;
            AddPlayerBlock(root, view, false);
            // The timed block starts at 0.5 across and ends at 0.5 in height, so it keeps clear of
            // the jersey, which ends at 0.3, and of the player's texts, which begin at 0.6.
            AddTimedBlock(root, view, &V::analysisProgressBar, &V::analysisTimer, "analysisProgressBar",
                          "analysisTimer");
            return view;
        }
        case Kind::PLAYER_ANALYSIS_PROMPT: {
            auto& view = AddView<PlayerAnalysisPrompt>(root);
            AddPlayerBlock(root, view, false);
            return view;
        }
        case Kind::PLAYER_CONTRACT_EXPIRING: {
            auto& view = AddView<PlayerContractExpiring>(root);
            AddPlayerBlock(root, view, false);
            // Takes the same rectangle that AddCost uses; this kind has no cost, so the two never
            // meet.
            view.playerContractText = Text(root, "playerContractText", {0.35F, 0.4F}, {0.95F, 0.5F});
            return view;
        }
        case Kind::PLAYER_INJURED: {
            auto& view = AddView<PlayerInjured>(root);
            AddPlayerBlock(root, view, false);
            view.playerInjuryText = Text(root, "playerInjuryText", {0.35F, 0.4F}, {0.7F, 0.5F});
            view.cardReference = AddBoosterCard(root);
            return view;
        }
        case Kind::PLAYER_LOW_ENERGY: {
            auto& view = AddView<PlayerLowEnergy>(root);
            AddPlayerBlock(root, view, false);
            view.energyBar = AddSlider(root, "energyBar", {0.35F, 0.45F}, {0.7F, 0.5F});
            view.cardReference = AddBoosterCard(root);
            return view;
        }
        case Kind::PLAYER_LOW_MORALE: {
            auto& view = AddView<PlayerLowMorale>(root);
            AddPlayerBlock(root, view, false);
            // The slider of the morale kind is called energyBar too, in the view's field and in
            // the object's name.
            view.energyBar = AddSlider(root, "energyBar", {0.35F, 0.45F}, {0.7F, 0.5F});
            view.cardReference = AddBoosterCard(root);
            return view;
        }
        case Kind::PLAYER_SPECIAL_ABILITY_ASSIGN_PROMPT: {
            auto& view = AddView<PlayerSpecialAbilityAssignPrompt>(root);
            AddPlayerBlock(root, view, true);
            return view;
        }
        case Kind::PLAYER_SPECIAL_ABILITY_CLAIMABLE: {
            auto& view = AddView<PlayerSpecialAbilityClaimable>(root);
            AddPlayerBlock(root, view, true);
            return view;
        }
        case Kind::SCOUT_FINISHED: {
            auto& view = AddView<ScoutFinished>(root);
            view.scoutAvailableText = Text(root, "scoutAvailableText", {0.5F, 0.6F}, {0.95F, 0.7F});
            view.facilityImage = AddImage(root, "facilityImage", {0.05F, 0.3F}, {0.45F, 0.8F});
            return view;
        }
        case Kind::SCOUT_IN_PROGRESS: {
            auto& view = AddView<ScoutInProgress>(root);
            using V = ScoutInProgress;
            AddTimedBlock(root, view, &V::scoutingProgressBar, &V::scoutingTimer, "scoutingProgressBar",
                          "scoutingTimer");
            view.scoutAvailableText = Text(root, "scoutAvailableText", {0.5F, 0.6F}, {0.95F, 0.7F});
            view.facilityImage = AddImage(root, "facilityImage", {0.05F, 0.3F}, {0.45F, 0.8F});
            return view;
        }
        case Kind::SCOUT_PROMPT: {
            auto& view = AddView<ScoutPrompt>(root);
            // The field and object are scoutsAvailableText here, with an s that the finished and
            // in-progress kinds do not have.
            view.scoutsAvailableText = Text(root, "scoutsAvailableText", {0.5F, 0.6F}, {0.95F, 0.7F});
            view.facilityImage = AddImage(root, "facilityImage", {0.05F, 0.3F}, {0.45F, 0.8F});
            return view;
        }
        case Kind::SCOUT_SIGN_PLAYER: {
            // Repeats the layout of AddPlayerBlock by hand, because the name goes to
            // playerNameText instead of nameText. A change to the rectangles there has to be made
            // here as well if the player tickets are to look alike.
            auto& view = AddView<ScoutSignPlayer>(root);
            view.jersey = AddJersey(root);
            view.playerNameText = Text(root, "playerNameText", {0.35F, 0.7F}, {0.95F, 0.8F});
            view.playerStarValueText = Text(root, "playerStarValueText", {0.35F, 0.6F}, {0.6F, 0.7F});
            view.playerFlagText = Text(root, "playerFlagText", {0.6F, 0.6F}, {0.75F, 0.7F});
            view.playerRoleText = Text(root, "playerRoleText", {0.75F, 0.6F}, {0.95F, 0.7F});
            view.costText = AddCost(root);
            return view;
        }
        case Kind::TRAINING_PROMPT:
            break;
    }
    // Reached by the training prompt and also by a value outside the enum, so the function returns
    // a view in every case.
    auto& view = AddView<TrainingPrompt>(root);
    view.trainingImage = AddImage(root, "trainingImage", {0.05F, 0.3F}, {0.45F, 0.8F});
    return view;
}

// Indexed by the enum's value, so the order must be that of HomeTicketKind: PLAYER_INJURED is 16
// and finds "PlayerInjured". A surplus name fails to compile, but a missing one does not; it
// shifts the names behind it and leaves the last entry empty.
constexpr std::array<std::string_view, HOME_TICKET_KIND_COUNT> KIND_NAMES{
    "AcademyEmptySlots",
    "ArenaUpgradeFinished",
    "ArenaUpgradeInProgress",
    "ArenaUpgradePrompt",
    "AuctionPlayerOutbid",
    "AuctionPlayerSold",
    "AuctionPlayerWon",
    "FacilityUpgradeFinished",
    "FacilityUpgradeInProgress",
    "FacilityUpgradePrompt",
    "IndividualTrainingPrompt",
    "LastLeagueMatch",
    "PlayerAnalysisFinished",
    "PlayerAnalysisInProgress",
    "PlayerAnalysisPrompt",
    "PlayerContractExpiring",
    "PlayerInjured",
    "PlayerLowEnergy",
    "PlayerLowMorale",
    "PlayerSpecialAbilityAssignPrompt",
    "PlayerSpecialAbilityClaimable",
    "ScoutFinished",
    "ScoutInProgress",
    "ScoutPrompt",
    "ScoutSignPlayer",
    "TrainingPrompt",
};

}  // namespace

std::string_view TicketKindName(HomeTicketKind kind) noexcept {
    // The cast to an unsigned type turns a negative value into a very large one, so the single
    // comparison below rejects values on both sides of the table and yields an empty name.
    const auto index = static_cast<std::size_t>(kind);
    return index < KIND_NAMES.size() ? KIND_NAMES[index] : std::string_view();
}

// The returned view sits on the new root and belongs to the scene, not to the caller. An unknown
// kind still gives a complete ticket, built as a training prompt.
HomeTicketBase& BuildTicketTemplate(SceneObject& parent, const std::string& name, HomeTicketKind kind) {
    SceneObject& root = parent.CreateChild(name);
    engine::LayoutRect::On(root).SetSizeDelta({TICKET_WIDTH, TICKET_HEIGHT});
    // The click-anywhere button first, so the others stand above it.
    toolkit::buttons::PressReleasableAnimatedButton* anywhere =
        toolkit::buttons::BuildGenericSquareButton(root, "clickAnywhereButton", "");
    // Replaces the layout the button was built with: anchors at both corners and no extra size
    // make it follow the root's full area.
    engine::LayoutRect& anywhereRect = engine::LayoutRect::On(anywhere->Object());
    anywhereRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    anywhereRect.SetSizeDelta({0.0F, 0.0F});
    // Must come after the click-anywhere button and before the other two, since later children
    // stand above earlier ones.
    HomeTicketBase& view = BuildKind(root, kind);
    view.clickAnywhereButton = *anywhere;
    // The ticket button ends at 0.2, below the lowest block of any kind, which starts at 0.25.
    view.ticketButton = AddButton(root, "ticketButton", {0.5F, 0.05F}, {0.95F, 0.2F});
    view.snoozeButton = AddButton(root, "snoozeButton", {0.85F, 0.85F}, {0.98F, 0.98F});
    return view;
}

}  // namespace game::views::tickets
