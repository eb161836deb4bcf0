/*
 * Turns the league configuration and the ladder of leagues into value objects describing one
 * league: its names and colours, rounds, group sizes, movements between leagues and rewards. One
 * constructor does the shared work; Create, the constructor by index and the one for a team all
 * lead into it after finding the league's values. The ladder runs from the highest league at index
 * 0 downwards, and the index arithmetic relies on that order. A league that is not listed comes
 * back from Create as a not-found status, while absent documents are treated as errors through
 * Need.
 */
#include "client_data/league/records/league_data_container.h"

#include <algorithm>
#include <limits>

#include "client_data/translation/translation_manager.h"
#include "common/extensions/saturating.h"
#include "network/config/league/league_extensions.h"
#include "network/message_rules/league_match_maker/league_tracker_values_extensions.h"
#include "network/rules/salary/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::league {
namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using common::extensions::SaturateCast;
using common::extensions::TruncateSaturate;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using Utils = network::rules::LeagueMatchMakerUtils;

using platform::errors::Need;

// Returns a reference into the document held by the record, so the record has to outlive its use.
const ::Config::LeagueConfig& LeagueDocument(const LeagueConfigRecord& config) {
    return Need(config.Value1(), "LeagueConfig");
}

std::shared_ptr<const ::Config::SeasonValues> Seasons(const LeagueConfigRecord& config) {
    // Takes a share in the ownership, so the season values stay valid independently of the
    // document reference.
    std::shared_ptr<const ::Config::SeasonValues> seasons = LeagueDocument(config).Seasons;
    Need(seasons, "Seasons");
    return seasons;
}

std::int32_t SeasonLength(const LeagueConfigRecord& config) {
    // A configured length outside the 32-bit range is held at the nearest limit and does not wrap.
    return SaturateCast<std::int32_t>(Seasons(config)->SeasonLengthRounds);
}

bool IsVoid(const ::Config::LeagueConfig& config, const std::optional<std::string>& id) {
    // Without a configured list no league is a void league; null entries in the list are passed
    // over.
    if (!config.VoidLeagues) return false;
    return std::any_of(config.VoidLeagues->begin(), config.VoidLeagues->end(),
                       [&](const auto& entry) { return entry && entry->LeagueIdentifier == id; });
}

// The entry of the ladder at index, null outside it.
Utils::Tracker At(const Ladder& ladder, std::int32_t index) {
    // The sign is tested before the cast to an unsigned type, which would turn -1 into a huge
    // position.
    if (!ladder || index < 0 || static_cast<std::size_t>(index) >= ladder->size()) return nullptr;
    return (*ladder)[static_cast<std::size_t>(index)];
}

// The last position whose league is id; 0 when none is.
std::int32_t LastIndexWithId(const Ladder& ladder, const std::optional<std::string>& id) {
    // 0 is also the position of the top league, so the result alone does not tell a match there
    // from no match.
    std::int32_t found = 0;
    if (!ladder) return found;
    for (std::size_t i = 0; i < ladder->size(); ++i) {
        const auto& entry = (*ladder)[i];
        if (entry && entry->LeagueIdentifier == id) found = SaturateCast<std::int32_t>(i);
    }
    return found;
}

// The configuration's values of the ladder entry at index (null when it does
// not list that league).
LeagueValuesPtr ValuesAt(const LeagueConfigRecord& config, const Ladder& ladder, std::int32_t index) {
    Need(ladder, "descendingLeagues");
    const Utils::Tracker entry = At(ladder, index);
    // At gives null for an index outside the ladder as well as for an empty slot, and both end in
    // this error.
    if (!entry) throw platform::errors::MakeArgumentOutOfRangeError("leagueIndex");
    // A null result is passed on here; the constructor receiving it demands the values.
    return LMM::LeagueTrackerValuesExtensions::LeagueValues(entry, config);
}

}  // namespace

