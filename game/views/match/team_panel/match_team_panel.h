#pragma once
// MatchTeamPanel: the two side panels over the live pitch, home entering
// from the left and away from the right. A narrow strip shows the side's
// attack and defence values; a half-open panel announces a corner; a fully
// open one announces goals, penalties and cards, with the player highlight
// unfolding under it for goals and red cards.
//
// A panel is placed by its anchor point (both anchor corners at one point,
// y at 0.5); the home x is the position's constant, the away x 1 minus it.
// Half and fully open are entered at once; closed and the values strip are
// eased towards, VALUES_ANIMATION_SPEED of the rest each frame. Opening one
// side fully closes the other at once.
//
// The highlight's later steps are global timed actions: a newer highlight,
// an immediate close or a reset drops the steps of the one before, so an
// old goal never unfolds a card over a later event.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <string>

#include "engine/layout/geometry.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace client_data::match::live {
class LiveMatchEventDataContainer;
}
namespace client_data::team::containers {
class EstimatedTeamStrengthDataContainer;
}

namespace game::views::match {

class MatchTeamValueIndicator;
namespace plates {
class MatchPlayerHighlight;
}

class MatchTeamPanel final : public engine::CopyableComponent<MatchTeamPanel> {
public:
    using LiveMatchEventDataContainer = client_data::match::live::LiveMatchEventDataContainer;
    using EstimatedTeamStrengthDataContainer = client_data::team::containers::EstimatedTeamStrengthDataContainer;

    static constexpr float DARK_TEXT_LUMINOSITY_LIMIT = 0.8F;
    static constexpr float EVENT_DURATION_HALF = 2.0F;
    static constexpr float EVENT_DURATION_FULL = 2.0F;
    static constexpr float EVENT_DURATION_GOAL = 4.0F;
    static constexpr float HIGHLIGHT_MAX_HEIGHT = 512.0F;
    static constexpr float HIGHLIGHT_OPEN_DELAY = 0.5F;
    static constexpr float HIGHLIGHT_CLOSE_DELAY = 3.5F;
    static constexpr float TRANSITION_DURATION_CLOSE_HIGHLIGHT = 0.375F;
    static constexpr float PANEL_CLOSED = -0.42F;
    static constexpr float PANEL_VALUES = -0.325F;
    static constexpr float PANEL_HALF_OPEN = 0.05F;
    static constexpr float PANEL_OPEN = 0.5F;
    static constexpr float VALUES_DURATION = 2.0F;
    static constexpr float VALUES_ANIMATION_SPEED = 0.2F;

    // Scene data.
    engine::Handle<engine::Image> homeTeamPanel;
    engine::Handle<engine::Image> awayTeamPanel;
    engine::Handle<plates::MatchPlayerHighlight> matchPlayerHighlight;
    // Easing of the highlight's closing, on 0 to 1.
    engine::EasingCurve animationInCurve = engine::EasingCurve::Linear();
    engine::Handle<engine::TextLabel> homeTeamEventText;
    engine::Handle<engine::TextLabel> homeTeamNameText;
    engine::Handle<engine::TextLabel> homeTeamPlayerNameText;
    engine::Handle<engine::TextLabel> homeTeamTimeText;
    engine::Handle<engine::TextLabel> awayTeamEventText;
    engine::Handle<engine::TextLabel> awayTeamNameText;
    engine::Handle<engine::TextLabel> awayTeamPlayerNameText;
    engine::Handle<engine::TextLabel> awayTeamTimeText;
    engine::Handle<engine::TextLabel> halfHomeTeamEventText;
    engine::Handle<engine::TextLabel> halfHomeTeamNameText;
    engine::Handle<engine::TextLabel> halfHomeTeamTimeText;
    engine::Handle<engine::TextLabel> halfAwayTeamEventText;
    engine::Handle<engine::TextLabel> halfAwayTeamNameText;
    engine::Handle<engine::TextLabel> halfAwayTeamTimeText;
    engine::Handle<engine::SceneObject> homeTeamTeamValuesParent;
    engine::Handle<MatchTeamValueIndicator> homeTeamAttIndicator;
    engine::Handle<MatchTeamValueIndicator> homeTeamDefIndicator;
    engine::Handle<engine::SceneObject> awayTeamTeamValuesParent;
    engine::Handle<MatchTeamValueIndicator> awayTeamAttIndicator;
    engine::Handle<MatchTeamValueIndicator> awayTeamDefIndicator;
    engine::Color textColor;
    engine::Color textColorDark;

