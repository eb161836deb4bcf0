#pragma once
// A fixture for tests of data-layer requests that sign in: the headless loop,
// the sign-in services, the recorded session steps, a signed-in session, and
// a way to run a request and take its one callback. Users link
// testing_session and testing_client_data.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/session/manager/session_manager.h"
#include "network/core/status/request_status.h"
#include "platform/async/run.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/session/fake_session_steps.h"
#include "testing/session/sign_in_makers.h"
#include "testing/session/sign_in_services.h"

namespace test_kit::session {

// The "caller" value of a status; "<none>" without one.
inline std::string CallerOf(const network::core::status::RequestStatus& status) {
    std::string caller;
    return status.TryGetValue(network::core::status::RequestStatus::VALUE_CALLER_KEY, caller) ? caller : "<none>";
}

class RequestTest : public ::testing::Test {
protected:
    using RequestStatus = network::core::status::RequestStatus;

    RequestTest() { logging::LogCapture::Instance().Clear(); }

    // Signs `id` in through a session start whose account check finds `account`.
    void SignIn(const std::string& id, std::shared_ptr<GameAccountResponse> account = nullptr) {
        services.AnswerAccount(account ? account : GameAccountAnswer(id));
        auto start = platform::async::Run([id] {
            return ::client_data::session::SessionManager::StartSession(
                id, RefreshToken(id), ::client_data::session::BuildEnvironment::OTHER, true);
        });
        ASSERT_TRUE(loop.WaitUntil([&] { return start.IsCompleted(); }));
        ASSERT_EQ(start.Get(), RequestStatus::SUCCESS);
    }

    // Runs `request` with a recording callback: the one call, which must not
    // run inside the request function and must run on this thread, the main
    // thread, inside a pump tick.
    template <class... Args, class Request>
    std::tuple<std::decay_t<Args>...> Answer(Request request) {
        client_data::CallbackRecorder<Args...> recorder;
        request(recorder.Callback());
        EXPECT_EQ(recorder.Count(), 0u) << "called inside the request function";
        EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        loop.Pump().Tick();
        const auto calls = recorder.Calls();
        EXPECT_EQ(calls.size(), 1u);
        if (calls.empty()) return {};
        EXPECT_EQ(calls.front().thread, std::this_thread::get_id());
        return calls.front().arguments;
    }

    static std::optional<std::string> Signedin() { return ::client_data::callbacks::MyIdentifier::Value(); }

    client_data::HeadlessLoop loop{kStart};
    SignInServices services{kStart};
    FakeSessionSteps steps;
};

}  // namespace test_kit::session
