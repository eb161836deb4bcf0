// The protocol's handlers over the in-memory link with hand-run ticks: each
// notification's change of the live teams and its stream items, the match
// events by kind, the catch-up state, a handler that raises and a repeated
// player id; every item reaches its listeners on this, the main thread.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "live_match/service/service_test_support.h"
#include "network/message_rules/team/team_extensions.h"

namespace live_match::service::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using TacticsType = ::Enum::Services::Team::TacticsType;
using TeamFormation = ::Enum::Services::Team::TeamFormation;
using ::KLDMatchProtocol::SimulatorShared::TacticsMessage;

// Written out again and not taken from the handlers, so a change of the prefix there shows up as a
// failure here.
const std::string PROTOCOL = "[<color=pink>Live Match Protocol</color>] - ";

// The lookup's result is dereferenced without a check, so the team must already hold a tactic of
// this type.
std::uint32_t CurrentOf(const LiveTeam& team, TacticsType type) {
    return ::Config::TeamExtensions::GetTactic(team.Tactics(), type)->Current;
}

std::shared_ptr<TacticsMessage> Tactic(TacticsType type, std::uint32_t value) {
    auto tactic = std::make_shared<TacticsMessage>();
    tactic->SetType(type);
    tactic->SetValue(value);
    return tactic;
}

// Takes the short number the tests use for a player. The message carries Guid(id), and its text
// form is what PlayerId(id) gives, so both forms name the same player.
std::shared_ptr<::KLDMatchProtocol::SimulatorShared::PlayerFormationPosition> Slot(std::uint32_t id,
                                                                                     FormationSlot slot) {
    auto position = std::make_shared<::KLDMatchProtocol::SimulatorShared::PlayerFormationPosition>();
    position->SetGuid(Guid(id));
    position->SetFormationSlot(slot);
    return position;
}

// The players are strings and not numbers because the fields also carry card and ability ids. The
// times 41 and 2 are fixed here and expected again in the test of the event kinds, so the two
// places must change together.
std::shared_ptr<Out::MatchEventData> Event(MatchEvent kind, bool home, std::string first, std::string second = {}) {
    auto event = std::make_shared<Out::MatchEventData>();
    event->SetMatchEvent(kind);
    event->SetTimeStamp(41);
    event->SetExtraTime(2);
    event->SetFirstEventPlayer(std::move(first));
    event->SetSecondEventPlayer(std::move(second));
    event->SetIsHomeTeam(home);
    return event;
}

// The vector is a copy of the caller's pointers, so moving out of it leaves an event held in a
// test table usable for the later comparisons.
std::shared_ptr<Out::MatchEventMessage> Events(std::vector<std::shared_ptr<Out::MatchEventData>> events) {
    auto message = std::make_shared<Out::MatchEventMessage>();
    for (auto& event : events) message->AddMatchEvents(std::move(event));
    return message;
}

// The formation is fixed, so the expected log line can name FORMATION_433; only the side and the
// slots vary. The slots keep their order, which matters when an id is repeated.
std::shared_ptr<Out::FormationChangedMessage> FormationChange(
    bool home, std::vector<std::shared_ptr<::KLDMatchProtocol::SimulatorShared::PlayerFormationPosition>> slots) {
    auto message = std::make_shared<Out::FormationChangedMessage>();
    message->SetIsHomeTeam(home);
    message->SetTeamFormation(TeamFormation::FORMATION_433);
    for (auto& slot : slots) message->AddPlayerPositions(std::move(slot));
    return message;
}

// Compares whole lines at information level, prefix included; a line that merely contains the text
// does not count.
bool Logged(const std::string& text) {
    const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
    return std::find(lines.begin(), lines.end(), PROTOCOL + text) != lines.end();
}

// ---------------------------------------------------------------------------
// The notifications.

struct HandlerCase {
    const char* name;
    // Gets the fixture as an argument, since the table's lambdas capture nothing and still need
    // its link, ticks and Deliver.
    std::function<void(MatchProtocolTest&)> deliver;
    // Compared as a whole and in order, so an empty list demands that the notification sends no
    // item.
    std::vector<std::string> items;  // the stream lines
    // Each line must be present, and others may be too. An empty list is stricter: then no line of
    // any level may carry the protocol's prefix.
    std::vector<std::string> logged;  // information lines after the prefix
    std::function<void()> check;      // the live state afterwards
};

class MatchProtocolHandlersTest : public MatchProtocolTest {};

