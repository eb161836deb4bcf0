/*
 * Checks that an instance is made once under racing threads, that asking without making has no
 * effect, and that a failed set-up is not retried. Each case has its own Singleton class, while
 * the counters are shared.
 */
#include "common/singleton/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace common::singleton {
namespace {

// Each test runs in its own process; the classes are still kept apart.

std::atomic<int> constructed{0};
// The tests compare these shared counters with absolute values, so they rely on no other test
// having run in the process.
std::atomic<int> initialized{0};

class Counted : public Singleton<Counted> {
public:
    bool ready = false;

private:
    friend class Singleton<Counted>;
    Counted() { ++constructed; }
    void Initialize() override {
        ++initialized;
        // The lock is re-entrant: the instance is already stored.
        EXPECT_EQ(&Instance(), this);
        // Set as the last step of Initialize, so a thread that got the instance too early could
        // read false.
        ready = true;
    }
};

TEST(Singleton, RacingThreadsMakeOneInstanceAndInitialiseOnce) {
    constexpr int kThreads = 8;
    // Releases the threads together, to make them compete for the first call.
    std::latch start(kThreads);
    std::vector<Counted*> seen(kThreads);
    std::vector<int> ready(kThreads);  // not vector<bool>: one element per thread
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            Counted& c = Counted::Instance();
            seen[t] = &c;
            ready[t] = c.ready;  // nobody sees it before Initialize has returned
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(constructed.load(), 1);
    EXPECT_EQ(initialized.load(), 1);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(seen[t], seen[0]);
        EXPECT_TRUE(ready[t]);
    }
}

class Lazy : public Singleton<Lazy> {
    friend class Singleton<Lazy>;
    Lazy() { ++constructed; }
};

TEST(Singleton, TryGetInstanceMakesNothing) {
    // A dummy non-null value that is not dereferenced; finding null afterwards proves that
    // TryGetInstance wrote to it.
    Lazy* p = reinterpret_cast<Lazy*>(1);
    EXPECT_FALSE(Lazy::TryGetInstance(p));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(constructed.load(), 0);
    Lazy& made = Lazy::Instance();
    EXPECT_TRUE(Lazy::TryGetInstance(p));
    EXPECT_EQ(p, &made);
}

class Failing : public Singleton<Failing> {
    friend class Singleton<Failing>;
    Failing() = default;
    void Initialize() override {
        ++initialized;
        throw std::runtime_error("set-up failed");
    }
};

TEST(Singleton, FailedInitialiseIsNotRepeated) {
    EXPECT_THROW(Failing::Instance(), std::runtime_error);
    Failing* stored = nullptr;
    EXPECT_TRUE(Failing::TryGetInstance(stored));
    // The throw still runs the destructor of Publish inside Instance, so the stored object is
    // published and this call returns it without a second Initialize.
    EXPECT_EQ(&Failing::Instance(), stored);
    EXPECT_EQ(initialized.load(), 1);
}

}  // namespace
}  // namespace common::singleton
