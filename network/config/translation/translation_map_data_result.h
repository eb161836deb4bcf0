#pragma once
// One fetched translation map: the texts by key, the prefixes they were fetched for, and the inbox
// and translation documents of the fetch. Built once and never changed, so any number of threads
// read it without a lock.
//
// Looking up a text for a language: the first text of that language; else the first of the inbox
// document's default language; else the first text at all. Texts may carry placeholders, filled
// from named values; names that find no value are filled by nothing and reported to an optional
// callback together with the text's language.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/translation_document.h"
#include "network/config/values/shared_values.h"
#include "network/config/translation/translation_prefixes.h"
#include "network/core/enums/club.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/reward_track.h"
#include "network/core/enums/shared.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"

namespace Config {

class TranslationMapDataResult : public network::core::message::NetworkDatabaseResponse {
public:
    using Language = Enum::Shared::TranslationLanguage;
    // A translation key; none is a key that finds nothing.
    using Key = std::optional<std::string_view>;
    using Content = std::shared_ptr<const Message::Shared::TranslationContent>;
    using LanguageText = std::shared_ptr<Message::Shared::TranslationLanguageText>;
    using Texts = common::reflection::Array<LanguageText>;
    using DynamicValues = common::reflection::Array<std::shared_ptr<Message::Shared::StringKeyValue>>;
    using InboxDocument = std::shared_ptr<const InboxConfig>;
    using TranslationDocument = std::shared_ptr<const TranslationConfig>;
    using Documents = common::swizzle::Swizzle<InboxDocument, TranslationDocument>;
    // Told of each text with unresolved placeholders: their names joined by ", ", and its language.
    using DynamicStringError = std::function<void(const std::string& names, Language language)>;

    // Not noexcept on purpose: libstdc++ then keeps each node's hash, so a look-up compares hashes
    // before keys and never rehashes a neighbour's key to find the bucket's end.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Content, KeyHash, std::equal_to<>>;

    TranslationMapDataResult();
    explicit TranslationMapDataResult(Documents documents);
    TranslationMapDataResult(Documents documents, PrefixList prefixes);
    TranslationMapDataResult(Documents documents, PrefixList prefixes, Map translation);

    const Documents& Configs() const { return documents_; }
    const PrefixList& Prefixes() const { return prefixes_; }
    const Map& Translation() const { return translation_; }

    // False for a missing, empty or white-space key and a key the map does not hold.
    bool TryGetTranslation(Key key, Content& entry) const;
    // A new entry of this key whose texts have the values applied (see TryGetText).
    bool TryGetTranslation(Key key, const DynamicValues& values,
                           const DynamicStringError& onError, bool& allResolved, Content& entry) const;

    // New copies of the key's texts, same languages and order; found only when the entry has texts.
    bool TryGetText(Key key, Texts& texts) const;
    bool TryGetText(Key key, const DynamicValues& values,
                    const DynamicStringError& onError, bool& allResolved, Texts& texts) const;
    // The text chosen for the language; found only when a text is chosen.
    bool TryGetText(Key key, Language language, std::string& text) const;
    bool TryGetText(Key key, Language language, const DynamicValues& values,
                    const DynamicStringError& onError, bool& allResolved, std::string& text) const;

    // The text of TryGetText, or "" when there is none.
    std::string GetTextSafe(Key key, Language language) const;
    std::string GetTextSafe(Key key, Language language, const DynamicValues& values,
                            const DynamicStringError& onError = nullptr) const;

    // The texts the translation document names for enumeration values; the value's display text
    // when it names none (or the map has no translation document).
    std::string GetTextSafe(Enum::Services::GameAccount::TransactionLabel value, Language language) const;
    std::string GetTextSafe(Enum::Services::Club::TransferUpgradeFeature value, Language language) const;
    std::string GetTextSafe(Enum::Services::RewardTrack::RewardTrackTriggerType value, Language language) const;

    // The text of the first entry (a pair of value and translation link) of `value`, else
    // defaultText(value).
    template <class TEntry, class TEnum, class TDefault>
    std::string GetEnumTextSafe(const common::reflection::Array<std::shared_ptr<TEntry>>& entries, TEnum value,
                                Language language, const TDefault& defaultText) const {
        Key key;
        if (entries) {
            for (const auto& entry : *entries) {
                if (!entry || (*entry).*TEntry::kPairFirst != value) continue;
                if (const auto& link = (*entry).*TEntry::kPairSecond) key = link->Key;
                break;
            }
        }
        std::string text = GetTextSafe(key, language);
        if (text.empty()) return std::string(defaultText(value));
        return text;
    }

    // The language choice over any elements, given how to read an element's language. The inbox
    // document supplies the default language; without one that step finds nothing.
    template <class T, class TLanguageOf>
    static const T* GetByLanguage(const common::swizzle::Swizzle<InboxDocument>& inbox, const std::vector<T>* list,
                                  Language language, const TLanguageOf& languageOf) {
        if (!list) return nullptr;
        for (const auto& element : *list)
            if (languageOf(element) == language) return &element;
        return GetDefaultLanguage(inbox, list, languageOf);
    }
    template <class T, class TLanguageOf>
    static const T* GetDefaultLanguage(const common::swizzle::Swizzle<InboxDocument>& inbox,
                                       const std::vector<T>* list, const TLanguageOf& languageOf) {
        if (!list || list->empty()) return nullptr;
        if (const InboxDocument& document = inbox.Value1()) {
            for (const auto& element : *list)
                if (languageOf(element) == document->DefaultLanguage) return &element;
        }
        return &list->front();
    }
    static const LanguageText* GetByLanguage(const common::swizzle::Swizzle<InboxDocument>& inbox,
                                             const Texts& list, Language language);
    static const LanguageText* GetDefaultLanguage(const common::swizzle::Swizzle<InboxDocument>& inbox,
                                                  const Texts& list);

    // The chosen text (none when nothing is chosen), and the same as "" when absent.
    static std::optional<std::string> GetTextByLanguage(const common::swizzle::Swizzle<InboxDocument>& inbox,
                                                        const Texts& list, Language language);
    static std::optional<std::string> GetTextDefaultLanguage(const common::swizzle::Swizzle<InboxDocument>& inbox,
                                                             const Texts& list);
    static std::string GetTextByLanguageSafe(const common::swizzle::Swizzle<InboxDocument>& inbox, const Texts& list,
                                             Language language);
    static std::string GetTextDefaultLanguageSafe(const common::swizzle::Swizzle<InboxDocument>& inbox,
                                                  const Texts& list);

private:
    // A text of an entry as the language look-ups read it, pointing into the held entry.
    struct TextSlot {
        Language language = Language::NONE;
        bool present = false;
        std::string_view text;
    };
    // What a look-up needs of an entry, one step from the key.
    struct Indexed {
        const Content* content = nullptr;
        std::vector<TextSlot> texts;
    };
    using Index = std::unordered_map<std::string_view, Indexed, KeyHash, std::equal_to<>>;

    void BuildIndex();
    // The indexed entry of a key that is not blank, or null.
    const Indexed* Find(Key key) const;
    // The slot the language choice picks, or null.
    const TextSlot* Choose(const Indexed& entry, Language language) const;

    Documents documents_;
    PrefixList prefixes_;
    Map translation_;
    Index index_;
    std::optional<Language> defaultLanguage_;  // of the inbox document
};

}  // namespace Config
