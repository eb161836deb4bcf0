/*
 * Turns the display section of a challenge into finished texts, colours and image links. Texts go
 * through GetTranslatedText, which reads the current language at the moment of the call, so a
 * record keeps the language it was built in. Required parts pass through Present, which throws
 * when they are missing; optional links pass through KeyOfLink, which turns a missing link into a
 * missing key.
 */
#include "client_data/challenge/records/challenge_display_data_container.h"

#include <utility>

#include "client_data/translation/translation_manager.h"
#include "platform/errors/errors.h"

namespace client_data::challenge::records {

namespace {

::Config::TranslationMapDataResult::Key KeyOf(const std::optional<std::string>& key) {
    return key ? ::Config::TranslationMapDataResult::Key(*key) : std::nullopt;
}

// The result refers into the object that the pointer owns, so the caller has to keep that object
// alive while using it.
template <class T>
const T& Present(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value)
        throw platform::errors::MakeArgumentNullError(name);
    return *value;
}

// A missing link and a link without a key look the same to the caller.
std::optional<std::string> KeyOfLink(
    const std::shared_ptr<::Config::Shared::TranslationLink>& link) {
    return link ? link->Key : std::nullopt;
}

}  // namespace

std::string GetTranslatedText(const TranslationMap& translations,
                              const std::optional<std::string>& key) {
    if (!translations)
        return {};
    return translations->GetTextSafe(KeyOf(key),
                                     translation::TranslationSettings::CurrentLanguage());
}

std::string GetTranslatedText(const TranslationMap& translations,
                              const std::optional<std::string>& key, const DynamicValues& values) {
    if (!translations)
        return {};
    return translations->GetTextSafe(KeyOf(key),
                                     translation::TranslationSettings::CurrentLanguage(), values);
}

ChallengeDisplayDataContainer::ChallengeDisplayDataContainer(
    const TranslationMap& translations,
    const std::shared_ptr<const ::Config::BaseChallenge>& challenge, const DynamicValues& values) {
    // The inner check runs first, so a null challenge is reported as "challenge" and never
    // dereferenced to reach its display section.
    const ::Config::ChallengeDisplayValues& display =
        Present(Present(challenge, "challenge").Display, "Display");
    headerColor_ = display.HeaderColor;
    contentColor_ = display.ContentColor;
    // Only the title's link is mandatory; the two descriptions below go through KeyOfLink instead.
    title_ = GetTranslatedText(translations, Present(display.Title, "Title").Key, values);
    shortDescription_ =
        GetTranslatedText(translations, KeyOfLink(display.ShortDescription), values);
    longDescription_ = GetTranslatedText(translations, KeyOfLink(display.LongDescription), values);
    disableTrophyIconTint_ = display.DisableTrophyIconTint;
    trophyIcon_ = asset_links::AssetLinkDataContainer(display.TrophyIcon);
    backgroundImage_ = asset_links::AssetLinkDataContainer(display.BackgroundImage);
}

ChallengeTrackerDataContainer::ChallengeTrackerDataContainer(
    const std::shared_ptr<const ::Config::BaseChallenge>& challenge,
    std::optional<std::string> trackerId)
    : ChallengeTrackerDataContainer(Present(challenge, "challenge").Identifier,
                                    std::move(trackerId)) {}

}  // namespace client_data::challenge::records
