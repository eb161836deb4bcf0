#include "network/core/requests/request.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "network/core/requests/request_many.h"
#include "network/core/requests/request_test_support.h"

namespace network::core::requests {
namespace {

using namespace testing;

using Text = std::shared_ptr<std::string>;
using TextRequest = Request<Text>;
using TextSend = ManualSend<std::pair<RequestStatus, Text>>;

TEST(StatusRequestTest, FromResultAndToResult) {
    auto fromStatus = Request<>::FromResult(Status(404));
    EXPECT_TRUE(fromStatus->HasSent());
    EXPECT_EQ(fromStatus->Code(), Status(404));
    EXPECT_EQ(ErrorOf(fromStatus->SendAsync()), kMultipleSends);

    auto sent = Request<>::ToResult(Status(204));
    EXPECT_FALSE(sent->HasSent());
    EXPECT_EQ(sent->SendUnwrapAsync().Get(), Status(204));
    EXPECT_EQ(Request<>::FromResult(std::static_pointer_cast<RequestBase>(sent))->Code(),
              Status(204));

    auto unsent = Request<>::ToResult(Status(200));
    EXPECT_EQ(
        RaisedBy([&] { Request<>::FromResult(std::static_pointer_cast<RequestBase>(unsent)); }),
        kNotSent);
}

TEST(StatusRequestTest, ToResultOfAnotherRequestReadsItWhenSent) {
    auto other = Request<>::ToResult(Status(409));
    auto early = Request<>::ToResult(std::static_pointer_cast<RequestBase>(other));
    EXPECT_EQ(ErrorOf(early->SendAsync()), kNotSent);
    EXPECT_EQ(early->CurrentState(), State::SENDING_WITH_FOLLOW);

    auto late = Request<>::ToResult(std::static_pointer_cast<RequestBase>(other));
    other->SendAsync().Get();
    EXPECT_EQ(late->SendUnwrapAsync().Get(), Status(409));
    EXPECT_EQ(other->CurrentState(), State::SENT);
}

TEST(TypedRequestTest, ResponseFollowsTheStatus) {
    TextSend send;
    auto request = std::make_shared<TextRequest>(send.Func());
    EXPECT_EQ(RaisedBy([&] { (void)request->Response(); }), kNotSent);
    EXPECT_EQ(RaisedBy([&] { request->SetResponse(nullptr); }), kNotSent);
    EXPECT_EQ(RaisedBy([&] { (void)request->CodeAndResponse(); }), kNotSent);
    EXPECT_EQ(RaisedBy([&] { request->SetCodeAndResponse({Status(200), nullptr}); }), kNotSent);

    std::string responseAtFollow;
    request->Then(
        [&](const std::shared_ptr<TextRequest>& r) { responseAtFollow = *r->Response(); });
    Task<std::pair<RequestStatus, Text>> result = request->SendUnwrapAsync();
    EXPECT_EQ(request->Response(), nullptr);  // sending: nothing stored yet
    send.Complete(Status(200), MakeText("team"));
    EXPECT_EQ(responseAtFollow, "team");  // stored before the follow-ups run
    auto [status, response] = result.Get();
    EXPECT_EQ(status, Status(200));
    EXPECT_EQ(*response, "team");

    request->SetCodeAndResponse({Status(404), nullptr});
    EXPECT_EQ(request->Code(), Status(404));
    EXPECT_EQ(request->Response(), nullptr);
}

TEST(TypedRequestTest, FromResultToResultAndSetResult) {
    Text player = MakeText("player");
    auto made = TextRequest::FromResult(Status(200), player);
    EXPECT_EQ(made->CurrentState(), State::SENT);
    EXPECT_EQ(made->Response(), player);

    auto copy = TextRequest::FromResult(made);
    EXPECT_EQ(copy->CodeAndResponse(), std::make_pair(Status(200), player));
    EXPECT_NE(copy, made);

    auto later = TextRequest::ToResult(Status(206), player);
    EXPECT_FALSE(later->HasSent());
    EXPECT_EQ(later->SendUnwrapAsync().Get(), std::make_pair(Status(206), player));

    auto unsent = TextRequest::ToResult(Status(200), player);
    EXPECT_EQ(RaisedBy([&] { TextRequest::FromResult(unsent); }), kNotSent);
    auto reader = TextRequest::ToResult(unsent);
    EXPECT_EQ(ErrorOf(reader->SendAsync()), kNotSent);

    TextSend send;
    auto completed = std::make_shared<TextRequest>(send.Func());
    bool followed = false;
    completed->Then([&](const std::shared_ptr<TextRequest>&) { followed = true; });
    completed->SetResult(Status(201), player);
    EXPECT_EQ(completed->CodeAndResponse(), std::make_pair(Status(201), player));
    EXPECT_FALSE(followed);
    EXPECT_EQ(RaisedBy([&] { completed->SetResult(Status(200), nullptr); }), kSetResultAfterSent);
    EXPECT_EQ(completed->Response(), player);
}

// ---- Convert: the eight forms on a Request<T> and on a RequestMany<T> source ----

// Sources: a typed request of a text and an array of texts. A successful
// source holds "abc"; a value measures as its total length.
struct SingleSource {
    using Value = Text;
    using R = Request<Text>;
    static Value Good() { return MakeText("abc"); }
};
struct ArraySource {
    using Value = std::shared_ptr<std::vector<Text>>;
    using R = RequestMany<Text>;
    static Value Good() {
        return std::make_shared<std::vector<Text>>(
            std::vector<Text>{MakeText("ab"), MakeText("c")});
    }
};

int Measure(const Text& t) {
    return t ? static_cast<int>(t->size()) : 0;
}
int Measure(const std::shared_ptr<std::vector<Text>>& a) {
    if (!a)
        return 0;
    int n = 0;
    for (const Text& t : *a) n += Measure(t);
    return n;
}

// Converters count their calls. Simple forms give the length; full forms give
// 201 with length + 100 on success and 200 with 100 + length on failure (so a
// full form turns a failure into a success).
template <bool Full, bool Async, bool ToArray>
struct Form {
    static constexpr bool kFull = Full;
    static constexpr bool kAsync = Async;
    static constexpr bool kToArray = ToArray;

