/*
 * Answers questions about one owner's reward tracks by walking the owner's list. The public
 * methods only start a coroutine in Bodies, handing it a shared pointer from Self() that keeps the
 * group alive while it is suspended. The season-pass and manager-level lookups share one walk and
 * differ in the test they pass to it; the missions and the onboarding check read the owner's
 * response and go over its list themselves. Tracks are awaited one at a time, in list order, and
 * the first failing read ends the walk with its status.
 */
#include "client_data/rewards/cache/owned_reward_track_data.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "client_data/rewards/cache/reward_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "network/message_rules/reward_track/reward_track_response_extensions.h"
#include "client_data/rewards/cache/reward_track_routing.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::cache {

namespace {

using detail::ManagerLevelId;
using detail::Routing;
namespace RT = ::Config::RewardTrackExtensions;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using records::RewardState;
using records::RewardTrackActivationSetDataContainer;
using TracksRequest = network::core::requests::RequestMany<std::shared_ptr<RewardTrackResponse>>;

// Asks for the tracks of the first id; an empty `ownerIds` makes at() throw std::out_of_range.
std::shared_ptr<TracksRequest> FetchOwnedTracks(const std::vector<std::string>& ownerIds) {
    return Routing()->GetRewardTrackByOwner(std::make_shared<std::vector<std::string>>(1, ownerIds.at(0)));
}

}  // namespace

// The coroutines behind the public methods. They are static and take `self` and the configs by
// value, because parameters are copied into the coroutine frame and outlive the caller's
// arguments.
struct OwnedRewardTrackData::Bodies {
    using Sets = std::vector<RewardTrackActivationSetDataContainer>;
    using SetsRead = std::pair<RequestStatus, ActivationSets>;
    using TrackRead = std::pair<RequestStatus, Track>;

    // Finds the one track `filterAsync` accepts. The walk goes on after a match, since only the
    // rest of the list can show that the match is unique.
    static Task<TrackRead> Single(std::shared_ptr<OwnedRewardTrackData> self, TrackTest filterAsync) {
        auto reading = self->GetItemsAsync(false, true);
        const ItemsResult items = co_await reading;
        if (items.first.IsFail()) co_return TrackRead(items.first, nullptr);
        Track found;
        if (items.second) {
            for (const Track& track : *items.second) {
                auto testing = filterAsync(track);
                const std::pair<RequestStatus, bool> tested = co_await testing;
                // A failing test gives up a match found earlier too: with the rest untested, that
                // match can't be called the only one.
                if (tested.first.IsFail()) co_return TrackRead(tested.first, nullptr);
                if (!tested.second) continue;
                // For a list m, p1, p2 where the test accepts both p, p1 is kept in `found` and p2
                // ends the walk here with AlreadyExists.
                if (found) co_return TrackRead(RequestStatusCode::AlreadyExists, nullptr);
                found = track;
            }
        }
        // Reached with no match, with an empty list and with a null one alike.
        if (!found) co_return TrackRead(RequestStatusCode::NotFound, nullptr);
        co_return TrackRead(RequestStatus::SUCCESS, std::move(found));
    }

