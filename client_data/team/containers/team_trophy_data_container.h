#pragma once
// A trophy of a team as the trophy views show it: its colours, translated
// name, icon and skill effects from the team document, and for an earned
// trophy its external look, league and effect overrides.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/asset_links/asset_link_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/team/team_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/enums/player.h"

namespace Message::Services::Team {
class TrophyData;
}

namespace client_data::team::containers {

class TeamTrophyDataContainer {
public:
    using Configs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                             std::shared_ptr<const ::Config::TeamConfig>>;

    struct EffectData {
        bool UsePosition = false;
        ::Enum::Services::Player::SidedPlayingPosition PlayingPosition{};
        bool UseNationality = false;
        ::Enum::Services::Player::Nationality Nationality{};
        ::Enum::Services::Player::SkillType SkillType{};
        double Value = 0;

        friend bool operator==(const EffectData&, const EffectData&) = default;
    };

    // The empty record: no trophy.
    TeamTrophyDataContainer() = default;
    // The configured trophy of `trophyId` (exact match); an id the document
    // does not know gives empty texts, no icon and no effects. No league, no
    // external look (empty texts).
    TeamTrophyDataContainer(const Configs& config, const std::string& trophyId);
    // An earned trophy: a non-empty external name replaces the configured
    // one, overrides with at least one entry replace the configured effects;
    // no league data gives no LeagueId.
    TeamTrophyDataContainer(const Configs& config, const std::shared_ptr<const ::Message::Services::Team::TrophyData>& trophy);

    const std::string& TrophyColorHex() const noexcept { return trophyColorHex_; }
    const std::string& BackgroundColorHex() const noexcept { return backgroundColorHex_; }
    const std::string& TrophyName() const noexcept { return trophyName_; }
    const asset_links::AssetLinkDataContainer& TrophyIconImage() const noexcept { return trophyIconImage_; }
    const std::optional<std::string>& LeagueId() const noexcept { return leagueId_; }
    const std::string& Identifier() const noexcept { return identifier_; }
    const std::string& ExternalId() const noexcept { return externalId_; }
    const std::string& ExternalImage() const noexcept { return externalImage_; }
    const std::vector<EffectData>& Effects() const noexcept { return effects_; }

private:
    std::string trophyColorHex_;
    std::string backgroundColorHex_;
    std::string trophyName_;
    asset_links::AssetLinkDataContainer trophyIconImage_;
    std::optional<std::string> leagueId_ = std::string();
    std::string identifier_;
    std::string externalId_;
    std::string externalImage_;
    std::vector<EffectData> effects_;
};

}  // namespace client_data::team::containers
