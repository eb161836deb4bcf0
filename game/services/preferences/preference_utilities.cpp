/*
 * Maps typed preference values onto the few forms the stores can hold. Booleans, 32-bit integers
 * and floats go straight to the preference store. The other types become text and pass through
 * ReadText and WriteText, which pick the secure or the preference store by key name. Numbers and
 * collections add a parsing step on top, and an absent value is carried up as an empty optional or
 * false, so that the public overload applies the caller's default.
 */
#include "game/services/preferences/preference_utilities.h"

#include <optional>
#include <utility>

#include "common/logging/logger.h"
#include "engine/preferences/preference_store.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"
#include "platform/text/number_text.h"

namespace game::services::preferences {

namespace {

using common::logging::Logger;
using engine::CurrentPreferenceStore;
using engine::CurrentSecureStore;

// Compares the key's text, so the choice of store depends on the name alone. The boolean, 32-bit
// integer and float overloads do not ask this function, so a key meant for the secure store has to
// hold one of the types stored as text.
bool IsSecure(const std::string& name) { return name == PreferenceIdentifiers::LOGIN_TOKEN().Identifier(); }

// Texts go to the secure store for its keys, to the preference store for
// every other key.
std::optional<std::string> ReadText(const std::string& name) {
    if (IsSecure(name)) return CurrentSecureStore()->Get(name);
    const auto store = CurrentPreferenceStore();
    // Asked first so that an absent key differs from a stored empty text: the first yields the
    // caller's default, the second is returned as it is.
    if (!store->HasKey(name)) return std::nullopt;
    return store->GetString(name);
}

void WriteText(const std::string& name, std::string_view text) {
    if (IsSecure(name)) {
        CurrentSecureStore()->Set(name, text);
    } else {
        CurrentPreferenceStore()->SetString(name, text);
    }
}

void WarnWrongShape(const std::string& name, std::string_view expected) {
    // Names the key and the expected shape but not the stored value, which keeps the content out
    // of the log.
    Logger::LogWarning("Preferences - The value stored under \"{0}\" is not {1}; the default is used", name,
                       expected);
}

// The stored 64-bit number of `name`; none when nothing is stored, and none
// with a warning when what is stored is not one.
std::optional<std::int64_t> ReadNumber(const std::string& name, std::string_view expected) {
    const std::optional<std::string> text = ReadText(name);
    if (!text) return std::nullopt;
    const std::optional<std::int64_t> number = platform::text::ParseNumber<std::int64_t>(*text);
    if (!number) WarnWrongShape(name, expected);
    return number;
}

// An element ending in "|-" could not be read back either: with the
// separator after it, the split finds "|-|" two characters early.
void RefuseSeparator(const std::string& name, std::string_view element) {
    constexpr std::string_view SEPARATOR = PreferenceUtilities::LIST_SEPARATOR;
    // Take the element "a|-": followed by the separator it is stored as "a|-|-|", and the split
    // finds "|-|" at index 1, giving "a" and "-|" instead. A single trailing "|" is harmless,
    // since "a||-|" still splits at index 2 into "a|".
    if (element.find(SEPARATOR) == std::string_view::npos &&
        !element.ends_with(SEPARATOR.substr(0, SEPARATOR.size() - 1))) {
        return;
    }
    throw platform::errors::ArgumentError(platform::text::Format(
        "An element of the preference \"{0}\" contains or runs into the list separator \"{1}\" and could not be "
        "read back",
        name, SEPARATOR));
}

template <class C>
void WriteElements(const std::string& name, const C& elements) {
    // A pass of its own, before anything is built or written, so one bad element leaves the stored
    // value as it was.
    for (const std::string& element : elements) RefuseSeparator(name, element);
    std::string text;
    for (const std::string& element : elements) {
        text += element;
        // The separator also follows the last element, and an empty collection becomes an empty
        // text.
        text += PreferenceUtilities::LIST_SEPARATOR;
    }
    WriteText(name, text);
}

// Calls `add` with each non-empty piece of the stored text; false when
// nothing is stored.
template <class F>
bool ReadElements(const std::string& name, F&& add) {
    const std::optional<std::string> text = ReadText(name);
    if (!text) return false;
    const std::string_view rest = *text;
    std::size_t start = 0;
    // With "x|-||-|y|-|", the first search ends at 1 and adds "x"; the next starts and ends at 4,
    // an empty piece that is skipped; the last runs from 7 to 8 and adds "y". The start is then
    // 11, the text's length, and the loop ends.
    while (start < rest.size()) {
        std::size_t end = rest.find(PreferenceUtilities::LIST_SEPARATOR, start);
        // A text without a closing separator still yields its last piece.
        if (end == std::string_view::npos) end = rest.size();
        if (end > start) add(std::string(rest.substr(start, end - start)));
        start = end + PreferenceUtilities::LIST_SEPARATOR.size();
    }
    return true;
}

}  // namespace

bool PreferenceUtilities::GetPreference(const CustomIdentifier<bool>& key, bool defaultValue) {
    // Any stored number other than 0 reads as true; the default is turned into the same 1 or 0
    // form to pass through the integer read.
    return CurrentPreferenceStore()->GetInt(key.Identifier(), defaultValue ? 1 : 0) != 0;
}

std::int32_t PreferenceUtilities::GetPreference(const CustomIdentifier<std::int32_t>& key,
                                                std::int32_t defaultValue) {
    return CurrentPreferenceStore()->GetInt(key.Identifier(), defaultValue);
}

std::int64_t PreferenceUtilities::GetPreference(const CustomIdentifier<std::int64_t>& key,
                                                std::int64_t defaultValue) {
    return ReadNumber(key.Identifier(), "a 64-bit integer").value_or(defaultValue);
}

float PreferenceUtilities::GetPreference(const CustomIdentifier<float>& key, float defaultValue) {
    return CurrentPreferenceStore()->GetFloat(key.Identifier(), defaultValue);
}

std::string PreferenceUtilities::GetPreference(const CustomIdentifier<std::string>& key,
                                               std::string_view defaultValue) {
    std::optional<std::string> text = ReadText(key.Identifier());
    return text ? std::move(*text) : std::string(defaultValue);
}

PreferenceUtilities::Date PreferenceUtilities::GetPreference(const CustomIdentifier<Date>& key, Date defaultValue) {
    const std::string& name = key.Identifier();
    const std::optional<std::int64_t> ticks = ReadNumber(name, "a date");
    if (!ticks) return defaultValue;
    // Checked before a Date is built from the number; both limits themselves are accepted. Text
    // that is not a number was already reported by ReadNumber and left above, so a bad value is
    // warned about once.
    if (*ticks < Date::kMinTicks || *ticks > Date::kMaxTicks) {
        WarnWrongShape(name, "a date");
        return defaultValue;
    }
    return Date(*ticks, platform::time::DateTimeKind::Unspecified);
}

PreferenceUtilities::TextList PreferenceUtilities::GetPreference(const CustomIdentifier<TextList>& key,
                                                                 TextList defaultValue) {
    TextList elements;
    // False means that nothing was stored. A stored text without elements returns true, so the
    // caller gets an empty list and not the default.
    if (!ReadElements(key.Identifier(), [&](std::string element) { elements.push_back(std::move(element)); })) {
        return defaultValue;
    }
    return elements;
}

PreferenceUtilities::TextSet PreferenceUtilities::GetPreference(const CustomIdentifier<TextSet>& key,
                                                                TextSet defaultValue) {
    TextSet elements;
    if (!ReadElements(key.Identifier(), [&](std::string element) { elements.insert(std::move(element)); })) {
        return defaultValue;
    }
    return elements;
}

void PreferenceUtilities::SetPreference(const CustomIdentifier<bool>& key, bool value) {
    CurrentPreferenceStore()->SetInt(key.Identifier(), value ? 1 : 0);
}

void PreferenceUtilities::SetPreference(const CustomIdentifier<std::int32_t>& key, std::int32_t value) {
    CurrentPreferenceStore()->SetInt(key.Identifier(), value);
}

void PreferenceUtilities::SetPreference(const CustomIdentifier<std::int64_t>& key, std::int64_t value) {
    WriteText(key.Identifier(), platform::text::FormatInteger(value));
}

void PreferenceUtilities::SetPreference(const CustomIdentifier<float>& key, float value) {
    CurrentPreferenceStore()->SetFloat(key.Identifier(), value);
}

void PreferenceUtilities::SetPreference(const CustomIdentifier<std::string>& key, std::string_view value) {
    WriteText(key.Identifier(), value);
}

void PreferenceUtilities::SetPreference(const CustomIdentifier<Date>& key, Date value) {
    // Only the ticks are written, so the date's kind is lost, and the read marks it as
    // unspecified.
    WriteText(key.Identifier(), platform::text::FormatInteger(value.Ticks()));
}

void PreferenceUtilities::SetPreference(const CustomIdentifier<TextList>& key, const TextList& value) {
    WriteElements(key.Identifier(), value);
}

void PreferenceUtilities::SetPreference(const CustomIdentifier<TextSet>& key, const TextSet& value) {
    WriteElements(key.Identifier(), value);
}

void PreferenceUtilities::AddElementToPreference(const CustomIdentifier<TextList>& key, std::string_view element) {
    // Raises before the stored list is read. What follows rewrites the whole list: each addition
    // reads, splits, joins and stores all its elements again.
    RefuseSeparator(key.Identifier(), element);
    TextList elements = GetPreference(key);
    elements.emplace_back(element);
    SetPreference(key, elements);
}

void PreferenceUtilities::AddElementToPreference(const CustomIdentifier<TextSet>& key, std::string_view element) {
    RefuseSeparator(key.Identifier(), element);
    TextSet elements = GetPreference(key);
    elements.emplace(element);
    SetPreference(key, elements);
}

void PreferenceUtilities::RemovePreference(const CustomIdentifier<>& key) {
    const std::string& name = key.Identifier();
    // Has to make the same choice of store as WriteText, or the value would stay behind in the
    // other one.
    if (IsSecure(name)) {
        CurrentSecureStore()->Delete(name);
    } else {
        CurrentPreferenceStore()->DeleteKey(name);
    }
}

bool PreferenceUtilities::IsPreferenceInitiated(const CustomIdentifier<>& key) {
    const std::string& name = key.Identifier();
    if (IsSecure(name)) return CurrentSecureStore()->Get(name).has_value();
    return CurrentPreferenceStore()->HasKey(name);
}

bool PreferenceUtilities::SingleTriggerPreference(const CustomIdentifier<bool>& key) {
    // Tests for presence, not for the value, so a stored false also counts as fired.
    // RemovePreference on the key arms the trigger again.
    if (IsPreferenceInitiated(key)) return false;
    SetPreference(key, true);
    return true;
}

}  // namespace game::services::preferences
