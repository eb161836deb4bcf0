/*
 * Builds the whole screen in code: a tree of scene objects placed by fractions of their parent,
 * with plain colour fills and the widgets added on top. BuildUpcomingMatchScene is the way in; it
 * creates the root and its controller first, because the helpers for the blocks and buttons bind
 * their presses to that controller. Each helper returns the component it built, and the caller
 * stores it in a handle field of the controller, of a team block or of a widget. What depends on
 * the match, such as marks, timer, badge and most buttons, starts inactive and is left for other
 * code to show. No match data is read here.
 */
#include "game/screens/match/upcoming/upcoming_match_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/upcoming/upcoming_match_data_controller.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/player_match_cards.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/league/league_emblem.h"
#include "game/views/match/device_layout/match_layout_controller.h"
#include "game/views/match/upcoming/upcoming_match_team_info.h"
#include "game/views/match/upcoming/upcoming_match_widgets.h"
#include "game/views/profile/profile_views.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::match::upcoming {

namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Text;
using toolkit::buttons::PressReleasableAnimatedButton;
using views::match::upcoming::SelectedMatchCardSlot;
using views::match::upcoming::SelectedMatchCardsPanel;
using views::match::upcoming::UpcomingMatchTeamInfo;
using views::match::upcoming::UpcomingMatchTeamValuesWidget;

// Sets how many result cells each block's recent-form strip gets; the cell width follows from it,
// so five cells are 0.2 of the strip each.
constexpr int RECENT_RESULTS = 5;

// Makes a coloured area that starts switched off. Children added to it later stay hidden with it,
// which is how the unlock level and the analysis cost and time appear together with their mark.
SceneObject& Mark(SceneObject& parent, std::string name, Vector2 min, Vector2 max, Color color) {
    SceneObject& object = Area(parent, std::move(name), min, max);
    Fill(object, color);
    object.SetActive(false);
    return object;
}

// Makes a dark track with a coloured child and hands the child's rectangle to a slider as its
// fill. The slider's maximum is 100, so values given to it are on a scale that ends at 100, not at
// 1.
engine::Slider* Bar(SceneObject& parent, std::string name, Vector2 min, Vector2 max, Color color) {
    SceneObject& object = Area(parent, std::move(name), min, max);
    Fill(object, Color{0.0F, 0.0F, 0.0F, 0.35F});
    auto* slider = object.AddComponent<engine::Slider>();
    slider->SetMaxValue(100.0F);
    SceneObject& fill = Area(object, "Fill", {0, 0}, {1, 1});
    Fill(fill, color);
    slider->SetFillRect(&engine::LayoutRect::On(fill));
    return slider;
}

// Builds a rounded button, stretches it over the given part of the parent and binds its press to a
// method of the controller. The handler is a pointer to a member function that takes no arguments,
// so a method with parameters cannot be bound this way.
template <class Handler>
PressReleasableAnimatedButton& Button(SceneObject& parent, std::string name, std::string label, Vector2 min,
                                      Vector2 max, UpcomingMatchDataController& controller, Handler handler) {
    PressReleasableAnimatedButton& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(label));
    auto& rect = engine::LayoutRect::On(button.Object());
    // The builder's own size gives way to the anchors: with a size delta of zero the button fills
    // exactly the span between them. From {0.05, 0.05} to {0.45, 0.14} it takes 40% of the
    // parent's width and 9% of its height.
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0F, 0.0F});
    // The press goes through a handle that is looked up each time, not through a captured
    // reference, so a press that comes after the controller is gone does nothing.
    button.buttonCallback.Add(controller, [self = Handle<UpcomingMatchDataController>(controller), handler] {
        if (UpcomingMatchDataController* live = self.Get()) (live->*handler)();
    });
    return button;
}

