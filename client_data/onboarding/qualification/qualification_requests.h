#pragma once
// The qualification rounds of a new user: the rounds the home screen shows,
// the id of the next qualification match to play, and the claim of the next
// won round's reward. Each request runs as a tracked task under its own name
// after the account, challenge and league documents, and answers once, on
// the main thread, with a status first; a body's error answers FAIL.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/onboarding/qualification/qualification_round_data_container.h"
#include "network/core/status/request_status.h"

namespace client_data::onboarding {

using network::core::status::RequestStatus;

class QualificationRequests {
public:
    using RoundList = std::shared_ptr<std::vector<QualificationRoundDataContainer>>;
    using RoundsCallback = std::function<void(RequestStatus, RoundList)>;
    using MatchIdCallback = std::function<void(RequestStatus, std::optional<std::string>)>;
    using StatusCallback = std::function<void(RequestStatus)>;

    QualificationRequests() = delete;

    // One record per round of the signed-in game account, read afresh, in
    // round order; any failing step answers its code and no list. The last
    // configured round, and every round beyond the configured list, shows no
    // reward.
    static void RequestGetQualificationRounds(RoundsCallback callback);
    // The match of the first round that has one and is not won. A round
    // passed over that is not claimed answers 400; no such round 706.
    // Nobody signed in: 401 before any task starts.
    static void RequestGetNextQualificationMatch(MatchIdCallback callback);
    // Claims the next won round's reward. On success the returned account is
    // stored, the inventory and the user's team are fetched again in the
    // background, the unfinished-match lists are cleared and the tutorial
    // refresh is raised; an answer after a logout stores nothing.
    static void RequestClaimNextQualificationMatchReward(StatusCallback callback);
};

}  // namespace client_data::onboarding
