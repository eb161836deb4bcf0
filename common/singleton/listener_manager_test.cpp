#include "common/singleton/listener_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/logging/log_capture.h"

namespace common::singleton {
namespace {

// Records what it hears; its answer comes from `reply` (default: stay).
class Recorder : public IListener<std::string> {
public:
    explicit Recorder(std::string name) : name(std::move(name)) {}
    bool OnEvent(const std::string& e) override {
        events.push_back(e);
        return reply ? reply(e) : false;
    }
    std::string name;
    std::vector<std::string> events;
    std::function<bool(const std::string&)> reply;
};

class OtherRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

using Manager = ListenerManager<Recorder, std::string>;

class Named : public ListenerManager<Recorder, std::string, Named> {
    friend class Singleton<Named>;
    Named() = default;
    std::string InitialEvent() override { return "initial"; }
};

std::shared_ptr<Recorder> Make(std::string name) { return std::make_shared<Recorder>(std::move(name)); }

std::vector<std::string> CapturedLog() { return test_kit::logging::LogCapture::Instance().All(); }

TEST(ListenerManager, BroadcastRemovesListenersThatAreDoneAndLogsPositions) {
    CapturedLog();
    auto first = std::make_shared<OtherRecorder>("first");
    auto second = Make("second");
    auto third = Make("third");
    first->reply = [](const std::string&) { return true; };
    Manager& m = Manager::Instance();
    for (const auto& l : {std::shared_ptr<Recorder>(first), second, third}) m.AddListener(l);

    m.CallEventForAllListeners("a");
    m.CallEventForAllListeners("b");
    EXPECT_EQ(first->events, std::vector<std::string>{"a"});
    EXPECT_EQ(second->events, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(third->events, (std::vector<std::string>{"a", "b"}));

    std::vector<std::string> calls;
    for (const auto& line : CapturedLog()) {
        if (line.find("Calling listener") != std::string::npos) calls.push_back(line);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Calling listener 0 with type OtherRecorder",
                         "Calling listener 0 with type Recorder",
                         "Calling listener 1 with type Recorder",
                         "Calling listener 0 with type Recorder",
                         "Calling listener 1 with type Recorder",
                     }));
}

TEST(ListenerManager, AddingTwiceKeepsOneEntryAndRemoveTakesIt) {
    auto l = Make("l");
    Manager& m = Manager::Instance();
    m.AddListener(l);
    m.AddListener(l);
    m.CallEventForAllListeners("x");
    EXPECT_EQ(l->events, std::vector<std::string>{"x"});
    m.RemoveListener(l);
    m.RemoveListener(l);  // not there any more: nothing happens
    m.CallEventForAllListeners("y");
    EXPECT_EQ(l->events, std::vector<std::string>{"x"});
}

TEST(ListenerManager, AddWithInitialEventCatchesUp) {
    auto before = Make("before");
    Manager::Instance().AddListenerWithInitialEvent(before);
    EXPECT_EQ(before->events, std::vector<std::string>{""});  // no initial event in the base

    Manager::Instance().CallEventForAllListeners("last");
    auto late = Make("late");
    Manager::Instance().AddListenerWithInitialEvent(late);
    auto done = Make("done");
    done->reply = [](const std::string&) { return true; };
    Manager::Instance().AddListenerWithInitialEvent(done);
    EXPECT_EQ(late->events, std::vector<std::string>{"last"});
    EXPECT_EQ(done->events, std::vector<std::string>{"last"});

    Manager::Instance().CallEventForAllListeners("next");
    EXPECT_EQ(before->events, (std::vector<std::string>{"", "last", "next"}));
    EXPECT_EQ(late->events, (std::vector<std::string>{"last", "next"}));
    EXPECT_EQ(done->events, std::vector<std::string>{"last"});  // it was not added
}

TEST(ListenerManager, DerivedManagerSuppliesTheInitialEvent) {
    auto l = Make("l");
    Named::Instance().AddListenerWithInitialEvent(l);
    EXPECT_EQ(l->events, std::vector<std::string>{"initial"});
    // A separate list from the plain manager of the same pair.
    Manager::Instance().CallEventForAllListeners("plain");
    EXPECT_EQ(l->events, std::vector<std::string>{"initial"});
}

// Listeners that change the list while a broadcast runs: each listener in the
// list is called at most once, in list order, and one removed before its turn
// is not called.
TEST(ListenerManager, ChangesDuringABroadcast) {
    Manager& m = Manager::Instance();
    auto a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d"), added = Make("added");
    a->reply = [&](const std::string&) {
        m.RemoveListener(c);  // later in the list: never called
        return false;
    };
    b->reply = [&](const std::string&) {
        m.RemoveListener(a);  // earlier in the list: b moves to position 0
        m.AddListener(added);
        return true;
    };
    d->reply = [&](const std::string&) {
        m.RemoveListener(d);  // removes itself and answers true as well
        return true;
    };
    for (const auto& l : {a, b, c, d}) m.AddListener(l);

    m.CallEventForAllListeners("e");
    EXPECT_EQ(a->events, std::vector<std::string>{"e"});
    EXPECT_EQ(b->events, std::vector<std::string>{"e"});
    EXPECT_TRUE(c->events.empty());
    EXPECT_EQ(d->events, std::vector<std::string>{"e"});
    EXPECT_EQ(added->events, std::vector<std::string>{"e"});

    // Only `added` is left.
    m.CallEventForAllListeners("f");
    EXPECT_EQ(added->events, (std::vector<std::string>{"e", "f"}));
    for (const auto& l : {a, b, c, d}) EXPECT_LE(l->events.size(), 1u);
}

TEST(ListenerManager, ListenerErrorEndsTheBroadcastAndReleasesTheLock) {
    Manager& m = Manager::Instance();
    auto thrower = Make("thrower"), after = Make("after");
    thrower->reply = [](const std::string& e) -> bool {
        if (e == "bad") throw std::runtime_error("listener failed");
        return false;
    };
    m.AddListener(thrower);
    m.AddListener(after);
    EXPECT_THROW(m.CallEventForAllListeners("bad"), std::runtime_error);
    EXPECT_TRUE(after->events.empty());

    // Another thread can use the manager, and the last event is the failed one.
    auto late = Make("late");
    std::thread([&] { m.AddListenerWithInitialEvent(late); }).join();
    EXPECT_EQ(late->events, std::vector<std::string>{"bad"});
}

// A listener joining with the initial event while broadcasts run on another
// thread hears every event from the one it joined with onwards: none slips in
// between its initial event and its joining the list.
TEST(ListenerManager, JoiningDuringBroadcastsMissesNoEvent) {
    using IntManager = ListenerManager<IListener<int>, int>;
    struct Sequence : IListener<int> {
        bool OnEvent(const int& e) override {
            seen.push_back(e);
            return false;
        }
        std::vector<int> seen;
    };
    constexpr int kEvents = 300;
    constexpr int kJoiners = 3;
    std::vector<std::shared_ptr<Sequence>> joined;
    for (int i = 0; i < kJoiners * 20; ++i) joined.push_back(std::make_shared<Sequence>());
    std::latch start(kJoiners + 1);
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        start.arrive_and_wait();
        for (int e = 1; e <= kEvents; ++e) IntManager::Instance().CallEventForAllListeners(e);
    });
    for (int t = 0; t < kJoiners; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = t; i < static_cast<int>(joined.size()); i += kJoiners) {
                IntManager::Instance().AddListenerWithInitialEvent(joined[i]);
            }
        });
    }
    for (auto& th : threads) th.join();
    for (const auto& s : joined) {
        ASSERT_FALSE(s->seen.empty());
        for (std::size_t k = 1; k < s->seen.size(); ++k) {
            // The event read on joining may come again; none may be skipped.
            ASSERT_LE(s->seen[k] - s->seen[k - 1], 1) << "at " << k;
            ASSERT_GE(s->seen[k], s->seen[k - 1]);
        }
        EXPECT_EQ(s->seen.back(), kEvents);
    }
}

}  // namespace
}  // namespace common::singleton
