#pragma once
// The league screen over the data layer's own requests against the loopback
// services of the league request fixture.

#include "game/screens/league/league_screen_fixture.h"

namespace game::screens::league::test {

// The screen over the data layer's own requests, against the loopback
// services of the league request fixture: group leagues G1 (demotes 2), G2
// (demotes 3) and G3 (demotes 3, two groups), void leagues V1 and V2, the
// qualification league Q; 14 rounds a season, so groups of 14. Shown highest
// first: G1, G2, G3, V1, V2, coloured "111111"/"222222" to "555555"/"666666".
// The user plays G3, group 1; every read not served answers "not found".

namespace kit = test_kit::league;

// The user's group as served: the user between u1 and `others`, the rounds'
// fixtures and, with `finalRound`, a final round of u1 against the user on
// the season's last day.
struct MyGroup {
    std::string league = "G3";
    std::int32_t group = 1;
    std::vector<std::vector<kit::Fixture>> rounds = {{{"M-1", kit::kSeasonStart}}};
    std::vector<std::string> others = {"u2"};
    bool finalRound = false;
};

class LeagueScreenServiceTest : public client_data::league::test::LeagueRequestsTest {
protected:
    using SceneType = framework::core::scene_type::SceneType;
    static constexpr std::int32_t MY_GROUP = 1;  // the group MyGroup serves by default
    static constexpr std::int32_t ROUNDS = static_cast<std::int32_t>(client_data::league::test::ROUNDS);

    void SetUp() override {
        LeagueRequestsTest::SetUp();
        UseTracker({kit::GroupEntry("G1", 2), kit::GroupEntry("G2", 3), kit::GroupEntry("G3", 3, 2)});
        ShapeLadder();
        // Of the table's cash with skill tiers, which the top players' rows read.
        ServeTieredPlayerDocument();
        // Colours as hex: the kit's "<id>1111" are none.
        int shade = 1;
        for (const auto& definition : *documents.league->Leagues) {
            definition->PrimaryColor = std::string(6, static_cast<char>('0' + shade));
            definition->SecondaryColor = std::string(6, static_cast<char>('0' + shade + 1));
            ++shade;
        }
        ServeLeagueDocument();
        service.SetDefault(test_kit::routing::StatusEnvelope(704));
        config.Answer<::Config::SimulatorConfig>(
            ::Config::SimulatorConfig::GetResponseFromValue(test_kit::player_data::IdentityEnergySimulator()));
        config.Answer<::Config::ClubConfig>(::Config::ClubConfig::GetResponseFromValue(kit::ArenaClub()));
        config.Answer<::Config::RewardTrackConfig>(
            ::Config::RewardTrackConfig::GetResponseFromValue(kit::ManagerLevelTiers()));
        parts.managers.AddComponent<LocalizationManager>();
        parts.engine.Engine().RegisterScene("LEAGUE", BuildLeagueScene);
        const auto load = parts.engine.Engine().LoadSceneAdditive("LEAGUE");
        ASSERT_TRUE(parts.engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<LeagueDataController>(parts.engine.Engine(), "LEAGUE:Root");
        ASSERT_NE(controller, nullptr);
    }
    // Before the league document is first read.
    virtual void ShapeLadder() {}
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        ::Config::SimulatorConfig::Clear();
        ::Config::ClubConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
        LeagueRequestsTest::TearDown();
    }

