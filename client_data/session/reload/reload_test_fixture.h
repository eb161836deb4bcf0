#pragma once
// What the reload tests share: the headless loop, the sign-in services with
// "A" signed in, and ways to run a step on the loop's worker and wait for it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/session/reload/session_reload_steps.h"
#include "network/core/requests/request_base.h"
#include "network/core/requests/request_group.h"
#include "platform/async/run.h"
#include "platform/async/task.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/session/sign_in_services.h"

namespace client_data::session::test {

using platform::async::Task;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;

class ReloadTest : public ::testing::Test {
protected:
    ReloadTest() {
        LogCapture::Instance().Clear();
        callbacks::MyIdentifier::Set(std::string("A"));
    }

    // Runs `work` on the loop's worker, as a request body would, and waits for its task.
    template <class F>
    auto Await(F work) {
        auto task = platform::async::Run(std::move(work));
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task;
    }
    // Builds a group on the worker.
    std::shared_ptr<network::core::requests::RequestGroup> Build(
        std::function<std::shared_ptr<network::core::requests::RequestGroup>()> make) {
        std::shared_ptr<network::core::requests::RequestGroup> group;
        loop.OnWorkerThread([&] { group = make(); });
        return group;
    }
    // Sends `request` on the worker and waits until it ended.
    void Send(const std::shared_ptr<network::core::requests::RequestBase>& request) {
        (void)Await([request] { return request->SendAsync(); });
    }
    // The cluster's request paths from `from` on (queries left out).
    std::vector<std::string> PathsFrom(std::size_t from) const {
        const std::vector<std::string> paths = services.Paths();
        return {paths.begin() + static_cast<std::ptrdiff_t>(std::min(from, paths.size())), paths.end()};
    }

    test_kit::client_data::HeadlessLoop loop{test_kit::session::kStart};
    test_kit::session::SignInServices services{test_kit::session::kStart};
};

}  // namespace client_data::session::test
