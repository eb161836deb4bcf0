/*
 * Pins down how versions print, compare and parse. Valid texts go through both Parse and TryParse,
 * which must agree; malformed ones must give nullopt from TryParse and the matching exception from
 * Parse.
 */
#include "platform/version/version.h"

#include <gtest/gtest.h>

#include "platform/errors/errors.h"

namespace platform::version {
namespace {

TEST(VersionTest, TextShowsDefinedComponentsOnly) {
    EXPECT_EQ(Version(1, 2).ToString(), "1.2");
    EXPECT_EQ(Version(1, 2, 0).ToString(), "1.2.0");
    EXPECT_EQ(Version(1, 2, 0, 4).ToString(), "1.2.0.4");
    EXPECT_EQ(Version(1, 2).Build(), -1);
    EXPECT_EQ(Version(1, 2, 3).Revision(), -1);
}

TEST(VersionTest, UndefinedComponentDiffersFromZero) {
    // An undefined component is stored as -1, so it differs from 0 and sorts before it.
    EXPECT_NE(Version(1, 2), Version(1, 2, 0));
    EXPECT_NE(Version(1, 2, 0), Version(1, 2, 0, 0));
    EXPECT_EQ(Version(1, 2, 0), *Version::TryParse("1.2.0"));
    EXPECT_LT(Version(1, 2), Version(1, 2, 0));
    // Components compare from the left: minor 2 against 3 decides before the build of 9 is looked
    // at.
    EXPECT_LT(Version(1, 2, 9), Version(1, 3));
    EXPECT_LT(Version(1, 10), Version(2, 0));
}

TEST(VersionTest, NegativeComponentIsRejected) {
    EXPECT_THROW(Version(-1, 0), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(Version(1, 2, -1), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(Version(1, 2, 0, -1), errors::ArgumentOutOfRangeError);
}

TEST(VersionTest, ParsesTwoToFourComponents) {
    struct Case {
        const char* text;
        Version expected;
    };
    // Blanks around a component, a plus sign and leading zeros are accepted. "-0" has a sign but
    // is not negative, and 2147483647 is the largest int.
    const Case cases[] = {
        {"1.2", Version(1, 2)},
        {"1.2.0", Version(1, 2, 0)},
        {"10.20.30.40", Version(10, 20, 30, 40)},
        {" 1 . 2 ", Version(1, 2)},
        {"+1.02", Version(1, 2)},
        {"-0.0", Version(0, 0)},
        {"2147483647.0", Version(2147483647, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Version::Parse(c.text), c.expected);
        // Compares an optional with a Version; an empty optional is unequal, so a refused text
        // fails here.
        EXPECT_EQ(Version::TryParse(c.text), c.expected);
    }
}

enum class Kind { Argument, Format, Range };

TEST(VersionTest, RejectsMalformedTextWithTheMatchingError) {
    struct Case {
        const char* text;
        Kind kind;
    };
    // The kinds follow the order of the checks: the number of pieces, then each component from the
    // left. "1." has two pieces, the second empty, so it is a format error and not a count error.
    // 2147483648 is one more than an int holds.
    const Case cases[] = {
        {"", Kind::Argument},
        {"1", Kind::Argument},
        {"1.2.3.4.5", Kind::Argument},
        {"a.b.c.d.e", Kind::Argument},  // count is checked before the components
        {"1.", Kind::Format},
        {"1..2", Kind::Format},
        {"1.x", Kind::Format},
        {"1.2a", Kind::Format},
        {"1.2.3.", Kind::Format},
        {"1.+-2", Kind::Format},
        {"1.2 3", Kind::Format},
        {"1.-2", Kind::Range},
        {"1.2147483648", Kind::Range},
        {"1.-2.x", Kind::Range},  // first failing component decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Version::TryParse(c.text).has_value());
        switch (c.kind) {
            case Kind::Argument: {
                // EXPECT_THROW would also accept a class derived from ArgumentError. Catching the
                // range error first tells the two apart.
                try {
                    Version::Parse(c.text);
                    // Reached when Parse returns normally.
                    ADD_FAILURE() << "no error";
                } catch (const errors::ArgumentOutOfRangeError&) {
                    ADD_FAILURE() << "range error instead of argument error";
                } catch (const errors::ArgumentError&) {
                }
                break;
            }
            case Kind::Format: EXPECT_THROW(Version::Parse(c.text), errors::FormatError); break;
            case Kind::Range: EXPECT_THROW(Version::Parse(c.text), errors::ArgumentOutOfRangeError); break;
        }
    }
}

}  // namespace
}  // namespace platform::version