// One table for all the kinds of notification. Each case starts from fresh teams, an empty
// callback queue and an empty log, delivers its message, and then has its items, log lines and
// live state compared.
TEST_F(MatchProtocolHandlersTest, EachNotificationChangesTheLiveStateAndQueuesItsStreamItems) {
    const std::vector<HandlerCase> cases = {
        {"tactics changed: always the opponent's",
         [](MatchProtocolTest& t) {
             auto message = std::make_shared<Out::TacticChangedMessage>();
             message->AddNewTactics(Tactic(TacticsType::MENTALITY, 3));
             t.Deliver(message);
         },
         {},
         {"Opponent Changed TacticChangedMessage Strategy"},
         [] {
             EXPECT_EQ(CurrentOf(LiveMatch::OpponentsTeam(), TacticsType::MENTALITY), 3u);
             // The message names no side, so the user's team is checked as well: a change that
             // reached both teams would pass the line above.
             EXPECT_NE(CurrentOf(LiveMatch::UsersTeam(), TacticsType::MENTALITY), 3u);
         }},
        {"formation changed on the user's side",
         [](MatchProtocolTest& t) {
             // Two players trade places, 2 to the bench and 5 into midfield, so the check sees
             // that the whole slot map arrives and not just one entry.
             t.Deliver(FormationChange(true, {Slot(2, FormationSlot::BENCH), Slot(5, FormationSlot::CENTER_MIDFIELDER_CENTER)}));
         },
         {},
         {"User changed formation FORMATION_433 Strategy"},
         [] {
             EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 5).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
             EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).TeamFormationSlot(), FormationSlot::BENCH);
             // Player 15 is the opponent's bench player. He must stay there, as the message was
             // for the home side, which is the user's in this setup.
             EXPECT_EQ(PlayerOf(LiveMatch::OpponentsTeam(), 15).TeamFormationSlot(), FormationSlot::BENCH);
         }},
        {"formation changed on the opponent's side",
         [](MatchProtocolTest& t) {
             // The mirror of the case before: the home flag is false, so the same kind of change
             // has to land on the opponent's team and leave the user's player 5 on the bench.
             t.Deliver(FormationChange(false, {Slot(12, FormationSlot::BENCH), Slot(15, FormationSlot::CENTER_MIDFIELDER_CENTER)}));
         },
         {},
         {"Opponent changed formation FORMATION_433 Strategy"},
         [] {
             EXPECT_EQ(PlayerOf(LiveMatch::OpponentsTeam(), 15).TeamFormationSlot(),
                       FormationSlot::CENTER_MIDFIELDER_CENTER);
             EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 5).TeamFormationSlot(), FormationSlot::BENCH);
         }},
        {"card played",
         [](MatchProtocolTest& t) {
             auto message = std::make_shared<Out::CardPlayedMessage>();
             message->SetCardGuid("card-1");
             message->SetIsHomeTeam(false);
             t.Deliver(message);
         },
         {},
         {"Card Played"},
         [] { EXPECT_TRUE(LogCapture::Instance().AnyContains("Live Match - Card Played")); }},
        {"card effect changed: nothing",
         [](MatchProtocolTest& t) { t.Deliver(std::make_shared<Out::CardEffectChangedMessage>()); },
         {},
         {},
         [] {}},
        {"opponent reaction",
         [](MatchProtocolTest& t) {
             auto message = std::make_shared<Out::OpponentReactionMessage>();
             // The journal writes the enum's number, so WOW is expected as 5 in the stream line.
             message->SetReaction(ReactionType::WOW);
             t.Deliver(message);
         },
         {"reaction 5"},
         {},
         [] {}},
        {"added time",
         [](MatchProtocolTest& t) {
             auto message = std::make_shared<Out::AdditionalTimeMessage>();
             message->SetMinutes(4);
             t.Deliver(message);
         },
         {"time 4"},
         {},
         [] {}},
        {"events: one batch per message",
         [](MatchProtocolTest& t) {
             // Two events of different sides in one message give a single "events 2" line, not two
             // lines, while each event still reaches its own team.
             t.Deliver(Events({Event(MatchEvent::PASS, true, PlayerId(2)), Event(MatchEvent::TACKLE, false, PlayerId(12))}));
         },
         {"events 2"},
         {},
         [] {
             EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).PassesSuccessful(), 1);
             EXPECT_EQ(PlayerOf(LiveMatch::OpponentsTeam(), 12).Tackles(), 1);
         }},
        {"match parameters",
         [](MatchProtocolTest& t) {
             auto message = std::make_shared<Out::MatchParametersMessage>();
             message->SetTimeScale(2.5f);
             t.Deliver(message);
         },
         {"params 2.5"},
         {"Match Parameters - Received"},
         [] {}},
        {"match end",
         [](MatchProtocolTest& t) {
             auto message = std::make_shared<Out::MatchEndMessage>();
             message->SetOutcome(MatchOutcome::TIE);
             t.Deliver(message);
         },
         {"end 2"},
         {},
         [] {}},
        {"disconnect: told once for the link's two reports",
         [](MatchProtocolTest& t) {
             // Goes through the link itself and not through Deliver, so the tick and the pump have
             // to be run by hand: the tick lets the client see the closed link, the pump delivers
             // the queued item.
             t.link.Disconnect();
             t.ticks.Tick();
             t.Pump();
         },
         {"disconnect"},
         {},
         [] {}},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpTeams();
        // Callbacks still queued from the case before would otherwise reach the journal during
        // this case and be counted as its items.
        CallbackQueue::ClearQueuedCallbacks();
        LogCapture::Instance().Clear();
        c.deliver(*this);
        EXPECT_EQ(journal->Take(), c.items);
        for (const std::string& line : c.logged) EXPECT_TRUE(Logged(line)) << line;
        // Looks at all levels, so an error logged by Contained fails a silent case too.
        if (c.logged.empty()) {
            EXPECT_THAT(LogCapture::Instance().All(), Not(Contains(::testing::HasSubstr(PROTOCOL))));
        }
        c.check();
    }
    // Checked once at the end for the items of all cases: the listeners must have been called on
    // the thread that pumps.
    EXPECT_TRUE(journal->AllOn(std::this_thread::get_id()));
}

