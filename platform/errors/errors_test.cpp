/*
 * Checks the names, texts and base classes of the error kinds, and what Describe reports for them.
 * Most errors are kept as exception pointers and read back through Describe, so these tests cover
 * its rethrow and TypeNameOf as well.
 */
#include "platform/errors/errors.h"
#include "platform/errors/missing_field_error.h"
#include "platform/errors/library_errors.h"

#include <gtest/gtest.h>

namespace platform::errors {
namespace {

TEST(ErrorsTest, KindsCarryTypeNamesAndDeriveAsThePlatformDoes) {
    struct Case {
        // A pointer to the thrown object keeps its concrete type. Held by value as Error, every
        // entry would be sliced and report "Exception".
        std::exception_ptr error;
        const char* type_name;
    };
    const Case cases[] = {
        {std::make_exception_ptr(ArgumentError("a")), "ArgumentException"},
        {std::make_exception_ptr(ArgumentNullError("a")), "ArgumentNullException"},
        {std::make_exception_ptr(ArgumentOutOfRangeError("a")), "ArgumentOutOfRangeException"},
        {std::make_exception_ptr(InvalidOperationError("a")), "InvalidOperationException"},
        {std::make_exception_ptr(IndexOutOfRangeError("a")), "IndexOutOfRangeException"},
        {std::make_exception_ptr(FormatError("a")), "FormatException"},
        {std::make_exception_ptr(CastError("a")), "InvalidCastException"},
        {std::make_exception_ptr(NotSupportedError("a")), "NotSupportedException"},
        {std::make_exception_ptr(NotImplementedError("a")), "NotImplementedException"},
        {std::make_exception_ptr(KeyNotFoundError("a")), "KeyNotFoundException"},
        {std::make_exception_ptr(OperationCanceledError("a")), "OperationCanceledException"},
        {std::make_exception_ptr(OverflowError("a")), "OverflowException"},
        {std::make_exception_ptr(MissingFieldError("a")), "MissingFieldException"},
        {std::make_exception_ptr(std::runtime_error("a")), "Exception"},
    };
    // The last row is a standard exception outside the Error family, so its name comes from the
    // fallback in TypeNameOf.
    for (const auto& c : cases) {
        const auto info = Describe(c.error);
        EXPECT_EQ(info.type_name, c.type_name);
        EXPECT_EQ(info.message, "a");
    }
    // Handlers for ArgumentError must also catch its two more specific kinds.
    EXPECT_THROW(throw ArgumentNullError("x"), ArgumentError);
    EXPECT_THROW(throw ArgumentOutOfRangeError("x"), ArgumentError);
}

TEST(ErrorsTest, ArgumentErrorsNameTheirParameter) {
    EXPECT_STREQ(MakeArgumentNullError("func").what(), "Value cannot be null. (Parameter 'func')");
    // An empty parameter name must leave no "(Parameter '')" behind.
    EXPECT_STREQ(MakeArgumentError("Bad", "").what(), "Bad");
    EXPECT_STREQ(MakeDuplicateKeyError("a/b.png").what(),
                 "An item with the same key has already been added. Key: a/b.png");
}

TEST(ErrorsTest, InnerExceptionIsKept) {
    auto inner = std::make_exception_ptr(FormatError("inner"));
    // The two messages differ, so the check shows that the inner error is the one read back.
    InvalidOperationError outer("outer", inner);
    EXPECT_EQ(Describe(outer.Inner()).message, "inner");
}

TEST(ErrorsTest, DescribeOfNonStandardException) {
    // An int has no what(), so Describe reaches its catch-all handler and gives the fixed text.
    EXPECT_EQ(Describe(std::make_exception_ptr(42)).message, "Unknown exception");
}

}  // namespace
}  // namespace platform::errors
