#pragma once
// The social league's season number, which counts the windows of the blitz
// challenge that serves it, and two challenge match-making rules.
//
// The challenge document comes in as a one-value record (a larger bundle
// converts); an absent document, section or argument that a rule reads raises
// ArgumentNullError naming it. Windows are server-scheduled: the season
// number reads ServerTime::UtcNow() once.

#include <cstdint>
#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_document.h"
#include "network/core/messages/shared.h"
#include "network/messages/match/match_parts.h"

namespace network::rules {

using ChallengeRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::ChallengeConfig>>;

class SocialLeagueUtils {
public:
    SocialLeagueUtils() = delete;

    // The 0-based count of the serving blitz's current repeating window, with
    // applyDisplayModifier shifted for display; 0 without a serving blitz, a
    // repeating activation or a window (the shift is not applied to it).
    static std::int32_t GetSocialLeagueSeasonNumber(const ChallengeRecord& config, bool applyDisplayModifier);
    // challengeIteration + SocialLeagueChallenge.IterationDisplayModifier,
    // saturated to the 32-bit range.
    static std::int32_t ModifySocialLeagueSeasonNumber(const ChallengeRecord& config, std::int32_t challengeIteration);
};

class ChallengeMatchMakerUtils {
public:
    ChallengeMatchMakerUtils() = delete;

    // The challenge's Identifier is SocialLeagueChallenge.Identifier (two
    // absent texts are equal).
    static bool IsSocialLeagueChallenge(const std::shared_ptr<const ::Message::Services::Match::Challenge>& challenge,
                                        const ChallengeRecord& config);
    // skill >= Min unless Min is negative, and skill <= Max unless Max is
    // negative; false without a range.
    static bool AllowedCupSkillRangeAllowsSkill(const std::shared_ptr<const ::Message::Shared::RangeInt>& range,
                                                double skill);
};

}  // namespace network::rules
