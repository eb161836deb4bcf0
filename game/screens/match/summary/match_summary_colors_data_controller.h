#pragma once
// MatchSummaryColorsDataController: gives the summary's tabs the two teams'
// colours, read from the jerseys of the match: the home jersey's primary
// colour and the primary colour of the jersey the away team wore against
// it, a dark one shown white. When both come out the same, the away side
// takes the alternative colour. Each tab is looked up on this controller's
// own object; a tab that is not there is skipped.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "client_data/match/requests/match_summary_requests.h"
#include "common/singleton/binding.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::screens::match::summary {

class MatchSummaryColorsDataController final : public framework::core::controllers::DataController {
public:
    static constexpr const char* ALTERNATIVE_TEAM_COLOR = "B2B2CC";

protected:
    void LoadContent() override;

private:
    void ApplyJerseys(const client_data::match::requests::MatchSummaryRequests::Jerseys& jerseys);

    // Counts the loads; the jerseys of an earlier one are dropped.
    std::uint64_t loads_ = 0;
};

// The jersey request of the colours controller, replaceable: unbound it is
// the data layer's; a test binds a scripted one (the data layer never
// answers a list of another length).
struct MatchSummaryColorsRequests {
    using Requests = client_data::match::requests::MatchSummaryRequests;

    std::function<void(Requests::Id, Requests::JerseysCallback)> RequestGetMatchJerseys;

    // The bound set, or the data layer's.
    static std::shared_ptr<const MatchSummaryColorsRequests> Current();
};

using MatchSummaryColorsRequestsBinding = common::singleton::Binding<const MatchSummaryColorsRequests>;

}  // namespace game::screens::match::summary
