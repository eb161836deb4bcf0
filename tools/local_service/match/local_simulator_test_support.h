/*
 * Builds the same two squads twice, once as engine teams and once as the client's live teams, with
 * matching ids and slots, so that a command names the same player on both sides. Run has to come
 * before Connect: it adds the seeded match from which the host's factory makes a simulator, and
 * Connect then serves a match record that points at this host and starts the client. PlayUntil
 * moves match time on while the host runs the engine on its own thread. What that thread notes
 * about cards and the end is read by the tests under one mutex.
 */
#pragma once
// The client's own live-match stack (the match-service fixture: headless
// loop, the loopback match service, hand-run or real ticks) connected to a
// simulator host whose products are LocalSimulators of the running
// matches. The engines run on a manual clock that the test advances; the
// host's tick, every 100 ms of real time, runs what is due.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "live_match/service/match_service_test_support.h"
#include "live_match/team/live_team_test_support.h"
#include "network/link/protocol/guid.h"
#include "platform/time/clock.h"
#include "tools/local_service/match/local_simulator.h"
#include "tools/local_service/match/match_engine.h"
#include "tools/simulator_host/simulator_host.h"

namespace tools::local_service::match::test {

using ::live_match::team::test::PlayerId;
using ::live_match::team::test::PlayerLine;
using platform::time::TimeSpan;

// A 4-4-2 as the team screen saves it, then five on the bench.
inline const std::vector<FormationSlot> kSlots{FormationSlot::GOALKEEPER,
                                               FormationSlot::LEFT_FULL_BACK,
                                               FormationSlot::CENTER_BACK_LEFT,
                                               FormationSlot::CENTER_BACK_RIGHT,
                                               FormationSlot::RIGHT_FULL_BACK,
                                               FormationSlot::LEFT_MIDFIELDER,
                                               FormationSlot::CENTER_MIDFIELDER_LEFT,
                                               FormationSlot::CENTER_MIDFIELDER_RIGHT,
                                               FormationSlot::RIGHT_MIDFIELDER,
                                               FormationSlot::CENTER_FORWARD_LEFT,
                                               FormationSlot::CENTER_FORWARD_RIGHT};
inline constexpr std::uint32_t kSquad = 16;
// Larger than kSquad, so that the two sides' player ids cannot overlap.
inline constexpr std::uint32_t kAwayOffset = 100;

// Counts from 0: index 0 is the goalkeeper, 10 the right centre forward, and 11 to 15 fall past
// the list onto the bench.
inline FormationSlot SlotOf(std::uint32_t index) {
    return index < kSlots.size() ? kSlots[index] : FormationSlot::BENCH;
}

// Players 1 to 16 at home, 101 to 116 away, with the client's ids.
inline EngineTeam Team(const std::string& id, std::uint32_t offset, double skill) {
    EngineTeam team;
    team.id = id;
    team.name = id;
    team.formation = TeamFormation::FORMATION_442;
    for (std::uint32_t type = 1; type <= 7; ++type)
        team.tactics.emplace_back(static_cast<TacticsType>(type), type == 1 ? 2 : 1);
    for (std::uint32_t i = 0; i < kSquad; ++i) {
        EnginePlayer player;
        player.id = PlayerId(offset + i + 1);
        player.name = "P" + std::to_string(offset + i + 1);
        player.slot = SlotOf(i);
        player.energy = 0.9;
        player.morale = 0.8;
        // The same skill in every position, so moving a player to another slot does not change his
        // skill.
        player.skillByPosition.fill(skill);
        team.players.push_back(player);
    }
    // The team's only card, so "card-1" is the one id that a test can play with success.
    EngineCard card;
    card.id = "card-1";
    card.durationMinutes = 10;
    card.skillBoost = 5;
    team.cards.push_back(card);
    return team;
}

// The client's side of the squad that Team builds: the same numbering from offset + 1 and the same
// SlotOf. The two have to stay in step, or commands would name players the engine does not have.
inline std::vector<PlayerLine> SquadLines(std::uint32_t offset) {
    std::vector<PlayerLine> lines;
    for (std::uint32_t i = 0; i < kSquad; ++i)
        lines.push_back(PlayerLine{.id = offset + i + 1, .slot = SlotOf(i), .keeper = i == 0});
    return lines;
}

class LocalSimulatorTest : public ::live_match::service::test::MatchServiceTest {
protected:
    void SetUp() override {
        MatchServiceTest::SetUp();
        using ::live_match::match::LiveMatch;
        using ::live_match::team::test::Args;
        LiveMatch::ClearTeams();  // the user at home
        const auto tactics = ::live_match::service::test::FormationTactics();
        // Both of the user's teams start from the same lines and tactics, so there is no local
        // change at the outset.
        LiveMatch::UsersTeam().Setup(Args(SquadLines(0), tactics, Id("home"), "Reds"));
        LiveMatch::UsersTeamWithLocalChanges().Setup(
            Args(SquadLines(0), tactics, Id("home"), "Reds"));
        LiveMatch::OpponentsTeam().Setup(
            Args(SquadLines(kAwayOffset), tactics, Id("away"), "Blues"));
        ::client_data::callbacks::CallbackQueue::ClearQueuedCallbacks();
        host = std::make_unique<simulator_host::SimulatorHost>(
            [this](const std::string& id, ::network::link::packet::MessageSender send,
                   ::network::link::packet::ReadyCheck ready) {
                simulator_host::SimulatorHost::Product product;
                auto simulator = matches.Make(id, std::move(send), std::move(ready));
                // The tick copies the pointer before the move below empties it. With no simulator
                // the product stays empty, and Register then gives null.
                if (simulator)
                    product.tick = [simulator] { simulator->Tick(); };
                product.service = std::move(simulator);
                return product;
            });
    }
    void TearDown() override {
        // The client's side ends first, then the host with its simulators, while the clock and the
        // matches they use still exist.
        MatchServiceTest::TearDown();
        host.reset();
    }

