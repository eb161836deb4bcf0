/*
 * Runs the case mappings over a table under the root rules, then again with Turkish as the default
 * locale to separate the two rule sets. Expected values are spelled as UTF-8 bytes.
 */
#include "platform/unicode/case_mapping.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

namespace platform::unicode {
namespace {

TEST(CaseMappingTest, RootMappings) {
    // Some literals are split because a hex escape takes in every hex digit after it: "\xFF"
    // followed directly by B would read as one longer escape.
    const struct {
        std::string (*map)(std::string_view, Rules);
        std::string text;
        std::string result;
    } cases[] = {
        {ToLower, "ABC", "abc"},
        {ToLower, "\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ
        {ToLower, "\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80"},  // МИР
        {ToLower, "", ""},
        {ToLower, "a\xFF" "B", "a\xEF\xBF\xBD" "b"},  // invalid UTF-8 becomes U+FFFD
        {ToUpper, "\xC3\x9Fx", "SSX"},                 // ßx
        {CapitalizeFirst, "\xC3\xA9" "COLE", "\xC3\x89" "cole"},
        {CapitalizeFirst, "", ""},
        {CapitalizeAfterNonLetters, "o'neil mcDONALD 2nd", "O'Neil Mcdonald 2Nd"},
        {ToTitle, "o'neil mcDONALD 2nd anna-maria", "O'neil Mcdonald 2nd Anna-Maria"},
        {ToTitle, "\xC3\xA9lodie", "\xC3\x89lodie"},  // élodie
        {ToTitle, "\xC7\x86" "emal", "\xC7\x85" "emal"},    // the digraph dž takes its title form Dž
        {ToTitle, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.map(c.text, Rules::Root), c.result) << c.text;
}

TEST(CaseMappingTest, RootIgnoresTheLocaleCurrentFollowsIt) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    // These calls omit the rules and must ignore the Turkish default.
    EXPECT_EQ(ToLower("I"), "i");
    EXPECT_EQ(ToUpper("i"), "I");
    EXPECT_EQ(ToLower("I", Rules::CurrentLocale), "\xC4\xB1");  // dotless i
    EXPECT_EQ(ToUpper("i", Rules::CurrentLocale), "\xC4\xB0");  // dotted capital I
    EXPECT_EQ(CapitalizeFirst("istanbul", Rules::CurrentLocale), "\xC4\xB0stanbul");
    EXPECT_EQ(ToTitle("istanbul"), "Istanbul");
    EXPECT_EQ(ToTitle("istanbul", Rules::CurrentLocale), "\xC4\xB0stanbul");
}

}  // namespace
}  // namespace platform::unicode
