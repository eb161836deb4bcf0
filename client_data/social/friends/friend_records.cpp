/*
 * Builds the value records of the friend screens from data already fetched; nothing here makes a
 * request. A list row takes over a finished team record and a finished match record, and derives
 * its win, tie and loss totals from the service's outcome list while it is constructed. The totals
 * are computed once and the outcome list itself is not kept.
 */
#include "client_data/social/friends/friend_records.h"

#include <utility>

#include "common/extensions/saturating.h"
#include "network/core/enums/match.h"

namespace client_data::social::friends {

namespace {

// The sum is formed in 64 bits, where two 32-bit values always fit, and then clamped. With 4 +
// 4294967295 a 32-bit sum would wrap to 3; here the total stays at 4294967295.
void Add(std::uint32_t& total, std::uint32_t count) {
    total = common::extensions::SaturateCast<std::uint32_t>(static_cast<std::uint64_t>(total) + count);
}

}  // namespace

TeamSearchTeamDataContainer::TeamSearchTeamDataContainer(
    std::string userId, std::string teamName, std::int32_t teamAverageSkill, std::string accountName,
    rewards::progress::ManagerLevelProgressDataContainer managerLevelProgress, std::string leagueName,
    std::string leaguePrimaryColor)
    : userId_(std::move(userId)),
      teamName_(std::move(teamName)),
      teamAverageSkill_(teamAverageSkill),
      accountName_(std::move(accountName)),
      managerLevelProgress_(std::move(managerLevelProgress)),
      leagueName_(std::move(leagueName)),
      leaguePrimaryColor_(std::move(leaguePrimaryColor)) {}

FriendMatchDataContainer::FriendMatchDataContainer(FriendMatchState state, std::string requestId, bool handicap,
                                                   std::uint32_t coinAmount)
    : state_(state), requestId_(std::move(requestId)), handicap_(handicap), coinAmount_(coinAmount) {}

FriendListEntryDataContainer::MatchOutcomesDataContainer::MatchOutcomesDataContainer(const OutcomeCounts& outcomes) {
    using ::Enum::Services::Match::MatchOutcome;
    // An absent list leaves the totals at their initial zeros, the same result as an empty one.
    if (!outcomes) return;
    for (const auto& element : *outcomes) {
        if (!element) continue;
        switch (element->Outcome) {
            case MatchOutcome::WIN: Add(wins_, element->Count); break;
            case MatchOutcome::TIE: Add(ties_, element->Count); break;
            case MatchOutcome::LOSS: Add(losses_, element->Count); break;
            // The value comes from the service and may match no enumerator handled here.
            default: break;
        }
    }
}

FriendListEntryDataContainer::FriendListEntryDataContainer(TeamSearchTeamDataContainer friendRecord,
                                                           FriendMatchDataContainer match,
                                                           const OutcomeCounts& outcomes)
    : friend_(std::move(friendRecord)), match_(std::move(match)), matchOutcomes_(outcomes) {}

}  // namespace client_data::social::friends
