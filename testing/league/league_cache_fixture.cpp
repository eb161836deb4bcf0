/*
 * Prepares and clears the shared state that league cache tests work on: configuration documents,
 * tracked leagues, season summaries and the current league. SetUp clears documents and then serves
 * new ones; TearDown drains the pool, unhooks listeners, empties the maps and clears the documents
 * before the base fixture goes down. The Serve methods set up answers for later reads, while
 * StoreTeamIn writes straight into the team cache. ExpectHolds moves the clock to find out how
 * long a cached read lasts.
 */
#include "client_data/league/cache/league_cache_fixture.h"

#include "client_data/team/data/team_manager.h"
#include "network/core/requests/request_factory.h"

namespace client_data::league::test {

void ForgetSeasonSummaries() {
    auto& ids = callbacks::MyIdentifier::ListenerManager::Instance();
    auto& finishes = match::finish::MatchFinishManager::Instance();
    // Listeners are removed while the map still lists the entries; once it is emptied, there is
    // nothing left to find them by.
    for (const auto& entry : SeasonSummaryManager::SeasonSummaries()->GetAll()) {
        ids.RemoveListener(entry);
        finishes.RemoveListener(entry);
    }
    test_kit::player_data::EmptyMap(SeasonSummaryManager::SeasonSummaryHistories());
    test_kit::player_data::EmptyMap(SeasonSummaryManager::SeasonSummaries());
}

void LeagueCacheTest::SetUp() {
    CachedDataTest::SetUp();
    ::Config::SimulatorSharedConfig::Clear();
    ::Config::MatchConfig::Clear();
    ::Config::PlayerConfig::Clear();
    ::Config::AccountConfig::Clear();
    ServeMatchDocuments();
    ServeTableDocuments();
}

void LeagueCacheTest::TearDown() {
    // Comes before the clean-up so that work still queued on the pool doesn't run against maps
    // that are being emptied.
    test_kit::cache::DrainDefaultPool();
    auto& finishes = match::finish::MatchFinishManager::Instance();
    // As with the summaries, the entries leave the match-finish listeners before their map is
    // emptied.
    for (const auto& entry : TrackedGroupLeagueData::Map()->GetAll())
        finishes.RemoveListener(entry);
    for (const auto& entry : TrackedVoidLeagueData::Map()->GetAll()) finishes.RemoveListener(entry);
    test_kit::player_data::EmptyMap(TrackedGroupLeagueData::Map());
    test_kit::player_data::EmptyMap(TrackedVoidLeagueData::Map());
    ForgetSeasonSummaries();
    LeagueTrackerCurrentData::CurrentLeague(nullptr);
    // By now ForgetSeasonSummaries has taken the summaries off the identifier's listeners, so this
    // change can't reach them.
    callbacks::MyIdentifier::Clear();
    ::Config::SimulatorSharedConfig::Clear();
    ::Config::MatchConfig::Clear();
    ::Config::PlayerConfig::Clear();
    ::Config::AccountConfig::Clear();
    CachedDataTest::TearDown();
}

void LeagueCacheTest::ServeMatchDocuments() {
    auto simulator = std::make_shared<::Config::SimulatorSharedConfigResponse>();
    simulator->ExpectedTime = std::make_shared<::Config::ExpectedTimes>();
    // The units differ by field: the setup is in real seconds, the penalty kicks and the league
    // match below in real minutes. So the setup of 60 is one minute against a match of 10.
    simulator->ExpectedTime->MainMatchSetupRealSecondsApprox = 60;
    simulator->ExpectedTime->AdditionalTimeTimeScale = 1;
    simulator->ExpectedTime->OvertimeHalfLengthFactor = 0.5;
    simulator->ExpectedTime->PenaltyKicksFairTimeRealMinutes = 4;
    config.Answer<::Config::SimulatorSharedConfig>(simulator);
    auto match = std::make_shared<::Config::MatchConfigResponse>();
    match->MatchTiming = std::make_shared<::Config::MatchTimingValues>();
    match->MatchTiming->LeagueMainMatchDurationRealMinutesDefault = 10;
    config.Answer<::Config::MatchConfig>(match);
}

MatchConfigs LeagueCacheTest::MatchDocuments() {
    // One combined request reads both documents, and the result keeps the order of the arguments:
    // simulator first, then match.
    auto [status, documents] =
        network::core::requests::RequestFactory::Swizzle::Create(
            ::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request())
            .Get();
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failure the test goes on with whatever came back.
    EXPECT_TRUE(status.IsSuccess());
    return documents;
}

void LeagueCacheTest::ServeTableDocuments() {
    // The answers are built from the fixture's `documents` at the time of the call, so later edits
    // to those need serving again.
    config.Answer<::Config::LeagueConfig>(
        ::Config::LeagueConfig::GetResponseFromValue(documents.league));
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(documents.player));
    config.Answer<::Config::AccountConfig>(
        ::Config::AccountConfig::GetResponseFromValue(documents.account));
}

