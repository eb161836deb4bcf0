/*
 * Checks that a Promise's value reaches waiters on other threads and that a second SetValue, made
 * through a copy, changes nothing.
 */
#include "network/link/packet/promise.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace network::link::packet {
namespace {

TEST(PromiseTest, GetWaitsOnAnotherThreadForTheValue) {
    Promise<std::string> promise;
    const Future<std::string> future = promise.GetFuture();
    std::latch waiting(3);
    std::vector<std::string> got(3);
    std::vector<std::jthread> waiters;
    for (std::size_t i = 0; i < got.size(); ++i) {
        waiters.emplace_back([&, i] {
            waiting.count_down();
            // Each thread writes only its own element, so got needs no lock.
            got[i] = future.Get();
        });
    }
    waiting.wait();
    // The latch shows that the threads have started, not that they are blocked in Get; Has is
    // false either way, as the value is set only below.
    EXPECT_FALSE(future.Has());
    promise.SetValue("ready");
    waiters.clear();  // joins
    for (const auto& value : got) EXPECT_EQ(value, "ready");
    EXPECT_TRUE(future.Has());
}

TEST(PromiseTest, TheFirstValueStays) {
    Promise<int> promise;
    const Future<int> future = promise.GetFuture();
    EXPECT_FALSE(future.Has());
    promise.SetValue(1);
    std::jthread second([promise]() mutable { promise.SetValue(2); });
    second.join();
    future.Wait();
    EXPECT_EQ(future.Get(), 1);
    EXPECT_EQ(promise.GetFuture().Get(), 1);
}

}  // namespace
}  // namespace network::link::packet
