/*
 * Builds the overview's widgets as a tree of areas placed by fractions of their parent and hands
 * each part the controller works with over as a handle. The controller is made first, because the
 * buttons are bound to its methods while the tree is being built. Small local helpers make the
 * bars, emblems, boost rows and rounded buttons, and the main function wires their results into
 * the controller and the team status container. Scores, names and values get no text here; they
 * are filled in once a result arrives. The team status and the advert offer start hidden, so a
 * summary that never asks for them shows just the score and the arena.
 */
#include "game/screens/match/summary/match_summary_overview_scene.h"

#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/screens/match/summary/match_summary_overview_data_controller.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::match::summary {

namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using Handler = void (MatchSummaryOverviewDataController::*)();
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Text;

// Makes a dark track with a white fill on top and returns the slider. The fill's image comes back
// through `fillImage`, which is written without a check and so must not be null; callers need it
// to colour the bar later.
engine::Slider* Bar(SceneObject& parent, std::string name, Vector2 min, Vector2 max, engine::Image** fillImage) {
    SceneObject& object = Area(parent, std::move(name), min, max);
    Fill(object, Color{0.0F, 0.0F, 0.0F, 0.35F});
    auto* slider = object.AddComponent<engine::Slider>();
    // A range up to 100 suits a percentage such as the preparation. The attendance bar is given
    // the arena's capacity instead once a result is set up, for example 5000.
    slider->SetMaxValue(100.0F);
    SceneObject& fill = Area(object, "Fill", {0.0F, 0.0F}, {1.0F, 1.0F});
    *fillImage = Fill(fill, Color{1.0F, 1.0F, 1.0F, 1.0F});
    slider->SetFillRect(&engine::LayoutRect::On(fill));
    return slider;
}

// The click handler keeps a handle and looks the controller up at the moment of the click, so a
// click that arrives after the controller is gone does nothing.
void Press(engine::Button& button, MatchSummaryOverviewDataController& controller, Handler handler) {
    button.OnClick().Add(controller, [self = Handle<MatchSummaryOverviewDataController>(controller), handler] {
        if (MatchSummaryOverviewDataController* live = self.Get()) (live->*handler)();
    });
}

void RoundedButton(SceneObject& parent, std::string name, std::string label, Vector2 min, Vector2 max,
                   MatchSummaryOverviewDataController& controller, Handler handler) {
    toolkit::buttons::PressReleasableAnimatedButton& button =
        *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(label));
    // The generic builder doesn't know the place wanted here, so the button is anchored
    // afterwards. A size delta of zero makes it span just the area between its anchors.
    auto& rect = engine::LayoutRect::On(button.Object());
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0F, 0.0F});
    button.buttonCallback.Add(controller, [self = Handle<MatchSummaryOverviewDataController>(controller), handler] {
        if (MatchSummaryOverviewDataController* live = self.Get()) (live->*handler)();
    });
}

// Stacks background, border and symbol in one area. The symbol is inset by 0.2 on each side and so
// takes the middle 60 percent; all three start white until a team's emblem is applied.
SceneObject& Emblem(SceneObject& parent, std::string name, Vector2 min, Vector2 max, Handle<views::team::TeamEmblem>& to) {
    SceneObject& object = Area(parent, std::move(name), min, max);
    auto& emblem = *object.AddComponent<views::team::TeamEmblem>();
    emblem.backgroundImage = *Fill(Area(object, "Background", {0.0F, 0.0F}, {1.0F, 1.0F}), Color{1.0F, 1.0F, 1.0F, 1.0F});
    emblem.borderImage = *Fill(Area(object, "Border", {0.0F, 0.0F}, {1.0F, 1.0F}), Color{1.0F, 1.0F, 1.0F, 1.0F});
    emblem.symbolImage = *Fill(Area(object, "Symbol", {0.2F, 0.2F}, {0.8F, 0.8F}), Color{1.0F, 1.0F, 1.0F, 1.0F});
    to = emblem;
    return object;
}

// One booster's row: the value, the boost label, the cost and the button.
void BoostRow(SceneObject& parent, std::string name, float top, views::match::summary::TeamStatusContainer::BoostPart& part,
              MatchSummaryOverviewDataController& controller, Handler handler) {
    // `top` is the row's upper edge and a row is 0.33 high. The tops 1.0, 0.66 and 0.33 give rows
    // at 0.67 to 1.0, 0.33 to 0.66 and 0.0 to 0.33; a fourth row would fall outside the parent.
    SceneObject& row = Area(parent, std::move(name), {0.0F, top - 0.33F}, {1.0F, top});
    part.valueText = *Text(row, "Value", {0.0F, 0.0F}, {0.45F, 1.0F}, 12.0F);
    part.costText = *Text(row, "Cost", {0.45F, 0.0F}, {0.7F, 1.0F}, 12.0F);
    SceneObject& buttonObject = Area(row, "Button", {0.72F, 0.1F}, {1.0F, 0.9F});
    // The fill is made a hit target so that the press lands on the button's whole area and not
    // just on its label.
    Fill(buttonObject, Color{0.16F, 0.75F, 0.49F, 1.0F})->SetHitTarget(true);
    auto& button = *buttonObject.AddComponent<engine::Button>();
    Press(button, controller, handler);
    part.button = button;
    part.boostText = *Text(buttonObject, "Label", {0.0F, 0.0F}, {1.0F, 1.0F}, 12.0F);
    part.boostText->SetText("Boost");
}

}  // namespace