    static auto Wrap(int n) {
        if constexpr (ToArray) {
            return std::make_shared<std::vector<int>>(1, n);
        } else {
            return n;
        }
    }
    static auto Make(int& calls) {
        if constexpr (!Full) {
            return [&calls](const auto& value) {
                ++calls;
                auto v = Wrap(Measure(value));
                if constexpr (Async) {
                    return Task<decltype(v)>::FromResult(v);
                } else {
                    return v;
                }
            };
        } else {
            return [&calls](const RequestStatus& status, const auto& value) {
                ++calls;
                auto pair = std::make_pair(Status(status.IsSuccess() ? 201 : 200),
                                           Wrap(100 + Measure(value)));
                if constexpr (Async) {
                    return Task<decltype(pair)>::FromResult(pair);
                } else {
                    return pair;
                }
            };
        }
    }
};

template <class S, class F>
struct Case {
    using Source = S;
    using Shape = F;
};

// A converted result read as a number: the response, or element 0 of the
// array (-1 for an absent array).
int ValueOf(Request<int>& r) {
    return r.Response();
}
int ValueOf(RequestMany<int>& r) {
    auto a = r.Responses();
    return a ? a->at(0) : -1;
}

template <class C>
class ConvertTest : public ::testing::Test {
protected:
    using Source = typename C::Source;
    using F = typename C::Shape;
    using SourceRequest = typename Source::R;
    using Send = ManualSend<std::pair<RequestStatus, typename Source::Value>>;

    // The value a default (absent) target reads as.
    static int Absent() { return F::kToArray ? -1 : 0; }

    // The result expected for a source ending with `status` and `value`; the
    // converter runs for a success, or always in the full forms.
    std::pair<int, int> Expected(int status, const typename Source::Value& value) const {
        const bool success = Status(status).IsSuccess();
        if (F::kFull)
            return {success ? 201 : 200, 100 + Measure(value)};
        return {status, success ? Measure(value) : Absent()};
    }
    template <class R>
    static std::pair<int, int> Read(R& r) {
        return {static_cast<int>(r.Code().Code()), ValueOf(r)};
    }

