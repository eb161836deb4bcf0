#pragma once
// The fixture of the league cache tests, over the team record fixture's
// loopback services, manual clock (the server clock three hours ahead) and
// configuration double: the match documents that give a league match 11 to
// 20 minutes, the league, player and account documents of the table, the
// league match-maker routes, stores through the league maps, and a clean
// slate afterwards (maps emptied, the season summaries' included, listings
// ended, no current tracker, nobody signed in).
//
// The bodies live in the league test kit (testing/league/league_cache_fixture.cpp),
// compiled once for every test program that uses the fixture.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/league/cache/season_summary_data.h"
#include "client_data/league/cache/tracked_league_data.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/request_answers.h"
#include "testing/league/league_makers.h"
#include "testing/league/tracked_league_makers.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/service_texts.h"

namespace client_data::league::test {

namespace kit = test_kit::league;
namespace Team = ::Message::Services::Team;
using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;

inline const std::string GROUP_LEAGUE_PATH = "/api/leaguematchmaker/gettrackedgroupleague";
inline const std::string VOID_LEAGUE_PATH = "/api/leaguematchmaker/gettrackedvoidleague";
inline const std::string TRACKER_PATH = "/api/leaguematchmaker/getcurrentleaguetracker";

// The code a failed read answers with when the service is down.
inline const RequestStatusCode UNAVAILABLE = static_cast<RequestStatusCode>(503);

// Empties both season summary maps; their entries leave the signed-in id
// and match-finish lists first, so none follows a later test's user.
void ForgetSeasonSummaries();

class LeagueCacheTest : public test_kit::player_data::CachedDataTest {
protected:
    // The shortest and the longest league match of the served documents.
    static inline const TimeSpan SHORTEST = TimeSpan::FromMinutes(11);
    static inline const TimeSpan LONGEST = TimeSpan::FromMinutes(20);

    void SetUp() override;
    void TearDown() override;

    // Set-up 60 s, main match 10 min, overtime half of it, penalties 4 min.
    void ServeMatchDocuments();
    MatchConfigs MatchDocuments();
    void ServeTableDocuments();
    // Serves the league document anew from the next read on.
    void ServeLeagueDocument();
    LeagueConfigRecord LeagueDocument();

    // The league match-maker answers.
    template <class T>
    void ServeLeagues(const std::string& path, const std::vector<std::shared_ptr<T>>& leagues) {
        service.Route(path, test_kit::player_data::Answer(leagues));
    }
    void ServeTracker(const std::shared_ptr<LMM::LeagueTrackerResponse>& tracker);
    void ServeTeams(const std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>>& teams);

    // A schedule of users `ids` (bots as given), the signed-in user among
    // them when its id is.
    test_kit::league::Schedule Users(const std::vector<std::pair<std::string, bool>>& ids) const;

    // Stores the record of team `id` playing `leagueId` in `season`, its
    // league data shaped further by `edit`.
    void StoreTeamIn(const std::string& id, const std::string& leagueId, std::uint32_t season, bool bot = false,
                     const std::function<void(Team::TeamLeagueData&)>& edit = {});

    // Serves the league document (a 503 for it with `failDocument`) and the
    // expiry of `record` (`configuredMinutes`, none: nothing configured).
    void ServeExpiry(const std::string& record, std::optional<double> configuredMinutes, bool failDocument);
    // Checks that what `read` fetches (it answers the service's calls so far,
    // `before` of them before it) holds for `holds`, none: for good. The
    // first read fetches; the second waits for the validity, which may read
    // the league document.
    void ExpectHolds(const std::function<std::size_t()>& read, std::size_t before, std::optional<TimeSpan> holds);

    // The server clock now plus `offset`.
    static DateTime ServerNow(TimeSpan offset = TimeSpan::Zero()) {
        return network::core::time::ServerTime::UtcNow() + offset;
    }

    test_kit::league::LeagueDocuments documents;
};

}  // namespace client_data::league::test
