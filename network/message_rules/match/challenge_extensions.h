#pragma once
// The challenge rules that read the match service's Challenge record, beside
// those of the challenge document (network/config/challenge), in one
// namespace: the longest time a challenge can take and when a queue for it is
// given up.

#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/messages/match/match_parts.h"

namespace Config::ChallengeExtensions {

using ChallengeDocuments = common::swizzle::Swizzle<ChallengeDocument, MatchDocument, SimulatorSharedDocument>;

// A cup's CupDuration (the first cup of the identifier; none raises
// InvalidOperationError "Sequence contains no matching element"); any other
// type's longest match (SimulatorExtensions::MaxTotalMatchDuration of its
// main-match length).
TimeSpan MaximumChallengeDuration(const std::shared_ptr<const ::Message::Services::Match::Challenge>& challenge,
                                  const ChallengeDocuments& configs);
// earliestMatchStartTime - (MaximumChallengeDuration + the match document's
// MatchBegin.UpcomingMatchMarginSec seconds).
DateTime QueueAbortionTime(const std::shared_ptr<const ::Message::Services::Match::Challenge>& challenge,
                           const ChallengeDocuments& configs, DateTime earliestMatchStartTime);

}  // namespace Config::ChallengeExtensions
