/*
 * Turns the challenge document into the social league's season number and answers two match-making
 * questions. The season path finds the blitz that serves the league, takes its current window
 * count, fits it to 32 bits and shifts it if asked. The shift and the challenge check read the
 * social-league section through one helper, which raises if it is absent. No state is kept between
 * calls.
 */
#include "network/rules/league/social_league_utils.h"

#include <optional>
#include <string_view>

#include "common/extensions/saturating.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/rules/league/rule_inputs.h"
#include "platform/errors/errors.h"

namespace network::rules {

namespace {

using league_inputs::Need;
// The result refers into the document, and held is released on return, so use it only while config
// keeps the document alive.
const ::Config::SocialLeagueChallenge& Section(const ChallengeRecord& config) {
    const auto held = ::Config::ChallengeConfigExtensions::ChallengeConfig(config);
    const auto& document = Need(held, "config");
    return Need(document.SocialLeagueChallenge, "SocialLeagueChallenge");
}

}  // namespace

std::int32_t SocialLeagueUtils::GetSocialLeagueSeasonNumber(const ChallengeRecord& config, bool applyDisplayModifier) {
    const auto blitz =
        ::Config::ChallengeExtensions::SocialLeagueBlitzChallenge(::Config::ChallengeConfigExtensions::ChallengeConfig(config));
    if (!blitz || !blitz->Activation || !blitz->Activation->Repeating) return 0;
    std::optional<network::core::time::RepeatingTimeInterval> interval;
    if (!::Config::ChallengeExtensions::TryGetStartInterval(blitz->Activation, interval)) return 0;
    const std::int32_t season = common::extensions::SaturateCast<std::int32_t>(interval->GetCurrentIntervalCountLong());
    return applyDisplayModifier ? ModifySocialLeagueSeasonNumber(config, season) : season;
}

std::int32_t SocialLeagueUtils::ModifySocialLeagueSeasonNumber(const ChallengeRecord& config,
                                                               std::int32_t challengeIteration) {
    // The sum is made in 64 bits, so it cannot overflow before it is clamped.
    return common::extensions::SaturateCast<std::int32_t>(std::int64_t{challengeIteration} +
                                                          Section(config).IterationDisplayModifier);
}

bool ChallengeMatchMakerUtils::IsSocialLeagueChallenge(
    const std::shared_ptr<const ::Message::Services::Match::Challenge>& challenge, const ChallengeRecord& config) {
    return Need(challenge, "challenge").Identifier == Section(config).Identifier;
}

bool ChallengeMatchMakerUtils::AllowedCupSkillRangeAllowsSkill(
    const std::shared_ptr<const ::Message::Shared::RangeInt>& range, double skill) {
    if (!range) return false;
    // The negated comparison also refuses a NaN skill, which skill < Min would let through.
    if (range->Min >= 0 && !(skill >= range->Min)) return false;
    if (range->Max >= 0 && !(skill <= range->Max)) return false;
    return true;
}

}  // namespace network::rules
