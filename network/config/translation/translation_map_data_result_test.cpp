/*
 * Checks how a finished translation map answers look-ups, without any fetch. A fixture builds one
 * map by hand, with an inbox document that defaults to English and a translation document for
 * enumeration values, and its tests only read from it. The language choice is also tested through
 * the static functions, which take their own text lists and inbox documents. The remaining tests
 * cover copies handed to callers, placeholders filled from named values, and the display text used
 * when an enumeration value has no text.
 */
#include "network/config/translation/translation_map_data_result.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/platform/inbox.h"
#include "network/config/platform/translation.h"

namespace Config {
namespace {

using Enum::Services::Club::TransferUpgradeFeature;
using Enum::Services::GameAccount::TransactionLabel;
using Enum::Services::RewardTrack::RewardTrackTriggerType;
using Language = Enum::Shared::TranslationLanguage;
using Message::Shared::StringKeyValue;
using Message::Shared::TranslationContent;
using Message::Shared::TranslationLanguageText;
using ::testing::ElementsAre;
using ::testing::Pair;
using Result = TranslationMapDataResult;

// Without a value the element exists for its language but carries no text. That differs from an
// element holding "": the first yields no string at all, the second an empty one.
Result::LanguageText TextOf(Language language, std::optional<std::string> text) {
    auto entry = std::make_shared<TranslationLanguageText>();
    entry->Language = language;
    entry->Text = std::move(text);
    return entry;
}

// An empty list still gives a non-null array. Tests that need an entry with no array at all pass
// nullptr instead, and the two behave differently in TryGetText.
Result::Texts TextsOf(std::vector<Result::LanguageText> texts) {
    return std::make_shared<std::vector<Result::LanguageText>>(std::move(texts));
}

// The key is also written into the entry's own link, which the test of filled entries reads back
// from the copy it receives.
std::shared_ptr<TranslationContent> EntryWithTexts(const std::string& key, Result::Texts texts) {
    auto entry = std::make_shared<TranslationContent>();
    entry->Link = std::make_shared<Message::Shared::TranslationLink>();
    entry->Link->Key = key;
    entry->Text = std::move(texts);
    return entry;
}

std::shared_ptr<const InboxConfig> InboxWithDefault(Language language) {
    auto inbox = std::make_shared<InboxConfig>();
    inbox->DefaultLanguage = language;
    return inbox;
}

// An empty list gives an empty array, not null. The difference shows in the results: with an empty
// array placeholders are replaced by nothing, while with null the text keeps them.
Result::DynamicValues ValuesOf(std::vector<std::pair<std::string, std::string>> pairs) {
    auto values = std::make_shared<std::vector<std::shared_ptr<StringKeyValue>>>();
    for (auto& [key, value] : pairs) {
        auto entry = std::make_shared<StringKeyValue>();
        entry->Key = key;
        entry->Value = value;
        values->push_back(entry);
    }
    return values;
}

// Callers name TEntry, since it appears only in the return type; TEnum is deduced from the value.
// The link made here is the configuration's type, not the message type used by EntryWithTexts.
template <class TEntry, class TEnum>
std::shared_ptr<TEntry> EnumEntry(TEnum value, const std::string& key) {
    auto entry = std::make_shared<TEntry>();
    entry->Key = value;
    entry->Value = std::make_shared<Config::Shared::TranslationLink>();
    entry->Value->Key = key;
    return entry;
}

// A map of German-first texts whose inbox document defaults to English.
class TranslationMapDataResultTest : public ::testing::Test {
protected:
    TranslationMapDataResultTest() {
        Result::Map map;
        // German comes first although the default is English, so a request for French can tell the
        // two fallbacks apart: "Title" comes from the default language, "Titel" would come from
        // the first text.
        map.emplace("ui/title", EntryWithTexts("ui/title", TextsOf({TextOf(Language::GERMAN, "Titel"),
                                                             TextOf(Language::ENGLISH, "Title")})));
        map.emplace("ui/greeting",
                    EntryWithTexts("ui/greeting", TextsOf({TextOf(Language::ENGLISH, "Hello {name}, {count} new"),
                                                    TextOf(Language::SWEDISH, "Hej {name}")})));
        // One entry has an array without elements, the next has no array. Both give no text for a
        // language, but only the first counts as found when the whole array is asked for.
        map.emplace("ui/empty", EntryWithTexts("ui/empty", TextsOf({})));
        map.emplace("ui/none", EntryWithTexts("ui/none", nullptr));
        map.emplace("label/shop", EntryWithTexts("label/shop", TextsOf({TextOf(Language::ENGLISH, "Shop purchase")})));
        // This key is found and its text is "", which is what sends the enumeration look-up on to
        // the display text.
        map.emplace("label/blank", EntryWithTexts("label/blank", TextsOf({TextOf(Language::ENGLISH, "")})));

        auto translation = std::make_shared<TranslationConfig>();
        // No section for TransferUpgradeFeature is filled in, and the enumeration test relies on
        // that gap.
        translation->Enum = std::make_shared<TranslatedEnumValues>();
        translation->Enum->TransactionLabel = std::make_shared<TranslatedEnumTransactionLabelValues>();
        // The null element must be stepped over. BUY_SHOP_PASS appears twice, and its second link
        // names "label/other", a key the map lacks; taking that one would end in the display text
        // instead of "Shop purchase".
        translation->Enum->TransactionLabel->TransactionLabel =
            std::make_shared<std::vector<std::shared_ptr<TranslatedEnumTransactionLabel>>>(
                std::vector<std::shared_ptr<TranslatedEnumTransactionLabel>>{
                    nullptr,
                    EnumEntry<TranslatedEnumTransactionLabel>(TransactionLabel::BUY_SHOP_PASS, "label/shop"),
                    EnumEntry<TranslatedEnumTransactionLabel>(TransactionLabel::BUY_SHOP_PASS, "label/other"),
                    EnumEntry<TranslatedEnumTransactionLabel>(TransactionLabel::REWARD_TRACK_ABORT, "label/blank"),
                });
        translation->Enum->RewardTrackTriggerType = std::make_shared<TranslatedEnumRewardTrackTriggerTypeValues>();
        translation->Enum->RewardTrackTriggerType->RewardTrackTriggerType =
            std::make_shared<std::vector<std::shared_ptr<TranslatedEnumRewardTrackTriggerType>>>(
                std::vector<std::shared_ptr<TranslatedEnumRewardTrackTriggerType>>{
                    EnumEntry<TranslatedEnumRewardTrackTriggerType>(RewardTrackTriggerType::PLAY_ENERGY_CARD,
                                                                    "ui/title")});
        result = std::make_shared<Result>(Result::Documents(InboxWithDefault(Language::ENGLISH), translation),
                                          PrefixList{"ui", "label"}, std::move(map));
    }