void LeagueCacheTest::ServeLeagueDocument() {
    ::Config::LeagueConfig::Clear();
    // The document was cleared just above, so the next read has to fetch this one instead of using
    // an earlier copy.
    config.Answer<::Config::LeagueConfig>(
        ::Config::LeagueConfig::GetResponseFromValue(documents.league));
}

LeagueConfigRecord LeagueCacheTest::LeagueDocument() {
    auto [status, league] = ::Config::LeagueConfig::Get().Get();
    EXPECT_TRUE(status.IsSuccess());
    return LeagueConfigRecord(league);
}

void LeagueCacheTest::ServeTracker(const std::shared_ptr<LMM::LeagueTrackerResponse>& tracker) {
    // The answer is a list, so the single tracker is wrapped in one.
    service.Route(TRACKER_PATH, test_kit::player_data::Answer(std::vector{tracker}));
}

void LeagueCacheTest::ServeTeams(
    const std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>>& teams) {
    std::vector<std::string> ids;
    // Each team must have an Identifier. The ids make up one path for all the teams together, not
    // a path for each.
    for (const auto& team : teams) ids.push_back(*team->Identifier);
    service.Route(test_kit::player_data::GetTeamPath(ids), test_kit::player_data::Answer(teams));
}

test_kit::league::Schedule LeagueCacheTest::Users(
    const std::vector<std::pair<std::string, bool>>& ids) const {
    test_kit::league::Schedule schedule;
    // Names pass through Id() here, whereas StoreTeamIn takes its id as it stands; a test that
    // uses both for one team has to give StoreTeamIn the finished id.
    for (const auto& [name, bot] : ids)
        schedule.users.push_back(test_kit::league::LeagueUser(Id(name), bot));
    return schedule;
}

void LeagueCacheTest::StoreTeamIn(const std::string& id, const std::string& leagueId,
                                  std::uint32_t season, bool bot,
                                  const std::function<void(Team::TeamLeagueData&)>& edit) {
    auto team = test_kit::player_data::Team(id, id + " FC");
    team->League = std::make_shared<Team::TeamLeagueData>();
    team->League->CurrentId = leagueId;
    team->League->CurrentSeason = season;
    // Runs after the league id and season are set, so `edit` can override them as well as add to
    // them.
    if (edit)
        edit(*team->League);
    // A bot is marked by having this record at all; its contents stay at their defaults.
    if (bot)
        team->Bot = std::make_shared<Team::BotTeamData>();
    team->Timestamp = network::core::time::ServerTime::UtcNow();
    // The team goes into the cache entry directly, so no service answer is set up for it here.
    team::data::TeamManager::Teams()->GetOrCreate(id)->SetCache(team);
}

void LeagueCacheTest::ServeExpiry(const std::string& record,
                                  std::optional<double> configuredMinutes, bool failDocument) {
    ::Config::LeagueConfig::Clear();
    // A failing document only changes the config answer; the expirations below are set either way.
    if (failDocument) {
        config.Reply<::Config::LeagueConfig>(Reply{.status = 503});
    } else {
        config.Answer<::Config::LeagueConfig>(
            ::Config::LeagueConfig::GetResponseFromValue(documents.league));
    }
    // Without minutes the source still succeeds but has no entry for `record`, which is a
    // different case from a source that fails.
    expirations.SetDefault(
        configuredMinutes
            ? test_kit::cache::FakeDataExpirationSource::Success({{record, *configuredMinutes}})
            : test_kit::cache::FakeDataExpirationSource::Success({}));
}

// `read` does one read and returns the running count of calls, and `before` is that count at the
// start. With `holds` at 10 minutes, the count is 1 at first, still 1 after 9:59, and 2 at 10:00,
// so a value counts as expired at the very moment its time is up.
void LeagueCacheTest::ExpectHolds(const std::function<std::size_t()>& read, std::size_t before,
                                  std::optional<TimeSpan> holds) {
    // The first read must reach the service. ASSERT ends the check here, as the later counts mean
    // nothing without that call.
    ASSERT_EQ(read() - before, 1u);
    EXPECT_EQ(read() - before, 1u);
    // No `holds` means the value doesn't expire, which is tested by a jump of 400 days that must
    // bring no second call.
    const TimeSpan lasts = holds.value_or(TimeSpan::FromDays(400));
    clock.Advance(lasts - TimeSpan::FromSeconds(1));
    EXPECT_EQ(read() - before, 1u) << "still valid a second before";
    clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(read() - before, holds ? 2u : 1u);
}

}  // namespace client_data::league::test
