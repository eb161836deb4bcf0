#pragma once
// The texts, colours and images a challenge is shown with, translated in the
// current language, and the small id records of the challenge screens. All
// are immutable values, safe to copy between threads.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client_data/asset_links/asset_link_data_container.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/translation/translation_map_data_result.h"

namespace client_data::challenge::records {

using TranslationMap = std::shared_ptr<const ::Config::TranslationMapDataResult>;
using DynamicValues = ::Config::TranslationMapDataResult::DynamicValues;

// The key's text in TranslationSettings::CurrentLanguage(); an absent or
// unknown key (or map) gives the empty text.
std::string GetTranslatedText(const TranslationMap& translations,
                              const std::optional<std::string>& key);
// The same with the placeholders ("{name}" or "{name:format}") filled from
// `values`; placeholders left unfilled are not reported.
std::string GetTranslatedText(const TranslationMap& translations,
                              const std::optional<std::string>& key, const DynamicValues& values);

class ChallengeDisplayDataContainer {
public:
    // The empty record (a failed request answers it).
    ChallengeDisplayDataContainer() = default;
    // From the challenge's display section; a challenge without one, or
    // without its title link, raises ArgumentNullError naming it. An absent
    // description link gives the empty text.
    ChallengeDisplayDataContainer(const TranslationMap& translations,
                                  const std::shared_ptr<const ::Config::BaseChallenge>& challenge,
                                  const DynamicValues& values);

    const std::optional<std::string>& HeaderColor() const { return headerColor_; }
    const std::optional<std::string>& ContentColor() const { return contentColor_; }
    const std::string& Title() const { return title_; }
    const std::string& ShortDescription() const { return shortDescription_; }
    const std::string& LongDescription() const { return longDescription_; }
    bool DisableTrophyIconTint() const { return disableTrophyIconTint_; }
    const asset_links::AssetLinkDataContainer& TrophyIcon() const { return trophyIcon_; }
    const asset_links::AssetLinkDataContainer& BackgroundImage() const { return backgroundImage_; }

    friend bool operator==(const ChallengeDisplayDataContainer&,
                           const ChallengeDisplayDataContainer&) = default;

private:
    std::optional<std::string> headerColor_;
    std::optional<std::string> contentColor_;
    std::string title_;
    std::string shortDescription_;
    std::string longDescription_;
    bool disableTrophyIconTint_ = false;
    asset_links::AssetLinkDataContainer trophyIcon_;
    asset_links::AssetLinkDataContainer backgroundImage_;
};

// A challenge id with its translated title.
class ChallengeTitleDataContainer {
public:
    // The empty record (a failed request answers it).
    ChallengeTitleDataContainer() = default;
    ChallengeTitleDataContainer(std::optional<std::string> guid, std::string title)
        : guid_(std::move(guid)), title_(std::move(title)) {}

    const std::optional<std::string>& GUID() const { return guid_; }
    const std::string& Title() const { return title_; }

    friend bool operator==(const ChallengeTitleDataContainer&,
                           const ChallengeTitleDataContainer&) = default;

private:
    std::optional<std::string> guid_;
    std::string title_;
};

// A challenge id with a tracker id.
class ChallengeTrackerDataContainer {
public:
    // Neither id: what a failed request answers.
    ChallengeTrackerDataContainer() = default;
    ChallengeTrackerDataContainer(std::optional<std::string> challengeId,
                                  std::optional<std::string> trackerId)
        : challengeId_(std::move(challengeId)), trackerId_(std::move(trackerId)) {}
    // The challenge's Identifier; an absent challenge raises ArgumentNullError.
    ChallengeTrackerDataContainer(const std::shared_ptr<const ::Config::BaseChallenge>& challenge,
                                  std::optional<std::string> trackerId);

    const std::optional<std::string>& ChallengeId() const { return challengeId_; }
    const std::optional<std::string>& TrackerId() const { return trackerId_; }

    friend bool operator==(const ChallengeTrackerDataContainer&,
                           const ChallengeTrackerDataContainer&) = default;

private:
    std::optional<std::string> challengeId_;
    std::optional<std::string> trackerId_;
};

}  // namespace client_data::challenge::records
