#pragma once
// Turns the rows of one league table into the screens' rows: each team's
// nationality, the cash its placement brings (this season's placement bonus
// plus next season's start cash where that placement leads) and whether the
// row is the signed-in user's team.
//
// The cash rules always read the signed-in user's ladder, also for another
// league's table: a league outside that ladder gives every row 0.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "network/core/status/request_status.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/rules/league/league_match_maker_utils.h"
#include "platform/async/task.h"

namespace client_data::league {

class LeagueLeaderboardManager {
public:
    using Documents = network::rules::LeagueMatchMakerUtils::Documents;
    using Rows = ::Message::Services::Leaderboard::LeaderboardEntryResponse::Entries;
    using EntryList = std::shared_ptr<const std::vector<challenge::leaderboards::LeaderboardEntryDataContainer>>;
    using Answer = platform::async::Task<std::pair<network::core::status::RequestStatus, EntryList>>;

    LeagueLeaderboardManager() = delete;

    // One bulk team fetch for the rows, the ladder, then the nationalities
    // row after row. A failed team fetch or ladder read (logged as a
    // warning) answers its status and no list; a failed nationality answers
    // its status and an empty list. No tracker answers 401.
    static Answer GetManyLeagueLeaderboardEntryDataContainerAsync(Documents config, Rows responses,
                                                                  std::optional<std::string> leagueId);
};

}  // namespace client_data::league
