#pragma once
// The bot rows of the onboarding challenge's board, simulated on the client:
// every bot gets points from the configured curve by rank, and wins, losses,
// draws and a goal difference drawn from a generator seeded with the user's
// stored seed, so that the same seed, bots and configuration always give the
// same rows.
//
// The rows are first ordered by team name (ordinal UTF-8 order, absent
// first, stable) so that the seeded shuffle starts from the same order on
// every device. Counts are computed in 64 bits and stored saturated to 32.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/random/random_generator.h"
#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/messages/team/team_response.h"

namespace client_data::challenge::leaderboards {

class OnboardingBotRows {
public:
    using Row = std::shared_ptr<::Message::Services::Leaderboard::LeaderboardEntryResponse>;
    using BotTeams = std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>>;
    using ChallengeRecord =
        common::swizzle::Swizzle<::Config::ChallengeExtensions::ChallengeDocument>;

    OnboardingBotRows() = delete;

    // The bot rows ordered by points, then goal difference. Absent bots are
    // passed over; a document without its onboarding challenge, points or
    // curve raises ArgumentNullError.
    static std::vector<Row> CreateLeaderboardFromBotTeams(const ChallengeRecord& config,
                                                          const BotTeams& bots, std::int32_t seed);
    // The same drawing from `source` (every draw is one NextInRange call).
    static std::vector<Row> CreateLeaderboardFromBotTeams(const ChallengeRecord& config,
                                                          const BotTeams& bots,
                                                          common::random::RandomSource& source);

    // For each position k, swaps it with a position drawn from [k, count).
    template <class T>
    static void ShuffleList(std::vector<T>& list, common::random::RandomSource& source) {
        const auto count = static_cast<std::int64_t>(list.size());
        for (std::int64_t k = 0; k < count; ++k) {
            const std::int64_t j = source.NextInRange(k, count);
            if (j != k)
                std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(j)]);
        }
    }

    // A stable exchange sort: neighbours swap while comparison(left, right)
    // is above 0.
    template <class T, class Comparison>
    static void SortList(std::vector<T>& list, Comparison comparison) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            for (std::size_t a = i; a >= 1; --a) {
                if (comparison(list[a - 1], list[a]) > 0)
                    std::swap(list[a - 1], list[a]);
            }
        }
    }
};

}  // namespace client_data::challenge::leaderboards
