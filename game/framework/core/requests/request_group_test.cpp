// The screen request group, headless on the data layer's loop: scripted
// requests answer through the callback queue at the pump's ticks, or inside
// their calls.

#include "game/framework/core/requests/request_group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/pump/data_layer_pump.h"
#include "platform/errors/errors.h"
#include "testing/client_data/headless_loop.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/logging/log_capture.h"

namespace game::framework::core::requests {
namespace {

using client_data::callbacks::CallbackQueue;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::HeadlessLoop;
using test_kit::game::FakeStatusPolicy;
using test_kit::game::ScriptedRequest;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests compare RecordPtr values by pointer, not by content, so they show that the very object a
// request answered with comes through the boxing and unboxing.
struct Record {
    int value = 0;
};
using RecordPtr = std::shared_ptr<Record>;

constexpr RequestStatusCode NotFound = RequestStatusCode::NotFound;
const RequestStatus SUCCESS = RequestStatus::SUCCESS;

// Gives a status one named value, so that a test can tell from the merged status which entries
// contributed to it.
RequestStatus WithValue(RequestStatusCode code, const char* key, int value) {
    RequestStatus status(code);
    status.SetValue(key, value);
    return status;
}

// The callback queue and the log capture are shared by the whole process, so the fixture empties
// both before each test; otherwise a leftover answer or log line would show up in the next one.
// This fixture binds no status policy, which the last test relies on.
class RequestGroupTest : public ::testing::Test {
protected:
    RequestGroupTest() {
        CallbackQueue::ClearQueuedCallbacks();
        LogCapture::Instance().Clear();
    }
    // Runs after the test's own locals are gone and before loop_ is destroyed, so an answer that a
    // test queued but never delivered is dropped here and cannot run later against destroyed
    // recorders.
    ~RequestGroupTest() override { CallbackQueue::ClearQueuedCallbacks(); }

    // One pump tick: the queued answers run.
    void Deliver() { loop_.Frame(client_data::pump::DataLayerPump::DEFAULT_TICK_INTERVAL); }

