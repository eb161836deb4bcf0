#pragma once
// What the session tests share: the headless loop, the sign-in services with
// the real token cache, the recorded session steps, and ways to run a
// session start on the loop's worker and wait for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/token/token_data.h"
#include "network/core/status/request_status.h"
#include "network/core/status/request_status_code.h"
#include "platform/async/run.h"
#include "platform/async/task.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/session/fake_session_steps.h"
#include "testing/session/logout_recorder.h"
#include "testing/session/sign_in_makers.h"
#include "testing/session/sign_in_services.h"

namespace client_data::session::test {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::session::FakeSessionSteps;
using Slot = test_kit::session::FakeSessionSteps::Slot;
using test_kit::session::LogoutRecorder;

// Runs `check` with the new id at every change of the signed-in id while it lives.
class IdentifierWatch {
public:
    using Check = std::function<void(const std::optional<std::string>&)>;
    explicit IdentifierWatch(Check check) : listener_(std::make_shared<Listener>(std::move(check))) {
        callbacks::MyIdentifier::ListenerManager::Instance().AddListener(listener_);
    }
    ~IdentifierWatch() { callbacks::MyIdentifier::ListenerManager::Instance().RemoveListener(listener_); }
    IdentifierWatch(const IdentifierWatch&) = delete;
    IdentifierWatch& operator=(const IdentifierWatch&) = delete;

private:
    struct Listener final : callbacks::MyIdentifier::IListener {
        explicit Listener(Check c) : check(std::move(c)) {}
        bool OnEvent(const std::optional<std::string>& id) override {
            check(id);
            return false;
        }
        Check check;
    };
    std::shared_ptr<Listener> listener_;
};

// A request body around a start: its status goes to the callback.
inline Task<> StartAndReport(std::function<Task<RequestStatus>()> start, std::function<void(RequestStatus)> callback) {
    Task<RequestStatus> starting = start();
    const RequestStatus status = co_await starting;
    callbacks::CallbackQueue::Enqueue(callback, "StartForTest", status);
}

// The user's account fetched again: a read that needs the access token.
inline Task<RequestStatus> Refetch(std::shared_ptr<user::UserData> user) {
    const auto request = user->RefreshCacheRequest();
    Task<RequestStatus> sending = request->SendUnwrapAsync();
    co_return co_await sending;
}

class SessionTest : public ::testing::Test {
protected:
    SessionTest() { LogCapture::Instance().Clear(); }

    // Runs `start` on the loop's worker, as a request body would, and the
    // loop until its task ends.
    Task<RequestStatus> Begin(std::function<Task<RequestStatus>()> start) {
        return platform::async::Run(std::move(start));
    }
    template <class T>
    T Await(Task<T> task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task.Get();
    }
    // Runs the start in a request runner named "StartForTest", as the sign-in
    // requests do; the callback gets its answer on the main thread.
    static void StartInRunner(std::function<Task<RequestStatus>()> start, std::function<void(RequestStatus)> callback) {
        (void)runner::TrackedTask::Run(
            callback, [start, callback] { return StartAndReport(start, callback); }, false, {}, "StartForTest");
    }
    // The signed-in user's account fetched again on the worker.
    static Task<RequestStatus> BeginRefetch() {
        return platform::async::Run([user = user::UserManager::MyUser()] { return Refetch(user); });
    }
    RequestStatus StartCore(const std::string& id, bool accountIsSetup = true) {
        return Await(Begin([id, accountIsSetup] {
            return SessionManager::StartSession(id, test_kit::session::RefreshToken(id), BuildEnvironment::OTHER,
                                                accountIsSetup);
        }));
    }
    // A signed-in session of `id` whose account the service answers.
    void SignIn(const std::string& id) {
        services.AnswerAccount(test_kit::session::GameAccountAnswer(id));
        ASSERT_EQ(StartCore(id), RequestStatus::SUCCESS);
    }

    // Runs the workers, without ticking the pump (so queued callbacks and
    // events wait), until `done` holds; fails after the kit's wait limit.
    bool WorkUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + test_kit::client_data::kWaitLimit;
        while (!done()) {
            loop.RunWorkers();
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the wait limit ran out";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits until the push double has seen `count` identifies.
    bool Identified(std::size_t count) {
        return loop.WaitUntil([&] { return services.Push().Identified().size() >= count; });
    }
    bool PushDisconnected() {
        return services.Push().WaitUntil(
            [](const test_kit::push::PushServerDouble& push) { return push.Disconnects() >= 1; });
    }

    static std::optional<std::string> Signedin() { return callbacks::MyIdentifier::Value(); }
    static std::vector<std::string> Lines(LogLevel level) { return LogCapture::Instance().At(level); }
    static bool Logged(LogLevel level, std::string_view line) {
        const std::vector<std::string> lines = Lines(level);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    test_kit::client_data::HeadlessLoop loop{test_kit::session::kStart};
    test_kit::session::SignInServices services{test_kit::session::kStart};
    FakeSessionSteps steps;
};

}  // namespace client_data::session::test
