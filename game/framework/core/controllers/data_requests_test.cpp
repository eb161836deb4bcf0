// The data controller's request doors and request group on a screen scene of
// the test kit: scripted requests answer through the callback queue, which
// each test runs as the pump would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/controllers/wait_for_requests.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"

namespace game::framework::core::controllers {
namespace {

using client_data::callbacks::CallbackQueue;
using network::core::status::RequestStatusCode;
using test_kit::game::FakeStatusPolicy;
using test_kit::game::RecordingController;
using test_kit::game::ScriptedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr RequestStatusCode NotFound = RequestStatusCode::NotFound;
constexpr RequestStatusCode Fail = RequestStatusCode::Fail;

// Keeps only the codes, one for each finished status and in the recorder's own order, so an
// ElementsAre on the result checks how many requests have finished as well as how each one was
// recorded.
std::vector<RequestStatusCode> Codes(const WaitForRequests& recorder) {
    std::vector<RequestStatusCode> codes;
    for (const RequestStatus& status : recorder.FinishedRequestStatuses()) codes.push_back(status.Code());
    return codes;
}

// A test makes its requests inside Load, scripts their answers with Answer and lets the queued
// answers run with Deliver; until then no callback has run, unless the request is set to answer
// inside the call.
class DataRequestsTest : public test_kit::game::ScreenSceneTest {
public:
    // The queue is static and so outlives each test. Clearing it at both ends keeps an answer left
    // over from one test from running in another, where the locals its callback captured by
    // reference are gone.
    DataRequestsTest() { CallbackQueue::ClearQueuedCallbacks(); }
    ~DataRequestsTest() override { CallbackQueue::ClearQueuedCallbacks(); }

    // Runs LoadContent with `load` as its body, on a new recorder.
    std::shared_ptr<WaitForRequests> Load(RecordingController::Action load) {
        // The table test calls Load once per row on the same controller and expects one request
        // each time, so the new body has to take the place of the earlier one.
        controller.On("LoadContent", std::move(load));
        auto recorder = std::make_shared<WaitForRequests>();
        controller.TriggerLoadContent(recorder);
        return recorder;
    }
    // The answers queued so far run, as at a pump tick.
    void Deliver() { CallbackQueue::RunQueuedCallbacks(); }