    HeadlessLoop loop_;
};

// Most tests run under the fake policy, which accepts success and tolerated codes.
class RequestGroupWithPolicy : public RequestGroupTest {
protected:
    // Takes the handled mode's decisions for as long as the fixture lives and records each status
    // it was asked about, so tests can also check that the other modes never ask.
    FakeStatusPolicy policy_;
};

// The answers come in the reverse order of adding, one per tick: index 2, then 1, then 0. The
// callback must still get them as 42, "name" and the record, because the values are read by index
// and not by arrival.
TEST_F(RequestGroupWithPolicy, ResultsReachTheCallbackInTheOrderOfAdding) {
    ScriptedRequest<int, int> number;
    ScriptedRequest<std::string, std::string> text;
    ScriptedRequest<RecordPtr> record;
    std::string argument = "as added";
    auto group = RequestGroup::Create();
    // AddRequest takes the request by value, so the group calls its own copy. The copy and this
    // object share their recorded calls, which is why CallCount and Answer on number work after
    // the start.
    group->AddRequest(number, {}, 7);
    group->AddRequest(text, {}, argument);
    group->AddRequest(record, {});
    // AddRequest has already copied the argument into the starter, so this change must not reach
    // the call that StartRequests makes.
    argument = "changed later";
    CallbackRecorder<RequestStatus, int, std::string, RecordPtr> callback;
    group->StartRequests(callback.Callback());

    // The starters run inside StartRequests, so the calls are recorded before any tick. The check
    // is an ASSERT because the next line indexes the first call.
    ASSERT_EQ(number.CallCount(), 1u);
    EXPECT_EQ(std::get<0>(number.Calls()[0].arguments), 7);
    EXPECT_EQ(std::get<0>(text.Calls()[0].arguments), "as added");
    const auto shown = std::make_shared<Record>(Record{3});
    record.Answer(0, SUCCESS, shown);
    Deliver();
    text.Answer(0, SUCCESS, "name");
    Deliver();
    // Two of three entries have answered; the finish step waits for the third.
    EXPECT_EQ(callback.Count(), 0u);
    number.Answer(0, SUCCESS, 42);
    Deliver();

    const auto calls = callback.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& [status, first, second, third] = calls[0].arguments;
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    EXPECT_EQ(first, 42);
    EXPECT_EQ(second, "name");
    EXPECT_EQ(third, shown);
}

TEST_F(RequestGroupWithPolicy, CombinedStatus) {
    // This is the code with number 0, the one an entry holds until it answers. It is therefore
    // both the expected result for an unanswered entry and the code to tolerate when such an entry
    // should be left out.
    constexpr RequestStatusCode Critical = RequestStatusCode::CriticalConnectionError;
    struct Entry {
        std::optional<RequestStatus> answer;  // none: never answers
        std::vector<RequestStatusCode> exceptions;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        RequestStatusCode expected;
    };
    // In the third case index 1 fails with InsufficientCash and index 2 with InsufficientCoins;
    // both are untolerated, and the code of index 1 wins. In the last two cases index 1 never
    // answers, so those groups never finish, yet their combined status can still be read.
    for (const Case& c : {
             Case{"a tolerated code is left out", {{SUCCESS, {}}, {NotFound, {NotFound}}}, RequestStatusCode::HttpOK},
             Case{"an untolerated code fails", {{SUCCESS, {}}, {NotFound, {}}}, NotFound},
             Case{"the lower index's failure",
                  {{SUCCESS, {}},
                   {RequestStatusCode::InsufficientCash, {}},
                   {RequestStatusCode::InsufficientCoins, {}}},
                  RequestStatusCode::InsufficientCash},
             Case{"an unanswered entry counts as 0", {{SUCCESS, {}}, {std::nullopt, {}}}, Critical},
             Case{"unless 0 is tolerated", {{SUCCESS, {}}, {std::nullopt, {Critical}}}, RequestStatusCode::HttpOK},
         }) {
        SCOPED_TRACE(c.name);
        auto group = RequestGroup::Create();
        std::vector<ScriptedRequest<int>> requests(c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            group->AddRequest(requests[i], c.entries[i].exceptions);
        }
        // An empty function makes an empty FinishCallback: the requests run and their answers are
        // stored as usual, and the finish has nothing to call.
        group->StartRequestsWithoutResponse({});
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            if (c.entries[i].answer) requests[i].Answer(0, *c.entries[i].answer);
        }
        Deliver();
        EXPECT_EQ(group->CombinedRequestStatus().Code(), c.expected);
    }
}

// The tolerated entry sits at index 1, between the two failures, so the merge has to skip it and
// go on. From index 0 come the code, a = 1 and the caller, and from index 2 only b = 2 is added.
TEST_F(RequestGroupWithPolicy, CombinedStatusMergesTheValuesOfUntoleratedStatuses) {
    ScriptedRequest<int> first("First"), second("Second"), tolerated("Tolerated");
    auto group = RequestGroup::Create();
    group->AddRequest(first, {});
    group->AddRequest(tolerated, {NotFound});
    group->AddRequest(second, {});
    group->StartRequestsWithoutResponse({});
    first.Answer(0, WithValue(RequestStatusCode::InsufficientCash, "a", 1));
    tolerated.Answer(0, WithValue(NotFound, "t", 3));
    second.Answer(0, WithValue(RequestStatusCode::InsufficientCoins, "b", 2));
    Deliver();

    const RequestStatus combined = group->CombinedRequestStatus();
    EXPECT_EQ(combined, RequestStatusCode::InsufficientCash);
    int a = 0, b = 0, t = 0;
    std::string caller;
    EXPECT_TRUE(combined.TryGetValue("a", a));
    EXPECT_TRUE(combined.TryGetValue("b", b));
    // Toleration leaves out the whole status and not just its code, so its values must not leak
    // into the combined one.
    EXPECT_FALSE(combined.TryGetValue("t", t));
    // The caller value is the name the scripted request was built with. The one from index 0
    // stays, although the failure of Second is merged after it.
    EXPECT_TRUE(combined.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller));
    EXPECT_EQ(std::tie(a, b, caller), std::make_tuple(1, 2, std::string("First")));
}

