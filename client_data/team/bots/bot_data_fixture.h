#pragma once
// The fixture of the bot-team tests: the league fixture's services, manual
// clock (the server clock three hours ahead) and documents, with a
// five-league ladder (group leagues G1 to G3 of the tracker, then the
// configured void leagues V1 and V2), 10 rounds a season, three and a half
// rounds into season 1, the signed-in user "me" in V1 with two desired match
// cards, its league tracker as the current one, and team records and the
// user's void league held in their caches.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/team/bots/bot_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/league/league_extensions.h"
#include "network/core/enums/inventory_item.h"
#include "network/messages/team/tactics_data.h"
#include "testing/match_data/match_makers.h"

namespace client_data::team::bots::test {

namespace md = test_kit::match_data;
namespace LMM = ::Message::Services::LeagueMatchMaker;
namespace Team = ::Message::Services::Team;
using ::Enum::Services::InventoryItem::CardRarity;
using ::Enum::Services::InventoryItem::MatchCardType;
using ::Enum::Services::Match::MatchOutcome;
using network::cache::entry::MakeEntry;
using network::core::status::RequestStatus;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;

constexpr std::int32_t SEASON = 10;

// The scripted goals of one side of a played matchup: (home, away).
using Goals = std::pair<std::uint32_t, std::uint32_t>;

class BotDataTest : public league::test::LeagueCacheTest {
protected:
    void SetUp() override {
        LeagueCacheTest::SetUp();
        // The five-league ladder: three group leagues of the tracker, then two configured void
        // leagues.
        for (const char* id : {"G1", "G2", "G3", "V1", "V2"}) {
            documents.AddLeague(
                test_kit::league::LeagueDefinition(id, std::string("League ") + id, 1));
        }
        documents.AddVoidLeague("V1", 1, 2).AddVoidLeague("V2", 1, 0).SetOnboardingLeague("Q");
        documents.league->Points = md::OutcomeTable(
            {{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}});
        ServeLeagueDocument();
        // Three and a half rounds into season 1 on the server clock.
        clock.SetUtcNow(test_kit::league::kSeasonStart + TimeSpan::FromMinutes(210) -
                        SERVER_OFFSET);

        callbacks::MyIdentifier::Set(Id("me"));
        const auto tracker = test_kit::league::LeagueTracker(
            "t", SEASON, 3, false,
            {test_kit::league::GroupEntry("G1", 2), test_kit::league::GroupEntry("G2", 3),
             test_kit::league::GroupEntry("G3", 2)});
        ServeTracker(tracker);
        auto current = MakeEntry<league::LeagueTrackerCurrentData>(Id("me"));
        current->SetCache(tracker);
        league::LeagueTrackerCurrentData::CurrentLeague(current);
        StoreTeam(Id("me"), "V1", 2, false);
    }

    // Stores the record of team `id` playing in `leagueId` this season with
    // `cards` desired match cards (all SUPPORT_ATTACK, EPIC).
    std::shared_ptr<Team::TeamResponse> StoreTeam(const std::string& id,
                                                  const std::string& leagueId, std::size_t cards,
                                                  bool bot) {
        auto team = test_kit::player_data::Team(id, id + " FC");
        team->League = std::make_shared<Team::TeamLeagueData>();
        team->League->CurrentId = leagueId;
        team->League->CurrentSeason = SEASON;
        if (bot)
            team->Bot = std::make_shared<Team::BotTeamData>();
        team->DesiredMatchCards =
            test_kit::messages::Vec<std::shared_ptr<Team::MatchCardDescription>>({});
        for (std::size_t i = 0; i < cards; ++i) {
            team->DesiredMatchCards->push_back(
                test_kit::messages::New<Team::MatchCardDescription>([](auto& c) {
                    c.CardType = static_cast<MatchCardType>(1);
                    c.CardRarity = CardRarity::EPIC;
                }));
        }
        team->Timestamp = ServerTime::UtcNow();
        team::data::TeamManager::Teams()->GetOrCreate(id)->SetCache(team);
        return team;
    }

