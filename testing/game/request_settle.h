#pragma once
// Frames until the requests a screen sent have answered and their callbacks
// have run. Fixed frame counts are not enough: answers come over loopback in
// real time, which a loaded machine stretches.

#include <functional>

#include "platform/time/time_span.h"

#include "testing/engine/headless_engine.h"

namespace test_kit::game {

// True once no tracked request runs, none waits on the data loop's pool and
// no answer waits for its callback for `quietFrames` frames in a row (an
// answer may send the next request); at the engine's frame bound the test
// fails and false is returned.
bool RunUntilRequestsSettle(engine::HeadlessEngine& engine, int quietFrames = 3);
// The same with `eachFrame` run before each check (a pump the test drives)
// and `alsoIdle` holding too (no slide running, say).
bool RunUntilRequestsSettle(engine::HeadlessEngine& engine, const std::function<void()>& eachFrame,
                            const std::function<bool()>& alsoIdle, int quietFrames = 3);

// Frames of `span` until `done` holds (asked before each frame). Only frames
// in which no request runs count toward `maxQuietFrames`: an answer on its
// way over loopback holds the count, and kWaitLimit of wall time bounds the
// whole wait. At the bound the test fails and false is returned.
bool RunUntilAnswered(engine::HeadlessEngine& engine, const std::function<bool()>& done, int maxQuietFrames,
                      platform::time::TimeSpan span);

}  // namespace test_kit::game