// The failure goes to the callback, which has to deal with it, so OnFinished reports plain success
// and the policy is not asked. HttpBadRequest is the combined code because it stands at index 0,
// ahead of FAIL at index 1.
TEST_F(RequestGroupWithPolicy, StatusModeCallsBackWithTheFailureAndFinishesWithSuccess) {
    ScriptedRequest<int> first, second;
    auto group = RequestGroup::Create();
    group->AddRequest(first, {});
    group->AddRequest(second, {});
    CallbackRecorder<RequestStatus> finished;
    group->OnFinished = finished.Callback();
    CallbackRecorder<RequestStatus, int, int> callback;
    group->StartRequests(callback.Callback());
    first.Answer(0, RequestStatusCode::HttpBadRequest, 1);
    second.Answer(0, RequestStatus::FAIL, 2);
    Deliver();

    ASSERT_EQ(callback.Count(), 1u);
    EXPECT_EQ(callback.Calls()[0].arguments,
              std::make_tuple(RequestStatus(RequestStatusCode::HttpBadRequest), 1, 2));
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(std::get<0>(finished.Calls()[0].arguments), RequestStatusCode::HttpOK);
    EXPECT_THAT(policy_.Calls(), IsEmpty());
}

// The NotFound of index 1 is tolerated, so InsufficientSpace from index 0 is the combined status.
// The policy refuses it, the callback is skipped, and OnFinished still follows with that same
// status, which is how an owner learns of the failure in this mode.
TEST_F(RequestGroupWithPolicy, HandledModeFailingGoesToThePolicyOnly) {
    ScriptedRequest<int> first, second;
    auto group = RequestGroup::Create();
    group->AddRequest(first, {});
    group->AddRequest(second, {NotFound});
    CallbackRecorder<RequestStatus> finished;
    group->OnFinished = finished.Callback();
    CallbackRecorder<int, int> callback;
    group->StartHandledRequests(callback.Callback());
    first.Answer(0, RequestStatusCode::InsufficientSpace, 1);
    second.Answer(0, NotFound, 2);
    Deliver();

    EXPECT_EQ(callback.Count(), 0u);
    ASSERT_EQ(policy_.Calls().size(), 1u);
    EXPECT_EQ(policy_.Calls()[0].status, RequestStatusCode::InsufficientSpace);
    // Tolerated codes were already taken out when the statuses were combined, so the policy gets
    // no exceptions to weigh again.
    EXPECT_THAT(policy_.Calls()[0].exceptions, IsEmpty());
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(std::get<0>(finished.Calls()[0].arguments), RequestStatusCode::InsufficientSpace);
}

TEST_F(RequestGroupWithPolicy, HandledModeSucceedingPassesTheResultsOnly) {
    ScriptedRequest<int> first;
    ScriptedRequest<RecordPtr> second;
    auto group = RequestGroup::Create();
    group->AddRequest(first, {});
    group->AddRequest(second, {NotFound});
    CallbackRecorder<RequestStatus> finished;
    group->OnFinished = finished.Callback();
    CallbackRecorder<int, RecordPtr> callback;
    group->StartHandledRequests(callback.Callback());
    const auto notFound = std::make_shared<Record>(Record{9});
    first.Answer(0, SUCCESS, 1);
    second.Answer(0, NotFound, notFound);  // tolerated: its result still reaches the callback
    Deliver();

    ASSERT_EQ(callback.Count(), 1u);
    EXPECT_EQ(callback.Calls()[0].arguments, std::make_tuple(1, notFound));
    // The policy is asked about a success too, not only about failures, and exactly once for the
    // group rather than once per request.
    ASSERT_EQ(policy_.Calls().size(), 1u);
    EXPECT_EQ(policy_.Calls()[0].status, RequestStatusCode::HttpOK);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(std::get<0>(finished.Calls()[0].arguments), RequestStatusCode::HttpOK);
}