    FakeStatusPolicy policy;
    test_kit::game::ScreenScene screen = LoadScreenScene("HOME", {"Home"});
    // Bound to a controller of `screen`, so `screen` must stay declared above it: members are
    // initialised in declaration order. Once a test has destroyed the root, this reference must
    // not be used again.
    RecordingController& controller = *screen.controllers.front();
    std::vector<std::string> received;
};

TEST_F(DataRequestsTest, DataRequestCallsBackAndRecordsAsThePolicyDecides) {
    struct Row {
        const char* name;
        DataController::Exceptions exceptions;
        RequestStatusCode answer;
        bool calledBack;
        RequestStatusCode recorded;
    };
    // The exception list turns a failure into a success only for the codes it names. With
    // {NotFound}, a NotFound answer still calls back and is recorded as OK, while a Fail answer
    // skips the callback and is recorded as Fail.
    const Row rows[] = {
        {"success", {}, RequestStatusCode::OK, true, RequestStatusCode::OK},
        {"tolerated failure", {NotFound}, NotFound, true, RequestStatusCode::OK},
        {"failure not tolerated", {NotFound}, Fail, false, Fail},
        {"same code, no list", {}, NotFound, false, NotFound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share this fixture member. Without the clear, the second row would find "704"
        // twice, once from the row before.
        received.clear();
        ScriptedRequest<int, std::string> request;
        // The body and the callback capture `row` and `request` by reference, which holds because
        // each answer is delivered before its loop turn ends.
        auto recorder = Load([&](RecordingController& self) {
            self.DataRequest(
                request, [&](int value) { received.push_back(std::to_string(value)); }, row.exceptions,
                std::string("club-1"));
        });
        EXPECT_EQ(recorder->TotalRequestCount(), 1);
        // The argument given after the exception list reaches the request as its first parameter.
        EXPECT_EQ(std::get<0>(request.Calls().at(0).arguments), "club-1");
        EXPECT_TRUE(recorder->KeepWaiting());

        // Here 704 is only the result value. It goes along with the failing answers too, so the
        // tolerated row shows that the callback receives the result of a failed request.
        request.Answer(0, RequestStatus(row.answer), 704);
        Deliver();

        EXPECT_EQ(received, row.calledBack ? std::vector<std::string>{"704"} : std::vector<std::string>{});
        EXPECT_THAT(Codes(*recorder), ElementsAre(row.recorded));
        EXPECT_FALSE(recorder->KeepWaiting());
        EXPECT_EQ(recorder->FinishedSuccessfully(), row.calledBack);
        // An ASSERT, since back() on an empty list would be undefined.
        ASSERT_FALSE(policy.Calls().empty());
        // The policy sees the status as answered, not as recorded: in the tolerated row it gets
        // NotFound although the recorder ends up with OK.
        EXPECT_EQ(policy.Calls().back().status.Code(), row.answer);
        EXPECT_EQ(policy.Calls().back().exceptions, row.exceptions);
    }
}

TEST_F(DataRequestsTest, UnhandledDataRequestHandsTheFailureOnAndRecordsSuccess) {
    ScriptedRequest<std::string> request;
    // Empty until the callback has run, which tells a missing call apart from a call with default
    // values.
    std::optional<std::tuple<RequestStatusCode, std::string>> answer;
    auto recorder = Load([&](RecordingController& self) {
        self.UnhandledDataRequest(request, [&](RequestStatus status, std::string result) {
            answer.emplace(status.Code(), std::move(result));
        });
    });
    request.Answer(0, RequestStatus(Fail), "partial");
    Deliver();

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::make_tuple(Fail, std::string("partial")));
    // The caller has taken over the failure, so the load doesn't fail with it: the callback gets
    // Fail while the recorder gets OK.
    EXPECT_THAT(Codes(*recorder), ElementsAre(RequestStatusCode::OK));
    EXPECT_TRUE(recorder->FinishedSuccessfully());
    EXPECT_THAT(policy.Calls(), IsEmpty());
}

TEST_F(DataRequestsTest, WithoutACallbackTheRequestStillCountsAndThePolicyStillRuns) {
    ScriptedRequest<void> handled;
    ScriptedRequest<void> unhandled;
    auto recorder = Load([&](RecordingController& self) {
        self.DataRequest(handled, nullptr, {});
        self.UnhandledDataRequest(unhandled, nullptr);
    });
    handled.Answer(0, RequestStatus(Fail));
    unhandled.Answer(0, RequestStatus(Fail));
    Deliver();
    // Two failures but one policy call: the handled request consults the policy even with no
    // callback to decide about, and the unhandled one bypasses it.
    EXPECT_EQ(policy.Calls().size(), 1u);
    // The order follows the answers. The handled Fail stays a failure, and the unhandled one
    // counts as OK although no callback received it.
    EXPECT_THAT(Codes(*recorder), ElementsAre(Fail, RequestStatusCode::OK));
}

TEST_F(DataRequestsTest, ARequestOutsideAnyLoadCountsNothing) {
    // An empty load, so that a recorder has been current once. The request made after it must not
    // be counted on that recorder.
    auto earlier = Load([](RecordingController&) {});
    ScriptedRequest<int> request;
    controller.DataRequest(request, [&](int value) { received.push_back(std::to_string(value)); }, {});
    request.Answer(0, RequestStatus::SUCCESS, 3);
    Deliver();

    EXPECT_THAT(received, ElementsAre("3"));
    EXPECT_EQ(earlier->TotalRequestCount(), 0);
    EXPECT_THAT(earlier->FinishedRequestStatuses(), IsEmpty());
    EXPECT_EQ(controller.CurrentRequestRecorder(), nullptr);
}

TEST_F(DataRequestsTest, RequestsStartedByACallbackCountOnTheSameLoadUntilTheLastAnswers) {
    ScriptedRequest<int> first;
    ScriptedRequest<int> next;
    // Read inside the callback, because the recorder is current on the controller there and no
    // longer once the delivery has ended.
    std::optional<std::tuple<std::int32_t, std::size_t>> countsInCallback;
    auto recorder = Load([&](RecordingController& self) {
        self.DataRequest(
            first,
            [&](int) {
                // Both calls go to the same scripted request, so their answers are addressed by
                // call order: 0 for the handled one, 1 for the unhandled one.
                controller.DataRequest(next, nullptr, {});
                controller.UnhandledDataRequest(next, nullptr);
                const auto& current = controller.CurrentRequestRecorder();
                countsInCallback.emplace(current->TotalRequestCount(), current->FinishedRequestStatuses().size());
            },
            {});
    });
    first.Answer(0, RequestStatus::SUCCESS, 1);
    Deliver();

    ASSERT_TRUE(countsInCallback.has_value());
    // Three requests are counted, `first` and the two just made, and none is finished: `first` is
    // recorded only after its callback has returned. Recording it earlier would leave the load
    // with no open request for a moment, and the wait could end too soon.
    EXPECT_EQ(*countsInCallback, std::make_tuple(3, std::size_t{0}));
    EXPECT_EQ(controller.CurrentRequestRecorder(), nullptr);
    EXPECT_TRUE(recorder->KeepWaiting());

    next.Answer(0, RequestStatus::SUCCESS, 2);
    Deliver();
    // Two of the three have finished by now. The load stays open for the unhandled one, whose Fail
    // is then recorded as OK, so the load succeeds.
    EXPECT_TRUE(recorder->KeepWaiting());
    next.Answer(1, RequestStatus(Fail), 3);
    Deliver();
    EXPECT_FALSE(recorder->KeepWaiting());
    EXPECT_TRUE(recorder->FinishedSuccessfully());
    EXPECT_THAT(Codes(*recorder), ElementsAre(RequestStatusCode::OK, RequestStatusCode::OK, RequestStatusCode::OK));
}

TEST_F(DataRequestsTest, AnAnswerInsideTheCallLeavesTheLoadsRecorderCurrent) {
    ScriptedRequest<int> request;
    // The request now answers before DataRequest returns, so the callback runs nested in the load
    // itself. Nothing in this test calls Deliver.
    request.AnswerInsideCall(RequestStatus::SUCCESS, 1);
    std::shared_ptr<WaitForRequests> currentInCallback;
    std::shared_ptr<WaitForRequests> currentAfter;
    auto recorder = Load([&](RecordingController& self) {
        self.DataRequest(request, [&](int) { currentInCallback = controller.CurrentRequestRecorder(); }, {});
        // Read after the nested callback has ended. Its end must put the load's recorder back
        // rather than clear it, or the second request would go uncounted and the total would be 1
        // instead of 2.
        currentAfter = self.CurrentRequestRecorder();
        self.DataRequest(request, nullptr, {});
    });
    EXPECT_EQ(currentInCallback, recorder);
    EXPECT_EQ(currentAfter, recorder);
    EXPECT_EQ(recorder->TotalRequestCount(), 2);
    EXPECT_THAT(Codes(*recorder), ElementsAre(RequestStatusCode::OK, RequestStatusCode::OK));
    EXPECT_EQ(controller.CurrentRequestRecorder(), nullptr);
}

TEST_F(DataRequestsTest, EveryShapeHandsOnItsParametersAndResultsInOrder) {
    using Answer3 = std::function<void(RequestStatus, int, std::string, bool)>;
    using Answer0 = std::function<void(RequestStatus)>;
    std::vector<std::string> calls;
    // Any callable serves as a request if it takes its parameters first and the answer callback
    // last. This one hands on a status and three results; the next takes four parameters and hands
    // on a status alone.
    auto threeResults = [&](std::shared_ptr<std::string> id, Answer3 answer) {
        calls.push_back("three(" + *id + ")");
        CallbackQueue::Enqueue(answer, "threeResults", RequestStatus::SUCCESS, 7, std::string("seven"), true);
    };
    auto fourParameters = [&](int a, bool b, std::string c, std::int64_t d, Answer0 answer) {
        calls.push_back("four(" + std::to_string(a) + "," + std::to_string(b) + "," + c + "," + std::to_string(d) + ")");
        CallbackQueue::Enqueue(answer, "fourParameters", RequestStatus(NotFound));
    };
    auto recorder = Load([&](RecordingController& self) {
        self.DataRequest(
            threeResults,
            [&](int number, std::string text, bool flag) {
                received.push_back(std::to_string(number) + "/" + text + "/" + std::to_string(flag));
            },
            {}, std::make_shared<std::string>("p"));
        // The parameters follow the callback here, with no exception list between them, as this
        // form consults no policy.
        self.UnhandledDataRequest(
            fourParameters, [&](RequestStatus status) { received.push_back(std::to_string(int(status.Code()))); }, 1,
            true, std::string("c"), std::int64_t{4});
        // The request has no results, so the handled callback takes no arguments. It runs on
        // NotFound because the list names that code.
        self.DataRequest(fourParameters, [&] { received.push_back("tolerated"); }, {NotFound}, 2, false,
                         std::string("d"), std::int64_t{5});
    });
    Deliver();
    // Noted as each request is called, so this is the order in which the load made them.
    // std::to_string writes a bool as 1 or 0, hence "four(1,1,c,4)" for 1, true, "c" and 4.
    EXPECT_THAT(calls, ElementsAre("three(p)", "four(1,1,c,4)", "four(2,0,d,5)"));
    EXPECT_THAT(received, ElementsAre("7/seven/1", "704", "tolerated"));
    // Both NotFound answers end as successes, one because its caller handles the status itself and
    // the other because the list tolerates it.
    EXPECT_TRUE(recorder->FinishedSuccessfully());
}

TEST_F(DataRequestsTest, AControllerGoneBeforeItsAnswersGetsNoCallbackButTheLoadStillEnds) {
    ScriptedRequest<int> handled;
    ScriptedRequest<int> unhandled;
    auto journal = std::make_shared<std::vector<std::string>>();
    auto recorder = Load([&](RecordingController& self) {
        self.DataRequest(handled, [journal](int) { journal->push_back("handled"); }, {});
        self.UnhandledDataRequest(unhandled, [journal](RequestStatus, int) { journal->push_back("unhandled"); });
    });
    // The controller goes while both requests are open, so the answers below have to finish on the
    // recorder without it.
    engine::DestroyNow(*screen.root);

    handled.Answer(0, RequestStatus(Fail), 1);
    unhandled.Answer(0, RequestStatus::SUCCESS, 2);
    Deliver();

    EXPECT_THAT(*journal, IsEmpty());
    // The handled answer is still judged by the policy, so its Fail is recorded as a failure and
    // not lost with the controller.
    EXPECT_EQ(policy.Calls().size(), 1u);
    EXPECT_THAT(Codes(*recorder), ElementsAre(Fail, RequestStatusCode::OK));
    EXPECT_FALSE(recorder->KeepWaiting());
}

TEST_F(DataRequestsTest, APolicyThatClosesTheScreenLeadsToNoCallbackIntoIt) {
    const engine::Handle<engine::SceneObject> root(*screen.root);
    ScriptedRequest<int> request;
    auto journal = std::make_shared<std::vector<std::string>>();
    auto recorder = Load([&](RecordingController& self) {
        self.DataRequest(request, [journal](int) { journal->push_back("callback"); }, {});
    });
    // The policy runs before the callback and destroys the screen in between. Whether the
    // controller is alive must therefore be checked after the policy has returned; a check made on
    // the answer's arrival would let the callback through.
    policy.RunOnCall([&] { engine::DestroyNow(*root); });
    request.Answer(0, RequestStatus::SUCCESS, 1);
    Deliver();

    EXPECT_TRUE(root.IsEmpty());
    EXPECT_THAT(*journal, IsEmpty());
    // The answer succeeded and is recorded so, although its callback was left out.
    EXPECT_THAT(Codes(*recorder), ElementsAre(RequestStatusCode::OK));
}

TEST_F(DataRequestsTest, ACallbackMayDestroyItsControllerOrThrowAndTheRequestStillFinishes) {
    auto& log = test_kit::logging::LogCapture::Instance();
    const engine::Handle<engine::SceneObject> root(*screen.root);
    ScriptedRequest<int> request;
    auto recorder = Load([&](RecordingController& self) {
        // Both answers sit in the queue for one delivery, so the exception must not keep the
        // second callback from running or the first request from being recorded.
        self.DataRequest(request, [&](int) { throw std::runtime_error("screen callback failed"); }, {});
        // The screen is destroyed from within its own callback, so finishing the request
        // afterwards can't depend on the controller.
        self.UnhandledDataRequest(request, [&](RequestStatus, int) { engine::DestroyNow(*screen.root); });
    });
    request.Answer(0, RequestStatus::SUCCESS, 1);
    request.Answer(1, RequestStatus::SUCCESS, 2);
    Deliver();

    EXPECT_TRUE(log.AnyContains("screen callback failed"));
    EXPECT_THAT(Codes(*recorder), ElementsAre(RequestStatusCode::OK, RequestStatusCode::OK));
    EXPECT_TRUE(root.IsEmpty());
}

TEST_F(DataRequestsTest, TheActiveGroupStaysUntilItStartsAndCountsOnTheLoadItWasFirstReadIn) {
    ScriptedRequest<std::string> request;
    std::shared_ptr<requests::RequestGroup> group;
    auto recorder = Load([&](RecordingController& self) {
        group = self.ActiveRequestGroup();
        EXPECT_EQ(self.GetActiveRequestGroup(), group);
        group->AddRequest(request, {});
    });
    // Adding a request to the group counts nothing; the group counts when it starts, and then as
    // one request however many it holds.
    EXPECT_EQ(recorder->TotalRequestCount(), 0);
    // Read again outside the load and filled further: the same group, still
    // counted on the load's recorder.
    ASSERT_EQ(controller.ActiveRequestGroup(), group);
    group->AddRequest(request, {NotFound});

    group->StartHandledRequests([&](std::string first, std::string second) { received = {first, second}; });
    EXPECT_EQ(recorder->TotalRequestCount(), 1);
    // Starting the group retires it, so this read makes a new one. As no load is running, the new
    // group has no recorder to count on.
    const auto next = controller.ActiveRequestGroup();
    EXPECT_NE(next, group);
    EXPECT_EQ(controller.ActiveRequestGroup(), next);

    // The first request tolerates nothing and the second tolerates NotFound. The single Fail is
    // enough to hold back the common callback and to record the whole group as Fail.
    request.Answer(0, RequestStatus(Fail), "a");
    request.Answer(1, RequestStatus(NotFound), "b");
    Deliver();
    EXPECT_THAT(received, IsEmpty());
    EXPECT_THAT(Codes(*recorder), ElementsAre(Fail));
    EXPECT_FALSE(recorder->FinishedSuccessfully());

    // The next group was first read outside any load: nothing counts.
    next->AddRequest(request, {});
    next->StartRequests([&](RequestStatus, std::string value) { received = {value}; });
    // The index is 2 because the first group has already called this request twice.
    request.Answer(2, RequestStatus::SUCCESS, "c");
    Deliver();
    EXPECT_THAT(received, ElementsAre("c"));
    EXPECT_EQ(recorder->TotalRequestCount(), 1);
}

TEST_F(DataRequestsTest, AGroupFirstReadInACallbackCountsOnThatLoad) {
    ScriptedRequest<int> request;
    auto recorder = Load([&](RecordingController& self) {
        self.DataRequest(
            request,
            [&](int) {
                // The load's recorder is current during the callback, so the group first read here
                // belongs to that load. The total becomes 2, and the load waits on after the outer
                // request has finished.
                auto group = controller.ActiveRequestGroup();
                group->AddRequest(request, {});
                group->StartRequestsWithoutResponse(nullptr);
            },
            {});
    });
    request.Answer(0, RequestStatus::SUCCESS, 1);
    Deliver();
    EXPECT_EQ(recorder->TotalRequestCount(), 2);
    EXPECT_TRUE(recorder->KeepWaiting());
    request.Answer(1, RequestStatus(Fail), 2);
    Deliver();
    // The group was started without the policy, so its Fail is recorded as OK.
    EXPECT_THAT(Codes(*recorder), ElementsAre(RequestStatusCode::OK, RequestStatusCode::OK));
    EXPECT_FALSE(recorder->KeepWaiting());
}

TEST_F(DataRequestsTest, TheGroupIsNamedAfterTheControllersType) {
    auto& log = test_kit::logging::LogCapture::Instance();
    ScriptedRequest<std::string> request;
    auto group = controller.ActiveRequestGroup();
    group->AddRequest(request, {});
    // The callback asks for an int where the request answers with a string. The mismatch makes the
    // group fail on delivery, and the logged error carries the group's name.
    group->StartRequests([](RequestStatus, int) {});
    request.Answer(0, RequestStatus::SUCCESS, "text");
    Deliver();
    EXPECT_TRUE(log.AnyContains("RequestGroup inside test_kit::game::RecordingController failed"));
}

}  // namespace
}  // namespace game::framework::core::controllers
