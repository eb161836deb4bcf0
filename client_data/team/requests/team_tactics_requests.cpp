#include "client_data/team/requests/team_tactics_requests.h"

#include <memory>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/team/team_extensions.h"
#include "platform/async/task.h"

namespace client_data::team::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using RewardTrackConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::RewardTrackConfig>>;
using Tactics = std::shared_ptr<::Message::Services::Team::TacticsData>;

constexpr std::string_view GET_TACTIC_IN_TEAM = "RequestGetTacticInTeam";

template <class T>
Task<> GetTacticInTeam(TeamTacticsRequests::TacticCallback<T> callback, std::string id) {
    Task<std::pair<RequestStatus, Tactics>> reading = data::TeamManager::Teams()->GetOrCreate(id)->GetTactics();
    const std::pair<RequestStatus, Tactics> tactics = co_await reading;
    if (!Validator::Validate(tactics.first, callback, GET_TACTIC_IN_TEAM)) co_return;
    const auto setting = ::Config::TeamExtensions::SpecificTactics<T>(tactics.second);
    if (!Validator::Validate(setting.GenericTactics() != nullptr, callback, RequestStatusCode::HttpBadRequest,
                             GET_TACTIC_IN_TEAM)) {
        co_return;
    }
    CallbackQueue::Enqueue(callback, GET_TACTIC_IN_TEAM, RequestStatus::SUCCESS, setting.Current());
}

}  // namespace

template <class T>
void TeamTacticsRequests::RequestGetTacticInTeam(std::string id, TacticCallback<T> callback) {
    auto body = [callback, id = std::move(id)](const RewardTrackConfigs&) { return GetTacticInTeam<T>(callback, id); };
    (void)runner::TrackedTask::Run(std::move(callback),
                                   network::core::requests::RequestFactory::Swizzle::Create(
                                       ::Config::RewardTrackConfig::Request()),
                                   std::move(body), false, {}, std::string(GET_TACTIC_IN_TEAM));
}

// The eight tactics enumerations.
template void TeamTacticsRequests::RequestGetTacticInTeam(std::string, TacticCallback<::Enum::Services::Team::TeamFormation>);
template void TeamTacticsRequests::RequestGetTacticInTeam(std::string,
                                                          TacticCallback<::Enum::Services::Team::StrategyMentality>);
template void TeamTacticsRequests::RequestGetTacticInTeam(std::string, TacticCallback<::Enum::Services::Team::StrategyTackle>);
template void TeamTacticsRequests::RequestGetTacticInTeam(std::string, TacticCallback<::Enum::Services::Team::StrategyPass>);
template void TeamTacticsRequests::RequestGetTacticInTeam(std::string,
                                                          TacticCallback<::Enum::Services::Team::StrategyPassingTempo>);
template void TeamTacticsRequests::RequestGetTacticInTeam(std::string,
                                                          TacticCallback<::Enum::Services::Team::StrategyLongPass>);
template void TeamTacticsRequests::RequestGetTacticInTeam(std::string,
                                                          TacticCallback<::Enum::Services::Team::StrategyLongShoot>);
template void TeamTacticsRequests::RequestGetTacticInTeam(std::string,
                                                          TacticCallback<::Enum::Services::Team::StrategyPressure>);

}  // namespace client_data::team::requests
