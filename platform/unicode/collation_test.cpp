#include "platform/unicode/collation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::unicode {
namespace {

std::vector<std::string> Sorted(const std::vector<std::string_view>& texts, const std::string& locale) {
    std::vector<std::string> sorted;
    for (const std::size_t i : CollationOrder(texts, locale)) sorted.emplace_back(texts[i]);
    return sorted;
}

TEST(CollationTest, OrdersByTheLanguagesRules) {
    // Åberg, Zola, Ångström, Ödegaard, Eriksson, Émile, ellis.
    const std::vector<std::string_view> names{"\xC3\x85" "berg", "Zola", "\xC3\x85" "ngstr\xC3\xB6m", "\xC3\x96" "degaard",
                                              "Eriksson", "\xC3\x89" "mile", "ellis"};
    const struct {
        std::string locale;
        std::vector<std::string> order;
    } cases[] = {
        // Root: accents are secondary, so Å sorts with A and É with E.
        {"", {"\xC3\x85" "berg", "\xC3\x85" "ngstr\xC3\xB6m", "ellis", "\xC3\x89" "mile", "Eriksson", "\xC3\x96" "degaard",
              "Zola"}},
        // Swedish: Å and Ö are letters after Z.
        {"sv", {"ellis", "\xC3\x89" "mile", "Eriksson", "Zola", "\xC3\x85" "berg", "\xC3\x85" "ngstr\xC3\xB6m",
                "\xC3\x96" "degaard"}},
        // An unknown name falls back to the root rules.
        {"xx-unknown", {"\xC3\x85" "berg", "\xC3\x85" "ngstr\xC3\xB6m", "ellis", "\xC3\x89" "mile", "Eriksson",
                        "\xC3\x96" "degaard", "Zola"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Sorted(names, c.locale), c.order) << "locale '" << c.locale << "'";
}

TEST(CollationTest, EmptyAndInvalidInput) {
    EXPECT_TRUE(CollationOrder({}, "de").empty());
    // Invalid UTF-8 compares as U+FFFD, after the letters.
    EXPECT_EQ(Sorted({"\xFF", "b", "a"}, ""), (std::vector<std::string>{"a", "b", "\xFF"}));
}

}  // namespace
}  // namespace platform::unicode
