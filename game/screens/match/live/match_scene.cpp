/*
 * Builds the object tree of the live match screen in code and wires its widgets into the
 * controllers that drive them. BuildMatchScene makes the inactive root, and BuildMatchScreen puts
 * the controllers on it first, because the later steps write widget handles straight into their
 * fields. The helpers in the unnamed namespace each build one part under a given parent and either
 * return the component to be wired or fill in the controllers passed to them. Positions are anchor
 * fractions of the parent, with y growing upwards, so the vertical bands of neighbouring parts
 * have to be kept in step by hand.
 */
#include "game/screens/match/live/match_scene.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/cards/match_card_data_controller.h"
#include "game/screens/match/events/match_events_data_controller.h"
#include "game/screens/match/live/match_data_controller.h"
#include "game/screens/match/overlay/match_overlay_data_controller.h"
#include "game/screens/match/players/match_player_data_controller.h"
#include "game/screens/match/statistics/match_stats_data_controller.h"
#include "game/screens/match/tactics/match_tactics_data_controller.h"
#include "game/screens/match/team/match_team_data_controller.h"
#include "game/screens/match/tutorial/match_tutorial_data_controller.h"
#include "game/shell/components/gu_object.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/buttons/button_activator.h"
#include "game/views/match/header/match_header.h"
#include "game/toolkit/particles/particle_emitter.h"
#include "game/views/match/pitch/match_field.h"
#include "game/views/match/pitch/match_player.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/plates/name_plates.h"
#include "game/views/match/reactions/reaction_controller.h"
#include "game/views/match/statistics/match_statistics.h"
#include "game/views/match/team_panel/match_team_panel.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/match/upcoming/pre_match_overlay.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::screens::match::live {
namespace {

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;

constexpr Color PITCH_COLOR{0.16F, 0.55F, 0.24F, 1.0F};
constexpr Color HOME_DOT_COLOR{0.85F, 0.15F, 0.15F, 1.0F};
constexpr Color AWAY_DOT_COLOR{0.15F, 0.3F, 0.85F, 1.0F};

// The overlay's own animation: once "Out" is set the card plays out for a
// second, then goes and tells the overlay it has played.
class PreMatchOverlayAnimation final : public engine::CopyableComponent<PreMatchOverlayAnimation> {
public:
    static constexpr double OUT_SECONDS = 1.0;