    void ServeMyGroup(const MyGroup& served = {}) {
        const auto inGroup = [&](::Message::Services::Team::TeamLeagueData& league) { league.CurrentGroup = served.group; };
        std::vector<std::string> ids{Id("u1"), Me()};
        for (const std::string& other : served.others) ids.push_back(Id(other));
        kit::Schedule schedule;
        for (const std::string& id : ids) {
            StoreTeam(id, served.league, false, inGroup);
            schedule.users.push_back(kit::LeagueUser(id));
        }
        schedule.rounds = served.rounds;
        if (served.finalRound) schedule.finalRound = {kit::FinalMatchup({"M-final", RoundDay(ROUNDS)}, Id("u1"), Me())};
        ServeLeagues(client_data::league::test::GROUP_LEAGUE_PATH,
                     std::vector{kit::GroupLeague(served.league, static_cast<std::uint32_t>(served.group),
                                                  client_data::league::test::SEASON, schedule)});
    }
    // From the next read on, every group table read answers a group of G2
    // without the user (the double routes by path alone).
    void ServeOtherGroup() {
        kit::Schedule schedule;
        for (const std::string& id : {Id("o1"), Id("o2")}) {
            StoreTeam(id, "G2");
            schedule.users.push_back(kit::LeagueUser(id));
        }
        schedule.rounds = {{{"O-1", kit::kSeasonStart}}};
        ServeLeagues(client_data::league::test::GROUP_LEAGUE_PATH,
                     std::vector{kit::GroupLeague("G2", 0, client_data::league::test::SEASON, schedule)});
    }
    // The user's last season, numbered `season`: `placement` in `league`
    // with `cash` of bonus; read anew from the next load on.
    void ServeLastSeason(const std::string& league, std::int32_t placement, std::uint32_t cash = 0,
                         std::int32_t season = 1) {
        client_data::league::test::ForgetSeasonSummaries();
        service.Route(kit::GET_SEASON_SUMMARY_PATH,
                      test_kit::player_data::Answer(std::vector{kit::SeasonSummary(Me(), season, league, placement, cash)}));
    }
    // Frames until nothing runs, the answers delivered and no slide left.
    void Settle() {
        int quiet = 0;
        EXPECT_TRUE(parts.engine.RunUntil([&] {
            loop.Pump().Tick();
            const bool idle = !parts.screens.transitions.IsInTransition() && client_data::tracker::RunningRequestCount() == 0 &&
                              !controller->contentUpTweener.IsRunning() && !controller->contentDownTweener.IsRunning();
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 3;
        })) << "transition " << parts.screens.transitions.IsInTransition() << " running "
            << client_data::tracker::RunningRequestCount();
    }
    void Open() {
        parts.screens.transitions.TransitionToScene(SceneType::LEAGUE);
        Settle();
    }
    void Reload() {
        controller->TriggerLoadContent(nullptr);
        Settle();
        controller->TriggerSceneStateChanged(true);
    }
    void Next() {
        parts.pointer.Tap(kContent + "LeagueRow/NextLeagueButton");
        Settle();
    }
    void Previous() {
        parts.pointer.Tap(kContent + "LeagueRow/PreviousLeagueButton");
        Settle();
    }
    // The user's group of four: the round robin's three rounds of two matches,
    // round r on day r of the season, and the final round.
    static MyGroup Daily() {
        MyGroup group{.others = {"u2", "u3"}, .finalRound = true};
        group.rounds.clear();
        for (std::int32_t round = 1; round <= 3; ++round) {
            const std::string id = "M-" + std::to_string(round);
            group.rounds.push_back({{id + "a", RoundDay(round)}, {id + "b", RoundDay(round)}});
        }
        return group;
    }
    static platform::time::DateTime RoundDay(std::int32_t round) {
        return kit::kSeasonStart + platform::time::TimeSpan::FromDays(round);
    }
    std::size_t Reads() const { return service.RequestCount(); }
    std::size_t StatsReads(const std::string& league) const {
        return Calls(kit::GET_LEAGUE_STATS_PATH + league);
    }
    // The leagues whose group tables were read, in order (repeats kept).
    std::vector<std::string> TableLeagues() const {
        std::vector<std::string> leagues;
        const std::string key = "\"leagueidentifier\":\"";
        for (const std::string& body : Bodies(client_data::league::test::GROUP_LEAGUE_PATH)) {
            const std::size_t at = body.find(key);
            if (at == std::string::npos) continue;
            const std::size_t from = at + key.size();
            leagues.push_back(body.substr(from, body.find('"', from) - from));
        }
        return leagues;
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    ScreenParts parts{loop};
    LeagueDataController* controller = nullptr;
};

// In qualification (no league id of the user's), with no group and no void league.
class LeagueScreenEmptyLadderTest : public LeagueScreenServiceTest {
protected:
    void ShapeLadder() override {
        StoreTeam(Me(), "Q");
        UseTracker({});
        std::erase_if(*documents.league->Leagues, [](const auto& definition) { return definition->Identifier != "Q"; });
        documents.league->VoidLeagues->clear();
    }
};

// A ladder of the one league G1, the user's.
class LeagueScreenLonelyLeagueTest : public LeagueScreenServiceTest {
protected:
    void ShapeLadder() override {
        StoreTeam(Me(), "G1");
        UseTracker({kit::GroupEntry("G1", 0)});
        std::erase_if(*documents.league->Leagues,
                      [](const auto& definition) { return definition->Identifier != "G1" && definition->Identifier != "Q"; });
        documents.league->VoidLeagues->clear();
    }
};

}  // namespace game::screens::league::test
