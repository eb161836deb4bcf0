/*
 * Reads and writes team tactics in coroutines that runner::RunRequest starts, with the caller's
 * callback carrying the answer back. The two reads give RunRequest a request for the reward-track
 * document and a body that receives the loaded config, while the write has a body alone. Inside a
 * body the steps run one after another, and a failed Validator check ends the coroutine, so a
 * success is enqueued only once the checks before it have passed. The setters for the enumerations
 * all reduce to one call with a kind and a number, whose body sends a list of one entry.
 */
#include "client_data/team/requests/team_tactics_requests.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/rewards/cache/manager_level_progress.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/data/my_team.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/team/team_extensions.h"
#include "network/messages/team/tactics_data.h"
#include "platform/async/task.h"

namespace client_data::team::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using RewardTrackConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::RewardTrackConfig>>;
using Tactics = std::shared_ptr<::Message::Services::Team::TacticsData>;

namespace Team = ::Message::Services::Team;

// The names view string literals, which live as long as the program, so a coroutine may still use
// them after it was suspended.
constexpr std::string_view GET_TACTIC_IN_TEAM = "RequestGetTacticInTeam";
constexpr std::string_view GET_TEAM_TACTICS = "RequestGetTeamTactics";
constexpr std::string_view SET_TEAM_TACTIC = "RequestSetTeamTactic";

// The callback and the id are taken by value so that the coroutine frame owns them. A reference to
// the body's captures could dangle if the lambda were gone when the coroutine resumes.
template <class T>
Task<> GetTacticInTeam(TeamTacticsRequests::TacticCallback<T> callback, std::string id) {
    Task<std::pair<RequestStatus, Tactics>> reading = data::TeamManager::Teams()->GetOrCreate(id)->GetTactics();
    const std::pair<RequestStatus, Tactics> tactics = co_await reading;
    // On a failed status Validate has already answered the callback, so the coroutine leaves
    // without enqueuing; another Enqueue would answer twice.
    if (!Validator::Validate(tactics.first, callback, GET_TACTIC_IN_TEAM)) co_return;
    const auto setting = ::Config::TeamExtensions::SpecificTactics<T>(tactics.second);
    // The entry is checked before Current() is read, so that a missing setting (400 with 0) stays
    // distinct from a setting whose value is 0 (200 with 0).
    if (!Validator::Validate(setting.GenericTactics() != nullptr, callback, RequestStatusCode::HttpBadRequest,
                             GET_TACTIC_IN_TEAM)) {
        co_return;
    }
    CallbackQueue::Enqueue(callback, GET_TACTIC_IN_TEAM, RequestStatus::SUCCESS, setting.Current());
}

// The config is held by value because it is needed after both suspensions: to measure the progress
// and to build the container.
Task<> GetTeamTactics(TeamTacticsRequests::TacticsCallback callback, RewardTrackConfigs config) {
    Task<std::pair<RequestStatus, Tactics>> reading = data::RequireMyTeam()->GetTactics();
    const std::pair<RequestStatus, Tactics> tactics = co_await reading;
    if (!Validator::Validate(tactics.first, callback, GET_TEAM_TACTICS)) co_return;
    // Started only after the tactics have passed, so a failed team read costs no progress read and
    // its code is the one answered.
    Task<std::pair<RequestStatus, rewards::progress::ManagerLevelProgressDataContainer>> measuring =
        rewards::cache::GetMyManagerLevelProgressAsync(config);
    const std::pair<RequestStatus, rewards::progress::ManagerLevelProgressDataContainer> progress = co_await measuring;
    if (!Validator::Validate(progress.first, callback, GET_TEAM_TACTICS)) co_return;
    // The container gets the same config the progress was measured with, so the unlock levels and
    // the progress refer to one document.
    CallbackQueue::Enqueue(callback, GET_TEAM_TACTICS, RequestStatus::SUCCESS,
                           containers::TeamTacticsDataContainer(config, tactics.second, progress.second));
}