    // Both handles are filled in by BuildOverlay. Without an animator the countdown never starts;
    // without an overlay the object is still switched off, but nobody is told.
    engine::Handle<engine::Animator> animator;
    engine::Handle<views::match::PreMatchOverlay> overlay;

protected:
    void OnUpdate() override {
        const engine::Animator* flags = animator.Get();
        // A cleared flag also resets the count, so the second must pass in one unbroken stretch.
        // If "Out" is dropped halfway through, the next play-out starts again from zero.
        if (flags == nullptr || !flags->GetBool(MatchDataController::OVERLAY_OUT)) {
            outFor_ = 0.0;
            return;
        }
        // Adds up whole frame times, so closing comes on the first frame at or past the limit:
        // with frames of 0.4 s the sum goes 0.4, 0.8, 1.2 and the card closes on the third.
        outFor_ += Loop().FrameTime().TotalSeconds();
        if (outFor_ < OUT_SECONDS) return;
        // Reset before closing, so that an overlay shown again later gets its full second.
        outFor_ = 0.0;
        // The object is switched off before the callback, so OnOverlayClosed already finds the
        // overlay hidden.
        Object().SetActive(false);
        if (auto* played = overlay.Get()) played->OnOverlayClosed();
    }

private:
    double outFor_ = 0.0;
};

// Makes a child that covers a fraction of its parent, from the lower left corner min to the upper
// right corner max. For example, {0.3, 0.92} to {0.7, 1.0} is the middle 40 percent of the width
// and the top 8 percent of the height.
SceneObject& Box(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
    SceneObject& object = parent.CreateChild(std::move(name));
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors(min, max);
    // With no extra size the rect is exactly its anchors and scales with the parent. Dot and the
    // ball do the reverse: both anchors on one point and the size given here.
    rect.SetSizeDelta({0, 0});
    return object;
}
SceneObject& Filled(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    LayoutRect::On(object).FillParent();
    return object;
}
// The label sits on its own child and fills the parent, so several labels made under one parent
// all cover the same area.
engine::TextLabel* Text(SceneObject& parent, std::string name) {
    return Filled(parent, std::move(name)).AddComponent<engine::TextLabel>();
}
engine::Image* Picture(SceneObject& parent, std::string name, Vector2 min, Vector2 max, Color color = Color{}) {
    auto* image = Box(parent, std::move(name), min, max).AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}
// The range is 0 to 100, so whoever sets the value must pass a percentage and not a fraction.
engine::Slider* Bar(SceneObject& parent, std::string name) {
    auto* slider = Filled(parent, std::move(name)).AddComponent<engine::Slider>();
    slider->SetMinValue(0.0F);
    slider->SetMaxValue(100.0F);
    return slider;
}

// A bar button: its icon shows whether it is enabled.
toolkit::buttons::MatchBarButton* BarButton(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
    SceneObject& object = Box(parent, std::move(name), min, max);
    // The Button goes on the same object and before MatchBarButton, so it is already there when
    // the second component is added.
    object.AddComponent<engine::Button>();
    auto* button = object.AddComponent<toolkit::buttons::MatchBarButton>();
    button->icon = Picture(object, "Icon", {0.3F, 0.1F}, {0.7F, 0.9F}, {1, 1, 1, 1});
    return button;
}

views::match::MatchTeamValueIndicator* Indicator(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
    SceneObject& object = Box(parent, std::move(name), min, max);
    auto* indicator = object.AddComponent<views::match::MatchTeamValueIndicator>();
    // Bar and fill get the same rect, the bottom 30 percent of the box, so the two line up; the
    // value text spans the whole box.
    indicator->barBackground = Picture(object, "Bar", {0, 0}, {1, 0.3F});
    indicator->fill = Picture(object, "Fill", {0, 0}, {1, 0.3F});
    indicator->valueText = Text(object, "Value");
    return indicator;
}

// Builds one team's block: emblem, name, energy bar and a row of shoot-out marks. BuildMatchScreen
// calls it once for each team, with only the name and the box differing.
views::match::statistics::MatchTeamDisplay* TeamDisplay(SceneObject& parent, std::string name, Vector2 min,
                                                         Vector2 max) {
    SceneObject& object = Box(parent, std::move(name), min, max);
    auto* display = object.AddComponent<views::match::statistics::MatchTeamDisplay>();
    display->teamEmblem = views::team::BuildTeamEmblem(object, "Emblem");
    display->teamNameText = Text(object, "Name");
    display->energyBar = Bar(object, "Energy");
    SceneObject& shots = Filled(object, "ShootOut");
    display->shootOutParent = shots;
    for (int i = 0; i < SHOOT_OUT_MARKS; ++i) {
        // Marks are spaced evenly but have a fixed width of 0.15. With five marks they start at 0,
        // 0.2, 0.4, 0.6 and 0.8 and the last ends at 0.95; with more than six they would overlap
        // and run past the right edge. The casts matter, since integer division would put each
        // mark at 0.
        const float x = float(i) / float(SHOOT_OUT_MARKS);
        display->shootOutImages.emplace_back(
            *Picture(shots, "Shot" + std::to_string(i), {x, 0}, {x + 0.15F, 0.2F}));
    }
    // The marks are hidden through their shared parent, so one SetActive on shootOutParent shows
    // or hides the whole row.
    shots.SetActive(false);
    return display;
}

views::match::header::MatchHeader* Header(SceneObject& content) {
    SceneObject& object = Box(content, "Header", {0.3F, 0.92F}, {0.7F, 1.0F});
    object.AddComponent<engine::Image>()->SetColor({0.05F, 0.1F, 0.15F, 1.0F});
    auto* header = object.AddComponent<views::match::header::MatchHeader>();
    header->homeScoreText = Box(object, "HomeScore", {0, 0}, {0.5F, 1}).AddComponent<engine::TextLabel>();
    header->awayScoreText = Box(object, "AwayScore", {0.5F, 0}, {1, 1}).AddComponent<engine::TextLabel>();
    // The bar is a child of content and not of the header object, so switching the header object
    // off does not hide it. Its top edge at 0.92 meets the header's bottom edge.
    SceneObject& bar = Box(content, "CommentaryBar", {0, 0.86F}, {1, 0.92F});
    header->commentaryBar = bar.AddComponent<engine::Image>();
    header->commentaryBarText = Text(bar, "Text");
    return header;
}

// Builds both halves of the bottom strip in one loop, then stores the same set of widgets in the
// home or the away fields. A widget added to the loop needs an assignment in both branches.
views::match::MatchTeamPanel* TeamPanel(SceneObject& content) {
    SceneObject& object = Box(content, "TeamPanel", {0, 0}, {1, 0.12F});
    auto* panel = object.AddComponent<views::match::MatchTeamPanel>();
    for (const bool home : {true, false}) {
        const float x = home ? 0.0F : 0.5F;
        SceneObject& side = Box(object, home ? "Home" : "Away", {x, 0}, {x + 0.5F, 1});
        auto* image = side.AddComponent<engine::Image>();
        // The two indicators have a parent of their own, so they can be hidden together while the
        // side's labels stay visible.
        SceneObject& values = Filled(side, "Values");
        auto* attack = Indicator(values, "Attack", {0, 0.5F}, {1, 1});
        auto* defence = Indicator(values, "Defence", {0, 0}, {1, 0.5F});
        auto* eventText = Text(side, "Event");
        auto* nameText = Text(side, "TeamName");
        auto* playerText = Text(side, "PlayerName");
        auto* timeText = Text(side, "Time");
        if (home) {
            panel->homeTeamPanel = image;
            panel->homeTeamTeamValuesParent = values;
            panel->homeTeamAttIndicator = attack;
            panel->homeTeamDefIndicator = defence;
            panel->homeTeamEventText = eventText;
            panel->homeTeamNameText = nameText;
            panel->homeTeamPlayerNameText = playerText;
            panel->homeTeamTimeText = timeText;
        } else {
            panel->awayTeamPanel = image;
            panel->awayTeamTeamValuesParent = values;
            panel->awayTeamAttIndicator = attack;
            panel->awayTeamDefIndicator = defence;
            panel->awayTeamEventText = eventText;
            panel->awayTeamNameText = nameText;
            panel->awayTeamPlayerNameText = playerText;
            panel->awayTeamTimeText = timeText;
        }
    }
    return panel;
}

// Makes one player marker, hidden from the start; BuildPitch adds it to the player lists without
// switching it on.
views::match::pitch::MatchPlayer& Dot(SceneObject& dots, const std::string& name, Vector2 at, Color color) {
    SceneObject& object = dots.CreateChild(name);
    object.SetActive(false);
    LayoutRect& rect = LayoutRect::On(object);
    // Both anchors are the same point, so only the position scales with the pitch while the marker
    // stays 18 by 18 units.
    rect.SetAnchors(at, at);
    rect.SetSizeDelta({18, 18});
    object.AddComponent<engine::Image>()->SetColor(color);
    auto* identity = object.AddComponent<shell::components::GUObject>();
    auto& dot = *object.AddComponent<views::match::pitch::MatchPlayer>();
    dot.guObject = identity;
    dot.jersey = Filled(object, "Jersey").AddComponent<views::team::TeamJersey>();
    // The two injury icons share the upper right corner and both start hidden, so showing both at
    // once would stack them.
    dot.injuryIcon = Picture(object, "Injury", {0.6F, 0.6F}, {1, 1});
    dot.heavyInjuryIcon = Picture(object, "HeavyInjury", {0.6F, 0.6F}, {1, 1});
    dot.injuryIcon->Object().SetActive(false);
    dot.heavyInjuryIcon->Object().SetActive(false);
    return dot;
}

// Fills the pitch page and hands out its parts: goals to field, benches to main, flags to crowd,
// and markers and ball to players.
void BuildPitch(SceneObject& page, MatchDataController& main, MatchCrowdDataController& crowd,
                players::MatchPlayerDataController& players, views::match::pitch::MatchFieldController& field) {
    SceneObject& pitch = Filled(page, "Pitch");
    pitch.AddComponent<engine::Image>()->SetColor(PITCH_COLOR);
    Picture(pitch, "HalfwayLine", {0.05F, 0.497F}, {0.95F, 0.503F}, {0.9F, 0.95F, 0.9F, 1.0F});
    field.fieldGoalTop = Picture(pitch, "GoalTop", {0.4F, 0.96F}, {0.6F, 1.0F}, {0.95F, 0.95F, 0.95F, 1.0F});
    field.fieldGoalBottom = Picture(pitch, "GoalBottom", {0.4F, 0.0F}, {0.6F, 0.04F}, {0.95F, 0.95F, 0.95F, 1.0F});
    main.homeTeamBench = Picture(pitch, "HomeBench", {0.0F, 0.3F}, {0.03F, 0.45F});
    main.awayTeamBench = Picture(pitch, "AwayBench", {0.0F, 0.55F}, {0.03F, 0.7F});
    SceneObject& crowdObject = Filled(pitch, "Crowd");
    for (std::size_t i = 0; i < MatchCrowdDataController::FLAGS; ++i) {
        // Flags climb the right edge in steps of 0.2: flag 0 spans 0.15 to 0.21 and flag 1 spans
        // 0.35 to 0.41. Four fit, since a fifth would end at 1.01, just above the pitch.
        const float y = 0.15F + 0.2F * float(i);
        SceneObject& flagObject = Box(crowdObject, "Flag" + std::to_string(i), {0.97F, y}, {1.0F, y + 0.06F});
        auto* flag = flagObject.AddComponent<views::match::plates::FlagAnimation>();
        flag->flagImage = flagObject.AddComponent<engine::Image>();
        crowd.animatedFlags.emplace_back(*flag);
    }
    SceneObject& dots = Filled(pitch, "Dots");
    for (int i = 0; i < DOTS_PER_SIDE; ++i) {
        // The kick-off spread: home in the lower half, away in the upper.
        const float x = 0.1F + 0.8F * float(i % 4) / 3.0F;
        // Four markers to a row, and i / 4 is meant as integer division. For i = 5, x is 0.1 + 0.8
        // / 3, about 0.37, and y is 0.2, which puts the away marker at 0.8. Sixteen markers a side
        // fill rows up to 0.4; a fifth row would land on the halfway line.
        const float y = 0.1F + 0.1F * float(i / 4);
        // Both lists grow together, so index i in each is the marker whose name ends in i.
        players.homeTeamPlayers.emplace_back(Dot(dots, "Home" + std::to_string(i), {x, y}, HOME_DOT_COLOR));
        players.awayTeamPlayers.emplace_back(Dot(dots, "Away" + std::to_string(i), {x, 1.0F - y}, AWAY_DOT_COLOR));
    }
    SceneObject& ballObject = Box(dots, "Ball", {0.5F, 0.5F}, {0.5F, 0.5F});
    LayoutRect::On(ballObject).SetSizeDelta({10, 10});
    auto* ball = ballObject.AddComponent<views::match::pitch::MatchBall>();
    // The picture is on a child, and ballImage is that child's rect, so it can be moved or turned
    // apart from the ball object itself.
    SceneObject& ballImage = Filled(ballObject, "Image");
    ballImage.AddComponent<engine::Image>();
    ball->ballImage = LayoutRect::On(ballImage);
    players.matchBall = *ball;
}

// Builds the card shown before the match and gives main both the overlay and its animator. The
// same animator goes to PreMatchOverlayAnimation, so the flag that is set through main is the one
// the animation reads.
void BuildOverlay(SceneObject& root, MatchDataController& main) {
    SceneObject& object = Filled(root, "PreMatchOverlay");
    auto* overlay = object.AddComponent<views::match::PreMatchOverlay>();
    main.preMatchOverlay = *overlay;
    auto* animator = object.AddComponent<engine::Animator>();
    main.preMatchOverlayAnimator = *animator;
    auto* animation = object.AddComponent<PreMatchOverlayAnimation>();
    animation->animator = *animator;
    animation->overlay = *overlay;
    for (const bool home : {true, false}) {
        const float y = home ? 0.5F : 0.0F;
        SceneObject& sideObject = Box(object, home ? "Home" : "Away", {0, y}, {1, y + 0.5F});
        // This must stay a reference: the assignments below fill the overlay's own side, while a
        // copy would lose them.
        views::match::PreMatchOverlay::Side& side = home ? overlay->home : overlay->away;
        side.background = sideObject.AddComponent<engine::Image>();
        side.teamNameText = Box(sideObject, "Name", {0.1F, 0.6F}, {0.9F, 0.8F}).AddComponent<engine::TextLabel>();
        side.teamEmblem = views::team::BuildTeamEmblem(sideObject, "Emblem");
        side.attackIndicator = Indicator(sideObject, "Attack", {0.1F, 0.3F}, {0.9F, 0.4F});
        side.defenceIndicator = Indicator(sideObject, "Defence", {0.1F, 0.15F}, {0.9F, 0.25F});
    }
    object.SetActive(false);
}

void BuildOverlayParts(SceneObject& root, overlay::MatchOverlayDataController& overlay) {
    SceneObject& notice = Box(root, "Notice", {0.1F, 0.45F}, {0.9F, 0.55F});
    notice.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6F});
    overlay.pauseNotificationOverlay = notice;
    overlay.pauseNotificationIcon = Box(notice, "Icon", {0, 0}, {0.2F, 1});
    overlay.pauseNotificationText = Text(notice, "Text");
    notice.SetActive(false);
    for (const bool home : {true, false}) {
        // The plates use the same heights as the benches in BuildPitch, home at 0.3 to 0.45 and
        // away at 0.55 to 0.7, but as fractions of the root and not of the pitch.
        SceneObject& object = Box(root, home ? "HomePlate" : "AwayPlate", {0.03F, home ? 0.3F : 0.55F},
                                  {0.4F, home ? 0.45F : 0.7F});
        auto* plate = object.AddComponent<views::match::plates::MatchSubstitutionNamePlate>();
        plate->plate = object;
        SceneObject& entry = Filled(object, "Swap");
        // Each entry pairs the row's object with the label on it. One row is built for each plate.
        plate->swapEntries.push_back({entry, *entry.AddComponent<engine::TextLabel>()});
        (home ? overlay.homeTeamSubstitutionNamePlate : overlay.awayTeamSubstitutionNamePlate) = *plate;
    }
}

}  // namespace

