#pragma once
// For the push client's tests: the loop's world on the data layer's headless
// loop (the config service double with a signed-in user, the push server
// double at the process's push address) and pushes made from messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/push/client/push_service.h"
#include "network/config/platform/client_document.h"
#include "network/core/push/push_request.h"
#include "network/core/push/push_types.h"
#include "network/rules/push/push_utils.h"
#include "platform/async/timer_queue.h"
#include "testing/client_data/headless_loop.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/push/push_of.h"
#include "testing/push/push_server_double.h"

namespace client_data::push::testing_support {

using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::push::Bytes;
using test_kit::push::PushServerDouble;

inline const Bytes kKeepAlive(network::rules::PushUtils::TCP_KEEP_ALIVE_CHECK_BUFFER.begin(),
                              network::rules::PushUtils::TCP_KEEP_ALIVE_CHECK_BUFFER.end());
inline const Bytes kRefresh(network::rules::PushUtils::REFRESH_MESSAGE_QUEUE_BUFFER.begin(),
                            network::rules::PushUtils::REFRESH_MESSAGE_QUEUE_BUFFER.end());

inline TimeSpan Seconds(double seconds) {
    return TimeSpan::FromSeconds(seconds);
}

inline std::shared_ptr<Config::ClientConfigResponse> ClientDocument(double aliveCheckSec, double refreshSec) {
    auto document = std::make_shared<Config::ClientConfigResponse>();
    document->Push->AliveCheckIntervalSec = aliveCheckSec;
    document->Push->MessageQueueRefreshIntervalSec = refreshSec;
    return document;
}

using test_kit::push::PushOf;

// The headless loop's timers as the push loop sees them: every wait goes to
// the loop's virtual queue, and those started on the loop's worker (where the
// push loop runs; the logger's reports start elsewhere) are counted by their
// length, so a test knows when the loop has started a wait.
class WatchedTimers final : public platform::async::TimerQueue {
public:
    explicit WatchedTimers(test_kit::client_data::HeadlessLoop& loop)
        : inner_(loop.Environment().Timers()), worker_(loop.WorkerThread()) {}
    TimeSpan Now() const override { return inner_.Now(); }
    bool Cancel(TimerId id) override { return inner_.Cancel(id); }
    std::size_t WaitsOf(TimeSpan length) const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count(lengths_.begin(), lengths_.end(), length));
    }

protected:
    TimerId Add(TimeSpan due, platform::async::Job callback) override {
        if (std::this_thread::get_id() == worker_) {
            std::lock_guard lock(mutex_);
            lengths_.push_back(due - inner_.Now());
        }
        return inner_.ScheduleAt(due, std::move(callback));
    }

private:
    platform::async::VirtualTimerQueue& inner_;
    const std::thread::id worker_;
    mutable std::mutex mutex_;
    std::vector<TimeSpan> lengths_;
};

// The service cluster of the whole program: the addresses are read once, when
// the process first uses them, so one service and one push address serve
// every test (also when the program repeats them).
inline test_kit::http::ServiceDouble& ClusterService() {
    static test_kit::http::ServiceDouble service;
    return service;
}
inline void PointAddressesHere() {
    setenv("KLD_PROD_CLUSTER_URI", ClusterService().Url("/").c_str(), 1);
    setenv("KLD_PROD_PUSH_URI", test_kit::push::ProcessPushUri().c_str(), 1);
}

class PushTest : public ::testing::Test {
protected:
    void SetUp() override {
        PointAddressesHere();
        LogCapture::Instance().Clear();
        Config::ClientConfig::Clear();
    }
    void TearDown() override {
        PushService::SetBeforeConnectForTesting(nullptr);
        PushService::StopClient();
        PushService::WaitForStops();
        PushService::SetReceiver(nullptr);
        Config::ClientConfig::Clear();
    }

    void AnswerSettings(double aliveCheckSec, double refreshSec) {
        config.Answer<Config::ClientConfig>(ClientDocument(aliveCheckSec, refreshSec));
    }

    // Runs the loop's work until the double has seen `count` identifies.
    bool UntilIdentified(std::size_t count) {
        return loop.WaitUntil([&] { return push->Identified().size() >= count; });
    }
    // Moves virtual time on and waits until the double has `count` bodies.
    bool AdvanceUntilBodies(TimeSpan span, std::size_t count) {
        loop.Frame(span);
        return push->WaitUntil([count](const PushServerDouble& d) { return d.Bodies().size() >= count; });
    }
    std::vector<Bytes> BodyBytes() const {
        std::vector<Bytes> bytes;
        for (const auto& body : push->Bodies())
            bytes.push_back(body.bytes);
        return bytes;
    }
    // The control messages sent so far, counted from the client's log lines
    // (a send is written, and logged, before the frame that made it
    // returns); the identify and its keep-alive are numbers 1 and 2.
    static std::size_t Sends() {
        const auto debug = LogCapture::Instance().At(LogLevel::DEBUG);
        return static_cast<std::size_t>(std::count_if(debug.begin(), debug.end(), [](const std::string& line) {
            const std::string_view prefix = "Push Client - Sent TCP message of ";
            const std::size_t number = line.rfind(' ');
            return line.rfind(prefix, 0) == 0 && number != std::string::npos && std::stoul(line.substr(number + 1)) > 2;
        }));
    }
    std::size_t ConfigRequests() const { return config.RequestsFor<Config::ClientConfig>().size(); }

    test_kit::client_data::HeadlessLoop loop;
    WatchedTimers timers{loop};
    platform::async::ScopedDefaultTimerQueue useTimers{timers};
    test_kit::config::ConfigServiceDouble config;
    std::unique_ptr<test_kit::config::ConfigUser> user = test_kit::config::ConfigUser::SignedIn("tok", "tags");
    std::unique_ptr<PushServerDouble> push = std::make_unique<PushServerDouble>();
};

}  // namespace client_data::push::testing_support
