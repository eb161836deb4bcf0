/*
 * Builds a group's list of league placements from its season summaries and, when none of them is
 * of the running season, adds one live placement from the social challenge's group board. The
 * steps run in a fixed order of awaits: history, current challenge, board. The first that fails
 * ends the work, and placements gathered so far are dropped.
 */
#include "client_data/social/league_history/social_league_history.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/social_league/social_group_leaderboard.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "network/rules/league/social_league_utils.h"
#include "platform/errors/need.h"

namespace client_data::social::groups {

namespace {

using network::core::status::RequestStatus;
using network::rules::SocialLeagueUtils;
using records::SocialLeaguePlacementDataContainer;
using challenge::trackers::ChallengeManager;
using platform::async::Task;

// The parameters are taken by value, so the coroutine's frame keeps the history and the documents
// alive across the awaits.
Task<SocialLeaguePlacementsResult> Placements(std::shared_ptr<SocialLeagueHistoryData> history,
                                              SocialLeagueHistoryConfigs config) {
    const network::rules::ChallengeRecord challengeConfig(config.Value2());
    auto reading = history->GetResponseAsync();
    const auto [status, record] = co_await reading;
    // A success without a record is passed on as a success with a null list, so the list needs its
    // own test.
    if (status.IsFail() || !record) co_return SocialLeaguePlacementsResult(status, nullptr);

    // Both sides of the later comparison go through the same modifier. With a modifier of 3,
    // running season 2 becomes 5, and so does a summary of season 2.
    const std::int32_t current = SocialLeagueUtils::ModifySocialLeagueSeasonNumber(
        challengeConfig, SocialLeagueUtils::GetSocialLeagueSeasonNumber(challengeConfig, false));
    auto placements = std::make_shared<std::vector<SocialLeaguePlacementDataContainer>>();
    // One place more than the summaries, for the live placement.
    placements->reserve((record->Summaries ? record->Summaries->size() : 0) + 1);
    bool hasCurrent = false;
    if (record->Summaries) {
        for (const auto& summary : *record->Summaries) {
            if (!summary) continue;
            const std::int32_t season = SocialLeagueUtils::ModifySocialLeagueSeasonNumber(challengeConfig, summary->Season);
            const bool isCurrent = season == current;
            hasCurrent = hasCurrent || isCurrent;
            placements->emplace_back(summary->Placement, season, isCurrent);
        }
    }
    if (hasCurrent) co_return SocialLeaguePlacementsResult(status, std::move(placements));

    // The running season is not summarised yet: its live placement, never cached.
    auto finding = ChallengeManager::GetCurrentSocialChallengeAsync(challengeConfig);
    auto [trackerStatus, tracker] = co_await finding;
    if (trackerStatus.IsFail()) co_return SocialLeaguePlacementsResult(std::move(trackerStatus), nullptr);
    if (!tracker) co_return SocialLeaguePlacementsResult(RequestStatus::FAIL, nullptr);
    // The board takes the challenge document first and the social one second, the reverse of their
    // order in the history's set.
    auto boardReading = challenge::trackers::GetSocialGroupLeaderboardAsync(
        std::move(tracker), challenge::trackers::SocialChallengeConfigs(config.Value2(), config.Value1()));
    auto [boardStatus, rows] = co_await boardReading;
    if (boardStatus.IsFail()) co_return SocialLeaguePlacementsResult(std::move(boardStatus), nullptr);

    // The rows are groups: the history's own group is the row of its id.
    const std::optional<std::string> groupId = history->GetIdentifier();
    // On this board UserGUID holds a group id. Without a matching row nothing is added and the
    // answer is still a success.
    for (const auto& row : rows) {
        if (groupId && row.ChallengeEntry().UserGUID() == groupId) {
            placements->emplace_back(row.ChallengeEntry().Placement(), current, true);
            break;
        }
    }
    co_return SocialLeaguePlacementsResult(status, std::move(placements));
}

}  // namespace

Task<SocialLeaguePlacementsResult> GetSocialLeagueHistoryDataContainersAsync(std::shared_ptr<SocialLeagueHistoryData> history,
                                                                            SocialLeagueHistoryConfigs config) {
    // Checked in the call itself, before the coroutine is created.
    platform::errors::Need(history, "history");
    return Placements(std::move(history), std::move(config));
}

}  // namespace client_data::social::groups
