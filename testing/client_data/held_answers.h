#pragma once
// The end of a request held at the service, as the request-tracking events
// and its callback see it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/http/service_double.h"

namespace test_kit::client_data {

// Releases what `held` holds, frames `loop` until `recorder` has its call and
// one frame more, and checks what came of it: the one "finished <discrete>"
// event and one call, on this thread. The call's arguments; none when no
// call came.
template <class... Args>
std::optional<std::tuple<std::decay_t<Args>...>> FinishHeld(HeadlessLoop& loop, FrameEventRecorder& events,
                                                            http::ServiceDouble& held,
                                                            const CallbackRecorder<Args...>& recorder, bool discrete) {
    std::vector<std::string> lines;
    const auto deliver = [&] {
        for (const std::string& line : events.Deliver()) lines.push_back(line);
    };
    held.Release();
    const bool answered = loop.WaitUntil([&] {
        deliver();
        return recorder.Count() > 0;
    });
    EXPECT_TRUE(answered);
    if (!answered) return std::nullopt;
    loop.Frame();
    deliver();
    EXPECT_THAT(lines, ::testing::ElementsAre(std::string("finished ") + (discrete ? "true" : "false")));
    const auto calls = recorder.Calls();
    EXPECT_EQ(calls.size(), 1u);
    if (calls.size() != 1) return std::nullopt;
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    return calls[0].arguments;
}

}  // namespace test_kit::client_data