// Sends the same message twice, before and after a match record is set as the latest connected
// one. The stream items must come both times, while the tracking may only touch the record that
// was set.
TEST_F(MatchProtocolHandlersTest, PositionsGiveOneItemPerPlayerThenTheBallAndTheBallUpdateIsTracked) {
    const auto record = network::cache::entry::MakeEntry<MatchData>(std::string("tracked"));
    // Never handed to MatchService. It shows that an update is tracked on the chosen record and
    // not on whatever record exists.
    const auto untold = network::cache::entry::MakeEntry<MatchData>(std::string("untold"));
    auto message = std::make_shared<Out::PositionUpdateMessage>();
    // Deliberately not in ascending order and with a player of the other team in the middle, so
    // the expected items show that the message's order is kept.
    for (const std::uint32_t id : {2u, 12u, 3u}) {
        auto player = std::make_shared<Out::PositionUpdateMessage::PlayerPosition>();
        player->SetPlayerGuid(Guid(id));
        player->SetPosition(At(static_cast<float>(id), 0.5f));
        message->AddPlayerPositions(std::move(player));
    }
    auto ball = std::make_shared<Out::PositionUpdateMessage::BallMessage>();
    auto at = std::make_shared<Out::Vector3fMessage>();
    at->SetX(1);
    at->SetY(2);
    at->SetZ(0.25f);
    ball->SetPosition(at);
    // Each ball value differs from the others, so two arguments swapped in the handler's long
    // constructor call would show in the expected line.
    ball->SetLinearVelocity(7);
    ball->SetAngularVelocity(-1.5f);
    ball->SetIsShot(true);
    message->SetBall(ball);
    message->SetTimeElapsedRealTime(12.5f);

    // Before any attempt: forwarded, and no record hears of it.
    Deliver(message);
    // Each line reads id, x, y and time; x equals the player's number by construction. The ball
    // comes last, and its line ends with the shot flag and the same 12.5.
    EXPECT_THAT(journal->Take(), ElementsAre("player " + PlayerId(2) + " 2 0.5 12.5", "player " + PlayerId(12) + " 12 0.5 12.5",
                                             "player " + PlayerId(3) + " 3 0.5 12.5", "ball 1 2 0.25 7 -1.5 True 12.5"));
    EXPECT_FALSE(untold->GetPositionUpdateTracker().Any());

    // From here on updates are tracked on this record. The call must come after the first
    // delivery, which checks the state without one.
    MatchService::SetLatestConnectedMatchData(record);
    Deliver(message);
    // Three players and the ball again; tracking adds no item and takes none away.
    EXPECT_EQ(journal->Take().size(), 4u);
    EXPECT_TRUE(record->GetPositionUpdateTracker().Any());
    EXPECT_FALSE(untold->GetPositionUpdateTracker().Any());
    EXPECT_TRUE(journal->AllOn(std::this_thread::get_id()));
}

// Also shows that a match update reaches LiveMatch as a whole, by way of a player's energy, and
// that it sends no stream item.
TEST_F(MatchProtocolHandlersTest, PossessionRoundsHalfToEvenForTheHomeTeamAndTheAwayTeamGetsTheRest) {
    struct Case {
        float fraction;
        bool userAtHome;
        std::int32_t home;
        std::int32_t away;
    };
    // 0.625 and 0.375 are exact in binary, so 62.5 and 37.5 are true halves: the first goes down
    // to 62, the second up to 38, each to the even number. Rounding halves up would give 63 for
    // the first. 0.111 is 11.1 percent and simply gives 11.
    for (const Case c : {Case{0.625f, true, 62, 38}, Case{0.375f, true, 38, 62}, Case{0.625f, false, 62, 38},
                         Case{0.5f, false, 50, 50}, Case{0.111f, true, 11, 89}}) {
        SCOPED_TRACE(testing::Message() << c.fraction << " user at home " << c.userAtHome);
        SetUpTeams();
        // In the cases with the user away the home share must stay the same: 0.625 still gives 62
        // to the home team, although that is now the opponent.
        LiveMatch::SetIsUserHomeTeam(c.userAtHome);
        auto message = std::make_shared<Out::MatchUpdateMessage>();
        // One level of 0.4 for player 2, expected below as an energy of 40, in the same message as
        // the possession.
        message->AddUsersTeamPlayerLevels(team::test::Levels({{2, 0.4f}}).front());
        message->SetBallPossessionPercent(c.fraction);
        Deliver(message);
        EXPECT_EQ(LiveMatch::HomeTeam().Stats()->GetValue(client_data::match::live::MatchStatistic::POSSESSION), c.home);
        EXPECT_EQ(LiveMatch::AwayTeam().Stats()->GetValue(client_data::match::live::MatchStatistic::POSSESSION), c.away);
        EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).Energy(), 40);
        EXPECT_THAT(journal->Take(), IsEmpty());
    }
}

