/*
 * Turns the match's two jerseys into a home and an away colour and pushes them into the tab
 * controllers on the same object. LoadContent numbers the load and sends the jersey request
 * through the replaceable request set; ApplyJerseys then does the colour work in one go. An answer
 * is used only while the controller lives and its load number is still the latest. The tabs never
 * ask for the colours themselves, so without a valid answer they keep what they had.
 */
#include "game/screens/match/summary/match_summary_colors_data_controller.h"

#include <string>

#include "common/logging/logger.h"
#include "engine/widgets/color.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/requests/request_group.h"
#include "game/screens/match/summary/match_summary_events_data_controller.h"
#include "game/screens/match/summary/match_summary_overview_data_controller.h"
#include "game/screens/match/summary/match_summary_rating_data_controller.h"
#include "game/screens/match/summary/match_summary_stats_data_controller.h"
#include "game/toolkit/color/color_utilities.h"

namespace game::screens::match::summary {

namespace {

using client_data::match::requests::MatchSummaryRequests;
using toolkit::color::ColorUtilities;

// Compares the squared distance over all four channels with 1e-10, a distance of 0.00001. On a 0
// to 1 scale one step of an 8-bit channel is about 0.004, so only rounding noise passes as equal.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10F;
}

engine::Color PrimaryColor(const client_data::team::containers::TeamJerseyDataContainer& jersey) {
    return ColorUtilities::HexToColorWithDarknessLimit(jersey.PrimaryColor.value_or(std::string()));
}

}  // namespace

std::shared_ptr<const MatchSummaryColorsRequests> MatchSummaryColorsRequests::Current() {
    if (auto bound = MatchSummaryColorsRequestsBinding::Get()) return bound;
    // Built on the first unbound call and shared afterwards; a binding made later still wins,
    // because it is looked up on each call.
    static const auto dataLayer =
        std::make_shared<const MatchSummaryColorsRequests>(MatchSummaryColorsRequests{&Requests::RequestGetMatchJerseys});
    return dataLayer;
}

void MatchSummaryColorsDataController::LoadContent() {
    // Counted before the early return, so even a load without a match makes the answers of earlier
    // loads stale.
    const std::uint64_t load = ++loads_;
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    // No match: the summary closes at once.
    if (id.empty()) return;
    const auto group = ActiveRequestGroup();
    group->AddRequest(MatchSummaryColorsRequests::Current()->RequestGetMatchJerseys, {}, MatchSummaryRequests::Id(id));
    // Captures a handle instead of this, since the answer can come after the controller is gone.
    group->StartHandledRequests([self = engine::Handle<MatchSummaryColorsDataController>(*this), load](
                                    MatchSummaryRequests::Jerseys jerseys) {
        auto* live = self.Get();
        if (live != nullptr && live->loads_ == load) live->ApplyJerseys(jerseys);
    });
}

void MatchSummaryColorsDataController::ApplyJerseys(const MatchSummaryRequests::Jerseys& jerseys) {
    // Logged rather than thrown: the answer runs inside the request frame,
    // and the tabs load on without colours.
    if (!jerseys || jerseys->size() != 2) {
        common::logging::Logger::LogError("received wrong jersey amount");
        return;
    }
    // The list is ordered: the home jersey first, the away jersey second.
    const engine::Color home = PrimaryColor((*jerseys)[0]);
    engine::Color away = PrimaryColor((*jerseys)[1]);
    // Compared after the darkness limit, so two different dark jerseys that both turned white
    // count as the same too.
    if (SameColor(home, away)) away = ColorUtilities::HexToColor(ALTERNATIVE_TEAM_COLOR);

    engine::SceneObject& object = Object();
    if (auto* events = object.GetComponent<MatchSummaryEventsDataController>()) events->SetColors(home, away);
    if (auto* overview = object.GetComponent<MatchSummaryOverviewDataController>()) overview->SetColors(home, away);
    if (auto* rating = object.GetComponent<MatchSummaryRatingDataController>()) rating->SetColors(home, away);
    if (auto* stats = object.GetComponent<MatchSummaryStatsDataController>()) {
        stats->SetHomeTeamColor(home);
        stats->SetAwayTeamColor(away);
    }
}

}  // namespace game::screens::match::summary