    // ---- the state ----
    const engine::Color& HomeColor() const noexcept { return homeColor_; }
    const engine::Color& AwayColor() const noexcept { return awayColor_; }
    float EventActivityTime(bool forHomeTeam) const noexcept { return Side(forHomeTeam).eventActivityTime; }
    engine::Vector2 PanelTarget(bool forHomeTeam) const noexcept { return Side(forHomeTeam).panelTarget; }
    bool TakeOver(bool forHomeTeam) const noexcept { return Side(forHomeTeam).takeOver; }
    bool ForceShowValuesSet() const noexcept { return forceShowValues_; }
    float TeamValuesActivityTime() const noexcept { return teamValuesActivityTime_; }
    // The highlight's height as last set.
    float HighlightHeight() const noexcept { return highlightHeight_; }

    void ResetPanel();
    // The panels' tints, as hexadecimal colour texts.
    void SetColors(const std::string& homeTeamColor, const std::string& awayTeamColor);
    void UpdateUsersTeamValues(const EstimatedTeamStrengthDataContainer& startingValues,
                               const EstimatedTeamStrengthDataContainer& values, bool animate);
    void UpdateOpponentsTeamValues(const EstimatedTeamStrengthDataContainer& startingValues,
                                   const EstimatedTeamStrengthDataContainer& values, bool animate);
    void ForceShowValues() noexcept { forceShowValues_ = true; }
    void StopForceShowValues() noexcept;
    // Goals, own goals, corners, penalties, yellow and red cards; any other
    // event is only logged.
    void ShowEvent(const LiveMatchEventDataContainer& matchEvent);

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    struct SideState {
        float eventActivityTime = 0.0F;
        engine::Vector2 panelTarget{0.0F, 0.0F};
        bool takeOver = false;
    };
    struct SideParts;

    SideState& Side(bool forHomeTeam) noexcept { return forHomeTeam ? home_ : away_; }
    const SideState& Side(bool forHomeTeam) const noexcept { return forHomeTeam ? home_ : away_; }
    SideParts Parts(bool forHomeTeam) const;

    void SetHalfEventData(bool forHomeTeam, const std::string& eventText, const std::string& teamName,
                          const std::string& time);
    void SetFullEventData(bool forHomeTeam, const std::string& eventText, const std::string& playerName,
                          const std::string& time);
    void SetTargetToHalfOpen(bool forHomeTeam);
    void SetTargetToFullOpen(bool forHomeTeam, float duration, bool showPlayerHighlight);
    void ClosePanelImmediate(bool forHomeTeam);
    void ClosePlayerHighlightImmediate();
    void ClosePlayerHighlight(float duration);
    void ClearHalfEventText(bool forHomeTeam);
    void ClearFullEventText(bool forHomeTeam);
    void UpdateTeamValues(bool forHomeTeam, const EstimatedTeamStrengthDataContainer& startingValues,
                          const EstimatedTeamStrengthDataContainer& values, bool animate);
    void ShowValues(bool forHomeTeam, bool shown);
    // Puts the side's panel at `x` (the home form) at once.
    void PlacePanel(bool forHomeTeam, float x);
    void SetHighlightHeight(float height);
    engine::Routine ShrinkHighlight(float duration, std::uint64_t run);

    SideState home_;
    SideState away_;
    bool forceShowValues_ = false;
    float teamValuesActivityTime_ = 0.0F;
    engine::Color homeColor_;
    engine::Color awayColor_;
    float highlightHeight_ = 0.0F;
    // Bumped by each highlight and each close: older steps do nothing.
    std::uint64_t highlightRun_ = 0;
    engine::RoutineHandle shrink_;
};

}  // namespace game::views::match
