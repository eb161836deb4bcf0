/*
 * Checks the lookup order of terms, the language change event, the user's choice of language and
 * the built-in tables. Most tests give the manager small JSON tables of their own through Start,
 * and the set-up has read them by the time Start returns. The log capture and the server's
 * translation language are shared state outside the fixture, so tests clear or restore them where
 * their checks depend on it.
 */
#include "game/shell/localization/localization_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/translation/translation_manager.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/fake_device_services.h"
#include "testing/logging/log_capture.h"

namespace game::shell::localization {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LocalizationManagerTest : public test_kit::engine::EngineTest {
protected:
    // Takes the tables by value and moves them into the manager, so a caller's own vector stays as
    // it was.
    LocalizationManager& Start(std::vector<TermSource> tables) {
        return *scene.CreateObject("Managers").AddComponent<LocalizationManager>(std::move(tables));
    }

    LogCapture& log = LogCapture::Instance();
};

TEST_F(LocalizationManagerTest, TermsComeFromTheCurrentLanguageThenEnglishThenTheKey) {
    LocalizationManager& manager = Start({
        {SystemLanguage::ENGLISH, R"({"general/play": "Play", "error/reload": "Reload"})"},
        {SystemLanguage::GERMAN, R"({"general/play": "Spielen"})"},
    });
    // Drops whatever was logged before, as the warnings are compared as a complete list.
    log.Clear();
    // The order of the rows matters, because one manager serves them all and remembers its misses.
    // The German row for "general/unknown" logs a German and an English miss, so the English row
    // after it adds no line: six rows, three warnings.
    const struct {
        SystemLanguage language;
        const char* key;
        const char* text;
    } cases[] = {
        {SystemLanguage::ENGLISH, "general/play", "Play"},
        {SystemLanguage::GERMAN, "general/play", "Spielen"},
        {SystemLanguage::GERMAN, "error/reload", "Reload"},
        {SystemLanguage::GERMAN, "general/unknown", "general/unknown"},
        {SystemLanguage::ENGLISH, "general/unknown", "general/unknown"},
        // No table of its own: English, without a warning of its own.
        {SystemLanguage::FRENCH, "general/play", "Play"},
    };
    for (const auto& c : cases) {
        manager.SetCurrentLanguage(c.language);
        EXPECT_EQ(manager.GetTerm(c.key), c.text) << c.key;
    }
    // Each miss once, whatever the lookups after it.
    EXPECT_THAT(log.At(LogLevel::WARNING),
                ElementsAre("Localization - No German term for \"error/reload\"",
                            "Localization - No German term for \"general/unknown\"",
                            "Localization - No English term for \"general/unknown\""));
}

TEST_F(LocalizationManagerTest, ChangingTheLanguageRaisesTheEventOnce) {
    LocalizationManager& manager = Start({{SystemLanguage::ENGLISH, R"({"a": "A"})"}});
    EXPECT_EQ(manager.CurrentLanguage(), SystemLanguage::ENGLISH);
    int raised = 0;
    manager.OnLanguageChanged.Subscribe([&] { ++raised; });
    // English is current from the start, so this is no change and raises nothing.
    manager.SetCurrentLanguage(SystemLanguage::ENGLISH);
    EXPECT_EQ(raised, 0);
    // German has no table here and still becomes current; only its texts would come from English.
    manager.SetCurrentLanguage(SystemLanguage::GERMAN);
    manager.SetCurrentLanguage(SystemLanguage::GERMAN);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(manager.CurrentLanguage(), SystemLanguage::GERMAN);
}

TEST_F(LocalizationManagerTest, SetLanguageSetsTheInterfaceAndServerLanguagesAndRemembersTheChoice) {
    using client_data::translation::TranslationSettings;
    using framework::core::identifiers::PreferenceIdentifiers;
    using services::preferences::PreferenceUtilities;
    using Translation = Enum::Shared::TranslationLanguage;
    // Each row gives the language chosen, the one then current, the server's language and the name
    // stored. In the last two rows the stored name follows the fallback, not the choice.
    const struct {
        SystemLanguage chosen;
        SystemLanguage shown;
        Translation translation;
        const char* stored;
    } cases[] = {
        {SystemLanguage::GERMAN, SystemLanguage::GERMAN, Translation::GERMAN, "German"},
        {SystemLanguage::TURKISH, SystemLanguage::TURKISH, Translation::TURKISH, "Turkish"},
        // Not offered: English.
        {SystemLanguage::DUTCH, SystemLanguage::ENGLISH, Translation::ENGLISH, "English"},
        {SystemLanguage::UNKNOWN, SystemLanguage::ENGLISH, Translation::ENGLISH, "English"},
    };
    LocalizationManager& manager = Start({{SystemLanguage::ENGLISH, R"({"a": "A"})"}});
    for (const auto& c : cases) {
        // A new store and recorder for each row, so neither a preference nor a refresh from the
        // row before can satisfy the checks.
        test_kit::engine::ScopedPreferenceStore store;
        services::analytics::AnalyticsRecorder analytics;
        // From another language, so that the change is seen.
        manager.SetCurrentLanguage(SystemLanguage::SWEDISH);
        // No row expects NONE, so a matching value below must come from SetLanguage.
        TranslationSettings::SetCurrentLanguage(Translation::NONE);
        // Read inside the handler to prove the order: the server's language is already set when
        // the event is raised. It stays NONE, and the row fails, if the event never comes.
        Translation translationAtChange = Translation::NONE;
        const auto subscription = manager.OnLanguageChanged.Subscribe(
            [&] { translationAtChange = TranslationSettings::CurrentLanguage(); });

        manager.SetLanguage(c.chosen);
        // Names the chosen language in a failure message, as the last two rows expect the same
        // results.
        const std::string label(engine::LanguageName(c.chosen));
        EXPECT_EQ(manager.CurrentLanguage(), c.shown) << label;
        EXPECT_EQ(TranslationSettings::CurrentLanguage(), c.translation) << label;
        EXPECT_EQ(translationAtChange, c.translation) << label;
        EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SELECTED_LANGUAGE()), c.stored) << label;
        EXPECT_THAT(analytics.RefreshedUserProperties(), ElementsAre("prop_Language")) << label;
        // The handler refers to a local of this row and the manager outlives the row, so it has to
        // go before the next change of language.
        manager.OnLanguageChanged.Unsubscribe(subscription);
    }
    // The setting is static and would otherwise carry the last row's English into later tests.
    TranslationSettings::SetCurrentLanguage(Translation::NONE);
}

TEST_F(LocalizationManagerTest, WithoutAnInstanceTheKeyIsShown) {
    EXPECT_EQ(LocalizationManager::Term("general/play"), "general/play");
    // The returned reference is not needed: Term finds the manager through its instance.
    Start({{SystemLanguage::ENGLISH, R"({"general/play": "Play"})"}});
    EXPECT_EQ(LocalizationManager::Term("general/play"), "Play");
}

TEST_F(LocalizationManagerTest, TheBuiltInTablesStartWithAnEnglishTableInPlainEnglish) {
    const std::vector<TermSource>& tables = BuiltInTermTables();
    // Stops the test here if there are no tables, since front() on an empty vector is undefined.
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables.front().language, SystemLanguage::ENGLISH);
    LocalizationManager& manager = Start(tables);
    EXPECT_EQ(manager.GetTerm("error/reload"), "Reload");
    // A table that cannot be read logs an ERROR and a missing term a WARNING, so an empty list
    // covers both the parsing of every built-in table and the lookup above.
    EXPECT_THAT(log.AtLeast(LogLevel::WARNING), IsEmpty());
}

}  // namespace
}  // namespace game::shell::localization
