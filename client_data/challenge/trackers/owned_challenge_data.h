#pragma once
// OwnedChallengeData: the cups and blitzes the signed-in user takes part in,
// as an owner group over the challenge map keyed by the user's id, and the
// user's onboarding challenge while it runs or is still shown (that entry is
// made anew by every fetch and never enters the map).
//
// - A tracker belongs while joinable or in clean-up, and in progress or
//   finished when the user is a cup entrant or a blitz final participant.
// - The list goes stale at the earliest end of any activation period, and at
//   once when a challenge is active without an owned joinable tracker or
//   when the challenge document cannot be read.
// - Leaving clears the cups that list the user, only when the service
//   accepted the leave.
//
// Locks: the cache lock only; leaving holds it over the walk of the list and
// each entry's clear, and nothing is awaited under it.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/challenge/trackers/challenge_data_base.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"

namespace client_data::challenge::trackers {

class OwnedChallengeData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<ChallengeDataBase, ChallengeTrackerResponse> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<ChallengeDataBase, ChallengeTrackerResponse>;

public:
    template <class T = void>
    using Task = platform::async::Task<T>;
    using Found = std::pair<RequestStatus, EntryPtr>;

    OwnedChallengeData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

    // The owned list, every owned tracker read in one bulk read.
    Task<ItemsResult> GetAll();
    // NotFound (704) when no owned entry matches.
    Task<Found> GetFirstChallengeTracker(std::string trackerId);
    Task<Found> GetFirstChallenge(std::string challengeId);
    // Never a FINISHED tracker.
    Task<Found> GetFirstActiveChallenge(std::string challengeId);
    // The leave request's status.
    Task<RequestStatus> LeaveChallenge();

protected:
    GetResponseByRequestData DefaultComm() const override;
    Task<ConditionData> CreateUpdatedConditionData(OwnerResponsePtr response) override;
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;

private:
    using OwnerRequest = typename Base::RequestType;
    std::shared_ptr<OwnedChallengeData> OwnedSelf();

    static Task<> AppendOnboarding(std::weak_ptr<OwnedChallengeData> weak, std::shared_ptr<OwnerRequest> request);
    static Task<ConditionData> Condition(std::shared_ptr<OwnedChallengeData> self, OwnerResponsePtr response);
    static Task<Found> Find(std::shared_ptr<OwnedChallengeData> self, std::string id, int kind);
    static Task<RequestStatus> Leave(std::shared_ptr<OwnedChallengeData> self);
};

}  // namespace client_data::challenge::trackers

KLD_CACHE_OWNER_GROUP(extern, ::client_data::challenge::trackers::ChallengeDataBase, ::client_data::challenge::trackers::ChallengeTrackerResponse);
