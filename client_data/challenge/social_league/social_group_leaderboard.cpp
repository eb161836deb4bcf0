/*
 * Builds the screen rows of a group board and the placement of the user's group on it. Both public
 * operations on a tracker go through GroupBoard, which reads the tracker, sets up the group board
 * from the challenge document and hands it on. For rows, Rows looks up the rewards and passes
 * MakeRows as a builder to the board's top list read; MakeRows then joins each listed row with its
 * reward and its group's preview. For the placement, Info reads membership, then the group's
 * entry, then the top list for the total. A failing step ends the chain with its own status and an
 * empty result, except for an entry that is not found.
 */
#include "client_data/challenge/social_league/social_group_leaderboard.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "client_data/social/groups/social_league_manager.h"
#include "network/core/status/request_status_code.h"

namespace client_data::challenge::trackers {

namespace {

using leaderboards::ChallengeLeaderboardData;
using leaderboards::ChallengeLeaderboardEntryData;
using leaderboards::EntryLeaderboardData;
using leaderboards::LeaderboardEntryDataContainer;
using leaderboards::RowList;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using social::groups::SocialLeagueManager;
using social_league::SocialChallengeInfoDataContainer;
using social_league::SocialChallengeLeaderboardEntryDataContainer;
using RequestStatus = ChallengeDataBase::RequestStatus;
using Board = EntryLeaderboardData<ChallengeLeaderboardEntryData>;

// Counts above the signed maximum stay at that maximum: 7 gives 7, while 3,000,000,000 gives
// 2,147,483,647, where a plain cast would turn negative.
std::int32_t Clamped(std::uint32_t count) {
    return count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(count);
}

Task<SocialGroupRowsResult> MakeRows(std::shared_ptr<const ::Config::ChallengeRewards> rewards,
                                     SocialChallengeConfigs config, RowList rows, std::optional<std::string> userId) {
    std::vector<std::string> ids;
    if (rows) {
        for (const auto& row : *rows) {
            // A row without an identifier is requested under the empty id, the same key the loop
            // below uses to look its group up.
            if (row) ids.push_back(row->Identifier.value_or(std::string()));
        }
    }
    const auto& groups = SocialLeagueManager::Groups();
    // This bulk read comes before the per-group previews so that they can be answered from the
    // groups it fetched instead of one request per row.
    auto fetching = groups->GetOrCreateManyImmediatelyAsync(ids);
    auto fetched = co_await fetching;
    if (std::get<0>(fetched).IsFail()) co_return SocialGroupRowsResult(std::move(std::get<0>(fetched)), {});

    const social::records::SocialConfigs socialConfig(config.Value2());
    SocialGroupRows made;
    made.reserve(ids.size());
    for (const auto& row : *rows) {
        if (!row) continue;
        // Rewards and previews are awaited row by row, so the rows keep the board's order.
        Task<rewards::ChallengeRewardData> rewarding = ChallengeLeaderboardData::RewardOf(rewards, row->Placement());
        rewards::ChallengeRewardData reward = co_await rewarding;
        // Two empty optionals compare equal, so without the first test a row with no identifier
        // would match an absent user id.
        const bool isMyTeam = row->Identifier && row->Identifier == userId;
        LeaderboardEntryDataContainer entry(row, isMyTeam, std::move(reward), false);
        const auto group = groups->GetOrCreate(row->Identifier.value_or(std::string()));
        auto previewing = group->GetSocialGroupPreviewDataContainerAsync(socialConfig, false);
        auto preview = co_await previewing;
        // Rows made so far are discarded; the caller gets the failing status with an empty list,
        // not a partial one.
        if (preview.first.IsFail()) co_return SocialGroupRowsResult(std::move(preview.first), {});
        made.emplace_back(std::move(entry), preview.second.MembersCount, preview.second.MaxMembersCount);
    }
    co_return SocialGroupRowsResult(RequestStatus::SUCCESS, std::move(made));
}

Task<SocialGroupRowsResult> Rows(std::shared_ptr<ChallengeLeaderboardData> board, SocialChallengeConfigs config) {
    // Once per call, before the top list is read.
    const ChallengeLeaderboardData::ChallengeRewardsGetter getter = board->GetChallengeRewards();
    // A board without a getter leaves the rewards null, and the rows are still built.
    std::shared_ptr<const ::Config::ChallengeRewards> rewards =
        getter ? getter(ChallengeDataBase::ChallengeRecord(config.Value1()), board->ChallengeId()) : nullptr;
    // The builder runs later, inside the top list read, so it holds the rewards by shared pointer
    // instead of referring to this frame.
    Board::EntriesCreator<SocialChallengeConfigs, SocialGroupRows> builder =
        [rewards](SocialChallengeConfigs c, RowList rows, std::optional<std::string> user) {
            return MakeRows(rewards, std::move(c), std::move(rows), std::move(user));
        };
    // The call is qualified with Board to pick the generic template of the base class, which
    // accepts this file's own config and row types.
    auto assembling = board->Board::GetTopEntries<SocialChallengeConfigs, SocialGroupRows>(std::move(config),
                                                                                          std::move(builder), true, -1);
    co_return co_await assembling;
}

// The tracker read, then its group board; the first failure ends it.
Task<std::pair<RequestStatus, std::shared_ptr<ChallengeLeaderboardData>>> GroupBoard(
    std::shared_ptr<ChallengeDataBase> tracker, const SocialChallengeConfigs& config) {
    // Copied out before the first await. The config parameter itself is a reference into the
    // caller's frame, which stays valid because both callers await this task before they return.
    const ChallengeDataBase::ChallengeRecord challengeConfig(config.Value1());
    auto reading = tracker->GetResponseAsync();
    auto read = co_await reading;
    if (read.first.IsFail()) co_return std::pair(std::move(read.first), nullptr);
    // The order matters: the setup works on the tracker that was just read, and the board pointer
    // is fetched after the setup has succeeded.
    RequestStatus setup = tracker->SetupSocialGroupLeaderboard(challengeConfig);
    if (setup.IsFail()) co_return std::pair(std::move(setup), nullptr);
    co_return std::pair(RequestStatus::SUCCESS, tracker->SocialGroupLeaderboardData());
}

Task<SocialGroupRowsResult> BoardRows(std::shared_ptr<ChallengeDataBase> tracker, SocialChallengeConfigs config) {
    auto finding = GroupBoard(std::move(tracker), config);
    auto found = co_await finding;
    if (found.first.IsFail()) co_return SocialGroupRowsResult(std::move(found.first), {});
    // A new blitz board stored in between has dropped the group board.
    if (!found.second) co_return SocialGroupRowsResult(RequestStatus::FAIL, {});
    auto reading = GetSocialGroupLeaderboard(std::move(found.second), std::move(config));
    co_return co_await reading;
}

Task<SocialGroupInfoResult> Info(std::shared_ptr<ChallengeDataBase> tracker, SocialChallengeConfigs config) {
    const auto failed = [](RequestStatus status) { return SocialGroupInfoResult(std::move(status), {}); };
    auto finding = GroupBoard(std::move(tracker), config);
    auto found = co_await finding;
    if (found.first.IsFail()) co_return failed(std::move(found.first));
    const std::shared_ptr<ChallengeLeaderboardData> board = std::move(found.second);
    if (!board) co_return failed(RequestStatus::FAIL);

    std::optional<std::string> groupId;
    // With no current user, or a membership without a group, groupId stays empty. The entry read
    // is then skipped and the placement is 0, but the total is still read.
    if (const auto user = SocialLeagueManager::MyUser()) {
        auto membershipReading = user->GetSocialGroup();
        auto membership = co_await membershipReading;
        if (membership.first.IsFail()) co_return failed(std::move(membership.first));
        if (membership.second) groupId = membership.second->SocialGroupId;
    }

    std::int32_t placement = 0;
    if (groupId) {
        const std::shared_ptr<Board> entries = board;
        const auto entry = board->SpecificEntries()->GetOrCreate(*groupId, entries);
        auto entryReading = entry->GetResponseAsync();
        auto read = co_await entryReading;
        // NotFound means the group has no row on this board, which is a valid answer with
        // placement 0. Other failures end the operation.
        if (read.first.IsFail() && read.first.Code() != RequestStatusCode::NotFound)
            co_return failed(std::move(read.first));
        if (read.first.IsSuccess() && read.second) placement = read.second->Placement();
    }

    auto topReading = board->GetResponseAsync();
    auto top = co_await topReading;
    if (top.first.IsFail()) co_return failed(std::move(top.first));
    // The total is the count reported with the top list, not the number of rows in it, so a list
    // of 2 rows with a count of 7 gives 7.
    const std::int32_t total = top.second ? Clamped(top.second->TotalEntryCount) : 0;
    co_return SocialGroupInfoResult(RequestStatus::SUCCESS, SocialChallengeInfoDataContainer(placement, total));
}

}  // namespace

// Tracker and config are moved into the coroutine's own parameters, so the caller need not keep
// them alive until the task ends.
Task<SocialGroupRowsResult> GetSocialGroupLeaderboardAsync(std::shared_ptr<ChallengeDataBase> tracker,
                                                          SocialChallengeConfigs config) {
    return BoardRows(std::move(tracker), std::move(config));
}

Task<SocialGroupInfoResult> GetSocialGroupInfoAsync(std::shared_ptr<ChallengeDataBase> tracker,
                                                   SocialChallengeConfigs config) {
    return Info(std::move(tracker), std::move(config));
}

Task<SocialGroupRowsResult> GetSocialGroupLeaderboard(std::shared_ptr<ChallengeLeaderboardData> challengeLeaderboard,
                                                      SocialChallengeConfigs config) {
    return Rows(std::move(challengeLeaderboard), std::move(config));
}

}  // namespace client_data::challenge::trackers
