/*
 * Combines two checks: the tracker counts no running request, and the callback queue lists no
 * request statuses.
 */
#include "testing/client_data/requests_idle.h"

#include "client_data/callbacks/callback_queue.h"
#include "client_data/tracker/running_requests.h"

namespace test_kit::client_data {

bool RequestsIdle() {
    return ::client_data::tracker::RunningRequestCount() == 0 &&
           ::client_data::callbacks::CallbackQueue::GetRequestStatuses().empty();
}

}  // namespace test_kit::client_data
