/*
 * Prices the rest of a running opponent analysis by the server clock and moves its end to the
 * present.
 */
#include "network/message_rules/match/team_info_extensions.h"

#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"

namespace Message::Services::Match::TeamInfoExtensions {

using ::network::core::status::RequestStatus;
using ::platform::time::TimeSpan;

RequestStatus FinishActiveOpponentAnalysisActive(
    TeamInfo& teamInfo, const common::swizzle::Swizzle<std::shared_ptr<const ::Config::MatchConfig>>& config,
    std::uint32_t& coinCost) {
    // Set before the first exit, so FAIL, an analysis already over and a raised error all leave a
    // price of 0.
    coinCost = 0;
    const auto& progress = teamInfo.OpponentAnalysisProgress;
    if (!progress) return RequestStatus::FAIL;
    const auto document = ::Config::MatchConfigExtensions::MatchConfig(config);
    if (!document) throw ::platform::errors::MakeArgumentNullError("config");
    if (!document->AnalyseOpponent) throw ::platform::errors::MakeArgumentNullError("AnalyseOpponent");

    const ::platform::time::DateTime now = ::network::core::time::ServerTime::UtcNow();
    if (progress->EndTime <= now) return RequestStatus::SUCCESS;
    const TimeSpan left = progress->EndTime - now;
    // Integer division drops the started hour and % 24 the whole days: 179 minutes left give 2, 25
    // hours give 1.
    const auto hours = static_cast<std::uint32_t>(left.Ticks() / TimeSpan::kTicksPerHour % 24);
    coinCost = document->AnalyseOpponent->FinishAnalysisCoinPerHourCost * hours;
    progress->EndTime = now;
    return RequestStatus::SUCCESS;
}

}  // namespace Message::Services::Match::TeamInfoExtensions
