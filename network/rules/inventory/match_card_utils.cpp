/*
 * Chooses match cards greedily over two working lists, the wishes still open and the owned cards
 * still free. SelectMatchCards filters the input into these lists and then runs
 * TrySelectMatchCards on them with looser and looser predicates. Each pass moves matches into the
 * shared selection, so a later pass sees only what the stricter ones left. The order of the passes
 * is therefore part of the result.
 */
#include "network/rules/inventory/match_card_utils.h"

#include <algorithm>
#include <string_view>

#include "common/reflection/enum_desc.h"
#include "platform/text/format.h"

namespace network::rules {

using ::Enum::Services::InventoryItem::CardRarity;
using ::Enum::Services::InventoryItem::CardType;
using ::Enum::Services::InventoryItem::MatchCardType;
using ::Message::Services::InventoryItem::CardResponse;
using ::Message::Services::Team::MatchCardDescription;

namespace {

// Gives the member's name from the reflection table, or the number as text when the enum has no
// member of that value.
template <class E>
std::string NameOf(E value) {
    const auto number = static_cast<std::int32_t>(value);
    const auto* member = common::reflection::EnumTraits<E>::Desc().FindByValue(number);
    return member ? std::string(member->name) : std::to_string(number);
}

}  // namespace

std::string MatchCardUtils::MatchCardSelection::ToString() const {
    // An absent Id is printed as empty text.
    return platform::text::Format("id: {0}, type: {1}, rarity: {2}", Id ? std::string_view(*Id) : std::string_view(),
                                  NameOf(Type), NameOf(Rarity));
}

std::vector<MatchCardUtils::MatchCardSelection> MatchCardUtils::SelectMatchCards(
    const ::Message::Services::Team::TeamResponse& team, const ::common::reflection::Array<CardPtr>& cards,
    bool perfectMatchesOnly) {
    std::vector<MatchCardSelection> selected;
    if (!cards || !team.DesiredMatchCards) return selected;

    // The lists hold copies of the pointers, so the passes can erase entries without touching the
    // team or the caller's cards.
    std::vector<DesiredPtr> desired;
    for (const auto& entry : *team.DesiredMatchCards) {
        if (entry) desired.push_back(entry);
    }
    std::vector<CardPtr> owned;
    for (const auto& card : *cards) {
        // The null checks come first because the rest, and later the predicates, read through
        // these pointers.
        if (card && card->Match && card->Owner == team.Identifier && card->CardType == CardType::MATCH)
            owned.push_back(card);
    }

    TrySelectMatchCards(selected, desired, owned, [](const MatchCardDescription& wish, const CardResponse& card) {
        return card.Match->MatchCardType == wish.CardType && card.Rarity == wish.CardRarity;
    });
    if (perfectMatchesOnly) return selected;
    TrySelectMatchCards(selected, desired, owned, [](const MatchCardDescription& wish, const CardResponse& card) {
        return card.Match->MatchCardType == wish.CardType;
    });
    // Accepts any card, but the one-per-type rule in TrySelectMatchCards still applies.
    TrySelectMatchCards(selected, desired, owned, [](const MatchCardDescription&, const CardResponse&) { return true; });
    return selected;
}

void MatchCardUtils::TrySelectMatchCards(std::vector<MatchCardSelection>& selectedMatchCards,
                                         std::vector<DesiredPtr>& remainingDesiredMatchCards,
                                         std::vector<CardPtr>& remainingOwnedMatchCards,
                                         const CardMatchingFunc& cardMatchingFunc) {
    // Looks at the live selection, so cards chosen earlier in the same pass count too.
    const auto typeSelected = [&](MatchCardType type) {
        return std::any_of(selectedMatchCards.begin(), selectedMatchCards.end(),
                           [type](const MatchCardSelection& s) { return s.Type == type; });
    };
    std::size_t position = 0;
    while (position < remainingDesiredMatchCards.size()) {
        const auto& wish = remainingDesiredMatchCards[position];
        const auto found = std::find_if(remainingOwnedMatchCards.begin(), remainingOwnedMatchCards.end(),
                                        [&](const CardPtr& card) {
                                            return wish && card && card->Match && !typeSelected(card->Match->MatchCardType) &&
                                                   cardMatchingFunc(*wish, *card);
                                        });
        if (found == remainingOwnedMatchCards.end()) {
            // The wish stays in the list for a looser pass.
            ++position;
            continue;
        }
        // Copied before the erase, which invalidates the iterator and drops the list's own
        // pointer.
        const CardPtr card = *found;
        remainingOwnedMatchCards.erase(found);
        selectedMatchCards.push_back({card->Identifier, card->Match->MatchCardType, card->Rarity});
        // The next wish moves into this position, so the index does not advance.
        remainingDesiredMatchCards.erase(remainingDesiredMatchCards.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

}  // namespace network::rules