// Lays the widget out in three rows: the header on top (0.7 to 1), attack (0.35 to 0.7) and
// defence (0 to 0.35). Each bar sits inside its row to the right of the number, so moving a row
// means moving its text and its bar together.
UpcomingMatchTeamValuesWidget& Values(SceneObject& block) {
    SceneObject& object = Area(block, "Values", {0.05F, 0.3F}, {0.95F, 0.46F});
    auto& values = *object.AddComponent<UpcomingMatchTeamValuesWidget>();
    values.background = *Fill(object, Color{0.2F, 0.22F, 0.28F, 1.0F});
    values.headerText = *Text(object, "Header", {0.0F, 0.7F}, {1.0F, 1.0F}, 11.0F);
    values.attackValueText = *Text(object, "Attack", {0.0F, 0.35F}, {0.3F, 0.7F}, 11.0F);
    values.defenceValueText = *Text(object, "Defence", {0.0F, 0.0F}, {0.3F, 0.35F}, 11.0F);
    values.attBar = *Bar(object, "AttackBar", {0.32F, 0.42F}, {0.98F, 0.62F}, Color{0.9F, 0.35F, 0.3F, 1.0F});
    values.defBar = *Bar(object, "DefenceBar", {0.32F, 0.07F}, {0.98F, 0.27F}, Color{0.3F, 0.55F, 0.9F, 1.0F});
    // Both analysis backgrounds cover the whole widget, are translucent and start hidden, so a new
    // block shows neither state.
    values.currentlyAnalysingBackground = Mark(object, "Analysing", {0, 0}, {1, 1}, Color{0.9F, 0.7F, 0.2F, 0.25F});
    values.finishedAnalysingBackground = Mark(object, "Analysed", {0, 0}, {1, 1}, Color{0.3F, 0.9F, 0.4F, 0.25F});
    values.muchHigherColor = Color{0.1F, 0.6F, 0.2F, 1.0F};
    values.higherColor = Color{0.3F, 0.65F, 0.3F, 1.0F};
    values.equalColor = Color{0.45F, 0.45F, 0.5F, 1.0F};
    values.lowerColor = Color{0.7F, 0.3F, 0.25F, 1.0F};
    // The same colour as the background's fill above: a widget put back to its default looks as it
    // did when built. Change the two together.
    values.defaultColor = Color{0.2F, 0.22F, 0.28F, 1.0F};
    return values;
}

// Fills the panel's two lists side by side: the slot and the card at the same index share one
// place on screen, and code that uses them by index relies on that.
SelectedMatchCardsPanel& Cards(SceneObject& block) {
    SceneObject& object = Area(block, "Cards", {0.05F, 0.14F}, {0.95F, 0.29F});
    auto& panel = *object.AddComponent<SelectedMatchCardsPanel>();
    const float width = 1.0F / UPCOMING_MATCH_CARD_SLOTS;
    for (int i = 0; i < UPCOMING_MATCH_CARD_SLOTS; ++i) {
        // Three slots are a third of the panel wide each, so slot 1 runs from about 0.33 to 0.67.
        // A change of the slot count resizes them without further edits.
        const float left = width * static_cast<float>(i);
        SceneObject& slotObject = Area(object, "Slot" + std::to_string(i), {left, 0.0F}, {left + width, 1.0F});
        auto& slot = *slotObject.AddComponent<SelectedMatchCardSlot>();
        // The five marks of a slot (locked, empty, hidden and the two analysis variants) cover the
        // same area and all start off, so a new slot shows nothing until one of them is switched
        // on.
        slot.lockedSlot = Mark(slotObject, "Locked", {0, 0}, {1, 1}, Color{0.15F, 0.15F, 0.15F, 1.0F});
        // The level text is a child of the locked mark, not of the slot, so it needs no switching
        // of its own.
        slot.unlockLevelText = *Text(*slot.lockedSlot, "Level", {0, 0}, {1, 1}, 10.0F);
        slot.emptySlot = Mark(slotObject, "Empty", {0, 0}, {1, 1}, Color{1.0F, 1.0F, 1.0F, 0.15F});
        slot.hiddenSlot = Mark(slotObject, "Hidden", {0, 0}, {1, 1}, Color{0.1F, 0.1F, 0.2F, 1.0F});
        slot.currentlyAnalyzingHiddenSlot = Mark(slotObject, "AnalysingHidden", {0, 0}, {1, 1}, Color{0.5F, 0.4F, 0.1F, 1.0F});
        slot.finishedAnalyzingHiddenSlot = Mark(slotObject, "AnalysedHidden", {0, 0}, {1, 1}, Color{0.1F, 0.5F, 0.2F, 1.0F});
        panel.slots.emplace_back(slot);
        SceneObject& cardObject = Area(slotObject, "Card", {0, 0}, {1, 1});
        // Switched off before the card component is added, so the component goes onto an object
        // that is already inactive. The card lies over the marks' area and is shown by activating
        // this object.
        cardObject.SetActive(false);
        auto& card = *cardObject.AddComponent<views::cards::MatchInventoryCard>();
        Fill(cardObject, Color{0.85F, 0.8F, 0.6F, 1.0F});
        card.displayValueText = *Text(cardObject, "Value", {0.0F, 0.5F}, {1.0F, 1.0F}, 10.0F);
        card.skillsTargetText = *Text(cardObject, "Target", {0.0F, 0.0F}, {1.0F, 0.5F}, 9.0F);
        panel.cards.emplace_back(card);
    }
    return panel;
}

