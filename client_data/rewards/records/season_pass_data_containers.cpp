/*
 * Turns season pass config documents and a finished reward track into the plain values the screens
 * read. The presentation constructor checks the required documents with Need before reading
 * through them, then fills the colour table in two passes, defaults first and overrides second, an
 * order the result depends on. The premium summary walks levels, then rewards, then the cards of a
 * reward's pack, and feeds a local Totals that becomes a list only after the walk.
 */
#include "client_data/rewards/records/season_pass_data_containers.h"

#include <array>
#include <cstddef>
#include <string>

#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/season_pass.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::rewards::records {

namespace {

using ColorDefinition = ::Config::RewardTrack::SeasonPassColorDefinition;
using RewardType = SeasonPassSingleRewardSummaryDataContainer::SeasonPassRewardType;
using CardType = inventory::CardType;

using platform::errors::Need;

// DRAFT_CARDS is 7, so there are 8 slots. This holds only while DRAFT_CARDS has the highest value;
// a type numbered above it would index past the array.
constexpr std::size_t kRewardTypes = static_cast<std::size_t>(RewardType::DRAFT_CARDS) + 1;

// Running totals by type; unsigned, so they wrap as the services' sums do.
class Totals {
public:
    void Add(RewardType type, std::int64_t amount) {
        // The cast keeps the low 32 bits, so a negative amount subtracts: -1 is added as
        // 4,294,967,295.
        totals_[static_cast<std::size_t>(type)] += static_cast<std::uint32_t>(amount);
    }

    SeasonPassRewardSummaryDataContainer::Summaries Summaries() const {
        SeasonPassRewardSummaryDataContainer::Summaries summaries;
        for (std::size_t i = 0; i < kRewardTypes; ++i) {
            const auto amount = static_cast<std::int32_t>(totals_[i]);
            // The sum is read back as signed, so a total of 3,000,000,000 becomes negative and is
            // left out just like a zero.
            if (amount >= 1) summaries.emplace_back(static_cast<RewardType>(i), amount);
        }
        return summaries;
    }

private:
    std::array<std::uint32_t, kRewardTypes> totals_{};
};

void AddCardRewards(Totals& totals, const inventory::CardPackDataContainer::Card& card) {
    switch (card.Type()) {
        case CardType::BOOSTER: totals.Add(RewardType::BOOSTERS, card.Count()); break;
        case CardType::MATCH: totals.Add(RewardType::MATCH_CARDS, card.Count()); break;
        case CardType::TRAINING: totals.Add(RewardType::TRAINING_CARDS, card.Count()); break;
        case CardType::SPECIAL_ABILITY_ASSIGN:
        case CardType::SPECIAL_ABILITY_UPGRADE:
            totals.Add(RewardType::SPECIAL_ABILITY_CARDS, card.Count());
            break;
        case CardType::DRAFT: totals.Add(RewardType::DRAFT_CARDS, card.Count()); break;
        // A card of another type adds to no total and raises nothing.
        default: break;
    }
}

void AddPackRewards(Totals& totals, const inventory::CardPackDataContainer& pack) {
    // The ranges' minimums as 32-bit signed values.
    totals.Add(RewardType::COINS, static_cast<std::int32_t>(pack.Coins().Min));
    totals.Add(RewardType::CASH, static_cast<std::int32_t>(pack.Cash().Min));
    // Card counts join the same totals as the reward's own coins and cash, so one type gathers
    // amounts from several sources.
    for (const inventory::CardPackDataContainer::Card& card : pack.Cards()) AddCardRewards(totals, card);
}

}  // namespace

// The colour type is the first member declared, so Need runs before the gradients dereference the
// definition. Members initialise in declaration order, so reordering them in the class would break
// this.
SeasonPassColorDataContainer::SeasonPassColorDataContainer(const std::shared_ptr<const ColorDefinition>& definition)
    : color_type_(Need(definition, "definition").Type),
      color_gradient_(definition->ColorGradient),
      border_color_gradient_(definition->BorderColorGradient) {}

SeasonPassConfigDataContainer::SeasonPassConfigDataContainer(
    const progress::RewardTrackConfigRecord& config,
    const std::shared_ptr<const ::Config::SeasonPassDefinition>& passDefinition, std::int32_t leagueSeason) {
    const ::Config::SeasonPassDefinition& definition = Need(passDefinition, "passDefinition");
    const auto& shared = Need(Need(config.Value1(), "RewardTrackConfig").SeasonPassShared, "SeasonPassShared");
    season_pass_number_ =
        definition.DisplaySeasonNumberOverride >= 0 ? definition.DisplaySeasonNumberOverride : leagueSeason;
    level_skip_coin_cost_ = static_cast<std::int32_t>(Need(shared.Buyout, "Buyout").CostCoins);
    emblem_icon_image_ = asset_links::AssetLinkDataContainer(definition.Emblem);
    background_image_ = asset_links::AssetLinkDataContainer(definition.HeaderBackgroundImage);

    if (shared.DefaultColors) {
        for (const std::shared_ptr<ColorDefinition>& color : *shared.DefaultColors) {
            SeasonPassColorDataContainer entry(color);
            // ColorType returns a copy, so the key stays valid when the entry is moved. The
            // message below reads the type from the document, since a refused emplace may already
            // have consumed the entry.
            if (!colors_.emplace(entry.ColorType(), std::move(entry)).second) {
                throw platform::errors::MakeArgumentError(
                    "An item with the same key has already been added. Key: " +
                        std::to_string(static_cast<std::int32_t>(color->Type)),
                    "DefaultColors");
            }
        }
    }
    if (definition.ColorOverrides) {
        for (const std::shared_ptr<ColorDefinition>& color : *definition.ColorOverrides) {
            SeasonPassColorDataContainer entry(color);
            colors_.insert_or_assign(entry.ColorType(), std::move(entry));
        }
    }
}

SeasonPassRewardSummaryDataContainer::SeasonPassRewardSummaryDataContainer(const RewardTrackDataContainer& seasonPass) {
    Totals totals;
    for (const LevelDataContainer& level : seasonPass.NonResettingLevels()) {
        for (const RewardDataContainer& reward : level.Rewards()) {
            if (reward.ClaimRequirement() != RewardDataContainer::RewardRequirement::REQUIRE_PASS) continue;
            totals.Add(RewardType::COINS, reward.Coins());
            totals.Add(RewardType::CASH, reward.Cash());
            // A fresh pack for each reward keeps an earlier reward's contents out of this one.
            inventory::CardPackDataContainer pack;
            if (reward.TryGetPack(pack)) AddPackRewards(totals, pack);
            RewardSpinnerDataContainer spinner;
            if (reward.TryGetSpinner(spinner)) totals.Add(RewardType::WHEEL_SPINS, 1);
        }
    }
    // Assigned even when no type has a total, so an empty list differs from the default value's
    // missing one.
    reward_summaries_ = totals.Summaries();
}

}  // namespace client_data::rewards::records