    // The user's void league of `users` (the bot among them), with
    // `rounds` deterministic rounds of two matchups each; each played
    // (round, matchup) gets its goals as the pairing names its sides.
    // `finalRound` matchups name their own teams.
    void StoreLeague(
        const std::vector<std::string>& users, std::size_t rounds,
        const std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, Goals>>& played,
        std::vector<md::MatchupPtr> finalRound = {}) {
        test_kit::league::Schedule schedule;
        for (const auto& user : users)
            schedule.users.push_back(test_kit::league::LeagueUser(user, user != Id("me")));
        for (std::size_t r = 0; r < rounds; ++r) {
            std::vector<test_kit::league::Fixture> fixtures;
            for (int m = 0; m < 2; ++m) {
                fixtures.push_back({"M-" + std::to_string(r + 1) + "-" + std::to_string(m),
                                    RoundStart(r + 1), false});
            }
            schedule.rounds.push_back(fixtures);
        }
        schedule.finalRound = std::move(finalRound);
        auto leagueRecord = test_kit::league::VoidLeague(Id("me"), SEASON, schedule, "V1");
        for (const auto& entry : played) {
            const std::int32_t round = entry.first.first;
            const std::int32_t index = entry.first.second;
            const auto& base =
                leagueRecord->DeterministicRounds->at(static_cast<std::size_t>(round - 1))
                    ->Matchups->at(static_cast<std::size_t>(index));
            const LMM::LeagueGroupMatchup paired(base, leagueRecord->Users, round - 1, index);
            base->Result =
                md::Score(paired.Home, entry.second.first, paired.Away, entry.second.second);
        }
        leagueRecord->Timestamp = ServerTime::UtcNow();
        ServeLeagues(league::test::VOID_LEAGUE_PATH, std::vector{leagueRecord});
        league::TrackedVoidLeagueData::Map()
            ->GetOrCreate(league::VoidLeagueKey(Id("me"), SEASON))
            ->SetCache(leagueRecord);
        league_ = leagueRecord;
    }

    // Home and away of matchup `index` of `round` as the league pairs them.
    std::pair<std::string, std::string> Sides(std::int32_t round, std::int32_t index) const {
        const auto& base = league_->DeterministicRounds->at(static_cast<std::size_t>(round - 1))
                               ->Matchups->at(static_cast<std::size_t>(index));
        const LMM::LeagueGroupMatchup paired(base, league_->Users, round - 1, index);
        return {*paired.Home, *paired.Away};
    }

    static DateTime RoundStart(std::size_t round) {
        return test_kit::league::kSeasonStart +
               TimeSpan::FromMinutes(60.0 * static_cast<double>(round - 1) + 50);
    }

    std::pair<RequestStatus, BotData::History> History(const std::string& bot) {
        return BotData::GenerateMatchHistory(bot, LeagueDocument()).Get();
    }
    std::pair<RequestStatus, BotData::Summaries> Summaries(const std::string& bot) {
        return BotData::GenerateSeasonSummaries(bot, LeagueDocument()).Get();
    }

    std::shared_ptr<LMM::TrackedVoidLeagueResponse> league_;
};

inline std::vector<std::uint32_t> Fields(const Team::TeamRecords& r) {
    return {r.BiggestWin ? r.BiggestWin->GamePointsWinner : 999u,
            r.BiggestWin ? r.BiggestWin->GamePointsLoser : 999u,
            r.BiggestCrowd,
            r.BiggestWinStreak,
            r.HighestLeagueRank,
            r.GoalsScored,
            r.GoalsConceded,
            r.ChallengesLost,
            r.LeagueGamesLost,
            r.ChallengesWon,
            r.LeagueGamesWon,
            r.InjuriesReceived,
            r.AchievementsCompleted,
            r.MissionsCompleted};
}

}  // namespace client_data::team::bots::test
