/*
 * Holds the term texts in one table per language and answers lookups from them. Initiated fills
 * the tables once from the JSON sources; after that only the current language and the record of
 * logged misses change. SetLanguage settles which language is offered and passes it to
 * SetCurrentLanguage, which raises the change event. GetTerm reads through Find and logs through
 * WarnOnce.
 */
#include "game/shell/localization/localization_manager.h"

#include <exception>

#include "client_data/translation/translation_manager.h"
#include "common/json/json_tokenizer.h"
#include "common/logging/logger.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/utilities/enums/enum_utilities.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"

namespace game::shell::localization {

namespace {

using common::logging::Logger;

// Used for the log lines and for the stored preference alike, so another spelling here would also
// change what is stored.
std::string LanguageText(SystemLanguage language) {
    return std::string(engine::LanguageName(language));
}

}  // namespace

void LocalizationManager::Initiated() {
    for (const TermSource& source : sources_) {
        // Caught per source: one unreadable table is logged and the others still load.
        try {
            const common::json::DeserializationTree tree = common::json::DeserializationObject::Create(source.json);
            // Created only after the parse succeeded. A language whose only source is broken
            // therefore has no table and shows English without warnings, while an empty object
            // still makes a table whose misses are logged.
            Table& table = tables_[source.language];
            for (const common::json::NodeValue& object : tree.Objects()) {
                for (const common::json::Member& member : object.object->Members) {
                    if (member.Value.kind != common::json::NodeValue::Kind::Text) continue;
                    // A key given twice keeps its last text. Both strings are copied, as the tree
                    // lives only for this pass of the loop.
                    table.insert_or_assign(std::string(member.Name), std::string(member.Value.text));
                }
            }
        } catch (const std::exception& error) {
            Logger::LogError("Localization - The {0} terms cannot be read: {1}", LanguageText(source.language),
                             std::string(error.what()));
        }
    }
    // The texts are read; the sources are no longer needed.
    sources_.clear();
    sources_.shrink_to_fit();
}

void LocalizationManager::SetCurrentLanguage(SystemLanguage language) {
    if (language == language_) return;
    // Set before the event, so handlers that look up terms already get the new language.
    language_ = language;
    OnLanguageChanged.Trigger();
}

void LocalizationManager::SetLanguage(SystemLanguage systemLanguage) {
    using framework::core::identifiers::AnalyticsIdentifiers;
    using framework::core::identifiers::PreferenceIdentifiers;
    using framework::utilities::enums::EnumUtilities;
    // The client offers the languages the server translates into.
    const bool offered = EnumUtilities::GetTranslationLanguage(systemLanguage) != EnumUtilities::TranslationLanguage::NONE;
    const SystemLanguage language = offered ? systemLanguage : SystemLanguage::ENGLISH;
    // Views that refresh on the change may fetch server texts: the server's
    // language is set first.
    client_data::translation::TranslationSettings::SetCurrentLanguage(EnumUtilities::GetTranslationLanguage(language));
    // Raises nothing if the language stays the same; the preference and the analytics property
    // below are updated even then.
    SetCurrentLanguage(language);
    // Stores the language settled on, not the one asked for: a choice of Dutch is kept as
    // "English".
    services::preferences::PreferenceUtilities::SetPreference(PreferenceIdentifiers::SELECTED_LANGUAGE(),
                                                              LanguageText(language));
    services::analytics::AnalyticsManager::RefreshUserProperties({AnalyticsIdentifiers::UserProperties::LANGUAGE()});
}

// Null means no such term, which keeps a term with an empty text apart from a missing one. The
// pointer leads into the table, so it holds only while the tables are unchanged.
const std::string* LocalizationManager::Find(SystemLanguage language, std::string_view key) const {
    const auto table = tables_.find(language);
    if (table == tables_.end()) return nullptr;
    const auto term = table->second.find(std::string(key));
    return term != table->second.end() ? &term->second : nullptr;
}

void LocalizationManager::WarnOnce(SystemLanguage language, std::string_view key) const {
    // The pair is the key: a term missing in German and in English is logged once for each.
    if (!warned_.emplace(language, std::string(key)).second) return;
    Logger::LogWarning("Localization - No {0} term for \"{1}\"", LanguageText(language), std::string(key));
}

std::string LocalizationManager::GetTerm(std::string_view key) const {
    if (const std::string* text = Find(language_, key)) return *text;
    // A language without a table of its own shows English without a word.
    if (language_ != SystemLanguage::ENGLISH && tables_.contains(language_)) WarnOnce(language_, key);
    // For English the second lookup would only repeat the first.
    if (language_ != SystemLanguage::ENGLISH) {
        if (const std::string* text = Find(SystemLanguage::ENGLISH, key)) return *text;
    }
    WarnOnce(SystemLanguage::ENGLISH, key);
    return std::string(key);
}

std::string LocalizationManager::Term(std::string_view key) {
    const auto instance = Instance();
    return instance ? instance->GetTerm(key) : std::string(key);
}

}  // namespace game::shell::localization