// ---------------------------------------------------------------------------
// Match events.

struct EventCase {
    const char* name;
    std::shared_ptr<Out::MatchEventData> event;
    // What the event left in the teams.
    std::function<int()> probe;
    // A probe packs several values into decimal digits so that one number covers them all. The
    // assisted goal expects 1111: 1 shot times 1000, 1 goal times 100, 1 assist times 10 and 1
    // conceded. The goal without a second player expects 11, and a stray assist would add 100.
    int expected;
    // Empty where the event's field is empty or names an item, since the lookup then yields a
    // player without an id.
    std::string firstPlayer;   // the item's players' ids
    std::string secondPlayer;
    // Non-empty only for a match card, which takes the first field, and a special ability, which
    // takes the second.
    std::string itemId;
};

// Covers the branches of ApplyEvent one by one, through the whole path of a delivered message. Ids
// 1 to 5 are the user's players and 11 to 15 the opponent's; 1 and 11 are the keepers who get
// saves and conceded goals.
TEST_F(MatchProtocolHandlersTest, EachEventChangesItsPlayersAndTheItemCarriesThemAfterwards) {
    // Looks the player up at each call, so a probe run after the delivery sees the changed record.
    // The probes hold user and them by reference, which works because both live until the end of
    // the test.
    const auto user = [](std::uint32_t id) { return PlayerOf(LiveMatch::UsersTeam(), id); };
    const auto them = [](std::uint32_t id) { return PlayerOf(LiveMatch::OpponentsTeam(), id); };
    const std::vector<EventCase> cases = {
        {"tackle", Event(MatchEvent::TACKLE, true, PlayerId(2)), [&] { return user(2).Tackles(); }, 1, PlayerId(2), "", ""},
        {"pass attempt", Event(MatchEvent::PASS_ATTEMPT, true, PlayerId(2)),
         [&] { return user(2).PassesAttempted(); }, 1, PlayerId(2), "", ""},
        {"pass", Event(MatchEvent::PASS, false, PlayerId(12)), [&] { return them(12).PassesSuccessful(); }, 1,
         PlayerId(12), "", ""},
        {"goal with an assist: shot, goal, assist, and the other keeper concedes",
         Event(MatchEvent::GOAL, true, PlayerId(2), PlayerId(3)),
         [&] { return user(2).Shots() * 1000 + user(2).Goals() * 100 + user(3).Assists() * 10 + them(11).Concedes(); },
         1111, PlayerId(2), PlayerId(3), ""},
        {"goal without a second player", Event(MatchEvent::GOAL, false, PlayerId(12)),
         [&] { return them(12).Goals() * 10 + user(1).Concedes() + 100 * (them(13).Assists() + user(3).Assists()); },
         11, PlayerId(12), "", ""},
        {"miss", Event(MatchEvent::MISS, true, PlayerId(3)), [&] { return user(3).Shots(); }, 1, PlayerId(3), "", ""},
        {"save: the other keeper saves, the shooter shot", Event(MatchEvent::SAVE, false, PlayerId(12)),
         [&] { return user(1).Saves() * 10 + them(12).Shots(); }, 11, PlayerId(12), "", ""},
        {"live substitution: swapped at once", Event(MatchEvent::SUBSTITUTION, true, PlayerId(2), PlayerId(5)),
         [&] {
             // 10 for player 5 now standing in the midfield slot that 2 held, plus 1 for 2 being
             // marked as swapped out: 11 only if the live swap was made in full and as a
             // substitution.
             return static_cast<int>(user(5).TeamFormationSlot() == FormationSlot::CENTER_MIDFIELDER_CENTER) * 10 +
                    static_cast<int>(user(2).SwappedOut());
         },
         11, PlayerId(2), PlayerId(5), ""},
        {"injury", Event(MatchEvent::INJURY, false, PlayerId(13)),
         [&] { return static_cast<int>(them(13).IsInjured()) * 10 + static_cast<int>(them(13).HeavyInjury()); }, 10,
         PlayerId(13), "", ""},
        {"heavy injury", Event(MatchEvent::HEAVY_INJURY, true, PlayerId(3)),
         [&] { return static_cast<int>(user(3).IsInjured()) * 10 + static_cast<int>(user(3).HeavyInjury()); }, 11,
         PlayerId(3), "", ""},
        {"yellow card", Event(MatchEvent::YELLOW_CARD, true, PlayerId(4)),
         [&] { return static_cast<int>(user(4).YellowCard()) * 10 + static_cast<int>(user(4).RedCard()); }, 10,
         PlayerId(4), "", ""},
        {"red card", Event(MatchEvent::RED_CARD, false, PlayerId(14)),
         [&] { return static_cast<int>(them(14).YellowCard()) * 10 + static_cast<int>(them(14).RedCard()); }, 1,
         PlayerId(14), "", ""},
        {"own goal: the other team concedes", Event(MatchEvent::OWN_GOAL, true, PlayerId(4)),
         [&] { return them(11).Concedes() * 10 + user(1).Concedes(); }, 10, PlayerId(4), "", ""},
        {"position swap: no substitution", Event(MatchEvent::POSITION_SWAP, false, PlayerId(12), PlayerId(13)),
         [&] {
             // The same kind of sum, but 10 is expected: player 12 has taken over the slot of 13,
             // and the mark for being swapped out must stay unset.
             return static_cast<int>(them(12).TeamFormationSlot() == FormationSlot::CENTER_MIDFIELDER_LEFT) * 10 +
                    static_cast<int>(them(12).SwappedOut());
         },
         10, PlayerId(12), PlayerId(13), ""},
        {"match card: the item is the first id", Event(MatchEvent::MATCH_CARD, true, "card-7", PlayerId(3)),
         [&] { return user(3).Shots(); }, 0, "", PlayerId(3), "card-7"},
        {"special ability: the item is the second id", Event(MatchEvent::SPECIAL_ABILITY, false, PlayerId(12), "ability-2"),
         [&] { return them(12).Shots(); }, 0, PlayerId(12), "", "ability-2"},
        {"any other event: no change", Event(MatchEvent::CORNER_KICK, true, PlayerId(2)),
         [&] { return user(2).Shots() + user(2).Tackles(); }, 0, PlayerId(2), "", ""},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh teams for each case, as the expected numbers are totals that start from zero; the
        // goal, miss and save cases all count shots.
        SetUpTeams();
        Deliver(Events({c.event}));
        EXPECT_EQ(c.probe(), c.expected);
        // The newest batch is the one of interest, so the checks below read the last element. The
        // assertion on emptiness has to come first, because back() on an empty vector is
        // undefined.
        const auto batches = journal->Events();
        ASSERT_FALSE(batches.empty());
        ASSERT_EQ(batches.back().size(), 1u);
        const LiveMatchEventDataContainer& item = batches.back().front();
        EXPECT_EQ(item.GetMatchEvent(), c.event->GetMatchEvent());
        EXPECT_EQ(item.TimeStamp(), 41);
        EXPECT_EQ(item.ExtraTime(), 2);
        // For the match card this is empty although the event's first field is "card-7": that text
        // names no player, and it turns up as the item id instead.
        EXPECT_EQ(item.FirstEventPlayer().GUID(), c.firstPlayer);
        EXPECT_EQ(item.SecondEventPlayer().GUID(), c.secondPlayer);
        EXPECT_EQ(item.EventItemGUID(), c.itemId);
        EXPECT_EQ(item.IsHomeTeam(), c.event->GetIsHomeTeam());
        // These events arrive through OnEvent, which passes false; the catch-up test checks the
        // other value.
        EXPECT_FALSE(item.IsCatchupEvent());
        journal->Take();
    }
    // Taken after the changes: the goal's scorer carries his goal.
    SetUpTeams();
    // Without a second player, and on its own, so the scorer's record and the statistics can only
    // come from this goal.
    Deliver(Events({Event(MatchEvent::GOAL, true, PlayerId(2))}));
    EXPECT_EQ(journal->Events().back().front().FirstEventPlayer().Goals(), 1);
    // One GOAL event raises the shots of the home team's statistics by one, separately from the
    // scorer's own counter; the away team's stay at 0.
    EXPECT_EQ(LiveMatch::HomeTeam().Stats()->GetValue(client_data::match::live::MatchStatistic::SHOTS), 1);
    EXPECT_EQ(LiveMatch::AwayTeam().Stats()->GetValue(client_data::match::live::MatchStatistic::SHOTS), 0);
}