    std::shared_ptr<const Result> result;
};

TEST_F(TranslationMapDataResultTest, KeysThatFindNoEntry) {
    // "ui" is one of the map's prefixes but not a key, and "ui/title " with its trailing space
    // shows that keys are compared as given, without trimming.
    const std::optional<std::string> keys[] = {std::nullopt, "", " \t", "ui/missing", "ui", "ui/title "};
    for (const auto& key : keys) {
        Result::Content entry;
        Result::Texts texts;
        // A failed look-up must leave the caller's string alone, so it starts with a value that
        // can be recognised afterwards.
        std::string text = "untouched";
        EXPECT_FALSE(result->TryGetTranslation(key, entry)) << key.value_or("(none)");
        EXPECT_FALSE(result->TryGetText(key, texts));
        EXPECT_FALSE(result->TryGetText(key, Language::ENGLISH, text));
        EXPECT_EQ(text, "untouched");
        EXPECT_EQ(result->GetTextSafe(key, Language::ENGLISH), "");
    }
}

TEST_F(TranslationMapDataResultTest, LanguageChoiceOfAKeysTexts) {
    const struct {
        std::string key;
        Language language;
        bool found;
        std::string text;
    } cases[] = {
        {"ui/title", Language::GERMAN, true, "Titel"},
        {"ui/title", Language::ENGLISH, true, "Title"},
        {"ui/title", Language::FRENCH, true, "Title"},  // the inbox default, not the first text
        {"ui/empty", Language::ENGLISH, false, ""},     // nothing to choose
        {"ui/none", Language::ENGLISH, false, ""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a row that finds nothing compares against an empty string
        // and not against the text of the row before.
        std::string text;
        EXPECT_EQ(result->TryGetText(c.key, c.language, text), c.found) << c.key;
        EXPECT_EQ(text, c.text) << c.key;
        EXPECT_EQ(result->GetTextSafe(c.key, c.language), c.text) << c.key;
    }
}

TEST(TranslationLanguageChoiceTest, FallsBackToTheDefaultLanguageThenTheFirstText) {
    // English appears twice to show that the first match wins, and the French element has no text
    // to show that the choice looks at the language alone.
    const auto texts = TextsOf({TextOf(Language::GERMAN, "de"), TextOf(Language::ENGLISH, "en"),
                                TextOf(Language::ENGLISH, "en2"), TextOf(Language::FRENCH, std::nullopt)});
    // The French row gives no text by language: its element is chosen, and the default is not
    // tried just because that element is empty. Italian is absent, so it goes to English, then
    // "en". With Swedish as the default neither language is in the list, and the first element
    // supplies "de"; the same happens without an inbox document.
    const struct {
        std::shared_ptr<const InboxConfig> inbox;
        Language language;
        std::optional<std::string> byLanguage;
        std::optional<std::string> byDefault;
    } cases[] = {
        {InboxWithDefault(Language::ENGLISH), Language::FRENCH, std::nullopt, "en"},  // found, its text kept
        {InboxWithDefault(Language::ENGLISH), Language::ITALIAN, "en", "en"},
        {InboxWithDefault(Language::ENGLISH), Language::ENGLISH, "en", "en"},  // the first of the language
        {InboxWithDefault(Language::SWEDISH), Language::ITALIAN, "de", "de"},
        {nullptr, Language::ITALIAN, "de", "de"},
        {nullptr, Language::GERMAN, "de", "de"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Result::GetTextByLanguage(c.inbox, texts, c.language), c.byLanguage);
        // The safe form gives "" both when nothing is chosen and when the chosen element has no
        // text, so a caller that must tell absence from an empty text needs the optional form.
        EXPECT_EQ(Result::GetTextByLanguageSafe(c.inbox, texts, c.language), c.byLanguage.value_or(""));
        EXPECT_EQ(Result::GetTextDefaultLanguage(c.inbox, texts), c.byDefault);
        EXPECT_EQ(Result::GetTextDefaultLanguageSafe(c.inbox, texts), c.byDefault.value_or(""));
    }
    const auto inbox = InboxWithDefault(Language::ENGLISH);
    // An empty list and a null list both end without a choice, even though the inbox document
    // names a default language.
    EXPECT_EQ(Result::GetTextByLanguage(inbox, TextsOf({}), Language::ENGLISH), std::nullopt);
    EXPECT_EQ(Result::GetTextByLanguage(inbox, nullptr, Language::ENGLISH), std::nullopt);
    EXPECT_EQ(Result::GetTextDefaultLanguageSafe(inbox, nullptr), "");

    // Any element, given its language.
    const std::vector<std::pair<Language, int>> numbers = {{Language::DANISH, 1}, {Language::ENGLISH, 2}};
    const auto languageOf = [](const std::pair<Language, int>& p) { return p.first; };
    // Turkish is not in the list, so the English default picks the second pair. Danish is matched
    // directly, although it is not the default.
    EXPECT_EQ(Result::GetByLanguage(inbox, &numbers, Language::TURKISH, languageOf)->second, 2);
    EXPECT_EQ(Result::GetByLanguage(inbox, &numbers, Language::DANISH, languageOf)->second, 1);
    // No element has the language NONE, so the default step matches nothing and the first pair is
    // returned.
    EXPECT_EQ(Result::GetDefaultLanguage(InboxWithDefault(Language::NONE), &numbers, languageOf)->second, 1);
}

TEST_F(TranslationMapDataResultTest, ArrayAndEntryFormsAreFreshCopies) {
    Result::Texts texts;
    ASSERT_TRUE(result->TryGetText("ui/title", texts));
    ASSERT_EQ(texts->size(), 2u);
    EXPECT_EQ((*texts)[0]->Language, Language::GERMAN);
    EXPECT_EQ((*texts)[1]->Text, "Title");
    Result::Content held;
    ASSERT_TRUE(result->TryGetTranslation("ui/title", held));
    // Both levels must be new: the array itself, and each text it points to. The elements are
    // pointers to non-const texts, so copying only the array would let a caller change the map
    // that other threads read without a lock.
    EXPECT_NE(texts, held->Text);
    EXPECT_NE((*texts)[0], (*held->Text)[0]);
    (*texts)[0]->Text = "changed";
    // The change made through the copy has not reached the map.
    EXPECT_EQ(result->GetTextSafe("ui/title", Language::GERMAN), "Titel");

    // The array still holds two texts from the call above, so its being empty shows that the call
    // replaced it.
    EXPECT_TRUE(result->TryGetText("ui/empty", texts));
    EXPECT_TRUE(texts->empty());
    EXPECT_FALSE(result->TryGetText("ui/none", texts));  // an entry without texts
}

TEST_F(TranslationMapDataResultTest, PlaceholdersResolvedAndUnresolved) {
    std::vector<std::pair<std::string, Language>> errors;
    // Collects the reports in call order, so the assertions can check how many there were as well
    // as what they said.
    const auto onError = [&](const std::string& names, Language language) { errors.emplace_back(names, language); };

    bool resolved = false;
    std::string text;
    ASSERT_TRUE(result->TryGetText("ui/greeting", Language::ENGLISH, ValuesOf({{"name", "Ann"}, {"count", "3"}}),
                                   onError, resolved, text));
    EXPECT_TRUE(resolved);
    EXPECT_EQ(text, "Hello Ann, 3 new");
    EXPECT_TRUE(errors.empty());

    // An empty array of values still runs the replacement. "Hello {name}, {count} new" loses both
    // names but keeps the characters around them, which leaves the two spaces before "new".
    ASSERT_TRUE(result->TryGetText("ui/greeting", Language::ENGLISH, ValuesOf({}), onError, resolved, text));
    EXPECT_FALSE(resolved);
    EXPECT_EQ(text, "Hello ,  new");
    // One report per text, not per placeholder: both names arrive in a single string, in the order
    // in which they stand in the text.
    EXPECT_THAT(errors, ElementsAre(Pair("name, count", Language::ENGLISH)));

    // Every language's text is filled; each one that misses a value is reported with its language.
    errors.clear();
    Result::Texts texts;
    // The flag covers the whole array. The Swedish text needs only the name and resolves, but the
    // English one also needs a count, so the result is false and only English is reported.
    ASSERT_TRUE(result->TryGetText("ui/greeting", ValuesOf({{"name", "Ann"}}), onError, resolved, texts));
    EXPECT_FALSE(resolved);
    EXPECT_EQ((*texts)[0]->Text, "Hello Ann,  new");
    EXPECT_EQ((*texts)[1]->Text, "Hej Ann");
    EXPECT_THAT(errors, ElementsAre(Pair("count", Language::ENGLISH)));

    Result::Content entry;
    errors.clear();
    // The callback may be null. The missing count is then reported to nobody, but the flag still
    // turns false.
    ASSERT_TRUE(result->TryGetTranslation("ui/greeting", ValuesOf({{"name", "Bo"}}), nullptr, resolved, entry));
    EXPECT_FALSE(resolved);
    // The filled entry keeps its link, so a caller can still tell which key it belongs to.
    EXPECT_EQ(entry->Link->Key, "ui/greeting");
    EXPECT_EQ((*entry->Text)[1]->Text, "Hej Bo");
    EXPECT_EQ(result->GetTextSafe("ui/greeting", Language::SWEDISH, ValuesOf({{"name", "Cy"}})), "Hej Cy");

    // Without values the text stays as it is.
    ASSERT_TRUE(result->TryGetText("ui/greeting", Language::ENGLISH, nullptr, onError, resolved, text));
    // The flag was false after the calls above, so this call sets it to true itself: with no
    // values given, placeholders left in the text do not count as unresolved.
    EXPECT_TRUE(resolved);
    EXPECT_EQ(text, "Hello {name}, {count} new");
    // Values make no difference to a key that is not found; the safe form still answers "".
    EXPECT_EQ(result->GetTextSafe("ui/missing", Language::ENGLISH, ValuesOf({{"name", "x"}})), "");
}

TEST_F(TranslationMapDataResultTest, EnumerationTexts) {
    // The first entry of a value wins; no entry, or an entry whose text is empty, gives the display text.
    EXPECT_EQ(result->GetTextSafe(TransactionLabel::BUY_SHOP_PASS, Language::ENGLISH), "Shop purchase");
    // The document does link this value, to "label/blank". The look-up succeeds with "", and an
    // empty text is treated like a missing one.
    EXPECT_EQ(result->GetTextSafe(TransactionLabel::REWARD_TRACK_ABORT, Language::ENGLISH),
              Enum::Services::GameAccount::TransactionLabelExtensions::ToStringFormatted(
                  TransactionLabel::REWARD_TRACK_ABORT)
                  .ToString());
    // No entry of the section has this value, so no key is set and the display text is used.
    EXPECT_EQ(result->GetTextSafe(TransactionLabel::FRIEND_MATCH, Language::ENGLISH),
              Enum::Services::GameAccount::TransactionLabelExtensions::ToStringFormatted(TransactionLabel::FRIEND_MATCH)
                  .ToString());
    // The link leads to "ui/title", and the requested language applies there as for any key, hence
    // the German text.
    EXPECT_EQ(result->GetTextSafe(RewardTrackTriggerType::PLAY_ENERGY_CARD, Language::GERMAN), "Titel");
    // A document without the section.
    EXPECT_EQ(result->GetTextSafe(TransferUpgradeFeature::ENABLE_AGE_FILTER, Language::ENGLISH),
              Enum::Services::Club::TransferUpgradeFeatureExtensions::ToStringFormatted(
                  TransferUpgradeFeature::ENABLE_AGE_FILTER)
                  .ToString());

    // A map without a translation document.
    const Result empty;
    EXPECT_EQ(empty.GetTextSafe(TransactionLabel::BUY_SHOP_PASS, Language::ENGLISH),
              Enum::Services::GameAccount::TransactionLabelExtensions::ToStringFormatted(TransactionLabel::BUY_SHOP_PASS)
                  .ToString());
    EXPECT_TRUE(empty.Prefixes().empty());
    EXPECT_TRUE(empty.Translation().empty());
}

}  // namespace
}  // namespace Config
