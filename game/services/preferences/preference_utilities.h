#pragma once
// Typed reads and writes of the keys of PreferenceIdentifiers in the bound
// preference store (engine::CurrentPreferenceStore); the key
// "login_token" goes to the bound secure store instead, and never to the
// preference file.
//
// Stored forms (files already on devices rely on them):
//   bool, 32-bit integer   the store's integer (a bool as 1 or 0)
//   float, text            the store's own
//   64-bit integer, date   decimal text; a date as its tick count, read back
//                          with an unspecified kind
//   list, set of texts     one text, each element followed by "|-|"; read
//                          back by splitting at "|-|" and dropping the empty
//                          pieces (so an empty element does not come back)
// A missing key reads as the caller's default, which is empty for the lists
// and sets. A stored value of the wrong shape (a date that is not a number)
// reads as the default too, with one WARNING naming the key.
//
// An element that contains "|-|", or ends in "|-" (the separator after it
// would be found two characters early), could not be read back: setting or
// adding one raises ArgumentError naming the key, and nothing is stored.
//
// Main thread only, like the managers that call it.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/framework/core/identifiers/custom_identifier.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "platform/time/date_time.h"

namespace game::services::preferences {

using framework::core::identifiers::CustomIdentifier;
using framework::core::identifiers::PreferenceIdentifiers;

class PreferenceUtilities {
public:
    using TextList = PreferenceIdentifiers::TextList;
    using TextSet = PreferenceIdentifiers::TextSet;
    using Date = PreferenceIdentifiers::Date;

    static constexpr std::string_view LIST_SEPARATOR = "|-|";

    PreferenceUtilities() = delete;

    static bool GetPreference(const CustomIdentifier<bool>& key, bool defaultValue = false);
    static std::int32_t GetPreference(const CustomIdentifier<std::int32_t>& key, std::int32_t defaultValue = 0);
    static std::int64_t GetPreference(const CustomIdentifier<std::int64_t>& key, std::int64_t defaultValue = 0);
    static float GetPreference(const CustomIdentifier<float>& key, float defaultValue = 0.0F);
    static std::string GetPreference(const CustomIdentifier<std::string>& key, std::string_view defaultValue = {});
    static Date GetPreference(const CustomIdentifier<Date>& key, Date defaultValue = Date());
    static TextList GetPreference(const CustomIdentifier<TextList>& key, TextList defaultValue = {});
    static TextSet GetPreference(const CustomIdentifier<TextSet>& key, TextSet defaultValue = {});

    static void SetPreference(const CustomIdentifier<bool>& key, bool value);
    static void SetPreference(const CustomIdentifier<std::int32_t>& key, std::int32_t value);
    static void SetPreference(const CustomIdentifier<std::int64_t>& key, std::int64_t value);
    static void SetPreference(const CustomIdentifier<float>& key, float value);
    static void SetPreference(const CustomIdentifier<std::string>& key, std::string_view value);
    static void SetPreference(const CustomIdentifier<Date>& key, Date value);
    static void SetPreference(const CustomIdentifier<TextList>& key, const TextList& value);
    static void SetPreference(const CustomIdentifier<TextSet>& key, const TextSet& value);

    // Appends to the stored list / adds to the stored set.
    static void AddElementToPreference(const CustomIdentifier<TextList>& key, std::string_view element);
    static void AddElementToPreference(const CustomIdentifier<TextSet>& key, std::string_view element);

    static void RemovePreference(const CustomIdentifier<>& key);
    // Whether anything is stored under the key.
    static bool IsPreferenceInitiated(const CustomIdentifier<>& key);

    // True only the first time on this device: then it stores that the
    // trigger fired.
    static bool SingleTriggerPreference(const CustomIdentifier<bool>& key);
};

}  // namespace game::services::preferences
