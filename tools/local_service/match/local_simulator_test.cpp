// LocalSimulator through the client's own live-match stack: the match
// service connects to a simulator host whose products are LocalSimulators,
// the engine runs on a manual clock, and the client's ticks are run by hand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/local_service/match/local_simulator_test_support.h"

namespace tools::local_service::match::test {
namespace {

using KLDMatchProtocol::Guid;
using ::live_match::match::LiveMatch;
using ::live_match::service::MatchConnectStatus;
using ::live_match::service::MatchService;
using ::live_match::service::RequestStatus;
using TacticsMessage = KLDMatchProtocol::SimulatorShared::TacticsMessage;
using PlayerSwap = KLDMatchProtocol::SimulatorInboundProtocol::PlayerChangeMessage::PlayerSwap;

// What the client's listeners saw, on the main thread.
struct Seen {
    int parameters = 0;
    int states = 0;
    int events = 0;
    int positions = 0;
    int disconnects = 0;
    // Kept as a list so a test can tell one end from a repeated one.
    std::vector<::Enum::Services::Match::MatchOutcome> ends;
};

class LocalSimulatorStreamTest : public LocalSimulatorTest {
protected:
    // The listeners are in place before a test connects, so what the simulator sends on connecting
    // is counted as well.
    void SetUp() override {
        LocalSimulatorTest::SetUp();
        MatchService::RegisterMatchParametersCallback([this](auto) { ++seen.parameters; });
        MatchService::RegisterMatchStateCallback([this](auto) { ++seen.states; });
        MatchService::RegisterMatchEventCallback(
            [this](auto events) { seen.events += static_cast<int>(events.size()); });
        MatchService::RegisterMatchPlayerUpdateCallback([this](auto) { ++seen.positions; });
        MatchService::RegisterDisconnectCallback([this] { ++seen.disconnects; });
        MatchService::RegisterMatchEndCallback(
            [this](auto outcome) { seen.ends.push_back(outcome); });
    }

    // Issues a command and ticks until it was answered; whether it succeeded.
    bool Issue(const std::function<void(std::function<void(bool)>)>& command) {
        std::vector<bool> told;
        command([&told](bool succeeded) { told.push_back(succeeded); });
        // Only the client is ticked here; the manual clock stands still, so a command is answered
        // without the test moving match time on.
        EXPECT_TRUE(loop.WaitUntil([&] {
            ticks.Tick();
            return !told.empty();
        }));
        // One more pump gives a second answer the chance to arrive, which the size check would
        // then catch.
        Pump();
        EXPECT_EQ(told.size(), 1u);
        // EXPECT does not stop the function, so an unanswered command has to be kept from reading
        // an empty list; it counts as not succeeded.
        return !told.empty() && told[0];
    }

