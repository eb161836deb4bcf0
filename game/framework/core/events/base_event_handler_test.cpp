/*
 * Runs events on one thread and compares what their handlers wrote to a log, in order. The fixture
 * holds the log, one event and two Listener components on a scene object, and its Trigger returns
 * and empties the log, so that each trigger is judged alone. A table of scripted sequences covers
 * subscribing, unsubscribing and changes made while a trigger runs; separate tests cover destroyed
 * targets, a throwing handler and other argument lists.
 */
#include "game/framework/core/events/base_event_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"

namespace game::framework::core::events {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;

// A component whose handlers write "<name>.<method>:<argument>".
class Listener : public engine::Component {
public:
    Listener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    void A(int value) { log_.push_back(name_ + ".A:" + std::to_string(value)); }
    void B(int value) const { log_.push_back(name_ + ".B:" + std::to_string(value)); }

private:
    std::string name_;
    Log& log_;
};

// A plain function can capture nothing, so the fixture lends it the running test's log through
// this pointer. Free may be called only while a fixture is alive.
Log* freeLog = nullptr;
void Free(int value) {
    freeLog->push_back("Free:" + std::to_string(value));
}

class EventHandlerTest : public test_kit::engine::EngineTest {
public:
    EventHandlerTest() { freeLog = &log; }
    ~EventHandlerTest() override { freeLog = nullptr; }

    // Members are initialised in declaration order: the listeners below need both log and object
    // to exist already.
    Log log;
    BaseEventHandler<int> event;
    engine::SceneObject& object = scene.CreateObject("Listeners");
    Listener& first = *object.AddComponent<Listener>("first", log);
    Listener& second = *object.AddComponent<Listener>("second", log);

    using H = BaseEventHandler<int>::Handler;
    // Builds a new handler at each call, so unsubscribing with one works through handler equality
    // alone.
    H FirstA() { return H::Of(first, &Listener::A); }
    H SecondA() { return H::Of(second, &Listener::A); }

