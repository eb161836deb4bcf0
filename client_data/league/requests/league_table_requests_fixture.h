#pragma once
// The fixture of the league table, rank, top-player and statistics request
// tests: the user's group league G3 (group 2) of u1, me and u2, the tiered
// player document, the simulator document and the statistics documents.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client_data/league/requests/league_requests_fixture.h"

namespace client_data::league::test {

inline const std::string TOP_PLAYERS_PATH = "/api/player/getseasonrecordsleaderboard";
constexpr std::uint32_t MY_GROUP = 2;

class LeagueTableRequestsTest : public LeagueRequestsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void InMyGroup(Team::TeamLeagueData& league);

    // The league of u1, me and u2 as the test file tells; a void league of
    // mine with `leagueId` unless `group`.
    void ServeMyLeague(const std::string& leagueId, bool group);

    // "<league> <group>: <team> <rank change> [mine], ..." of a table.
    std::string TableText(const LeagueLeaderboardDataContainer& table) const;
    std::string Table(std::string_view tag,
                      const std::function<void(R::LeaderboardCallback)>& request);
    std::string Number(std::string_view tag, const std::function<void(R::IntCallback)>& request);

    // A top player of team `owner`.
    std::shared_ptr<::Message::Services::Player::PlayerResponse> TopPlayer(
        const std::string& id, const std::string& owner);
    void ServeTopPlayers();
    // "<coins>: <player> <team name> [mine], ..." of a category.
    static std::string TopText(const LeagueTopPlayerCategoryDataContainer& top);
    std::string Top(const std::function<void(R::TopPlayersCallback)>& request);
    std::string MyTopPlayers() const;

    void ServeStatsDocuments();
};

}  // namespace client_data::league::test