// The failure of the first request neither stops the callback nor shows in OnFinished. Code using
// this mode has to read CombinedRequestStatus or the entries to notice it.
TEST_F(RequestGroupWithPolicy, NoResponseModeCallsBackWithoutValues) {
    ScriptedRequest<int> first;
    ScriptedRequest<void> statusOnly;
    auto group = RequestGroup::Create();
    group->AddRequest(first, {});
    group->AddRequest(statusOnly, {});
    CallbackRecorder<RequestStatus> finished;
    group->OnFinished = finished.Callback();
    CallbackRecorder<> callback;
    group->StartRequestsWithoutResponse(callback.Callback());
    first.Answer(0, RequestStatus::FAIL, 1);
    statusOnly.Answer(0, SUCCESS);
    Deliver();

    EXPECT_EQ(callback.Count(), 1u);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(std::get<0>(finished.Calls()[0].arguments), RequestStatusCode::HttpOK);
    // A status-only request has an entry like the others, but its answer stores an empty box.
    EXPECT_FALSE(group->ReceivedObjects().at(1).receivedObject.has_value());
}

// Neither a second start in the same mode nor one in another mode may run the request again or
// replace the first callback.
TEST_F(RequestGroupWithPolicy, ASecondStartIsIgnored) {
    ScriptedRequest<int> request;
    auto group = RequestGroup::Create();
    group->AddRequest(request, {});
    CallbackRecorder<RequestStatus, int> first, second;
    group->StartRequests(first.Callback());
    group->StartRequests(second.Callback());
    group->StartRequestsWithoutResponse([] { ADD_FAILURE() << "a later start's callback ran"; });
    EXPECT_EQ(request.CallCount(), 1u);
    request.Answer(0, SUCCESS, 5);
    Deliver();
    EXPECT_EQ(first.Count(), 1u);
    EXPECT_EQ(second.Count(), 0u);
}

// The late request gets no entry either. If it had one, the group would wait for an answer that
// never comes, and the values would no longer fit the callback's single int.
TEST_F(RequestGroupWithPolicy, RequestsAddedAfterTheStartAreDropped) {
    ScriptedRequest<int> first, late;
    auto group = RequestGroup::Create();
    group->AddRequest(first, {});
    CallbackRecorder<RequestStatus, int> callback;
    group->StartRequests(callback.Callback());
    group->AddRequest(late, {});
    first.Answer(0, SUCCESS, 1);
    Deliver();
    EXPECT_EQ(late.CallCount(), 0u);
    EXPECT_EQ(group->ReceivedObjects().size(), 1u);
    EXPECT_EQ(callback.Count(), 1u);
}

// The finish step is set off by the last answer. Without entries there is no answer to set it off,
// so neither the callback nor OnFinished runs, and an owner waiting for them would wait forever.
TEST_F(RequestGroupWithPolicy, AGroupWithoutRequestsStartsAndNeverFinishes) {
    auto group = RequestGroup::Create();
    std::vector<std::string> events;
    group->OnStarted = [&] { events.push_back("started"); };
    group->OnFinished = [&](RequestStatus) { events.push_back("finished"); };
    group->StartRequests([&](RequestStatus) { events.push_back("callback"); });
    Deliver();
    EXPECT_THAT(events, ElementsAre("started"));
}

