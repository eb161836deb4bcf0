#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/errors/errors.h"

namespace demo {

struct Point {
    int x, y;
};
std::string ToText(const Point& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

struct Named {
    std::string ToString() const { return "named"; }
};

}  // namespace demo

namespace platform::text {
namespace {

TEST(FormatTest, SubstitutesArguments) {
    EXPECT_EQ(Format("Calling listener {0} with type {1}", 0, "Foo"), "Calling listener 0 with type Foo");
    EXPECT_EQ(Format("{1}{0}{1}", 'a', std::string("b")), "bab");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format(""), "");
    EXPECT_EQ(Format("{0}", 1, 2), "1");  // unused arguments are fine
    EXPECT_EQ(Format("{{{0}}} {{}}", 5), "{5} {}");
    EXPECT_EQ(Format("{00}{10}", 'x', 1, 2, 3, 4, 5, 6, 7, 8, 9, 'y'), "xy");
}

TEST(FormatTest, ArgumentTexts) {
    const std::string_view view = "view";
    const char* none = nullptr;
    EXPECT_EQ(Format("{0} {1} {2} {3}", true, false, view, none), "True False view ");
    EXPECT_EQ(Format("{0} {1} {2}", std::int8_t{-5}, std::uint8_t{200}, std::uint64_t{18446744073709551615u}),
              "-5 200 18446744073709551615");
    EXPECT_EQ(Format("{0} {1}", 1.0f / 3, 1.0 / 3), "0.3333333 0.333333333333333");
    EXPECT_EQ(Format("{0} {1}", demo::Point{1, 2}, demo::Named{}), "(1,2) named");
    EXPECT_EQ(ToText('c') + ToText(true) + ToText(-3) + ToText(0.5f) + ToText(std::string("s")), "cTrue-30.5s");
}

template <class T>
concept HasText = requires(const T& v) { ToText(v); };
enum Plain { kPlainValue };

// Pointers and enumerations would otherwise turn into "True" or a number.
static_assert(!HasText<int*>);
static_assert(!HasText<Plain>);
static_assert(HasText<char*>);

TEST(FormatTest, MalformedPatternsRaiseFormatError) {
    for (const char* pattern : {"{", "}", "{0", "{x}", "{}", "{-1}", "{0:X2}", "{0,5}", "a}b", "{ 0}",
                                "{99999999999999999999}"}) {
        EXPECT_THROW(Format(pattern, 1), errors::FormatError) << pattern;
    }
    EXPECT_THROW(Format("{1}", 1), errors::FormatError);
    EXPECT_THROW(Format("{0}"), errors::FormatError);
}

}  // namespace
}  // namespace platform::text
