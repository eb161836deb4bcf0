/*
 * Checks how DynamicString fills {key} and {key:format} placeholders, how it reads format names
 * and how it changes letter case. MakeValues builds the value lists, and one table of cases runs
 * source texts through StringApplyDynamicValues, comparing the text, the return value and the
 * reported missing keys. Smaller tests cover what the table leaves out: a not-found list that
 * already exists, and null entries among the values. The locale test changes ICU's default for the
 * whole process, so in declaration order the other cases run before it.
 */
#include "network/core/dynamic_string/dynamic_string.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace network::core::dynamic_string {
namespace {

using Message::Shared::StringKeyValue;
using Values = common::reflection::Array<std::shared_ptr<StringKeyValue>>;

// Keeps the order and any duplicate keys of the entries, which the case about the first entry
// winning depends on. A nullopt gives an entry that has a key but no value, which is different
// from having no entry at all.
Values MakeValues(std::vector<std::pair<std::string, std::optional<std::string>>> entries) {
    auto values = std::make_shared<std::vector<std::shared_ptr<StringKeyValue>>>();
    for (auto& [key, value] : entries) {
        auto entry = std::make_shared<StringKeyValue>();
        entry->Key = key;
        entry->Value = value;
        values->push_back(entry);
    }
    return values;
}

// An empty notFound also states that the call is expected to return true; there is no separate
// field for the return value.
struct SubstitutionCase {
    const char* name;
    std::string source;
    Values values;
    std::string result;
    std::vector<std::string> notFound;
};

TEST(DynamicStringTest, SubstitutesPlaceholders) {
    const auto world = MakeValues({{"name", "world"}});
    // The format is what follows the last colon: "{a:b:lower_all}" looks up "a:b" and turns "X"
    // into "x", while "{a:b:}" finds the same key with an empty format and leaves "X" as it is.
    // Rows with nullptr pass no value list at all, so each key in them is missing.
    const SubstitutionCase cases[] = {
        {"plain key", "Hello {name}!", world, "Hello world!", {}},
        {"upper case", "{name:upper_all}", world, "WORLD", {}},
        {"each word capitalized", "{name:capital_all}", MakeValues({{"name", "real madrid-north"}}),
         "Real Madrid-North", {}},
        {"first letter only", "{name:capital_first}", MakeValues({{"name", "hELLO"}}), "Hello", {}},
        {"lower case", "{name:lower_all}", MakeValues({{"name", "WoRLD"}}), "world", {}},
        {"unknown format is the default", "{name:shout}", world, "world", {}},
        {"empty format is the default", "{name:}", world, "world", {}},
        {"missing key", "a{missing}b", world, "ab", {"missing"}},
        {"no values at all", "{x} and {y:upper_all}", nullptr, " and ", {"x", "y"}},
        {"entry without value counts as missing", "[{name}]", MakeValues({{"name", std::nullopt}}), "[]",
         {"name"}},
        {"escaped braces stay literal", "\\{name\\}", world, "{name}", {}},
        {"escape inside text", "a\\{b} {name}", world, "a{b} world", {}},
        {"unfinished placeholder dropped", "Score: {points", world, "Score: ", {}},
        {"last colon separates the format", "{a:b:lower_all}", MakeValues({{"a:b", "X"}}), "x", {}},
        {"a colon without format name", "{a:b:}", MakeValues({{"a:b", "X"}}), "X", {}},
        {"empty key", "<{}>", MakeValues({{"", "e"}}), "<e>", {}},
        {"first entry of a key wins", "{k}", MakeValues({{"k", "first"}, {"k", "second"}}), "first", {}},
        {"lone closing brace stays", "a}b {name}", world, "a}b world", {}},
        {"brace inside a placeholder belongs to the key", "{a{b}", MakeValues({{"a{b", "v"}}), "v", {}},
        {"escape at the start of a placeholder's text", "{name}\\{", world, "world{", {}},
        {"no placeholder", "just text", nullptr, "just text", {}},
        {"empty source", "", nullptr, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content shows that the output is replaced and not appended to, even when the
        // source is empty.
        std::string result = "old";
        // Starts null, so the call itself has to create the list once a key is missing. The
        // comparison below takes a null list and an empty one as the same.
        std::shared_ptr<std::vector<std::string>> notFound;
        const bool ok = DynamicString::StringApplyDynamicValues(c.source, c.values, result, notFound);
        EXPECT_EQ(result, c.result);
        // Only missing keys make the call return false. An unknown format or an unfinished
        // placeholder still gives true.
        EXPECT_EQ(ok, c.notFound.empty());
        EXPECT_EQ(notFound ? *notFound : std::vector<std::string>{}, c.notFound);
    }
}

TEST(DynamicStringTest, NotFoundIsOnlyAppendedTo) {
    // The count constructor: one element holding "earlier".
    auto notFound = std::make_shared<std::vector<std::string>>(1, "earlier");
    std::string result;
    EXPECT_FALSE(DynamicString::StringApplyDynamicValues("{x}", nullptr, result, notFound));
    EXPECT_EQ(*notFound, (std::vector<std::string>{"earlier", "x"}));
    // The return value reflects the whole list and not just this call: "earlier" and "x" are still
    // in it, so a text without placeholders gives false too. Callers that reuse a list have to
    // expect this.
    EXPECT_FALSE(DynamicString::StringApplyDynamicValues("no placeholders", nullptr, result, notFound))
        << "a list that is not empty keeps the result false";
    // A list that is present but empty counts as nothing missing.
    auto empty = std::make_shared<std::vector<std::string>>();
    EXPECT_TRUE(DynamicString::StringApplyDynamicValues("text", nullptr, result, empty));
}

TEST(DynamicStringTest, AbsentEntriesArePassedOver) {
    auto values = MakeValues({{"k", "v"}});
    // The null goes in front of "k", so the search has to step over it before it can reach the
    // match.
    values->insert(values->begin(), nullptr);
    std::string result;
    std::shared_ptr<std::vector<std::string>> notFound;
    EXPECT_TRUE(DynamicString::StringApplyDynamicValues("{k}", values, result, notFound));
    EXPECT_EQ(result, "v");
}

TEST(DynamicStringTest, FormatNames) {
    EXPECT_EQ(DynamicString::DynamicStringFormatFromString("lower_all"), DynamicStringFormat::LOWERCASE_ALL);
    EXPECT_EQ(DynamicString::DynamicStringFormatFromString("upper_all"), DynamicStringFormat::UPPERCASE_ALL);
    EXPECT_EQ(DynamicString::DynamicStringFormatFromString("capital_first"), DynamicStringFormat::CAPITALIZED_SINGLE);
    EXPECT_EQ(DynamicString::DynamicStringFormatFromString("capital_all"), DynamicStringFormat::CAPITALIZED_ALL);
    // Names are matched exactly: another case, a mere beginning of a name or a trailing space
    // falls back to DEFAULT.
    for (const char* other : {"", "UPPER_ALL", "capital", "lower_all "})
        EXPECT_EQ(DynamicString::DynamicStringFormatFromString(other), DynamicStringFormat::DEFAULT) << other;
}

TEST(DynamicStringTest, LetterCases) {
    using F = DynamicStringFormat;
    // Case changes work on characters and not bytes: the two-byte "é" becomes "É", and "ß" grows
    // into "SS", so a result can have more letters than its source. For CAPITALIZED_ALL a letter
    // after a space, hyphen, apostrophe or digit starts a new word, hence "O'Neil" and "2Nd". A
    // format value outside the enumeration leaves the text alone.
    const struct {
        std::string text;
        F format;
        std::string result;
    } cases[] = {
        {"", F::CAPITALIZED_SINGLE, ""},
        {"a", F::CAPITALIZED_SINGLE, "A"},
        {"éCOLE", F::CAPITALIZED_SINGLE, "École"},
        {"ßx", F::UPPERCASE_ALL, "SSX"},
        {"ÄÖÜ", F::LOWERCASE_ALL, "äöü"},
        {"o'neil mcDONALD 2nd", F::CAPITALIZED_ALL, "O'Neil Mcdonald 2Nd"},
        {"straße-öl", F::CAPITALIZED_ALL, "Straße-Öl"},
        {"MiXeD", F::DEFAULT, "MiXeD"},
        {"MiXeD", static_cast<F>(99), "MiXeD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DynamicString::ApplyDynamicStringFormat(c.text, c.format), c.result) << c.text;
}

TEST(DynamicStringTest, CaseFollowsTheCurrentLocale) {
    UErrorCode status = U_ZERO_ERROR;
    // Turkish pairs "i" with the dotted capital "İ", whereas English rules would give "Istanbul".
    // The expected text is therefore reached only if the conversion reads the default locale at
    // the time of the call.
    icu::Locale::setDefault(icu::Locale("tr"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(DynamicString::ApplyDynamicStringFormat("istanbul", DynamicStringFormat::CAPITALIZED_SINGLE),
              "İstanbul");
}

}  // namespace
}  // namespace network::core::dynamic_string