Task<> SetTeamTactic(TeamTacticsRequests::StatusCallback callback, TeamTacticsRequests::TacticsType kind,
                     std::uint32_t value) {
    // Only the kind and the value are filled in. The list of unlocked values stays null and goes
    // out that way.
    auto entry = std::make_shared<Team::GenericTacticsData>();
    entry->Type = kind;
    entry->Current = value;
    Task<RequestStatus> setting = data::RequireMyTeam()->SetTactic(
        std::make_shared<std::vector<std::shared_ptr<Team::GenericTacticsData>>>(1, std::move(entry)));
    const RequestStatus status = co_await setting;
    // There is no Validate step, since the status is the whole answer: a 409 from the service
    // reaches the callback by the same path as a 200.
    CallbackQueue::Enqueue(callback, SET_TEAM_TACTIC, status);
}

// Goes through the enumeration's own underlying type and then to 32 bits unsigned. FORMATION_42121
// becomes 16; a negative enumerator would wrap, -1 becoming 4294967295.
template <class E>
std::uint32_t NumberOf(E value) {
    return static_cast<std::uint32_t>(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace

// The definition stands here and not in the header, so other sources can link only against the
// instantiations listed below. A new tactics enumeration needs its own line there.
template <class T>
void TeamTacticsRequests::RequestGetTacticInTeam(std::string id, TacticCallback<T> callback) {
    // The lambda copies the callback in a statement of its own, before the parameter is moved into
    // RunRequest. Both need one: the body for its answers, RunRequest for a document that fails to
    // load, when the body does not run.
    auto body = [callback, id = std::move(id)](const RewardTrackConfigs&) { return GetTacticInTeam<T>(callback, id); };
    runner::RunRequest(std::move(callback), GET_TACTIC_IN_TEAM,
                       network::core::requests::RequestFactory::Swizzle::Create(
                           ::Config::RewardTrackConfig::Request()),
                       std::move(body));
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

void TeamTacticsRequests::RequestGetTeamTactics(TacticsCallback callback) {
    // Unlike the single-setting read, this body passes the loaded config on, since the unlocks are
    // worked out from it.
    auto body = [callback](const RewardTrackConfigs& config) { return GetTeamTactics(callback, config); };
    runner::RunRequest(std::move(callback), GET_TEAM_TACTICS,
                       network::core::requests::RequestFactory::Swizzle::Create(
                           ::Config::RewardTrackConfig::Request()),
                       std::move(body));
}

void TeamTacticsRequests::RequestSetTeamTactic(TacticsType kind, std::uint32_t value, StatusCallback callback) {
    // The body takes no config, so a reward-track document that cannot be loaded does not stop a
    // write.
    auto body = [callback, kind, value] { return SetTeamTactic(callback, kind, value); };
    runner::RunRequest(std::move(callback), SET_TEAM_TACTIC, std::move(body));
}

// In this and the following overloads the argument's type fixes the kind, so the two cannot be
// mismatched. The three-argument form takes any pair, such as PASS with 99.
void TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::TeamFormation value, StatusCallback callback) {
    RequestSetTeamTactic(TacticsType::TEAM_FORMATION, NumberOf(value), std::move(callback));
}
void TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::StrategyMentality value, StatusCallback callback) {
    RequestSetTeamTactic(TacticsType::MENTALITY, NumberOf(value), std::move(callback));
}
void TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::StrategyTackle value, StatusCallback callback) {
    RequestSetTeamTactic(TacticsType::TACKLE, NumberOf(value), std::move(callback));
}
void TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::StrategyPass value, StatusCallback callback) {
    RequestSetTeamTactic(TacticsType::PASS, NumberOf(value), std::move(callback));
}
void TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::StrategyPassingTempo value,
                                               StatusCallback callback) {
    RequestSetTeamTactic(TacticsType::PASSING_TEMPO, NumberOf(value), std::move(callback));
}
void TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::StrategyLongPass value, StatusCallback callback) {
    RequestSetTeamTactic(TacticsType::LONG_PASS, NumberOf(value), std::move(callback));
}
void TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::StrategyLongShoot value, StatusCallback callback) {
    RequestSetTeamTactic(TacticsType::LONG_SHOOT, NumberOf(value), std::move(callback));
}
// As an example, a StrategyPressure of 2 becomes the kind PRESSURE with the number 2, sent as type
// 7 and current 2.
void TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::StrategyPressure value, StatusCallback callback) {
    RequestSetTeamTactic(TacticsType::PRESSURE, NumberOf(value), std::move(callback));
}

}  // namespace client_data::team::requests
