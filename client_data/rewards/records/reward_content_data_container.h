#pragma once
// What a claim or a promo code gave: a pack put into the inventory unopened,
// a pack opened with its cards, or a spin of a reward spinner. An immutable
// value; a default-made one gave nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"

namespace Message::Services::RewardTrack {
class RewardSpinResponse;
}  // namespace Message::Services::RewardTrack

namespace client_data::rewards::records {

class RewardContentDataContainer {
public:
    using Card = std::shared_ptr<const inventory::ICardDataContainer>;
    using CardList = std::vector<Card>;

    RewardContentDataContainer() = default;
    // The pack went into the inventory unopened.
    explicit RewardContentDataContainer(std::string packId);
    // The pack was opened for the user and gave these cards.
    RewardContentDataContainer(inventory::CardPackDataContainer pack, CardList packCards);
    // A spinner was spun.
    explicit RewardContentDataContainer(const ::Message::Services::RewardTrack::RewardSpinResponse& spin);

    bool HasInventoryPack() const noexcept { return has_inventory_pack_; }
    // The inventory pack's id or the opened pack's GUID; none for a spin.
    const std::optional<std::string>& PackGUID() const noexcept { return pack_guid_; }
    bool HasOpenedPack() const noexcept { return has_opened_pack_; }
    // No pack (IsAssigned false) unless one was opened.
    const inventory::CardPackDataContainer& Pack() const noexcept { return pack_; }
    const CardList& PackCards() const noexcept { return pack_cards_; }
    bool HasSpinner() const noexcept { return has_spinner_; }
    std::int32_t SpinnerSegmentIndex() const noexcept { return spinner_segment_index_; }

private:
    bool has_inventory_pack_ = false;
    std::optional<std::string> pack_guid_;
    bool has_opened_pack_ = false;
    inventory::CardPackDataContainer pack_;
    CardList pack_cards_;
    bool has_spinner_ = false;
    std::int32_t spinner_segment_index_ = 0;
};

}  // namespace client_data::rewards::records
