/*
 * Reads a team's emblem through its cached record and queues the answer for the screens. The
 * user's form puts in the signed-in id, present or not, and goes on as the per-team form.
 */
#include "client_data/team/requests/team_emblem_requests.h"

#include <memory>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"

namespace client_data::team::requests {

namespace {

using network::core::status::RequestStatus;
using platform::async::Task;

constexpr std::string_view EMBLEM = "RequestTeamEmblemInTeam";

Task<> Emblem(TeamEmblemRequests::EmblemCallback callback, std::optional<std::string> teamGUID) {
    // No check of the id: a null key is refused by the map, which ends the body.
    const std::shared_ptr<data::TeamData> team = data::TeamManager::Teams()->GetOrCreate(teamGUID);
    Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Team::EmblemData>>> reading = team->GetEmblem();
    const auto [status, emblem] = co_await reading;
    // No branch on the status: a failed read is queued with its own status and the container made
    // from whatever came back.
    callbacks::CallbackQueue::Enqueue(callback, EMBLEM, status, containers::TeamEmblemDataContainer(emblem));
}

}  // namespace

void TeamEmblemRequests::RequestTeamEmblem(EmblemCallback callback) {
    RequestTeamEmblemInTeam(callbacks::MyIdentifier::Value(), std::move(callback));
}

void TeamEmblemRequests::RequestTeamEmblemInTeam(std::optional<std::string> teamGUID, EmblemCallback callback) {
    // The body copies the callback before the next line moves the original into the frame, which
    // needs it when the body ends without an answer.
    auto body = [callback, teamGUID = std::move(teamGUID)] { return Emblem(callback, teamGUID); };
    runner::RunRequest(std::move(callback), EMBLEM, std::move(body));
}

}  // namespace client_data::team::requests