    int calls = 0;
};

using Cases = ::testing::Types<
    Case<SingleSource, Form<false, false, false>>, Case<SingleSource, Form<false, true, false>>,
    Case<SingleSource, Form<false, false, true>>, Case<SingleSource, Form<false, true, true>>,
    Case<SingleSource, Form<true, false, false>>, Case<SingleSource, Form<true, true, false>>,
    Case<SingleSource, Form<true, false, true>>, Case<SingleSource, Form<true, true, true>>,
    Case<ArraySource, Form<false, false, false>>, Case<ArraySource, Form<false, true, false>>,
    Case<ArraySource, Form<false, false, true>>, Case<ArraySource, Form<false, true, true>>,
    Case<ArraySource, Form<true, false, false>>, Case<ArraySource, Form<true, true, false>>,
    Case<ArraySource, Form<true, false, true>>, Case<ArraySource, Form<true, true, true>>>;
TYPED_TEST_SUITE(ConvertTest, Cases);

TYPED_TEST(ConvertTest, UnsentSourceIsSentWithItsFollowUpsWhenTheResultIsSent) {
    using Source = typename TestFixture::Source;
    using F = typename TestFixture::F;
    for (const int code : {200, 404}) {
        const auto value = code == 200 ? Source::Good() : nullptr;
        typename TestFixture::Send send;
        auto source = std::make_shared<typename TestFixture::SourceRequest>(send.Func());
        int callsAtFollow = -1;
        source->Then([&](const auto&) { callsAtFollow = this->calls; });
        this->calls = 0;
        auto converted = source->Convert(F::Make(this->calls));
        using Target = typename decltype(converted)::element_type;
        static_assert(
            std::is_same_v<Target,
                           std::conditional_t<F::kToArray, RequestMany<int>, Request<int>>>);
        EXPECT_FALSE(converted->HasSent());
        EXPECT_FALSE(source->HasSent());

        Task<std::shared_ptr<Target>> sending = converted->SendAsync();
        EXPECT_EQ(send.calls, 1);
        EXPECT_EQ(this->calls, 0);
        send.Complete(Status(code), value);
        ASSERT_EQ(ErrorOf(sending), "");
        EXPECT_EQ(callsAtFollow, 0) << "the source's follow-up ran before the converter";
        EXPECT_EQ(this->calls, (code == 200 || F::kFull) ? 1 : 0);
        EXPECT_EQ(this->Read(*converted), this->Expected(code, value)) << code;
    }
}

TYPED_TEST(ConvertTest, SentSourceConvertsAtOnceOrRefusesAnAsyncConverter) {
    using Source = typename TestFixture::Source;
    using F = typename TestFixture::F;
    for (const int code : {200, 404}) {
        const auto value = code == 200 ? Source::Good() : nullptr;
        auto source = Source::R::FromResult(Status(code), value);
        this->calls = 0;
        if constexpr (F::kAsync) {
            EXPECT_EQ(RaisedBy([&] { source->Convert(F::Make(this->calls)); }),
                      kAsyncConvertAfterSent);
            EXPECT_EQ(this->calls, 0);
        } else {
            auto converted = source->Convert(F::Make(this->calls));
            EXPECT_EQ(converted->CurrentState(), State::SENT);
            EXPECT_EQ(this->calls, (code == 200 || F::kFull) ? 1 : 0);
            EXPECT_EQ(this->Read(*converted), this->Expected(code, value));
        }
    }
}

TYPED_TEST(ConvertTest, SourceStillSendingConvertsWhatIsStoredSoFar) {
    using F = typename TestFixture::F;
    typename TestFixture::Send send;
    auto source = std::make_shared<typename TestFixture::SourceRequest>(send.Func());
    auto sending = source->SendAsync();
    if constexpr (F::kAsync) {
        EXPECT_EQ(RaisedBy([&] { source->Convert(F::Make(this->calls)); }), kAsyncConvertAfterSent);
    } else {
        auto converted = source->Convert(F::Make(this->calls));
        EXPECT_EQ(converted->CurrentState(), State::SENT);
        EXPECT_EQ(this->Read(*converted), this->Expected(0, nullptr));  // the empty status
    }
}

TYPED_TEST(ConvertTest, ErrorsFailTheConvertedSend) {
    using F = typename TestFixture::F;
    // The source's send step fails.
    {
        typename TestFixture::Send send;
        auto source = std::make_shared<typename TestFixture::SourceRequest>(send.Func());
        auto converted = source->Convert(F::Make(this->calls));
        auto sending = converted->SendAsync();
        send.Throw("source broke");
        EXPECT_EQ(ErrorOf(sending), "source broke");
        EXPECT_EQ(converted->CurrentState(), State::SENDING_WITH_FOLLOW);
        EXPECT_EQ(converted->Code(), Status(0));
    }
    // Somebody else sent the source after Convert.
    {
        typename TestFixture::Send send;
        auto source = std::make_shared<typename TestFixture::SourceRequest>(send.Func());
        auto converted = source->Convert(F::Make(this->calls));
        auto other = source->SendAsync();
        EXPECT_EQ(ErrorOf(converted->SendAsync()), kMultipleSends);
    }
}

TEST(ConvertKindsTest, TheNamedConverterKindsSelectTheirForms) {
    auto source = TextRequest::ToResult(Status(200), MakeText("abc"));
    TextRequest::ConvertFunc<int> simple = [](const Text& t) {
        return static_cast<int>(t->size());
    };
    TextRequest::ConvertFuncAsync<int> simpleAsync = [](const Text& t) {
        return Task<int>::FromResult(static_cast<int>(t->size()));
    };
    TextRequest::ConvertFullFunc<int> full = [](const RequestStatus&, const Text&) {
        return std::make_pair(Status(201), 1);
    };
    TextRequest::ConvertFullFuncAsync<std::shared_ptr<std::vector<int>>> fullAsync =
        [](const RequestStatus& s, const Text&) {
            return Task<std::pair<RequestStatus, std::shared_ptr<std::vector<int>>>>::FromResult(
                {s, std::make_shared<std::vector<int>>(2, 5)});
        };
    auto many = source->Convert(fullAsync);
    static_assert(std::is_same_v<decltype(many), std::shared_ptr<RequestMany<int>>>);
    EXPECT_EQ(many->SendUnwrapAsync().Get().second->size(), 2u);
    // The source has been sent by now: synchronous kinds convert at once,
    // asynchronous ones refuse.
    EXPECT_EQ(source->Convert(simple)->CodeAndResponse(), std::make_pair(Status(200), 3));
    EXPECT_EQ(source->Convert(full)->CodeAndResponse(), std::make_pair(Status(201), 1));
    EXPECT_EQ(RaisedBy([&] { source->Convert(simpleAsync); }), kAsyncConvertAfterSent);
}

TEST(ConvertErrorTest, AConverterThatThrowsFailsTheConvertedSend) {
    auto source = TextRequest::ToResult(Status(200), MakeText("x"));
    auto converted =
        source->Convert([](const Text&) -> int { throw std::runtime_error("converter broke"); });
    EXPECT_EQ(ErrorOf(converted->SendAsync()), "converter broke");
    EXPECT_EQ(converted->CurrentState(), State::SENDING_WITH_FOLLOW);
}

TEST(ConvertLifetimeTest, TheConvertedRequestReleasesItsSourceOnceSent) {
    auto source = TextRequest::ToResult(Status(200), MakeText("x"));
    std::weak_ptr<TextRequest> watch = source;
    auto converted = source->Convert([](const Text& t) { return static_cast<int>(t->size()); });
    source.reset();
    EXPECT_FALSE(watch.expired());  // held by the converted request's send function
    EXPECT_EQ(converted->SendUnwrapAsync().Get(), std::make_pair(Status(200), 1));
    EXPECT_TRUE(watch.expired());
}

TEST(ConvertLifetimeTest, ConversionsChainWithFollowUps) {
    // Follow-ups and conversions hold no cycle: everything is freed at the end
    // (the leak checker of the sanitizer build watches this test).
    std::vector<std::string> log;
    auto source = TextRequest::ToResult(Status(200), MakeText("abcd"));
    source->Then(
        [&](const std::shared_ptr<TextRequest>& r) { log.push_back("source " + *r->Response()); });
    auto length = source->Convert([](const Text& t) { return static_cast<int>(t->size()); });
    length->Then([&](const std::shared_ptr<Request<int>>& r) {
        log.push_back("length " + std::to_string(r->Response()));
    });
    auto many = length->Convert([](int n) { return std::make_shared<std::vector<int>>(n, n); });
    auto first = many->First();
    first->Then([&](const std::shared_ptr<Request<int>>& r) {
        log.push_back("first " + std::to_string(r->Response()));
    });
    EXPECT_EQ(first->SendUnwrapAsync().Get(), std::make_pair(Status(200), 4));
    EXPECT_EQ(log, (std::vector<std::string>{"source abcd", "length 4", "first 4"}));
}

}  // namespace
}  // namespace network::core::requests
