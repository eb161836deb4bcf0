// The documents and record helpers of the upcoming match request fixture,
// apart from its set-up so that neither unit grows large.

#include "client_data/match/requests/upcoming_match_requests_fixture.h"

namespace client_data::match::requests::test {

// Fills the documents the upcoming match requests read. The team, account and match configs are
// cleared before they are answered anew, so a document held from an earlier test does not stand in
// for this one. The nested values are pointers and have to be created before their fields can be
// set.
void UpcomingMatchRequestsTest::ServeDocuments() {
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    ::Config::TeamConfig::Clear();
    auto team = std::make_shared<::Config::TeamConfigResponse>();
    team->MatchStreakLength = 5;
    team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    team->AverageSkill->BestPlayers = 11;
    config.Answer<::Config::TeamConfig>(team);
    // Three onboarding league matches; finishing an analysis early costs 7 coins an hour.
    documents.account->Onboarding = std::make_shared<::Config::OnboardingValues>();
    documents.account->Onboarding->LeagueMatches =
        std::make_shared<std::vector<std::shared_ptr<::Config::OnboardingLeagueMatchValues>>>();
    // The entries stay empty because it is their number, three, that sets how many onboarding
    // league matches there are.
    for (int i = 0; i < 3; ++i) {
        documents.account->Onboarding->LeagueMatches->push_back(
            std::make_shared<::Config::OnboardingLeagueMatchValues>());
    }
    ::Config::AccountConfig::Clear();
    config.Answer<::Config::AccountConfig>(::Config::AccountConfig::GetResponseFromValue(documents.account));
    auto match = std::make_shared<::Config::MatchConfigResponse>();
    match->MatchTiming = std::make_shared<::Config::MatchTimingValues>();
    match->MatchTiming->LeagueMainMatchDurationRealMinutesDefault = 10;
    match->AnalyseOpponent = std::make_shared<::Config::AnalyseOpponentValues>();
    match->AnalyseOpponent->AnalysisDurationMinutes = 600;
    // Charged per whole hour left, so an analysis with 330 minutes to go costs 5 times 7, or 35
    // coins.
    match->AnalyseOpponent->FinishAnalysisCoinPerHourCost = 7;
    ::Config::MatchConfig::Clear();
    config.Answer<::Config::MatchConfig>(match);
}

test_kit::match_data::Opponent UpcomingMatchRequestsTest::Rival() const {
    test_kit::match_data::Opponent rival;
    rival.id = Id("rival");
    rival.name = "Rival Rovers";
    rival.nationality = ::Enum::Services::Player::Nationality::WALES;
    rival.leagueId = "V1";
    rival.season = team::bots::test::SEASON;
    // The user is among the league mates, which puts both teams of the match into one league.
    rival.leagueMates = {Me(), Id("t3"), Id("t4")};
    rival.roundStart = RoundStart(1);
    rival.streak = {MatchOutcome::WIN, MatchOutcome::LOSS, MatchOutcome::TIE};
    rival.trophies = 3;
    return rival;
}

// Writes the account straight into the user's cache, stamped with the current time, so the
// progress is in place without a served account read.
void UpcomingMatchRequestsTest::StoreUser(user::test::Progress progress) {
    auto account = user::test::Account(Me(), progress);
    account->Timestamp = ServerTime::UtcNow();
    user::UserManager::Users()->GetOrCreate(Me())->SetCache(account);
}

// The start is counted from the server's clock, not the device's. `home` decides which side the
// user takes; the rival gets the other one.
std::shared_ptr<M::MatchResponse> UpcomingMatchRequestsTest::Match(const std::string& id, MatchType type, TimeSpan fromNow, bool home) {
    auto match = md::MatchRecord(Id(id), MatchState::PLANNED, ServerNow(fromNow), 15, type);
    md::SetSides(*match, home ? Me() : Id("rival"), home ? Id("rival") : Me());
    return match;
}

void UpcomingMatchRequestsTest::CacheMatch(const std::shared_ptr<M::MatchResponse>& match) {
    // This stamps the caller's own object, so a timestamp set on the match beforehand is
    // overwritten.
    match->Timestamp = ServerTime::UtcNow();
    cache::MatchManager::Matches()->AddOrRefreshData(match);
}

// Stores the match first and then asks for its record by identifier. The status check does not
// stop the test, so after a failure the record is still returned and later checks may fail as
// well.
UpcomingMatchDataContainer UpcomingMatchRequestsTest::RecordOf(const std::shared_ptr<M::MatchResponse>& match) {
    CacheMatch(match);
    const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
        loop, [&](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(match->Identifier, cb); });
    EXPECT_EQ(Code(status), 200);
    return record;
}

// Reads the rival's skill through the team data itself and waits for it, so a test can compare a
// record with the computed value instead of a number written down by hand.
std::int32_t UpcomingMatchRequestsTest::RivalSkill() {
    const auto player = ::Config::PlayerConfig::Get().Get().second;
    const auto teamConfig = ::Config::TeamConfig::Get().Get().second;
    const auto [status, skill] = team::data::TeamManager::Teams()
                                     ->GetOrCreate(Id("rival"))
                                     ->GetAverageSkill(team::data::TeamData::SkillConfigs(player, teamConfig))
                                     .Get();
    EXPECT_TRUE(status.IsSuccess());
    return skill.AchievedSkill();
}

team::extensions::LeaderboardEntry UpcomingMatchRequestsTest::RivalRow(bool placeDifference) {
    // The key uses the same season as Rival does; with another season the lookup would be for a
    // different league entry.
    const auto [status, row] = league::TrackedVoidLeagueData::Map()
                                   ->GetOrCreate(league::VoidLeagueKey(Id("rival"), team::bots::test::SEASON))
                                   ->GetLeaderboardEntry(Id("rival"), placeDifference)
                                   .Get();
    EXPECT_TRUE(status.IsSuccess());
    return row;
}

std::shared_ptr<M::MatchResponse> UpcomingMatchRequestsTest::Cached(const std::string& id) {
    std::shared_ptr<cache::MatchData> entry;
    // TryGet looks without creating an entry, so asking does not change the store. Null comes back
    // both for an unknown match and for an entry that holds no response, and a caller has to
    // expect it before using the result.
    if (!cache::MatchManager::Matches()->TryGet(Id(id), entry)) return nullptr;
    std::shared_ptr<M::MatchResponse> response;
    entry->TryUseCachedResponse([&](const auto& cached) { response = cached; });
    return response;
}

}  // namespace client_data::match::requests::test
