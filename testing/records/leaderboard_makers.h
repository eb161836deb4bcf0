#pragma once
// Makers of leaderboard records as the leaderboard service sends them: rows,
// rows with a changelog, top lists and the entry answers of single users.
// The rows of a top list keep the order they are given in.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/core/enums/leaderboard.h"
#include "network/core/enums/match.h"
#include "network/messages/leaderboard/leaderboard.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"

namespace test_kit::records {

using LeaderboardRow = std::shared_ptr<::Message::Services::Leaderboard::LeaderboardEntryResponse>;
using LeaderboardRows = std::vector<LeaderboardRow>;
using TopList = std::shared_ptr<::Message::Services::Leaderboard::TopLeaderboardResponse>;

// The row of team `id`.
inline LeaderboardRow Row(std::string id, std::string teamName, std::int32_t points) {
    auto row = std::make_shared<::Message::Services::Leaderboard::LeaderboardEntryResponse>();
    row->Identifier = std::move(id);
    row->TeamName = std::move(teamName);
    row->Points = points;
    return row;
}

// `count` rows "<prefix>1", "<prefix>2", ... with points falling from `topPoints` by `step`.
inline LeaderboardRows Rows(const std::string& prefix, std::size_t count,
                            std::int32_t topPoints = 1000, std::int32_t step = 10) {
    LeaderboardRows rows;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string id = prefix + std::to_string(i + 1);
        rows.push_back(Row(id, "Team " + id, topPoints - static_cast<std::int32_t>(i) * step));
    }
    return rows;
}

// A row whose changelog counts `outcomes` (outcome, matches) and sums `points`.
inline LeaderboardRow RowWithChangelog(
    std::string id, std::string teamName, std::int32_t points,
    const std::vector<std::pair<::Enum::Services::Match::MatchOutcome, std::uint32_t>>& outcomes) {
    LeaderboardRow row = Row(std::move(id), std::move(teamName), points);
    auto changelog =
        std::make_shared<::Message::Services::Leaderboard::LeaderboardChangelogResponse>();
    changelog->Points = points;
    changelog->Outcomes = std::make_shared<std::vector<
        std::shared_ptr<::Message::Services::Leaderboard::LeaderboardChangelogOutcomeGroup>>>();
    for (const auto& outcome : outcomes) {
        auto group =
            std::make_shared<::Message::Services::Leaderboard::LeaderboardChangelogOutcomeGroup>();
        group->Outcome = outcome.first;
        group->Count = outcome.second;
        changelog->Outcomes->push_back(std::move(group));
    }
    row->ChangelogResponse = std::move(changelog);
    return row;
}

// The top list of leaderboard (id, group, type): `rows` in order, of `total` entries in all.
inline TopList TopListOf(std::string id, std::int32_t group,
                         ::Enum::Services::Leaderboard::LeaderboardType type,
                         const LeaderboardRows& rows, std::uint32_t total) {
    auto list = std::make_shared<::Message::Services::Leaderboard::TopLeaderboardResponse>();
    list->Identifier = std::move(id);
    list->Group = group;
    list->Type = type;
    list->TopEntries = std::make_shared<std::vector<LeaderboardRow>>(rows);
    list->TotalEntryCount = total;
    return list;
}

}  // namespace test_kit::records