MatchSummaryOverviewDataController& BuildMatchSummaryOverview(SceneObject& root, SceneObject& page,
                                                              toolkit::scroll::ScrollSnap& pages) {
    // Must come before any button is built, since each one is bound to this controller.
    auto& controller = *root.AddComponent<MatchSummaryOverviewDataController>();
    controller.pageScrollSnap = pages;
    // Takes the upper half of the page. The areas below are fractions of this one: "Result", from
    // 0.78 to 1.0, covers 0.89 to 1.0 of the page.
    SceneObject& overview = Area(page, "Overview", {0.0F, 0.5F}, {1.0F, 1.0F});

    SceneObject& result = Area(overview, "Result", {0.0F, 0.78F}, {1.0F, 1.0F});
    Emblem(result, "HomeTeamEmblem", {0.05F, 0.05F}, {0.2F, 0.95F}, controller.homeTeamEmblem);
    controller.homeTeamScoreText = *Text(result, "HomeTeamScore", {0.25F, 0.0F}, {0.45F, 1.0F}, 24.0F);
    controller.awayTeamScoreText = *Text(result, "AwayTeamScore", {0.55F, 0.0F}, {0.75F, 1.0F}, 24.0F);
    Emblem(result, "AwayTeamEmblem", {0.8F, 0.05F}, {0.95F, 0.95F}, controller.awayTeamEmblem);

    SceneObject& arena = Area(overview, "Arena", {0.0F, 0.56F}, {1.0F, 0.77F});
    controller.arenaContainer = arena;
    controller.arenaNameText = *Text(arena, "ArenaName", {0.05F, 0.5F}, {0.95F, 1.0F});
    engine::Image* attendanceFill = nullptr;
    controller.attendanceBar = *Bar(arena, "AttendanceBar", {0.05F, 0.05F}, {0.6F, 0.45F}, &attendanceFill);
    // The fill has a handle of its own because the home colour is applied to it and to the
    // attendance text, not to the track.
    controller.attendanceBarFill = *attendanceFill;
    controller.attendanceText = *Text(arena, "Attendance", {0.62F, 0.0F}, {0.95F, 0.5F}, 12.0F);

    SceneObject& status = Area(overview, "TeamStatus", {0.0F, 0.0F}, {1.0F, 0.55F});
    controller.teamStatusParent = status;
    controller.preparationTexts.emplace_back(*Text(status, "Preparation", {0.05F, 0.82F}, {0.6F, 1.0F}, 12.0F));
    engine::Image* preparationFill = nullptr;
    engine::Slider& preparationBar = *Bar(status, "PreparationBar", {0.62F, 0.85F}, {0.95F, 0.97F}, &preparationFill);
    controller.preparationBar = preparationBar;
    // The styler is given the fill, not the track, so a preparation scheme recolours the moving
    // part of the bar.
    auto& styler = *preparationBar.Object().AddComponent<toolkit::styling::ProgressBarStyler>();
    styler.fillGraphics.emplace_back(*preparationFill);
    controller.preparationBarStyler = styler;

    SceneObject& boosts = Area(status, "Boosts", {0.05F, 0.0F}, {0.95F, 0.8F});
    auto& container = *boosts.AddComponent<views::match::summary::TeamStatusContainer>();
    container.costColor = Color{1.0F, 1.0F, 1.0F, 1.0F};
    container.costColorTooHigh = Color{1.0F, 0.29F, 0.29F, 1.0F};
    BoostRow(boosts, "Energy", 1.0F, container.energy, controller, &MatchSummaryOverviewDataController::BoostAllPlayersEnergy);
    BoostRow(boosts, "Morale", 0.66F, container.morale, controller, &MatchSummaryOverviewDataController::BoostAllPlayersMorale);
    BoostRow(boosts, "Injuries", 0.33F, container.injuries, controller, &MatchSummaryOverviewDataController::HealAllPlayersInjuries);
    controller.teamStatusContainer = container;

    // Covers exactly the same area as "Boosts", so the two are alternatives: whoever shows the
    // offer has to hide the team status container, and the other way round.
    SceneObject& ad = Area(status, "AdOffer", {0.05F, 0.0F}, {0.95F, 0.8F});
    Fill(ad, Color{0.12F, 0.15F, 0.22F, 1.0F});
    controller.adContainer = ad;
    controller.availableText = *Text(ad, "Available", {0.05F, 0.55F}, {0.95F, 0.95F});
    RoundedButton(ad, "PlayAdButton", "Watch", {0.05F, 0.05F}, {0.48F, 0.45F}, controller, &MatchSummaryOverviewDataController::PlayAd);
    RoundedButton(ad, "CloseAdButton", "Close", {0.52F, 0.05F}, {0.95F, 0.45F}, controller, &MatchSummaryOverviewDataController::CloseAdOffer);
    // The offer is switched off on its own as well as through its parent, so activating the team
    // status doesn't bring the offer up with it.
    ad.SetActive(false);
    status.SetActive(false);
    return controller;
}

}  // namespace game::screens::match::summary
