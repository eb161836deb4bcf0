/*
 * Builds leaderboard messages from plain values, with Row as the base that Rows and
 * RowWithChangelog build on. TopListOf then wraps finished rows into a list message. Fields not
 * set here keep what the message types give them, and no maker sorts or checks its input.
 */
#include "testing/records/leaderboard_makers.h"

namespace test_kit::records {

LeaderboardRow Row(std::string id, std::string teamName, std::int32_t points) {
    auto row = std::make_shared<::Message::Services::Leaderboard::LeaderboardEntryResponse>();
    row->Identifier = std::move(id);
    row->TeamName = std::move(teamName);
    row->Points = points;
    return row;
}

// Ids count from 1 while points fall from index 0: prefix "t", 3 rows, top 1000 and step 10 give
// t1 with 1000, t2 with 990 and t3 with 980. Points are not held at zero, so row 102 of that
// series would have -10.
LeaderboardRows Rows(const std::string& prefix, std::size_t count, std::int32_t topPoints,
                     std::int32_t step) {
    LeaderboardRows rows;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string id = prefix + std::to_string(i + 1);
        rows.push_back(Row(id, "Team " + id, topPoints - static_cast<std::int32_t>(i) * step));
    }
    return rows;
}

LeaderboardRow RowWithChangelog(
    std::string id, std::string teamName, std::int32_t points,
    const std::vector<std::pair<::Enum::Services::Match::MatchOutcome, std::uint32_t>>& outcomes) {
    LeaderboardRow row = Row(std::move(id), std::move(teamName), points);
    auto changelog =
        std::make_shared<::Message::Services::Leaderboard::LeaderboardChangelogResponse>();
    changelog->Points = points;
    // The list exists even without outcomes, so it is then empty and not null. An outcome given
    // twice makes two groups, as counts are not merged.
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

TopList TopListOf(std::string id, std::int32_t group,
                  ::Enum::Services::Leaderboard::LeaderboardType type, const LeaderboardRows& rows,
                  std::uint32_t total) {
    auto list = std::make_shared<::Message::Services::Leaderboard::TopLeaderboardResponse>();
    list->Identifier = std::move(id);
    list->Group = group;
    list->Type = type;
    // Copies the vector but not the rows: the list and the caller share the same row objects, so a
    // later change to a row shows in both.
    list->TopEntries = std::make_shared<std::vector<LeaderboardRow>>(rows);
    list->TotalEntryCount = total;
    return list;
}

}  // namespace test_kit::records
