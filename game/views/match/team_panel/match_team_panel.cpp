/*
 * Turns match events and team strength updates into the movement of two mirrored side panels and a
 * player card. An event writes its texts, jumps its side's panel into place and starts a
 * countdown; the frame update runs that countdown, then clears the texts and eases the panel
 * towards closed or towards its values strip. The two sides meet in takeOver, which keeps the
 * other side's strip in, and in one timer that both strips share. The card runs apart from the
 * panels on delayed steps, tied to a run number by which outdated steps recognise themselves and
 * stop.
 */
#include "game/views/match/team_panel/match_team_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client_data/match/live/live_stream_records.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/plates/timed_steps.h"
#include "game/views/match/state/match_manager.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "live_match/match/live_match.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/text/format.h"

namespace game::views::match {

namespace {

using MatchEvent = LiveMatchEventDataContainer::MatchEvent;
using live_match::match::LiveMatch;
using shell::localization::LocalizationManager;

// Easing covers a fraction of the rest each frame and so never quite arrives; within this distance
// the panel counts as there. From -0.325 to -0.42 the gap is 0.095, and at 0.2 a frame it falls
// below the tolerance after 21 frames.
constexpr float POSITION_TOLERANCE = 0.001F;
constexpr float ANCHOR_Y = 0.5F;

void SetLabel(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* widget = label.Get()) widget->SetText(text);
}

float SideX(bool forHomeTeam, float position) { return forHomeTeam ? position : 1.0F - position; }

std::string TeamName(bool forHomeTeam) {
    return forHomeTeam ? LiveMatch::HomeTeam().Name() : LiveMatch::AwayTeam().Name();
}

// "9. Smith".
std::string PlayerName(const LiveMatchEventDataContainer& matchEvent) {
    const auto& player = matchEvent.FirstEventPlayer();
    return platform::text::Format("{0}. {1}", player.JerseyNumber(), player.LastName());
}

std::string Minute(const LiveMatchEventDataContainer& matchEvent) {
    return platform::text::Format("{0}'", matchEvent.TimeStamp());
}

}  // namespace

// Addresses of the panel's own handle members, so that one method body can serve either side. They
// are good only while the panel lives, and methods fetch them afresh instead of keeping them. The
// setters write by index, so the order in the arrays must match the one Parts fills in.
struct MatchTeamPanel::SideParts {
    const engine::Handle<engine::Image>* panel;
    const engine::Handle<engine::TextLabel>* full[4];  // event, team name, player name, time
    const engine::Handle<engine::TextLabel>* half[3];  // event, team name, time
    const engine::Handle<engine::SceneObject>* values;
    const engine::Handle<MatchTeamValueIndicator>* attack;
    const engine::Handle<MatchTeamValueIndicator>* defence;
};

MatchTeamPanel::SideParts MatchTeamPanel::Parts(bool forHomeTeam) const {
    if (forHomeTeam) {
        return {&homeTeamPanel,
                {&homeTeamEventText, &homeTeamNameText, &homeTeamPlayerNameText, &homeTeamTimeText},
                {&halfHomeTeamEventText, &halfHomeTeamNameText, &halfHomeTeamTimeText},
                &homeTeamTeamValuesParent,
                &homeTeamAttIndicator,
                &homeTeamDefIndicator};
    }
    return {&awayTeamPanel,
            {&awayTeamEventText, &awayTeamNameText, &awayTeamPlayerNameText, &awayTeamTimeText},
            {&halfAwayTeamEventText, &halfAwayTeamNameText, &halfAwayTeamTimeText},
            &awayTeamTeamValuesParent,
            &awayTeamAttIndicator,
            &awayTeamDefIndicator};
}

void MatchTeamPanel::OnWake() {
    // Takes the rectangles now, so the first frame eases from the scene's place.
    for (const bool forHomeTeam : {true, false}) {
        if (engine::Image* panel = Parts(forHomeTeam).panel->Get()) engine::LayoutRect::On(panel->Object());
    }
}