// One team block; the opponent's has the search emblems and its button
// opens the opponent's line-up, the user's opens the card selection.
UpcomingMatchTeamInfo& Block(SceneObject& parent, std::string name, Vector2 min, Vector2 max, bool opponent,
                             UpcomingMatchDataController& controller) {
    SceneObject& root = Area(parent, std::move(name), min, max);
    Fill(root, Color{0.12F, 0.14F, 0.2F, 1.0F});
    auto& info = *root.AddComponent<UpcomingMatchTeamInfo>();
    SceneObject& rank = Area(root, "RankBand", {0.05F, 0.9F}, {0.3F, 0.98F});
    info.rankBackground = *Fill(rank, Color{0.4F, 0.4F, 0.4F, 1.0F});
    info.rankValueText = *Text(rank, "Rank", {0, 0}, {1, 1}, 12.0F);
    info.managerNameText = *Text(root, "Manager", {0.32F, 0.9F}, {0.8F, 0.98F}, 12.0F);
    info.managerLevelText = *Text(root, "Level", {0.8F, 0.9F}, {0.95F, 0.98F}, 12.0F);
    SceneObject& experience = Area(root, "Experience", {0.32F, 0.87F}, {0.95F, 0.89F});
    Fill(experience, Color{0.0F, 0.0F, 0.0F, 0.4F});
    // The fill starts at the full width of its track; until a value is set it would read as a full
    // bar.
    info.experienceProgressFillImage = *Fill(Area(experience, "Fill", {0, 0}, {1, 1}), Color{0.2F, 0.7F, 1.0F, 1.0F});
    info.teamNameText = *Text(root, "Team", {0.05F, 0.78F}, {0.95F, 0.86F}, 15.0F);
    info.teamEmblem = *views::team::BuildTeamEmblem(root, "Emblem");
    auto& emblemRect = engine::LayoutRect::On(info.teamEmblem->Object());
    emblemRect.SetAnchors({0.3F, 0.55F}, {0.7F, 0.77F});
    emblemRect.SetSizeDelta({0.0F, 0.0F});
    if (opponent) {
        // The search emblems take exactly the rectangle of the real emblem, so swapping one for
        // another does not move the picture. If the anchors of the real emblem change, these must
        // change with them. They start hidden, while the real emblem is left as its builder made
        // it.
        for (int i = 0; i < UPCOMING_MATCH_SEARCH_EMBLEMS; ++i) {
            views::team::TeamEmblem& search = *views::team::BuildTeamEmblem(root, "Search" + std::to_string(i));
            auto& rect = engine::LayoutRect::On(search.Object());
            rect.SetAnchors({0.3F, 0.55F}, {0.7F, 0.77F});
            rect.SetSizeDelta({0.0F, 0.0F});
            search.Object().SetActive(false);
            info.searchEmblems.emplace_back(search);
        }
    }
    SceneObject& recentObject = Area(root, "Recent", {0.1F, 0.48F}, {0.9F, 0.54F});
    auto& recent = *recentObject.AddComponent<views::profile::RecentMatchesWidget>();
    // The colours are set before the cells are made because the loop below paints each cell with
    // the empty colour.
    recent.winColor = Color{0.2F, 0.7F, 0.3F, 1.0F};
    recent.tieColor = Color{0.6F, 0.6F, 0.6F, 1.0F};
    recent.lossColor = Color{0.8F, 0.25F, 0.2F, 1.0F};
    recent.emptyColor = Color{0.25F, 0.25F, 0.25F, 1.0F};
    const float width = 1.0F / RECENT_RESULTS;
    for (int i = 0; i < RECENT_RESULTS; ++i) {
        const float left = width * static_cast<float>(i);
        SceneObject& result = Area(recentObject, "Result" + std::to_string(i), {left, 0.0F}, {left + width, 1.0F});
        // Background and text are added in the same pass, so an index means the same result in
        // both lists.
        recent.backgrounds.emplace_back(*Fill(result, recent.emptyColor));
        recent.textMeshes.emplace_back(*Text(result, "Text", {0, 0}, {1, 1}, 9.0F));
    }
    info.recentMatchesWidget = recent;
    info.teamValuesWidget = Values(root);
    info.selectedMatchCardsPanel = Cards(root);
    info.trophyDisplayer = Area(root, "Trophies", {0.05F, 0.02F}, {0.6F, 0.12F}).AddComponent<views::home::TrophyDisplayer>();

    // Just one of the two calls runs, so a block gets one button; the calls differ in nothing but
    // the method they bind.
    PressReleasableAnimatedButton& button =
        opponent ? Button(root, "Button", "", {0.62F, 0.02F}, {0.95F, 0.12F}, controller, &UpcomingMatchDataController::OpenOpponentInfoPopup)
                 : Button(root, "Button", "", {0.62F, 0.02F}, {0.95F, 0.12F}, controller, &UpcomingMatchDataController::OpenCardSelectionPopup);
    // The block keeps the button's scene object, not the button component, since what is switched
    // later is its visibility. The two analysis marks are its children, so hiding the object below
    // hides them as well.
    info.button = button.Object();
    info.currentlyAnalysingButtonContent = Mark(button.Object(), "Analysing", {0, 0}, {1, 1}, Color{0.9F, 0.7F, 0.2F, 0.4F});
    info.finishedAnalysingButtonContent = Mark(button.Object(), "Analysed", {0, 0}, {1, 1}, Color{0.3F, 0.9F, 0.4F, 0.4F});
    info.button->SetActive(false);
    info.promotionColor = Color{0.2F, 0.65F, 0.3F, 1.0F};
    info.defaultColor = Color{0.4F, 0.4F, 0.45F, 1.0F};
    info.demotionColor = Color{0.75F, 0.25F, 0.2F, 1.0F};

    // The reveal ends at once with the real emblem shown.
    auto& animator = *root.AddComponent<engine::Animator>();
    info.animator = animator;
    // All three reveal triggers lead to the same step. A new reveal trigger has to be added to
    // this list, or it gets no handler here and the switch to the real emblem is not made for it.
    for (const char* reveal : {UpcomingMatchTeamInfo::FOUND_OPPONENT_ANIMATION_TRIGGER,
                               UpcomingMatchTeamInfo::FOUND_OPPONENT_LEAGUE_ANIMATION_TRIGGER,
                               UpcomingMatchTeamInfo::SHOW_ALREADY_REVEALED_OPPONENT_ANIMATION_TRIGGER}) {
        animator.OnTrigger(reveal, [block = Handle<UpcomingMatchTeamInfo>(info)] {
            if (UpcomingMatchTeamInfo* live = block.Get()) live->OnTriggerSwitchToCorrectOpponentEmblem();
        });
    }
    // The search trigger is wired for the opponent alone, because the user's block has no search
    // emblems to go through.
    if (opponent) {
        animator.OnTrigger(UpcomingMatchTeamInfo::SEARCH_OPPONENT_ANIMATION_TRIGGER, [block = Handle<UpcomingMatchTeamInfo>(info)] {
            if (UpcomingMatchTeamInfo* live = block.Get()) live->OnTriggerSwitchPreviewEmblem();
        });
    }
    return info;
}

