#pragma once
// The records of the social-league challenge's group board that the screens
// receive: the placement of the user's group among all groups, and one group
// row with its member count and limit. Built once and handed out by value.

#include <cstdint>
#include <utility>

#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"

namespace client_data::challenge::social_league {

class SocialChallengeInfoDataContainer {
public:
    SocialChallengeInfoDataContainer() = default;
    SocialChallengeInfoDataContainer(std::int32_t myGroupPlacement, std::int32_t numberOfParticipatingGroups)
        : myGroupPlacement_(myGroupPlacement), numberOfParticipatingGroups_(numberOfParticipatingGroups) {}

    // 0 when the user's group has no row.
    std::int32_t MyGroupPlacement() const noexcept { return myGroupPlacement_; }
    std::int32_t NumberOfParticipatingGroups() const noexcept { return numberOfParticipatingGroups_; }

    friend bool operator==(const SocialChallengeInfoDataContainer&, const SocialChallengeInfoDataContainer&) = default;

private:
    std::int32_t myGroupPlacement_ = 0;
    std::int32_t numberOfParticipatingGroups_ = 0;
};

class SocialChallengeLeaderboardEntryDataContainer {
public:
    SocialChallengeLeaderboardEntryDataContainer() = default;
    SocialChallengeLeaderboardEntryDataContainer(leaderboards::LeaderboardEntryDataContainer challengeEntry,
                                                 std::int32_t currentMembers, std::int32_t maxMembers)
        : challengeEntry_(std::move(challengeEntry)), currentMembers_(currentMembers), maxMembers_(maxMembers) {}

    // The group's row; its UserGUID is the group id.
    const leaderboards::LeaderboardEntryDataContainer& ChallengeEntry() const noexcept { return challengeEntry_; }
    std::int32_t CurrentMembers() const noexcept { return currentMembers_; }
    std::int32_t MaxMembers() const noexcept { return maxMembers_; }

    friend bool operator==(const SocialChallengeLeaderboardEntryDataContainer&,
                           const SocialChallengeLeaderboardEntryDataContainer&) = default;

private:
    leaderboards::LeaderboardEntryDataContainer challengeEntry_;
    std::int32_t currentMembers_ = 0;
    std::int32_t maxMembers_ = 0;
};

}  // namespace client_data::challenge::social_league