    // The log of one trigger with `value`, cleared afterwards.
    Log Trigger(int value) {
        event.Trigger(value);
        return std::exchange(log, {});
    }
};

// triggers holds one expected log for each Trigger call of run, in order; an empty log stands for
// a trigger that wrote nothing.
struct Sequence {
    const char* name;
    std::function<std::vector<Log>(EventHandlerTest&)> run;
    std::vector<Log> triggers;
};

TEST_F(EventHandlerTest, SequencesOfChangesAndTriggers) {
    const Sequence sequences[] = {
        {"no handler", [](EventHandlerTest& t) { return std::vector<Log>{t.Trigger(1)}; }, {{}}},
        {"subscribed twice runs twice, then once, then not at all",
         [](EventHandlerTest& t) {
             t.event.Subscribe(t.FirstA());
             t.event.Subscribe(t.FirstA());
             std::vector<Log> logs{t.Trigger(1)};
             t.event.Unsubscribe(t.FirstA());
             logs.push_back(t.Trigger(2));
             t.event.Unsubscribe(t.FirstA());
             logs.push_back(t.Trigger(3));
             return logs;
         },
         {{"first.A:1", "first.A:1"}, {"first.A:2"}, {}}},
        {"unsubscribing what was never subscribed changes nothing",
         [](EventHandlerTest& t) {
             t.event.Subscribe(t.FirstA());
             // The three calls miss for different reasons: another target, another method (B is
             // const, so the dynamic_cast in Method::Equals gives null), and a function compared
             // with a method.
             t.event.Unsubscribe(t.SecondA());
             t.event.Unsubscribe(H::Of(t.first, &Listener::B));
             t.event.Unsubscribe(&Free);
             return std::vector<Log>{t.Trigger(1)};
         },
         {{"first.A:1"}}},
        {"the last equal handler goes",
         [](EventHandlerTest& t) {
             t.event.Subscribe(t.FirstA());
             t.event.Subscribe(t.SecondA());
             t.event.Subscribe(t.FirstA());
             std::vector<Log> logs{t.Trigger(1)};
             // The search runs from the back and takes index 2 of three. Removing index 0 instead
             // would put second.A:2 before first.A:2.
             t.event.Unsubscribe(t.FirstA());
             logs.push_back(t.Trigger(2));
             return logs;
         },
         {{"first.A:1", "second.A:1", "first.A:1"}, {"first.A:2", "second.A:2"}}},
        {"a handler that unsubscribes itself still runs in that trigger",
         [](EventHandlerTest& t) {
             // The token exists only once Subscribe has returned, after the lambda was built, so
             // the lambda reads it through a shared pointer filled in later.
             auto token = std::make_shared<SubscriptionToken>();
             *token = t.event.Subscribe([&t, token](int value) {
                 t.log.push_back("self:" + std::to_string(value));
                 t.event.Unsubscribe(*token);
             });
             t.event.Subscribe(t.FirstA());
             std::vector<Log> logs{t.Trigger(1)};
             logs.push_back(t.Trigger(2));
             return logs;
         },
         {{"self:1", "first.A:1"}, {"first.A:2"}}},
        {"a handler subscribed during a trigger runs from the next one",
         [](EventHandlerTest& t) {
             // Trigger 2 subscribes SecondA once more, yet logs it once, since that trigger had
             // already read its list.
             t.event.Subscribe([&t](int) { t.event.Subscribe(t.SecondA()); });
             std::vector<Log> logs{t.Trigger(1)};
             logs.push_back(t.Trigger(2));
             return logs;
         },
         {{}, {"second.A:2"}}},
        {"Clear during a trigger does not stop it",
         [](EventHandlerTest& t) {
             // The running trigger keeps the old list alive through its own pointer, so this
             // lambda is not destroyed while it executes.
             t.event.Subscribe([&t](int) { t.event.Clear(); });
             t.event.Subscribe(t.FirstA());
             std::vector<Log> logs{t.Trigger(1)};
             logs.push_back(t.Trigger(2));
             return logs;
         },
         {{"first.A:1"}, {}}},
        {"functions, const methods and callables side by side, in subscription order",
         [](EventHandlerTest& t) {
             t.event.Subscribe(&Free);
             t.event.Subscribe(H::Of(t.second, &Listener::B));
             t.event.Subscribe(
                 [&t](int value) { t.log.push_back("lambda:" + std::to_string(value)); });
             std::vector<Log> logs{t.Trigger(1)};
             t.event.Unsubscribe(&Free);
             t.event.Unsubscribe(H::Of(t.second, &Listener::B));
             logs.push_back(t.Trigger(2));
             return logs;
         },
         {{"Free:1", "second.B:1", "lambda:1"}, {"lambda:2"}}},
        {"a method of one target is not the same method of another, nor another method",
         [](EventHandlerTest& t) {
             t.event.Subscribe(t.FirstA());
             t.event.Subscribe(H::Of(t.first, &Listener::B));
             t.event.Subscribe(t.SecondA());
             // With a search from the back, an equality that ignored the target would remove
             // second.A, and one that ignored the method would remove first.B.
             t.event.Unsubscribe(t.FirstA());
             return std::vector<Log>{t.Trigger(1)};
         },
         {{"first.B:1", "second.A:1"}}},
        {"OnEvent's add and remove are subscribe and unsubscribe",
         [](EventHandlerTest& t) {
             t.event.OnEvent().Add(t.FirstA());
             t.event.OnEvent().Add(t.SecondA());
             std::vector<Log> logs{t.Trigger(1)};
             t.event.OnEvent().Remove(t.FirstA());
             logs.push_back(t.Trigger(2));
             return logs;
         },
         {{"first.A:1", "second.A:1"}, {"second.A:2"}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        EventHandlerTest& t = *this;
        // The sequences share one event and some leave handlers behind, which would run in the
        // next sequence.
        t.event.Clear();
        EXPECT_EQ(sequence.run(t), sequence.triggers);
    }
}

TEST_F(EventHandlerTest, AHandlerOfADestroyedTargetIsSkippedAndDroppedAtItsNextTrigger) {
    event.Subscribe(FirstA());
    event.Subscribe(SecondA());
    event.Subscribe(FirstA());
    engine::DestroyNow(first);
    // Destroying a target changes no list: the three entries stay until the trigger below skips
    // two of them and then drops both.
    EXPECT_EQ(event.Count(), 3u);

    EXPECT_THAT(Trigger(1), ElementsAre("second.A:1"));
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_THAT(Trigger(2), ElementsAre("second.A:2"));
}

TEST_F(EventHandlerTest, ATargetDestroyedDuringATriggerIsSkippedInIt) {
    // The target is checked just before each call and not once at the start, so the second entry
    // sees what this one did.
    event.Subscribe([this](int) { engine::DestroyNow(second); });
    event.Subscribe(SecondA());

    EXPECT_THAT(Trigger(1), IsEmpty());
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventHandlerTest, AHandlerThatThrowsEndsTheTriggerAndTheErrorReachesTheCaller) {
    event.Subscribe(FirstA());
    event.Subscribe([](int) { throw std::runtime_error("handler failed"); });
    event.Subscribe(SecondA());
    // The dead target's entry stands before the throwing one, so the trigger has noted it by the
    // time the error comes and drops it before rethrowing: 3 entries become 2.
    engine::DestroyNow(first);

    EXPECT_THROW(event.Trigger(1), std::runtime_error);
    EXPECT_THAT(log, IsEmpty());
    // The destroyed target's handler is dropped all the same.
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventHandlerTest, FormsOfNoneToThreeArguments) {
    BaseEventHandler<> none;
    BaseEventHandler<bool, std::string> two;
    BaseEventHandler<int, std::shared_ptr<int>, std::string> three;
    none.Subscribe([this] { log.push_back("none"); });
    two.Subscribe(
        [this](bool flag, std::string text) { log.push_back(text + (flag ? "+" : "-")); });
    three.Subscribe([this](int a, std::shared_ptr<int> b, std::string c) {
        log.push_back(std::to_string(a + *b) + c);
    });

    none.Trigger();
    two.Trigger(true, "two");
    // 1 + 2 gives the 3 of "3!", showing that each argument arrives in its own place.
    three.Trigger(1, std::make_shared<int>(2), "!");
    EXPECT_THAT(log, ElementsAre("none", "two+", "3!"));
}

}  // namespace
}  // namespace game::framework::core::events
