#pragma once
// The display records of one league of the ladder: the league itself with its
// grouping, placement cash and bonus rewards. Built from the league
// configuration and the ladder (the tracker's leagues, highest first: group
// leagues, then void leagues, then the qualification league when included);
// immutable once built.
//
// A league the configuration does not list has no values: Create answers
// NotFound for it, and the forms that read the values raise ArgumentNullError
// when given none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/values/display_records.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/status/request_status.h"
#include "network/messages/team/team.h"
#include "network/rules/league/league_match_maker_utils.h"
#include "platform/time/date_time.h"

namespace client_data::league {

using Ladder = network::rules::LeagueMatchMakerUtils::Trackers;
using LeagueValuesPtr = std::shared_ptr<const ::Config::LeagueValues>;
using LeagueConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                               std::shared_ptr<const ::Config::LeagueConfig>,
                                               std::shared_ptr<const ::Config::PlayerConfig>,
                                               std::shared_ptr<const ::Config::AccountConfig>>;
using LeagueConfigRecord = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;

// The number of parallel groups of the ladder entry at `index`: the product
// of GroupAmount over it and every league above it (formed in 64 bits, held
// within the int range). 1 for a negative index (a league outside the
// ladder); 0 when that entry or one above it is no group league, and past the
// end.
std::int32_t GetGroupAmountRecursive(const Ladder& descendingLeagues, std::int32_t index);

class LeagueBonusRewardDataContainer {
public:
    LeagueBonusRewardDataContainer() = default;
    LeagueBonusRewardDataContainer(std::int32_t coinReward, std::string description)
        : coinReward_(coinReward), description_(std::move(description)) {}
    // The coins (saturated) and the description in the client's current
    // language; an empty text without a link or a translation.
    LeagueBonusRewardDataContainer(const ::Config::TranslationMapDataResult& translations,
                                   const ::Config::LeagueBonusReward& bonus);

    std::int32_t CoinReward() const noexcept { return coinReward_; }
    const std::string& Description() const noexcept { return description_; }

    friend bool operator==(const LeagueBonusRewardDataContainer&, const LeagueBonusRewardDataContainer&) = default;

private:
    std::int32_t coinReward_ = 0;
    std::string description_;
};

class LeagueGroupedDataContainer {
public:
    LeagueGroupedDataContainer() = default;
    // GroupSize is the season length; the two amounts are those of the ladder
    // entry at leagueIndex and its neighbours, both 0 without a ladder or for
    // an index outside it.
    LeagueGroupedDataContainer(const LeagueConfigRecord& config, const Ladder& descendingLeagues,
                               std::int32_t leagueIndex);

    std::int32_t RelegationAmount() const noexcept { return relegationAmount_; }
    std::int32_t PromotionAmount() const noexcept { return promotionAmount_; }
    std::int32_t GroupSize() const noexcept { return groupSize_; }

    friend bool operator==(const LeagueGroupedDataContainer&, const LeagueGroupedDataContainer&) = default;

private:
    std::int32_t relegationAmount_ = 0;
    std::int32_t promotionAmount_ = 0;
    std::int32_t groupSize_ = 0;
};

class LeagueDataContainer {
public:
    using PlacementRewardList = std::shared_ptr<const std::vector<std::uint32_t>>;
    using BonusList = std::shared_ptr<const std::vector<LeagueBonusRewardDataContainer>>;
    using TeamLeague = std::shared_ptr<const ::Message::Services::Team::TeamLeagueData>;
    using Tracker = std::shared_ptr<const ::Message::Services::LeagueMatchMaker::LeagueTrackerValues>;

    // Every field zero or empty.
    LeagueDataContainer() = default;

    // The ladder league with that id: NotFound with a default record when the
    // ladder lacks it or the configuration does not list it.
    static std::pair<network::core::status::RequestStatus, LeagueDataContainer> Create(
        const LeagueConfigs& config, const Ladder& descendingLeagues, const std::optional<std::string>& leagueId);

    // The basic form; a negative leagueIndex is looked up by the league's id.
    LeagueDataContainer(const LeagueConfigs& config, const LeagueValuesPtr& leagueValues,
                        const Ladder& descendingLeagues, std::int32_t leagueIndex);
    // The ladder entry at leagueIndex, which must lie inside the ladder.
    LeagueDataContainer(const LeagueConfigs& config, const Ladder& descendingLeagues, std::int32_t leagueIndex);
    // The my-leagues form: the basic one plus the cash bonus of reaching the
    // league (StartSalaries, and FirstPromotionBonus when the league ranks
    // above the team's highest one, times the league's base salary).
    LeagueDataContainer(const LeagueConfigs& config, const LeagueValuesPtr& leagueValues, const Tracker& trackerValues,
                        const Ladder& descendingLeagues, const TeamLeague& team);

    const std::optional<std::string>& GUID() const noexcept { return guid_; }
    std::int32_t LeagueIndex() const noexcept { return leagueIndex_; }
    const std::optional<std::string>& LeagueName() const noexcept { return leagueName_; }
    std::int32_t CurrentRound() const noexcept { return currentRound_; }
    std::int32_t MaxRounds() const noexcept { return maxRounds_; }
    // Placement i + 1's bonus cash at element i; null outside the ladder.
    const PlacementRewardList& PlacementRewards() const noexcept { return placementRewards_; }
    const std::optional<std::string>& LeaguePrimaryColorHex() const noexcept { return primaryColor_; }
    const std::optional<std::string>& LeagueSecondaryColorHex() const noexcept { return secondaryColor_; }
    const LeagueGroupedDataContainer& LeagueGrouped() const noexcept { return grouped_; }
    std::int32_t LeagueGroupAmount() const noexcept { return groupAmount_; }
    std::int32_t PromotionCashBonus() const noexcept { return promotionCashBonus_; }
    // Never null once built from a league (null only in the default record).
    const BonusList& Bonuses() const noexcept { return bonuses_; }
    bool IsQualificationLeague() const noexcept { return isQualificationLeague_; }
    bool IsVoidLeague() const noexcept { return isVoidLeague_; }
    platform::time::DateTime StartTime() const noexcept { return startTime_; }

    values::RotatedGradient LeagueColorGradient() const { return {primaryColor_, secondaryColor_, 0}; }

    // Negative when other's index is smaller: sorting ascending puts the
    // lowest league (largest index) first.
    std::int32_t CompareTo(const LeagueDataContainer& other) const noexcept {
        return other.leagueIndex_ < leagueIndex_ ? -1 : (other.leagueIndex_ > leagueIndex_ ? 1 : 0);
    }

private:
    std::optional<std::string> guid_;
    std::int32_t leagueIndex_ = 0;
    std::optional<std::string> leagueName_;
    std::int32_t currentRound_ = 0;
    std::int32_t maxRounds_ = 0;
    PlacementRewardList placementRewards_;
    std::optional<std::string> primaryColor_;
    std::optional<std::string> secondaryColor_;
    LeagueGroupedDataContainer grouped_;
    std::int32_t groupAmount_ = 0;
    std::int32_t promotionCashBonus_ = 0;
    BonusList bonuses_;
    bool isQualificationLeague_ = false;
    bool isVoidLeague_ = false;
    platform::time::DateTime startTime_;
};

}  // namespace client_data::league