// ---------------------------------------------------------------------------
// The catch-up state.

std::shared_ptr<Out::MatchStateMessage::TeamMessage> Part(
    const std::vector<std::pair<std::uint32_t, FormationSlot>>& players,
    std::vector<std::shared_ptr<TacticsMessage>> tactics) {
    // Builds one side of a state message. The parameters are listed in the message's order,
    // because the catch-up keeps each player's index.
    auto part = std::make_shared<Out::MatchStateMessage::TeamMessage>();
    for (const auto& [id, slot] : players) {
        auto player = std::make_shared<Out::MatchStateMessage::TeamMessage::PlayerMessage>();
        player->SetPlayerGuid(Guid(id));
        player->SetFormationSlot(slot);
        // x is the player's number, so a position in the result can be traced back to its player:
        // player 1 must come out at x = 1.
        player->SetPosition(At(static_cast<float>(id), 1.0f));
        // Present in the message but not read by CatchUp, so no expectation below depends on it.
        player->SetEnergy(0.1f);
        part->AddPlayers(std::move(player));
    }
    for (auto& tactic : tactics) part->AddTactics(std::move(tactic));
    return part;
}

// Follows a catch-up from teams that already carry a goal, a tackle and a previewed change to one
// state item. The checks go in the handler's order: reset, slots and tactics, events, then
// journal, log and the item itself.
TEST_F(MatchProtocolHandlersTest, ACatchUpResetsBothTeamsDropsThePreviewAndRebuildsThemBeforeItsItem) {
    // Earlier events, and a change the user previews.
    Deliver(Events({Event(MatchEvent::GOAL, true, PlayerId(2)), Event(MatchEvent::TACKLE, false, PlayerId(12))}));
    // Changes only the copy with the user's local changes. The catch-up must discard it, and the
    // last name is expected to be "P3" again below.
    LiveMatch::UsersTeamWithLocalChanges().TryModifyPlayer(PlayerId(3), [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        changed.SetLastName("Previewed");
        return changed;
    });
    // Empties the journal of the earlier events, so that its first line later on belongs to the
    // catch-up.
    journal->Take();
    // The teams' own lists write into the same journal, so the order shows.
    LiveMatch::UsersTeamWithLocalChanges().RegisterTeamIgnoreChangesCallback([this] { journal->Write("ignore"); });
    // The third value is the live flag of the change, written as True or False; a catch-up has to
    // report False.
    LiveMatch::UsersTeam().RegisterTeamTacticChangeCallback([this](LiveTeam::TacticChange change, bool live) {
        journal->Write(platform::text::Format("user tactic {0}={1} {2}", static_cast<int>(change.first), change.second, live));
    });
    LiveMatch::OpponentsTeam().RegisterTeamTacticChangeCallback([this](LiveTeam::TacticChange change, bool live) {
        journal->Write(platform::text::Format("opponent tactic {0}={1} {2}", static_cast<int>(change.first), change.second, live));
    });
    // Only the catch-up's own lines may satisfy the log checks below.
    LogCapture::Instance().Clear();

    auto state = std::make_shared<Out::MatchStateMessage>();
    // The bench player sits at index 1 and the unplaced one at index 3, with placed players around
    // them. An implementation that dropped them would shift the later players, and the index
    // checks would fail.
    state->SetHomeTeam(Part({{1, FormationSlot::GOALKEEPER},
                             {2, FormationSlot::BENCH},
                             {5, FormationSlot::CENTER_MIDFIELDER_CENTER},
                             {3, FormationSlot::NONE},
                             {4, FormationSlot::CENTER_BACK_CENTER}},
                            {Tactic(TacticsType::MENTALITY, 3)}));
    // PRESSURE is sent with the value 0, to show that a zero is passed on as a change and not
    // taken for a missing value.
    state->SetAwayTeam(Part({{11, FormationSlot::GOALKEEPER}, {12, FormationSlot::CENTER_MIDFIELDER_CENTER}},
                            {Tactic(TacticsType::TACKLE, 2), Tactic(TacticsType::PRESSURE, 0)}));
    // The two times differ on purpose: 1800 goes into the state item, 300 into each placed
    // player's element.
    state->SetTimeElapsed(1800);
    state->SetTimeElapsedRealTime(300);
    // Player 12 is placed in midfield and 15 is not listed in the away part, so a swap that was
    // made and not just recorded would show in 15's slot.
    state->AddMatchEvents(Event(MatchEvent::SUBSTITUTION, false, PlayerId(12), PlayerId(15)));
    state->AddMatchEvents(Event(MatchEvent::MISS, true, PlayerId(4)));
    auto card = std::make_shared<Out::CardPlayedMessage>();
    card->SetCardGuid("card-3");
    card->SetIsHomeTeam(true);
    state->AddPlayedCards(card);
    Deliver(state);

    // Reset: what the earlier events built is gone.
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).Goals(), 0);
    EXPECT_EQ(PlayerOf(LiveMatch::OpponentsTeam(), 12).Tackles(), 0);
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeamWithLocalChanges(), 3).LastName(), "P3");
    // The slot maps hold the bench and unplaced players too.
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).TeamFormationSlot(), FormationSlot::BENCH);
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 5).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 3).TeamFormationSlot(), FormationSlot::NONE);
    EXPECT_EQ(CurrentOf(LiveMatch::UsersTeam(), TacticsType::MENTALITY), 3u);
    EXPECT_EQ(CurrentOf(LiveMatch::OpponentsTeam(), TacticsType::TACKLE), 2u);
    // The catch-up events apply: the substitution is saved, not made.
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 4).Shots(), 1);
    // The size is asserted before front() is read, as front() on an empty container is undefined.
    ASSERT_EQ(LiveMatch::OpponentsTeam().PlayerSwaps().size(), 1u);
    EXPECT_EQ(LiveMatch::OpponentsTeam().PlayerSwaps().front().OutPlayerGUID(), PlayerId(12));
    EXPECT_EQ(LiveMatch::OpponentsTeam().PlayerSwaps().front().InPlayerGUID(), PlayerId(15));
    // Still on the bench: the recorded swap has not touched the slots that came with the state.
    EXPECT_EQ(PlayerOf(LiveMatch::OpponentsTeam(), 15).TeamFormationSlot(), FormationSlot::BENCH);

    const auto lines = journal->Take();
    ASSERT_FALSE(lines.empty());
    // The previewed changes are dropped before the first tactic change is reported. If the rebuild
    // came first, a tactic line would stand here.
    EXPECT_EQ(lines.front(), "ignore");
    // Five home elements, two away elements, 1800 elapsed and two events. It is the last line, so
    // the item follows all the tactic reports.
    EXPECT_EQ(lines.back(), "state 5 2 1800 2");
    EXPECT_THAT(lines, Contains("user tactic 1=3 False"));
    EXPECT_THAT(lines, Contains("opponent tactic 2=2 False"));
    EXPECT_THAT(lines, Contains("opponent tactic 7=0 False"));

    // The count of players is the message's own and includes the bench and unplaced ones, hence 5
    // for the user's team although only three of them are placed.
    for (const char* line : {"Match State - Got 5 players in user's team", "Match State - user's MENTALITY set to 3",
                             "Match State - Got 2 players in opponent's team",
                             "Match State - opponent's TACKLE set to 2", "Match State - opponent's PRESSURE set to 0",
                             "Match State - Got 2 catchup events", "Match State - Got 1 played cards"}) {
        EXPECT_TRUE(Logged(line)) << line;
    }
    EXPECT_TRUE(LogCapture::Instance().AnyContains("Live Match - Card Played"));

    const auto states = journal->States();
    ASSERT_EQ(states.size(), 1u);
    const LiveMatchStateDataContainer& item = states.front();
    const auto& home = *item.HomeTeamPlayers();
    // Also guards the fixed indexes used below.
    ASSERT_EQ(home.size(), 5u);
    EXPECT_EQ(home[0].GUID(), PlayerId(1));
    EXPECT_EQ(home[0].X(), 1.0f);
    // The real time of 300, not the 1800 that the state item carries.
    EXPECT_EQ(home[0].TimeElapsedRealTime(), 300.0f);
    // These are the bench player and the unplaced one. Their elements exist but were never filled,
    // so even the time is 0 and not 300.
    for (const std::size_t empty : {1u, 3u}) {
        EXPECT_EQ(home[empty].GUID(), "");
        EXPECT_EQ(home[empty].X(), 0.0f);
        EXPECT_EQ(home[empty].Y(), 0.0f);
        EXPECT_EQ(home[empty].TimeElapsedRealTime(), 0.0f);
    }
    // Index 2 and index 4, exactly as in the message, with the empty elements in between.
    EXPECT_EQ(home[2].GUID(), PlayerId(5));
    EXPECT_EQ(home[4].GUID(), PlayerId(4));
    EXPECT_EQ(item.AwayTeamPlayers()->at(1).GUID(), PlayerId(12));
    ASSERT_EQ(item.CatchUpEvents()->size(), 2u);
    // Both events went through HandleEvent with the catch-up flag set, in the order in which they
    // were added.
    EXPECT_TRUE(item.CatchUpEvents()->at(0).IsCatchupEvent());
    EXPECT_EQ(item.CatchUpEvents()->at(0).GetMatchEvent(), MatchEvent::SUBSTITUTION);
    // The item's copy of player 4 was taken after the replayed miss, so it already shows the shot.
    EXPECT_EQ(item.CatchUpEvents()->at(1).FirstEventPlayer().Shots(), 1);
}

