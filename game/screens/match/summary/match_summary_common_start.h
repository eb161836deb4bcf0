#pragma once
// The start the summary's root and three of its tabs share: the signed-in
// user's id, the viewpoint (the opener's, else the user's own team), then the
// match result and whether that viewpoint is the user's, as one handled group
// of the load.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "client_data/match/records/match_result_records.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::framework::core::requests {
class RequestGroup;
}

namespace game::screens::match::summary {

// The load's request group; none once the load that asked is gone (the
// controller destroyed or loading again), which ends the start quietly.
using LoadGroup = std::function<std::shared_ptr<framework::core::requests::RequestGroup>()>;
using CommonStartDone = std::function<void(const std::string& viewpoint,
                                           client_data::match::records::MatchResultDataContainer result,
                                           bool isMyViewpoint)>;

// `context` is the controller's data context, which may name the viewpoint.
void StartWithMatchResult(framework::core::controllers::DataController& controller,
                          const framework::core::controllers::DataController::DataContextPtr& context,
                          const std::string& matchGUID, LoadGroup group, CommonStartDone done);

}  // namespace game::screens::match::summary
