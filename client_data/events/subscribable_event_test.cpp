/*
 * Exercises a single event from subscription to delivery: queued raises, raises set for a later
 * time, subscriber identity, failing subscribers and the form that calls at once. Subscribers
 * append short strings to one global list, and Deliver empties the queue and returns what was
 * appended. Time and workers move only when a test moves them through the frame environment. A
 * later raise therefore takes several steps: its worker runs, the clock advances, and the queue is
 * delivered.
 */
#include "client_data/events/subscribable_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/client_data/frame_environment.h"
#include "testing/logging/log_capture.h"

namespace client_data::events {
namespace {

using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

// Global because plain functions record here too and have no object to hold a pointer.
std::vector<std::string> g_calls;

// Appends "<name><value>" for each call.
struct Recorder {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void On(int value) { g_calls.push_back(name + std::to_string(value)); }
    // A second member with the same signature, needed to tell subscriptions on one object apart.
    void Other(int value) { g_calls.push_back(name + "other" + std::to_string(value)); }
    std::string name;
};

void PlainA(int value) { g_calls.push_back("f" + std::to_string(value)); }
void PlainB(int value) { g_calls.push_back("g" + std::to_string(value)); }

class SubscribableEventTest : public ::testing::Test {
public:
    // The call list and the captured log outlive each test, so both are emptied before the next
    // one starts. The members are public because the lambdas in SubscriberIdentity reach them
    // through a fixture reference.
    SubscribableEventTest() {
        g_calls.clear();
        LogCapture::Instance().Clear();
    }

    // Returns the calls made so far and leaves the list empty, so successive checks in a test do
    // not see each other's calls.
    std::vector<std::string> Deliver() {
        event->TriggerQueuedEvents();
        return std::exchange(g_calls, {});
    }
    // Measured from the frame's clock and not the system clock, so a time is reached only when the
    // test advances the frame.
    platform::time::DateTime In(TimeSpan span) const { return frame.UtcNow() + span; }

    // Declared first, so it is built before the event and destroyed after it.
    test_kit::client_data::FrameEnvironment frame;
    // Queues without the automatic trigger: nothing is delivered until a test calls
    // TriggerQueuedEvents on it.
    std::shared_ptr<SubscribableEvent<int>> event = SubscribableEvent<int>::Create(false, true);
    std::shared_ptr<Recorder> a = std::make_shared<Recorder>("a");
    std::shared_ptr<Recorder> b = std::make_shared<Recorder>("b");
};

using Calls = std::vector<std::string>;

TEST_F(SubscribableEventTest, QueuedRaisesAreDeliveredInRecordingOrder) {
    event->Subscribe(a, &Recorder::On);
    event->Subscribe(b, &Recorder::On);
    event->TriggerEvent(1);
    event->TriggerEvent(2);
    EXPECT_TRUE(g_calls.empty());
    // The raise comes first and the subscriber second: both get 1 before either gets 2.
    EXPECT_EQ(Deliver(), (Calls{"a1", "b1", "a2", "b2"}));
    EXPECT_EQ(Deliver(), Calls{});
}

TEST_F(SubscribableEventTest, DeliveryGoesToTheSubscribersOfTheRaise) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(1);
    // The queued raise keeps the subscribers it had when it was made, so a still gets 1 and b,
    // added before the delivery, does not.
    event->Desubscribe(a, &Recorder::On);
    event->Subscribe(b, &Recorder::On);
    EXPECT_EQ(Deliver(), Calls{"a1"});
    event->TriggerEvent(2);
    EXPECT_EQ(Deliver(), Calls{"b2"});
}

// Changes the subscriber list from inside a delivery. Delivery must therefore tolerate Subscribe
// on the same event while it is calling out.
struct SubscribesDuringDelivery {
    void On(int value) {
        g_calls.push_back("s" + std::to_string(value));
        event->Subscribe(late, &Recorder::On);
    }
    // A plain pointer, so the subscriber does not keep its own event alive.
    SubscribableEvent<int>* event;
    std::shared_ptr<Recorder> late;
};

TEST_F(SubscribableEventTest, SubscriberAddedDuringDeliveryGetsOnlyLaterRaises) {
    auto subscriber = std::make_shared<SubscribesDuringDelivery>(SubscribesDuringDelivery{event.get(), b});
    event->Subscribe(subscriber, &SubscribesDuringDelivery::On);
    event->TriggerEvent(1);
    EXPECT_EQ(Deliver(), Calls{"s1"});
    // The second delivery subscribes b again. That is a duplicate and adds nothing.
    event->TriggerEvent(2);
    EXPECT_EQ(Deliver(), (Calls{"s2", "b2"}));
}

TEST_F(SubscribableEventTest, RemoveUntriggeredEventsDropsTheRecordedDeliveries) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(1);
    // Drops the queued calls and leaves the subscription in place.
    event->RemoveUntriggeredEvents();
    EXPECT_EQ(Deliver(), Calls{});
}

