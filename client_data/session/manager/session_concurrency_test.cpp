// The forced logout and the step slots under concurrent use: refused tokens
// reported on many threads at once force one logout; slots called while
// another thread binds new ones each run one bound slot.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "client_data/session/manager/session_steps.h"
#include "client_data/session/manager/session_test_fixture.h"

namespace client_data::session::test {
namespace {

constexpr int kThreads = 4;

TEST_F(SessionTest, RefusedTokensReportedOnManyThreadsAtOnceForceOneLogout) {
    for (int round = 0; round < 3; ++round) {
        SignIn("A");
        LogCapture::Instance().Clear();
        LogoutRecorder logouts;
        std::barrier start(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&start] {
                start.arrive_and_wait();
                SessionManager::OnAccessTokenFailed(RequestStatus::FromCode(RequestStatusCode::HttpUnauthorized));
            });
        }
        for (std::thread& thread : threads) thread.join();
        loop.Pump().Tick();

        EXPECT_EQ(Signedin(), std::nullopt) << round;
        EXPECT_EQ(logouts.Calls().size(), 1u) << round;
        EXPECT_EQ(Lines(LogLevel::ERROR).size(), 1u) << round;
    }
}

TEST(SessionStepsConcurrencyTest, EveryCallRunsOneBoundSlotWhileOtherThreadsBind) {
    std::vector<std::shared_ptr<std::atomic<int>>> counters;
    const auto bindCounting = [&counters] {
        auto counter = counters.emplace_back(std::make_shared<std::atomic<int>>(0));
        SessionSteps::Slots slots;
        slots.replaceAliases = [counter](std::string) { ++*counter; };
        return SessionSteps::Bind(std::move(slots));
    };
    const SessionSteps::Slots previous = bindCounting();
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                SessionSteps::ReplaceAliases("A");
                ++calls;
            }
        });
    }
    for (int i = 0; i < 200; ++i) bindCounting();
    stop = true;
    for (std::thread& thread : threads) thread.join();
    SessionSteps::Bind(previous);

    int ran = 0;
    for (const auto& counter : counters) ran += counter->load();
    EXPECT_EQ(ran, calls.load());
}

}  // namespace
}  // namespace client_data::session::test