// The root is switched off before anything is added and is still inactive on return, so activating
// it is left to the caller. SceneRoot must be added before BuildMatchScreen runs, because that
// function looks it up at its start.
void BuildMatchScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    BuildMatchScreen(root);
}

void BuildMatchScreen(SceneObject& root) {
    // May be null when the function is given a root without a SceneRoot; the pages are then wired
    // to the controllers only.
    auto* sceneRoot = root.GetComponent<framework::core::controllers::SceneRoot>();
    // Looked up on the controllers' own object.
    auto& field = *root.AddComponent<views::match::pitch::MatchFieldController>();
    auto& reactions = *root.AddComponent<views::match::reactions::ReactionController>();

    // The controllers come before the widgets because the build steps below fill their fields.
    // Those added without a reference are not wired any further here.
    auto& main = *root.AddComponent<MatchDataController>();
    auto& time = *root.AddComponent<MatchTimeDataController>();
    auto& crowd = *root.AddComponent<MatchCrowdDataController>();
    auto& players = *root.AddComponent<players::MatchPlayerDataController>();
    auto& overlay = *root.AddComponent<overlay::MatchOverlayDataController>();
    auto& events = *root.AddComponent<events::MatchEventsDataController>();
    root.AddComponent<events::MatchNamePlateDataController>();
    auto& cards = *root.AddComponent<cards::MatchCardDataController>();
    root.AddComponent<team::MatchTeamDataController>();
    auto& tactics = *root.AddComponent<tactics::MatchTacticsDataController>();
    root.AddComponent<statistics::MatchStatsDataController>();
    auto& scriptedMatch = *root.AddComponent<tutorial::MatchTutorialDataController>();

    main.maskObject = Filled(root, "Mask");
    SceneObject& content = Filled(root, "Content");
    main.contentContainer = content;

    // Fills the band between the team panel, which ends at 0.12, and the commentary bar, which
    // starts at 0.86. Moving either edge means changing Box calls in both places.
    SceneObject& pagesObject = Box(content, "Pages", {0, 0.12F}, {1, 0.86F});
    for (int i = 0; i < MATCH_PAGES; ++i) Filled(pagesObject, "Page " + std::to_string(i));
    auto& pages = *pagesObject.AddComponent<shell::pages::ContentPageRoot>();
    if (sceneRoot != nullptr) sceneRoot->MainContentPageRoot = pages;
    main.contentPageRoot = pages;
    overlay.contentPageRoot = pages;
    tactics.contentPageRoot = pages;
    // PITCH_PAGE is an index into the children, so it must be below MATCH_PAGES, and no other
    // child may be put in front of the pages made above.
    BuildPitch(*pagesObject.Children()[PITCH_PAGE], main, crowd, players, field);

    auto* header = Header(content);
    main.matchHeader = *header;
    events.matchHeader = *header;
    SceneObject& clock = Box(content, "Clock", {0.36F, 0.8F}, {0.64F, 0.86F});
    time.matchHalfText = Box(clock, "Half", {0, 0.5F}, {1, 1}).AddComponent<engine::TextLabel>();
    time.matchTimeText = Box(clock, "Time", {0, 0}, {1, 0.5F}).AddComponent<engine::TextLabel>();
    main.homeTeamDisplay = *TeamDisplay(content, "HomeTeamDisplay", {0, 0.92F}, {0.3F, 1});
    main.awayTeamDisplay = *TeamDisplay(content, "AwayTeamDisplay", {0.7F, 0.92F}, {1, 1});
    main.matchTeamPanel = *TeamPanel(content);

    SceneObject& menuObject = Box(content, "Menu", {0, 0.12F}, {1, 0.16F});
    auto* menu = menuObject.AddComponent<views::match::header::MatchMenu>();
    menu->menuParent = menuObject;
    menu->lineupButton = BarButton(menuObject, "LineupButton", {0, 0}, {0.5F, 1});
    menu->tacticsButton = BarButton(menuObject, "TacticsButton", {0.5F, 0}, {1, 1});
    // Takes the same place as the tactics button and starts hidden, so the two can be swapped.
    // Only its object is kept, since closeTacticsButton is switched on and off as a whole.
    menu->closeTacticsButton = BarButton(menuObject, "CloseTacticsButton", {0.5F, 0}, {1, 1})->Object();
    menu->closeTacticsButton->SetActive(false);
    main.matchMenu = *menu;
    cards.matchMenu = *menu;
    tactics.matchMenu = *menu;
    tactics.menuButton = menu->tacticsButton;
    tactics.reactionController = reactions;
    // Captures a handle and not a reference, so the answer is simply false if the tutorial
    // controller is gone. The question is put to the controller on each call, so a later change of
    // its state is seen.
    tactics.isTutorialMatch = [scripted = engine::Handle<tutorial::MatchTutorialDataController>(scriptedMatch)] {
        return scripted && scripted->IsTutorialMatch();
    };
    auto* stats = Filled(content, "StatsMenu").AddComponent<views::match::statistics::MatchStatsMenu>();
    main.matchStatsMenu = *stats;
    cards.matchStatsMenu = *stats;
    main.objectsToHideAtGameEnd.push_back({menuObject, true});

    // Both overlays hang from the root beside Content, so hiding contentContainer does not hide
    // them.
    BuildOverlayParts(root, overlay);
    BuildOverlay(root, main);
}

}  // namespace game::screens::match::live
