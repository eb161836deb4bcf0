#pragma once
// Whether the services are reachable and whether the server or the match
// system is under maintenance. The maintenance state lives in the public
// configuration, which needs no access token; every maintenance request
// reloads it, so a change is seen at once.

#include <functional>
#include <string>
#include <vector>

#include "network/core/status/request_status.h"
#include "platform/time/date_time.h"

namespace client_data::maintenance {

using network::core::status::RequestStatus;

struct ServerMaintenanceInfoDataContainer {
    bool UnderMaintenance = false;
    std::string MessageTitle;
    // The message's paragraphs; empty when the configuration has none.
    std::vector<std::string> MessageContentList;
};

struct MatchMaintenanceInfoDataContainer {
    bool UnderMaintenance = false;
    // On the device's clock (UTC).
    platform::time::DateTime EstimatedCompleteTime;
};

class MaintenanceRequests {
public:
    MaintenanceRequests() = delete;

    // The status of the config service's status call, its code alone.
    static void RequestGetServerState(std::function<void(RequestStatus)> callback);
    static void RequestGetServerMaintenanceInfo(
        std::function<void(RequestStatus, ServerMaintenanceInfoDataContainer)> callback);
    static void RequestGetMatchMaintenanceInfo(
        std::function<void(RequestStatus, MatchMaintenanceInfoDataContainer)> callback);
};

}  // namespace client_data::maintenance