// Works in two passes: the first settles both targets, the second moves the panels, so a target
// chosen this frame already counts in this frame's step. Home is handled first and therefore still
// sees the away takeOver of the frame before when that flag is about to be cleared.
void MatchTeamPanel::OnUpdate() {
    const float frameTime = static_cast<float>(Loop().FrameTime().TotalSeconds());
    if (teamValuesActivityTime_ > 0.0F) teamValuesActivityTime_ -= frameTime;
    for (const bool forHomeTeam : {true, false}) {
        SideState& side = Side(forHomeTeam);
        // The time is tested before it is reduced, so the frame that brings it to zero still
        // belongs to the event. Texts and takeOver are cleared one frame later. Until then the
        // target set by the event is left alone.
        if (side.eventActivityTime > 0.0F) {
            side.eventActivityTime -= frameTime;
            ShowValues(forHomeTeam, false);
            continue;
        }
        ClearFullEventText(forHomeTeam);
        ClearHalfEventText(forHomeTeam);
        side.takeOver = false;
        // A side that is fully open keeps the other side's strip in, even when the strips are
        // forced out.
        const bool valuesOut = (forceShowValues_ || teamValuesActivityTime_ > 0.0F) && !Side(!forHomeTeam).takeOver;
        side.panelTarget = {SideX(forHomeTeam, valuesOut ? PANEL_VALUES : PANEL_CLOSED), ANCHOR_Y};
        ShowValues(forHomeTeam, valuesOut);
    }
    for (const bool forHomeTeam : {true, false}) {
        engine::Image* panel = Parts(forHomeTeam).panel->Get();
        if (panel == nullptr) continue;
        engine::LayoutRect& rect = engine::LayoutRect::On(panel->Object());
        const engine::Vector2 anchor = rect.AnchorMin();
        const engine::Vector2 target = Side(forHomeTeam).panelTarget;
        // Only x is compared, because placing and targeting both use ANCHOR_Y and y has nothing
        // left to cover.
        if (std::abs(anchor.x - target.x) <= POSITION_TOLERANCE) continue;
        // The step is a share of the remaining distance per frame, whatever the frame's length.
        // From -0.42 towards -0.325 the first step is 0.019 and ends at -0.401.
        const engine::Vector2 moved{anchor.x + (target.x - anchor.x) * VALUES_ANIMATION_SPEED,
                                    anchor.y + (target.y - anchor.y) * VALUES_ANIMATION_SPEED};
        rect.SetAnchors(moved, moved);
    }
}

// Texts are written before the panel is opened. This order works because opening clears only the
// other layout of the same side, and for a full opening also both layouts of the opposite side,
// but not the texts just written.
void MatchTeamPanel::ShowEvent(const LiveMatchEventDataContainer& matchEvent) {
    const MatchEvent type = matchEvent.GetMatchEvent();
    framework::core::debug::DebugWrapper::Log(platform::text::Format(
        "Match Team Panel - Animating {0} event", network::core::enums::EnumExtensions::MemberName(type)));
    const bool forHomeTeam = matchEvent.IsHomeTeam();
    // Fills the card straight away; showing it is left to the delayed step that
    // SetTargetToFullOpen schedules.
    const auto highlight = [&] {
        if (plates::MatchPlayerHighlight* card = matchPlayerHighlight.Get()) {
            card->SetPlayer(matchEvent.FirstEventPlayer(),
                            forHomeTeam ? LiveMatch::HomeTeam().Jersey() : LiveMatch::AwayTeam().Jersey());
        }
    };
    switch (type) {
        case MatchEvent::CORNER_KICK:
            SetHalfEventData(forHomeTeam, LocalizationManager::Term("match/set_piece/corner_kick"),
                             TeamName(forHomeTeam), Minute(matchEvent));
            SetTargetToHalfOpen(forHomeTeam);
            break;
        case MatchEvent::GOAL:
        case MatchEvent::OWN_GOAL:
            SetFullEventData(forHomeTeam, "<size=144>" + LocalizationManager::Term("match/goal") + "</size>", "", "");
            highlight();
            SetTargetToFullOpen(forHomeTeam, EVENT_DURATION_GOAL, true);
            break;
        case MatchEvent::PENALTY_KICK:
            SetFullEventData(forHomeTeam, LocalizationManager::Term("match/set_piece/penalty"), "",
                             Minute(matchEvent));
            SetTargetToFullOpen(forHomeTeam, EVENT_DURATION_FULL, false);
            break;
        case MatchEvent::YELLOW_CARD:
            SetFullEventData(forHomeTeam, LocalizationManager::Term("match/yellow_card"), PlayerName(matchEvent), "");
            SetTargetToFullOpen(forHomeTeam, EVENT_DURATION_FULL, false);
            break;
        case MatchEvent::RED_CARD:
            SetFullEventData(forHomeTeam, LocalizationManager::Term("match/red_card"), PlayerName(matchEvent), "");
            highlight();
            SetTargetToFullOpen(forHomeTeam, EVENT_DURATION_FULL, true);
            break;
        default: break;
    }
}

