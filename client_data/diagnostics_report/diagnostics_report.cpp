#include "client_data/diagnostics_report/diagnostics_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/runner/tracked_task.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/core/requests/request.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/config/diagnostics_time_interval_node.h"
#include "network/routing/services/config_routing.h"
#include "platform/text/format.h"

namespace client_data::diagnostics_report {

namespace {

namespace C = Message::Services::Config;
using callbacks::CallbackQueue;
using diagnostics::DiagnosticsManager;
using diagnostics::StopwatchHierarchyDataNode;
using network::core::requests::Request;
using network::core::requests::RequestBase;
using network::core::status::RequestStatusCode;
using platform::async::Task;

constexpr std::string_view GET_STATE = "RequestGetDiagnosticsState";
constexpr std::string_view GET_STOPWATCHES = "RequestGetStopwatches";
constexpr std::string_view SET_CAPTURE = "RequestSetDiagnosticsCapture";
constexpr std::string_view SEND_REPORT = "RequestSendDiagnosticsReport";

// Whole milliseconds, halves to even, held within 32 bits.
std::int32_t RoundedMilliseconds(platform::time::TimeSpan time) {
    return common::extensions::TruncateSaturate<std::int32_t>(std::nearbyint(time.TotalMilliseconds()));
}

Task<> SendReport(std::function<void(RequestStatus)> callback) {
    const std::vector<StopwatchHierarchyDataNode> stopwatches = DiagnosticsManager::GetStopwatches();
    const std::shared_ptr<RequestBase> report = DiagnosticsReport::CreateReportRequest(
        stopwatches, platform::text::Format("Manually sent by user. Contains '{0}' stopwatches", stopwatches.size()));
    // Named before it is awaited: GCC 12 destroys temporaries of an awaited call twice.
    Task<RequestStatus> sending = report->SendUnwrapCodeAsync();
    const RequestStatus status = co_await sending;
    CallbackQueue::Enqueue(callback, SEND_REPORT, status);
}

}  // namespace

const char DiagnosticsReport::callbackReferenceObj = 0;

void DiagnosticsReport::SetDeviceInfo(std::optional<std::string> model, std::optional<std::string> operatingSystem) {
    std::lock_guard lock(deviceInfoLock);
    deviceInfoModel = std::move(model);
    deviceInfoOperatingSystem = std::move(operatingSystem);
}

std::shared_ptr<C::DiagnosticsDeviceInfo> DiagnosticsReport::GetDeviceInfo() {
    std::lock_guard lock(deviceInfoLock);
    if (!deviceInfoModel && !deviceInfoOperatingSystem) return nullptr;
    auto info = std::make_shared<C::DiagnosticsDeviceInfo>();
    info->DeviceModel = deviceInfoModel;
    info->OperatingSystem = deviceInfoOperatingSystem;
    return info;
}

void DiagnosticsReport::Setup(bool backgroundReport, platform::time::TimeSpan threshold) {
    DiagnosticsManager::RemoveListener(&callbackReferenceObj);
    if (!backgroundReport) return;
    // Runs on the worker that ended the run; the report never holds that request up.
    DiagnosticsManager::AddListener(&callbackReferenceObj, [threshold](const StopwatchHierarchyDataNode& run) {
        if (run.TimeElapsed() < threshold) return;
        CreateReportRequest(DiagnosticsManager::GetStopwatches(),
                            platform::text::Format("'{0}' exceeded threshold with a time of {1} ms",
                                                   run.Name().value_or(std::string()),
                                                   RoundedMilliseconds(run.TimeElapsed())))
            ->SendDetached();
    });
}

std::shared_ptr<RequestBase> DiagnosticsReport::CreateReportRequest(
    const std::vector<StopwatchHierarchyDataNode>& stopwatches, std::string message) {
    if (stopwatches.empty()) return Request<>::ToResult(RequestStatus::SUCCESS);

    auto report = std::make_shared<C::DiagnosticsEventRequest>();
    report->Date = network::core::time::ServerTime::UtcNow();
    report->Source = callbacks::MyIdentifier::Value();
    report->SourceType = report->Source ? Enum::Services::Config::DiagnosticsSourceType::USER_ID
                                        : Enum::Services::Config::DiagnosticsSourceType::NAME;
    report->Message = std::move(message);
    report->DeviceInfo = GetDeviceInfo();
    auto trees = std::make_shared<std::vector<std::shared_ptr<C::DiagnosticsTimeIntervalNode>>>();
    const std::size_t count = std::min(stopwatches.size(), STOPWATCH_SEND_MAX);
    for (std::size_t i = 0; i < count; ++i) {
        trees->push_back(C::DiagnosticsTimeIntervalNode::FromStopwatchHierarchy(stopwatches[i]));
    }
    report->TimeIntervalTrees = std::move(trees);

    std::shared_ptr<RequestBase> request;
    if (const auto routing = network::routing::ConfigRouting::Default()) {
        request = routing->CreateDiagnosticsEvent(report);
    } else {
        // Before any environment there is no host: a call without connection.
        request = Request<>::ToResult(RequestStatus::FromCode(RequestStatusCode::CriticalConnectionError));
    }
    request->Then([](const std::shared_ptr<RequestBase>& sent) {
        if (sent->Fail()) common::logging::Logger::LogError(std::string(SEND_FAILED));
    });
    return request;
}

void DiagnosticsRequests::RequestGetDiagnosticsState(
    std::function<void(RequestStatus, diagnostics::DiagnosticsStateDataContainer)> callback) {
    auto body = [callback] {
        CallbackQueue::Enqueue(callback, GET_STATE, RequestStatus::SUCCESS,
                               diagnostics::DiagnosticsStateDataContainer{DiagnosticsManager::State(),
                                                                          DiagnosticsManager::Capturing()});
    };
    (void)runner::SafeTask::Run(std::move(callback), std::move(body), std::string(GET_STATE));
}

void DiagnosticsRequests::RequestGetStopwatches(
    std::function<void(RequestStatus, std::vector<StopwatchHierarchyDataNode>)> callback) {
    auto body = [callback] {
        CallbackQueue::Enqueue(callback, GET_STOPWATCHES, RequestStatus::SUCCESS, DiagnosticsManager::GetStopwatches());
    };
    (void)runner::SafeTask::Run(std::move(callback), std::move(body), std::string(GET_STOPWATCHES));
}

void DiagnosticsRequests::RequestSetDiagnosticsCapture(bool capture, std::function<void(RequestStatus)> callback) {
    auto body = [capture, callback] {
        DiagnosticsManager::SetCapturing(capture);
        CallbackQueue::Enqueue(callback, SET_CAPTURE, RequestStatus::SUCCESS);
    };
    (void)runner::SafeTask::Run(std::move(callback), std::move(body), std::string(SET_CAPTURE));
}

void DiagnosticsRequests::RequestSendDiagnosticsReport(std::function<void(RequestStatus)> callback) {
    auto body = [callback] { return SendReport(callback); };
    (void)runner::SafeTask::Run(std::move(callback), std::move(body), std::string(SEND_REPORT));
}

}  // namespace client_data::diagnostics_report