// The first answer arrives before the second starter has run. The group must measure it against
// the number of entries added, here 1 of 2, and not against the requests called so far, or it
// would finish too early. The second answer finishes the group within its own call, so OnStarted
// comes last; handlers must not rely on it coming first.
TEST_F(RequestGroupWithPolicy, AnswersInsideTheCallsFinishInsideTheStart) {
    ScriptedRequest<int> first, second;
    first.AnswerInsideCall(SUCCESS, 1);
    second.AnswerInsideCall(SUCCESS, 2);
    auto group = RequestGroup::Create();
    group->AddRequest(first, {});
    group->AddRequest(second, {});
    std::vector<std::string> events;
    group->OnStarted = [&] { events.push_back("started"); };
    group->OnFinished = [&](RequestStatus) { events.push_back("finished"); };
    group->StartHandledRequests([&](int a, int b) { events.push_back("callback " + std::to_string(a + b)); });
    EXPECT_THAT(events, ElementsAre("callback 3", "finished", "started"));
}

TEST_F(RequestGroupWithPolicy, AFailingStarterEndsTheStart) {
    ScriptedRequest<int> later;
    auto group = RequestGroup::Create();
    // Throws without ever calling its answer. The error passes out through StartRequests, so the
    // second starter is not reached and OnStarted is not raised.
    group->AddRequest(
        [](std::function<void(RequestStatus, int)>) { throw std::runtime_error("bad arguments"); }, {});
    group->AddRequest(later, {});
    bool started = false;
    group->OnStarted = [&] { started = true; };
    EXPECT_THROW(group->StartRequests([](RequestStatus, int, int) {}), std::runtime_error);
    EXPECT_EQ(later.CallCount(), 0u);
    EXPECT_FALSE(started);
}

TEST_F(RequestGroupWithPolicy, AFailingCallbackSkipsOnFinished) {
    ScriptedRequest<int> request;
    // Answering inside the call makes the finish step run within StartRequests, so the callback's
    // error leaves through that call, where EXPECT_THROW can catch it.
    request.AnswerInsideCall(SUCCESS, 1);
    auto group = RequestGroup::Create();
    group->AddRequest(request, {});
    bool finished = false;
    group->OnFinished = [&](RequestStatus) { finished = true; };
    EXPECT_THROW(group->StartRequests([](RequestStatus, int) { throw std::runtime_error("callback"); }),
                 std::runtime_error);
    EXPECT_FALSE(finished);
}

TEST_F(RequestGroupWithPolicy, ARepeatedAnswerReplacesTheResultWithoutCountingAgain) {
    ScriptedRequest<int> repeated, other;
    auto group = RequestGroup::Create();
    group->AddRequest(repeated, {});
    group->AddRequest(other, {});
    CallbackRecorder<RequestStatus, int, int> callback;
    group->StartRequests(callback.Callback());
    repeated.Answer(0, RequestStatus::FAIL, 1);
    // Entry 0 has now answered twice, but only 1 of 2 entries counts as answered. Counting both
    // answers would finish the group while other is still open. The later answer wins, so FAIL
    // with 1 becomes SUCCESS with 2.
    repeated.Answer(0, SUCCESS, 2);
    Deliver();
    EXPECT_EQ(callback.Count(), 0u);
    EXPECT_EQ(group->ReceivedObjects().at(0).requestStatus, RequestStatusCode::HttpOK);

    other.Answer(0, SUCCESS, 3);
    Deliver();
    ASSERT_EQ(callback.Count(), 1u);
    EXPECT_EQ(callback.Calls()[0].arguments, std::make_tuple(SUCCESS, 2, 3));
}

TEST_F(RequestGroupWithPolicy, TheGroupLivesUntilItsRequestsAnswered) {
    ScriptedRequest<int> request;
    CallbackRecorder<RequestStatus, int> callback;
    std::weak_ptr<RequestGroup> watched;
    {
        auto group = RequestGroup::Create();
        watched = group;
        group->AddRequest(request, {});
        group->StartRequests(callback.Callback());
    }
    // The local owner is gone, and the answer callback recorded by the request is what keeps the
    // group alive now.
    EXPECT_FALSE(watched.expired());
    request.Answer(0, SUCCESS, 4);
    Deliver();
    EXPECT_EQ(callback.Count(), 1u);
    request = ScriptedRequest<int>();  // drops the recorded answer callback
    EXPECT_TRUE(watched.expired());
}

