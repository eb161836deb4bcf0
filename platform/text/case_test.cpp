#include "platform/text/case.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(CaseTest, OnlyAsciiLettersChange) {
    EXPECT_EQ(ToUpperInvariant("kld-Status 1\xC3\xA9"), "KLD-STATUS 1\xC3\xA9");
    EXPECT_EQ(ToLowerInvariant("KLD-Status \xC3\x89"), "kld-status \xC3\x89");
    EXPECT_TRUE(EqualsIgnoreCase("KLD-Status", "kld-status"));
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "ab"));
    EXPECT_FALSE(EqualsIgnoreCase("@", "`"));  // neighbours of the letter ranges
    EXPECT_FALSE(EqualsIgnoreCase("[", "{"));
}

}  // namespace
}  // namespace platform::text