    // Seeds one empty record per activation set, fills them from the owner's tracks, then filters
    // and sorts. A failure inside the walk returns before those last steps, so its sets may be
    // empty and their tracks are in list order.
    static Task<SetsRead> Many(std::shared_ptr<OwnedRewardTrackData> self, TrackConfigs config,
                               bool separateOnboardingMissions, bool includeSeasonPass) {
        const RewardTrackRecord trackConfig = config;
        auto reading = self->GetResponseAsync();
        const Result owner = co_await reading;
        // nullopt marks a list that could not be read; the later returns carry `sets`, even when
        // it is empty.
        if (owner.first.IsFail()) co_return SetsRead(owner.first, std::nullopt);

        const RT::Definitions definitions = RT::DefinitionsOf(trackConfig);
        // Seeding from the document before the walk gives the result the document's set order,
        // whatever order the tracks come in.
        Sets sets;
        if (definitions->ActivationSets) {
            sets.reserve(definitions->ActivationSets->size());
            for (const auto& set : *definitions->ActivationSets) {
                if (!set) continue;
                // The tracks of a set skipped here are still read below and can still fail the
                // walk; they just find no record to join.
                if (!includeSeasonPass && set->Type == ActivationSetType::SEASON_PASS) continue;
                sets.emplace_back(RewardTrackActivationSetDataContainer::Configs(config), set);
            }
        }
        const std::optional<std::string> managerLevel = ManagerLevelId(trackConfig);

        // Starts true, so an owner without onboarding tracks counts as finished.
        bool onboardingFinished = true;
        const OwnedList owned = owner.second ? owner.second->owned : nullptr;
        if (owned) {
            for (const Track& track : *owned) {
                auto defining = track->GetDefinition(trackConfig);
                const auto definition = co_await defining;
                if (definition.first.IsFail()) co_return SetsRead(definition.first, std::move(sets));
                if (!definition.second) {
                    // A missing set leaves a track without definition: report the set's NotFound then.
                    auto checking = track->GetActivationSet(trackConfig);
                    const auto missing = co_await checking;
                    if (missing.first.IsFail()) co_return SetsRead(missing.first, std::move(sets));
                    co_return SetsRead(RequestStatusCode::InvalidData, std::move(sets));
                }
                // The manager-level track is never a mission.
                if (managerLevel && definition.second->Identifier == managerLevel) continue;

                auto setting = track->GetActivationSet(trackConfig);
                const auto set = co_await setting;
                if (set.first.IsFail()) co_return SetsRead(set.first, std::move(sets));

                auto building = track->GetRewardTrackDataContainerAsync(config);
                const auto container = co_await building;
                if (container.first.IsFail()) co_return SetsRead(container.first, std::move(sets));

                // A claimable onboarding track counts as unfinished too; one such track is enough,
                // and nothing sets the flag back.
                if (set.second->Type == ActivationSetType::ONBOARDING &&
                    container.second.State() != RewardState::COMPLETED) {
                    onboardingFinished = false;
                }
                // The record is const, but RewardTracks() gives a pointer to its list, so the
                // track can be added in place.
                for (const RewardTrackActivationSetDataContainer& record : sets) {
                    if (record.ActivationSetId() == set.second->Identifier.value_or("")) {
                        record.RewardTracks()->push_back(container.second);
                    }
                }
            }
        }

        // Must follow the walk: before it, each set would still be empty and be dropped.
        std::erase_if(sets, [](const RewardTrackActivationSetDataContainer& record) {
            return record.RewardTracks()->empty();
        });
        if (separateOnboardingMissions) {
            // While an onboarding track is unfinished only the onboarding sets show, afterwards all others.
            std::erase_if(sets, [onboardingFinished](const RewardTrackActivationSetDataContainer& record) {
                // Drops a set when both sides agree. Finished (true) drops the onboarding sets;
                // unfinished (false) drops the sets that are not onboarding, as false == false.
                return (record.ActivationSetType() == ActivationSetType::ONBOARDING) == onboardingFinished;
            });
        }
        for (const RewardTrackActivationSetDataContainer& record : sets) {
            // Sorts by the numeric value of RewardState, so the order of its enumerators is the
            // display order. The stable sort keeps equal states in list order.
            std::stable_sort(record.RewardTracks()->begin(), record.RewardTracks()->end(),
                             [](const records::RewardTrackDataContainer& a, const records::RewardTrackDataContainer& b) {
                                 return static_cast<int>(a.State()) < static_cast<int>(b.State());
                             });
        }
        co_return SetsRead(RequestStatus::SUCCESS, std::move(sets));
    }