// Counts the groups at a ladder position by multiplying down from the top. With amounts 1, 2 and 4
// from the top, index 2 gives 4 * 2 * 1 = 8. An index past the end gives 0, and a negative one
// runs no step and gives 1.
std::int32_t GetGroupAmountRecursive(const Ladder& descendingLeagues, std::int32_t index) {
    // The product over the entries from index up to the top; every factor of
    // 0 ends it, and a product past the range stays at the upper end.
    std::int64_t amount = 1;
    for (std::int32_t i = index; i >= 0; --i) {
        const auto group = std::dynamic_pointer_cast<const LMM::GroupLeagueTrackerValues>(At(descendingLeagues, i));
        if (!group || group->GroupAmount == 0) return 0;
        // Limited at every step, not just at the end, so the 64-bit product cannot keep growing
        // over a long ladder.
        amount = std::min<std::int64_t>(amount * group->GroupAmount, std::numeric_limits<std::int32_t>::max());
    }
    return static_cast<std::int32_t>(amount);
}

LeagueBonusRewardDataContainer::LeagueBonusRewardDataContainer(const ::Config::TranslationMapDataResult& translations,
                                                               const ::Config::LeagueBonusReward& bonus)
    : coinReward_(SaturateCast<std::int32_t>(bonus.CoinReward)) {
    const auto language = translation::TranslationSettings::CurrentLanguage();
    ::Config::TranslationMapDataResult::Key key;
    // A bonus without a description or key leaves the default key, and the text lookup still runs.
    if (bonus.Description && bonus.Description->Key) key = *bonus.Description->Key;
    description_ = translations.GetTextSafe(key, language);
}

LeagueGroupedDataContainer::LeagueGroupedDataContainer(const LeagueConfigRecord& config,
                                                       const Ladder& descendingLeagues, std::int32_t leagueIndex)
    : groupSize_(SeasonLength(config)) {
    // Without a ladder, or with an index outside it, only the group size is set and both amounts
    // keep their initial values.
    if (!descendingLeagues) return;
    Utils::Tracker lower;
    Utils::Tracker current;
    Utils::Tracker higher;
    if (!Utils::TryGetCurrentLeague(*descendingLeagues, leagueIndex, lower, current, higher)) return;
    // Movements depend on the neighbouring leagues. The cast gives null when the neighbour is
    // absent or is not a group league, and that null is handed on to the calculation.
    relegationAmount_ = SaturateCast<std::int32_t>(
        Utils::Demotions(current, std::dynamic_pointer_cast<const LMM::GroupLeagueTrackerValues>(lower)));
    promotionAmount_ = SaturateCast<std::int32_t>(
        Utils::Promotions(std::dynamic_pointer_cast<const LMM::GroupLeagueTrackerValues>(higher), current));
}

// Reports not found in two cases: the ladder has no such league, or the configuration has no
// values for it. The container in the pair is then a default one, so check the status first.
std::pair<RequestStatus, LeagueDataContainer> LeagueDataContainer::Create(const LeagueConfigs& config,
                                                                          const Ladder& descendingLeagues,
                                                                          const std::optional<std::string>& leagueId) {
    const Utils::Tracker entry = Utils::FindWithId(descendingLeagues, leagueId);
    if (!entry) return {RequestStatus(RequestStatusCode::NotFound), LeagueDataContainer()};
    const LeagueValuesPtr values = LMM::LeagueTrackerValuesExtensions::LeagueValues(entry, config);
    if (!values) return {RequestStatus(RequestStatusCode::NotFound), LeagueDataContainer()};
    return {RequestStatus(RequestStatusCode::HttpOK),
            LeagueDataContainer(config, values, descendingLeagues, Utils::FindIndexWithId(descendingLeagues, leagueId))};
}