views::league::LeagueEmblem& LeagueBadge(SceneObject& parent) {
    SceneObject& object = Area(parent, "LeagueEmblem", {0.4F, 0.55F}, {0.6F, 1.0F});
    auto& emblem = *object.AddComponent<views::league::LeagueEmblem>();
    emblem.backgroundImage = *Fill(object, Color{0.3F, 0.3F, 0.5F, 1.0F});
    emblem.borderImage = *Fill(Area(object, "Border", {0, 0}, {1, 1}), Color{1.0F, 1.0F, 1.0F, 0.2F});
    emblem.decorationImage = *Fill(Area(object, "Decoration", {0.2F, 0.6F}, {0.8F, 0.9F}), Color{1.0F, 1.0F, 1.0F, 0.3F});
    // The star images share a centre and a height and are 0.2, 0.4 and 0.6 wide, so they overlap.
    // None of them is hidden here; it is the badge as a whole that starts off.
    emblem.oneStarImage = *Fill(Area(object, "OneStar", {0.4F, 0.05F}, {0.6F, 0.2F}), Color{1.0F, 0.85F, 0.2F, 1.0F});
    emblem.twoStarImage = *Fill(Area(object, "TwoStars", {0.3F, 0.05F}, {0.7F, 0.2F}), Color{1.0F, 0.85F, 0.2F, 1.0F});
    emblem.threeStarImage = *Fill(Area(object, "ThreeStars", {0.2F, 0.05F}, {0.8F, 0.2F}), Color{1.0F, 0.85F, 0.2F, 1.0F});
    emblem.nameText = *Text(object, "Name", {0.0F, 0.25F}, {1.0F, 0.55F}, 10.0F);
    object.SetActive(false);
    return emblem;
}

}  // namespace