TEST_F(SubscribableEventTest, LaterRaiseFiresAtItsTime) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(7, In(TimeSpan::FromMinutes(1)));
    // A later raise is handled by a worker. Running it here starts the wait before the clock
    // moves.
    frame.RunWorkers();
    frame.Advance(TimeSpan::FromSeconds(59));
    EXPECT_EQ(Deliver(), Calls{});
    // 59 seconds are not enough and the sixtieth fires it, so a raise is due once the clock
    // reaches its time, not only after passing it.
    frame.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Deliver(), Calls{"a7"});
    frame.Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(Deliver(), Calls{});
}

TEST_F(SubscribableEventTest, RaiseNowCancelsThePendingLaterRaise) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(1, In(TimeSpan::FromMinutes(1)));
    frame.RunWorkers();
    // Cancels the waiting 1 at once. Advancing beyond its minute afterwards brings nothing.
    event->TriggerEvent(2);
    EXPECT_EQ(Deliver(), Calls{"a2"});
    frame.Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(Deliver(), Calls{});
}

TEST_F(SubscribableEventTest, SecondLaterRaiseReplacesTheFirst) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(1, In(TimeSpan::FromMinutes(1)));
    frame.RunWorkers();
    // An event holds one pending later raise. The 1 is already waiting when the 2 takes its place,
    // so only a2 arrives although both times pass.
    event->TriggerEvent(2, In(TimeSpan::FromMinutes(1)));
    frame.Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(Deliver(), Calls{"a2"});
}

TEST_F(SubscribableEventTest, LaterRaiseWhoseTimeHasPassedFiresOnItsWorker) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(3, In(TimeSpan::FromMinutes(-1)));
    // Even an overdue raise is not queued by TriggerEvent itself. It reaches the queue when its
    // worker runs, and the next delivery picks it up.
    EXPECT_EQ(Deliver(), Calls{});
    EXPECT_EQ(frame.RunWorkers(), 1u);
    EXPECT_EQ(Deliver(), Calls{"a3"});
}

TEST_F(SubscribableEventTest, RaiseWithoutSubscribersStillCancelsTheLaterRaise) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(1, In(TimeSpan::FromMinutes(1)));
    frame.RunWorkers();
    event->Desubscribe(a, &Recorder::On);
    // Nobody is subscribed, so nothing is queued for 2, yet the waiting 1 is cancelled. The new
    // subscription below makes sure that a raise which survived would show.
    event->TriggerEvent(2);
    event->Subscribe(a, &Recorder::On);
    frame.Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(Deliver(), Calls{});
}

