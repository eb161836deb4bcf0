#include "network/core/status/request_status.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "network/core/status/status_test_support.h"

namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::status::StatusValue;
using network::core::status::test_support::S;

enum class Colour : std::int16_t { Red = 1, Green = 2 };
enum class Size : std::uint8_t { Small = 1, Large = 200 };

RequestStatus WithCaller(int code, const char* caller) {
    RequestStatus s = S(code);
    s.SetValue(RequestStatus::VALUE_CALLER_KEY, caller);
    return s;
}

std::vector<std::string> Keys(const RequestStatus& s) {
    std::vector<std::string> keys;
    if (auto values = s.Values()) {
        for (const auto& entry : *values) keys.push_back(entry.first);
    }
    return keys;
}

TEST(RequestStatus, ConstructionAndConversion) {
    EXPECT_EQ(RequestStatus().Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_EQ(RequestStatus::FromCode(RequestStatusCode::NoChange).Code(), RequestStatusCode::NoChange);
    const RequestStatus implicit = RequestStatusCode::BadResponse;
    const RequestStatusCode back = implicit;
    EXPECT_EQ(back, RequestStatusCode::BadResponse);
    EXPECT_FALSE(implicit.HasValues());

    EXPECT_EQ(RequestStatus::SUCCESS.Code(), RequestStatusCode::OK);
    EXPECT_EQ(RequestStatus::FAIL.Code(), RequestStatusCode::Fail);
    EXPECT_FALSE(RequestStatus::SUCCESS.HasValues());
    EXPECT_EQ(S(299).IsSuccess(), true);
    EXPECT_EQ(S(700).IsFail(), true);
    EXPECT_EQ(S(-200).IsFail(), true);
}

TEST(RequestStatus, EqualityComparesCodesOnly) {
    RequestStatus a = S(703);
    a.SetValue("currency_amount", std::int64_t{1500});
    RequestStatus b = S(703);
    b.SetValue("other", "x");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a == RequestStatusCode::InsufficientCoins);
    EXPECT_TRUE(RequestStatusCode::InsufficientCoins == a);
    EXPECT_TRUE(a != RequestStatusCode::Fail);
    EXPECT_TRUE(RequestStatusCode::Fail != a);
    EXPECT_FALSE(a == S(704));
}

TEST(RequestStatus, SetValueKeepsInsertionOrder) {
    RequestStatus s = S(200);
    s.SetValue("a", 1);
    s.SetValue("b", 2);
    s.SetValue("c", 3);
    s.SetValue("a", "replaced");
    EXPECT_EQ(Keys(s), (std::vector<std::string>{"a", "b", "c"}));
    std::string a;
    EXPECT_TRUE(s.TryGetValue("a", a));
    EXPECT_EQ(a, "replaced");
}

