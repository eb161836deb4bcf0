#pragma once
// Challenge-document sections that pass validation, for tests that need a
// valid challenge, reward set or social league and change one thing: each
// Valid fills what the rules ask for (an identifier, six-digit colours, one
// resource reward, one round, one curve term, one pack) and leaves the rest.
// Header only; the test links network_config_challenge.

#include <memory>

#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/social_league_challenge.h"
#include "network/config/values/curves.h"

namespace test_kit::config::challenge {

inline void Valid(Config::ChallengeRewards& rewards) {
    rewards.ResourceRewards->push_back(std::make_shared<Config::ResourceReward>());
}

inline void Valid(Config::BaseChallenge& challenge) {
    challenge.Identifier = "c1";
    challenge.Display->HeaderColor = "FFAA00";
    challenge.Display->ContentColor = "112233";
    Valid(*challenge.Rewards);
}

inline void Valid(Config::CupChallenge& cup) {
    Valid(static_cast<Config::BaseChallenge&>(cup));
    cup.Rounds = 1;
}

inline void Valid(Config::OnboardingChallenge& onboarding) {
    Valid(static_cast<Config::BaseChallenge&>(onboarding));
    onboarding.BotTeamPointsCurve->Components->push_back(std::make_shared<Config::ConfigPolynomialComponent>());
}

inline void Valid(Config::SocialLeagueChallenge& social) {
    social.LeaderboardIdSuffix = "-social";
    social.MinimumRewardContribution = 1;
    social.PackRewards->Packs->push_back(std::make_shared<Config::SocialLeagueChallengePack>());
    Valid(*social.GroupRewards);
    Valid(*social.InGroupRewards);
}

// A new T made valid.
template <class T>
std::shared_ptr<T> MakeValid() {
    auto object = std::make_shared<T>();
    Valid(*object);
    return object;
}

}  // namespace test_kit::config::challenge
