#pragma once
// PreMatchOverlay: the card that introduces both teams while the live match
// screen opens. Setup fills each side from the live match's teams: the
// jersey's primary colour as the background, the name and both value
// indicators in dark text on a very bright background and in bright text
// otherwise, the emblem, and the starting attack and defence values.
// OnOverlayClosed, run once the overlay has played, takes the upcoming
// match out of the transition stack so that leaving the match does not
// lead back to it.
//
// Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine
namespace live_match::team {
class LiveTeam;
}
namespace game::views::team {
class TeamEmblem;
}

namespace game::views::match {

class MatchTeamValueIndicator;

class PreMatchOverlay final : public engine::CopyableComponent<PreMatchOverlay> {
public:
    // Above this brightness the text turns dark.
    static constexpr float BACKGROUND_COLOR_BRIGHTNESS_LIMIT = 0.9F;

    struct Side {
        engine::Handle<engine::Image> background;
        engine::Handle<engine::TextLabel> teamNameText;
        engine::Handle<team::TeamEmblem> teamEmblem;
        engine::Handle<MatchTeamValueIndicator> attackIndicator;
        engine::Handle<MatchTeamValueIndicator> defenceIndicator;
    };

    // Scene data.
    Side home;
    Side away;
    engine::Color brightTextColor;
    engine::Color darkTextColor = {0.0F, 0.0F, 0.0F, 1.0F};

    void Setup();
    void OnOverlayClosed();

    // The text colour on `background`.
    engine::Color TextColorOn(const engine::Color& background) const noexcept;

protected:
    void OnWake() override;

private:
    void ApplyValueFormat() const;
    void SetupSide(const Side& side, const live_match::team::LiveTeam& team) const;
};

}  // namespace game::views::match