    MatchSetup Setup(std::uint32_t seed, bool allowPause = false) const {
        MatchSetup setup;
        setup.allowPause = allowPause;
        setup.matchId = Id("m");
        setup.worldSeed = seed;
        // The start is the clock's present time, so the match has no time behind it until a test
        // advances the clock.
        setup.startTime = clock.UtcNow();
        setup.realMinutes = 1;
        setup.home = Team(Id("home"), 0, 55);
        setup.away = Team(Id("away"), kAwayOffset, 50);
        return setup;
    }
    // The score the match gives left alone, as the client writes it.
    std::string UndisturbedScore(std::uint32_t seed) const {
        // A clock of its own keeps this run apart from the shared one, which a match under test
        // may be using.
        platform::time::ManualClock own(clock.UtcNow());
        MatchEngine engine(Setup(seed), own);
        engine.RunToEnd();
        return std::to_string(engine.Goals(true)) + "-" + std::to_string(engine.Goals(false));
    }

    // Runs match "m" of `seed`; its end and cards are noted on the owner thread.
    void Run(std::uint32_t seed, bool allowPause = false) {
        auto match = std::make_shared<RunningMatch>();
        match->engine = std::make_shared<MatchEngine>(Setup(seed, allowPause), clock);
        // A plain pointer is enough: the match that stores the callback also holds the engine.
        MatchEngine* engine = match->engine.get();
        match->onEnded = [this, engine](RunningMatch::Report report) {
            std::lock_guard lock(noted);
            endedScore =
                std::to_string(engine->Goals(true)) + "-" + std::to_string(engine->Goals(false));
            reports.push_back(std::move(report));
        };
        match->onCardPlayed = [this](const std::string& team, const std::string& card) {
            std::lock_guard lock(noted);
            playedCards.push_back(team + " " + card);
        };
        // Added last, with both callbacks set, because from here on the host can make a simulator
        // that calls them on its own thread.
        matches.Add(std::move(match));
    }

    // Connects the client to match "m" and frames until it was told.
    std::vector<::live_match::service::MatchConnectStatus> Connect(bool force = false) {
        using ::live_match::service::MatchService;
        Serve({test_kit::match_data::PlayedOn(
            Record("m", ::Enum::Services::Match::MatchState::STARTED), host->EndPoint())});
        test_kit::client_data::CallbackRecorder<::live_match::service::MatchConnectStatus>
            connected;
        MatchService::StartClient(Id("m"), connected.Callback(), force);
        EXPECT_TRUE(loop.WaitUntil([&] { return connected.Count() > 0; }));
        return Statuses(connected);
    }

    // Advances the engines' clock by `step` and ticks the client until `done`.
    bool PlayUntil(const std::function<bool()>& done,
                   TimeSpan step = TimeSpan::FromMilliseconds(500)) {
        // Moves the clock before asking, so at least one step passes even if `done` already holds.
        // The engine runs on the host's real-time tick, so several steps may fall due together.
        return loop.WaitUntil([&] {
            clock.Advance(step);
            ticks.Tick();
            return done();
        });
    }

    std::string EndedScore() {
        std::lock_guard lock(noted);
        return endedScore;
    }
    std::size_t Reports() {
        std::lock_guard lock(noted);
        return reports.size();
    }

    platform::time::ManualClock clock{platform::time::DateTime::FromCivil(
        2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc)};
    RunningMatches matches;
    // Guards the three fields below, which the callbacks set in Run write on the owner thread and
    // the tests read on the main thread.
    std::mutex noted;
    std::string endedScore;
    std::vector<RunningMatch::Report> reports;
    std::vector<std::string> playedCards;
    // Last: it stops before what its products use goes.
    std::unique_ptr<simulator_host::SimulatorHost> host;
};

}  // namespace tools::local_service::match::test
