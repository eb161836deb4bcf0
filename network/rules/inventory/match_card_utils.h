#pragma once
// MatchCardUtils: which of a club's owned match cards go into a match, given
// the match cards its team record asks for. Three passes of decreasing
// strictness (type and rarity, type, any card); a desired card is satisfied
// once, an owned card used once and a match-card type selected once. The
// match start on the service side selects with the same rule.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/core/enums/inventory_item.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/team/team_response.h"

namespace network::rules {

class MatchCardUtils {
public:
    using CardPtr = std::shared_ptr<::Message::Services::InventoryItem::CardResponse>;
    using DesiredPtr = std::shared_ptr<::Message::Services::Team::MatchCardDescription>;
    using CardMatchingFunc = std::function<bool(const ::Message::Services::Team::MatchCardDescription& desired,
                                                const ::Message::Services::InventoryItem::CardResponse& owned)>;

    // One chosen card.
    struct MatchCardSelection {
        std::optional<std::string> Id;
        ::Enum::Services::InventoryItem::MatchCardType Type{};
        ::Enum::Services::InventoryItem::CardRarity Rarity{};

        // "id: c1, type: TIKI_TAKA, rarity: EPIC".
        std::string ToString() const;
        friend bool operator==(const MatchCardSelection&, const MatchCardSelection&) = default;
    };

    MatchCardUtils() = delete;

    // The cards of `cards` that `team` owns, of card type MATCH and with a
    // Match section, chosen for its DesiredMatchCards; with
    // `perfectMatchesOnly` the first pass alone. Absent cards or no desired
    // cards give an empty selection; absent entries are passed over.
    static std::vector<MatchCardSelection> SelectMatchCards(
        const ::Message::Services::Team::TeamResponse& team,
        const ::common::reflection::Array<CardPtr>& cards, bool perfectMatchesOnly);

    // One pass: for each remaining desired card in turn, the first remaining
    // owned card that matches it by `cardMatchingFunc` and whose match-card
    // type is not selected yet is appended to the selection, and both are
    // removed from their lists.
    static void TrySelectMatchCards(std::vector<MatchCardSelection>& selectedMatchCards,
                                    std::vector<DesiredPtr>& remainingDesiredMatchCards,
                                    std::vector<CardPtr>& remainingOwnedMatchCards,
                                    const CardMatchingFunc& cardMatchingFunc);
};

}  // namespace network::rules
