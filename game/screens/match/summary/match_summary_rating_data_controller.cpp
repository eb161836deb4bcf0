#include "game/screens/match/summary/match_summary_rating_data_controller.h"

namespace game::screens::match::summary {

void MatchSummaryRatingDataController::SetColors(const engine::Color& /*home*/, const engine::Color& /*away*/) {}

}  // namespace game::screens::match::summary
