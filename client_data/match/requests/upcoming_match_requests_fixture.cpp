#include "client_data/match/requests/upcoming_match_requests_fixture.h"

namespace client_data::match::requests::test {

UpcomingMatchRequestsTest::UpcomingMatchRequestsTest() = default;
UpcomingMatchRequestsTest::~UpcomingMatchRequestsTest() = default;

void UpcomingMatchRequestsTest::SetUp() {
    BotDataTest::SetUp();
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
    match->AnalyseOpponent->FinishAnalysisCoinPerHourCost = 7;
    ::Config::MatchConfig::Clear();
    config.Answer<::Config::MatchConfig>(match);

    callbacks::MyIdentifier::Set(Me());
    for (const std::string& mate : {Id("t3"), Id("t4")}) StoreTeam(mate, "V1", 0, false);
    test_kit::match_data::ServeOpponent(service, Rival());
}

void UpcomingMatchRequestsTest::TearDown() {
    test_kit::cache::DrainDefaultPool();
    test_kit::player_data::EmptyMap(account::AccountManager::Accounts());
    test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
    test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
    test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
    test_kit::player_data::EmptyMap(user::UserManager::Users());
    test_kit::player_data::ClearTranslationMap();
    ::Config::TeamConfig::Clear();
    LeagueCacheTest::TearDown();
}

}  // namespace client_data::match::requests::test
