#pragma once
// ChallengeInfoDataContainer: what a screen shows about one challenge tracker
// (a blitz, a cup or the onboarding challenge): ids, the translated display
// texts, the leader, the rewards, player counts, the entry fee, the end time,
// the state flags and the hot-team line. An immutable value, filled by its
// constructors; safe to copy between threads.
//
// The challenge texts are translation texts with named placeholders, filled
// from the same ten dynamic values for every challenge (GetDynamicValues).
// Numbers in them are invariant decimal text without grouping.
//
// A leaderboard row without a changelog counts as a row without wins: never
// the hottest entry (but a finished blitz's leader) and "hot_team_wins" 0.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/challenge_leaderboard_data.h"
#include "client_data/challenge/records/challenge_display_data_container.h"
#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/config/league/leaderboard_document.h"
#include "network/core/enums/match.h"
#include "network/core/messages/shared.h"
#include "network/core/status/request_status.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::challenge::records {

class ChallengeInfoDataContainer {
public:
    enum class MatchmakingRangeLimitsType : std::int32_t {
        HAS_LOWER_LIMIT_ONLY = 0,
        HAS_UPPER_LIMIT_ONLY = 1,
        HAS_BOTH_LIMITS = 2,
        HAS_NO_LIMITS = 3,
    };
    using ChallengeDocument = ::Config::ChallengeExtensions::ChallengeDocument;
    using LeaderboardDocument = std::shared_ptr<const ::Config::LeaderboardConfig>;
    // The translation map and the challenge document.
    using ConfigPair = common::swizzle::Swizzle<TranslationMap, ChallengeDocument>;
    // ... and the leaderboard document.
    using ConfigTriple =
        common::swizzle::Swizzle<TranslationMap, ChallengeDocument, LeaderboardDocument>;
    using Challenge = std::shared_ptr<const ::Config::BaseChallenge>;
    using Rewards = std::vector<rewards::ChallengeRewardData>;
    using Emblem = team::containers::TeamEmblemDataContainer;
    using Entry = std::shared_ptr<const ::Message::Services::Leaderboard::LeaderboardEntryResponse>;
    using Tracker =
        std::shared_ptr<const ::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>;
    using SkillRange = std::shared_ptr<const ::Message::Shared::RangeInt>;
    using RequestStatus = network::core::status::RequestStatus;

    // The empty record (a failed blitz read gives it).
    ChallengeInfoDataContainer() = default;

    // The members every record shares; the rest as a blitz without leader
    // points, skill range, participant cap, fee or hot-team line.
    ChallengeInfoDataContainer(const ConfigPair& config, std::optional<std::string> trackerId,
                               const Challenge& challenge, const Rewards& rewards,
                               Emblem leaderEmblem, std::optional<std::string> leaderTeamName,
                               platform::time::DateTime endTime, bool hasEnded, bool userActive,
                               std::int32_t playerAmount, const DynamicValues& values);
    // A blitz (or the onboarding challenge) with its hot-team line; either
    // entry may be absent.
    ChallengeInfoDataContainer(const ConfigTriple& config, const Tracker& tracker,
                               const Challenge& challenge, const Rewards& rewards,
                               Emblem leaderEmblem, std::optional<std::string> leaderTeamName,
                               std::int32_t leaderPoints, std::int32_t playerAmount,
                               const Entry& hottestEntry, const Entry& myEntry,
                               const DynamicValues& values);
    // The same with the dynamic values made from the two entries.
    ChallengeInfoDataContainer(const ConfigTriple& config, const Tracker& tracker,
                               const Challenge& challenge, const Rewards& rewards,
                               Emblem leaderEmblem, std::optional<std::string> leaderTeamName,
                               std::int32_t leaderPoints, std::int32_t playerAmount,
                               const Entry& hottestEntry, const Entry& myEntry);
    // A cup: texts without entries, no hot-team line, its participants and fee.
    ChallengeInfoDataContainer(const ConfigTriple& config, std::optional<std::string> trackerId,
                               const std::shared_ptr<const ::Config::CupChallenge>& cup,
                               SkillRange matchmakingSkillRange, const Rewards& rewards,
                               Emblem leaderEmblem, std::optional<std::string> leaderTeamName,
                               std::int32_t playerAmount, bool hasEnded,
                               platform::time::DateTime endTime, bool userActive);

