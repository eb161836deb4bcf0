#include "network/core/requests/request_group.h"

#include <gtest/gtest.h>

#include <deque>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "network/core/requests/request_test_support.h"
#include "platform/async/flow_local.h"
#include "platform/async/run.h"
#include "platform/time/clock.h"

namespace network::core::requests {
namespace {

using namespace testing;

// Members whose sends the test completes one by one; records the order in
// which they were started.
class Members {
public:
    explicit Members(int count) : sends_(static_cast<std::size_t>(count)) {
        for (int i = 0; i < count; ++i) {
            requests.push_back(std::make_shared<Request<>>([this, i] {
                started.push_back(i);
                return sends_[static_cast<std::size_t>(i)].source.GetTask();
            }));
        }
    }
    void Complete(int i, RequestStatus status) {
        sends_[static_cast<std::size_t>(i)].Complete(std::move(status));
    }
    void Throw(int i, const std::string& message) {
        sends_[static_cast<std::size_t>(i)].Throw(message);
    }

    std::vector<std::shared_ptr<Request<>>> requests;
    std::vector<int> started;

private:
    std::deque<ManualSend<RequestStatus>> sends_;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i < to; ++i) r.push_back(i);
    return r;
}

TEST(RequestGroupTest, EmptyGroupSucceedsAtOnce) {
    auto group = std::make_shared<RequestGroup>();
    Task<RequestStatus> code = group->SendUnwrapAsync();
    ASSERT_TRUE(code.IsCompleted());
    EXPECT_EQ(code.Get(), Status(200));
    EXPECT_FALSE(code.Get().HasValues());
}

TEST(RequestGroupTest, BatchSizes) {
    struct BatchCase {
        int batchSize;
        std::vector<int> batches;  // members started per batch
    };
    for (const BatchCase& c :
         std::vector<BatchCase>{{0, {10}}, {-1, {10}}, {-5, {10}}, {4, {4, 4, 2}}}) {
        Members members(10);
        auto group = std::make_shared<RequestGroup>(c.batchSize);
        for (const auto& m : members.requests) group->Add(m);
        Task<RequestStatus> code = group->SendUnwrapAsync();
        int done = 0;
        for (const int size : c.batches) {
            EXPECT_EQ(members.started, Range(0, done + size)) << c.batchSize;
            // Complete the batch last member first: the next batch waits for all of it.
            for (int i = done + size - 1; i >= done; --i) {
                EXPECT_EQ(members.started.size(), static_cast<std::size_t>(done + size))
                    << c.batchSize;
                members.Complete(i, Status(200));
            }
            done += size;
        }
        ASSERT_TRUE(code.IsCompleted()) << c.batchSize;
        EXPECT_EQ(code.Get(), Status(200));
    }
}

TEST(RequestGroupTest, MembersAlreadySentAreSkippedAndNotCounted) {
    Members members(3);  // X, Y, Z
    auto w = Request<>::FromResult(Status(200));
    auto group = std::make_shared<RequestGroup>(2);
    group->Add(w);
    for (const auto& m : members.requests) group->Add(m);
    Task<RequestStatus> code = group->SendUnwrapAsync();
    EXPECT_EQ(members.started, (std::vector<int>{0, 1}));
    members.Complete(0, Status(200));
    members.Complete(1, Status(200));
    EXPECT_EQ(members.started, (std::vector<int>{0, 1, 2}));
    members.Complete(2, Status(200));
    EXPECT_EQ(code.Get(), Status(200));
}

TEST(RequestGroupTest, TheFirstFailureInListOrderDecides) {
    Members members(3);
    auto group = std::make_shared<RequestGroup>();
    for (const auto& m : members.requests) group->Add(m);
    Task<RequestStatus> code = group->SendUnwrapAsync();
    RequestStatus first(RequestStatusCode::HttpNotFound);
    first.SetValue("caller", "GetTeam");
    members.Complete(2, Status(500));  // the later failure completes first
    members.Complete(1, Status(200));
    members.Complete(0, first);
    EXPECT_EQ(code.Get(), Status(404));
    std::string caller;
    EXPECT_TRUE(code.Get().TryGetValue("caller", caller));
    EXPECT_EQ(caller, "GetTeam");
}

TEST(RequestGroupTest, SuccessCodesBecomePlainSuccess) {
    RequestStatus withValue(RequestStatusCode::NoContent);
    withValue.SetValue("k", 1);
    auto group = std::make_shared<RequestGroup>();
    group->Add(Request<>::ToResult(withValue));
    group->Add(Request<>::ToResult(Status(604)));
    const RequestStatus code = group->SendUnwrapAsync().Get();
    EXPECT_EQ(code, Status(200));
    EXPECT_FALSE(code.HasValues());
}

TEST(RequestGroupTest, AFailedMemberMadeFromAStatusFailsTheGroupWithoutSending) {
    Members members(1);
    auto group = std::make_shared<RequestGroup>();
    group->Add(Request<>::FromResult(Status(409)));
    group->Add(members.requests[0]);
    Task<RequestStatus> code = group->SendUnwrapAsync();
    members.Complete(0, Status(200));
    EXPECT_EQ(code.Get(), Status(409));
}

TEST(RequestGroupTest, TheSameRequestTwiceIsSentOnceAndFollowedTwice) {
    int sends = 0;
    int follows = 0;
    auto member = std::make_shared<Request<>>([&sends] {
        ++sends;
        return Task<RequestStatus>::FromResult(Status(200));
    });
    member->Then([&](const std::shared_ptr<Request<>>&) { ++follows; });
    auto group = std::make_shared<RequestGroup>();
    group->Add(member);
    group->Add(member);
    EXPECT_EQ(group->SendUnwrapAsync().Get(), Status(200));
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(follows, 2);
}

TEST(RequestGroupTest, FollowUpsRunAfterAllMembersInListOrderThenTheGroups) {
    std::vector<std::string> log;
    Members members(2);
    auto earlier = Request<>::ToResult(Status(200));
    earlier->Then([&](const std::shared_ptr<Request<>>&) { log.push_back("earlier"); });
    earlier->SendAsync().Get();  // its follow-ups run again in the group
    members.requests[0]->Then([&](const std::shared_ptr<Request<>>&) { log.push_back("m0"); });
    members.requests[1]->Then([&](const std::shared_ptr<Request<>>&) { log.push_back("m1"); });
    auto group = std::make_shared<RequestGroup>();
    group->Add(members.requests[0]);
    group->Add(earlier);
    group->Add(members.requests[1]);
    group->Then([&](const std::shared_ptr<Request<>>& g) {
        log.push_back("group " + std::to_string(static_cast<int>(g->Code().Code())));
    });
    Task<RequestStatus> code = group->SendUnwrapAsync();
    members.Complete(1, Status(200));
    members.Complete(0, Status(200));
    EXPECT_EQ(log, (std::vector<std::string>{"earlier", "m0", "earlier", "m1", "group 200"}));
    EXPECT_EQ(code.Get(), Status(200));
}

TEST(RequestGroupTest, AMemberAnotherFlowIsSendingIsNeitherStartedNorAwaited) {
    ManualSend<RequestStatus> send;
    auto member = std::make_shared<Request<>>(send.Func());
    auto elsewhere = member->SendAsync();
    auto group = std::make_shared<RequestGroup>();
    group->Add(member);
    Task<RequestStatus> code = group->SendUnwrapAsync();
    ASSERT_TRUE(code.IsCompleted());
    EXPECT_EQ(code.Get().Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_EQ(send.calls, 1);
    send.Complete(Status(200));
}

TEST(RequestGroupTest, ToResultRewritesOnlyWhenItsFollowUpsRun) {
    auto alone = RequestGroup::ToResult(Status(404));
    alone->Add(Request<>::ToResult(Status(200)));
    EXPECT_EQ(alone->SendUnwrapAsync().Get(), Status(404));

    auto inner = RequestGroup::ToResult(Status(404));
    inner->Add(Request<>::ToResult(Status(200)));
    auto outer = std::make_shared<RequestGroup>();
    outer->Add(inner);
    outer->SendWithoutFollowAsync().Get();
    EXPECT_EQ(outer->Code(), Status(200));
    EXPECT_EQ(inner->Code(), Status(200));
    outer->RunFollow().Get();
    EXPECT_EQ(inner->Code(), Status(404));
    EXPECT_EQ(outer->Code(), Status(200));
}

TEST(RequestGroupTest, NestedMembersAreFollowedWhenTheOuterGroupReachesThem) {
    std::vector<std::string> log;
    auto outer = std::make_shared<RequestGroup>();
    RequestGroup* outerView = outer.get();  // a follow-up must not own its group's owner
    auto inner = std::make_shared<RequestGroup>();
    auto leaf = Request<>::ToResult(Status(500));
    leaf->Then([&log, outerView](const std::shared_ptr<Request<>>&) {
        log.push_back("leaf, outer " + std::to_string(static_cast<int>(outerView->Code().Code())));
    });
    inner->Add(leaf);
    inner->Then([&](const std::shared_ptr<Request<>>&) { log.push_back("inner"); });
    auto sibling = Request<>::ToResult(Status(200));
    sibling->Then([&](const std::shared_ptr<Request<>>&) { log.push_back("sibling"); });
    outer->Add(sibling);
    outer->Add(inner);
    outer->Then([&](const std::shared_ptr<Request<>>&) { log.push_back("outer"); });
    EXPECT_EQ(outer->SendUnwrapAsync().Get(), Status(500));
    EXPECT_EQ(log, (std::vector<std::string>{"sibling", "leaf, outer 500", "inner", "outer"}));
}

TEST(RequestGroupTest, AMemberErrorWaitsForTheBatchAndStopsTheRest) {
    Members members(5);
    bool followed = false;
    members.requests[0]->Then([&](const std::shared_ptr<Request<>>&) { followed = true; });
    auto group = std::make_shared<RequestGroup>(3);
    for (const auto& m : members.requests) group->Add(m);
    Task<RequestStatus> code = group->SendUnwrapAsync();
    members.Throw(2, "third broke");
    members.Throw(1, "second broke");
    EXPECT_FALSE(code.IsCompleted());
    members.Complete(0, Status(200));
    EXPECT_EQ(ErrorOf(code), "second broke");  // the first error in list order
    EXPECT_EQ(members.started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(members.requests[3]->CurrentState(), State::NOT_SENT);
    EXPECT_EQ(group->CurrentState(), State::SENDING_WITH_FOLLOW);
    EXPECT_FALSE(followed);
}

TEST(RequestGroupTest, AFailingFollowUpEndsTheFollowStep) {
    std::vector<int> ran;
    auto a = Request<>::ToResult(Status(200));
    a->Then([](const std::shared_ptr<Request<>>&) -> Task<> {
        return Task<>::FromException(std::make_exception_ptr(std::runtime_error("follow broke")));
    });
    auto b = Request<>::ToResult(Status(200));
    b->Then([&](const std::shared_ptr<Request<>>&) { ran.push_back(2); });
    auto group = std::make_shared<RequestGroup>();
    group->Add(a);
    group->Add(b);
    EXPECT_EQ(ErrorOf(group->SendAsync()), "follow broke");
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(group->CurrentState(), State::SENT);
    EXPECT_EQ(group->Code(), Status(200));
}

TEST(RequestGroupTest, MembershipRules) {
    auto group = std::make_shared<RequestGroup>();
    auto typed = group->Add(std::make_shared<Request<int>>([] {
        return Task<std::pair<RequestStatus, int>>::FromResult({Status(200), 3});
    }));
    static_assert(std::is_same_v<decltype(typed), std::shared_ptr<Request<int>>>);
    auto list =
        group->AddMany(std::vector<std::shared_ptr<Request<>>>{Request<>::ToResult(Status(200))});
    EXPECT_EQ(group->Count(), 2);
    EXPECT_EQ(group->Get(0), typed);
    EXPECT_EQ((*group)[1], list[0]);
    EXPECT_THROW((void)group->Get(2), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW((void)group->Get(-1), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(group->Add(std::shared_ptr<Request<>>()), platform::errors::ArgumentNullError);

    group->SendAsync().Get();
    const char* closed = "Cannot add additional requests after request has been sent";
    EXPECT_EQ(RaisedBy([&] { group->Add(Request<>::ToResult(Status(200))); }), closed);
    EXPECT_EQ(RaisedBy([&] {
                  RequestGroup::FromResult(Status(200))->Add(Request<>::ToResult(Status(200)));
              }),
              closed);
    EXPECT_EQ(ErrorOf(group->SendAsync()), kMultipleSends);
    EXPECT_EQ(RequestGroup::FromResult(Status(418))->Code(), Status(418));
}

// Timing: each batch is one parallel section of the sending flow's tree.
class RequestGroupTimingTest : public ::testing::Test {
protected:
    using StopwatchHierarchy = common::diagnostics::StopwatchHierarchy;

    // A member's send: a section named after it, open until `gate` completes.
    static Task<RequestStatus> Timed(std::string name, Task<RequestStatus> gate) {
        auto section = StopwatchHierarchy::Current()->NewDisposable(name);
        co_return co_await gate;
    }
    void AdvanceMs(int ms) {
        clock.Advance(
            platform::time::TimeSpan(ms * platform::time::TimeSpan::kTicksPerMillisecond));
    }

    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride{clock};
    platform::async::FlowContextScope flow{platform::async::FlowContext()};
    std::shared_ptr<StopwatchHierarchy> tree = StopwatchHierarchy::Setup(true);
};

TEST_F(RequestGroupTimingTest, AnEmptyGroupOpensNoSection) {
    std::make_shared<RequestGroup>()->SendAsync().Get();
    EXPECT_FALSE(tree->HasContent());
}

TEST_F(RequestGroupTimingTest, EachBatchKeepsItsLongestMember) {
    std::deque<TaskCompletionSource<RequestStatus>> gates(4);
    auto group = std::make_shared<RequestGroup>(2);
    for (int i = 0; i < 4; ++i) {
        group->Add(
            std::make_shared<Request<>>([i, gate = gates[static_cast<std::size_t>(i)].GetTask()] {
                return Timed("m" + std::to_string(i), gate);
            }));
    }
    Task<RequestStatus> code = group->SendUnwrapAsync();
    AdvanceMs(5);
    gates[0].SetResult(Status(200));
    AdvanceMs(3);
    gates[1].SetResult(Status(200));
    AdvanceMs(2);
    gates[2].SetResult(Status(200));
    AdvanceMs(4);
    gates[3].SetResult(Status(200));
    EXPECT_EQ(code.Get(), Status(200));
    EXPECT_EQ(tree->Serialize(), "m1+!8,m3+!6");
}

TEST_F(RequestGroupTimingTest, TheSectionEndsWhenAMemberFails) {
    auto group = std::make_shared<RequestGroup>();
    group->Add(std::make_shared<Request<>>([] {
        return Timed("broken", Task<RequestStatus>::FromException(
                                   std::make_exception_ptr(std::runtime_error("x"))));
    }));
    EXPECT_EQ(ErrorOf(group->SendAsync()), "x");
    auto after = StopwatchHierarchy::Current()->NewDisposable("after");
    after.Dispose();
    EXPECT_EQ(tree->Serialize(), "broken!0,after!0");  // "after" is no branch of an open section
}

// While a group sends, other flows send some of its members and complete
// others with a status: the group skips those, never fails with the multiple
// send error, and never reports success while a member failed.
TEST(RequestGroupConcurrencyTest, MembersStartedOrCompletedElsewhereAreSkippedAndCountWithTheirStatus) {
    constexpr int kRounds = 600;
    constexpr int kMembers = 8;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::shared_ptr<Request<>>> members;
        for (int i = 0; i < kMembers; ++i) {
            // The last member fails, so no round may give the group a success.
            const RequestStatus status = Status(i == kMembers - 1 ? 404 : 200);
            members.push_back(std::make_shared<Request<>>(
                [status] { return platform::async::Run([status] { return status; }); }));
        }
        auto group = std::make_shared<RequestGroup>();
        for (const auto& member : members) group->Add(member);

        std::latch start(3);
        Task<RequestStatus> groupSend;
        std::vector<Task<std::shared_ptr<Request<>>>> otherSends;
        std::thread sender([&] {
            start.arrive_and_wait();
            groupSend = group->SendUnwrapAsync();
        });
        std::thread starter([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kMembers - 1; i += 2) otherSends.push_back(members[static_cast<std::size_t>(i)]->SendAsync());
        });
        std::thread completer([&] {
            start.arrive_and_wait();
            for (int i = 1; i < kMembers - 1; i += 2) {
                try {
                    members[static_cast<std::size_t>(i)]->SetResult(Status(200));
                } catch (const platform::errors::InvalidOperationError&) {
                    // the group or the starter came first
                }
            }
        });
        sender.join();
        starter.join();
        completer.join();

        groupSend.Wait();
        ASSERT_EQ(ErrorOf(groupSend), "") << "round " << round;
        for (const auto& send : otherSends) send.Wait();
        EXPECT_FALSE(groupSend.Get().IsSuccess()) << "round " << round;
        for (const auto& member : members) EXPECT_EQ(member->CurrentState(), State::SENT) << "round " << round;
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace network::core::requests