TEST(RequestStatus, CopiesShareOneValueMap) {
    RequestStatus before = S(200);
    RequestStatus original = before;  // taken while the map is absent
    original.SetValue("x", 1);
    RequestStatus copy = original;    // taken after: shares the map
    copy.SetValue("y", 2);
    original.SetValue("x", 10);

    int value = 0;
    EXPECT_TRUE(original.TryGetValue("y", value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(copy.TryGetValue("x", value));
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(before.HasValues());
    before.SetValue("z", 3);
    EXPECT_FALSE(original.TryGetValue("z", value));

    // Combining with SUCCESS gives a map of its own.
    RequestStatus own = original + RequestStatus::SUCCESS;
    own.SetValue("w", 4);
    EXPECT_FALSE(original.TryGetValue("w", value));
    EXPECT_TRUE(own.TryGetValue("x", value));
    EXPECT_EQ(value, 10);
}

TEST(RequestStatus, TryGetValueIsTyped) {
    RequestStatus s = S(200);
    s.SetValue("i32", 7);
    s.SetValue("u8", std::uint8_t{9});
    s.SetValue("ll", 5LL);  // long long is the 64-bit kind, like std::int64_t
    s.SetValue("f", 1.5f);
    s.SetValue("text", std::string("hello"));

    std::int64_t wide = -1;
    EXPECT_FALSE(s.TryGetValue("i32", wide));  // no widening
    EXPECT_EQ(wide, 0);
    std::int32_t narrow = -1;
    EXPECT_TRUE(s.TryGetValue("i32", narrow));
    EXPECT_EQ(narrow, 7);
    EXPECT_FALSE(s.TryGetValue("u8", narrow));
    EXPECT_TRUE(s.TryGetValue("ll", wide));
    EXPECT_EQ(wide, 5);
    long plain = 0;
    EXPECT_TRUE(s.TryGetValue("ll", plain));
    double d = -1;
    EXPECT_FALSE(s.TryGetValue("f", d));  // a float is no double
    EXPECT_EQ(d, 0.0);
    std::string text;
    EXPECT_TRUE(s.TryGetValue("text", text));
    EXPECT_EQ(text, "hello");
    EXPECT_FALSE(s.TryGetValue("i32", text));
    EXPECT_FALSE(s.TryGetValue("missing", narrow));
    EXPECT_FALSE(RequestStatus::SUCCESS.TryGetValue("text", text));

    // An absent value (what the header reader stores for an unquoted text) counts for HasValues
    // but is never found.
    RequestStatus absent = S(200);
    EXPECT_FALSE(absent.HasValues());
    absent.SetValue("k", StatusValue{});
    EXPECT_TRUE(absent.HasValues());
    EXPECT_FALSE(absent.TryGetValue("k", text));
}

TEST(RequestStatus, TryGetValueConvertsToEnumerations) {
    RequestStatus s = S(200);
    s.SetValue("colour", Colour::Green);
    s.SetValue("size", Size::Large);  // another enumeration converts through its number
    s.SetValue("int", 2);
    s.SetValue("big", 70000);
    s.SetValue("negative", -1);
    s.SetValue("half", 2.5);
    s.SetValue("nan", std::numeric_limits<double>::quiet_NaN());
    s.SetValue("text", " 1 ");
    s.SetValue("word", "Red");

    Colour colour{};
    EXPECT_TRUE(s.TryGetValue("colour", colour));
    EXPECT_EQ(colour, Colour::Green);
    std::int16_t underlying = 0;
    EXPECT_FALSE(s.TryGetValue("colour", underlying));  // stored as the enumeration

    struct Case {
        const char* key;
        bool found;
        int value;
    };
    const Case cases[] = {
        {"int", true, 2},     {"big", false, 0},  {"half", true, 2},  {"nan", false, 0},
        {"text", true, 1},    {"word", false, 0}, {"size", true, 200}, {"missing", false, 0},
    };
    for (const auto& c : cases) {
        colour = Colour::Red;
        EXPECT_EQ(s.TryGetValue(c.key, colour), c.found) << c.key;
        EXPECT_EQ(static_cast<int>(colour), c.value) << c.key;
    }
    Size size{};
    EXPECT_FALSE(s.TryGetValue("negative", size));
    EXPECT_EQ(size, Size{});
    EXPECT_TRUE(s.TryGetValue("colour", size));
    EXPECT_EQ(static_cast<int>(size), 2);
}

TEST(RequestStatus, ToString) {
    struct Case {
        RequestStatus status;
        std::string text;
    };
    RequestStatus withNumberCaller = S(701);
    withNumberCaller.SetValue(RequestStatus::VALUE_CALLER_KEY, 5);
    const Case cases[] = {
        {S(200), "RequestStatus: Success (status code HttpOK)"},
        {S(604), "RequestStatus: Success (status code NoChange)"},
        {WithCaller(703, "Buy"), "RequestStatus: Fail (status code InsufficientCoins) (source Buy)"},
        {S(900), "RequestStatus: Critical (status code 900)"},
        {S(901), "RequestStatus: Critical (status code DatabaseError)"},
        {S(-3), "RequestStatus: Fail (status code -3)"},
        {withNumberCaller, "RequestStatus: Fail (status code InsufficientSpace)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.status.ToString(), c.text);
    EXPECT_EQ(WithCaller(800, "Login").ToString("Login"), "Login: Fail (status code Fail) (source Login)");
}

TEST(RequestStatusCombine, EmptyGivesSuccessWithoutValues) {
    const auto result = RequestStatus::Combine(std::vector<RequestStatus>{});
    EXPECT_EQ(result.Code(), RequestStatusCode::OK);
    EXPECT_FALSE(result.HasValues());
    EXPECT_EQ(result.Values(), nullptr);
}

TEST(RequestStatusCombine, CodeOfFirstFailure) {
    struct Case {
        std::vector<int> codes;
        int expected;
    };
    const Case cases[] = {
        {{604, 201}, 200}, {{200, 704, 800}, 704}, {{800, 704}, 800}, {{0}, 0}, {{604}, 200},
    };
    for (const auto& c : cases) {
        std::vector<RequestStatus> statuses;
        for (int code : c.codes) statuses.push_back(S(code));
        EXPECT_EQ(static_cast<int>(RequestStatus::Combine(statuses).Code()), c.expected);
    }
    EXPECT_EQ(S(604) + S(201), RequestStatusCode::OK);
    EXPECT_EQ(S(200) + S(703), RequestStatusCode::InsufficientCoins);
    const std::array<RequestStatus, 2> array{S(707), S(800)};
    EXPECT_EQ(RequestStatus::Combine(array), RequestStatusCode::NoEffect);
}

TEST(RequestStatusCombine, ValuesMergeAndCallerStopsAtFirstFailure) {
    RequestStatus a = WithCaller(200, "A");
    a.SetValue("shared", 1);
    a.SetValue("from_a", 1);
    RequestStatus b = WithCaller(703, "B");
    b.SetValue("shared", 2);
    RequestStatus c = WithCaller(800, "C");
    c.SetValue("from_c", 3);
    RequestStatus d = WithCaller(200, "D");

    const auto result = RequestStatus::Combine(std::vector<RequestStatus>{a, b, c, d});
    EXPECT_EQ(result.Code(), RequestStatusCode::InsufficientCoins);
    std::string caller;
    EXPECT_TRUE(result.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller));
    EXPECT_EQ(caller, "B");
    int value = 0;
    EXPECT_TRUE(result.TryGetValue("shared", value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(result.TryGetValue("from_c", value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"caller", "shared", "from_a", "from_c"}));

    // A first failure without a caller keeps the last one met before it.
    RequestStatus plainFailure = S(705);
    EXPECT_TRUE((a + plainFailure + c).TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller));
    EXPECT_EQ(caller, "A");
    // All successes: the last caller wins.
    EXPECT_TRUE((a + d).TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller));
    EXPECT_EQ(caller, "D");
}

TEST(RequestStatusCombine, ResultNeverSharesAMap) {
    RequestStatus a = S(200);
    a.SetValue("k", 1);
    RequestStatus result = RequestStatus::Combine(std::vector<RequestStatus>{a});
    EXPECT_NE(result.Values(), a.Values());
    result.SetValue("k", 2);
    int value = 0;
    EXPECT_TRUE(a.TryGetValue("k", value));
    EXPECT_EQ(value, 1);
}

}  // namespace
