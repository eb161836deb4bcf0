#include "network/core/requests/request_many.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/core/requests/request_group.h"
#include "network/core/requests/request_test_support.h"

namespace network::core::requests {
namespace {

using namespace testing;

using Text = std::shared_ptr<std::string>;
using Texts = std::shared_ptr<std::vector<Text>>;
using Many = RequestMany<Text>;
using ManySend = ManualSend<std::pair<RequestStatus, Texts>>;

Texts MakeTexts(std::vector<const char*> items) {
    auto a = std::make_shared<std::vector<Text>>();
    for (const char* s : items) a->push_back(MakeText(s));
    return a;
}
std::string Name(const Text& t) {
    return t ? *t : "null";
}

struct FirstCase {
    const char* name;
    int status;
    Texts array;
    int firstStatus;
    std::string firstValue;
};

std::vector<FirstCase> FirstCases() {
    return {
        {"success, empty", 200, MakeTexts({}), 705, "null"},
        {"success, absent", 200, nullptr, 705, "null"},
        {"failure, absent", 404, nullptr, 404, "null"},
        {"failure, elements", 404, MakeTexts({"x"}), 404, "x"},
        {"success, elements", 206, MakeTexts({"a", "b"}), 206, "a"},
    };
}

TEST(RequestManyTest, FirstElementRule) {
    for (const FirstCase& c : FirstCases()) {
        // Read after sending: built at once.
        auto sent = Many::FromResult(Status(c.status), c.array);
        auto first = sent->First();
        EXPECT_EQ(first->CurrentState(), State::SENT) << c.name;
        EXPECT_EQ(first->Code(), Status(c.firstStatus)) << c.name;
        EXPECT_EQ(Name(first->Response()), c.firstValue) << c.name;
        EXPECT_EQ(sent->First(), first) << c.name;

        // Read before sending, completed when the array is sent with follow-ups.
        auto unsent = Many::ToResult(Status(c.status), c.array);
        auto early = unsent->First();
        EXPECT_EQ(early->CurrentState(), State::NOT_SENT) << c.name;
        unsent->SendAsync().Get();
        EXPECT_EQ(unsent->First(), early) << c.name;
        EXPECT_EQ(early->CurrentState(), State::SENT) << c.name;
        EXPECT_EQ(early->Code(), Status(c.firstStatus)) << c.name;
        EXPECT_EQ(Name(early->Response()), c.firstValue) << c.name;

        // Read before sending and sent itself.
        auto viaFirst = Many::ToResult(Status(c.status), c.array);
        EXPECT_EQ(viaFirst->First()->SendUnwrapAsync().Get().first, Status(c.firstStatus))
            << c.name;
        EXPECT_EQ(viaFirst->Code(), Status(c.status)) << c.name;
    }
}

TEST(RequestManyTest, FirstFollowUpsRunAfterThoseOfTheArray) {
    std::vector<std::string> log;
    auto many = Many::ToResult(Status(200), MakeTexts({"a"}));
    many->Then([&](const std::shared_ptr<Many>&) { log.push_back("many"); });
    many->First()->Then(
        [&](const std::shared_ptr<Request<Text>>& r) { log.push_back("first " + *r->Response()); });
    many->SendAsync().Get();
    EXPECT_EQ(log, (std::vector<std::string>{"many", "first a"}));
}

TEST(RequestManyTest, FirstSentWithoutFollowUpsSendsTheArrayWithoutThem) {
    std::vector<std::string> log;
    auto many = Many::ToResult(Status(200), MakeTexts({"a"}));
    many->Then([&](const std::shared_ptr<Many>&) { log.push_back("many"); });
    auto first = many->First();
    first->Then([&](const std::shared_ptr<Request<Text>>&) { log.push_back("first"); });

    auto group = std::make_shared<RequestGroup>();
    group->Add(first);
    group->SendWithoutFollowAsync().Get();
    EXPECT_EQ(many->CurrentState(), State::SENT);
    EXPECT_TRUE(log.empty());
    group->RunFollow().Get();
    EXPECT_EQ(log, std::vector<std::string>{"first"});  // the array's follow-ups never run
}

TEST(RequestManyTest, FirstSentWithFollowUpsRunsBoth) {
    std::vector<std::string> log;
    auto many = Many::ToResult(Status(200), MakeTexts({"a"}));
    many->Then([&](const std::shared_ptr<Many>&) { log.push_back("many"); });
    auto first = many->First();
    first->Then([&](const std::shared_ptr<Request<Text>>&) { log.push_back("first"); });
    first->SendAsync().Get();
    EXPECT_EQ(log, (std::vector<std::string>{"many", "first"}));
}

TEST(RequestManyTest, FirstAfterTheArrayWasSentAnotherWay) {
    // Sent with follow-ups: First was completed and is SENT.
    auto withFollow = Many::ToResult(Status(200), MakeTexts({"a"}));
    auto first = withFollow->First();
    withFollow->SendAsync().Get();
    EXPECT_EQ(ErrorOf(first->SendAsync()), kMultipleSends);

    // Sent without follow-ups: First stays unsent, and sending it meets the array's error.
    auto withoutFollow = Many::ToResult(Status(200), MakeTexts({"a"}));
    auto pending = withoutFollow->First();
    withoutFollow->SendWithoutFollowAsync().Get();
    EXPECT_EQ(pending->CurrentState(), State::NOT_SENT);
    EXPECT_EQ(ErrorOf(pending->SendAsync()), kMultipleSends);
}

TEST(RequestManyTest, FirstOfAnArrayBeingSentUsesTheEmptyStatus) {
    ManySend send;
    auto many = std::make_shared<Many>(send.Func());
    auto sending = many->SendAsync();
    auto first = many->First();
    EXPECT_EQ(first->CurrentState(), State::SENT);
    EXPECT_EQ(first->Code(), Status(0));
    send.Complete(Status(200), MakeTexts({"late"}));
    EXPECT_EQ(many->First(), first);
    EXPECT_EQ(first->Code(), Status(0));
}

TEST(RequestManyTest, ResponsesAndResults) {
    ManySend send;
    auto many = std::make_shared<Many>(send.Func());
    EXPECT_EQ(RaisedBy([&] { (void)many->Responses(); }), kNotSent);
    EXPECT_EQ(RaisedBy([&] { (void)many->CodeAndResponses(); }), kNotSent);
    EXPECT_EQ(RaisedBy([&] { many->SetCodeAndResponses({Status(200), nullptr}); }), kNotSent);
    EXPECT_EQ(RaisedBy([&] { Many::FromResult(many); }), kNotSent);
    Texts replaced = MakeTexts({"r"});
    many->SetResponses(replaced);  // allowed in any state
    EXPECT_EQ(many->CurrentState(), State::NOT_SENT);

    auto reader = Many::ToResult(many);
    EXPECT_EQ(ErrorOf(reader->SendAsync()), kNotSent);

    auto result = many->SendUnwrapAsync();
    Texts answer = MakeTexts({"a", "b"});
    send.Complete(Status(200), answer);
    EXPECT_EQ(result.Get(), std::make_pair(Status(200), answer));
    EXPECT_EQ(Many::FromResult(many)->Responses(), answer);
    auto later = Many::ToResult(many);
    EXPECT_EQ(later->SendUnwrapAsync().Get(), std::make_pair(Status(200), answer));
}

TEST(RequestManyTest, AFirstHandleKeepsItsArrayAliveAndNothingLeaks) {
    std::weak_ptr<Many> watchMany;
    std::weak_ptr<Request<Text>> watchFirst;
    {
        std::shared_ptr<Request<Text>> first;
        {
            auto many = Many::ToResult(Status(200), MakeTexts({"kept"}));
            watchMany = many;
            first = many->First();
            watchFirst = first;
        }
        EXPECT_FALSE(watchMany.expired());
        auto followed = first->Then([](const std::shared_ptr<Request<Text>>&) {});
        EXPECT_EQ(followed, first);
        EXPECT_EQ(Name(first->SendUnwrapAsync().Get().second), "kept");
    }
    EXPECT_TRUE(watchMany.expired());
    EXPECT_TRUE(watchFirst.expired());

    // Never sent: nothing holds the pair once the handles are gone.
    {
        auto many = Many::ToResult(Status(200), MakeTexts({"x"}));
        watchMany = many;
        many->First()->Then([](const std::shared_ptr<Request<Text>>&) {});
    }
    EXPECT_TRUE(watchMany.expired());
}

}  // namespace
}  // namespace network::core::requests
