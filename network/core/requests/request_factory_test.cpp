#include "network/core/requests/request_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "network/core/requests/request_many.h"
#include "network/core/requests/request_test_support.h"

namespace network::core::requests {

// Reaches the factory's own combination of running tasks.
struct RequestFactoryTestPeer {
    template <class... T>
    static auto Combine(Task<std::pair<RequestStatus, T>>... gets) {
        return RequestFactory::Combine::Create(std::move(gets)...);
    }
};

namespace {

using namespace testing;

struct Team {
    std::string name;
};
struct Player {
    std::string name;
};
using TeamPtr = std::shared_ptr<Team>;
using PlayerPtr = std::shared_ptr<Player>;

// A request that counts its sends and ends with `code` and `value`.
template <class T>
std::shared_ptr<Request<T>> Counted(int& sends, int code, T value) {
    return std::make_shared<Request<T>>([&sends, code, value] {
        ++sends;
        return Task<std::pair<RequestStatus, T>>::FromResult({Status(code), value});
    });
}

TEST(RequestFactoryTest, OneRequestKeepsItsOwnStatus) {
    int sends = 0;
    auto team = std::make_shared<Team>(Team{"Lions"});
    auto [status, record] = RequestFactory::Swizzle::Create(Counted(sends, 204, team)).Get();
    EXPECT_EQ(status, Status(204));
    EXPECT_EQ(record.Value1(), team);

    auto [failed, empty] = RequestFactory::Swizzle::Create(Counted(sends, 404, team)).Get();
    EXPECT_EQ(failed, Status(404));
    EXPECT_EQ(empty.Value1(), nullptr);
}

TEST(RequestFactoryTest, SeveralRequestsGiveTheGroupsStatus) {
    struct FactoryCase {
        int first;
        int second;
        int status;
        bool values;
    };
    for (const FactoryCase& c : std::vector<FactoryCase>{
             {204, 604, 200, true}, {200, 404, 404, false}, {500, 404, 500, false}}) {
        int sends = 0;
        auto team = std::make_shared<Team>(Team{"Lions"});
        auto player = std::make_shared<Player>(Player{"Ada"});
        auto [status, record] = RequestFactory::Swizzle::Create(Counted(sends, c.first, team),
                                                                Counted(sends, c.second, player))
                                    .Get();
        EXPECT_EQ(status, Status(c.status)) << c.first << "/" << c.second;
        EXPECT_EQ(status.HasValues(), false);
        EXPECT_EQ(record.Value1(), c.values ? team : nullptr);
        EXPECT_EQ(record.Value2(), c.values ? player : nullptr);
        EXPECT_EQ(sends, 2);
    }
}

TEST(RequestFactoryTest, FiveRequestsInArgumentOrder) {
    int sends = 0;
    auto [status, record] =
        RequestFactory::Swizzle::Create(
            Counted(sends, 200, 1), Counted(sends, 200, std::string("two")),
            Counted(sends, 200, 3.0), Counted(sends, 201, 4L), Counted(sends, 200, 'e'))
            .Get();
    EXPECT_EQ(status, Status(200));
    EXPECT_EQ(record.Value1(), 1);
    EXPECT_EQ(record.Value2(), "two");
    EXPECT_EQ(record.Value3(), 3.0);
    EXPECT_EQ(record.Value4(), 4L);
    EXPECT_EQ(record.Value5(), 'e');
}

TEST(RequestFactoryTest, AlreadySentRequestsAreUsedAsTheyAre) {
    int sends = 0;
    auto x = std::make_shared<Team>(Team{"x"});
    auto y = std::make_shared<Player>(Player{"y"});
    auto [status, record] =
        RequestFactory::Swizzle::Create(Request<TeamPtr>::FromResult(Status(200), x),
                                        Counted(sends, 200, y))
            .Get();
    EXPECT_EQ(status, Status(200));
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(record.Value1(), x);
    EXPECT_EQ(record.Value2(), y);

    Task<std::pair<RequestStatus, common::swizzle::Swizzle<TeamPtr>>> single =
        RequestFactory::Swizzle::Create(Request<TeamPtr>::FromResult(Status(200), x));
    EXPECT_EQ(ErrorOf(single), kMultipleSends);
}

TEST(RequestFactoryTest, TheSameRequestTwice) {
    int sends = 0;
    int follows = 0;
    auto team = std::make_shared<Team>(Team{"t"});
    auto request = Counted(sends, 200, team);
    request->Then([&](const std::shared_ptr<Request<TeamPtr>>&) { ++follows; });
    auto [status, record] = RequestFactory::Swizzle::Create(request, request).Get();
    EXPECT_EQ(status, Status(200));
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(follows, 2);
    EXPECT_EQ(record.Value1(), team);
    EXPECT_EQ(record.Value2(), team);
}

TEST(RequestFactoryTest, AnEmptyArraysFirstFailsWithBadResponse) {
    int sends = 0;
    auto many =
        RequestMany<TeamPtr>::ToResult(Status(200), std::make_shared<std::vector<TeamPtr>>());
    auto [status, record] =
        RequestFactory::Swizzle::Create(Counted(sends, 200, 7), many->First()).Get();
    EXPECT_EQ(status, Status(705));
    EXPECT_EQ(record.Value1(), 0);
    EXPECT_EQ(record.Value2(), nullptr);
}

TEST(RequestFactoryTest, AnErrorFailsTheTask) {
    auto broken = std::make_shared<Request<int>>([]() -> Task<std::pair<RequestStatus, int>> {
        return Task<std::pair<RequestStatus, int>>::FromException(
            std::make_exception_ptr(std::runtime_error("down")));
    });
    int sends = 0;
    EXPECT_EQ(ErrorOf(RequestFactory::Swizzle::Create(Counted(sends, 200, 1), broken)), "down");
}

TEST(RequestFactoryTest, SwizzleRequestHoldsTheRecordOnlyOnSuccess) {
    int sends = 0;
    auto team = std::make_shared<Team>(Team{"t"});
    auto ok = RequestFactory::Swizzle::Request(Counted(sends, 200, team), Counted(sends, 200, 5));
    EXPECT_FALSE(ok->HasSent());
    EXPECT_EQ(sends, 0);
    auto [status, holder] = ok->SendUnwrapAsync().Get();
    EXPECT_EQ(status, Status(200));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Value().Value1(), team);
    EXPECT_EQ(holder->Value().Value2(), 5);

