// Subscribing and unsubscribing from several threads while the main thread
// triggers: no change is lost, and a handler subscribed for a whole trigger
// runs in it.

#include "game/framework/core/events/base_event_handler.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace game::framework::core::events {
namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 200;

// One function per thread, for the equality path; counted on the main thread.
std::array<int, kThreads> tagCalls{};
template <int T>
void Tag(int) {
    ++tagCalls[T];
}

template <int... T>
void RunThreads(BaseEventHandler<int>& event, std::array<int, kThreads>& lambdaCalls,
                std::atomic<int>& running, std::vector<std::thread>& threads,
                std::integer_sequence<int, T...>) {
    (threads.emplace_back([&event, &lambdaCalls, &running] {
        for (int round = 0; round < kRounds; ++round) {
            event.Subscribe(&Tag<T>);
            const SubscriptionToken token =
                event.Subscribe([&lambdaCalls](int) { ++lambdaCalls[T]; });
            event.Unsubscribe(&Tag<T>);
            // Every other lambda stays.
            if (round % 2 == 0) event.Unsubscribe(token);
        }
        running.fetch_sub(1);
    }),
     ...);
}

TEST(EventHandlerConcurrencyTest, ChangesFromManyThreadsAreNeverLostAndStayingHandlersAlwaysRun) {
    tagCalls = {};
    BaseEventHandler<int> event;
    constexpr int kStaying = 3;
    // Written by handlers only, so on this thread only.
    std::array<int, kStaying> stayingCalls{};
    std::array<int, kThreads> lambdaCalls{};
    for (int i = 0; i < kStaying; ++i)
        event.Subscribe([&stayingCalls, i](int) { ++stayingCalls[i]; });

    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    RunThreads(event, lambdaCalls, running, threads, std::make_integer_sequence<int, kThreads>{});
    int triggers = 0;
    bool stayingAlwaysRan = true;
    while (running.load() > 0) {
        event.Trigger(triggers++);
        for (int calls : stayingCalls) stayingAlwaysRan = stayingAlwaysRan && calls == triggers;
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(stayingAlwaysRan);

    EXPECT_EQ(event.Count(), static_cast<std::size_t>(kStaying + kThreads * kRounds / 2));
    lambdaCalls = {};
    tagCalls = {};
    event.Trigger(-1);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(lambdaCalls[t], kRounds / 2) << t;
        EXPECT_EQ(tagCalls[t], 0) << t;
    }
}

}  // namespace
}  // namespace game::framework::core::events
