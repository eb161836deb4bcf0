/*
 * Advances an account's reward tracks when a trigger is reported and unlocks the levels they
 * reach. Report does the main work: it finds each live track's definition, adds up the matching
 * triggers, raises the count, lets Unlock stamp the levels and stores the track in the caller's
 * transaction. ReportAndPush runs the same path and queues the advanced tracks for the account.
 * The object holds nothing but the config pointer, and without it nothing is counted or found.
 */
#include "tools/local_service/rules/economy/activities.h"

#include <algorithm>
#include <limits>

#include "network/config/reward_track/reward_track_extensions.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "network/message_rules/reward_track/reward_track_response_extensions.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "tools/local_service/push/push_outbox.h"

namespace tools::local_service::rules {

using ::Message::Services::RewardTrack::RewardTrackResponse;

namespace {

// A track without an expiry keeps counting.
bool Expired(const RewardTrackResponse& track, platform::time::DateTime now) {
    // The expiry moment itself is already too late: a track that expires at 12:00 no longer counts
    // at 12:00.
    return track.ExpirationTime != platform::time::DateTime::MinValue() && track.ExpirationTime <= now;
}

}  // namespace

std::shared_ptr<::Config::RewardTrackDefinition> Activities::DefinitionOf(const RewardTrackResponse& track) const {
    if (!config_) return nullptr;
    return ::Message::Services::RewardTrack::RewardTrackResponseExtensions::GetDefinition(
        track, ::Message::Services::RewardTrack::RewardTrackRecord(config_));
}

// Changes the track in memory only; the caller has to Put it. Calling it again at the same count
// changes no level and returns false.
bool Activities::Unlock(RewardTrackResponse& track, platform::time::DateTime now) const {
    const auto definition = DefinitionOf(track);
    if (!definition || !definition->Levels) return false;
    // A negative level is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. The cap keeps at() below in range: level 7 of a track with 5 defined levels counts
    // as 5.
    const auto reached = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0, ::Config::RewardTrackExtensions::GetLevel(definition, track.Count))),
        definition->Levels->size());
    using Level = ::Message::Services::RewardTrack::RewardTrackTrackedLevel;
    if (!track.Levels) track.Levels = std::make_shared<std::vector<std::shared_ptr<Level>>>();
    // One tracked level per defined level, as the client reads them side by side.
    while (track.Levels->size() < definition->Levels->size()) track.Levels->push_back(std::make_shared<Level>());
    bool unlocked = false;
    // Starts from the first level each time, so a count that jumps from level 1 to level 4 unlocks
    // 2, 3 and 4 in one call.
    for (std::size_t k = 0; k < reached; ++k) {
        auto& level = track.Levels->at(k);
        if (!level) level = std::make_shared<Level>();
        // A stamped level keeps its first time and its reward list.
        if (level->UnlockedAt != platform::time::DateTime::MinValue()) continue;
        const auto& rewards = definition->Levels->at(k) ? definition->Levels->at(k)->Rewards : nullptr;
        level->UnlockedRewards = std::make_shared<std::vector<std::int32_t>>();
        // Rewards are kept as positions in the definition's list, so three rewards become 0, 1, 2.
        // A level without rewards gets an empty list and is stamped all the same.
        for (std::size_t r = 0; rewards && r < rewards->size(); ++r) level->UnlockedRewards->push_back(static_cast<std::int32_t>(r));
        level->UnlockedAt = now;
        unlocked = true;
    }
    return unlocked;
}

std::shared_ptr<RewardTrackResponse> Activities::SeasonPass(const world::Transaction& world,
                                                            platform::time::DateTime now) const {
    if (!config_) return nullptr;
    const ::Message::Services::RewardTrack::RewardTrackRecord config(config_);
    // The first match in the order of OwnedBy wins. A pass whose definition cannot be found is
    // passed over.
    for (auto& record : world.OwnedBy(RewardTrackResponse::Desc(), world.Account())) {
        auto track = std::dynamic_pointer_cast<RewardTrackResponse>(record);
        if (!track || Expired(*track, now)) continue;
        const auto set = ::Config::RewardTrackExtensions::ActivationSet(track, config);
        if (set && set->Type == ::Enum::Services::RewardTrack::RewardTrackActivationSetType::SEASON_PASS &&
            DefinitionOf(*track))
            return track;
    }
    return nullptr;
}

std::vector<std::shared_ptr<RewardTrackResponse>> Activities::Report(world::Transaction& world,
                                                                   RewardTrackTriggerType trigger, std::uint32_t amount,
                                                                   platform::time::DateTime now) const {
    std::vector<std::shared_ptr<RewardTrackResponse>> advanced;
    if (!config_ || amount == 0) return advanced;
    for (auto& record : world.OwnedBy(RewardTrackResponse::Desc(), world.Account())) {
        auto track = std::dynamic_pointer_cast<RewardTrackResponse>(record);
        if (!track || Expired(*track, now)) continue;
        const auto definition = DefinitionOf(*track);
        if (!definition || !definition->Triggers) continue;
        // Several entries for one trigger add up: amount 2 with multipliers 1 and 3 adds 8.
        std::uint64_t added = 0;
        for (const auto& counted : *definition->Triggers) {
            if (counted && counted->Type == trigger) added += std::uint64_t{amount} * counted->Multiplier;
        }
        if (added == 0) continue;
        // The sum is made in 64 bits and held at the 32-bit maximum, so a full counter stays full
        // instead of wrapping to a small number.
        track->Count = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(track->Count + added, std::numeric_limits<std::uint32_t>::max()));
        // Unlock reads the new count and edits the track, so it belongs between raising the count
        // and the Put. Its result is not needed, as the track is stored either way.
        Unlock(*track, now);
        world.Put(*track);
        advanced.push_back(std::move(track));
    }
    return advanced;
}

void Activities::ReportAndPush(world::Transaction& world, RewardTrackTriggerType trigger, std::uint32_t amount,
                               platform::time::DateTime now) const {
    auto advanced = Report(world, trigger, amount, now);
    // Nothing is queued when no track moved.
    if (advanced.empty()) return;
    push::Outbox::QueueRecords(world, network::core::push::PushType::PushRewardTrackProgress, std::move(advanced));
}

}  // namespace tools::local_service::rules
