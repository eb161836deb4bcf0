#pragma once
// For the tests of MatchService's connection and commands: the match record
// fixture (headless loop, the loopback match service through the real match
// routing, the server clock three hours ahead), the simulator double on
// loopback, hand-run ticks, and a fresh connection object for each test.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/match/cache/match_data_fixture.h"
#include "network/link/packet/binary_end_point.h"
#include "live_match/service/service_test_support.h"
#include "testing/client_data/request_answers.h"
#include "testing/live_match/simulator_double.h"
#include "testing/net/scripted_resolver.h"

namespace live_match::service::test {

using ::client_data::match::cache::MatchResponse;
using test_kit::client_data::CallbackRecorder;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using MatchState = ::Enum::Services::Match::MatchState;
using platform::time::TimeSpan;

using test_kit::match_data::PlayedOn;

// Public: the tests' case tables drive it.
// The neutral tactics with a formation entry at 4-4-2.
inline std::shared_ptr<::Message::Services::Team::TacticsData> FormationTactics() {
    auto tactics = team::test::NeutralTactics();
    auto formation = std::make_shared<::Message::Services::Team::GenericTacticsData>();
    formation->Type = ::Enum::Services::Team::TacticsType::TEAM_FORMATION;
    formation->Current = static_cast<std::uint32_t>(::Enum::Services::Team::TeamFormation::FORMATION_442);
    tactics->GenericTactics->insert(tactics->GenericTactics->begin(), std::move(formation));
    return tactics;
}

// The three teams as SetUpTeams makes them, with FormationTactics.
inline void SetUpTeamsWithFormation() {
    LiveMatch::ClearTeams();  // the user at home
    LiveMatch::UsersTeam().Setup(team::test::Args(Squad(), FormationTactics(), "me", "Reds"));
    LiveMatch::UsersTeamWithLocalChanges().Setup(team::test::Args(Squad(), FormationTactics(), "me", "Reds"));
    LiveMatch::OpponentsTeam().Setup(team::test::Args(Squad(10), FormationTactics(), "them", "Blues"));
}

// The current value of the team's entry of `type`; none without one.
inline std::optional<std::uint32_t> TacticOf(const LiveTeam& team, ::Enum::Services::Team::TacticsType type) {
    const auto tactics = team.Tactics();
    if (!tactics || !tactics->GenericTactics) return std::nullopt;
    for (const auto& entry : *tactics->GenericTactics) {
        if (entry && entry->Type == type) return entry->Current;
    }
    return std::nullopt;
}

class MatchServiceTest : public ::client_data::match::cache::test::MatchDataTest {
public:
    static inline const std::string SERVICE = "[<color=pink>Live Match Service</color>] - ";

    void SetUp() override {
        MatchDataTest::SetUp();
        CallbackQueue::ClearQueuedCallbacks();
        MatchService::ClearCallbacks();
        MatchService::ResetClient(MatchClientSeams{.ticks = ticks.Ticks(), .socket = {.resolver = resolver}});
        ::client_data::callbacks::MyIdentifier::Set(Id("home"));
        SetUpTeamsWithFormation();
        CallbackQueue::ClearQueuedCallbacks();
        LogCapture::Instance().Clear();
    }
    void TearDown() override {
        MatchService::ResetClient();
        loop.RunWorkers();
        MatchService::ClearCallbacks();
        MatchService::SetLatestConnectedMatchData(nullptr);
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        CallbackQueue::ClearQueuedCallbacks();
        MatchDataTest::TearDown();
    }

    // Match "m" of this run in `state`, starting `startFromNow` on the server clock.
    std::shared_ptr<MatchResponse> Match(MatchState state, TimeSpan startFromNow = TimeSpan::FromMinutes(1)) {
        return PlayedOn(Record("m", state, startFromNow), simulator.EndPoint());
    }
    std::string Identity() { return Id("m") + "_" + Id("home"); }

    // One pump tick: what the workers and the callback queue have.
    void Pump() { loop.Frame(loop.Pump().TickInterval()); }

    // The connects: statuses in call order, each checked to run on this thread.
    template <class Recorder>
    static std::vector<MatchConnectStatus> Statuses(const Recorder& recorder) {
        std::vector<MatchConnectStatus> told;
        for (const auto& call : recorder.Calls()) {
            EXPECT_EQ(call.thread, std::this_thread::get_id());
            told.push_back(std::get<0>(call.arguments));
        }
        return told;
    }
    static std::size_t ServiceLines(const std::string& text) {
        const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), SERVICE + text));
    }

    // Connects to the double and frames until the callback was told; the client's simulator.
    std::shared_ptr<test_kit::live_match::ScriptedSimulator> Connect() {
        Serve({Match(MatchState::STARTED)});
        CallbackRecorder<MatchConnectStatus> connected;
        MatchService::StartClient(Id("m"), connected.Callback());
        EXPECT_TRUE(loop.WaitUntil([&] { return connected.Count() > 0; }));
        EXPECT_EQ(Statuses(connected), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
        return simulator.WaitForClient(Identity());
    }

    test_kit::live_match::SimulatorDouble simulator;
    std::shared_ptr<test_kit::net::ScriptedResolver> resolver = std::make_shared<test_kit::net::ScriptedResolver>();
    test_kit::live_match::ManualTicks ticks;
};

}  // namespace live_match::service::test