// Each handler is raised once; one that holds its group lets go of it then.
TEST_F(RequestGroupWithPolicy, HandlersHoldingTheirGroupLetGoOfItOnceRaised) {
    ScriptedRequest<int> request;
    std::weak_ptr<RequestGroup> watched;
    std::vector<std::string> events;
    {
        auto group = RequestGroup::Create();
        watched = group;
        group->AddRequest(request, {});
        // Each of these handlers makes a cycle, since the group owns the handler and the handler
        // owns the group. Unless the group lets go of each one, the finish callback below
        // included, it would never be destroyed.
        group->OnStarted = [group, &events] { events.push_back("started"); };
        group->OnFinished = [group, &events](RequestStatus) { events.push_back("finished"); };
        group->StartRequests([group, &events](RequestStatus, int) { events.push_back("callback"); });
    }
    request.Answer(0, SUCCESS, 1);
    Deliver();
    EXPECT_THAT(events, ElementsAre("started", "callback", "finished"));
    request = ScriptedRequest<int>();  // drops the recorded answer callback
    EXPECT_TRUE(watched.expired());
}

// An owner may drop its group when it finishes (a manager forgetting its
// pending group) or when it starts (a screen controller): with every request
// answered inside its call, both happen inside the start.
TEST_F(RequestGroupWithPolicy, AnOwnerDroppingTheGroupInsideTheStartLetsTheStartEnd) {
    // Does not keep its answer callback, so once the call returns nothing outside the start holds
    // the group except held.
    const auto answersAtOnce = [](std::function<void(RequestStatus, int)> answer) { answer(SUCCESS, 1); };
    for (const bool onFinished : {true, false}) {
        SCOPED_TRACE(onFinished ? "dropped when finished" : "dropped when started");
        std::vector<std::string> events;
        auto held = RequestGroup::Create();
        const std::weak_ptr<RequestGroup> watched = held;
        held->AddRequest(answersAtOnce, {});
        // Captures held by reference, because a copy would be a second owner and the reset would
        // not drop the group. When this handler resets it, OnStarted is still to come, so the
        // start has to keep the group alive until it returns.
        held->OnFinished = [&held, &events, onFinished](RequestStatus) {
            events.push_back("finished");
            if (onFinished) held.reset();
        };
        held->OnStarted = [&held, &events, onFinished] {
            events.push_back("started");
            if (!onFinished) held.reset();
        };
        // The start is called through a plain reference, which adds no owner and does not go
        // through held, the pointer that is reset in the middle of the call.
        RequestGroup& group = *held;
        group.StartRequests([&events](RequestStatus, int) { events.push_back("callback"); });
        EXPECT_THAT(events, ElementsAre("callback", "finished", "started"));
        // Whatever kept the group alive during the start must be released when it ends.
        EXPECT_TRUE(watched.expired());
    }
}

TEST_F(RequestGroupWithPolicy, RunMultiple) {
    CallbackRecorder<> atOnce;
    RequestGroup::RunMultiple(atOnce.Callback(), {});
    // Null groups are skipped, so a list of nothing but nulls counts as empty and calls back at
    // once.
    RequestGroup::RunMultiple(atOnce.Callback(), {nullptr, nullptr});
    EXPECT_EQ(atOnce.Count(), 2u);

    ScriptedRequest<int> first, second;
    auto early = RequestGroup::Create();
    early->AddRequest(first, {});
    auto late = RequestGroup::Create();
    late->AddRequest(second, {});
    CallbackRecorder<> both;
    RequestGroup::RunMultiple(both.Callback(), {early, nullptr, late});
    // A failing group counts as finished just like a successful one; its failure shows only in its
    // own combined status, read at the end.
    first.Answer(0, RequestStatus::FAIL, 1);
    Deliver();
    EXPECT_EQ(both.Count(), 0u);
    second.Answer(0, SUCCESS, 2);
    Deliver();
    EXPECT_EQ(both.Count(), 1u);
    EXPECT_EQ(early->CombinedRequestStatus(), RequestStatusCode::Fail);
}

