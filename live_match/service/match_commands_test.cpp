// MatchService's commands end to end: connected to the simulator double on
// loopback, the answers handled by hand-run ticks, the callbacks run by the
// pump on this thread. Then the answers that never come, and the card
// effect's side rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "live_match/service/match_service_test_support.h"

namespace live_match::service::test {
namespace {

using test_kit::client_data::CallerOf;
using test_kit::live_match::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ResponseCodeOf = ::KLDMatchProtocol::SimulatorShared::ResponseCode;
using TacticsType = ::Enum::Services::Team::TacticsType;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;
namespace Shared = ::KLDMatchProtocol::SimulatorShared;

// What any command's callback was told, in one form.
struct Told {
    // The defaults read as failure, so a Told that nobody filled in cannot pass for a success.
    RequestStatus status = RequestStatus::FAIL;
    bool flag = false;
    MatchService::FormationSlots slots;
    std::shared_ptr<ResponseMessage> answer;
    // The name the callback was queued under, taken from the status; a flag callback has none to
    // take it from.
    std::string caller;
};
using Listener = std::function<void(Told)>;

std::shared_ptr<TacticsMessage> TacticMessage(TacticsType type, std::uint32_t value) {
    auto tactic = std::make_shared<TacticsMessage>();
    tactic->SetType(type);
    tactic->SetValue(value);
    return tactic;
}

std::shared_ptr<PlayerSwap> Swap(std::uint32_t out, std::uint32_t in) {
    auto swap = std::make_shared<PlayerSwap>();
    // Leaving player first, entering player second: Swap(2, 5) takes 2 off for 5.
    swap->SetOutPlayerGuid(Guid(out));
    swap->SetInPlayerGuid(Guid(in));
    return swap;
}

Told Of(RequestStatus status, MatchService::FormationSlots slots = {}, std::shared_ptr<ResponseMessage> answer = {}) {
    Told told;
    // The caller has to be read from the status before the next line moves the status away.
    told.caller = CallerOf(status);
    told.status = std::move(status);
    told.slots = std::move(slots);
    told.answer = std::move(answer);
    return told;
}

MatchService::StatusCallback StatusTo(Listener told) {
    // This and the two adapters below turn each callback shape into one Told, so Issue can handle
    // any command without knowing its signature.
    return [told](RequestStatus status) { told(Of(std::move(status))); };
}
MatchService::FormationCallback SlotsTo(Listener told) {
    return [told](RequestStatus status, MatchService::FormationSlots slots) {
        told(Of(std::move(status), std::move(slots)));
    };
}
MatchService::FlagCallback FlagTo(Listener told) {
    return [told](bool accepted) {
        // A flag carries no status, so status stays at its default FAIL and caller stays empty
        // even for an accepted request. Succeeded and the caller checks look at Command::flag for
        // that reason.
        Told flagged;
        flagged.flag = accepted;
        told(flagged);
    };
}

// One command: how to issue it, its call, what the request must hold, the
// calling-function name, and whether it answers with a flag.
struct Command {
    const char* name;
    std::function<void(Listener)> issue;
    std::uint32_t requestId;
    // ASSERT inside a check returns from the check alone; the test that called it goes on with its
    // remaining expectations.
    std::function<void(const std::shared_ptr<::KLDMatchProtocol::MessageBase>&)> check;
    std::string caller;
    bool flag = false;
    bool formation = false;
};

// One row for each command that has a callback; UseReaction has none and gets its own test. Tests
// pick rows by position, 0 for the card and 4 for the formation preview, so a new row belongs at
// the end.
std::vector<Command> AllCommands() {
    return {
        {"UseMatchCard", [](Listener told) { MatchService::UseMatchCard("card-7", StatusTo(told)); },
         In::PlayCardRpc::REQUEST_ID,
         [](const auto& request) {
             // The cast gives null for any other message type, so the ASSERT after it also proves
             // the type that went over the wire.
             const auto card = std::dynamic_pointer_cast<In::CardPlayMessage>(request);
             ASSERT_NE(card, nullptr);
             EXPECT_EQ(card->GetCardGuid(), "card-7");
         },
         "UseMatchCard"},
        {"ChangeTactic",
         [](Listener told) { MatchService::ChangeTactic(TacticMessage(TacticsType::PRESSURE, 3), StatusTo(told)); },
         In::ChangeTacticRpc::REQUEST_ID,
         [](const auto& request) {
             const auto change = std::dynamic_pointer_cast<In::TacticChangeMessage>(request);
             ASSERT_NE(change, nullptr);
             // A single tactic travels as a list of one through the same request as ChangeTactics,
             // hence also the caller name below.
             ASSERT_EQ(change->EnumerateNewTactics().size(), 1u);
             EXPECT_EQ(change->EnumerateNewTactics()[0]->GetType(), TacticsType::PRESSURE);
             EXPECT_EQ(change->EnumerateNewTactics()[0]->GetValue(), 3u);
         },
         "ChangeTactics"},
        {"ChangeTactics",
         [](Listener told) {
             MatchService::ChangeTactics({TacticMessage(TacticsType::PRESSURE, 1), TacticMessage(TacticsType::TEAM_FORMATION, 4)},
                                         StatusTo(told));
         },
         In::ChangeTacticRpc::REQUEST_ID,
         [](const auto& request) {
             const auto change = std::dynamic_pointer_cast<In::TacticChangeMessage>(request);
             ASSERT_NE(change, nullptr);
             std::vector<std::pair<TacticsType, std::uint32_t>> sent;
             for (const auto& tactic : change->EnumerateNewTactics()) sent.emplace_back(tactic->GetType(), tactic->GetValue());
             // ElementsAre compares in order, so the tactics have to arrive in the order in which
             // they were passed.
             EXPECT_THAT(sent, ElementsAre(std::pair{TacticsType::PRESSURE, 1u}, std::pair{TacticsType::TEAM_FORMATION, 4u}));
         },
         "ChangeTactics"},
        {"ChangeFormation",
         [](Listener told) { MatchService::ChangeFormation(TeamFormation::FORMATION_442, SlotsTo(told)); },
         In::ChangeFormationRpc::REQUEST_ID,
         [](const auto& request) {
             const auto change = std::dynamic_pointer_cast<In::FormationChangeMessage>(request);
             ASSERT_NE(change, nullptr);
             EXPECT_EQ(change->GetTeamFormation(), TeamFormation::FORMATION_442);
         },
         "ChangeFormationInternal", false, true},
        {"PreviewChangeFormation",
         [](Listener told) { MatchService::PreviewChangeFormation(TeamFormation::FORMATION_433, SlotsTo(told)); },
         In::PreviewChangeFormationRpc::REQUEST_ID,
         [](const auto& request) {
             const auto change = std::dynamic_pointer_cast<In::FormationChangeMessage>(request);
             ASSERT_NE(change, nullptr);
             EXPECT_EQ(change->GetTeamFormation(), TeamFormation::FORMATION_433);
         },
         "ChangeFormationInternal", false, true},
        {"ChangePlayers",
         [](Listener told) {
             MatchService::ChangePlayers({Swap(2, 5), Swap(3, 4)},
                                         [told](RequestStatus status, std::shared_ptr<ResponseMessage> answer) {
                                             told(Of(std::move(status), {}, std::move(answer)));
                                         });
         },
         In::ChangePlayerRpc::REQUEST_ID,
         [](const auto& request) {
             const auto change = std::dynamic_pointer_cast<In::PlayerChangeMessage>(request);
             ASSERT_NE(change, nullptr);
             std::vector<std::string> sent;
             for (const auto& swap : change->EnumeratePlayerSwaps()) {
                 sent.push_back(swap->GetOutPlayerGuid().ToString() + ">" + swap->GetInPlayerGuid().ToString());
             }
             EXPECT_THAT(sent, ElementsAre(Guid(2).ToString() + ">" + Guid(5).ToString(),
                                           Guid(3).ToString() + ">" + Guid(4).ToString()));
         },
         "ChangePlayers"},
        {"SendPauseRequest", [](Listener told) { MatchService::SendPauseRequest(FlagTo(told)); },
         In::PauseRequestRpc::REQUEST_ID,
         [](const auto& request) { EXPECT_NE(std::dynamic_pointer_cast<Shared::UserInputMessage>(request), nullptr); },
         "SendPauseRequest", true},
        {"SendUnpauseRequest", [](Listener told) { MatchService::SendUnpauseRequest(FlagTo(told)); },
         In::UnpauseRequestRpc::REQUEST_ID,
         [](const auto& request) { EXPECT_NE(std::dynamic_pointer_cast<Shared::UserInputMessage>(request), nullptr); },
         "SendUnpauseRequest", true},
    };
}

class MatchCommandsTest : public MatchServiceTest {
protected:
    // Issues the command and ticks until its callback ran once; what it was told.
    // `meanwhile` runs once after the command was issued, then before each tick.
    Told Issue(const Command& command, const std::function<void()>& meanwhile = {}) {
        std::vector<Told> told;
        command.issue([&told](Told t) { told.push_back(std::move(t)); });
        EXPECT_TRUE(loop.WaitUntil([&] {
            // The first call comes before the first tick, so a step such as moving the clock past
            // the time-out takes effect while the command is still pending.
            if (meanwhile) meanwhile();
            ticks.Tick();
            return !told.empty();
        }));
        // One more pump brings out a callback that was queued twice, which the size check then
        // catches.
        Pump();
        EXPECT_EQ(told.size(), 1u);
        // EXPECT does not stop the function, so after a failed wait an empty list has to be
        // handled here instead of indexed.
        return told.empty() ? Told{} : told[0];
    }
    // The caller's status or flag says whether it succeeded.
    static bool Succeeded(const Command& command, const Told& told) {
        return command.flag ? told.flag : told.status.IsSuccess();
    }
};

TEST_F(MatchCommandsTest, EachCommandSendsItsRequestAndTellsTheAnswersCodeUnderItsName) {
    const auto simulated = Connect();
    ASSERT_NE(simulated, nullptr);
    // Player 2 appears twice, with different slots, to test which one survives in the map. The
    // positions go into each reply, but only the formation callbacks are given slots made from
    // them.
    const std::vector<std::pair<KLDMatchProtocol::Guid, FormationSlot>> positions = {
        {Guid(2), FormationSlot::CENTER_MIDFIELDER_CENTER}, {Guid(3), FormationSlot::BENCH}, {Guid(2), FormationSlot::BENCH}};
    for (const Command& command : AllCommands()) {
        for (const ResponseCodeOf code : {ResponseCodeOf::SUCCEED, ResponseCodeOf::FAIL}) {
            SCOPED_TRACE(std::string(command.name) + (code == ResponseCodeOf::SUCCEED ? " succeeds" : " fails"));
            simulator.Script().SetReply(command.requestId, Reply{.code = code, .positions = positions});
            // Requests add up over the 8 * 2 = 16 passes on one connection: the first finds 0 and
            // must leave 1, the last finds 15 and must leave 16. A command that sent twice or not
            // at all would break the count.
            const std::size_t before = simulator.Received(Identity()).size();
            const Told told = Issue(command);
            const auto received = simulator.Received(Identity());
            ASSERT_EQ(received.size(), before + 1);
            EXPECT_EQ(received.back().requestId, command.requestId);
            command.check(received.back().request);
            EXPECT_EQ(Succeeded(command, told), code == ResponseCodeOf::SUCCEED);
            if (!command.flag) {
                EXPECT_EQ(told.caller, command.caller);
            }
            // Checked for both codes: the slots are handed over on a refused change too.
            if (command.formation) {
                // The later slot of a player named twice wins.
                EXPECT_EQ(told.slots, (MatchService::FormationSlots{{Guid(2).ToString(), FormationSlot::BENCH},
                                                                    {Guid(3).ToString(), FormationSlot::BENCH}}));
            }
            // ChangePlayers is the one command that hands the whole answer to its callback, so the
            // code can be read from the answer itself, also on failure.
            if (command.requestId == In::ChangePlayerRpc::REQUEST_ID) {
                ASSERT_NE(told.answer, nullptr);
                EXPECT_EQ(told.answer->GetResponseCode(), code);
            }
        }
    }
}

TEST_F(MatchCommandsTest, PlayingACardLogsTheCardAndTheAnswer) {
    Connect();
    simulator.Script().SetReply(In::PlayCardRpc::REQUEST_ID, Reply{.code = ResponseCodeOf::FAIL});
    LogCapture::Instance().Clear();
    Issue(AllCommands()[0]);
    const RequestStatus failed = RequestStatus::FAIL;
    const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
    const std::vector<std::string> mine = [&] {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            // rfind from position 0 can match only at the very start, which makes it a prefix
            // test. The substr then drops the prefix, leaving the bare message.
            if (line.rfind(SERVICE, 0) == 0) found.push_back(line.substr(SERVICE.size()));
        }
        return found;
    }();
    EXPECT_THAT(mine, ElementsAre("Playing card with GUID card-7",
                                  "Got response " + failed.ToString() + " when playing card with GUID card-7",
                                  "Invoking callback"));
}

TEST_F(MatchCommandsTest, TheReactionIsSentAndItsAnswerDropped) {
    Connect();
    // Issue cannot be used, because it waits for a callback and a reaction has none; the
    // simulator's record of requests is watched instead.
    MatchService::UseReaction(ReactionType::GOT_YA);
    ASSERT_TRUE(simulator.WaitForReceived(Identity(), 1));
    const auto received = simulator.Received(Identity());
    EXPECT_EQ(received.back().requestId, In::ReactionRpc::REQUEST_ID);
    const auto reaction = std::dynamic_pointer_cast<In::ReactionMessage>(received.back().request);
    ASSERT_NE(reaction, nullptr);
    EXPECT_EQ(reaction->GetReaction(), ReactionType::GOT_YA);
    // Gives the answer a number of ticks to come in and be handled; handling it must pass without
    // effect.
    for (int i = 0; i < 20; ++i) ticks.Tick();
    Pump();
    // Without a client the reaction goes nowhere and nothing is told either.
    MatchService::ResetClient();
    MatchService::UseReaction(ReactionType::GOT_YA);
    Pump();
    EXPECT_EQ(simulator.Received(Identity()).size(), 1u);
}

TEST_F(MatchCommandsTest, AMissingAnswerTellsFailure) {
    struct Case {
        const char* name;
        bool connected;
        std::function<void()> meanwhile;  // after the command was issued
    };
    // The second case moves the loop's clock one millisecond past the time-out before each tick,
    // so the pending command expires without real waiting.
    const std::vector<Case> cases = {
        {"no client at all", false, {}},
        {"no answer within the time-out", true,
         [this] { loop.Clock().Advance(TimeSpan::FromMilliseconds(MatchService::COMMAND_TIMEOUT_MS + 1)); }},
    };
    for (const Command& command : AllCommands()) {
        // Withheld replies leave the time-out as the way for a connected command to end.
        simulator.Script().SetReply(command.requestId, Reply{.timing = Reply::Timing::Withhold});
    }
    for (const Case& c : cases) {
        for (const Command& command : AllCommands()) {
            SCOPED_TRACE(std::string(c.name) + ": " + command.name);
            // A new client each time takes away the protocol of the pass before. Without that the
            // unconnected case could find one and send, and a pending command could reach into the
            // next pass.
            MatchService::ResetClient(MatchClientSeams{.ticks = ticks.Ticks(), .socket = {.resolver = resolver}});
            ::network::cache::registry::CacheManager::ClearAllCaches();
            if (c.connected) Connect();
            const Told told = Issue(command, c.meanwhile);
            EXPECT_FALSE(Succeeded(command, told));
            if (!command.flag) {
                EXPECT_EQ(told.status, RequestStatus::FAIL);
                EXPECT_EQ(told.caller, command.caller);
            }
            EXPECT_THAT(told.slots, IsEmpty());
            EXPECT_EQ(told.answer, nullptr);
        }
    }
}

TEST_F(MatchCommandsTest, ADroppedConnectionEndsThePendingCommandsInFailureAndTellsTheDisconnectListeners) {
    Connect();
    StreamJournal journal;
    std::vector<Told> told;
    const auto commands = AllCommands();
    for (const Command& command : commands) {
        simulator.Script().SetReply(command.requestId, Reply{.timing = Reply::Timing::Withhold});
        command.issue([&told](Told t) { told.push_back(std::move(t)); });
    }
    // The drop has to hit requests that are already out. Dropping earlier could end some of them
    // as never sent, which is a different path.
    ASSERT_TRUE(simulator.WaitForReceived(Identity(), commands.size()));
    EXPECT_TRUE(simulator.Drop(Identity()));
    // No tick has run yet, so the connect was never processed either: the
    // queued connect and loss still run and end the commands.
    const auto service = MatchService::GetService();
    ASSERT_NE(service, nullptr);
    // The link notices the loss on its own, without a tick. Waiting for it makes sure that the
    // ticks below run over a lost connection and not a live one.
    EXPECT_TRUE(loop.WaitUntil([&] { return !service->IsReadyToSend(); }));
    // Update still works on a link that is down as long as its loss is unprocessed; that is what
    // lets these ticks deliver the failures.
    EXPECT_TRUE(loop.WaitUntil([&] {
        ticks.Tick();
        return told.size() == commands.size();
    }));
    for (std::size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE(commands[i].name);
        EXPECT_FALSE(Succeeded(commands[i], told[i]));
    }
    // The listeners' notice may come after the last command's, so the ticks go on until the
    // journal shows it.
    EXPECT_TRUE(loop.WaitUntil([&] {
        ticks.Tick();
        const auto lines = journal.Take();
        return std::find(lines.begin(), lines.end(), "disconnect") != lines.end();
    }));
    EXPECT_TRUE(journal.AllOn(std::this_thread::get_id()));

    // A forced start connects again.
    CallbackRecorder<MatchConnectStatus> again;
    MatchService::StartClient(Id("m"), again.Callback(), true);
    EXPECT_TRUE(loop.WaitUntil([&] { return again.Count() > 0; }));
    EXPECT_EQ(Statuses(again), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    // The client may report success before the double has seen it identify again.
    ASSERT_TRUE(simulator.WaitForConnections(Identity(), 2));
    // One identity from Connect and one from the forced start: the new connection presents itself
    // under the same name as the lost one.
    const auto identities = simulator.Identities();
    EXPECT_EQ(std::count(identities.begin(), identities.end(), Identity()), 2);
}

TEST_F(MatchCommandsTest, AFailedFormationPreviewStillSetsThePreviewCopysFormation) {
    Connect();
    // The reply refuses the preview and still names one position, so the test can see status,
    // slots and formation come apart.
    simulator.Script().SetReply(In::PreviewChangeFormationRpc::REQUEST_ID,
                                Reply{.code = ResponseCodeOf::FAIL, .positions = {{Guid(4), FormationSlot::BENCH}}});
    const auto formationOf = [](const LiveTeam& team) { return TacticOf(team, TacticsType::TEAM_FORMATION); };
    const auto users = formationOf(LiveMatch::UsersTeam());
    const Told told = Issue(AllCommands()[4]);
    EXPECT_EQ(told.status, RequestStatus::FAIL);
    EXPECT_EQ(told.slots, (MatchService::FormationSlots{{Guid(4).ToString(), FormationSlot::BENCH}}));
    EXPECT_EQ(formationOf(LiveMatch::UsersTeamWithLocalChanges()), static_cast<std::uint32_t>(TeamFormation::FORMATION_433));
    // Shows that the preview really changed something: had the team already been at 433, the check
    // above would hold by itself.
    EXPECT_NE(users, formationOf(LiveMatch::UsersTeamWithLocalChanges()));
    EXPECT_EQ(formationOf(LiveMatch::UsersTeam()), users);
}

TEST_F(MatchCommandsTest, ACardEffectEndsOnTheSideThatTheFlagAndTheHomeSideName) {
    // The 10 is the energy that comes off again when the boost ends, which the expectations below
    // subtract.
    const MatchCardEffectDataContainer boost(MatchCardType::ENERGY_BOOST, CardRarity::COMMON, 10, 1, 30, 0, 0, nullptr,
                                             nullptr, nullptr);
    struct Case {
        bool userAtHome;
        bool forHomeTeam;
        bool users;  // the user's teams lose the boost, else the opponent's
    };
    // The user's side is hit when the two flags are equal. In the third row, away (false) and for
    // home (true) differ, so the opponent loses the boost.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "at home " << c.userAtHome << ", for home " << c.forHomeTeam);
        // Fresh teams for each row, so energy taken in one row does not count in the next.
        SetUpTeamsWithFormation();
        LiveMatch::SetIsUserHomeTeam(c.userAtHome);
        const std::int32_t mine = PlayerOf(LiveMatch::UsersTeam(), 2).Energy();
        const std::int32_t theirs = PlayerOf(LiveMatch::OpponentsTeam(), 12).Energy();
        MatchService::EndMatchCardEffect(c.forHomeTeam, boost, {PlayerId(2), PlayerId(12)});
        EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).Energy(), c.users ? mine - 10 : mine);
        // The copy with local changes has to lose the boost too, or it would show more energy than
        // the team it copies.
        EXPECT_EQ(PlayerOf(LiveMatch::UsersTeamWithLocalChanges(), 2).Energy(), c.users ? mine - 10 : mine);
        EXPECT_EQ(PlayerOf(LiveMatch::OpponentsTeam(), 12).Energy(), c.users ? theirs : theirs - 10);
    }
}

}  // namespace
}  // namespace live_match::service::test