LeagueDataContainer::LeagueDataContainer(const LeagueConfigs& config, const LeagueValuesPtr& leagueValues,
                                         const Ladder& descendingLeagues, std::int32_t leagueIndex) {
    const auto& league = Need(leagueValues, "leagueValues");
    // Kept as a local because document refers into it until the constructor ends.
    const LeagueConfigRecord leagueConfig = config;
    const auto& document = LeagueDocument(leagueConfig);
    const auto seasons = Seasons(leagueConfig);

    guid_ = league.Identifier;
    leagueName_ = league.Name;
    primaryColor_ = league.PrimaryColor;
    secondaryColor_ = league.SecondaryColor;
    // Round 0 of the calendar, the season's first interval, shows as round 1.
    currentRound_ = std::max(1, ::Config::LeagueExtensions::CurrentRound(seasons));
    maxRounds_ = SeasonLength(leagueConfig);
    isQualificationLeague_ = ::Config::LeagueExtensions::IsOnboarding(leagueConfig, league.Identifier);
    isVoidLeague_ = IsVoid(document, league.Identifier);
    // A negative index asks for a lookup by id, which is how the team constructor calls this one.
    // It has to happen before the group amounts, which depend on the position.
    if (leagueIndex < 0) leagueIndex = Utils::FindIndexWithId(descendingLeagues, league.Identifier);
    leagueIndex_ = leagueIndex;
    groupAmount_ = GetGroupAmountRecursive(descendingLeagues, leagueIndex);
    grouped_ = LeagueGroupedDataContainer(leagueConfig, descendingLeagues, leagueIndex_);
    placementRewards_ = Utils::PlacementBonusCash(descendingLeagues, config, league.Identifier);

    // The list is created even when there is no reward, so bonuses_ is empty and not null in that
    // case.
    auto bonuses = std::make_shared<std::vector<LeagueBonusRewardDataContainer>>();
    if (league.Reward && league.Reward->BonusRewards) {
        // Value1 of config holds the translations, while Value1 of leagueConfig holds the league
        // document. The translations are demanded only when there are bonuses to describe.
        const auto& translations = Need(config.Value1(), "TranslationMapDataResult");
        for (const auto& bonus : *league.Reward->BonusRewards) {
            bonuses->emplace_back(translations, Need(bonus, "BonusRewards element"));
        }
    }
    bonuses_ = std::move(bonuses);
    startTime_ = ::Config::LeagueExtensions::SeasonStartEnd(seasons, ::Config::LeagueExtensions::CurrentSeason(seasons)).first;
}

LeagueDataContainer::LeagueDataContainer(const LeagueConfigs& config, const Ladder& descendingLeagues,
                                         std::int32_t leagueIndex)
    : LeagueDataContainer(config, ValuesAt(config, descendingLeagues, leagueIndex), descendingLeagues, leagueIndex) {}

// Adds the promotion cash for a team to the shared description. Unlike the shared constructor, it
// requires the league to have a reward.
LeagueDataContainer::LeagueDataContainer(const LeagueConfigs& config, const LeagueValuesPtr& leagueValues,
                                         const Tracker& trackerValues, const Ladder& descendingLeagues,
                                         const TeamLeague& team)
    : LeagueDataContainer(config, leagueValues, descendingLeagues, -1) {
    // The delegated constructor has already demanded leagueValues, so it is not null here.
    const auto& league = *leagueValues;
    const auto& reward = Need(league.Reward, "Reward");
    const std::int32_t position = LastIndexWithId(descendingLeagues, Need(trackerValues, "trackerValues").LeagueIdentifier);
    const std::int32_t highest = LastIndexWithId(descendingLeagues, Need(team, "team").HighestId);
    double bonus = reward.StartSalaries;
    // A smaller position is a higher league, so the extra applies when this league lies above the
    // team's highest so far. Position 1 against highest 2 adds it; 2 against 2 does not.
    if (position < highest) bonus += reward.FirstPromotionBonus;
    const auto& player = Need(config.Value3(), "PlayerConfig");
    // The bonus counts in base salaries: a factor of 5 with a base salary of 1000.5 gives 5002.5,
    // cut to 5002.
    promotionCashBonus_ =
        TruncateSaturate<std::int32_t>(bonus * network::rules::PlayerUtils::BaseSalaryFromLeague(player, leagueValues));
}

}  // namespace client_data::league
