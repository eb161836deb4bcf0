// The managers' singleton base on a headless engine that shares the data
// layer's loop: scripted requests answer through the callback queue at the
// pump's ticks.

#include "game/framework/core/singleton/scene_singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/pump/data_layer_pump.h"
#include "engine/scene/scene_object.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/hook_recorder.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"

namespace game::framework::core::singleton {
namespace {

using client_data::callbacks::CallbackQueue;
using engine::SceneObject;
using test_kit::game::FakeStatusPolicy;
using test_kit::game::ScriptedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr RequestStatusCode NotFound = RequestStatusCode::NotFound;

// What the managers did, across instances.
struct Journal {
    // Kept in order across all the managers of a test, so one ElementsAre check covers which hooks
    // ran, for whom and in what sequence.
    std::vector<std::string> entries;
    void Note(const std::string& text) { entries.push_back(text); }
};

// The singleton under test. It notes its set-up and destroy hooks under its own name and makes the
// protected DataRequest callable from the tests.
class Manager final : public SceneSingleton<Manager> {
public:
    Manager(std::string name, std::shared_ptr<Journal> journal)
        : name_(std::move(name)), journal_(std::move(journal)) {}

    using SceneSingleton::DataRequest;
    const std::string& Name() const noexcept { return name_; }

    // Written by the tests' callbacks.
    std::vector<std::string> received;

protected:
    // OnWake reaches this after registering the component; a duplicate returns before it, so a
    // duplicate leaves no Initiated entry.
    void Initiated() override { journal_->Note(name_ + ".Initiated"); }
    // The note is taken before the base hook resets the registration. An entry of "instance empty,
    // null" therefore shows that the checked handle already reads empty for a component being
    // destroyed, without help from the reset.
    void OnDestroyed() override {
        journal_->Note(name_ + ".Destroy: instance " + (Instance().IsEmpty() ? "empty" : "set") +
                       (IsInstanceNull() ? ", null" : ", not null"));
        SceneSingleton::OnDestroyed();
    }

private:
    std::string name_;
    // Shared, because the fixture's own pointer is released before its engine (members go in
    // reverse order), and a manager still in the scene then may yet write to the journal.
    std::shared_ptr<Journal> journal_;
};

// Another manager type has an instance of its own.
class OtherManager final : public SceneSingleton<OtherManager> {
protected:
    void Initiated() override {}
};

// Supplies the loop, the engine on top of it, one object for managers and the journal they share.
class SceneSingletonTest : public ::testing::Test {
public:
    // The callback queue is static and outlives a single test, so it is emptied on both sides: an
    // answer left queued by one test must not run in the next. The destructor's body runs while
    // the loop and the engine still exist.
    SceneSingletonTest() { CallbackQueue::ClearQueuedCallbacks(); }
    ~SceneSingletonTest() override { CallbackQueue::ClearQueuedCallbacks(); }

    // Returns null when the new manager is a duplicate on an active object, since it wakes and
    // destroys itself inside AddComponent. On an inactive object the wake-up waits, and the
    // pointer is set even for a duplicate.
    Manager* Add(SceneObject& object, const std::string& name) {
        return object.AddComponent<Manager>(name, journal);
    }
    // One pump tick: the queued answers run.
    void Deliver() { loop.Frame(client_data::pump::DataLayerPump::DEFAULT_TICK_INTERVAL); }

