#pragma once
// Challenge-document sections that pass validation, for tests that need a
// valid challenge, reward set or social league and change one thing: each
// Valid fills what the rules ask for (an identifier, six-digit colours, one
// resource reward, one round, one curve term, one pack) and leaves the rest.
// CupTimingDocuments: match documents that give a cup's matches a known
// length. Header only; the test links network_config_challenge.

#include <memory>

#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/social_league_challenge.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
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

// Shared simulator and match documents whose error match duration for a cup
// is 6 minutes: 4 of main match (a CUP entry), 60 s of set-up, 60 s of delay.
struct CupTimingDocuments {
    CupTimingDocuments() {
        auto expected = std::make_shared<Config::SimulatorSharedConfig>();
        expected->ExpectedTime = std::make_shared<Config::ExpectedTimes>();
        expected->ExpectedTime->MainMatchSetupRealSecondsApprox = 60;
        simulator = expected;
        auto document = std::make_shared<Config::MatchConfig>();
        document->MatchBegin = std::make_shared<Config::MatchStartValues>();
        document->MatchBegin->MarkErrorDelaySec = 60;
        document->MatchTiming = std::make_shared<Config::MatchTimingValues>();
        document->MatchTiming->ChallengeMainMatchDurationRealMinutesDefault = 10;
        auto entry = std::make_shared<Config::ChallengeMatchTimingValues>();
        entry->ChallengeType = Enum::Services::Match::ChallengeType::CUP;
        entry->TimeRealMinutes = 4;
        document->MatchTiming->ChallengeMainMatchDurationRealMinutesType->push_back(entry);
        match = document;
    }
    std::shared_ptr<const Config::SimulatorSharedConfig> simulator;
    std::shared_ptr<const Config::MatchConfig> match;
};

}  // namespace test_kit::config::challenge
