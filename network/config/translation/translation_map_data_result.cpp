/*
 * Holds one fetched translation map with its documents and prefixes, and answers lookups by key
 * and language. The constructors that take data build an index over the map once; the lookups by
 * key then go through Find and, where one language is wanted, Choose. The index points into the
 * map, so the map must stay unchanged afterwards. Forms that take dynamic values fill placeholders
 * in copies and leave the held texts alone. Enum texts come from the translation document instead,
 * and the last group of functions searches lists supplied by the caller.
 */
#include "network/config/translation/translation_map_data_result.h"

#include <algorithm>

#include "network/core/dynamic_string/dynamic_string.h"

namespace Config {

namespace {

using Message::Shared::TranslationContent;
using Message::Shared::TranslationLanguageText;
using Message::Shared::TranslationLink;

// True for the empty text too. The range from tab to carriage return covers the ASCII control
// blanks; a UTF-8 no-break space (C2 A0) does not count.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// A null entry reads as NONE, so lists with gaps can be searched without a check at each step.
TranslationMapDataResult::Language LanguageOf(const TranslationMapDataResult::LanguageText& text) {
    return text ? text->Language : TranslationMapDataResult::Language::NONE;
}

std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) {
        // The separator depends on the text built so far: "a" and "b" give "a, b", while an empty
        // first name adds none.
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

// `text` with the values applied; false when a placeholder found no value, which the callback hears.
bool Apply(std::optional<std::string>& text, TranslationMapDataResult::Language language,
           const TranslationMapDataResult::DynamicValues& values,
           const TranslationMapDataResult::DynamicStringError& onError) {
    // No values or no text counts as resolved, and any placeholders stay in the text as they are.
    if (!values || !text) return true;
    std::string applied;
    std::shared_ptr<std::vector<std::string>> notFound;
    const bool resolved =
        network::core::dynamic_string::DynamicString::StringApplyDynamicValues(*text, values, applied, notFound);
    // The text is replaced even when a placeholder found no value, so the caller gets the partly
    // filled version together with false.
    text = std::move(applied);
    // One call for each text, with all its missing names joined. This relies on notFound being set
    // whenever the result is false.
    if (!resolved && onError) onError(Join(*notFound), language);
    return resolved;
}

// Values are applied to this copy because the original belongs to the held map, which other
// lookups read.
TranslationMapDataResult::LanguageText CopyOf(const TranslationMapDataResult::LanguageText& text) {
    return text ? std::make_shared<TranslationLanguageText>(*text) : nullptr;
}

}  // namespace

// Nothing to index: every lookup by key fails. TranslationMapData starts its cache with such a
// result when it has no prefixes.
TranslationMapDataResult::TranslationMapDataResult() = default;

TranslationMapDataResult::TranslationMapDataResult(Documents documents) : documents_(std::move(documents)) {
    // Needed even without a map, because it also reads the default language from the inbox
    // document.
    BuildIndex();
}

TranslationMapDataResult::TranslationMapDataResult(Documents documents, PrefixList prefixes)
    : documents_(std::move(documents)), prefixes_(std::move(prefixes)) {
    BuildIndex();
}

TranslationMapDataResult::TranslationMapDataResult(Documents documents, PrefixList prefixes, Map translation)
    : documents_(std::move(documents)), prefixes_(std::move(prefixes)), translation_(std::move(translation)) {
    BuildIndex();
}

void TranslationMapDataResult::BuildIndex() {
    // Without an inbox document the default stays unset and Choose goes straight to the first
    // text.
    if (const InboxDocument& inbox = documents_.Value1()) defaultLanguage_ = inbox->DefaultLanguage;
    index_.reserve(translation_.size());
    for (const auto& [key, content] : translation_) {
        // Null contents stay out of the index, so users of Find may dereference the content
        // unchecked.
        if (!content) continue;
        // Stores the address of the map's own element, not a copy.
        Indexed entry{&content, {}};
        // A content without a text list is still indexed: TryGetTranslation finds it, while the
        // TryGetText forms return false.
        if (content->Text) {
            entry.texts.reserve(content->Text->size());
            for (const auto& text : *content->Text) {
                // A null text still gets a slot, so slots and texts keep the same positions.
                TextSlot slot;
                if (text) {
                    slot.language = text->Language;
                    // Tells an absent text from an empty one; both would otherwise look alike in
                    // the slot.
                    slot.present = text->Text.has_value();
                    if (slot.present) slot.text = *text->Text;
                }
                entry.texts.push_back(slot);
            }
        }
        index_.emplace(key, std::move(entry));
    }
}

const TranslationMapDataResult::Indexed* TranslationMapDataResult::Find(Key key) const {
    if (!key) return nullptr;
    const auto found = index_.find(*key);
    // A blank key is refused even if the map holds one. The test comes after the lookup, so it
    // costs time only on a hit.
    if (found == index_.end() || IsBlank(*key)) return nullptr;
    return &found->second;
}

// Tries the language asked for, then the default, then the first text; among duplicates the
// earliest wins. With texts in languages 1 and 2, asking for 3 gives the second text if the
// default is 2, and the first if the default is 4 or unset.
const TranslationMapDataResult::TextSlot* TranslationMapDataResult::Choose(const Indexed& entry,
                                                                           Language language) const {
    // Guards the front() at the end, which is undefined on an empty list.
    if (entry.texts.empty()) return nullptr;
    for (const auto& slot : entry.texts)
        if (slot.language == language) return &slot;
    if (defaultLanguage_) {
        for (const auto& slot : entry.texts)
            if (slot.language == *defaultLanguage_) return &slot;
    }
    return &entry.texts.front();
}

bool TranslationMapDataResult::TryGetTranslation(Key key, Content& entry) const {
    const Indexed* found = Find(key);
    if (!found) return false;
    // The caller shares the held content here, whereas the form with values builds a new one.
    entry = *found->content;
    return true;
}

// Builds a new content from the key and the filled copies, so only the link's key and the texts
// are set by this function. On false `entry` is untouched, but allResolved has been reset to true.
bool TranslationMapDataResult::TryGetTranslation(Key key, const DynamicValues& values,
                                                 const DynamicStringError& onError, bool& allResolved,
                                                 Content& entry) const {
    Texts texts;
    if (!TryGetText(key, values, onError, allResolved, texts)) return false;
    auto content = std::make_shared<TranslationContent>();
    content->Link = std::make_shared<TranslationLink>();
    if (key) content->Link->Key = std::string(*key);
    content->Text = std::move(texts);
    entry = std::move(content);
    return true;
}

// Without values this still returns copies, with their placeholders unfilled.
bool TranslationMapDataResult::TryGetText(Key key, Texts& texts) const {
    bool allResolved = true;
    return TryGetText(key, nullptr, nullptr, allResolved, texts);
}

bool TranslationMapDataResult::TryGetText(Key key, const DynamicValues& values,
                                          const DynamicStringError& onError, bool& allResolved, Texts& texts) const {
    // Set before any early return, so a key that is not found also reports true; the return value
    // has to be checked first.
    allResolved = true;
    const Indexed* found = Find(key);
    if (!found || !(*found->content)->Text) return false;
    const auto& held = *(*found->content)->Text;
    auto copies = std::make_shared<std::vector<LanguageText>>();
    copies->reserve(held.size());
    for (const auto& text : held) {
        LanguageText copy = CopyOf(text);
        // Fills the texts of every language. If one of three lacks a value, the caller still gets
        // three copies and true, with allResolved false.
        if (copy && !Apply(copy->Text, copy->Language, values, onError)) allResolved = false;
        // Null entries are kept, so the copies match the held list position by position.
        copies->push_back(std::move(copy));
    }
    texts = std::move(copies);
    return true;
}

bool TranslationMapDataResult::TryGetText(Key key, Language language, std::string& text) const {
    const Indexed* found = Find(key);
    const TextSlot* chosen = found ? Choose(*found, language) : nullptr;
    if (!chosen) return false;
    text.assign(chosen->text);
    return true;
}

bool TranslationMapDataResult::TryGetText(Key key, Language language, const DynamicValues& values,
                                          const DynamicStringError& onError, bool& allResolved,
                                          std::string& text) const {
    allResolved = true;
    const Indexed* found = Find(key);
    const TextSlot* chosen = found ? Choose(*found, language) : nullptr;
    if (!chosen) return false;
    std::optional<std::string> applied;
    // An absent text skips the filling and comes out as an empty string, still with true.
    if (chosen->present) applied.emplace(chosen->text);
    // The callback hears the language of the chosen text, which may be a fallback rather than the
    // one asked for.
    allResolved = Apply(applied, chosen->language, values, onError);
    text = applied ? std::move(*applied) : std::string();
    return true;
}

std::string TranslationMapDataResult::GetTextSafe(Key key, Language language) const {
    std::string text;
    // The result can be ignored because `text` stays empty when nothing is found.
    TryGetText(key, language, text);
    return text;
}

std::string TranslationMapDataResult::GetTextSafe(Key key, Language language,
                                                  const DynamicValues& values,
                                                  const DynamicStringError& onError) const {
    std::string text;
    bool allResolved = true;
    // allResolved is dropped here, so onError is the caller's only notice of a placeholder without
    // a value.
    TryGetText(key, language, values, onError, allResolved, text);
    return text;
}

// Reads the translation document, not the map, so it needs no fetched entries. The lambda lets
// GetEnumTextSafe turn the value into its formatted name.
std::string TranslationMapDataResult::GetTextSafe(Enum::Services::GameAccount::TransactionLabel value,
                                                  Language language) const {
    using Extensions = Enum::Services::GameAccount::TransactionLabelExtensions;
    const auto& document = documents_.Value2();
    // A null document, Enum or section all end as nullptr. The raw pointer is only borrowed;
    // documents_ keeps its owner alive.
    const auto* section = document && document->Enum ? document->Enum->TransactionLabel.get() : nullptr;
    return GetEnumTextSafe(section ? section->TransactionLabel : nullptr, value, language,
                           [](auto v) { return Extensions::ToStringFormatted(v).ToString(); });
}

std::string TranslationMapDataResult::GetTextSafe(Enum::Services::Club::TransferUpgradeFeature value,
                                                  Language language) const {
    using Extensions = Enum::Services::Club::TransferUpgradeFeatureExtensions;
    const auto& document = documents_.Value2();
    // Follows the same path as the TransactionLabel form, through its own section.
    const auto* section = document && document->Enum ? document->Enum->TransferUpgradeFeature.get() : nullptr;
    return GetEnumTextSafe(section ? section->TransferUpgradeFeature : nullptr, value, language,
                           [](auto v) { return Extensions::ToStringFormatted(v).ToString(); });
}

std::string TranslationMapDataResult::GetTextSafe(Enum::Services::RewardTrack::RewardTrackTriggerType value,
                                                  Language language) const {
    using Extensions = Enum::Services::RewardTrack::RewardTrackTriggerTypeExtensions;
    const auto& document = documents_.Value2();
    const auto* section = document && document->Enum ? document->Enum->RewardTrackTriggerType.get() : nullptr;
    return GetEnumTextSafe(section ? section->RewardTrackTriggerType : nullptr, value, language,
                           [](auto v) { return Extensions::ToStringFormatted(v).ToString(); });
}

// Uses the inbox passed in, not documents_, so the list need not come from this map. The result
// may be null or point to a null entry, so callers check both.
const TranslationMapDataResult::LanguageText* TranslationMapDataResult::GetByLanguage(
    const common::swizzle::Swizzle<InboxDocument>& inbox, const Texts& list, Language language) {
    return GetByLanguage(inbox, list.get(), language, &LanguageOf);
}

const TranslationMapDataResult::LanguageText* TranslationMapDataResult::GetDefaultLanguage(
    const common::swizzle::Swizzle<InboxDocument>& inbox, const Texts& list) {
    return GetDefaultLanguage(inbox, list.get(), &LanguageOf);
}

std::optional<std::string> TranslationMapDataResult::GetTextByLanguage(
    const common::swizzle::Swizzle<InboxDocument>& inbox, const Texts& list, Language language) {
    const LanguageText* chosen = GetByLanguage(inbox, list, language);
    // Gives nullopt in three cases: nothing chosen, a null entry chosen, or an entry without text.
    return chosen && *chosen ? (*chosen)->Text : std::nullopt;
}

std::optional<std::string> TranslationMapDataResult::GetTextDefaultLanguage(
    const common::swizzle::Swizzle<InboxDocument>& inbox, const Texts& list) {
    const LanguageText* chosen = GetDefaultLanguage(inbox, list);
    return chosen && *chosen ? (*chosen)->Text : std::nullopt;
}

std::string TranslationMapDataResult::GetTextByLanguageSafe(const common::swizzle::Swizzle<InboxDocument>& inbox,
                                                            const Texts& list, Language language) {
    // Folds those cases into an empty string, so they can no longer be told apart from a text that
    // is really empty.
    return GetTextByLanguage(inbox, list, language).value_or(std::string());
}

std::string TranslationMapDataResult::GetTextDefaultLanguageSafe(const common::swizzle::Swizzle<InboxDocument>& inbox,
                                                                 const Texts& list) {
    return GetTextDefaultLanguage(inbox, list).value_or(std::string());
}

}  // namespace Config
