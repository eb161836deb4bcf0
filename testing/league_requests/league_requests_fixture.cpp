/*
 * Sets up the league data that request tests start from: documents, clock, own identity, tracker
 * and own team, which a test then changes through the helpers. SetUp finishes the league document
 * before serving it, then installs the tracker and the own team. ServeTable replaces the league
 * tables of both kinds, and LeagueText runs a request and folds its status and answer into one
 * line to compare.
 */
#include "client_data/league/requests/league_requests_fixture.h"

#include "client_data/match/cache/match_manager.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/translation_map.h"

namespace client_data::league::test {

// A league without GUID, at index 0 and with no bonus, reads "- 0 0".
std::string Text(const LeagueDataContainer& league) {
    return league.GUID().value_or("-") + " " + std::to_string(league.LeagueIndex()) + " " +
           std::to_string(league.PromotionCashBonus());
}

void LeagueRequestsTest::SetUp() {
    LeagueCacheTest::SetUp();
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    // Replaces the kSeasonLength that LeagueDocuments wrote; the clock below counts with ROUNDS,
    // so the two must agree.
    documents.league->Seasons->SeasonLengthRounds = ROUNDS;
    documents.league->Seasons->ClientSeasonEndPaddingSeconds = 45;
    documents.league->Points = md::OutcomeTable({{::Enum::Services::Match::MatchOutcome::WIN, 3},
                                                 {::Enum::Services::Match::MatchOutcome::TIE, 1},
                                                 {::Enum::Services::Match::MatchOutcome::LOSS, 0}});
    // (id, base skill: base salary 10^skill, start salaries, first-promotion bonus)
    documents.AddLeague(kit::LeagueDefinition("G1", "League G1", 4, 3, 6))
        .AddLeague(kit::LeagueDefinition("G2", "League G2", 3, 2, 5))
        .AddLeague(kit::LeagueDefinition("G3", "League G3", 2, 2, 5))
        .AddLeague(kit::LeagueDefinition("V1", "League V1", 1, 1, 4))
        .AddLeague(kit::LeagueDefinition("V2", "League V2", 1, 2, 3))
        .AddLeague(kit::LeagueDefinition("Q", "Qualification", 0, 1, 0));
    // Each id here needs its definition from the chain above, since these calls only list or name
    // it.
    documents.AddVoidLeague("V1", 2, 2).AddVoidLeague("V2", 1, 2).SetOnboardingLeague("Q");
    ServeLeagueDocument();
    ServeChallengeDocuments();
    // Season 2 starts after 15 hourly rounds; three and a half rounds in.
    loop.Clock().SetUtcNow(kit::kSeasonStart + TimeSpan::FromMinutes(60.0 * (ROUNDS + 1) + 210) -
                           SERVER_OFFSET);
    callbacks::MyIdentifier::Set(Me());
    UseTracker(DefaultGroups());
    StoreTeam(Me(), "G3");
}

void LeagueRequestsTest::TearDown() {
    // Pool work is drained before the map is emptied, or a late task could put entries back.
    test_kit::cache::DrainDefaultPool();
    test_kit::player_data::EmptyMap(match::cache::MatchManager::Matches());
    test_kit::player_data::ClearTranslationMap();
    LeagueCacheTest::TearDown();
}

std::string LeagueRequestsTest::Me() const {
    return Id("me");
}

void LeagueRequestsTest::ServeTieredPlayerDocument() {
    auto player = test_kit::player_data::ContainerPlayerConfig();
    // Keeps the salary rule of the old document, so base salaries stay 10^skill; it has to be read
    // before documents.player is replaced.
    player->Salary = documents.player->Salary;
    documents.player = player;
    ::Config::PlayerConfig::Clear();
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(documents.player));
}

LeagueRequestsTest::Groups LeagueRequestsTest::DefaultGroups() {
    return {kit::GroupEntry("G1", 2), kit::GroupEntry("G2", 3), kit::GroupEntry("G3", 3)};
}

void LeagueRequestsTest::UseTracker(Groups groups, bool stored) {
    // Round 3 fits the clock of SetUp: 210 minutes of 60-minute rounds are 3.5, so three rounds
    // are over.
    const auto tracker = kit::LeagueTracker("t", SEASON, 3, false, std::move(groups));
    ServeTracker(tracker);
    auto current = MakeEntry<LeagueTrackerCurrentData>(Me());
    // With `stored` false the service has the tracker but the new current entry is given none, for
    // tests of the first read.
    if (stored)
        current->SetCache(tracker);
    LeagueTrackerCurrentData::CurrentLeague(current);
}

