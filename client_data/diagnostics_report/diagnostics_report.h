#pragma once
// Reports of the slowest request timings to the config service: in the
// background whenever a request sets a new slowest time at or above a
// threshold, or by hand from the diagnostics screen.
//
// A report carries the signed-in identifier, the device's model and
// operating-system texts, and the timing trees, whose names are request and
// section names; never a log text, a token or any other credential.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client_data/diagnostics/diagnostics_manager.h"
#include "network/core/requests/request_base.h"
#include "network/core/status/request_status.h"
#include "network/messages/config/config_service.h"
#include "platform/time/time_span.h"

namespace client_data::diagnostics_report {

using network::core::status::RequestStatus;

class DiagnosticsReport {
public:
    static constexpr std::size_t STOPWATCH_SEND_MAX = 50;
    static constexpr std::string_view SEND_FAILED = "Failed to send diagnostics report";

    DiagnosticsReport() = delete;

    static void SetDeviceInfo(std::optional<std::string> model, std::optional<std::string> operatingSystem);
    // Both texts, or null while neither is set.
    static std::shared_ptr<Message::Services::Config::DiagnosticsDeviceInfo> GetDeviceInfo();

    // Replaces the background-report listener: removes the previous one and,
    // with `backgroundReport`, registers one that sends, detached, a report of
    // every newly recorded slowest run whose time reaches `threshold`.
    static void Setup(bool backgroundReport, platform::time::TimeSpan threshold);

    // The unsent report of the first STOPWATCH_SEND_MAX entries; its failure
    // is logged. For no entries, a request that calls no service and yields
    // SUCCESS.
    static std::shared_ptr<network::core::requests::RequestBase> CreateReportRequest(
        const std::vector<diagnostics::StopwatchHierarchyDataNode>& stopwatches, std::string message);

private:
    // The owner key of the background listener.
    static const char callbackReferenceObj;
    static inline std::mutex deviceInfoLock;
    static inline std::optional<std::string> deviceInfoModel;
    static inline std::optional<std::string> deviceInfoOperatingSystem;
};

// The diagnostics screen's requests: timed, not tracked.
class DiagnosticsRequests {
public:
    DiagnosticsRequests() = delete;

    static void RequestGetDiagnosticsState(
        std::function<void(RequestStatus, diagnostics::DiagnosticsStateDataContainer)> callback);
    static void RequestGetStopwatches(
        std::function<void(RequestStatus, std::vector<diagnostics::StopwatchHierarchyDataNode>)> callback);
    static void RequestSetDiagnosticsCapture(bool capture, std::function<void(RequestStatus)> callback);
    // Sends a report of every entry and answers with the call's status.
    static void RequestSendDiagnosticsReport(std::function<void(RequestStatus)> callback);
};

}  // namespace client_data::diagnostics_report
