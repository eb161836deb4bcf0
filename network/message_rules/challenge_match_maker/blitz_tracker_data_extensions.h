#pragma once
// The blitz rules that read the challenge document and the leaderboard
// service: the leaderboard of a blitz's current repetition and the users on
// it. An absent record, challenge or document that a rule reads raises
// ArgumentNullError naming it.

#include <memory>
#include <optional>
#include <string>

#include "common/reflection/type_info.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/challenge_document.h"
#include "network/messages/challenge_match_maker/blitz_tracker_data.h"
#include "network/messages/leaderboard/leaderboard.h"
#include "platform/async/task.h"

namespace Message::Services::ChallengeMatchMaker::BlitzTrackerDataExtensions {

using Users = ::common::reflection::Array<std::optional<std::string>>;

// A repeating blitz with windows (ChallengeExtensions::TryGetStartInterval,
// on the server clock): Iteration becomes the current interval count and
// Leaderboard the challenge's Identifier, LEADERBOARD_ID_SEPARATOR and the
// slot, Iteration modulo the document's BlitzLeaderboardBufferSize (in 64
// bits, truncating; Iteration itself for a size of 0). Otherwise Iteration
// becomes 0 and Leaderboard the Identifier. Returns a new request of that
// leaderboard, of type CHALLENGE in group 0.
std::shared_ptr<::Message::Services::Leaderboard::GroupLeaderboardRequest> SetupLeaderboard(
    const std::shared_ptr<BlitzTrackerData>& data, const std::shared_ptr<const ::Config::ChallengeConfig>& config,
    const std::shared_ptr<const ::Config::BlitzChallenge>& challenge);

// The Identifier of every entry of the Leaderboard (all of them, through the
// default LeaderboardRouting, without a sort field), in the answer's order.
// A failed read logs the ERROR "Cannot give challenge rewards: Can't get
// entries" and gives an empty array; a successful answer without top entries
// (or with an absent one) faults the task with InvalidOperationError.
::platform::async::Task<Users> GetUsers(std::shared_ptr<const BlitzTrackerData> data);

}  // namespace Message::Services::ChallengeMatchMaker::BlitzTrackerDataExtensions