// With the user away, the home part has to go to the opponent. The parts have different player
// counts and different tactics, so a mix-up shows in the log as well as in the teams.
TEST_F(MatchProtocolHandlersTest, TheUsersPartIsTheAwayPartWhenTheUserPlaysAway) {
    LiveMatch::SetIsUserHomeTeam(false);
    auto state = std::make_shared<Out::MatchStateMessage>();
    state->SetHomeTeam(Part({{11, FormationSlot::GOALKEEPER}}, {Tactic(TacticsType::MENTALITY, 4)}));
    // The expected 0 is a real value from this part; the opponent's 4 must not end up here.
    state->SetAwayTeam(Part({{1, FormationSlot::GOALKEEPER}, {2, FormationSlot::BENCH}}, {Tactic(TacticsType::MENTALITY, 0)}));
    Deliver(state);
    EXPECT_TRUE(Logged("Match State - Got 1 players in opponent's team"));
    EXPECT_TRUE(Logged("Match State - Got 2 players in user's team"));
    EXPECT_EQ(CurrentOf(LiveMatch::OpponentsTeam(), TacticsType::MENTALITY), 4u);
    EXPECT_EQ(CurrentOf(LiveMatch::UsersTeam(), TacticsType::MENTALITY), 0u);
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).TeamFormationSlot(), FormationSlot::BENCH);
}

