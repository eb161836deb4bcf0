/*
 * Copies the display facts of one activation set, with its name translated, and derives the
 * refresh and expiry flags from its type and duration. The set's expiry is computed from the
 * shared track list at each call, so tracks added after construction count.
 */
#include "client_data/rewards/records/reward_track_activation_set_data_container.h"

#include <algorithm>

#include "client_data/rewards/records/record_texts.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::records {

RewardTrackActivationSetDataContainer::RewardTrackActivationSetDataContainer(
    const Configs& config, const std::shared_ptr<const ::Config::RewardTrackActivationSet>& activationSet) {
    if (!activationSet) throw platform::errors::MakeArgumentNullError("activationSet");
    translated_name_ = TranslatedText(config.Value1(), activationSet->Name);
    has_expiration_time_ = activationSet->DurationDays > 0;
    can_refresh_ = activationSet->Type == SetType::DEFAULT;
    // An absent identifier becomes an empty string, so the getter can return a plain reference.
    activation_set_id_ = activationSet->Identifier.value_or(std::string());
    activation_set_type_ = activationSet->Type;
}

platform::time::DateTime RewardTrackActivationSetDataContainer::ExpirationTime() const {
    // Starting from the smallest value makes the first track win the comparison and doubles as the
    // result for an empty list.
    platform::time::DateTime latest = platform::time::DateTime::MinValue();
    // The pointer is null in a record that has been moved from.
    if (!reward_tracks_) return latest;
    for (const RewardTrackDataContainer& track : *reward_tracks_) latest = std::max(latest, track.ExpirationTime());
    return latest;
}

}  // namespace client_data::rewards::records