    // Declaration order matters: the engine is built on this loop, and the managers object comes
    // out of the engine.
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
};

TEST_F(SceneSingletonTest, BeforeAnyWakeUpThereIsNoInstance) {
    EXPECT_TRUE(Manager::Instance().IsEmpty());
    EXPECT_TRUE(Manager::IsInstanceNull());
    SceneObject& inactive = managers.CreateChild("Inactive");
    // Deactivated before the component is added; on an active object it would wake and register
    // inside AddComponent.
    inactive.SetActive(false);
    Add(inactive, "sleeping");
    EXPECT_TRUE(Manager::IsInstanceNull());
    EXPECT_THAT(journal->entries, IsEmpty());
}

TEST_F(SceneSingletonTest, TheFirstToWakeIsTheInstanceAndALaterOneRemovesOnlyItself) {
    Manager* first = Add(managers, "first");
    SceneObject& other = engine.BaseScene().CreateObject("Other");
    auto* neighbour = other.AddComponent<test_kit::engine::RecordingComponent>(
        std::make_shared<test_kit::engine::HookRecorder>(engine.Loop()));

    // The duplicate has already woken and removed itself by the time AddComponent returns.
    EXPECT_EQ(Add(other, "second"), nullptr);

    EXPECT_EQ(Manager::Instance().Get(), first);
    // Neither "second.Initiated" nor a "second.Destroy" entry may appear: the duplicate gets no
    // hook after its wake-up.
    EXPECT_THAT(journal->entries, ElementsAre("first.Initiated"));
    // The duplicate's object and its other components stay.
    EXPECT_FALSE(other.IsDestroyed());
    EXPECT_EQ(other.GetComponent<Manager>(), nullptr);
    EXPECT_EQ(other.GetComponent<test_kit::engine::RecordingComponent>(), neighbour);
    // The registration is a static inside a class template, so OtherManager has a separate one
    // that Manager's wake-up leaves empty.
    EXPECT_TRUE(OtherManager::IsInstanceNull());
}

TEST_F(SceneSingletonTest, ADuplicateWakingLaterOnAnObjectThatBecomesActiveIsRemovedThen) {
    Manager* first = Add(managers, "first");
    SceneObject& later = engine.BaseScene().CreateObject("Later");
    later.SetActive(false);
    // Not awake yet, so the duplicate still exists. The pointer is checked but not kept, because
    // it dies with the activation below.
    ASSERT_NE(Add(later, "second"), nullptr);

    later.SetActive(true);

    EXPECT_EQ(later.GetComponent<Manager>(), nullptr);
    EXPECT_EQ(Manager::Instance().Get(), first);
    EXPECT_THAT(journal->entries, ElementsAre("first.Initiated"));
}

TEST_F(SceneSingletonTest,
       DestroyingTheInstanceEmptiesItInsideItsDestroyHookAndALaterOneTakesOver) {
    Manager* first = Add(managers, "first");
    engine::DestroyNow(*first);
    EXPECT_TRUE(Manager::IsInstanceNull());

    // The registration is empty again, so this wake-up takes the registering path and runs
    // Initiated, just as the first one did.
    Manager* third = Add(managers, "third");

    EXPECT_EQ(Manager::Instance().Get(), third);
    EXPECT_THAT(
        journal->entries,
        ElementsAre("first.Initiated", "first.Destroy: instance empty, null", "third.Initiated"));
}

TEST_F(SceneSingletonTest, DataRequestCallsBackOnlyWhenThePolicyAccepts) {
    FakeStatusPolicy policy;
    Manager& manager = *Add(managers, "manager");
    ScriptedRequest<int> request;
    // Both rounds answer NotFound with the value 5; the list of tolerated codes is all that
    // differs, so it alone decides whether "5" arrives.
    for (const bool tolerated : {true, false}) {
        SCOPED_TRACE(tolerated);
        manager.received.clear();
        manager.DataRequest(
            request, [&](int value) { manager.received.push_back(std::to_string(value)); },
            tolerated ? Manager::Exceptions{NotFound} : Manager::Exceptions{});
        // The request object is reused and its calls accumulate: the index is 0 in the first round
        // and 1 in the second.
        request.Answer(request.CallCount() - 1, RequestStatus(NotFound), 5);
        Deliver();
        EXPECT_EQ(manager.received,
                  tolerated ? std::vector<std::string>{"5"} : std::vector<std::string>{});
    }
    // The refused round reached the policy too, and each call carried its own list of exceptions.
    ASSERT_EQ(policy.Calls().size(), 2u);
    EXPECT_THAT(policy.Calls()[0].exceptions, ElementsAre(NotFound));
    EXPECT_THAT(policy.Calls()[1].exceptions, IsEmpty());
}

TEST_F(SceneSingletonTest, DataRequestWithoutACallbackStillRunsThePolicy) {
    FakeStatusPolicy policy;
    Manager& manager = *Add(managers, "manager");
    ScriptedRequest<void, std::string> request;
    // Nobody waits for this result, yet its failure must still reach the policy, or it would pass
    // unnoticed.
    manager.DataRequest(request, nullptr, {}, std::string("loan"));
    request.Answer(0, RequestStatus(RequestStatusCode::Fail));
    Deliver();
    ASSERT_EQ(policy.Calls().size(), 1u);
    EXPECT_EQ(policy.Calls()[0].status.Code(), RequestStatusCode::Fail);
}

TEST_F(SceneSingletonTest, UnhandledDataRequestPassesAFailureAndItsResultUnchanged) {
    FakeStatusPolicy policy;
    Manager& manager = *Add(managers, "manager");
    ScriptedRequest<std::string, int> request;
    // Optional, so that a callback that never ran is told apart from one that ran with an empty
    // result.
    std::optional<std::tuple<RequestStatus, std::string>> answer;
    manager.UnhandledDataRequest(
        request,
        [&](RequestStatus status, std::string result) {
            answer.emplace(std::move(status), std::move(result));
        },
        3);
    RequestStatus failure(RequestStatusCode::Fail);
    // A value attached to the status has to survive the queue along with the code.
    failure.SetValue("reason", 7);
    request.Answer(0, failure, "partial");
    Deliver();

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(std::get<0>(*answer).Code(), RequestStatusCode::Fail);
    int reason = 0;
    EXPECT_TRUE(std::get<0>(*answer).TryGetValue("reason", reason));
    EXPECT_EQ(reason, 7);
    EXPECT_EQ(std::get<1>(*answer), "partial");
    // A policy is bound but is not asked: the unhandled form leaves judging the status to the
    // callback.
    EXPECT_THAT(policy.Calls(), IsEmpty());
}

TEST_F(SceneSingletonTest, EveryFormPassesItsParametersInOrder) {
    FakeStatusPolicy policy;
    Manager& manager = *Add(managers, "manager");
    ScriptedRequest<void> none;
    ScriptedRequest<int, bool> one;
    ScriptedRequest<int, std::string, int> two;
    ScriptedRequest<std::string, int, int, std::shared_ptr<int>> three;
    manager.DataRequest(none, [&] { manager.received.push_back("none"); }, {});
    manager.DataRequest(
        one, [&](int value) { manager.received.push_back(std::to_string(value)); }, {}, true);
    // Never answered; this call is there for its recorded arguments alone.
    manager.DataRequest(two, nullptr, {}, std::string("x"), 2);
    manager.UnhandledDataRequest(
        three, [&](RequestStatus, std::string text) { manager.received.push_back(text); }, 1, 2,
        std::make_shared<int>(3));
    EXPECT_EQ(std::get<0>(one.Calls()[0].arguments), true);
    EXPECT_EQ(two.Calls()[0].arguments, std::make_tuple(std::string("x"), 2));
    // The first two parameters are both int, so swapping them would still compile; finding 2 at
    // index 1 rules that out.
    EXPECT_EQ(std::get<1>(three.Calls()[0].arguments), 2);
    EXPECT_EQ(*std::get<2>(three.Calls()[0].arguments), 3);

    none.Answer(0, RequestStatus::SUCCESS);
    one.Answer(0, RequestStatus::SUCCESS, 1);
    three.Answer(0, RequestStatus::SUCCESS, "three");
    // A single tick runs all three queued answers, in the order they were given.
    Deliver();
    EXPECT_THAT(manager.received, ElementsAre("none", "1", "three"));
}

TEST_F(SceneSingletonTest, AManagerGoneBeforeItsAnswerGetsNoCallbackButThePolicyStillRuns) {
    FakeStatusPolicy policy;
    Manager& manager = *Add(managers, "manager");
    ScriptedRequest<int> handled;
    ScriptedRequest<int> unhandled;
    // Both callbacks capture the journal and not the manager, so one that ran by mistake would
    // leave an entry instead of touching a destroyed object.
    manager.DataRequest(handled, [journal = journal](int) { journal->Note("handled callback"); },
                        {});
    manager.UnhandledDataRequest(unhandled, [journal = journal](RequestStatus, int) {
        journal->Note("unhandled callback");
    });
    engine::DestroyNow(managers);
    // Drops the set-up and destroy entries, so anything found at the end comes from a callback.
    journal->entries.clear();

    handled.Answer(0, RequestStatus::SUCCESS, 1);
    unhandled.Answer(0, RequestStatus::SUCCESS, 2);
    Deliver();

    // One call, from the handled request; the unhandled one does not ask the policy even when its
    // manager is gone.
    EXPECT_EQ(policy.Calls().size(), 1u);
    EXPECT_THAT(journal->entries, IsEmpty());
}

TEST_F(SceneSingletonTest, APolicyThatRemovesTheManagerLeadsToNoCallbackIntoIt) {
    FakeStatusPolicy policy;
    Manager& manager = *Add(managers, "manager");
    ScriptedRequest<int> request;
    manager.DataRequest(request, [journal = journal](int) { journal->Note("callback"); }, {});
    // The manager is alive when the answer arrives and disappears while the policy runs. A check
    // of the handle made before the policy would not be enough; it has to hold afterwards, when
    // the callback is due.
    policy.RunOnCall([&] { engine::DestroyNow(managers); });
    // Removes "manager.Initiated", leaving the destroy entry as the one expected below.
    journal->entries.clear();

    request.Answer(0, RequestStatus::SUCCESS, 1);
    Deliver();

    EXPECT_TRUE(Manager::IsInstanceNull());
    EXPECT_THAT(journal->entries, ElementsAre("manager.Destroy: instance empty, null"));
}

}  // namespace
}  // namespace game::framework::core::singleton
