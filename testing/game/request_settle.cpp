/*
 * Runs engine frames until the client's requests go quiet or a condition holds. Both waits share
 * one idle test and differ in what a busy frame does to the quiet count: settling starts it again
 * from zero, while waiting for an answer leaves it where it was.
 */
#include "testing/game/request_settle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "testing/client_data/headless_loop.h"
#include "testing/client_data/requests_idle.h"

namespace test_kit::game {

bool RunUntilRequestsSettle(engine::HeadlessEngine& engine, int quietFrames) {
    return RunUntilRequestsSettle(engine, {}, {}, quietFrames);
}

namespace {

bool Idle(engine::HeadlessEngine& engine) {
    // A request whose body still waits on the pool is not counted as running yet.
    client_data::HeadlessLoop* loop = engine.DataLoop();
    return client_data::RequestsIdle() && (loop == nullptr || loop->Environment().Pool().PendingCount() == 0);
}

}  // namespace

bool RunUntilAnswered(engine::HeadlessEngine& engine, const std::function<bool()>& done, int maxQuietFrames,
                      platform::time::TimeSpan span) {
    const auto limit = std::chrono::steady_clock::now() + client_data::kWaitLimit;
    int quiet = 0;
    while (!done()) {
        // Reached only after `done` was asked, so a condition met by the last frame still
        // succeeds. With `maxQuietFrames` 2 and no requests, `done` is asked three times and two
        // frames run before the failure.
        if (quiet >= maxQuietFrames || std::chrono::steady_clock::now() > limit) {
            ADD_FAILURE() << "RunUntilAnswered: the condition did not hold within " << maxQuietFrames
                          << " frames without a request under way";
            return false;
        }
        const bool idle = Idle(engine);
        if (!idle) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Frame(span);
        quiet = idle ? quiet + 1 : quiet;
    }
    return true;
}

bool RunUntilRequestsSettle(engine::HeadlessEngine& engine, const std::function<void()>& eachFrame,
                            const std::function<bool()>& alsoIdle, int quietFrames) {
    int quiet = 0;
    return engine.RunUntil([&] {
        if (eachFrame) eachFrame();
        const bool idle = Idle(engine) && (!alsoIdle || alsoIdle());
        // With `quietFrames` 3, checks of idle, idle, busy, idle, idle, idle succeed at the sixth.
        quiet = idle ? quiet + 1 : 0;
        return quiet >= quietFrames;
    });
}

}  // namespace test_kit::game
