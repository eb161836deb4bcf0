#pragma once
// The onboarding record over its generated base: the starting state of a new
// account's onboarding, whether it is completed, and a log of its league
// matches. The set-up of the league matches with their team aliases reads the
// account configuration and calls the team routing, so it lives with the
// message rules.

#include <cstdint>

#include "network/messages/game_account/onboarding.h"

namespace Message::Services::GameAccount {

class OnboardingData : public OnboardingDataBase {
public:
    // The state of an account whose onboarding is inactive, with seed 0; a
    // record read from JSON starts from it.
    OnboardingData();
    // A new onboarding: the tutorial and the challenge active or not, the
    // challenge leaderboard drawn with `challengeLeaderboardRandomSeed`.
    OnboardingData(bool onboardingActive, std::int32_t challengeLeaderboardRandomSeed);

    // No league matches, or the last one's reward claimed.
    bool Completed() const;

    // One information entry per league match, or an error entry when there
    // are none.
    void DebugLogLeagueMatches() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::GameAccount
