#include "network/messages/game_account/onboarding_data.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/enums/game_account.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/hand_written_desc.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"

namespace Message::Services::GameAccount {

using Enum::Services::GameAccount::TutorialState;
using platform::time::DateTime;

OnboardingData::OnboardingData() : OnboardingData(false, 0) {}

OnboardingData::OnboardingData(bool onboardingActive, std::int32_t challengeLeaderboardRandomSeed) {
    NotificationEnableClaimed = false;
    LoginRewardLastClaimDate = DateTime::MinValue();
    LoginRewardNextStage = 0;

    Tutorial = std::make_shared<TutorialData>();
    Tutorial->State = onboardingActive ? TutorialState::ACTIVE : TutorialState::INACTIVE;
    Tutorial->LastLoopFinishTime = platform::time::CurrentClock().UtcNow();
    Tutorial->NextLoopGroup = 0;
    Tutorial->Loops = std::make_shared<std::vector<std::shared_ptr<TutorialLoop>>>();

    OnboardingChallenge = std::make_shared<OnboardingChallengeData>();
    OnboardingChallenge->Active = onboardingActive;
    OnboardingChallenge->HasStartTime = false;
    OnboardingChallenge->StartTime = DateTime::MinValue();
    OnboardingChallenge->LastMatchReportTime = DateTime::MinValue();
    OnboardingChallenge->LeaderboardRewardClaimed = false;
    OnboardingChallenge->LeaderboardRewardAmount = 0;
    OnboardingChallenge->LeaderboardRandomSeed = challengeLeaderboardRandomSeed;
    OnboardingChallenge->Stats = std::make_shared<OnboardingChallengeStats>();
}

bool OnboardingData::Completed() const {
    if (!LeagueMatches || LeagueMatches->empty())
        return true;
    const auto& last = LeagueMatches->back();
    return last && last->RewardClaimed;
}

void OnboardingData::DebugLogLeagueMatches() const {
    using common::logging::Logger;
    if (!LeagueMatches) {
        Logger::LogError("League matches is null");
        return;
    }
    if (LeagueMatches->empty()) {
        Logger::LogError("League matches is 0");
        return;
    }
    for (std::size_t i = 0; i < LeagueMatches->size(); ++i) {
        const auto& entry = (*LeagueMatches)[i];
        // An absent entry (the record failed validation) reads as one without a match or flags.
        const std::string match = entry && entry->Match ? *entry->Match : std::string();
        Logger::LogInfo("LM {0} has match {1} (won: {2}, claimed: {3})", i + 1, match,
                        entry && entry->RewardAchieved, entry && entry->RewardClaimed);
    }
}

const ::common::reflection::ClassDesc& OnboardingData::Desc() {
    return ::network::messages::HandWrittenDesc<OnboardingData, OnboardingDataBase>("OnboardingData");
}

}  // namespace Message::Services::GameAccount
