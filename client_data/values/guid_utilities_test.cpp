/*
 * Runs the merge over a table of identifier lists, covering no input, cancellation, unequal
 * lengths and bytes that stop being valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/values/guid_utilities.h"

namespace client_data::values {
namespace {

TEST(MergeGUIDsTest, Cases) {
    using namespace std::string_literals;
    // In "three" the second "ab" cancels the first and leaves "ca". Results with NUL characters
    // are built by count, because a plain literal would end at the first one. The split literal
    // before "cd" keeps c and d from being read as further hex digits of \x03.
    const struct {
        const char* name;
        std::vector<std::string> guids;
        std::string merged;
    } cases[] = {
        {"none", {}, ""},
        {"one", {"5f2a-77"}, "5f2a-77"},
        {"one non-ASCII", {"t\xC3\xA9st"}, "t\xC3\xA9st"},
        {"two equal", {"abc-1", "abc-1"}, std::string(5, '\0')},
        {"two equal non-ASCII", {"\xC3\xA9", "\xC3\xA9"}, std::string(2, '\0')},
        // 'a' ^ 'c' = 0x02, 'b' ^ 'a' = 0x03.
        {"two", {"ab", "ca"}, "\x02\x03"s},
        {"three", {"ab", "ca", "ab"}, "ca"},
        {"longer second cut to the first", {"ab", "cabcd"}, "\x02\x03"s},
        {"shorter second leaves the rest", {"abcd", "ca"}, "\x02\x03" "cd"s},
        // 0xC3 ^ 'A' = 0x82, a lone continuation byte.
        {"invalid bytes become replacement characters", {"\xC3\xA9", "AA"}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"empty first", {"", "abc"}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GUIDUtilities::MergeGUIDs(c.guids), c.merged) << c.name;
    }
}

}  // namespace
}  // namespace client_data::values
