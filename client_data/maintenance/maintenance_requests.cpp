/*
 * Answers three requests by callback: one passes on the code of the config service's status call,
 * the other two reload the public configuration and turn a section of it into a plain record. Each
 * public method builds a body and gives it to RunRequest with the callback and the request's name;
 * the bodies put their answers on the CallbackQueue instead of calling back directly. The
 * maintenance bodies report success only, so a failed reload has to reach the callback through the
 * runner.
 */
#include "client_data/maintenance/maintenance_requests.h"

#include <memory>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "network/config/platform/public_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/time/server_time.h"
#include "network/routing/services/config_routing.h"
#include "platform/errors/errors.h"

namespace client_data::maintenance {

namespace {

using callbacks::CallbackQueue;
using network::core::requests::RequestFactory;
using platform::async::Task;
using Document = Config::PublicConfigExtensions::Document;
using Settings = RequestFactory::Swizzle::Record<Document>;

// These names come back to the callback as the caller value of its status, so changing one changes
// what receivers read.
constexpr std::string_view SERVER_STATE = "RequestGetServerState";
constexpr std::string_view SERVER_MAINTENANCE = "RequestGetServerMaintenanceInfo";
constexpr std::string_view MATCH_MAINTENANCE = "RequestGetMatchMaintenanceInfo";

// Reloaded for every request.
runner::SettingsTask<Settings> ReloadPublicConfig() {
    return RequestFactory::Swizzle::Create(Config::PublicConfig::ReloadRequest());
}

// The callback is taken by value because the coroutine keeps its own copy across the await; a
// reference could dangle once the calling lambda is gone.
Task<> GetServerState(std::function<void(RequestStatus)> callback) {
    const auto routing = network::routing::ConfigRouting::Default();
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the config service");
    // Named before it is awaited: GCC 12 destroys temporaries of an awaited call twice.
    Task<RequestStatus> sending = routing->Status()->SendUnwrapCodeAsync();
    const RequestStatus status = co_await sending;
    // Rebuilding the status from its code drops whatever values the call attached. A 503 still
    // arrives as 503, with only the caller added.
    CallbackQueue::Enqueue(callback, SERVER_STATE, RequestStatus::FromCode(status.Code()));
}

ServerMaintenanceInfoDataContainer ServerRecordOf(const Document& document) {
    ServerMaintenanceInfoDataContainer record;
    // A missing document or section gives the default record, not under maintenance, and the
    // request still answers success.
    if (document == nullptr || document->Server == nullptr) return record;
    const Config::ServerMaintenanceValues& server = *document->Server;
    record.UnderMaintenance = server.UnderMaintenance;
    record.MessageTitle = server.MessageTitle.value_or(std::string());
    if (server.MessageContentList != nullptr) {
        // A null paragraph becomes an empty string instead of being skipped, so the positions
        // stay: First, null, Third gives three entries.
        for (const auto& line : *server.MessageContentList) record.MessageContentList.push_back(line.value_or(""));
    }
    return record;
}

MatchMaintenanceInfoDataContainer MatchRecordOf(const Document& document) {
    MatchMaintenanceInfoDataContainer record;
    if (document == nullptr || document->Match == nullptr) return record;
    record.UnderMaintenance = document->Match->UnderMaintenance;
    // The document holds server time. With the server two hours ahead, 12:00 becomes 10:00 on the
    // device.
    record.EstimatedCompleteTime = network::core::time::ServerTime::ToLocalUtc(document->Match->EstimatedCompleteTime);
    return record;
}

}  // namespace

void MaintenanceRequests::RequestGetServerState(std::function<void(RequestStatus)> callback) {
    // The body copies the callback, so it must be built before the next statement moves the
    // callback away.
    auto body = [callback] { return GetServerState(callback); };
    runner::RunRequest(std::move(callback), SERVER_STATE, std::move(body));
}

void MaintenanceRequests::RequestGetServerMaintenanceInfo(
    std::function<void(RequestStatus, ServerMaintenanceInfoDataContainer)> callback) {
    // The record is made when the body runs, after the reload, so it reflects the settings just
    // received.
    auto body = [callback](const Settings& settings) {
        CallbackQueue::Enqueue(callback, SERVER_MAINTENANCE, RequestStatus::SUCCESS,
                               ServerRecordOf(Config::PublicConfigExtensions::PublicConfig(settings)));
    };
    runner::RunRequest(std::move(callback), SERVER_MAINTENANCE, ReloadPublicConfig(),
                       std::move(body));
}

void MaintenanceRequests::RequestGetMatchMaintenanceInfo(
    std::function<void(RequestStatus, MatchMaintenanceInfoDataContainer)> callback) {
    auto body = [callback](const Settings& settings) {
        CallbackQueue::Enqueue(callback, MATCH_MAINTENANCE, RequestStatus::SUCCESS,
                               MatchRecordOf(Config::PublicConfigExtensions::PublicConfig(settings)));
    };
    runner::RunRequest(std::move(callback), MATCH_MAINTENANCE, ReloadPublicConfig(),
                       std::move(body));
}

}  // namespace client_data::maintenance
