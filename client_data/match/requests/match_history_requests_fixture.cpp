// The bodies of the history request fixture, compiled once for the test
// program rather than in each of its test files.

#include "client_data/match/requests/match_history_requests_fixture.h"

namespace client_data::match::requests::test {

MatchHistoryRequestsTest::MatchHistoryRequestsTest() = default;
MatchHistoryRequestsTest::~MatchHistoryRequestsTest() = default;

// The base class goes first, and the league document is served only after the edits to it. The
// clock is set before the team is stored, because team records take their timestamp from it.
void MatchHistoryRequestsTest::SetUp() {
    LeagueCacheTest::SetUp();
    for (const char* id : {"G1", "G2", "G3", "V1", "V2"}) {
        documents.AddLeague(kit::LeagueDefinition(id, std::string("League ") + id, 1));
    }
    documents.AddVoidLeague("V1", 1, 2).AddVoidLeague("V2", 1, 0).SetOnboardingLeague("Q");
    documents.league->Points =
        md::OutcomeTable({{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}});
    ServeLeagueDocument();
    // At minute 210 the rounds that start at minutes 50, 110 and 170 have begun, while round 4, at
    // minute 230, is still 20 minutes away.
    SetServerNow(TimeSpan::FromMinutes(210));
    callbacks::MyIdentifier::Set(Me());
    const auto tracker = kit::LeagueTracker("t", TRACKER_SEASON, 3, false,
                                            {kit::GroupEntry("G1", 2), kit::GroupEntry("G2", 3)});
    // The same tracker record is served and, below, put into the cache entry, so both sources
    // agree.
    ServeTracker(tracker);
    auto current = MakeEntry<LeagueTrackerCurrentData>(Me());
    current->SetCache(tracker);
    // Without a current tracker the round requests would end with the 401 answer before reading a
    // league.
    LeagueTrackerCurrentData::CurrentLeague(current);
    StoreTeam(Me(), "V1", false);
}

// The pool is drained before the matches are emptied, so that work still under way does not fill
// the map again for the next test. The base class goes last, the reverse of the set-up.
void MatchHistoryRequestsTest::TearDown() {
    test_kit::cache::DrainDefaultPool();
    test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
    LeagueCacheTest::TearDown();
}

void MatchHistoryRequestsTest::SetServerNow(TimeSpan sinceSeasonStart) {
    // The local clock is set back by the offset, so that the server time, which adds it again,
    // lands exactly on the wanted moment.
    loop.Clock().SetUtcNow(kit::kSeasonStart + sinceSeasonStart - SERVER_OFFSET);
}

DateTime MatchHistoryRequestsTest::RoundStart(std::int32_t round) {
    // Rounds count from 1 and lie an hour apart: round 1 starts at minute 50, round 2 at 60 + 50 =
    // 110.
    return kit::kSeasonStart + TimeSpan::FromMinutes(60.0 * (round - 1) + 50);
}

// Writes straight into the team's cache entry, so no answer of the service is involved.
std::shared_ptr<Team::TeamResponse> MatchHistoryRequestsTest::StoreTeam(const std::string& id, const std::string& leagueId, bool bot) {
    auto team = TeamRecord(id, leagueId, bot);
    team::data::TeamManager::Teams()->GetOrCreate(id)->SetCache(team);
    return team;
}

std::shared_ptr<Team::TeamResponse> MatchHistoryRequestsTest::TeamRecord(const std::string& id, const std::string& leagueId, bool bot) {
    auto team = test_kit::player_data::Team(id, id + " FC");
    team->League = std::make_shared<Team::TeamLeagueData>();
    team->League->CurrentId = leagueId;
    team->League->CurrentSeason = TRACKER_SEASON;
    // The mere presence of this object marks a bot; other teams leave it null.
    if (bot) team->Bot = std::make_shared<Team::BotTeamData>();
    team->Timestamp = ServerTime::UtcNow();
    return team;
}

std::shared_ptr<LMM::TrackedVoidLeagueResponse> MatchHistoryRequestsTest::ServeLeague( std::int32_t rounds, const std::vector<std::pair<std::int32_t, std::int32_t>>& played, std::vector<md::MatchupPtr> finalRound, const std::function<void(LMM::TrackedVoidLeagueResponse&)>& edit) {
    kit::Schedule schedule;
    // The user is entered before the bots. The pairings are worked out from this list of users, so
    // its order affects who meets whom.
    schedule.users.push_back(kit::LeagueUser(Me()));
    for (const auto& bot : Bots()) schedule.users.push_back(kit::LeagueUser(bot, true));
    for (std::int32_t r = 1; r <= rounds; ++r) {
        // Both matches of a round start at the same time, so their order in an answer depends on
        // the stable sort.
        schedule.rounds.push_back({{"M-" + std::to_string(r) + "-0", RoundStart(r), false},
                                   {"M-" + std::to_string(r) + "-1", RoundStart(r), false}});
    }
    schedule.finalRound = std::move(finalRound);
    auto record = kit::VoidLeague(Me(), TRACKER_SEASON, schedule, "V1");
    // The round counts from 1 but the index from 0: {2, 0} is the first match of the second round,
    // and the pairing below receives 1 and 0.
    for (const auto& [round, index] : played) {
        const auto& base = Base(*record, round, index);
        // The stored match does not name its sides here; the pairing works them out from the
        // users, the round and the index, and the score needs both names. The home side wins 2 to
        // 1.
        const LMM::LeagueGroupMatchup paired(base, record->Users, round - 1, index);
        base->Result = md::Score(paired.Home, 2, paired.Away, 1);
    }
    // Runs after the results are in, so a test can override them, but before the timestamp, which
    // replaces whatever the edit set there.
    if (edit) edit(*record);
    record->Timestamp = ServerTime::UtcNow();
    ServeLeagues(league::test::VOID_LEAGUE_PATH, std::vector{record});
    return record;
}

// The reference points into the league and is valid only as long as that lives. A round of 0
// becomes a huge index after the cast and makes at throw.
const std::shared_ptr<LMM::LeagueGroupBaseMatchup>& MatchHistoryRequestsTest::Base(const LMM::TrackedVoidLeagueResponse& league, std::int32_t round, std::int32_t index) {
    return league.DeterministicRounds->at(static_cast<std::size_t>(round - 1))
        ->Matchups->at(static_cast<std::size_t>(index));
}

// Builds the pairing just as ServeLeague does, so a test's expected home side follows the same
// rule as the served results.
std::optional<std::string> MatchHistoryRequestsTest::HomeOf(const LMM::TrackedVoidLeagueResponse& league, std::int32_t round, std::int32_t index) {
    return LMM::LeagueGroupMatchup(Base(league, round, index), league.Users, round - 1, index).Home;
}

// The user's team is not among these; the set-up has already put it into the cache.
void MatchHistoryRequestsTest::ServeBots() {
    std::vector<std::shared_ptr<Team::TeamResponse>> teams;
    for (const auto& bot : Bots()) teams.push_back(TeamRecord(bot, "V1", true));
    ServeTeams(teams);
}

// The documents stand in the same order as in RoundSettings, which gives the record the type that
// the round list builder takes.
R::RoundConfigs MatchHistoryRequestsTest::RoundDocuments() {
    auto [status, documents] = network::core::requests::RequestFactory::Swizzle::Create(
                                   ::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request(),
                                   ::Config::LeagueConfig::Request())
                                   .Get();
    // An EXPECT does not stop the function, so after a failure the documents are still returned.
    EXPECT_TRUE(status.IsSuccess());
    return documents;
}

std::shared_ptr<md::M::MatchResponse> MatchHistoryRequestsTest::Played(const std::string& id, MatchType type, DateTime start, const std::string& home, const std::string& away, bool withResult) {
    auto match = md::MatchRecord(Id(id), MatchState::RECEIVED_RESULT, start, 15, type);
    md::SetSides(*match, home, away);
    match->League = md::LeagueRound(2);
    match->MatchStart = md::Start(test_kit::player_data::Team(home, home + " FC"),
                                  test_kit::player_data::Team(away, away + " FC"));
    // With withResult off the state still says that a result was received, but none is attached.
    // Otherwise the home side wins 3 to 0.
    if (withResult) match->MatchResult = md::Score(home, 3, away, 0);
    return match;
}

// Sets neither a league round nor start data nor a result.
std::shared_ptr<md::M::MatchResponse> MatchHistoryRequestsTest::Planned(const std::string& id, DateTime start, const std::string& home, const std::string& away) {
    auto match = md::MatchRecord(Id(id), MatchState::PLANNED, start, 15, MatchType::LEAGUE);
    md::SetSides(*match, home, away);
    return match;
}

void MatchHistoryRequestsTest::ServeSeason(const std::string& team) {
    // One reading of the time serves all five matches, so c1 and l2 start at exactly the same
    // moment. Sorted newest first they must keep this order, ahead of l1. The team is at home in
    // l1 and p1 and away in the others.
    const DateTime now = ServerNow();
    service.Route(md::GET_SEASON_MATCHES_PATH,
                  md::MatchesAnswer({Played("l1", MatchType::LEAGUE, now - TimeSpan::FromHours(3), team, Id("x")),
                                     Played("c1", MatchType::CHALLENGE, now - TimeSpan::FromHours(2), Id("x"), team),
                                     Planned("o1", now - TimeSpan::FromHours(1), Id("x"), team),
                                     Played("l2", MatchType::LEAGUE, now - TimeSpan::FromHours(2), Id("x"), team),
                                     Planned("p1", now + TimeSpan::FromHours(1), team, Id("x"))}));
}

// Goes through the public request, so the loading of the settings and the callback queue are
// exercised along with the body.
MatchHistoryRequestsTest::History MatchHistoryRequestsTest::CurrentLeague(const std::string& team) {
    return AnswerOf<RequestStatus, R::HistoryEntries>(
        loop, [&](R::HistoryCallback cb) { R::RequestGetMatchHistoryCurrentLeagueInTeam(team, cb); });
}

MatchHistoryRequestsTest::History MatchHistoryRequestsTest::WholeSeason(const std::string& team) {
    return AnswerOf<RequestStatus, R::HistoryEntries>(
        loop, [&](R::HistoryCallback cb) { R::RequestGetAllMatchHistoryCurrentSeasonInTeam(team, cb); });
}

MatchHistoryRequestsTest::Rounds MatchHistoryRequestsTest::RoundOf(const std::string& owner, std::int32_t round) {
    return AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [&](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesCurrentLeague(owner, round, cb); });
}

}  // namespace client_data::match::requests::test
