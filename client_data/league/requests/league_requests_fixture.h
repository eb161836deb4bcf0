#pragma once
// The fixture of the league request tests: on the headless loop, through the
// request frame, against the loopback league match-maker, team and match
// services and the configuration double. The ladder: group leagues G1 to G3
// of the tracker, the configured void leagues V1 and V2, then the
// qualification league Q; 14 rounds a season, three and a half rounds into
// season 2; the signed-in user "me" in G3.
//
// The bodies live in the league test kit (testing/league/league_requests_fixture.cpp),
// compiled once for every test program that uses the fixture.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/league/requests/league_requests.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/match/match_document.h"
#include "testing/client_data/headless_loop.h"
#include "testing/match_data/match_makers.h"

namespace client_data::league::test {

namespace md = test_kit::match_data;
using R = LeagueRequests;

constexpr std::uint32_t SEASON = 2;
constexpr std::uint32_t ROUNDS = 14;

// "<id> <index> <cash>" of a league, "-" for no id.
std::string Text(const LeagueDataContainer& league);

class LeagueRequestsTest : public LeagueCacheTest {
protected:
    using Groups = std::vector<std::shared_ptr<LMM::GroupLeagueTrackerValues>>;

    void SetUp() override;
    void TearDown() override;

    std::string Me() const;

    // Serves, from the next read on, the player document of the table's cash
    // with skill tiers, which the top players' rows read.
    void ServeTieredPlayerDocument();
    static Groups DefaultGroups();

    // The user's tracker at season 2, round 3, served and made current;
    // held in its entry unless `stored` is false.
    void UseTracker(Groups groups, bool stored = true);
    // Stores the record of team `id` playing `leagueId` this season.
    void StoreTeam(const std::string& id, const std::string& leagueId, bool bot = false,
                   const std::function<void(Team::TeamLeagueData&)>& edit = {});

    // The blitz challenge lasts 4 minutes (the default 6), 30 s of margin.
    void ServeChallengeDocuments();

    // Drops the tracked leagues, so the next read fetches the served one.
    void ForgetTables();
    // Serves the user's league `leagueId` (a group league, or the user's void
    // league) of ROUNDS teams with the user at `placement`: nothing is
    // played yet, so the table keeps the users' order.
    void ServeTable(const std::string& leagueId, bool group, std::int32_t placement);
    std::size_t TableReads() const;

    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Ask(Request request) {
        return AnswerOf<RequestStatus, Values...>(loop, request);
    }
    std::tuple<RequestStatus, LeagueDataContainer> League(
        const std::function<void(R::LeagueCallback)>& request);
    // "<code> <caller> <league>" of a league request.
    std::string LeagueText(const std::function<void(R::LeagueCallback)>& request);

    HeadlessLoop loop;
};

}  // namespace client_data::league::test