TEST_F(SubscribableEventTest, CancelDelayedEventStopsTheLaterRaise) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(1, In(TimeSpan::FromMinutes(1)));
    // Cancelling must work in both states of a later raise, so the test covers each in turn.
    event->CancelDelayedEvent();  // before its worker even started
    frame.RunWorkers();
    event->TriggerEvent(2, In(TimeSpan::FromMinutes(1)));
    frame.RunWorkers();
    event->CancelDelayedEvent();  // while it waits
    frame.Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(Deliver(), Calls{});
}

TEST_F(SubscribableEventTest, DroppedEventNeverFiresItsLaterRaise) {
    event->Subscribe(a, &Recorder::On);
    event->TriggerEvent(1, In(TimeSpan::FromMinutes(1)));
    frame.RunWorkers();
    // Releases the fixture's reference while the raise is waiting. Its time passing afterwards
    // must call nobody.
    event.reset();
    frame.Advance(TimeSpan::FromMinutes(2));
    EXPECT_TRUE(g_calls.empty());
}

// A subscription is identified by its object together with its member, or by the function alone
// for a plain function. Subscribing the same identity again is ignored.
TEST_F(SubscribableEventTest, SubscriberIdentity) {
    struct Case {
        const char* name;
        // Takes the fixture, because the cases are built once and the event is replaced for each
        // of them.
        std::function<void(SubscribableEventTest&)> subscribe;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"same member on the same object twice",
         [](auto& t) {
             t.event->Subscribe(t.a, &Recorder::On);
             t.event->Subscribe(t.a, &Recorder::On);
         },
         {"a1"}},
        {"same member on two objects",
         [](auto& t) {
             t.event->Subscribe(t.a, &Recorder::On);
             t.event->Subscribe(t.b, &Recorder::On);
         },
         {"a1", "b1"}},
        {"two members on one object",
         [](auto& t) {
             t.event->Subscribe(t.a, &Recorder::On);
             t.event->Subscribe(t.a, &Recorder::Other);
         },
         {"a1", "aother1"}},
        {"plain function twice",
         [](auto& t) {
             t.event->Subscribe(&PlainA);
             t.event->Subscribe(&PlainA);
         },
         {"f1"}},
        {"two plain functions",
         [](auto& t) {
             t.event->Subscribe(&PlainA);
             t.event->Subscribe(&PlainB);
         },
         {"f1", "g1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh event for each case, so subscriptions of one case do not show up in the next.
        event = SubscribableEvent<int>::Create(false, true);
        c.subscribe(*this);
        event->TriggerEvent(1);
        EXPECT_EQ(Deliver(), c.expected);
    }
}

TEST_F(SubscribableEventTest, OneDesubscribeRemovesAndUnknownOnesChangeNothing) {
    event->Subscribe(a, &Recorder::On);
    event->Subscribe(a, &Recorder::On);
    event->Subscribe(&PlainA);
    event->Subscribe(&PlainA);
    event->Subscribe(b, &Recorder::On);
    // Each of these three differs from a real subscription in one part: the member, the function,
    // or the object.
    event->Desubscribe(a, &Recorder::Other);  // never subscribed
    event->Desubscribe(&PlainB);
    event->Desubscribe(std::make_shared<Recorder>("c"), &Recorder::On);
    event->TriggerEvent(1);
    EXPECT_EQ(Deliver(), (Calls{"a1", "f1", "b1"}));

    // One call is enough although a was subscribed twice, since the second Subscribe added no
    // entry.
    event->Desubscribe(a, &Recorder::On);
    event->Desubscribe(&PlainA);
    event->TriggerEvent(2);
    EXPECT_EQ(Deliver(), Calls{"b2"});
}

TEST_F(SubscribableEventTest, DestroyedObjectIsSkippedAndNothingElseChanges) {
    event->Subscribe(a, &Recorder::On);
    event->Subscribe(b, &Recorder::On);
    event->TriggerEvent(1);
    // Dies between raise and delivery. Whether the object still exists is decided at delivery, so
    // the queued call for a is skipped and b still gets its own.
    a.reset();
    EXPECT_EQ(Deliver(), Calls{"b1"});
    event->TriggerEvent(2);
    EXPECT_EQ(Deliver(), Calls{"b2"});
}

// Fails on every call, to show what a failure does to the other subscribers.
struct Thrower {
    void On(int) { throw std::runtime_error("subscriber failed"); }
};

TEST_F(SubscribableEventTest, ThrowingSubscriberIsLoggedAndTheBatchGoesOn) {
    auto thrower = std::make_shared<Thrower>();
    // Subscribed before b, so b is reached only if the exception is caught around each single
    // call.
    event->Subscribe(thrower, &Thrower::On);
    event->Subscribe(b, &Recorder::On);
    event->TriggerEvent(1);
    event->TriggerEvent(2);
    EXPECT_EQ(Deliver(), (Calls{"b1", "b2"}));
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    // One entry per failed call: two raises give two errors.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("TriggerQueuedEvents caught exception"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("subscriber failed"), std::string::npos) << errors[0];

    // A failing subscriber stays subscribed and the event keeps working.
    event->TriggerEvent(3);
    EXPECT_EQ(Deliver(), Calls{"b3"});
}

TEST_F(SubscribableEventTest, NonQueueingEventCallsAtOnceOnTheRaisingThread) {
    auto direct = SubscribableEvent<int>::Create(false, false);
    std::thread::id calledOn;
    struct Probe {
        void On(int value) {
            *thread = std::this_thread::get_id();
            g_calls.push_back("p" + std::to_string(value));
        }
        std::thread::id* thread;
    };
    auto probe = std::make_shared<Probe>(Probe{&calledOn});
    auto thrower = std::make_shared<Thrower>();
    // Subscribed first again. An exception leaving TriggerEvent would also end the process here,
    // because it would escape the thread's function.
    direct->Subscribe(thrower, &Thrower::On);
    direct->Subscribe(probe, &Probe::On);

    std::thread::id raisedOn;
    std::thread raiser([&] {
        raisedOn = std::this_thread::get_id();
        direct->TriggerEvent(5);
    });
    // The join must come before the checks: it makes what the other thread wrote visible here.
    raiser.join();
    EXPECT_EQ(g_calls, Calls{"p5"});
    EXPECT_EQ(calledOn, raisedOn);
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    // A call at once is logged under TriggerEvent, a queued one under TriggerQueuedEvents.
    EXPECT_NE(errors[0].find("TriggerEvent caught exception"), std::string::npos) << errors[0];
}

TEST(SubscribableEventForms, NoAndTwoArguments) {
    test_kit::client_data::FrameEnvironment frame;
    auto none = SubscribableEvent<>::Create(false, true);
    auto two = SubscribableEvent<std::string, bool>::Create(false, true);
    std::vector<std::string> seen;
    struct Probe {
        void None() { seen->push_back("none"); }
        void Two(const std::string& text, bool flag) { seen->push_back(text + (flag ? "+" : "-")); }
        std::vector<std::string>* seen;
    };
    auto probe = std::make_shared<Probe>(Probe{&seen});
    none->Subscribe(probe, &Probe::None);
    two->Subscribe(probe, &Probe::Two);
    none->TriggerEvent();
    two->TriggerEvent("x", true);
    // With a time as the extra last argument the same method raises later. Both delayed raises are
    // due after the one second advanced below.
    two->TriggerEvent("y", false, frame.UtcNow() + TimeSpan::FromSeconds(1));
    none->TriggerEvent(frame.UtcNow() + TimeSpan::FromSeconds(1));
    frame.RunWorkers();
    frame.Advance(TimeSpan::FromSeconds(1));
    none->TriggerQueuedEvents();
    two->TriggerQueuedEvents();
    // Each event has its own queue. Both calls of the first event come before x, although x was
    // raised before the second of them.
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "none", "x+", "y-"}));
}

}  // namespace
}  // namespace client_data::events