// ---------------------------------------------------------------------------
// Faults.

TEST_F(MatchProtocolHandlersTest, AHandlerThatRaisesIsLoggedAndTheNextMessageIsHandled) {
    // A notification the frame hands over without its message.
    EXPECT_TRUE(protocol->HandleRpcRequest(Out::MatchEndRpc::REQUEST_ID, nullptr, 0));
    // The null message raised inside the handler, yet the request was reported as handled and left
    // exactly one error.
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), ::testing::StartsWith(PROTOCOL + "Handling OnMatchEnd failed: "));
    // The name of the null argument that Checked puts into its error, carried into the log through
    // what().
    EXPECT_THAT(errors.front(), ::testing::HasSubstr("message"));

    auto reaction = std::make_shared<Out::OpponentReactionMessage>();
    reaction->SetReaction(ReactionType::BOOM);
    // The same protocol object goes on working after the error: the next message gives its item as
    // usual.
    Deliver(reaction);
    EXPECT_THAT(journal->Take(), ElementsAre("reaction 2"));
}

// Covers a throw that Contained does not catch. It guards only the notification handlers, so one
// from an answer handler ends the whole tick, and the client logs it under its own prefix.
TEST_F(MatchProtocolHandlersTest, ATickThatRaisesIsLoggedAndTheNextTickHandlesWhatWaits) {
    // A command's answer handler that raises, and a notification behind its answer.
    EXPECT_EQ(protocol->SendPauseRequestAsync(
                  std::make_shared<::KLDMatchProtocol::SimulatorShared::UserInputMessage>(),
                  [](::KLDMatchProtocol::MsgStatusCode, std::shared_ptr<::KLDMatchProtocol::MatchClientBase::ResponseMessage>) {
                      // Runs while the first tick works through the incoming messages, ahead of
                      // the notification queued behind it.
                      throw std::runtime_error("answer handler");
                  },
                  30000),
              ::KLDMatchProtocol::MsgStatus::SUCCESS);
    // The answer has to be sent before the notification below, so that the tick meets the throwing
    // handler first and the notification is still waiting.
    simulator->ProcessIncoming();  // answers at once
    auto added = std::make_shared<Out::AdditionalTimeMessage>();
    added->SetMinutes(6);
    EXPECT_EQ(simulator->Notify(added), ::KLDMatchProtocol::MsgStatus::SUCCESS);

    ticks.Tick();
    Pump();
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                ElementsAre("[<color=pink>Live Match Client</color>] - Update failed: answer handler"));
    // The tick ended at the answer, so the added time was neither handled nor lost.
    EXPECT_THAT(journal->Take(), IsEmpty());
    // No new message is sent in between: the second tick handles what the first one left.
    ticks.Tick();
    Pump();
    EXPECT_THAT(journal->Take(), ElementsAre("time 6"));
}

