#include "testing/game/request_settle.h"

#include "testing/client_data/requests_idle.h"

namespace test_kit::game {

bool RunUntilRequestsSettle(engine::HeadlessEngine& engine, int quietFrames) {
    int quiet = 0;
    return engine.RunUntil([&] {
        quiet = client_data::RequestsIdle() ? quiet + 1 : 0;
        return quiet >= quietFrames;
    });
}

}  // namespace test_kit::game
