#pragma once
// The rule of a match's team entry that reads the match document: finishing a
// running opponent analysis at once, for a price.

#include <cstdint>
#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/match/match_document.h"
#include "network/core/status/request_status.h"
#include "network/messages/match/match_record_parts.h"

namespace Message::Services::Match::TeamInfoExtensions {

// Ends the team's opponent analysis now (server time, read once) and gives
// its price: the document's FinishAnalysisCoinPerHourCost times the hours
// component of the time left (0 to 23, whole days taken off), a 32-bit
// unsigned product. An analysis whose end has passed costs 0 and keeps its
// end. Without OpponentAnalysisProgress: FAIL, coinCost 0, nothing changed.
// An absent document or AnalyseOpponent section raises ArgumentNullError.
::network::core::status::RequestStatus FinishActiveOpponentAnalysisActive(
    TeamInfo& teamInfo, const common::swizzle::Swizzle<std::shared_ptr<const ::Config::MatchConfig>>& config,
    std::uint32_t& coinCost);

}  // namespace Message::Services::Match::TeamInfoExtensions
