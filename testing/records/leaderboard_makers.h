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
LeaderboardRow Row(std::string id, std::string teamName, std::int32_t points);

// `count` rows "<prefix>1", "<prefix>2", ... with points falling from `topPoints` by `step`.
LeaderboardRows Rows(const std::string& prefix, std::size_t count,
                            std::int32_t topPoints = 1000, std::int32_t step = 10);

// A row whose changelog counts `outcomes` (outcome, matches) and sums `points`.
LeaderboardRow RowWithChangelog(
    std::string id, std::string teamName, std::int32_t points,
    const std::vector<std::pair<::Enum::Services::Match::MatchOutcome, std::uint32_t>>& outcomes);

// The top list of leaderboard (id, group, type): `rows` in order, of `total` entries in all.
TopList TopListOf(std::string id, std::int32_t group,
                         ::Enum::Services::Leaderboard::LeaderboardType type,
                         const LeaderboardRows& rows, std::uint32_t total);

}  // namespace test_kit::records