void MatchTeamPanel::SetHalfEventData(bool forHomeTeam, const std::string& eventText, const std::string& teamName,
                                      const std::string& time) {
    const SideParts parts = Parts(forHomeTeam);
    SetLabel(*parts.half[0], eventText);
    SetLabel(*parts.half[1], teamName);
    SetLabel(*parts.half[2], time);
}

// The team name label is blanked on purpose of the layout: no full event passes a team name, and
// text from earlier use must not stay there.
void MatchTeamPanel::SetFullEventData(bool forHomeTeam, const std::string& eventText, const std::string& playerName,
                                      const std::string& time) {
    const SideParts parts = Parts(forHomeTeam);
    SetLabel(*parts.full[0], eventText);
    SetLabel(*parts.full[1], "");
    SetLabel(*parts.full[2], playerName);
    SetLabel(*parts.full[3], time);
}

// Unlike a full opening, this leaves the opposite panel and the values timer alone. With takeOver
// false the other side may keep its strip out during a corner, and a full opening still running on
// this side is replaced.
void MatchTeamPanel::SetTargetToHalfOpen(bool forHomeTeam) {
    ClearFullEventText(forHomeTeam);
    PlacePanel(forHomeTeam, PANEL_HALF_OPEN);
    SideState& side = Side(forHomeTeam);
    side.eventActivityTime = EVENT_DURATION_HALF;
    side.panelTarget = {SideX(forHomeTeam, PANEL_HALF_OPEN), ANCHOR_Y};
    side.takeOver = false;
}

// Closing the other side first also drops its takeOver, so the two sides never hold it together.
// Zeroing the shared timer means that the strips do not return after the event unless they are
// forced or a new update asks for them.
void MatchTeamPanel::SetTargetToFullOpen(bool forHomeTeam, float duration, bool showPlayerHighlight) {
    ClosePanelImmediate(!forHomeTeam);
    teamValuesActivityTime_ = 0.0F;
    ClearHalfEventText(forHomeTeam);
    PlacePanel(forHomeTeam, PANEL_OPEN);
    SideState& side = Side(forHomeTeam);
    side.eventActivityTime = duration;
    side.panelTarget = {SideX(forHomeTeam, PANEL_OPEN), ANCHOR_Y};
    side.takeOver = true;
    if (!showPlayerHighlight) return;
    // The number is copied into the steps below, and each step acts only while it is still the
    // current one. A goal's card opens after 0.5 s, starts to close 3.5 s later at 4.0 s, and
    // takes another 0.375 s to fold.
    const std::uint64_t run = ++highlightRun_;
    // The callbacks are handed the panel as an argument, so they capture nothing but the run
    // number.
    plates::InvokeGlobalLater(*this, HIGHLIGHT_OPEN_DELAY, [run](MatchTeamPanel& panel) {
        if (panel.highlightRun_ != run) return;
        if (plates::MatchPlayerHighlight* card = panel.matchPlayerHighlight.Get()) card->Object().SetActive(true);
        panel.SetHighlightHeight(HIGHLIGHT_MAX_HEIGHT);
        plates::InvokeGlobalLater(panel, HIGHLIGHT_CLOSE_DELAY, [run](MatchTeamPanel& later) {
            if (later.highlightRun_ == run) later.ClosePlayerHighlight(TRANSITION_DURATION_CLOSE_HIGHLIGHT);
        });
    });
}

