#include "testing/game/request_settle.h"

#include "testing/client_data/headless_loop.h"
#include "testing/client_data/requests_idle.h"

namespace test_kit::game {

bool RunUntilRequestsSettle(engine::HeadlessEngine& engine, int quietFrames) {
    return RunUntilRequestsSettle(engine, {}, {}, quietFrames);
}

bool RunUntilRequestsSettle(engine::HeadlessEngine& engine, const std::function<void()>& eachFrame,
                            const std::function<bool()>& alsoIdle, int quietFrames) {
    int quiet = 0;
    client_data::HeadlessLoop* loop = engine.DataLoop();
    return engine.RunUntil([&] {
        if (eachFrame) eachFrame();
        // A request whose body still waits on the pool is not counted as running yet.
        const bool idle = client_data::RequestsIdle() && (loop == nullptr || loop->Environment().Pool().PendingCount() == 0) &&
                          (!alsoIdle || alsoIdle());
        quiet = idle ? quiet + 1 : 0;
        return quiet >= quietFrames;
    });
}

}  // namespace test_kit::game
