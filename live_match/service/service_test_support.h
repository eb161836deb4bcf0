#pragma once
// For the tests of the match client: a journal that listens on all nine
// streams (and on chosen team lists) and writes each call as a short line,
// with the thread it ran on; and a fixture with a protocol on the in-memory
// link, a scripted simulator at the other end and hand-run ticks, over the
// three live teams set up from small squads (the user at home with players
// 1 to 5, the opponent with 11 to 15).

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "live_match/match/live_match.h"
#include "network/link/protocol/guid.h"
#include "live_match/service/match_client.h"
#include "live_match/service/match_protocol.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team_test_support.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/text/format.h"
#include "testing/client_data/headless_loop.h"
#include "testing/live_match/in_memory_link.h"
#include "testing/live_match/manual_ticks.h"
#include "testing/live_match/scripted_simulator.h"
#include "testing/logging/log_capture.h"

namespace live_match::service::test {

using ::client_data::callbacks::CallbackQueue;
using match::LiveMatch;
using client_data::match::live::LivePlayerDataContainer;
using team::LiveTeam;
using team::test::PlayerId;
using team::test::PlayerLine;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
namespace Out = ::KLDMatchProtocol::SimulatorOutboundProtocol;

// "player <id> <x> <y> <t>", "ball <x> <y> <z> <lin> <ang> <shot> <t>",
// "state <home> <away> <t> <events>", "params <scale>", "events <n>",
// "reaction <n>", "time <n>", "end <n>", "disconnect"; team lines through Note.
class StreamJournal {
public:
    StreamJournal() { Register(); }
    StreamJournal(const StreamJournal&) = delete;
    StreamJournal& operator=(const StreamJournal&) = delete;

    // Registers one listener on each of the nine lists (again: twice each).
    void Register() {
        using platform::text::Format;
        MatchService::RegisterDisconnectCallback([this] { Write("disconnect"); });
        MatchService::RegisterMatchPlayerUpdateCallback([this](LivePlayerUpdateDataContainer p) {
            Write(Format("player {0} {1} {2} {3}", p.GUID(), p.X(), p.Y(), p.TimeElapsedRealTime()));
        });
        MatchService::RegisterMatchBallUpdateCallback([this](LiveBallUpdateDataContainer b) {
            Write(Format("ball {0} {1} {2} {3} {4} {5} {6}", b.X(), b.Y(), b.Z(), b.LinearVelocity(),
                         b.AngularVelocity(), b.IsShot(), b.TimeElapsedRealTime()));
        });
        MatchService::RegisterMatchStateCallback([this](LiveMatchStateDataContainer s) {
            {
                std::lock_guard lock(mutex_);
                states_.push_back(s);
            }
            Write(Format("state {0} {1} {2} {3}", s.HomeTeamPlayers()->size(), s.AwayTeamPlayers()->size(),
                         s.TimeElapsed(), s.CatchUpEvents()->size()));
        });
        MatchService::RegisterMatchParametersCallback(
            [this](MatchParametersDataContainer p) { Write(Format("params {0}", p.TimeScale())); });
        MatchService::RegisterMatchEventCallback([this](std::vector<LiveMatchEventDataContainer> events) {
            {
                std::lock_guard lock(mutex_);
                events_.push_back(events);
            }
            Write(Format("events {0}", events.size()));
        });
        MatchService::RegisterOpponentReactionCallback(
            [this](ReactionType r) { Write(Format("reaction {0}", static_cast<int>(r))); });
        MatchService::RegisterAdditionalTimeCallback([this](std::int32_t m) { Write(Format("time {0}", m)); });
        MatchService::RegisterMatchEndCallback(
            [this](MatchOutcome o) { Write(Format("end {0}", static_cast<int>(o))); });
    }

