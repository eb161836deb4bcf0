#pragma once
// The cup rules that read the challenge document: when a round's matches
// start and when the round ends, the end of the latest started round, and the
// set-up of a cup's rounds. An absent record, challenge or document that a
// rule reads raises ArgumentNullError naming it; times beyond the date range
// raise ArgumentOutOfRangeError.

#include <cstdint>
#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "platform/time/date_time.h"

namespace Message::Services::ChallengeMatchMaker {

using CupChallengePtr = std::shared_ptr<const ::Config::CupChallenge>;
using MatchDocumentPtr = std::shared_ptr<const ::Config::MatchConfig>;
using SimulatorSharedDocumentPtr = std::shared_ptr<const ::Config::SimulatorSharedConfig>;

namespace CupRoundExtensions {

using Configs = ::common::swizzle::Swizzle<SimulatorSharedDocumentPtr, MatchDocumentPtr>;

// StartTime plus the challenge's preparation time of the round's RoundIndex.
::platform::time::DateTime MatchStartTime(const std::shared_ptr<const CupRound>& round,
                                          const CupChallengePtr& challenge);
// StartTime plus the challenge's round duration of RoundIndex: the error
// match duration of a cup match plus the preparation time.
::platform::time::DateTime EndTime(const std::shared_ptr<const CupRound>& round, const Configs& configs,
                                   const CupChallengePtr& challenge);

}  // namespace CupRoundExtensions

namespace CupTrackerDataExtensions {

using Configs = ::common::swizzle::Swizzle<MatchDocumentPtr, SimulatorSharedDocumentPtr>;

// The EndTime of the latest started round (true); the minimum date-time and
// false while no round has started.
bool TryGetNextRoundEndTime(const std::shared_ptr<const CupTrackerData>& data, const Configs& configs,
                            const CupChallengePtr& challenge, ::platform::time::DateTime& endTime);

// Rounds becomes `rounds` new rounds of 2^(rounds-1-r) empty matches, round r
// starting where round r-1 ends (its round duration later), round 0 at the
// machine clock's now; match j of round 0 pairs userIds[2j] and
// userIds[2j+1]. Identifiers past 2^rounds are not used; Entries and
// AllowedSkillRange stay. Rounds outside 1 to 30 (2^rounds a signed 32-bit
// count) raise ArgumentOutOfRangeError, fewer than 2^rounds identifiers
// ArgumentError; on any error nothing changes.
void SetupRounds(const std::shared_ptr<CupTrackerData>& data, const Configs& configs, std::int32_t rounds,
                 const CupChallengePtr& challenge, const CupRound::Ids& userIds);

}  // namespace CupTrackerDataExtensions

}  // namespace Message::Services::ChallengeMatchMaker
