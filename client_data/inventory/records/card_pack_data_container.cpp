/*
 * Turns the card groups of a pack message into a sorted list of card entries, each with a lower
 * and an upper count, and answers summary questions about the pack. The constructor passes the
 * groups to CreateCardDataContainers, which runs AddEntries on each present group and gathers the
 * results in one EntryTable. That shared table merges equal selections from different groups
 * before it sorts and hands over the list. Amounts are computed in 64 bits and saturated to 32
 * bits at the end. The query methods then work from the stored entries, the separately computed
 * minimum, the player previews, the cash and coins, and the design fields.
 */
#include "client_data/inventory/records/card_pack_data_container.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "common/extensions/saturating.h"
#include "network/message_rules/inventory_item/inventory_item_extensions.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/training_card_effects.h"

namespace client_data::inventory {

namespace {

using Card = CardPackDataContainer::Card;
using LevelDisplay = player::containers::SpecialAbilityLevelDisplayDataContainer;
using common::extensions::SaturateCast;

// DEFAULT shares the one empty list and never reaches GenerateRoles; each other type gets a newly
// allocated list built from the config.
RoleList TrainedRoles(const player::containers::PlayerConfigs& config, TrainingCardType type) {
    if (type == TrainingCardType::DEFAULT) return EMPTY_ROLE_LIST;
    return std::make_shared<const std::vector<Role>>(::Config::InventoryItemExtensions::GenerateRoles(type, config));
}

// The level an upgrade entry shows: the rarity of the first upgrade-card
// rarity upgrade, else of the first DEFAULT one, else COMMON.
LevelDisplay UpgradeLevelDisplay(const player::containers::PlayerConfigs& config,
                                 const ::Message::Services::InventoryItem::PackCards& cards) {
    CardRarity rarity = CardRarity::COMMON;
    if (cards.RarityUpgrades) {
        const auto& upgrades = *cards.RarityUpgrades;
        // Returns the first match in list order, not the highest rarity, and passes over null
        // upgrades. With a DEFAULT upgrade of rarity A followed by an ability upgrade of rarity B,
        // B is used, because DEFAULT is searched only when the first search finds nothing.
        const auto firstOf = [&upgrades](CardType type) {
            return std::find_if(upgrades.begin(), upgrades.end(),
                                [type](const auto& upgrade) { return upgrade && upgrade->Type == type; });
        };
        if (auto upgrade = firstOf(CardType::SPECIAL_ABILITY_UPGRADE); upgrade != upgrades.end()) {
            rarity = (*upgrade)->Rarity;
        } else if (upgrade = firstOf(CardType::DEFAULT); upgrade != upgrades.end()) {
            rarity = (*upgrade)->Rarity;
        }
    }
    return LevelDisplayOfRarity(config, rarity);
}

// The entries in first-insertion order; a second entry of one key is merged
// into the first.
class EntryTable {
public:
    // Kind and sub-type; only their identity matters.
    using Key = std::pair<CardType, std::int64_t>;

    // Keeps only a reference to the config, so the config must outlive the table.
    explicit EntryTable(const player::containers::PlayerConfigs& config) : config_(config) {}

    // Adds a new entry, or sums both bounds into the one already held under the key: 1 to 3 merged
    // with 2 to 4 becomes 3 to 7. All other properties come from the entry added first, so for
    // upgrades the level display of the first group wins.
    void Add(Key key, const Card& card) {
        // The value offered is the index the card will have once it is pushed. try_emplace leaves
        // an existing index alone, so the map and the vector stay in step only while both change
        // together here.
        const auto [found, added] = index_.try_emplace(key, entries_.size());
        if (added) {
            entries_.push_back(card);
            return;
        }
        const Card& old = entries_[found->second];
        // Training roles are derived again from the config, while other kinds pass on the list
        // they already hold.
        RoleList roles = old.Type() == CardType::TRAINING ? TrainedRoles(config_, old.TrainingType()) : old.TrainingRoles();
        // The new Card is complete before it is assigned, so reading from old, which refers to
        // this same slot, is fine. The sum of two 32-bit counts fits in 64 bits, and SaturateCast
        // then caps it instead of letting it wrap.
        entries_[found->second] =
            Card(SaturateCast<std::int32_t>(std::int64_t{card.Count()} + old.Count()),
                 SaturateCast<std::int32_t>(std::int64_t{card.MaxCount()} + old.MaxCount()), old.Type(),
                 old.BoosterType(), old.MatchType(), old.TrainingType(), old.SpecialAbilityType(), old.DraftType(),
                 old.SpecialAbilityLevelDisplayDataContainer(), std::move(roles));
    }

