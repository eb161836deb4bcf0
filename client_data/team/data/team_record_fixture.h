#pragma once
// The fixture of the team record tests: the league document held from the
// start (every store's validity reads it), team records as the service sends
// them, and stores through the team map.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/team/data/team_manager.h"
#include "network/config/league/league_document.h"
#include "network/messages/team/tactics_data.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"

namespace client_data::team::data::test {

class TeamRecordTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        AnswerSeasons(test_kit::player_data::DaySeasonsFromAnHourAgo());
        // Held from now on: the validity of every store reads it at once.
        ASSERT_TRUE(::Config::LeagueConfig::Get().Get().first.IsSuccess());
    }
    // Serves these seasons from the next read of the league document on.
    void AnswerSeasons(const test_kit::player_data::SeasonTiming& timing) {
        ::Config::LeagueConfig::Clear();
        test_kit::player_data::AnswerSeasons(config, timing);
    }

    // A team as the service sends it, stamped now on the server clock, with a
    // mentality entry and, when `formation` is given, a formation entry.
    std::shared_ptr<TeamResponse> TeamRecord(std::string_view id, std::optional<std::uint32_t> formation = std::nullopt) {
        namespace Team = ::Message::Services::Team;
        auto team = test_kit::player_data::Team(Id(id), "Name of " + std::string(id));
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        team->Tactics = std::make_shared<Team::TacticsData>();
        team->Tactics->GenericTactics = std::make_shared<std::vector<std::shared_ptr<Team::GenericTacticsData>>>();
        auto mentality = std::make_shared<Team::GenericTacticsData>();
        mentality->Type = ::Enum::Services::Team::TacticsType::MENTALITY;
        team->Tactics->GenericTactics->push_back(mentality);
        if (formation) {
            auto entry = std::make_shared<Team::GenericTacticsData>();
            entry->Type = ::Enum::Services::Team::TacticsType::TEAM_FORMATION;
            entry->Current = *formation;
            team->Tactics->GenericTactics->push_back(entry);
        }
        return team;
    }
    // Stores `team` through the map, one second after the last store, and
    // waits for the validity of what it stored.
    std::shared_ptr<TeamData> Store(const std::shared_ptr<TeamResponse>& team) {
        clock.Advance(platform::time::TimeSpan::FromSeconds(1));
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        const auto stored = TeamManager::Teams()->AddOrRefreshData(team);
        EXPECT_TRUE(stored->HasResponseAsync().Get().IsSuccess());
        return stored;
    }
    static bool Cached(const std::shared_ptr<TeamData>& team) {
        std::shared_ptr<TeamResponse> held;
        return team->TryGetCachedResponse(held);
    }
};

}  // namespace client_data::team::data::test
