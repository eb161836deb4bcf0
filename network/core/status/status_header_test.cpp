/*
 * Pins down the header text of a status in both directions. Most tests write a status with
 * Serialize, read text back through TryDeserialize, or do both, and compare code, keys, value
 * kinds and values. The literal texts fix the format itself, which a round trip alone would not
 * notice changing. Malformed input is covered at two levels: a bad code rejects the whole text, a
 * bad entry only itself. The last test calls the splitter directly, since the reader relies on it
 * for both commas and colons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "network/core/status/request_status.h"
#include "network/core/status/status_test_support.h"

namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::status::StatusValue;
using network::core::status::test_support::S;

// A failed read is reported with its text but does not stop the test, which goes on with a default
// status.
RequestStatus Read(std::string_view text) {
    RequestStatus status;
    EXPECT_TRUE(RequestStatus::TryDeserialize(text, status)) << text;
    return status;
}

// Turns missing values into an empty list, so callers can check sizes without testing for null
// first.
RequestStatus::ValueMap ValuesOf(const RequestStatus& s) {
    auto values = s.Values();
    return values ? *values : RequestStatus::ValueMap{};
}

TEST(StatusHeader, NoValues) {
    EXPECT_EQ(RequestStatus::Serialize(S(200)), "200 ");
    const auto status = Read("200 ");
    EXPECT_EQ(status.Code(), RequestStatusCode::OK);
    EXPECT_FALSE(status.HasValues());
    // Writing accepts a negative code, while BadCodesFailTheWholeText shows that reading does not.
    EXPECT_EQ(RequestStatus::Serialize(S(-5)), "-5 ");
}

TEST(StatusHeader, OneLongValue) {
    RequestStatus status = S(703);
    status.SetValue("currency_amount", std::int64_t{1500});
    const std::string text = RequestStatus::Serialize(status);
    EXPECT_EQ(text, "703 currency_amount:l:1500");
    const auto back = Read(text);
    EXPECT_EQ(back.Code(), RequestStatusCode::InsufficientCoins);
    std::int64_t amount = 0;
    EXPECT_TRUE(back.TryGetValue("currency_amount", amount));
    EXPECT_EQ(amount, 1500);
}

// Uses the limits of the integer kinds, so a value passed through too narrow a type would change
// and show up. The cases are also set and compared in order, which checks that values keep their
// insertion order.
TEST(StatusHeader, RoundTripOfEveryTag) {
    struct Case {
        const char* key;
        StatusValue value;
        const char* entry;
    };
    const Case cases[] = {
        {"b", std::uint8_t{255}, "b:b:255"},
        {"sb", std::int8_t{-128}, "sb:sb:-128"},
        {"s", std::int16_t{-32768}, "s:s:-32768"},
        {"us", std::uint16_t{65535}, "us:us:65535"},
        {"i", std::int32_t{-2147483647 - 1}, "i:i:-2147483648"},
        {"ui", std::uint32_t{4294967295u}, "ui:ui:4294967295"},
        {"l", std::numeric_limits<std::int64_t>::min(), "l:l:-9223372036854775808"},
        {"ul", std::numeric_limits<std::uint64_t>::max(), "ul:ul:18446744073709551615"},
        {"f", 12345678.0f, "f:f:1.234568E+07"},
        {"f2", -0.25f, "f2:f:-0.25"},
        {"d", 1.0 / 3.0, "d:d:0.333333333333333"},
        {"d2", 1e-5, "d2:d:1E-05"},
        {"st", std::string("plain"), "st:st:\"plain\""},
        {"empty", std::string(), "empty:st:\"\""},
    };
    RequestStatus status = S(604);
    std::string expected = "604 ";
    for (const auto& c : cases) {
        status.SetValue(c.key, c.value);
        // The address comparison is true for all but the first case, so commas stand only between
        // entries.
        if (&c != cases) expected += ',';
        expected += c.entry;
    }
    const std::string text = RequestStatus::Serialize(status);
    EXPECT_EQ(text, expected);

    const auto back = Read(text);
    EXPECT_EQ(back.Code(), RequestStatusCode::NoChange);
    const auto values = ValuesOf(back);
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(values.size(), std::size(cases));
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].first, cases[i].key);
        // Compares the alternative and not the value, so `f` and `d` can take part although their
        // digits were shortened.
        EXPECT_EQ(values[i].second.index(), cases[i].value.index()) << cases[i].key;
    }
    // Exact for everything but the numbers written with fewer digits than they hold.
    float f = 0;
    EXPECT_TRUE(back.TryGetValue("f", f));
    // 12345678 went out with seven significant digits as 1.234568E+07, which reads back as
    // 12345680.
    EXPECT_EQ(f, 12345680.0f);
    // Leaves out `f` and `d`, the two cases whose text is shorter than their value.
    for (const char* exact : {"b", "sb", "s", "us", "i", "ui", "l", "ul", "f2", "d2", "st", "empty"}) {
        const auto it = std::find_if(values.begin(), values.end(), [&](const auto& e) { return e.first == exact; });
        const auto* c = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const Case& x) { return std::string_view(x.key) == exact; });
        EXPECT_EQ(it->second, c->value) << exact;
    }
}

TEST(StatusHeader, EnumerationTakesItsUnderlyingTag) {
    enum class Small : std::uint16_t { Big = 60000 };
    enum class Plain : std::int32_t { Minus = -7 };
    RequestStatus status = S(200);
    status.SetValue("small", Small::Big);
    status.SetValue("plain", Plain::Minus);
    const std::string text = RequestStatus::Serialize(status);
    EXPECT_EQ(text, "200 small:us:60000,plain:i:-7");

    const auto back = Read(text);
    std::uint16_t small = 0;
    EXPECT_TRUE(back.TryGetValue("small", small));  // read back as the integer kind
    EXPECT_EQ(small, 60000);
    Plain plain{};
    EXPECT_TRUE(back.TryGetValue("plain", plain));  // which still converts to the enumeration
    EXPECT_EQ(plain, Plain::Minus);
}

// The texts hold the characters the splitter acts on. The neighbours show damage beyond the text
// itself: a quote closed too late would swallow `after` and `last`, one closed too early would add
// or lose entries, which the count of 4 catches.
TEST(StatusHeader, QuotedTextsKeepSeparatorsQuotesAndEscapes) {
    const std::string texts[] = {
        "a,b:c\"d",
        "ends with a backslash\\",
        "\\",
        "\\\"",
        "tab\tline\nreturn\r",
        "\"",
        ",:,:",
        "x\\\\",
    };
    for (const auto& value : texts) {
        RequestStatus status = S(200);
        status.SetValue("before", 1);
        status.SetValue("text", value);
        status.SetValue("after", 2);
        status.SetValue("last", "z");
        const auto back = Read(RequestStatus::Serialize(status));
        std::string text;
        EXPECT_TRUE(back.TryGetValue("text", text)) << value;
        EXPECT_EQ(text, value);
        int number = 0;
        EXPECT_TRUE(back.TryGetValue("after", number)) << value;
        EXPECT_EQ(number, 2);
        EXPECT_TRUE(back.TryGetValue("last", text)) << value;
        EXPECT_EQ(text, "z");
        EXPECT_EQ(ValuesOf(back).size(), 4u) << value;
    }
    RequestStatus status = S(200);
    status.SetValue("t", "a,b:c\"d");
    // Only the inner quote gains a backslash; comma and colon stay bare, as the surrounding quotes
    // already protect them.
    EXPECT_EQ(RequestStatus::Serialize(status), "200 t:st:\"a,b:c\\\"d\"");
}

// Each bad entry breaks one rule: too few parts, too many, empty key, empty tag, unknown tag, no
// number, and 256 for a byte. The doubled and trailing commas add empty pieces. `good` comes last,
// so it is found only if none of these ends the loop.
TEST(StatusHeader, MalformedPiecesAreSkipped) {
    const auto status = Read(
        "200 two:i,four:i:1:2,:i:3,empty_tag::4,unknown:zz:5,bad_number:i:x,too_big:b:256,"
        ",,good:i:6,");
    const auto values = ValuesOf(status);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].first, "good");
    EXPECT_EQ(values[0].second, StatusValue(std::int32_t{6}));
}

TEST(StatusHeader, WhiteSpaceAndPermissiveNumbers) {
    // Spaces are allowed around the code, key, tag and value. Numbers may carry their sign as
    // parentheses or at the end, so (7) is -7 and 8- is -8. The piece `000` has a single part and
    // is dropped.
    const auto status = Read("  \t705   a : i : 5 , b:st: \"x y\" ,c:i:(7),d:l:1,000,e:i:8-,f:d:2.5e3 \r\n");
    EXPECT_EQ(status.Code(), RequestStatusCode::BadResponse);
    int i = 0;
    EXPECT_TRUE(status.TryGetValue("a", i));
    EXPECT_EQ(i, 5);
    std::string text;
    EXPECT_TRUE(status.TryGetValue("b", text));
    EXPECT_EQ(text, "x y");
    EXPECT_TRUE(status.TryGetValue("c", i));
    EXPECT_EQ(i, -7);
    std::int64_t l = 0;
    EXPECT_TRUE(status.TryGetValue("d", l));  // unquoted, "1" and "000" are two pieces
    EXPECT_EQ(l, 1);
    EXPECT_TRUE(status.TryGetValue("e", i));
    EXPECT_EQ(i, -8);
    double d = 0;
    EXPECT_TRUE(status.TryGetValue("f", d));
    EXPECT_EQ(d, 2500.0);

    EXPECT_FALSE(Read("200 g:i:\"1\"").HasValues());  // a quoted number is no number
    EXPECT_TRUE(Read("200abc:i:1").TryGetValue("abc", i));
}

// The new value takes over the old one's place, so `k` stays ahead of `other` although its last
// entry comes after it, and the kind changes from integer to text.
TEST(StatusHeader, LaterKeyReplacesEarlier) {
    const auto status = Read("200 k:i:1,other:i:2,k:st:\"x\"");
    const auto values = ValuesOf(status);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].first, "k");
    EXPECT_EQ(values[0].second, StatusValue(std::string("x")));
}

// `bare` has no quotes and `"half` no closing one. Both keys are still stored, so they count in
// HasValues and in the size.
TEST(StatusHeader, UnquotedTextIsAnAbsentValue) {
    const auto status = Read("200 k:st:bare,q:st:\"half");
    EXPECT_TRUE(status.HasValues());
    std::string text;
    EXPECT_FALSE(status.TryGetValue("k", text));
    EXPECT_FALSE(status.TryGetValue("q", text));
    EXPECT_EQ(ValuesOf(status).size(), 2u);

    // Writing leaves absent values out, separator included.
    RequestStatus copy = status;
    // Two absent entries come before `n`, so this also checks that no comma is left in front of
    // the first entry written.
    copy.SetValue("n", 3);
    EXPECT_EQ(RequestStatus::Serialize(copy), "200 n:i:3");
}

// Nothing to parse, a sign, a value above 32767, or something other than a digit in front. The
// status is filled beforehand to show that a failed read clears the old code and value.
TEST(StatusHeader, BadCodesFailTheWholeText) {
    const char* bad[] = {"", "   ", "-5 a:i:1", "+5", "32768", "99999999999999999999 a:i:1", "abc",
                         ":i:1", "\"200\""};
    for (const char* text : bad) {
        RequestStatus status = S(200);
        status.SetValue("old", 1);
        EXPECT_FALSE(RequestStatus::TryDeserialize(text, status)) << text;
        EXPECT_EQ(status.Code(), RequestStatusCode::CriticalConnectionError) << text;
        EXPECT_FALSE(status.HasValues()) << text;
    }
    EXPECT_EQ(Read("32767").Code(), static_cast<RequestStatusCode>(32767));
    // Zero is also the code of a default status, so here it is the success checked in Read that
    // tells this from a failed read.
    EXPECT_EQ(Read("0").Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_EQ(Read("00200 ").Code(), RequestStatusCode::OK);
}

// Only the absence of an exception is checked, as some inputs read and others fail, such as the
// 10000 nines. The explicit length 12 keeps the zero character and the closing quote, where a
// plain literal would end at the zero.
TEST(StatusHeader, NeverThrows) {
    const std::string inputs[] = {
        "200 \"",        "200 \\",         "200 k:st:\"\\",  "200 k:st:\"",      "200 \"\"\"\"",
        "200 :::::,,,,", std::string("200 k:st:\"\0\"", 12), "200 \xff\xfe:st:\"\xc3\"", "200 k:f:1e999",
        "200 k:d:-1e-999", "200 k:b:-0",   std::string(10000, '9'), "200 " + std::string(5000, '\\'),
    };
    for (const auto& input : inputs) {
        RequestStatus status;
        EXPECT_NO_THROW(RequestStatus::TryDeserialize(input, status)) << input;
    }
}

TEST(SplitQuoteString, Pieces) {
    using Pieces = std::vector<std::string_view>;
    struct Case {
        std::string_view text;
        Pieces pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b", {"a", "b"}},
        {"a,b,", {"a", "b"}},
        {",a,,b", {"", "a", "", "b"}},
        {"\"a,b\",c", {"\"a,b\"", "c"}},
        {"\"a\\\",b\",c", {"\"a\\\",b\"", "c"}},  // escaped quote stays inside
        {"\"a\\\\\",b", {"\"a\\\\\"", "b"}},      // escaped backslash: the quote closes
        {"\"a\\\\\\\",b\",c", {"\"a\\\\\\\",b\"", "c"}},
        {"k\\,v", {"k\\", "v"}},                   // a backslash does not escape a separator
        {"\"open,x", {"\"open,x"}},
    };
    // Compares the raw pieces, with quotes and backslashes still in place, because unescaping is
    // left to the reader of the value.
    for (const auto& c : cases) EXPECT_EQ(RequestStatus::SplitQuoteString(c.text, ','), c.pieces) << c.text;
}

}  // namespace