    auto failing = RequestFactory::Swizzle::Request(Counted(sends, 404, team));
    auto [failed, none] = failing->SendUnwrapAsync().Get();
    EXPECT_EQ(failed, Status(404));
    EXPECT_EQ(none, nullptr);
}

TEST(RequestFactoryTest, CombineJoinsStatusesAndKeepsEveryValue) {
    RequestStatus notFound(RequestStatusCode::HttpNotFound);
    notFound.SetValue("id", 9);
    auto [status, values] =
        RequestFactoryTestPeer::Combine(
            Task<std::pair<RequestStatus, std::string>>::FromResult({Status(200), "a"}),
            Task<std::pair<RequestStatus, std::string>>::FromResult({notFound, "b"}))
            .Get();
    EXPECT_EQ(status, Status(404));
    std::int32_t id = 0;
    EXPECT_TRUE(status.TryGetValue("id", id));
    EXPECT_EQ(id, 9);
    EXPECT_EQ(values, std::make_tuple(std::string("a"), std::string("b")));

    // Awaited in argument order: the second is not awaited before the first completes.
    TaskCompletionSource<std::pair<RequestStatus, int>> first;
    auto combined = RequestFactoryTestPeer::Combine(
        first.GetTask(),
        Task<std::pair<RequestStatus, int>>::FromException(
            std::make_exception_ptr(std::runtime_error("second"))),
        Task<std::pair<RequestStatus, int>>::FromResult({Status(200), 3}));
    EXPECT_FALSE(combined.IsCompleted());
    first.SetResult({Status(200), 1});
    EXPECT_EQ(ErrorOf(combined), "second");
}

}  // namespace
}  // namespace network::core::requests
