#pragma once
// MatchSummaryOverviewDataController: the overview tab of the match summary.
//
// Main thread only.

#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::screens::match::summary {

class MatchSummaryOverviewDataController final : public framework::core::controllers::DataController {
public:
    void SetColors(const engine::Color& home, const engine::Color& away);
};

}  // namespace game::screens::match::summary
