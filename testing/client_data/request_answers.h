#pragma once
// Reading a request's answer in a test: its status code and "caller" tag, a
// list that may be null, one answer taken on the headless loop with its
// thread and tag checked, and one taken with the request-tracking lines it
// raised.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "network/core/status/request_status.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"

namespace test_kit::client_data {

inline int Code(const network::core::status::RequestStatus& status) { return static_cast<int>(status.Code()); }

// The "caller" value of a status; "<none>" without one.
inline std::string CallerOf(const network::core::status::RequestStatus& status) {
    std::string caller;
    return status.TryGetValue(network::core::status::RequestStatus::VALUE_CALLER_KEY, caller) ? caller : "<none>";
}

// The elements of `list`; none for a null list.
template <class E>
std::vector<E> Listed(const std::shared_ptr<std::vector<E>>& list) {
    return list ? *list : std::vector<E>{};
}

// Runs `request` with a recording callback until it answers once, then the
// loop's workers; checks that it answered on this thread under `tag`; the
// arguments (defaults when it never answered).
template <class... Values, class Request>
std::tuple<network::core::status::RequestStatus, Values...> TaggedAnswerOf(HeadlessLoop& loop, std::string_view tag,
                                                                          Request request) {
    CallbackRecorder<network::core::status::RequestStatus, Values...> recorder;
    request(recorder.Callback());
    EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    loop.RunWorkers();
    const auto calls = recorder.Calls();
    EXPECT_EQ(calls.size(), 1u) << tag;
    if (calls.empty()) return {};
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id()) << tag;
    EXPECT_EQ(CallerOf(std::get<0>(calls[0].arguments)), tag);
    return calls[0].arguments;
}

// Runs `request` until it answers, collecting into `lines` the request-tracking
// lines (FrameEventRecorder's) delivered meanwhile and one frame after; the
// one call's arguments (defaults when none came).
template <class... Args, class Request>
std::tuple<std::decay_t<Args>...> AnswerWithEvents(HeadlessLoop& loop, Request request, std::vector<std::string>& lines) {
    FrameEventRecorder events;
    const auto deliver = [&] {
        for (const std::string& line : events.Deliver()) lines.push_back(line);
    };
    CallbackRecorder<Args...> recorder;
    request(recorder.Callback());
    EXPECT_TRUE(loop.WaitUntil([&] {
        deliver();
        return recorder.Count() > 0;
    }));
    loop.Frame();
    deliver();
    const auto calls = recorder.Calls();
    EXPECT_EQ(calls.size(), 1u);
    return calls.empty() ? std::tuple<std::decay_t<Args>...>() : calls.front().arguments;
}

}  // namespace test_kit::client_data