    // Works on the raw records and builds no display records. It stops at the first unfinished
    // track, so a later track that would fail to read does not change the answer.
    static Task<std::pair<RequestStatus, bool>> OnboardingCompleted(std::shared_ptr<OwnedRewardTrackData> self,
                                                                    RewardTrackRecord config) {
        using Answer = std::pair<RequestStatus, bool>;
        auto reading = self->GetResponseAsync();
        const Result owner = co_await reading;
        if (owner.first.IsFail()) co_return Answer(owner.first, false);
        const OwnedList owned = owner.second ? owner.second->owned : nullptr;
        if (!owned) co_return Answer(RequestStatus::SUCCESS, true);
        for (const Track& track : *owned) {
            // Fresh for each track: a null record returns early from the callback and leaves it
            // false, which counts as not unfinished.
            bool unfinished = false;
            // The callback refers to locals of this coroutine frame; they stay valid because the
            // task is awaited within the same iteration.
            auto using_ = track->TryUseResponseAsync([&config, &unfinished](const std::shared_ptr<RewardTrackResponse>& record) {
                if (!record) return;
                const RT::ActivationSetHandle set = RT::ActivationSet(record, config);
                // A track whose set the document lacks is not an onboarding track here, so it does
                // not hold the answer back, whereas Many fails on it.
                unfinished = set && set->Type == ActivationSetType::ONBOARDING &&
                             !::Message::Services::RewardTrack::RewardTrackResponseExtensions::IsCompleted(*record, config);
            });
            const RequestStatus status = co_await using_;
            if (status.IsFail()) co_return Answer(status, false);
            if (unfinished) co_return Answer(RequestStatus::SUCCESS, false);
        }
        co_return Answer(RequestStatus::SUCCESS, true);
    }
};

OwnedRewardTrackData::OwnedRewardTrackData(const network::cache::entry::EntryConstruction& c,
                                           std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), GroupComm::Of(&FetchOwnedTracks), RewardManager::RewardTracks()) {}

// shared_from_this() needs an object already owned by a shared_ptr, so this can't be called from
// the constructor.
std::shared_ptr<OwnedRewardTrackData> OwnedRewardTrackData::Self() {
    return std::static_pointer_cast<OwnedRewardTrackData>(shared_from_this());
}

bool OwnedRewardTrackData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    // Membership rests on the record's Owner alone. A track already in the list gets the same test
    // as a new one, and a null response is never a member.
    return response && response->Owner == Key();
}

auto OwnedRewardTrackData::GetSingleTrackAsync(TrackTest filterAsync) -> Read<Track> {
    return Bodies::Single(Self(), std::move(filterAsync));
}

auto OwnedRewardTrackData::GetSeasonPassAsync(RewardTrackRecord config) -> Read<Track> {
    // The test runs after this method may have returned, so it owns its config instead of
    // referring to the parameter.
    return GetSingleTrackAsync([config = std::move(config)](const Track& track) {
        return track->HasActivationSetWithType(config, ActivationSetType::SEASON_PASS);
    });
}

auto OwnedRewardTrackData::GetManagerLevelAsync(RewardTrackRecord config) -> Read<Track> {
    const std::optional<std::string> managerLevel = ManagerLevelId(config);
    // Without a manager-level id the list is still walked, with a test that accepts nothing. A
    // failed read of the list thus keeps its own status, and a good one ends in NotFound.
    if (!managerLevel) {
        return GetSingleTrackAsync([](const Track&) {
            return platform::async::Task<std::pair<RequestStatus, bool>>::FromResult({RequestStatus::SUCCESS, false});
        });
    }
    return GetSingleTrackAsync([managerLevel = *managerLevel](const Track& track) { return track->HasDefinitionId(managerLevel); });
}

auto OwnedRewardTrackData::GetManyRewardTrackDataContainersAsync(TrackConfigs config, bool separateOnboardingMissions,
                                                                 bool includeSeasonPass) -> Read<ActivationSets> {
    return Bodies::Many(Self(), std::move(config), separateOnboardingMissions, includeSeasonPass);
}

auto OwnedRewardTrackData::IsOnboardingMissionsCompleted(RewardTrackRecord config) -> Read<bool> {
    return Bodies::OnboardingCompleted(Self(), std::move(config));
}

}  // namespace client_data::rewards::cache

KLD_CACHE_OWNER_GROUP(, ::client_data::rewards::cache::RewardTrackData, ::client_data::rewards::cache::RewardTrackResponse);
