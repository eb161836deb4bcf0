#include "game/screens/match/summary/match_summary_events_data_controller.h"

namespace game::screens::match::summary {

void MatchSummaryEventsDataController::SetColors(const engine::Color& /*home*/, const engine::Color& /*away*/) {}

}  // namespace game::screens::match::summary
