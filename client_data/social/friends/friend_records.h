#pragma once
// The value records of the friend screens: another user's team as the
// social screens show it, the pending friend match with one friend, and one
// row of the friend list with the tally of past matches between the two.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/rewards/progress/manager_level_records.h"
#include "common/reflection/type_info.h"
#include "network/messages/social/friends.h"

namespace client_data::social::friends {

class TeamSearchTeamDataContainer {
public:
    TeamSearchTeamDataContainer() = default;
    TeamSearchTeamDataContainer(std::string userId, std::string teamName, std::int32_t teamAverageSkill,
                                std::string accountName,
                                rewards::progress::ManagerLevelProgressDataContainer managerLevelProgress,
                                std::string leagueName, std::string leaguePrimaryColor);

    // Equal to the team id.
    const std::string& UserId() const noexcept { return userId_; }
    const std::string& TeamName() const noexcept { return teamName_; }
    std::int32_t TeamAverageSkill() const noexcept { return teamAverageSkill_; }
    // "F. Last"; empty for a user without a maker account.
    const std::string& AccountName() const noexcept { return accountName_; }
    const rewards::progress::ManagerLevelProgressDataContainer& ManagerLevelProgress() const noexcept { return managerLevelProgress_; }
    const std::string& LeagueName() const noexcept { return leagueName_; }
    const std::string& LeaguePrimaryColor() const noexcept { return leaguePrimaryColor_; }

    friend bool operator==(const TeamSearchTeamDataContainer&, const TeamSearchTeamDataContainer&) = default;

private:
    std::string userId_;
    std::string teamName_;
    std::int32_t teamAverageSkill_ = 0;
    std::string accountName_;
    rewards::progress::ManagerLevelProgressDataContainer managerLevelProgress_;
    std::string leagueName_;
    std::string leaguePrimaryColor_;
};

enum class FriendMatchState : std::int32_t {
    NONE = 0,      // no pending friend match
    SENT = 1,      // the user challenged this friend
    RECEIVED = 2,  // this friend challenged the user
};

class FriendMatchDataContainer {
public:
    FriendMatchDataContainer() = default;
    FriendMatchDataContainer(FriendMatchState state, std::string requestId, bool handicap, std::uint32_t coinAmount);

    FriendMatchState State() const noexcept { return state_; }
    // Empty with NONE.
    const std::string& RequestId() const noexcept { return requestId_; }
    bool Handicap() const noexcept { return handicap_; }
    std::uint32_t CoinAmount() const noexcept { return coinAmount_; }

    friend bool operator==(const FriendMatchDataContainer&, const FriendMatchDataContainer&) = default;

private:
    FriendMatchState state_ = FriendMatchState::NONE;
    std::string requestId_;
    bool handicap_ = false;
    std::uint32_t coinAmount_ = 0;
};

class FriendListEntryDataContainer {
public:
    using OutcomeCounts = common::reflection::Array<std::shared_ptr<::Message::Services::Social::OutcomeCount>>;

    // The past results between the user and one friend. Each element adds
    // its count to its outcome's total (held at the 32-bit maximum), so one
    // element per match and one per outcome with its total give the same
    // figures; absent elements and other outcomes are skipped.
    class MatchOutcomesDataContainer {
    public:
        MatchOutcomesDataContainer() = default;
        explicit MatchOutcomesDataContainer(const OutcomeCounts& outcomes);

        std::uint32_t Wins() const noexcept { return wins_; }
        std::uint32_t Ties() const noexcept { return ties_; }
        std::uint32_t Losses() const noexcept { return losses_; }

        friend bool operator==(const MatchOutcomesDataContainer&, const MatchOutcomesDataContainer&) = default;

    private:
        std::uint32_t wins_ = 0;
        std::uint32_t ties_ = 0;
        std::uint32_t losses_ = 0;
    };

    FriendListEntryDataContainer() = default;
    // `outcomes` may be absent.
    FriendListEntryDataContainer(TeamSearchTeamDataContainer friendRecord, FriendMatchDataContainer match,
                                 const OutcomeCounts& outcomes);

    const TeamSearchTeamDataContainer& Friend() const noexcept { return friend_; }
    const FriendMatchDataContainer& Match() const noexcept { return match_; }
    const MatchOutcomesDataContainer& MatchOutcomes() const noexcept { return matchOutcomes_; }

    friend bool operator==(const FriendListEntryDataContainer&, const FriendListEntryDataContainer&) = default;

private:
    TeamSearchTeamDataContainer friend_;
    FriendMatchDataContainer match_;
    MatchOutcomesDataContainer matchOutcomes_;
};

// A null list is an answer without rows.
using TeamSearchTeamDataContainers = std::shared_ptr<std::vector<TeamSearchTeamDataContainer>>;
using FriendListEntryDataContainers = std::shared_ptr<std::vector<FriendListEntryDataContainer>>;

}  // namespace client_data::social::friends