// Position and target are both set; with the position alone, the next update would ease the panel
// back to its old target. The values object is not touched here, so a caller that wants it hidden
// at once must call ShowValues too.
void MatchTeamPanel::ClosePanelImmediate(bool forHomeTeam) {
    ClearHalfEventText(forHomeTeam);
    ClearFullEventText(forHomeTeam);
    PlacePanel(forHomeTeam, PANEL_CLOSED);
    SideState& side = Side(forHomeTeam);
    side.eventActivityTime = 0.0F;
    side.panelTarget = {SideX(forHomeTeam, PANEL_CLOSED), ANCHOR_Y};
    side.takeOver = false;
}

void MatchTeamPanel::ClosePlayerHighlightImmediate() {
    // The new number turns away delayed steps that are still waiting, which stopping the routine
    // alone would not reach.
    ++highlightRun_;
    StopRoutine(shrink_);
    SetHighlightHeight(0.0F);
    if (plates::MatchPlayerHighlight* card = matchPlayerHighlight.Get()) card->Object().SetActive(false);
}

void MatchTeamPanel::ClosePlayerHighlight(float duration) {
    // An earlier shrink is stopped first, so that two routines do not write the height in turn.
    StopRoutine(shrink_);
    // With the panel inactive the card is folded in one step instead of over several frames.
    if (IsDestroyed() || !Object().IsActiveInHierarchy()) {
        ClosePlayerHighlightImmediate();
        return;
    }
    shrink_ = StartRoutine(ShrinkHighlight(duration, highlightRun_));
}

// Shrinks from whatever height the card has now. With the linear curve, 512 and 0.375 s, the
// height after 0.1 s is about 375. A duration of zero skips the loop and folds the card directly.
engine::Routine MatchTeamPanel::ShrinkHighlight(float duration, std::uint64_t run) {
    const float startHeight = highlightHeight_;
    float elapsed = 0.0F;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        // The run may have changed while the routine was suspended. Height and visibility then
        // belong to the newer run, so nothing more is written.
        if (highlightRun_ != run) co_return;
        elapsed += static_cast<float>(Loop().FrameTime().TotalSeconds());
        // The last frame usually overshoots the duration, and a curve may leave the 0 to 1 range;
        // the clamp keeps the height between zero and the starting height.
        const float eased = std::clamp(animationInCurve.Evaluate(elapsed / duration), 0.0F, 1.0F);
        SetHighlightHeight(startHeight * (1.0F - eased));
    }
    // Ends at exactly zero, whatever the curve gives at its end.
    SetHighlightHeight(0.0F);
    if (plates::MatchPlayerHighlight* card = matchPlayerHighlight.Get()) card->Object().SetActive(false);
}

void MatchTeamPanel::SetHighlightHeight(float height) {
    // Recorded even without a card, since the shrink takes its starting height from here.
    highlightHeight_ = height;
    if (plates::MatchPlayerHighlight* card = matchPlayerHighlight.Get()) {
        engine::LayoutRect& rect = engine::LayoutRect::On(card->Object());
        rect.SetSizeDelta({rect.SizeDelta().x, height});
    }
}

void MatchTeamPanel::ClearHalfEventText(bool forHomeTeam) {
    const SideParts parts = Parts(forHomeTeam);
    for (const auto* text : parts.half) SetLabel(*text, "");
}

void MatchTeamPanel::ClearFullEventText(bool forHomeTeam) {
    const SideParts parts = Parts(forHomeTeam);
    for (const auto* text : parts.full) SetLabel(*text, "");
}

// Moves the panel but leaves panelTarget as it is. Callers set the target to the same point, or
// the next update would pull the panel away again.
void MatchTeamPanel::PlacePanel(bool forHomeTeam, float x) {
    if (engine::Image* panel = Parts(forHomeTeam).panel->Get()) {
        const engine::Vector2 point{SideX(forHomeTeam, x), ANCHOR_Y};
        engine::LayoutRect::On(panel->Object()).SetAnchors(point, point);
    }
}