// Expects a scene without this root yet, and returns nothing: callers find the controller through
// the object "Root". The object names are part of the contract described in the header.
void BuildUpcomingMatchScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The root is off before anything is added and is not switched on in this function. The
    // controller's handles are filled step by step below, so it should not become active before
    // the last of them is set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    root.AddComponent<views::match::DeviceSpecificMatchLayoutController>();
    // Comes before the child objects because Block and Button take the controller by reference to
    // bind their presses.
    auto& controller = *root.AddComponent<UpcomingMatchDataController>();

    SceneObject& background = root.CreateChild("Background");
    engine::LayoutRect::On(background).FillParent();
    Fill(background, Color{0.06F, 0.08F, 0.12F, 1.0F});

    SceneObject& header = Area(root, "Header", {0.0F, 0.82F}, {1.0F, 0.98F});
    controller.matchTitleText = *Text(header, "Title", {0.05F, 0.3F}, {0.38F, 0.7F}, 16.0F);
    controller.roundText = *Text(header, "Round", {0.05F, 0.0F}, {0.38F, 0.3F}, 12.0F);
    controller.leagueEmblem = LeagueBadge(header);
    controller.homeOrAwayText = *Text(header, "HomeOrAway", {0.62F, 0.5F}, {0.95F, 0.8F}, 12.0F);
    controller.arenaNameText = *Text(header, "Arena", {0.62F, 0.2F}, {0.95F, 0.5F}, 12.0F);

    SceneObject& timerObject = Area(root, "Timer", {0.35F, 0.75F}, {0.65F, 0.81F});
    auto& countdown = *timerObject.AddComponent<toolkit::timer_display::TimerDisplay>();
    countdown.TextElement = *Text(timerObject, "Text", {0, 0}, {1, 1}, 18.0F);
    // A static method, so the timer's text does not depend on the controller being alive. Days are
    // counted into the hours: two days, three hours and 61 seconds give "51 01 01".
    countdown.FormatFunction = &UpcomingMatchDataController::TimerText;
    // Hidden until there is a countdown to show; a match that waits for a manual start keeps it
    // hidden.
    timerObject.SetActive(false);
    controller.timer = countdown;

    // The blocks mirror each other, each 0.47 wide with a gap of 0.02 in the middle. The flag
    // makes the second one the opponent's, with the search emblems and the other button method.
    controller.usersTeamInfo = Block(root, "UsersTeam", {0.02F, 0.18F}, {0.49F, 0.74F}, false, controller);
    controller.opponentsTeamInfo = Block(root, "OpponentsTeam", {0.51F, 0.18F}, {0.98F, 0.74F}, true, controller);

    // Opens the same card selection as the button inside the user's block, so a change to
    // OpenCardSelectionPopup reaches both.
    PressReleasableAnimatedButton& cards =
        Button(root, "CardSelectButton", "Cards", {0.05F, 0.05F}, {0.45F, 0.14F}, controller, &UpcomingMatchDataController::OpenCardSelectionPopup);
    cards.Object().SetActive(false);
    controller.cardSelectButton = cards;

    // Built with an empty label, as its content comes from the four state marks inside it. The
    // marks and the button are switched separately: a mark that is on is still invisible while the
    // button object is off.
    PressReleasableAnimatedButton& analyse = Button(root, "AnalyseOpponentButton", "", {0.55F, 0.05F}, {0.95F, 0.14F},
                                                    controller, &UpcomingMatchDataController::AnalyseOpponentButtonPressed);
    SceneObject& analyseObject = analyse.Object();
    controller.analysisNotStartedObject = Mark(analyseObject, "NotStarted", {0, 0}, {1, 1}, Color{0.3F, 0.5F, 0.9F, 0.3F});
    SceneObject& inProgress = Mark(analyseObject, "InProgress", {0, 0}, {1, 1}, Color{0.9F, 0.7F, 0.2F, 0.3F});
    controller.analysisInProgressObject = inProgress;
    // Cost and time hang under the in-progress mark, so they are seen in that state and need no
    // switching elsewhere.
    controller.analysisCostText = *Text(inProgress, "Cost", {0.0F, 0.5F}, {1.0F, 1.0F}, 11.0F);
    controller.analysisTimeText = *Text(inProgress, "Time", {0.0F, 0.0F}, {1.0F, 0.5F}, 10.0F);
    controller.analysisClaimableObject = Mark(analyseObject, "Claimable", {0, 0}, {1, 1}, Color{0.3F, 0.9F, 0.4F, 0.3F});
    controller.analysisClaimedObject = Mark(analyseObject, "Claimed", {0, 0}, {1, 1}, Color{0.5F, 0.5F, 0.5F, 0.3F});
    analyseObject.SetActive(false);
    controller.analyseOpponentButton = analyse;

    // Unlike the card and analysis buttons this one is not switched off here. The controller
    // decides for each opening whether it shows, from the lock and the padded start.
    PressReleasableAnimatedButton& close =
        Button(root, "CloseButton", "X", {0.88F, 0.92F}, {0.99F, 0.99F}, controller, &UpcomingMatchDataController::Close);
    controller.closeButton = close.Object();
}

}  // namespace game::screens::match::upcoming