    // The blitz record from the tracker's leaderboard: the leader (first top
    // row) with its team's emblem, the hottest entry, the user's own entry
    // and the challenge's rewards. A failing top-list or user-entry read
    // gives (that status, the empty record); a failing leader-team read
    // leaves the leader fields empty.
    static platform::async::Task<std::pair<RequestStatus, ChallengeInfoDataContainer>>
    CreateBlitzContainerAsync(ConfigTriple config, Tracker tracker, Challenge challenge,
                              std::shared_ptr<leaderboards::ChallengeLeaderboardData> leaderboard);

    // The ten placeholder values of the challenge texts, always in the same
    // order. A challenge without a display section or title link raises
    // ArgumentNullError.
    static DynamicValues GetDynamicValues(const TranslationMap& translations,
                                          const LeaderboardDocument& leaderboardConfig,
                                          const Challenge& challenge, const Rewards& rewards,
                                          const Entry& myEntry, const Entry& hotEntry);

    // The row with the most wins in its first WIN group (ties to the higher
    // placed; rows without wins never); a finished tracker's leader.
    static Entry HottestEntry(const std::vector<Entry>& topEntries, bool finished);

    const std::optional<std::string>& ChallengeId() const { return challengeId_; }
    const std::optional<std::string>& TrackerId() const { return trackerId_; }
    // Absent only in the empty record.
    const std::optional<ChallengeDisplayDataContainer>& Display() const { return display_; }
    const Emblem& LeaderEmblem() const { return leaderEmblem_; }
    const std::optional<std::string>& LeaderTeamName() const { return leaderTeamName_; }
    std::int32_t LeaderPoints() const { return leaderPoints_; }
    const rewards::ChallengeRewardData& TopPlacementReward() const { return topPlacementReward_; }
    bool DailyChallengeProgress() const { return dailyChallengeProgress_; }
    const SkillRange& MatchmakingSkillRange() const { return matchmakingSkillRange_; }
    std::int32_t PlayerAmount() const { return playerAmount_; }
    std::int32_t MaxPlayerAmount() const { return maxPlayerAmount_; }
    std::int32_t EntryFee() const { return entryFee_; }
    platform::time::DateTime EndTime() const { return endTime_; }
    ::Enum::Services::Match::ChallengeType ChallengeType() const { return challengeType_; }
    bool HasEnded() const { return hasEnded_; }
    bool UserActive() const { return userActive_; }
    bool IsSocialChallenge() const { return isSocialChallenge_; }
    bool IsExternal() const { return isExternal_; }
    const std::string& HotTeamText() const { return hotTeamText_; }

    // A negative bound of the skill range is no bound on that side.
    MatchmakingRangeLimitsType MatchmakingRangeLimits() const;

private:
    std::optional<std::string> challengeId_;
    std::optional<std::string> trackerId_;
    std::optional<ChallengeDisplayDataContainer> display_;
    Emblem leaderEmblem_;
    std::optional<std::string> leaderTeamName_;
    std::int32_t leaderPoints_ = 0;
    rewards::ChallengeRewardData topPlacementReward_;
    bool dailyChallengeProgress_ = false;
    SkillRange matchmakingSkillRange_;
    std::int32_t playerAmount_ = 0;
    std::int32_t maxPlayerAmount_ = 0;
    std::int32_t entryFee_ = 0;
    platform::time::DateTime endTime_;
    ::Enum::Services::Match::ChallengeType challengeType_ =
        ::Enum::Services::Match::ChallengeType::BLITZ;
    bool hasEnded_ = false;
    bool userActive_ = false;
    bool isSocialChallenge_ = false;
    bool isExternal_ = false;
    std::string hotTeamText_;
};

}  // namespace client_data::challenge::records