void LeagueRequestsTest::StoreTeam(const std::string& id, const std::string& leagueId, bool bot,
                                   const std::function<void(Team::TeamLeagueData&)>& edit) {
    StoreTeamIn(id, leagueId, SEASON, bot, [&](Team::TeamLeagueData& league) {
        league.PreviousId = leagueId;
        league.HighestId = leagueId;
        // The edit comes last so that it can override the ids just set; an empty function is
        // skipped, as calling it would throw.
        if (edit)
            edit(league);
    });
}

void LeagueRequestsTest::ServeChallengeDocuments() {
    auto match = std::make_shared<::Config::MatchConfigResponse>();
    match->MatchTiming = std::make_shared<::Config::MatchTimingValues>();
    match->MatchTiming->ChallengeMainMatchDurationRealMinutesDefault = 6;
    match->MatchTiming->ChallengeMainMatchDurationRealMinutesType =
        test_kit::messages::Vec<std::shared_ptr<::Config::ChallengeMatchTimingValues>>(
            {test_kit::messages::New<::Config::ChallengeMatchTimingValues>([](auto& t) {
                t.ChallengeType = ::Enum::Services::Match::ChallengeType::BLITZ;
                t.TimeRealMinutes = 4;
            })});
    match->MatchBegin = std::make_shared<::Config::MatchStartValues>();
    match->MatchBegin->UpcomingMatchMarginSec = 30;
    ::Config::MatchConfig::Clear();
    config.Answer<::Config::MatchConfig>(match);
}

void LeagueRequestsTest::ForgetTables() {
    auto& finishes = match::finish::MatchFinishManager::Instance();
    // Listeners are removed while the maps still list the entries; after the emptying below there
    // would be nothing left to walk.
    for (const auto& entry : TrackedGroupLeagueData::Map()->GetAll())
        finishes.RemoveListener(entry);
    for (const auto& entry : TrackedVoidLeagueData::Map()->GetAll()) finishes.RemoveListener(entry);
    test_kit::player_data::EmptyMap(TrackedGroupLeagueData::Map());
    test_kit::player_data::EmptyMap(TrackedVoidLeagueData::Map());
}

void LeagueRequestsTest::ServeTable(const std::string& leagueId, bool group,
                                    std::int32_t placement) {
    ForgetTables();
    kit::Schedule schedule;
    // With placement 3 the users are u1, u2, the own team, u4 and so on, ROUNDS in all. A
    // placement below 1 or above ROUNDS leaves the own team out.
    for (std::int32_t place = 1; place <= static_cast<std::int32_t>(ROUNDS); ++place) {
        const std::string id = place == placement ? Me() : Id("u" + std::to_string(place));
        // The own team keeps the league stored for it, G3 after SetUp, even when the table is for
        // another league.
        if (id != Me())
            StoreTeam(id, leagueId);
        schedule.users.push_back(kit::LeagueUser(id));
    }
    // One round of one matchup is the least a made league needs to pass the message validation.
    schedule.rounds = {{{"M-1", kit::kSeasonStart, false}}};
    if (group) {
        ServeLeagues(GROUP_LEAGUE_PATH,
                     std::vector{kit::GroupLeague(leagueId, 0, SEASON, schedule)});
    } else {
        ServeLeagues(VOID_LEAGUE_PATH,
                     std::vector{kit::VoidLeague(Me(), SEASON, schedule, leagueId)});
    }
}

std::size_t LeagueRequestsTest::TableReads() const {
    return Calls(GROUP_LEAGUE_PATH) + Calls(VOID_LEAGUE_PATH);
}

std::tuple<RequestStatus, LeagueDataContainer> LeagueRequestsTest::League(
    const std::function<void(R::LeagueCallback)>& request) {
    return Ask<LeagueDataContainer>(request);
}

std::string LeagueRequestsTest::LeagueText(const std::function<void(R::LeagueCallback)>& request) {
    const auto [status, league] = League(request);
    // Status code, caller, GUID, index and bonus, parted by single spaces.
    return std::to_string(Code(status)) + " " + CallerOf(status) + " " + Text(league);
}

}  // namespace client_data::league::test
