#pragma once
// LeagueEmblem: a league's badge: background in the league's primary colour,
// border, decoration, zero to three stars and the name in its accent colour.
// The all-star league shows three white stars with its border gradients and
// the name's gradient on; any other league's id ends in its star count ("3"
// three, "2" two, anything else none) and its accent is its secondary colour.
//
// Parts left out of the scene are skipped. Main thread only.

#include <vector>

#include "client_data/league/records/league_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/gradient/gradient_effect.h"

namespace game::views::league {

class LeagueEmblem final : public engine::CopyableComponent<LeagueEmblem> {
public:
    static constexpr const char* ALL_STAR_LEAGUE_ID = "allstar";

    // Scene data.
    // On the border; used by the all-star league only.
    std::vector<engine::Handle<toolkit::gradient::GradientEffect>> borderGradients;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> borderImage;
    engine::Handle<engine::Image> decorationImage;
    engine::Handle<engine::Image> oneStarImage;
    engine::Handle<engine::Image> twoStarImage;
    engine::Handle<engine::Image> threeStarImage;
    engine::Handle<engine::TextLabel> nameText;

    void Setup(const client_data::league::LeagueDataContainer& leagueData);
};

}  // namespace game::views::league
