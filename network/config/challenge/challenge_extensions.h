#pragma once
// Rules over the challenge document: look-ups by identifier, cup timing and
// participants, activation windows, rewards, skill ranges, the most points a
// match can give and the social-league pack ladder. No state; any thread.
//
// Records and documents are taken as handles. An absent argument, document or
// section that a rule reads raises ArgumentNullError naming it; an absent
// list counts as empty and an absent element is passed over. An absent
// Activation is an activation without windows.
//
// Activation windows are server-scheduled: every rule that compares one reads
// ServerTime::UtcNow() once and builds its intervals at that instant. Time
// spans and date-times beyond their ranges raise ArgumentOutOfRangeError.
//
// The rules that read the match service's Challenge record live with the
// message rules (network/message_rules/match/challenge_extensions.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/challenge/social_league_challenge.h"
#include "network/config/league/league_values.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/core/enums/match.h"
#include "network/core/messages/shared.h"
#include "network/core/time/repeating_time_interval.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace Config::ChallengeExtensions {

using ::Enum::Services::Match::ChallengeType;
using ::network::core::time::RepeatingTimeInterval;
using ::platform::time::DateTime;
using ::platform::time::TimeSpan;
template <class E>
using List = ::common::reflection::List<E>;
using Id = std::optional<std::string>;
using ChallengeDocument = std::shared_ptr<const ChallengeConfig>;
using MatchDocument = std::shared_ptr<const MatchConfig>;
using SimulatorSharedDocument = std::shared_ptr<const SimulatorSharedConfig>;
using Activation = std::shared_ptr<const ChallengeActivationData>;

// ---- look-ups ----

// The first of the list with the identifier (ordinal); none with the ERROR
// "Couldn't find blitz with id {0}, returning null" / "... cup ...".
std::shared_ptr<BlitzChallenge> BlitzById(const List<std::shared_ptr<BlitzChallenge>>& blitzes, const Id& id);
std::shared_ptr<CupChallenge> CupById(const List<std::shared_ptr<CupChallenge>>& cups, const Id& id);
// The blitz of the identifier (true, BLITZ), else the cup (true, CUP), else
// the cup text at ERROR and (false, BLITZ); the other out is none.
std::pair<bool, ChallengeType> ChallengeById(const common::swizzle::Swizzle<ChallengeDocument>& config, const Id& id,
                                             std::shared_ptr<BlitzChallenge>& blitzChallenge,
                                             std::shared_ptr<CupChallenge>& cupChallenge);
// The blitz named by the SocialLeagueChallenge section, with BlitzById's log.
std::shared_ptr<BlitzChallenge> SocialLeagueBlitzChallenge(const ChallengeDocument& config);

// ---- cups ----

// FirstPrepTimeSeconds for indices below 1, else RoundPrepTimeSeconds.
TimeSpan PrepTime(const std::shared_ptr<const CupChallenge>& challenge, std::int32_t roundIndex);
// The error match duration of a CUP match plus PrepTime.
TimeSpan RoundDuration(const std::shared_ptr<const CupChallenge>& challenge,
                       const common::swizzle::Swizzle<SimulatorSharedDocument, MatchDocument>& configs,
                       std::int32_t roundIndex);
// RoundDuration summed over the Rounds rounds; zero below 1 round.
TimeSpan CupDuration(const std::shared_ptr<const CupChallenge>& challenge,
                     const common::swizzle::Swizzle<MatchDocument, SimulatorSharedDocument>& configs);
// 2 to the power Rounds: 0 for negative rounds, 2147483647 from 31 on.
std::int32_t Participants(const std::shared_ptr<const CupChallenge>& challenge);

// ---- activation windows ----

// Windows of ActiveDurationMinutes every ActiveDurationMinutes +
// InactiveDurationMinutes minutes from StartTime (only the first unless
// Repeating). None and false without windows (ActiveDurationMinutes below 1).
// The start interval's periods begin at the openings, the end interval's at
// the closes.
bool TryGetStartInterval(const Activation& activation, std::optional<RepeatingTimeInterval>& interval);
bool TryGetEndInterval(const Activation& activation, std::optional<RepeatingTimeInterval>& interval);
// A window is open now, both of its ends included.
bool IsActive(const Activation& activation);
// The opening of the window open now, else of the next one; false (and the
// zero date-time) when there is none.
bool TryGetNextStartTime(const Activation& activation, DateTime& startTime);
// The blitzes, then the cups, each object once (by identity).
std::vector<std::shared_ptr<ActivationChallenge>> ActivationChallenges(const ChallengeDocument& config);
// Those of ActivationChallenges open now, on one reading of the clock.
std::vector<std::shared_ptr<ActivationChallenge>> ActiveChallenges(const ChallengeDocument& config);

// ---- rewards and points ----

// The resource reward at index; none and false outside the list.
bool TryGetResourceReward(const std::shared_ptr<const ChallengeRewards>& challenge, std::int32_t index,
                          std::shared_ptr<ResourceReward>& reward);
bool TryGetResourceReward(const std::shared_ptr<const BlitzChallenge>& challenge, std::int32_t index,
                          std::shared_ptr<ResourceReward>& reward);
bool TryGetResourceReward(const std::shared_ptr<const CupChallenge>& challenge, std::int32_t index,
                          std::shared_ptr<ResourceReward>& reward);

// [0, d0], [d0, d1], ..., [d(n-1), 100]; [0, 100] without dividers.
common::reflection::Array<std::shared_ptr<::Message::Shared::RangeInt>> SkillRanges(
    const List<std::uint32_t>& cupDividers);
// The best outcome's points (at least 0), plus every bonus entry's points when
// the values are BonusMatchPointValues. Sums wrap as signed 32-bit.
std::int32_t MaxPoints(const std::shared_ptr<const MatchPointValues>& points);

// ---- the social-league pack ladder ----

// Each pack's PointsRequired counts on top of the ones before it (read as
// signed 32-bit, a larger one as 2147483647). pack: the first not completed,
// or the last when all are; level: the packs completed; relativePoints: the
// points past them; maxPoints: pack's requirement (0 without packs). True
// when there is a pack.
bool GetSocialLeagueChallengePack(const std::shared_ptr<const SocialLeagueChallengePackRewards>& rewards,
                                  std::int32_t points, std::shared_ptr<SocialLeagueChallengePack>& pack,
                                  std::int32_t& level, std::int32_t& maxLevel, std::int32_t& relativePoints,
                                  std::int32_t& maxPoints);
bool GetSocialLeagueChallengePack(const std::shared_ptr<const SocialLeagueChallengePackRewards>& rewards,
                                  std::int32_t points, std::shared_ptr<SocialLeagueChallengePack>& pack,
                                  std::int32_t& level, std::int32_t& maxLevel);
std::shared_ptr<SocialLeagueChallengePack> GetSocialLeagueChallengePack(
    const std::shared_ptr<const SocialLeagueChallengePackRewards>& rewards, std::int32_t points);

}  // namespace Config::ChallengeExtensions