    Seen seen;
};

std::shared_ptr<TacticsMessage> Mentality(std::uint32_t value) {
    auto tactic = std::make_shared<TacticsMessage>();
    tactic->SetType(TacticsType::MENTALITY);
    tactic->SetValue(value);
    return tactic;
}

// Takes player numbers, not slots: Swap(11, 12) takes off the last of the eleven starters for the
// first on the bench.
std::shared_ptr<PlayerSwap> Swap(std::uint32_t out, std::uint32_t in) {
    auto swap = std::make_shared<PlayerSwap>();
    swap->SetOutPlayerGuid(Guid(PlayerId(out)));
    swap->SetInPlayerGuid(Guid(PlayerId(in)));
    return swap;
}

TEST_F(LocalSimulatorStreamTest, AMatchStreamsTakesTheCommandsAndEndsWithTheEnginesScore) {
    Run(7);
    EXPECT_EQ(Connect(), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    // The time scale and the catch-up come with the connect.
    EXPECT_TRUE(loop.WaitUntil([&] {
        ticks.Tick();
        return seen.parameters == 1 && seen.states == 1;
    }));
    // The first point at which match time moves; until here the clock stood at the match's start
    // time.
    EXPECT_TRUE(PlayUntil([&] { return seen.events > 0 && seen.positions > 0; }));
    EXPECT_TRUE(loop.WaitUntil([&] {
        ticks.Tick();
        return host->IsUdpAddressKnown(Identity());
    }));

    struct Case {
        const char* name;
        std::function<void(std::function<void(bool)>)> command;
        bool succeeds;
    };
    using Told = std::function<void(bool)>;
    // The order matters, as all cases act on one match: the card is refused the second time
    // because the first use was allowed, and the preview of 3-5-2 follows the change to 4-3-3, so
    // the check further down would notice a preview that replaced the formation.
    const std::vector<Case> cases = {
        {"a tactic",
         [](Told told) {
             MatchService::ChangeTactic(Mentality(3),
                                        [told](RequestStatus s) { told(s.IsSuccess()); });
         },
         true},
        {"a formation",
         [](Told told) {
             MatchService::ChangeFormation(TeamFormation::FORMATION_433,
                                           [told](RequestStatus s, auto slots) {
                                               told(s.IsSuccess() && slots.size() == kSlots.size());
                                           });
         },
         true},
        {"a formation's preview",
         [](Told told) {
             MatchService::PreviewChangeFormation(
                 TeamFormation::FORMATION_352,
                 [told](RequestStatus s, auto slots) { told(s.IsSuccess() && !slots.empty()); });
         },
         true},
        {"a substitution",
         [](Told told) {
             MatchService::ChangePlayers({Swap(11, 12)},
                                         [told](RequestStatus s, auto) { told(s.IsSuccess()); });
         },
         true},
        {"a player the team does not have",
         [](Told told) {
             // Player 10 is in the home squad of 1 to 16 and 999 is not, so the incoming player
             // alone makes this fail.
             MatchService::ChangePlayers({Swap(10, 999)},
                                         [told](RequestStatus s, auto) { told(s.IsSuccess()); });
         },
         false},
        {"a match card",
         [](Told told) {
             MatchService::UseMatchCard("card-1", [told](RequestStatus s) { told(s.IsSuccess()); });
         },
         true},
        {"the same card again",
         [](Told told) {
             MatchService::UseMatchCard("card-1", [told](RequestStatus s) { told(s.IsSuccess()); });
         },
         false},
        {"a pause in a match without pauses",
         [](Told told) { MatchService::SendPauseRequest(told); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Issue(c.command), c.succeeds);
    }
    {
        std::lock_guard lock(noted);
        // A single entry although the card was sent twice: the callback runs only for a card the
        // engine allowed.
        EXPECT_EQ(playedCards, std::vector<std::string>{Id("home") + " card-1"});
    }
    // The formation came back as a notification too.
    EXPECT_TRUE(loop.WaitUntil([&] {
        ticks.Tick();
        return ::live_match::service::test::TacticOf(LiveMatch::UsersTeam(),
                                                     TacticsType::TEAM_FORMATION) ==
               static_cast<std::uint32_t>(TeamFormation::FORMATION_433);
    }));
    // Steps of 2 s pass a minute of match clock in 30 rounds, where the default 500 ms would take
    // 120.
    EXPECT_TRUE(PlayUntil([&] { return !seen.ends.empty(); }, TimeSpan::FromSeconds(2)));
    EXPECT_EQ(seen.ends.size(), 1u);
    // Reports takes the same mutex as the block below, and that mutex is not recursive, so the
    // call comes before the lock. The assertion also guards the index into reports.
    ASSERT_EQ(Reports(), 1u);
    {
        std::lock_guard lock(noted);
        ASSERT_NE(reports[0], nullptr);
        EXPECT_EQ(reports[0]->Teams()->size(), 2u);
    }
    EXPECT_EQ(LiveMatch::ScoreString(), EndedScore());
    EXPECT_EQ(seen.disconnects, 0);
}

TEST_F(LocalSimulatorStreamTest, ADroppedLinkReconnectsCatchesUpAndEndsAsAnUndisturbedRun) {
    const std::uint32_t seed = 11;
    {
        Run(seed);
        EXPECT_EQ(Connect(), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
        // A third of the match, then the server drops the link.
        EXPECT_TRUE(PlayUntil([&] { return seen.events > 0; }));
        // 40 steps of 500 ms are 20 s of match clock, during which the client is not ticked.
        for (int i = 0; i < 40; ++i) clock.Advance(TimeSpan::FromMilliseconds(500));
        EXPECT_TRUE(host->Drop(Identity()));
        EXPECT_TRUE(loop.WaitUntil([&] {
            ticks.Tick();
            return seen.disconnects > 0;
        }));
        // While nobody is connected the match goes on.
        for (int i = 0; i < 10; ++i) clock.Advance(TimeSpan::FromMilliseconds(500));
        EXPECT_EQ(Connect(true),
                  std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
        // Each connect brings one time scale and one state, so two connects make two of each; the
        // counts run on over the drop.
        EXPECT_TRUE(loop.WaitUntil([&] {
            ticks.Tick();
            return seen.states == 2 && seen.parameters == 2;
        })) << seen.states
            << " states, " << seen.parameters << " parameters";
        EXPECT_TRUE(PlayUntil([&] { return !seen.ends.empty(); }, TimeSpan::FromSeconds(2)));
        // No command is sent in this test, so the seed alone decides the score. The client's score
        // would differ if the catch-up lost a goal or counted one twice, the engine's if the drop
        // disturbed the match itself.
        EXPECT_EQ(LiveMatch::ScoreString(), UndisturbedScore(seed));
        EXPECT_EQ(EndedScore(), UndisturbedScore(seed));
    }
}

TEST_F(LocalSimulatorStreamTest, PauseAndUnpauseAreAllowedOnlyInAMatchThatAllowsPauses) {
    Run(4, true);
    EXPECT_EQ(Connect(), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    const auto pause = [](std::function<void(bool)> told) { MatchService::SendPauseRequest(told); };
    const auto unpause = [](std::function<void(bool)> told) {
        MatchService::SendUnpauseRequest(told);
    };
    // Each answer depends on the pause state the step before left, so the order is part of the
    // test: the refused second pause must leave the match paused, or the last unpause would fail.
    EXPECT_FALSE(Issue(unpause));  // not paused
    EXPECT_TRUE(Issue(pause));
    EXPECT_FALSE(Issue(pause));  // already paused
    EXPECT_TRUE(Issue(unpause));
}

TEST_F(LocalSimulatorTest, AnIdentityOfNoRunningMatchOfThatTeamGetsNoSimulator) {
    Run(1);
    // In turn: nothing, a match without a team, a match with an empty team, a team with an empty
    // match, a team not in the match, and a match that does not run.
    const std::vector<std::string> refused = {"",
                                              Id("m"),
                                              Id("m") + "_",
                                              "_" + Id("home"),
                                              Id("m") + "_" + Id("nobody"),
                                              Id("other") + "_" + Id("home")};
    for (const std::string& identity : refused) {
        SCOPED_TRACE(identity);
        EXPECT_EQ(host->Register(identity), nullptr);
    }
    for (const std::string& team : {Id("home"), Id("away")}) {
        const auto made =
            std::dynamic_pointer_cast<LocalSimulator>(host->Register(Id("m") + "_" + team));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Home(), team == Id("home"));
    }
    // Removal ends only the making of new simulators; those registered above hold the match
    // themselves. Empty callbacks will do here, as no simulator is made to use them.
    matches.Remove(Id("m"));
    EXPECT_EQ(matches.Make(Id("m") + "_" + Id("home"), {}, {}), nullptr);
}

}  // namespace
}  // namespace tools::local_service::match::test
