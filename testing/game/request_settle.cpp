#include "testing/game/request_settle.h"

#include "client_data/callbacks/callback_queue.h"
#include "client_data/tracker/running_requests.h"

namespace test_kit::game {

bool RunUntilRequestsSettle(engine::HeadlessEngine& engine, int quietFrames) {
    int quiet = 0;
    return engine.RunUntil([&] {
        const bool idle = ::client_data::tracker::RunningRequestCount() == 0 &&
                          ::client_data::callbacks::CallbackQueue::GetRequestStatuses().empty();
        quiet = idle ? quiet + 1 : 0;
        return quiet >= quietFrames;
    });
}

}  // namespace test_kit::game
