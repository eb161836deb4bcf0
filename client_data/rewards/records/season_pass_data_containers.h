#pragma once
// The season pass as its screens show it: the pass's presentation (season
// number, level price, colour table, images), the presentation with the
// user's track, and the totals of everything the premium pass gives.
// Immutable values; they fetch nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "client_data/asset_links/asset_link_data_container.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "client_data/values/display_records.h"
#include "network/core/enums/reward_track.h"

namespace Config {
class SeasonPassDefinition;
namespace RewardTrack {
class SeasonPassColorDefinition;
}
}  // namespace Config

namespace client_data::rewards::records {

using SeasonPassColorType = ::Enum::Services::RewardTrack::SeasonPassColorType;

class SeasonPassColorDataContainer {
public:
    SeasonPassColorDataContainer() = default;
    // An absent definition raises ArgumentNullError.
    explicit SeasonPassColorDataContainer(
        const std::shared_ptr<const ::Config::RewardTrack::SeasonPassColorDefinition>& definition);

    SeasonPassColorType ColorType() const noexcept { return color_type_; }
    const values::RotatedGradient& ColorGradient() const noexcept { return color_gradient_; }
    const values::RotatedGradient& BorderColorGradient() const noexcept { return border_color_gradient_; }

private:
    SeasonPassColorType color_type_ = SeasonPassColorType::NONE;
    values::RotatedGradient color_gradient_;
    values::RotatedGradient border_color_gradient_;
};

class SeasonPassConfigDataContainer {
public:
    using ColorMap = std::map<SeasonPassColorType, SeasonPassColorDataContainer>;

    SeasonPassConfigDataContainer() = default;
    // `leagueSeason` is shown unless the pass overrides its number (0 or
    // more). The shared default colours come first, the pass's overrides
    // replace or add entries (the later of two equal overrides wins). A
    // type listed twice among the defaults raises ArgumentError; an absent
    // document, shared section or definition raises ArgumentNullError.
    SeasonPassConfigDataContainer(const progress::RewardTrackConfigRecord& config,
                                  const std::shared_ptr<const ::Config::SeasonPassDefinition>& passDefinition,
                                  std::int32_t leagueSeason);

    std::int32_t SeasonPassNumber() const noexcept { return season_pass_number_; }
    std::int32_t LevelSkipCoinCost() const noexcept { return level_skip_coin_cost_; }
    const ColorMap& Colors() const noexcept { return colors_; }
    const asset_links::AssetLinkDataContainer& BackgroundImage() const noexcept { return background_image_; }
    const asset_links::AssetLinkDataContainer& EmblemIconImage() const noexcept { return emblem_icon_image_; }

private:
    std::int32_t season_pass_number_ = 0;
    std::int32_t level_skip_coin_cost_ = 0;
    ColorMap colors_;
    asset_links::AssetLinkDataContainer background_image_;
    asset_links::AssetLinkDataContainer emblem_icon_image_;
};

class SeasonPassDataContainer {
public:
    SeasonPassDataContainer() = default;
    SeasonPassDataContainer(SeasonPassConfigDataContainer config, RewardTrackDataContainer track)
        : config_(std::move(config)), track_(std::move(track)) {}

    const SeasonPassConfigDataContainer& Config() const noexcept { return config_; }
    const RewardTrackDataContainer& Track() const noexcept { return track_; }

private:
    SeasonPassConfigDataContainer config_;
    RewardTrackDataContainer track_;
};

class SeasonPassSingleRewardSummaryDataContainer {
public:
    enum class SeasonPassRewardType : std::int32_t {
        CASH = 0,
        COINS = 1,
        BOOSTERS = 2,
        MATCH_CARDS = 3,
        TRAINING_CARDS = 4,
        SPECIAL_ABILITY_CARDS = 5,
        WHEEL_SPINS = 6,
        DRAFT_CARDS = 7,
    };

    SeasonPassSingleRewardSummaryDataContainer() = default;
    SeasonPassSingleRewardSummaryDataContainer(SeasonPassRewardType type, std::int32_t amount)
        : reward_type_(type), reward_amount_(amount) {}

    SeasonPassRewardType RewardType() const noexcept { return reward_type_; }
    std::int32_t RewardAmount() const noexcept { return reward_amount_; }

    friend bool operator==(const SeasonPassSingleRewardSummaryDataContainer&,
                           const SeasonPassSingleRewardSummaryDataContainer&) = default;

private:
    SeasonPassRewardType reward_type_ = SeasonPassRewardType::CASH;
    std::int32_t reward_amount_ = 0;
};

class SeasonPassRewardSummaryDataContainer {
public:
    using Summaries = std::vector<SeasonPassSingleRewardSummaryDataContainer>;

    // No list.
    SeasonPassRewardSummaryDataContainer() = default;
    // The premium rewards of the non-resetting levels, whatever their state
    // and whether the pass is bought: one total per type above 0, in the
    // type's order. Totals wrap in 32 bits.
    explicit SeasonPassRewardSummaryDataContainer(const RewardTrackDataContainer& seasonPass);

    const std::optional<Summaries>& RewardSummaries() const noexcept { return reward_summaries_; }

private:
    std::optional<Summaries> reward_summaries_;
};

}  // namespace client_data::rewards::records