void MatchTeamPanel::ShowValues(bool forHomeTeam, bool shown) {
    if (engine::SceneObject* values = Parts(forHomeTeam).values->Get()) values->SetActive(shown);
}

// Drops the forced flag as well as the timer, so the next update finds no reason to bring a strip
// back out.
void MatchTeamPanel::ResetPanel() {
    ClosePanelImmediate(true);
    ClosePanelImmediate(false);
    ShowValues(true, false);
    ShowValues(false, false);
    teamValuesActivityTime_ = 0.0F;
    forceShowValues_ = false;
    ClosePlayerHighlightImmediate();
}

void MatchTeamPanel::SetColors(const std::string& homeTeamColor, const std::string& awayTeamColor) {
    homeColor_ = toolkit::color::ColorUtilities::HexToColor(homeTeamColor);
    awayColor_ = toolkit::color::ColorUtilities::HexToColor(awayTeamColor);
    for (const bool forHomeTeam : {true, false}) {
        const engine::Color& tint = forHomeTeam ? homeColor_ : awayColor_;
        const SideParts parts = Parts(forHomeTeam);
        if (engine::Image* panel = parts.panel->Get()) panel->SetColor(tint);
        // The weights add up to 1, so a grey has the luminance of its channel: 205 of 255 gives
        // 0.804 and dark text, 203 gives 0.796 and the lighter one.
        const float luminance = 0.299F * tint.r + 0.587F * tint.g + 0.114F * tint.b;
        const engine::Color& text = luminance > DARK_TEXT_LUMINOSITY_LIMIT ? textColorDark : textColor;
        for (const auto* label : parts.full) {
            if (engine::TextLabel* widget = label->Get()) widget->SetColor(text);
        }
        for (const auto* label : parts.half) {
            if (engine::TextLabel* widget = label->Get()) widget->SetColor(text);
        }
    }
}

void MatchTeamPanel::UpdateUsersTeamValues(const EstimatedTeamStrengthDataContainer& startingValues,
                                           const EstimatedTeamStrengthDataContainer& values, bool animate) {
    UpdateTeamValues(LiveMatch::IsUserHomeTeam(), startingValues, values, animate);
}

void MatchTeamPanel::UpdateOpponentsTeamValues(const EstimatedTeamStrengthDataContainer& startingValues,
                                               const EstimatedTeamStrengthDataContainer& values, bool animate) {
    UpdateTeamValues(!LiveMatch::IsUserHomeTeam(), startingValues, values, animate);
}

// The indicators take the new values in every case; the conditions below decide only whether the
// strips come out. As the timer is shared, an update for one side brings out both.
void MatchTeamPanel::UpdateTeamValues(bool forHomeTeam, const EstimatedTeamStrengthDataContainer& startingValues,
                                      const EstimatedTeamStrengthDataContainer& values, bool animate) {
    const SideParts parts = Parts(forHomeTeam);
    if (MatchTeamValueIndicator* attack = parts.attack->Get()) {
        attack->UpdateValue(startingValues.AttackersValue(), values.AttackersValue(), animate);
    }
    if (MatchTeamValueIndicator* defence = parts.defence->Get()) {
        defence->UpdateValue(startingValues.DefendersValue(), values.DefendersValue(), animate);
    }
    const auto manager = MatchManager::Instance();
    // Without a manager the match does not count as completing, and the strips may come out.
    const bool completing = manager && manager->MatchState() == MatchManager::State::WaitingForCompletion;
    if (Object().IsActiveInHierarchy() && animate && !Side(!forHomeTeam).takeOver && !completing) {
        teamValuesActivityTime_ = VALUES_DURATION;
    }
}

// The strips do not go in at once: the timer keeps them out for another VALUES_DURATION.
void MatchTeamPanel::StopForceShowValues() noexcept {
    forceShowValues_ = false;
    teamValuesActivityTime_ = VALUES_DURATION;
}

}  // namespace game::views::match
