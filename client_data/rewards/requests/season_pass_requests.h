#pragma once
// SeasonPassRequests: the signed-in user's season pass as its screens read
// it (the pass with its presentation and track, the presentation alone, the
// premium totals) and the buy-out of its next level.
//
// - The frame as for RewardRequests; only RequestGetSeasonPassAsync is
//   discrete. Every request answers FAIL while nobody is signed in.
// - The pass's definition is the season pass named by its track record
//   (DatabaseError, 901, without one); the presentation alone asks the
//   track for its definition (InvalidData, 902, without one, FAIL for one
//   of another kind).
// - The level skip sends no price and answers the buy-out's status as is.

#include <functional>

#include "client_data/rewards/records/season_pass_data_containers.h"
#include "network/core/status/request_status.h"

namespace client_data::rewards::requests {

using network::core::status::RequestStatus;

class SeasonPassRequests {
public:
    using SeasonPassCallback = std::function<void(RequestStatus, records::SeasonPassDataContainer)>;
    using ConfigCallback = std::function<void(RequestStatus, records::SeasonPassConfigDataContainer)>;
    using SummaryCallback = std::function<void(RequestStatus, records::SeasonPassRewardSummaryDataContainer)>;
    using StatusCallback = std::function<void(RequestStatus)>;

    SeasonPassRequests() = delete;

    static void RequestGetSeasonPass(SeasonPassCallback callback);
    static void RequestGetSeasonPassAsync(SeasonPassCallback callback);
    static void RequestGetSeasonPassConfig(ConfigCallback callback);
    // The totals of RequestGetSeasonPass's pass, called back directly on the
    // main thread with that request's status (the empty summary on failure).
    static void RequestCreateRewardSummaryFromSeasonPass(SummaryCallback callback);
    static void RequestSkipSeasonPassLevel(StatusCallback callback);

private:
    struct Bodies;
    friend struct Bodies;

    static void RequestGetSeasonPass(bool isDiscrete, SeasonPassCallback callback);
};

}  // namespace client_data::rewards::requests
