/*
 * Checks that challenge texts follow the current language, that placeholders are filled, and that
 * the display and id records take their values from the challenge config. The fixture sets the
 * language, which is state shared by the whole program, and offers a small translation map and a
 * challenge to read from. Tests vary the key, the language or one section of the challenge and
 * compare the resulting texts or the error raised.
 */
#include "client_data/challenge/records/challenge_display_data_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/translation/translation_manager.h"
#include "platform/errors/errors.h"
#include "testing/config/translation_samples.h"
#include "testing/player_data/player_config.h"

namespace client_data::challenge::records {
namespace {

using Language = ::Enum::Shared::TranslationLanguage;
using translation::TranslationSettings;
using test_kit::player_data::Link;

// Holds the texts and builders for the tests below and brackets each test with a language change.
class ChallengeTextsTest : public ::testing::Test {
protected:
    // The language is global, so it is set before each test and put back to NONE afterwards;
    // otherwise a test that switches it would affect the ones that run later.
    void SetUp() override { TranslationSettings::SetCurrentLanguage(Language::GERMAN); }
    void TearDown() override { TranslationSettings::SetCurrentLanguage(Language::NONE); }

    // Builds the list of key and value objects that the text lookup takes, in the order of the
    // pairs.
    static DynamicValues Values(const std::vector<std::pair<std::string, std::string>>& pairs) {
        auto values =
            std::make_shared<std::vector<std::shared_ptr<::Message::Shared::StringKeyValue>>>();
        for (const auto& pair : pairs) {
            auto value = std::make_shared<::Message::Shared::StringKeyValue>();
            value->Key = pair.first;
            value->Value = pair.second;
            values->push_back(value);
        }
        return values;
    }
    // Each call makes a new challenge, so a test can remove a section without touching another
    // test's data. LongDescription stays unset, which serves as the case of an absent link.
    static std::shared_ptr<::Config::BaseChallenge> Challenge() {
        auto challenge = std::make_shared<::Config::BaseChallenge>();
        challenge->Identifier = "blitz-1";
        challenge->Display = std::make_shared<::Config::ChallengeDisplayValues>();
        auto& display = *challenge->Display;
        display.Title = Link("title");
        display.ShortDescription = Link("short");
        display.HeaderColor = "112233";
        display.ContentColor = "445566";
        display.DisableTrophyIconTint = true;
        display.TrophyIcon = std::make_shared<::Config::AssetStorage::AssetLink>();
        display.TrophyIcon->Path = "icons/trophy";
        display.BackgroundImage = std::make_shared<::Config::AssetStorage::AssetLink>();
        display.BackgroundImage->Path = "images/blitz";
        return challenge;
    }

    // "title" exists in two languages with different placeholder formats, so the result shows
    // which entry was used: "alex" becomes "Alex" in German and stays "alex" in English.
    const TranslationMap texts = test_kit::config::TranslationMap({
        {"title", Language::ENGLISH, "Blitz {name}"},
        {"title", Language::GERMAN, "Blitz {name:capital_first}"},
        {"short", Language::GERMAN, "{hours} Stunden"},
        {"plain", Language::GERMAN, "Schlicht"},
    });
};

TEST_F(ChallengeTextsTest, TextsInTheCurrentLanguage) {
    struct Case {
        const char* name;
        std::optional<std::string> key;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"known", "plain", "Schlicht"},
        {"missing key", std::nullopt, ""},
        {"unknown key", "nowhere", ""},
        {"placeholders left unfilled", "short", "{hours} Stunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No values are passed here, so "{hours}" comes back literally.
        EXPECT_EQ(GetTranslatedText(texts, c.key), c.expected);
    }
    EXPECT_EQ(GetTranslatedText(texts, "title", Values({{"name", "alex"}})), "Blitz Alex");
    // The same map is used again: the switch takes effect with the next lookup, without rebuilding
    // anything.
    TranslationSettings::SetCurrentLanguage(Language::ENGLISH);
    EXPECT_EQ(GetTranslatedText(texts, "title", Values({{"name", "alex"}})), "Blitz alex");
    EXPECT_EQ(GetTranslatedText(nullptr, "title"), "");
}

TEST_F(ChallengeTextsTest, DisplayFromTheChallengesDisplaySection) {
    const auto challenge = Challenge();
    // The values are shared by all texts of the record: "name" is used by the title and "hours" by
    // the short description.
    const ChallengeDisplayDataContainer display(texts, challenge,
                                                Values({{"name", "max"}, {"hours", "3"}}));
    EXPECT_EQ(display.HeaderColor(), "112233");
    EXPECT_EQ(display.ContentColor(), "445566");
    EXPECT_EQ(display.Title(), "Blitz Max");
    EXPECT_EQ(display.ShortDescription(), "3 Stunden");
    EXPECT_EQ(display.LongDescription(), "");  // absent link
    EXPECT_TRUE(display.DisableTrophyIconTint());
    EXPECT_EQ(display.TrophyIcon().Path, "icons/trophy");
    EXPECT_EQ(display.BackgroundImage().Path, "images/blitz");

    // Null values do no harm in this and the next case, because the missing part raises the error
    // before any text is looked up.
    auto untitled = Challenge();
    untitled->Display->Title = nullptr;
    EXPECT_THROW(ChallengeDisplayDataContainer(texts, untitled, nullptr),
                 platform::errors::ArgumentNullError);
    auto hidden = Challenge();
    hidden->Display = nullptr;
    EXPECT_THROW(ChallengeDisplayDataContainer(texts, hidden, nullptr),
                 platform::errors::ArgumentNullError);
}

TEST_F(ChallengeTextsTest, IdRecords) {
    const ChallengeTitleDataContainer title("blitz-1", "Blitz");
    EXPECT_EQ(title.GUID(), "blitz-1");
    EXPECT_EQ(title.Title(), "Blitz");
    // Building from a challenge keeps just its identifier, so the record equals one made from the
    // bare id.
    EXPECT_EQ(ChallengeTrackerDataContainer(Challenge(), "tr-1"),
              ChallengeTrackerDataContainer("blitz-1", "tr-1"));
    EXPECT_EQ(ChallengeTrackerDataContainer("blitz-1", "tr-1").TrackerId(), "tr-1");
    // The typed empty pointer selects the constructor that takes a challenge, not the one that
    // takes an id.
    EXPECT_THROW(
        ChallengeTrackerDataContainer(std::shared_ptr<const ::Config::BaseChallenge>(), "tr-1"),
        platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace client_data::challenge::records
