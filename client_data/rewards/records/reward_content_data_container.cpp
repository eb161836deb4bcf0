/*
 * Fills a reward content value in one of three forms, each constructor setting its own flag and
 * leaving the other forms' fields at their defaults.
 */
#include "client_data/rewards/records/reward_content_data_container.h"

#include <utility>

#include "network/messages/reward_track/reward_answers.h"

namespace client_data::rewards::records {

RewardContentDataContainer::RewardContentDataContainer(std::string packId)
    : has_inventory_pack_(true), pack_guid_(std::move(packId)) {}

// The GUID is read before the pack is moved from, which holds only while pack_guid_ is declared
// ahead of pack_.
RewardContentDataContainer::RewardContentDataContainer(inventory::CardPackDataContainer pack, CardList packCards)
    : pack_guid_(pack.GUID()), has_opened_pack_(true), pack_(std::move(pack)), pack_cards_(std::move(packCards)) {}

RewardContentDataContainer::RewardContentDataContainer(const ::Message::Services::RewardTrack::RewardSpinResponse& spin)
    : has_spinner_(true), spinner_segment_index_(spin.SegmentIndex) {}

}  // namespace client_data::rewards::records