// RunMultiple's start is ignored by startedBefore, so that group's later finish does not count
// towards the two awaited; fresh finishing leaves the callback one short. The empty group is
// started but never finishes, with the same effect.
TEST_F(RequestGroupWithPolicy, RunMultipleNeverCallsBackOverAGroupStartedBefore) {
    ScriptedRequest<int> first, second;
    auto startedBefore = RequestGroup::Create();
    startedBefore->AddRequest(first, {});
    startedBefore->StartRequestsWithoutResponse({});
    auto fresh = RequestGroup::Create();
    fresh->AddRequest(second, {});
    auto empty = RequestGroup::Create();
    CallbackRecorder<> overStarted, overEmpty;
    RequestGroup::RunMultiple(overStarted.Callback(), {startedBefore, fresh});
    RequestGroup::RunMultiple(overEmpty.Callback(), {empty});
    first.Answer(0, SUCCESS, 1);
    second.Answer(0, SUCCESS, 2);
    Deliver();
    EXPECT_EQ(overStarted.Count(), 0u);
    EXPECT_EQ(overEmpty.Count(), 0u);
}

TEST_F(RequestGroupWithPolicy, TypedReading) {
    ScriptedRequest<int> tolerated, unanswered;
    ScriptedRequest<RecordPtr> nullRecord;
    ScriptedRequest<void> statusOnly;
    auto group = RequestGroup::Create();
    group->AddRequest(tolerated, {NotFound});
    group->AddRequest(unanswered, {});
    group->AddRequest(nullRecord, {});
    group->AddRequest(statusOnly, {});
    group->StartRequestsWithoutResponse({});
    tolerated.Answer(0, WithValue(NotFound, "k", 1), 704);
    nullRecord.Answer(0, RequestStatusCode::HttpBadRequest, nullptr);
    statusOnly.Answer(0, SUCCESS);
    Deliver();
    const auto& entries = group->ReceivedObjects();

    const auto read = entries.at(0).As<int>();
    EXPECT_EQ(read.value, 704);
    EXPECT_EQ(read.requestStatus, RequestStatusCode::HttpOK);
    // The tolerated failure is read as the plain success status, so the value "k" it carried is
    // gone from the typed result as well.
    EXPECT_FALSE(read.requestStatus.HasValues());
    EXPECT_EQ(entries.at(0).requestStatus, NotFound);  // the entry itself is unchanged

    // An entry without a result cannot give an int, so reading it throws rather than giving 0. The
    // same empty box reads as null for a shared_ptr, which is why entries 2 and 3 below do not
    // throw.
    EXPECT_THROW(entries.at(1).As<int>(), platform::errors::CastError);
    EXPECT_THROW(entries.at(0).As<std::string>(), platform::errors::CastError);
    const auto record = entries.at(2).As<RecordPtr>();
    EXPECT_EQ(record.value, nullptr);
    // HttpBadRequest was not tolerated for this entry, so the typed result keeps it.
    EXPECT_EQ(record.requestStatus, RequestStatusCode::HttpBadRequest);
    EXPECT_EQ(entries.at(3).As<RecordPtr>().value, nullptr);
}

