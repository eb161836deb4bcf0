// The player list applier on a 300-player answer of a team whose nationality
// is overridden, every name known, against its floor in the same run: a loop
// that copies the same aliases out of plain unordered maps. Both restore the
// actual names first, as every fresh answer brings them. The ratio is what
// the applier adds (the collection read, the accessors, the shared lock and
// the result list).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client_data/team/aliases/team_alias_collection_data.h"
#include "testing/http/service_double.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/routing/fake_access_token_source.h"

namespace {

using client_data::team::aliases::PlayerNationality;
using client_data::team::aliases::TeamAliasCollectionData;
using Players = TeamAliasCollectionData::Records<TeamAliasCollectionData::PlayerResponse>;

constexpr int kPlayers = 300;

std::string Name(const char* prefix, int i) { return prefix + std::to_string(i); }

Players MakePlayers() {
    auto players = std::make_shared<std::vector<std::shared_ptr<TeamAliasCollectionData::PlayerResponse>>>();
    for (int i = 0; i < kPlayers; ++i) {
        players->push_back(test_kit::player_data::Player(Name("p", i), "t1", Name("First", i), Name("Last", i)));
    }
    return players;
}

void Restore(const Players& players) {
    for (int i = 0; i < kPlayers; ++i) {
        auto& player = *(*players)[i];
        player.FirstName = Name("First", i);
        player.LastName = Name("Last", i);
        player.Nationality = PlayerNationality::ENGLAND;
    }
}

void BM_ReferenceMapCopy(benchmark::State& state) {
    std::unordered_map<std::string, std::string> firstNames;
    std::unordered_map<std::string, std::string> lastNames;
    for (int i = 0; i < kPlayers; ++i) {
        firstNames[Name("First", i)] = Name("Prenom", i);
        lastNames[Name("Last", i)] = Name("Nom", i);
    }
    const Players players = MakePlayers();
    for (auto _ : state) {
        Restore(players);
        for (const auto& player : *players) {
            player->FirstName = firstNames.find(*player->FirstName)->second;
            player->LastName = lastNames.find(*player->LastName)->second;
            player->Nationality = PlayerNationality::FRANCE;
        }
        benchmark::DoNotOptimize(players->back()->LastName);
    }
}
BENCHMARK(BM_ReferenceMapCopy);

// The collection and the names, fetched once per process from a loopback
// service (the default routings keep the first address they are given).
struct Learnt {
    test_kit::http::ServiceDouble service;
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
    std::shared_ptr<TeamAliasCollectionData> collection = std::make_shared<TeamAliasCollectionData>("u1");
    Players players = MakePlayers();
    bool ready = false;

    Learnt() {
        setenv("KLD_PROD_CLUSTER_URI", service.Url("/").c_str(), 1);
        token = test_kit::routing::FakeAccessTokenSource::Bind();
        service.Route(test_kit::player_data::GetTeamAliasPath("u1"),
                      test_kit::player_data::TeamAliasAnswer(
                          "u1", {test_kit::player_data::Alias("t1", std::nullopt, PlayerNationality::FRANCE)}));
        std::vector<std::optional<std::string>> firstAliases;
        std::vector<std::optional<std::string>> lastAliases;
        for (int i = 0; i < kPlayers; ++i) {
            firstAliases.push_back(Name("Prenom", i));
            lastAliases.push_back(Name("Nom", i));
        }
        service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH,
                      std::vector<test_kit::http::Reply>{test_kit::player_data::NameAliasAnswer(firstAliases),
                                                         test_kit::player_data::NameAliasAnswer(lastAliases)});
        (void)collection->PlayerData(players, TeamAliasCollectionData::PlayerDataPlayerResponse).Get();
        ready = *players->back()->LastName == Name("Nom", kPlayers - 1) && service.RequestCount() == 3;
    }
};

void BM_PlayerListApplier(benchmark::State& state) {
    static Learnt* const learnt = new Learnt();  // kept: the routings' connections may outlive the run
    if (!learnt->ready) {
        state.SkipWithError("the collection or the names were not learnt");
        return;
    }
    for (auto _ : state) {
        Restore(learnt->players);
        auto aliased = learnt->collection->PlayerData(learnt->players, TeamAliasCollectionData::PlayerDataPlayerResponse)
                           .Get();
        benchmark::DoNotOptimize(aliased);
    }
    if (learnt->service.RequestCount() != 3) state.SkipWithError("the timed loop sent requests");
}
BENCHMARK(BM_PlayerListApplier);

}  // namespace

BENCHMARK_MAIN();
