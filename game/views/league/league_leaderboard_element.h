#pragma once
// LeagueLeaderboardElement: one row of a league's standings: placement,
// flag, team, record, goal difference, points, the arrow of the placement
// change (up when the team climbed, flipped when it fell, hidden without a
// change) and the highlight of the user's own team. Tapping the row opens
// the team's profile.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>

#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/shapes/vertical_flip_effect.h"

namespace game::views::league {

class LeagueLeaderboardElement final : public engine::CopyableComponent<LeagueLeaderboardElement> {
public:
    using Entry = client_data::challenge::leaderboards::LeaderboardEntryDataContainer;

    // Scene data.
    engine::Handle<engine::Image> highlightImage;
    engine::Handle<engine::Image> placementImage;
    engine::Handle<engine::TextLabel> placementText;
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<engine::TextLabel> teamNameText;
    // Its parent is what shows and hides.
    engine::Handle<engine::Image> changeImage;
    engine::Handle<toolkit::shapes::VerticalFlipEffect> changeFlip;
    engine::Handle<engine::TextLabel> winsText;
    engine::Handle<engine::TextLabel> lossesText;
    engine::Handle<engine::TextLabel> drawsText;
    engine::Handle<engine::TextLabel> goalDifferenceText;
    engine::Handle<engine::TextLabel> pointsText;
    engine::Handle<engine::Button> button;

    void Setup(const Entry& entry, const engine::Color& leagueColor, const engine::Color& placementColor,
               const engine::Color& placementChangeColor);
    // Renumbers the row: `position` counts from 0.
    void SetStanding(std::int32_t position, const engine::Color& placementColor);
};

}  // namespace game::views::league