TEST_F(RequestGroupWithPolicy, ACallbackThatDoesNotFitIsLoggedAndOnFinishedFollows) {
    struct Case {
        const char* name;
        // Adds the case's requests to a fresh group. The start's callback is the same
        // (RequestStatus, int) in each case, so only the collected values decide the mismatch.
        std::function<void(RequestGroup&)> add;
        std::string parameters;
    };
    ScriptedRequest<std::string> text;
    ScriptedRequest<void> statusOnly;
    ScriptedRequest<int> number;
    // The script stays in force for later calls: number answers both of its entries in the last
    // case, and text answers again for the unnamed group.
    text.AnswerInsideCall(SUCCESS, "text");
    statusOnly.AnswerInsideCall(SUCCESS);
    number.AnswerInsideCall(SUCCESS, 1);
    // With the status first, the values are a string where an int is due, an empty box where an
    // int is due, and three values for two parameters. An empty box is written as null in the log
    // line.
    for (const Case& c : {
             Case{"a text for an int", [&](RequestGroup& g) { g.AddRequest(text, {}); }, "RequestStatus,basic_string"},
             Case{"no value for an int", [&](RequestGroup& g) { g.AddRequest(statusOnly, {}); }, "RequestStatus,null"},
             Case{"one value too many",
                  [&](RequestGroup& g) {
                      g.AddRequest(number, {});
                      g.AddRequest(number, {});
                  },
                  "RequestStatus,int,int"},
         }) {
        SCOPED_TRACE(c.name);
        // ElementsAre below wants exactly one error line, so the line of the previous case has to
        // go first.
        LogCapture::Instance().Clear();
        auto group = RequestGroup::Create("Screens::HomeController");
        c.add(*group);
        bool ran = false;
        std::vector<RequestStatus> finished;
        group->OnFinished = [&](RequestStatus status) { finished.push_back(status); };
        group->StartRequests([&](RequestStatus, int) { ran = true; });
        EXPECT_FALSE(ran);
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                    ElementsAre("RequestGroup inside Screens::HomeController failed to invoke "
                                "callback(RequestStatus,int) with parameters(" +
                                c.parameters + ")"));
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0], RequestStatusCode::HttpOK);
    }

    auto unnamed = RequestGroup::Create();
    unnamed->AddRequest(text, {});
    LogCapture::Instance().Clear();
    // The handled mode passes no status, so neither list in the log line begins with
    // RequestStatus. The owner is the default name, hence the repeated word.
    unnamed->StartHandledRequests([](int) {});
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                ElementsAre("RequestGroup inside RequestGroup failed to invoke callback(int) with "
                            "parameters(basic_string)"));
}

// Uses the base fixture, so no policy is bound. The handled mode then skips the callback and logs
// the failure as an error, while OnFinished still gets the real code.
TEST_F(RequestGroupTest, WithoutABoundPolicyTheHandledModeRefusesFailures) {
    ScriptedRequest<int> request;
    auto failing = RequestGroup::Create();
    failing->AddRequest(request, {});
    CallbackRecorder<int> refused;
    CallbackRecorder<RequestStatus> finished;
    failing->OnFinished = finished.Callback();
    failing->StartHandledRequests(refused.Callback());
    request.Answer(0, NotFound, 1);
    Deliver();
    EXPECT_EQ(refused.Count(), 0u);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(std::get<0>(finished.Calls()[0].arguments), NotFound);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                ElementsAre("Request failed: RequestStatus: Fail (status code NotFound) (source ScriptedRequest)"));

    // With NotFound tolerated the combined status is a success, which is accepted even without a
    // policy.
    auto tolerating = RequestGroup::Create();
    tolerating->AddRequest(request, {NotFound});
    CallbackRecorder<int> accepted;
    tolerating->StartHandledRequests(accepted.Callback());
    // The same scripted request serves both groups. Its call 0 belongs to the failing group, so
    // this group's call is number 1.
    request.Answer(1, NotFound, 2);
    Deliver();
    ASSERT_EQ(accepted.Count(), 1u);
    EXPECT_EQ(std::get<0>(accepted.Calls()[0].arguments), 2);
}

}  // namespace
}  // namespace game::framework::core::requests
