#pragma once
// The fixture of the league request tests: on the headless loop, through the
// request frame, against the loopback league match-maker, team and match
// services and the configuration double. The ladder: group leagues G1 to G3
// of the tracker, the configured void leagues V1 and V2, then the
// qualification league Q; 14 rounds a season, three and a half rounds into
// season 2; the signed-in user "me" in G3.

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
#include "client_data/match/cache/match_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/match/match_document.h"
#include "testing/client_data/headless_loop.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/translation_map.h"

namespace client_data::league::test {

namespace md = test_kit::match_data;
using R = LeagueRequests;

constexpr std::uint32_t SEASON = 2;
constexpr std::uint32_t ROUNDS = 14;

// "<id> <index> <cash>" of a league, "-" for no id.
inline std::string Text(const LeagueDataContainer& league) {
    return league.GUID().value_or("-") + " " + std::to_string(league.LeagueIndex()) + " " +
           std::to_string(league.PromotionCashBonus());
}

class LeagueRequestsTest : public LeagueCacheTest {
protected:
    using Groups = std::vector<std::shared_ptr<LMM::GroupLeagueTrackerValues>>;

    void SetUp() override {
        LeagueCacheTest::SetUp();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        documents.league->Seasons->SeasonLengthRounds = ROUNDS;
        documents.league->Seasons->ClientSeasonEndPaddingSeconds = 45;
        documents.league->Points =
            md::OutcomeTable({{::Enum::Services::Match::MatchOutcome::WIN, 3},
                              {::Enum::Services::Match::MatchOutcome::TIE, 1},
                              {::Enum::Services::Match::MatchOutcome::LOSS, 0}});
        // (id, base skill: base salary 10^skill, start salaries, first-promotion bonus)
        documents.AddLeague(kit::LeagueDefinition("G1", "League G1", 4, 3, 6))
            .AddLeague(kit::LeagueDefinition("G2", "League G2", 3, 2, 5))
            .AddLeague(kit::LeagueDefinition("G3", "League G3", 2, 2, 5))
            .AddLeague(kit::LeagueDefinition("V1", "League V1", 1, 1, 4))
            .AddLeague(kit::LeagueDefinition("V2", "League V2", 1, 2, 3))
            .AddLeague(kit::LeagueDefinition("Q", "Qualification", 0, 1, 0));
        documents.AddVoidLeague("V1", 2, 2).AddVoidLeague("V2", 1, 2).SetOnboardingLeague("Q");
        ServeLeagueDocument();
        ServeChallengeDocuments();
        // Season 2 starts after 15 hourly rounds; three and a half rounds in.
        loop.Clock().SetUtcNow(kit::kSeasonStart + TimeSpan::FromMinutes(60.0 * (ROUNDS + 1) + 210) - SERVER_OFFSET);
        callbacks::MyIdentifier::Set(Me());
        UseTracker(DefaultGroups());
        StoreTeam(Me(), "G3");
    }
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        test_kit::player_data::EmptyMap(match::cache::MatchManager::Matches());
        test_kit::player_data::ClearTranslationMap();
        LeagueCacheTest::TearDown();
    }

    std::string Me() const { return Id("me"); }

    // Serves, from the next read on, the player document of the table's cash
    // with skill tiers, which the top players' rows read.
    void ServeTieredPlayerDocument() {
        auto player = test_kit::player_data::ContainerPlayerConfig();
        player->Salary = documents.player->Salary;
        documents.player = player;
        ::Config::PlayerConfig::Clear();
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(documents.player));
    }
    static Groups DefaultGroups() { return {kit::GroupEntry("G1", 2), kit::GroupEntry("G2", 3), kit::GroupEntry("G3", 3)}; }

    // The user's tracker at season 2, round 3, served and made current;
    // held in its entry unless `stored` is false.
    void UseTracker(Groups groups, bool stored = true) {
        const auto tracker = kit::LeagueTracker("t", SEASON, 3, false, std::move(groups));
        ServeTracker(tracker);
        auto current = MakeEntry<LeagueTrackerCurrentData>(Me());
        if (stored) current->SetCache(tracker);
        LeagueTrackerCurrentData::CurrentLeague(current);
    }
    // Stores the record of team `id` playing `leagueId` this season.
    void StoreTeam(const std::string& id, const std::string& leagueId, bool bot = false,
                   const std::function<void(Team::TeamLeagueData&)>& edit = {}) {
        StoreTeamIn(id, leagueId, SEASON, bot, [&](Team::TeamLeagueData& league) {
            league.PreviousId = leagueId;
            league.HighestId = leagueId;
            if (edit) edit(league);
        });
    }

    // The blitz challenge lasts 4 minutes (the default 6), 30 s of margin.
    void ServeChallengeDocuments() {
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

    // Drops the tracked leagues, so the next read fetches the served one.
    void ForgetTables() {
        auto& finishes = match::finish::MatchFinishManager::Instance();
        for (const auto& entry : TrackedGroupLeagueData::Map()->GetAll()) finishes.RemoveListener(entry);
        for (const auto& entry : TrackedVoidLeagueData::Map()->GetAll()) finishes.RemoveListener(entry);
        test_kit::player_data::EmptyMap(TrackedGroupLeagueData::Map());
        test_kit::player_data::EmptyMap(TrackedVoidLeagueData::Map());
    }
    // Serves the user's league `leagueId` (a group league, or the user's void
    // league) of ROUNDS teams with the user at `placement`: nothing is
    // played yet, so the table keeps the users' order.
    void ServeTable(const std::string& leagueId, bool group, std::int32_t placement) {
        ForgetTables();
        kit::Schedule schedule;
        for (std::int32_t place = 1; place <= static_cast<std::int32_t>(ROUNDS); ++place) {
            const std::string id = place == placement ? Me() : Id("u" + std::to_string(place));
            if (id != Me()) StoreTeam(id, leagueId);
            schedule.users.push_back(kit::LeagueUser(id));
        }
        schedule.rounds = {{{"M-1", kit::kSeasonStart, false}}};
        if (group) {
            ServeLeagues(GROUP_LEAGUE_PATH, std::vector{kit::GroupLeague(leagueId, 0, SEASON, schedule)});
        } else {
            ServeLeagues(VOID_LEAGUE_PATH, std::vector{kit::VoidLeague(Me(), SEASON, schedule, leagueId)});
        }
    }
    std::size_t TableReads() const { return Calls(GROUP_LEAGUE_PATH) + Calls(VOID_LEAGUE_PATH); }

    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Ask(Request request) {
        return AnswerOf<RequestStatus, Values...>(loop, request);
    }
    std::tuple<RequestStatus, LeagueDataContainer> League(const std::function<void(R::LeagueCallback)>& request) {
        return Ask<LeagueDataContainer>(request);
    }
    // "<code> <caller> <league>" of a league request.
    std::string LeagueText(const std::function<void(R::LeagueCallback)>& request) {
        const auto [status, league] = League(request);
        return std::to_string(Code(status)) + " " + CallerOf(status) + " " + Text(league);
    }

    HeadlessLoop loop;
};

}  // namespace client_data::league::test