    // Callable only on an rvalue, because it moves the entries out and leaves index_ pointing at
    // positions that are gone. Entries are ordered by kind first and then by sub-type, since the
    // sub-type fields of other kinds hold the same filler values within one kind.
    std::vector<Card> Sorted() && {
        std::stable_sort(entries_.begin(), entries_.end(), [](const Card& a, const Card& b) {
            return std::tuple(a.Type(), a.BoosterType(), a.MatchType(), a.TrainingType(), a.SpecialAbilityType(),
                              a.DraftType()) < std::tuple(b.Type(), b.BoosterType(), b.MatchType(), b.TrainingType(),
                                                          b.SpecialAbilityType(), b.DraftType());
        });
        return std::move(entries_);
    }

private:
    const player::containers::PlayerConfigs& config_;
    std::vector<Card> entries_;
    // Holds positions rather than pointers, because push_back may reallocate entries_.
    std::map<Key, std::size_t> index_;
};

// Calls `each` for every present selection of `list`.
template <class List, class Each>
void ForEach(const List& list, Each each) {
    // An absent list counts as an empty one, so callers need no check of their own.
    if (!list) return;
    for (const auto& selection : *list) {
        if (selection) each(*selection);
    }
}

// Works in two passes, because the bounds of each entry depend on the minimums and the number of
// types in the whole group. Example: with a Max of 5, a booster minimum of 1 and a match minimum
// of 2, 3 cards are allocated and 2 are left over, giving 1 to 3 boosters and 2 to 4 match cards.
void AddEntries(const player::containers::PlayerConfigs& config, const ::Message::Services::InventoryItem::PackCards& cards,
                bool includeDefaultCards, EntryTable& table) {
    // A group lacking an amount, or with either bound at zero, adds no entries at all, whatever
    // minimums its selections carry.
    if (!cards.CardAmount || cards.CardAmount->Min == 0 || cards.CardAmount->Max == 0) return;
    // Conditions mean the group may not be granted, which later lowers its minimums to 0 but
    // leaves its maximums as they are.
    const bool uncertainInclusion = cards.Conditions && !cards.Conditions->empty();

    // Counting pass.
    std::int64_t minimumAllocatedCards = 0;
    std::int64_t totalCardTypes = 0;
    const auto count = [&](std::uint32_t minimum) {
        minimumAllocatedCards += minimum;
        ++totalCardTypes;
    };
    // Selections whose type has the value 0 are left out unless includeDefaultCards is set. They
    // then neither reduce the leftover amount nor stop another type from being the single one.
    const auto countUnlessDefault = [&](const auto& selection) {
        if (includeDefaultCards || static_cast<std::int64_t>(selection.Type) != 0) count(selection.Minimum);
    };
    ForEach(cards.BoosterCardSelection, countUnlessDefault);
    ForEach(cards.MatchCardSelection, countUnlessDefault);
    // A training list that starts with BASIC is left out of the count as a whole, including its
    // later selections. Its entries are still added in the second pass.
    const bool basicFirst = cards.TrainingCardSelection && !cards.TrainingCardSelection->empty() &&
                            cards.TrainingCardSelection->front() &&
                            cards.TrainingCardSelection->front()->Type == TrainingCardType::BASIC;
    if (!basicFirst) ForEach(cards.TrainingCardSelection, countUnlessDefault);
    // Compares with EMPTY_SLOT by name instead of using countUnlessDefault, which tests for the
    // number 0.
    ForEach(cards.SpecialAbilityAssignCardSelection, [&](const auto& selection) {
        if (includeDefaultCards || selection.Type != SpecialAbilityType::EMPTY_SLOT) count(selection.Minimum);
    });
    // Upgrade selections are counted unconditionally and one by one. Two of them make two types
    // here, so the group is not single, even though they end up merged into one entry.
    ForEach(cards.SpecialAbilityUpgradeCardSelection, [&](const auto& selection) { count(selection.Minimum); });
    ForEach(cards.DraftCardSelection, countUnlessDefault);

    const bool single = totalCardTypes == 1;
    // The amount that any one type may receive on top of its minimum, or the full Max when only
    // one type counts. The 64-bit subtraction can go negative, and the clamp handles that: a Max
    // of 3 with minimums 2 and 2 gives -1, which becomes 0, so each type's maximum equals its
    // minimum.
    const std::int64_t randomTotalMax =
        std::max<std::int64_t>(0, single ? std::int64_t{cards.CardAmount->Max}
                                         : std::int64_t{cards.CardAmount->Max} - minimumAllocatedCards);

    // Entry pass, ignored selections included.
    const auto entry = [&](std::uint32_t minimum, CardType type, BoosterCardType booster, MatchCardType match,
                           TrainingCardType training, SpecialAbilityType ability, DraftCardType draft,
                           LevelDisplay display, RoleList roles) {
        // With a single counted type both bounds are the group's Max, so a Max of 5 gives 5 to 5,
        // or 0 to 5 when the group has conditions.
        const std::int64_t min = uncertainInclusion ? 0 : (single ? randomTotalMax : std::int64_t{minimum});
        const std::int64_t max = single ? randomTotalMax : randomTotalMax + minimum;
        return Card(SaturateCast<std::int32_t>(min), SaturateCast<std::int32_t>(max), type, booster, match, training,
                    ability, draft, std::move(display), std::move(roles));
    };
    // The order of this block and those below does not show in the result, because Sorted reorders
    // the entries.
    ForEach(cards.BoosterCardSelection, [&](const auto& s) {
        table.Add({CardType::BOOSTER, static_cast<std::int64_t>(s.Type)},
                  entry(s.Minimum, CardType::BOOSTER, s.Type, MatchCardType::DEFAULT, TrainingCardType::DEFAULT,
                        SpecialAbilityType::EMPTY_SLOT, DraftCardType::DEFAULT, {}, EMPTY_ROLE_LIST));
    });
    ForEach(cards.MatchCardSelection, [&](const auto& s) {
        table.Add({CardType::MATCH, static_cast<std::int64_t>(s.Type)},
                  entry(s.Minimum, CardType::MATCH, BoosterCardType::DEFAULT, s.Type, TrainingCardType::DEFAULT,
                        SpecialAbilityType::EMPTY_SLOT, DraftCardType::DEFAULT, {}, EMPTY_ROLE_LIST));
    });
    ForEach(cards.TrainingCardSelection, [&](const auto& s) {
        table.Add({CardType::TRAINING, static_cast<std::int64_t>(s.Type)},
                  entry(s.Minimum, CardType::TRAINING, BoosterCardType::DEFAULT, MatchCardType::DEFAULT, s.Type,
                        SpecialAbilityType::EMPTY_SLOT, DraftCardType::DEFAULT, {}, TrainedRoles(config, s.Type)));
    });
    ForEach(cards.DraftCardSelection, [&](const auto& s) {
        table.Add({CardType::DRAFT, static_cast<std::int64_t>(s.Type)},
                  entry(s.Minimum, CardType::DRAFT, BoosterCardType::DEFAULT, MatchCardType::DEFAULT,
                        TrainingCardType::DEFAULT, SpecialAbilityType::EMPTY_SLOT, s.Type, {}, EMPTY_ROLE_LIST));
    });
    ForEach(cards.SpecialAbilityAssignCardSelection, [&](const auto& s) {
        table.Add({CardType::SPECIAL_ABILITY_ASSIGN, static_cast<std::int64_t>(s.Type)},
                  entry(s.Minimum, CardType::SPECIAL_ABILITY_ASSIGN, BoosterCardType::DEFAULT, MatchCardType::DEFAULT,
                        TrainingCardType::DEFAULT, s.Type, DraftCardType::DEFAULT, {}, EMPTY_ROLE_LIST));
    });
    if (cards.SpecialAbilityUpgradeCardSelection && !cards.SpecialAbilityUpgradeCardSelection->empty()) {
        // Looked up once per group, since the display depends on the group's rarity upgrades and
        // not on the single selection.
        const LevelDisplay display = UpgradeLevelDisplay(config, cards);
        ForEach(cards.SpecialAbilityUpgradeCardSelection, [&](const auto& s) {
            // The constant sub-type 0 gives all upgrade selections one key, so they merge into a
            // single entry across the whole pack.
            table.Add({CardType::SPECIAL_ABILITY_UPGRADE, 0},
                      entry(s.Minimum, CardType::SPECIAL_ABILITY_UPGRADE, BoosterCardType::DEFAULT,
                            MatchCardType::DEFAULT, TrainingCardType::DEFAULT, SpecialAbilityType::EMPTY_SLOT,
                            DraftCardType::DEFAULT, display, EMPTY_ROLE_LIST));
        });
    }
}

// The cards the groups without conditions give at least.
std::int32_t MinCardAmountOf(const CardPackDataContainer::PackCardsList& cards) {
    // Summed in 64 bits so that many large groups cannot overflow before the final cap.
    std::int64_t sum = 0;
    if (cards) {
        for (const auto& group : *cards) {
            if (group && group->CardAmount && !(group->Conditions && !group->Conditions->empty())) {
                sum += group->CardAmount->Min;
            }
        }
    }
    return SaturateCast<std::int32_t>(sum);
}

}  // namespace

// Several parameters are moved into members, but the card groups are taken by reference and read
// twice, once for the entries and once for the guaranteed minimum. Absent cards or players are
// accepted and leave the matching lists empty.
CardPackDataContainer::CardPackDataContainer(
    const Configs& configs, std::string guid, std::string cardPackName, std::string cardPackDescription,
    asset_links::AssetLinkDataContainer icon2DResource, asset_links::AssetLinkDataContainer icon3DResource,
    asset_links::AssetLinkDataContainer frontResource, values::RotatedGradient backgroundGradient,
    values::RotatedGradient iconGradient, PackBackgroundPattern backgroundPattern, PackDecoration decorationType,
    std::optional<std::string> decorationColor, std::int32_t minRares, std::int32_t minEpics,
    const PackCardsList& cards, values::VKDRange cash, values::VKDRange coins,
    const std::shared_ptr<const ::Message::Services::Team::JerseyData>& jersey,
    const std::shared_ptr<const ::Message::Services::Team::EmblemData>& emblem, const PackPlayerList& players,
    std::int32_t teamSkill, std::int32_t leagueSkill, Nationality teamNationality, bool includeDefaultCards,
    endpoint_cache::ExternalData externalData)
    : isAssigned_(true),
      guid_(std::move(guid)),
      cardPackName_(std::move(cardPackName)),
      cardPackDescription_(std::move(cardPackDescription)),
      icon2DResource_(std::move(icon2DResource)),
      icon3DResource_(std::move(icon3DResource)),
      frontResource_(std::move(frontResource)),
      backgroundGradient_(std::move(backgroundGradient)),
      iconGradient_(std::move(iconGradient)),
      backgroundPattern_(backgroundPattern),
      decorationType_(decorationType),
      decorationColor_(std::move(decorationColor)),
      minRares_(minRares),
      minEpics_(minEpics),
      cards_(CreateCardDataContainers(configs, cards, includeDefaultCards)),
      minCardAmount_(MinCardAmountOf(cards)),
      cash_(cash),
      coins_(coins),
      teamJersey_(jersey),
      teamEmblem_(emblem),
      externalData_(std::move(externalData)) {
    if (players) {
        playerPreviews_.reserve(players->size());
        for (const auto& player : *players) {
            // Null players are dropped, so the size of playerPreviews_ counts only those present,
            // which TotalCardAmount relies on.
            if (player) playerPreviews_.emplace_back(configs, *player, teamSkill, leagueSkill, teamNationality);
        }
    }
}

// Adds up the lower bounds of the entries. This can differ from minCardAmount_: a group of 2 to 5
// cards with one counted selection and no conditions contributes 5 here but 2 there.
std::int32_t CardPackDataContainer::CardAmount() const noexcept {
    std::int64_t sum = 0;
    for (const Card& card : cards_) sum += card.Count();
    return SaturateCast<std::int32_t>(sum);
}

// Returns the first entry in sorted order without checking that it is the only one, and a default
// Card when there are none.
Card CardPackDataContainer::SingleCard() const { return cards_.empty() ? Card() : cards_.front(); }

// A complete design always makes a PACK, whatever the content. Otherwise CARD, CASH and COINS are
// reported only when that is the sole content among entries, cash and coins; mixtures and empty
// content fall back to PACK. Player previews are not considered.
CardPackDataContainer::PackType CardPackDataContainer::Type() const noexcept {
    if (HasDesign()) return PackType::PACK;
    const bool cash = ContainsCash();
    const bool coins = ContainsCoins();
    // Tests the number of entries, not of cards, so one entry with a count of 5 is still a CARD.
    if (!cards_.empty()) return cards_.size() == 1 && !cash && !coins ? PackType::CARD : PackType::PACK;
    if (cash) return coins ? PackType::PACK : PackType::CASH;
    return coins ? PackType::COINS : PackType::PACK;
}

// Needs the name and both icons together; frontResource_ and the gradients have no influence.
bool CardPackDataContainer::HasDesign() const noexcept {
    return !cardPackName_.empty() && icon2DResource_.HasPath() && icon3DResource_.HasPath();
}

// Counts cash and coins as one card each, whatever their amounts. A guaranteed minimum of 3 with 2
// players and coins gives 6.
std::int32_t CardPackDataContainer::TotalCardAmount() const noexcept {
    const std::int64_t sum = std::int64_t{minCardAmount_} + static_cast<std::int64_t>(playerPreviews_.size()) +
                             (ContainsCoins() ? 1 : 0) + (ContainsCash() ? 1 : 0);
    return SaturateCast<std::int32_t>(sum);
}

// Also true when there are no entries, as all_of is for an empty range.
bool CardPackDataContainer::IsFullyDefined() const noexcept {
    return std::all_of(cards_.begin(), cards_.end(), [](const Card& card) { return card.IsDefined(); });
}

// A null role list is replaced by EMPTY_ROLE_LIST, so callers may pass null for cards without
// roles.
CardPackDataContainer::Card::Card(std::int32_t count, std::int32_t maxCount, CardType type, BoosterCardType boosterType,
                                  MatchCardType matchType, TrainingCardType trainingType,
                                  ::Enum::Services::Player::SpecialAbilityType specialAbilityType,
                                  DraftCardType draftType, LevelDisplay levelDisplay, RoleList trainingRoles)
    : count_(count),
      maxCount_(maxCount),
      type_(type),
      boosterType_(boosterType),
      matchType_(matchType),
      trainingType_(trainingType),
      specialAbilityType_(specialAbilityType),
      draftType_(draftType),
      levelDisplay_(std::move(levelDisplay)),
      trainingRoles_(trainingRoles ? std::move(trainingRoles) : EMPTY_ROLE_LIST) {}

std::vector<Card> CardPackDataContainer::CreateCardDataContainers(const player::containers::PlayerConfigs& config,
                                                                  const PackCardsList& cards,
                                                                  bool includeDefaultCards) {
    // One table serves all groups, which is what lets equal selections merge: 0 to 3 from a
    // conditional group and 2 to 2 from another become 2 to 5.
    EntryTable table(config);
    if (cards) {
        for (const auto& entry : *cards) {
            if (entry) AddEntries(config, *entry, includeDefaultCards, table);
        }
    }
    return std::move(table).Sorted();
}

}  // namespace client_data::inventory