    void Write(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    bool AllOn(std::thread::id thread) const {
        std::lock_guard lock(mutex_);
        for (const auto ran : threads_) {
            if (ran != thread) return false;
        }
        return true;
    }
    std::vector<std::vector<LiveMatchEventDataContainer>> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<LiveMatchStateDataContainer> States() const {
        std::lock_guard lock(mutex_);
        return states_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::thread::id> threads_;
    std::vector<std::vector<LiveMatchEventDataContainer>> events_;
    std::vector<LiveMatchStateDataContainer> states_;
};

// Keeper 1, midfielders 2 and 3, a defender 4 and a bench player 5; the
// opponent's players are the same lines plus 10.
inline std::vector<PlayerLine> Squad(std::uint32_t offset = 0) {
    return {
        {.id = 1 + offset, .slot = FormationSlot::GOALKEEPER, .keeper = true},
        {.id = 2 + offset, .slot = FormationSlot::CENTER_MIDFIELDER_CENTER},
        {.id = 3 + offset, .slot = FormationSlot::CENTER_MIDFIELDER_LEFT},
        {.id = 4 + offset, .slot = FormationSlot::CENTER_BACK_CENTER},
        {.id = 5 + offset, .slot = FormationSlot::BENCH, .energy = 90},
    };
}

inline void SetUpTeams() {
    LiveMatch::ClearTeams();  // the user at home
    LiveMatch::UsersTeam().Setup(team::test::Args(Squad(), team::test::NeutralTactics(), "me", "Reds"));
    LiveMatch::UsersTeamWithLocalChanges().Setup(team::test::Args(Squad(), team::test::NeutralTactics(), "me", "Reds"));
    LiveMatch::OpponentsTeam().Setup(team::test::Args(Squad(10), team::test::NeutralTactics(), "them", "Blues"));
}

inline LivePlayerDataContainer PlayerOf(const LiveTeam& team, std::uint32_t id) {
    LivePlayerDataContainer player;
    EXPECT_TRUE(team.FindPlayer(PlayerId(id), player)) << id;
    return player;
}

inline ::KLDMatchProtocol::Guid Guid(std::uint32_t id) { return ::KLDMatchProtocol::Guid(PlayerId(id)); }

inline std::shared_ptr<Out::Vector2fMessage> At(float x, float y) {
    auto at = std::make_shared<Out::Vector2fMessage>();
    at->SetX(x);
    at->SetY(y);
    return at;
}

// Public: the tests' case tables drive it.
class MatchProtocolTest : public ::testing::Test {
public:
    void SetUp() override {
        CallbackQueue::ClearQueuedCallbacks();
        MatchService::ClearCallbacks();
        MatchService::SetLatestConnectedMatchData(nullptr);
        test_kit::logging::LogCapture::Instance().Clear();
        protocol->Setup();
        link.Left().Attach(*protocol);
        simulator->Setup();
        link.Right().Attach(*simulator);
        link.Connect();
        stopTicks = ticks.Ticks()([weak = std::weak_ptr<MatchProtocol>(protocol)] { MatchClient::Update(weak.lock()); });
        ticks.Tick();  // the connect
        SetUpTeams();
        CallbackQueue::ClearQueuedCallbacks();
        journal = std::make_unique<StreamJournal>();
    }
    void TearDown() override {
        stopTicks();
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        MatchService::ClearCallbacks();
        MatchService::SetLatestConnectedMatchData(nullptr);
        CallbackQueue::ClearQueuedCallbacks();
    }

    // The simulator sends the message, one tick handles it, and the pump
    // runs what the handler queued, on this thread.
    template <class Message>
    void Deliver(std::shared_ptr<Message> message) {
        EXPECT_EQ(simulator->Notify(message), ::KLDMatchProtocol::MsgStatus::SUCCESS);
        ticks.Tick();
        Pump();
    }
    void Pump() { loop.Frame(loop.Pump().TickInterval()); }

    test_kit::client_data::HeadlessLoop loop;
    test_kit::live_match::InMemoryLink link;
    std::shared_ptr<MatchProtocol> protocol =
        std::make_shared<MatchProtocol>(link.Left().SendFunction(), link.Left().ReadyFunction());
    std::shared_ptr<test_kit::live_match::ScriptedSimulator> simulator =
        std::make_shared<test_kit::live_match::ScriptedSimulator>(link.Right().SendFunction(),
                                                                   link.Right().ReadyFunction());
    test_kit::live_match::ManualTicks ticks;
    TickStop stopTicks;
    std::unique_ptr<StreamJournal> journal;
};

}  // namespace live_match::service::test
