/*
 * Checks the prefix rules with tables of inputs and expected results, from splitting a path and
 * testing coverage up to merging and the fetch decision. The first three tests call pure
 * functions. The last one replaces the clock with a manual one, so that the age of a list can be
 * set to the tick.
 */
#include "network/config/translation/translation_prefixes.h"

#include <gtest/gtest.h>

#include "platform/time/clock.h"
#include "platform/time/time_span.h"

namespace Config {
namespace {

using platform::time::TimeSpan;

// Whichever separator comes last decides, so mixed "/" and "\" work in one path. A trailing
// separator counts too: the parent of "ui/" is "ui", not "".
TEST(TranslationPrefixesTest, GetPathParent) {
    const struct {
        std::optional<std::string> path;
        bool endWithSeparator;
        std::optional<std::string> parent;
    } cases[] = {
        {"a\\b/c", false, "a\\b"},
        {"a\\b/c", true, "a\\b/"},
        {"a/b\\c", false, "a/b"},
        {"abc", false, ""},
        {"abc", true, ""},
        {"ui/", false, "ui"},
        {"", false, ""},
        {std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationPrefixes::GetPathParent(c.path, c.endWithSeparator), c.parent)
            << c.path.value_or("(none)") << " " << c.endWithSeparator;
}

// An empty list and a list holding "" are opposites: the first covers nothing, not even empty
// text, and the second covers everything.
TEST(TranslationPrefixesTest, HasPrefix) {
    const struct {
        PrefixList prefixes;
        std::string text;
        bool covered;
    } cases[] = {
        {{""}, "anything/at/all", true},
        {{""}, "", true},
        {{}, "", false},
        {{"ui/shop"}, "ui/shop/title", true},
        {{"ui/shop"}, "ui/sho", false},
        {{"ui/shop"}, "UI/shop/title", false},  // bytes, not case-folded
        {{"match", "ui/shop"}, "ui/shop", true},
        {{"\xC3\xA9t\xC3\xA9"}, "\xC3\xA9t\xC3\xA9/x", true},
        {{"\xC3\xA9"}, "e\xCC\x81", false},  // no Unicode equivalence
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationPrefixes::HasPrefix(c.prefixes, c.text), c.covered) << c.text;
}

// The comparison includes order. Adding "ui/shop/c" to {"match/events", "ui/shop/a", "ui/shop/b"}
// climbs to "ui/shop", which goes first, and "match/events" survives behind it.
TEST(TranslationPrefixesTest, AddPrefixMerges) {
    const struct {
        PrefixList current;
        std::string prefix;
        PrefixList merged;
    } cases[] = {
        {{"ui/shop/title"}, "ui/shop/price", {"ui/shop"}},         // siblings collapse into their folder
        {{"ui/shop"}, "ui/menu", {"ui"}},                          // folders collapse into their parent
        {{"ui"}, "match", {""}},                                   // two top-level keys collapse into ""
        {{"ui/shop"}, "match/events", {"match/events", "ui/shop"}},  // unrelated folders stay apart
        {{}, "ui/shop", {"ui/shop"}},
        {{}, "", {""}},
        {{"match/events", "ui/shop/a", "ui/shop/b"}, "ui/shop/c", {"ui/shop", "match/events"}},
        {{"a/b/c/x", "a/b/d"}, "a/b/c/y", {"a/b", }},  // climbs twice, dropping what it now covers
        {{"ui/shop"}, "ui/shop/price", {"ui/shop/price", "ui/shop"}},  // the pure merge does not test coverage
        {{""}, "ui", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationPrefixes::AddPrefix(c.current, c.prefix), c.merged) << c.prefix;
}

TEST(TranslationPrefixesTest, DecisionAtItsTimeBoundary) {
    platform::time::ManualClock clock;
    // Declared after the clock, so it is destroyed before the clock it was given.
    platform::time::ScopedClockOverride useClock(clock);
    const auto fetched = clock.UtcNow();
    const struct {
        PrefixList prefixes;
        std::string prefix;
        // How long after the fetch the decision is made. One tick short of 5 minutes still exits,
        // while exactly 5 fetches again; 0 minutes makes even a list of age zero old.
        TimeSpan age;
        std::int32_t minutes;
        PrefixAddResult result;
        std::optional<PrefixList> list;
    } cases[] = {
        {{"ui/shop"}, "ui/shop", TimeSpan::FromMinutes(2), 5, PrefixAddResult::EXIT_EXISTING, std::nullopt},
        {{"ui/shop"}, "ui/shop", TimeSpan::FromMinutes(2), 1, PrefixAddResult::FETCH_EXISTING, std::nullopt},
        {{""}, "ui", TimeSpan::FromMinutes(5) - TimeSpan::FromTicks(1), 5, PrefixAddResult::EXIT_EXISTING,
         std::nullopt},
        {{""}, "ui", TimeSpan::FromMinutes(5), 5, PrefixAddResult::FETCH_EXISTING, std::nullopt},
        {{""}, "ui", TimeSpan(), 0, PrefixAddResult::FETCH_EXISTING, std::nullopt},
        {{"ui/shop"}, "ui/menu", TimeSpan(), 5, PrefixAddResult::FETCH_ADDED, PrefixList{"ui"}},
        {{}, "ui", TimeSpan(), 5, PrefixAddResult::FETCH_ADDED, PrefixList{"ui"}},
    };
    for (const auto& c : cases) {
        // Set from `fetched` each time, not advanced, so ages do not add up from case to case.
        clock.SetUtcNow(fetched + c.age);
        const auto [result, list] = TranslationPrefixes::AddPrefix(c.prefixes, fetched, c.prefix, c.minutes);
        EXPECT_EQ(result, c.result) << c.prefix << " " << c.age.Ticks();
        EXPECT_EQ(list, c.list) << c.prefix;
    }
}

}  // namespace
}  // namespace Config