// Separates the two stages of delivery: a tick handles the waiting messages and queues their
// items, and a pump hands the queued items to the listeners.
TEST_F(MatchProtocolHandlersTest, MessagesWaitInTheFrameUntilATickAndAreNotHandledOnceTheTicksStop) {
    for (const int minutes : {1, 2}) {
        auto added = std::make_shared<Out::AdditionalTimeMessage>();
        added->SetMinutes(minutes);
        EXPECT_EQ(simulator->Notify(added), ::KLDMatchProtocol::MsgStatus::SUCCESS);
    }
    // A pump without a tick. Nothing may come out, which shows that the messages wait in the frame
    // and not as queued callbacks.
    Pump();
    EXPECT_THAT(journal->Take(), IsEmpty());
    ticks.Tick();
    Pump();
    // One tick handles both messages, in the order in which they were sent.
    EXPECT_THAT(journal->Take(), ElementsAre("time 1", "time 2"));

    stopTicks();
    // Sending still succeeds after the ticks have stopped; the message just is not handled.
    EXPECT_EQ(simulator->Notify(std::make_shared<Out::AdditionalTimeMessage>()), ::KLDMatchProtocol::MsgStatus::SUCCESS);
    // The tick reports false, and the pump after it finds no item.
    EXPECT_FALSE(ticks.Tick());
    Pump();
    EXPECT_THAT(journal->Take(), IsEmpty());
}

// Both places that build a slot map are tried, the formation change and the catch-up. They assign
// by key, so a second entry for an id replaces the first and raises nothing.
TEST_F(MatchProtocolHandlersTest, ARepeatedPlayerIdKeepsItsLaterSlotAndNothingFails) {
    // Player 5 comes first as a centre back and again as a midfielder, with another player in
    // between; the later entry is the one expected.
    Deliver(FormationChange(true, {Slot(5, FormationSlot::CENTER_BACK_CENTER), Slot(4, FormationSlot::BENCH),
                                   Slot(5, FormationSlot::CENTER_MIDFIELDER_CENTER), Slot(2, FormationSlot::BENCH)}));
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 5).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);

    auto state = std::make_shared<Out::MatchStateMessage>();
    // No away part is set, so this also runs CatchUp with a missing team, which it replaces by an
    // empty one.
    state->SetHomeTeam(Part({{2, FormationSlot::CENTER_BACK_CENTER}, {2, FormationSlot::BENCH}}, {}));
    Deliver(state);
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).TeamFormationSlot(), FormationSlot::BENCH);
    // Contained would turn a throw into an error line, so an empty error list is what shows that
    // neither message failed.
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR), IsEmpty());
    const auto states = journal->States();
    ASSERT_EQ(states.size(), 1u);
    // The array keeps both elements at their indexes; the bench one is empty.
    EXPECT_EQ(states.front().HomeTeamPlayers()->at(0).GUID(), PlayerId(2));
    // The second entry put player 2 on the bench, so its element stays empty, while the first was
    // filled before the repeat was seen and is kept. The slot map and the array therefore differ
    // for this player.
    EXPECT_EQ(states.front().HomeTeamPlayers()->at(1).GUID(), "");
}

}  // namespace
}  // namespace live_match::service::test
