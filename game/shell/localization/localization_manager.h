#pragma once
// LocalizationManager: the texts of the interface's term keys
// ("error/reload") in the current language. A SceneSingleton of the base
// scene's managers; its set-up reads the term tables, by default those the
// client ships (game/assets/localization, one JSON object of key and text
// per language, English first).
//
// A term missing from the current language falls back to English, one
// missing from English too shows the key itself; each miss is logged once
// at WARNING. Texts are looked up at display time, so a view that shows one
// subscribes to OnLanguageChanged and applies its terms again.
//
// Main thread only, like every manager.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "engine/device/device_info.h"

namespace game::shell::localization {

using engine::SystemLanguage;

// One language's table as JSON text: an object of term keys and texts.
struct TermSource {
    SystemLanguage language = SystemLanguage::ENGLISH;
    std::string json;
};

// The tables the build embeds from game/assets/localization, English first.
const std::vector<TermSource>& BuiltInTermTables();

class LocalizationManager final : public framework::core::singleton::SceneSingleton<LocalizationManager> {
public:
    // Over the built-in tables.
    LocalizationManager() : LocalizationManager(BuiltInTermTables()) {}
    explicit LocalizationManager(std::vector<TermSource> tables) : sources_(std::move(tables)) {}

    // Raised after the current language has changed.
    framework::core::events::BaseEventHandler<> OnLanguageChanged;

    SystemLanguage CurrentLanguage() const noexcept { return language_; }
    // Makes `language` current (a language without a table shows English);
    // raises OnLanguageChanged when it differs from the current one.
    void SetCurrentLanguage(SystemLanguage language);
    // The user's choice of language: one the client does not offer becomes
    // English. Sets the server's translation language to match before the
    // interface changes, remembers the choice under "selected_language" (by
    // the language's name) and refreshes the language's analytics property.
    void SetLanguage(SystemLanguage systemLanguage);

    // The text of `key` in the current language (see above).
    std::string GetTerm(std::string_view key) const;
    // The instance's text of `key`; the key itself without an instance.
    static std::string Term(std::string_view key);

protected:
    void Initiated() override;

private:
    using Table = std::unordered_map<std::string, std::string>;

    const std::string* Find(SystemLanguage language, std::string_view key) const;
    void WarnOnce(SystemLanguage language, std::string_view key) const;

    std::vector<TermSource> sources_;
    std::map<SystemLanguage, Table> tables_;
    SystemLanguage language_ = SystemLanguage::ENGLISH;
    mutable std::set<std::pair<SystemLanguage, std::string>> warned_;
};

}  // namespace game::shell::localization
