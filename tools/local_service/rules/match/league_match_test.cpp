// League matches started from the client and played to their end on the
// local service: the client's upcoming-match and forced-start requests, its
// live-match stack on the service's simulator host, and what the end writes
// back, read through the client's own requests.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "network/link/protocol/guid.h"
#include "network/link/protocol/simulator_inbound_protocol.h"
#include "network/link/protocol/simulator_shared.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match_statistics/records.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "tools/local_service/rules/match/league_match_test_support.h"

namespace tools::local_service::rules::test {
namespace {

using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Player::FormationSlot;
using ::Enum::Services::Team::TacticsType;
using ::Enum::Services::Team::TeamFormation;
using client_data::match::requests::MatchRequests;
using KLDMatchProtocol::Guid;
using ::live_match::match::LiveMatch;
using ::Message::Services::InventoryItem::CardResponse;
using ::Message::Services::Player::PlayerResponse;
using PlayerSwap = KLDMatchProtocol::SimulatorInboundProtocol::PlayerChangeMessage::PlayerSwap;
using TacticsMessage = KLDMatchProtocol::SimulatorShared::TacticsMessage;

// The user's team asks for its first match card, so the start selects it; its id.
std::string SelectAMatchCard(LocalWorld& world) {
    // Stays empty when no owned card carries match data. The check after the change then fails the
    // test, but the function still returns, so the caller goes on with an empty id.
    std::string card;
    test_kit::local_service::Change(world, [&](world::Transaction& transaction) {
        for (const auto& stored : transaction.OwnedBy(CardResponse::Desc(), world.Account())) {
            const auto owned = std::dynamic_pointer_cast<CardResponse>(stored);
            // Cards without match data are passed over, and the return further down ends the
            // search, so the first match card found is the one asked for.
            if (!owned->Match) continue;
            auto team = std::dynamic_pointer_cast<::Message::Services::Team::TeamResponse>(
                transaction.Find(::Message::Services::Team::TeamResponse::Desc(), world.Account()));
            auto desired = std::make_shared<::Message::Services::Team::MatchCardDescription>();
            // The wish names a type and a rarity, not an identifier. The test that later compares
            // the selected card with the returned id therefore also checks that the start picks
            // this very card for the description.
            desired->CardType = owned->Match->MatchCardType;
            desired->CardRarity = owned->Rarity;
            // A list of exactly one description (count 1, value desired) replaces whatever the
            // team wished for before.
            team->DesiredMatchCards =
                std::make_shared<std::vector<std::shared_ptr<::Message::Services::Team::MatchCardDescription>>>(
                    1, desired);
            transaction.Put(*team);
            card = *owned->Identifier;
            return;
        }
    });
    EXPECT_FALSE(card.empty()) << "the seeded user owns no match card";
    return card;
}

std::shared_ptr<TacticsMessage> Mentality(std::uint32_t value) {
    auto tactic = std::make_shared<TacticsMessage>();
    tactic->SetType(TacticsType::MENTALITY);
    tactic->SetValue(value);
    return tactic;
}

// Adds to the shared fixture what a played match needs beyond watching it: sending one command and
// waiting for its answer, and picking two players who can be swapped.
class LeagueMatchPlayTest : public LeagueMatchTest {
protected:
    // Issues a command and ticks until it was answered; whether it succeeded.
    bool Issue(const std::function<void(std::function<void(bool)>)>& command) {
        // Answers are collected in a list rather than a flag, so that a callback that runs twice
        // shows up as a second entry.
        std::vector<bool> told;
        command([&told](bool succeeded) { told.push_back(succeeded); });
        // Ticks the client without advancing the service clock as PlayUntil does, so waiting for
        // an answer does not itself use up match time.
        EXPECT_TRUE(world->Loop().WaitUntil([&] {
            ticks.Tick();
            return !told.empty();
        }));
        // Exactly one answer must have come, and it must be a success: {true} passes, while
        // {false}, {true, true} and an empty list left by a wait that gave up all count as
        // failure.
        return told.size() == 1 && told[0];
    }

    // A field player and a substitute of the user's side of the started match.
    std::pair<std::string, std::string> Substitution(const MatchResponse& record) {
        // The account is on one of the two sides. When it is not the home team, the away side is
        // taken without a further check, so the record must be one of the user's own matches.
        const auto& side = record.MatchStart->TeamHome->Team->Identifier == world->Account()
                               ? record.MatchStart->TeamHome
                               : record.MatchStart->TeamAway;
        std::string out;
        std::string in;
        for (const auto& player : *side->Players) {
            // The first bench player in list order comes in. Together with the next condition, a
            // list of goalkeeper, defender, midfielder, bench, bench gives the defender as out and
            // the first of the two bench players as in.
            if (player->FormationSlot == FormationSlot::BENCH && in.empty()) in = *player->Identifier;
            // Slot NONE is neither on the pitch nor on the bench, so such a player is not picked
            // for either role.
            if (player->FormationSlot != FormationSlot::BENCH && player->FormationSlot != FormationSlot::NONE &&
                player->FormationSlot != FormationSlot::GOALKEEPER && out.empty())
                out = *player->Identifier;
        }
        // Either id is empty if the side has no matching player; the substitution command built
        // from it is what would then fail.
        return {out, in};
    }
};

// Follows one match through its whole life. The order matters: the card wish and the cash balance
// are taken before the start, the commands need a running stream, and the checks of leaderboard,
// energy, history and cash need the end written back.
TEST_F(LeagueMatchPlayTest, TheNextLeagueMatchStartsStreamsTakesCommandsAndEndsWrittenBack) {
    // Has to come before ForceStart, because the start is what turns the team's wish into the
    // selected card checked below.
    const std::string card = SelectAMatchCard(*world);
    const auto first = LeagueMatch(0);
    ASSERT_TRUE(first);
    const std::string id = *first->Identifier;
    const auto [cashStatus, cashBefore] = world->Answer<RequestStatus, std::int64_t>(
        [](auto callback) { client_data::user::UserRequests::RequestGetMyCash(std::move(callback)); });
    ASSERT_TRUE(cashStatus.IsSuccess());

    const auto [upcomingStatus, upcoming] =
        world->Answer<RequestStatus, client_data::match::records::UpcomingMatchDataContainer>(
            [](auto callback) { MatchRequests::RequestGetUpcomingMatch(true, std::move(callback)); });
    ASSERT_TRUE(upcomingStatus.IsSuccess()) << upcomingStatus.ToString();
    // The upcoming match the client is told of must be the round 0 match found in the store, so
    // the forced start below is for the match the client itself would offer.
    EXPECT_EQ(upcoming.GUID(), id);
    ASSERT_TRUE(ForceStart(id).IsSuccess());

    const auto started = Record(id);
    ASSERT_EQ(started->State, MatchState::STARTED);
    ASSERT_TRUE(started->MatchStart && started->MatchStart->TeamHome && started->MatchStart->TeamAway);
    ASSERT_TRUE(started->Simulator);
    // The record tells the client where to connect, so its port has to be the one the simulator
    // host really listens on.
    EXPECT_EQ(started->Simulator->PortTcp, world->Service().Matches().Host().Port());
    EXPECT_EQ(started->EndTime, started->StartTime + TimeSpan::FromMinutes(started->DurationMinutes));
    EXPECT_GT(started->DurationMinutes, 0);
    const bool home = started->TeamHome->Identifier == world->Account();
    // Refers into the record as it was read right after the start. The later checks use it as the
    // state before play: the line-up, each player's energy and the earnings.
    const auto& mine = home ? started->MatchStart->TeamHome : started->MatchStart->TeamAway;
    ASSERT_TRUE(mine->SelectedMatchCards);
    ASSERT_EQ(mine->SelectedMatchCards->size(), 1u);
    EXPECT_EQ((*mine->SelectedMatchCards)[0]->Identifier, card);
    EXPECT_FALSE(mine->Players->empty());
    EXPECT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushMatchStarting"); }));

    EXPECT_EQ(Connect(id), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    // Parameters and state must arrive exactly once for one connect, while events and positions
    // keep coming, so for those any number above zero will do.
    EXPECT_TRUE(PlayUntil([this] {
        return streamed.parameters == 1 && streamed.states == 1 && streamed.events > 0 && streamed.positions > 0;
    }));
    EXPECT_TRUE(PlayUntil([&] { return world->Service().Matches().Host().IsUdpAddressKnown(Identity(id)); }));

    const auto [out, in] = Substitution(*started);
    using Told = std::function<void(bool)>;
    // Each entry adapts a client call with its own callback shape to the plain success flag that
    // Issue waits for. They run in the listed order on the same running match, and the name labels
    // a failure through SCOPED_TRACE.
    const std::vector<std::pair<const char*, std::function<void(Told)>>> commands = {
        {"a tactic",
         [](Told told) {
             MatchService::ChangeTactic(Mentality(3), [told](RequestStatus s) { told(s.IsSuccess()); });
         }},
        {"a formation",
         [](Told told) {
             MatchService::ChangeFormation(TeamFormation::FORMATION_433,
                                           [told](RequestStatus s, auto) { told(s.IsSuccess()); });
         }},
        {"a substitution",
         [out = out, in = in](Told told) {
             auto swap = std::make_shared<PlayerSwap>();
             swap->SetOutPlayerGuid(Guid(out));
             swap->SetInPlayerGuid(Guid(in));
             MatchService::ChangePlayers({swap}, [told](RequestStatus s, auto) { told(s.IsSuccess()); });
         }},
        {"the match card",
         [card](Told told) { MatchService::UseMatchCard(card, [told](RequestStatus s) { told(s.IsSuccess()); }); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Issue(command));
    }
    // The played card is used up in the inventory.
    EXPECT_TRUE(world->Loop().WaitUntil([&] { return !Stored<CardResponse>(*world, card); }));

    // Two separate things must both have happened: the client was told of the end, and the stored
    // record reached its final state. Waiting for just one could let the checks below run before
    // the other.
    EXPECT_TRUE(PlayUntil([&] { return streamed.ends > 0 && Ended(id); }, TimeSpan::FromMilliseconds(200)));
    const auto ended = Record(id);
    ASSERT_TRUE(ended->MatchResult);
    EXPECT_TRUE(ended->ResultForwarded);
    // Compares the score the client built up from the stream with the one counted from the stored
    // result.
    EXPECT_EQ(LiveMatch::ScoreString(), ScoreOf(*ended));
    EXPECT_EQ(streamed.disconnects, 0);
    EXPECT_TRUE(world->Loop().WaitUntil([this] {
        return noted->Has("OnPushGameCurrencyChange") && noted->Has("OnPushRewardTrackProgress");
    }));

    world->ReadAnew();
    // The whole round is played: the bots' matchups too.
    using client_data::league::LeagueRequests;
    const auto [boardStatus, board] = world->Answer<RequestStatus, client_data::league::LeagueLeaderboardDataContainer>(
        [](auto callback) { LeagueRequests::RequestGetMyLeagueLeaderboard(std::move(callback)); });
    ASSERT_TRUE(boardStatus.IsSuccess()) << boardStatus.ToString();
    ASSERT_TRUE(board.Entries());
    EXPECT_EQ(board.Entries()->size(), 8u);
    // Each of the 8 teams must show one played game, which needs all 4 matchups of the round
    // finished, not just the user's.
    for (const auto& entry : *board.Entries()) EXPECT_EQ(entry.PlayedGames(), 1) << entry.UserGUID().value_or("");

    // The players' statistics and energy.
    for (const auto& player : *mine->Players) {
        // Goes by the slots at the start, so the player substituted out is still checked, while
        // the one who came in from the bench is skipped.
        if (player->FormationSlot == FormationSlot::NONE || player->FormationSlot == FormationSlot::BENCH) continue;
        const auto after = Stored<PlayerResponse>(*world, *player->Identifier);
        ASSERT_TRUE(after);
        EXPECT_NE(after->Energy, player->Energy) << *player->Identifier;
    }
    EXPECT_TRUE(Stored<::Message::Services::MatchStatistics::StatMatchResponse>(*world, id));

    const auto [historyStatus, history] = world->Answer<RequestStatus, MatchRequests::HistoryEntries>(
        [](auto callback) { MatchRequests::RequestGetMyMatchHistoryCurrentLeague(std::move(callback)); });
    ASSERT_TRUE(historyStatus.IsSuccess()) << historyStatus.ToString();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->size(), 1u);

    const auto [afterStatus, cashAfter] = world->Answer<RequestStatus, std::int64_t>(
        [](auto callback) { client_data::user::UserRequests::RequestGetMyCash(std::move(callback)); });
    ASSERT_TRUE(afterStatus.IsSuccess());
    // The first round is at home, which the sample document pays in full.
    ASSERT_TRUE(home);
    ASSERT_TRUE(mine->Earnings);
    // The amount comes from the record read at the start, so this also checks that the pay fixed
    // there is what the end books.
    const std::int64_t earned = mine->Earnings->TotalEarnedCash;
    EXPECT_GT(earned, 0);
    // Holds only if nothing else touches the cash between the two readings. With 1000 before and
    // 250 earned, the balance must be exactly 1250.
    EXPECT_EQ(cashAfter, cashBefore + earned);
    const auto income =
        test_kit::local_service::Transactions(*world, ::Enum::Services::GameAccount::TransactionLabel::HOME_LEAGUE_MATCH);
    // One entry under this label shows that the income was booked once; an end handled twice would
    // leave two.
    EXPECT_EQ(income.size(), 1u);

    // The tracker moved on: the next round's match is the next to start.
    const auto tracker = [&] {
        auto transaction = world->Service().Store().Begin(world->Account());
        const auto all = transaction->All(::Message::Services::LeagueMatchMaker::LeagueTrackerResponse::Desc());
        // An empty store gives null, which the assertion below catches before the round is read.
        return all.empty() ? nullptr
                           : std::dynamic_pointer_cast<::Message::Services::LeagueMatchMaker::LeagueTrackerResponse>(
                                 all.front());
    }();
    ASSERT_TRUE(tracker);
    // Rounds count from 0, so after the match of round 0 the tracker stands at 1.
    EXPECT_EQ(tracker->Round, 1);
}

TEST_F(LeagueMatchPlayTest, OnlyTheNextLeagueMatchStarts) {
    const auto first = LeagueMatch(0);
    const auto later = LeagueMatch(2);
    ASSERT_TRUE(first && later);
    // The match of round 2 is refused while round 0 is still open. The two checks after it make
    // sure that the refusal left no trace: the record keeps its state and no match runs.
    EXPECT_EQ(static_cast<int>(ForceStart(*later->Identifier).Code()), 403);
    EXPECT_EQ(Record(*later->Identifier)->State, later->State);
    EXPECT_FALSE(world->Service().Matches().IsRunning(*later->Identifier));
    // A simulator connection naming a match that does not run is refused.
    EXPECT_EQ(world->Service().Matches().Host().Register(Identity(*later->Identifier)), nullptr);
    // A match the account does not play either.
    EXPECT_EQ(static_cast<int>(ForceStart("FAKEMATCH-1-1").Code()), 403);
    ASSERT_TRUE(ForceStart(*first->Identifier).IsSuccess());
    // Started once: asked again, it is answered as it runs.
    const auto started = Record(*first->Identifier);
    ASSERT_TRUE(ForceStart(*first->Identifier).IsSuccess());
    // An unchanged start time shows that the second request did not start the match anew.
    EXPECT_EQ(Record(*first->Identifier)->StartTime, started->StartTime);
    // A running first match does not open the way for a later one either.
    EXPECT_EQ(static_cast<int>(ForceStart(*later->Identifier).Code()), 403);
}

TEST_F(LeagueMatchPlayTest, ADroppedLinkReconnectsCatchesUpAndEndsAsAnUndisturbedRun) {
    const auto first = LeagueMatch(0);
    ASSERT_TRUE(first);
    const std::string id = *first->Identifier;
    ASSERT_TRUE(ForceStart(id).IsSuccess());
    EXPECT_EQ(Connect(id), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    EXPECT_TRUE(PlayUntil([this] { return streamed.events > 0; }));
    // A minute of match time passes before the cut, so the link drops well into the match rather
    // than at its kick-off.
    world->Loop().Clock().Advance(TimeSpan::FromSeconds(60));
    EXPECT_TRUE(world->Service().Matches().Host().Drop(Identity(id)));
    // The client notices the lost link through its own ticks, so they must go on until the
    // disconnect is told; reconnecting comes after that.
    EXPECT_TRUE(world->Loop().WaitUntil([this] {
        ticks.Tick();
        return streamed.disconnects > 0;
    }));
    // The match goes on while nobody watches.
    world->Loop().Clock().Advance(TimeSpan::FromSeconds(30));
    EXPECT_EQ(Connect(id, true), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    // The counters are not reset between connects. A value of 2 means one set from the first
    // connect and one from the second, so the client got the whole state again after the gap.
    EXPECT_TRUE(PlayUntil([this] { return streamed.states == 2 && streamed.parameters == 2; }));
    EXPECT_TRUE(PlayUntil([&] { return streamed.ends > 0 && Ended(id); }, TimeSpan::FromMilliseconds(200)));
    const auto ended = Record(id);
    // The drop and the 30 seconds without a viewer must not change the result, so the stored score
    // is held against a separate engine run of the same match.
    EXPECT_EQ(ScoreOf(*ended), UndisturbedScore(*ended));
    EXPECT_EQ(LiveMatch::ScoreString(), ScoreOf(*ended));
}

TEST_F(LeagueMatchPlayTest, AMatchCutByAStopOfTheServiceEndsAtTheNextStartWithTheEnginesResult) {
    const auto first = LeagueMatch(0);
    ASSERT_TRUE(first);
    const std::string id = *first->Identifier;
    ASSERT_TRUE(ForceStart(id).IsSuccess());
    EXPECT_EQ(Connect(id), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    EXPECT_TRUE(PlayUntil([this] { return streamed.events > 0; }));
    // Makes sure the restart really cuts a running match; had it already ended, the checks below
    // would prove nothing about finishing it.
    ASSERT_FALSE(Ended(id));
    // Read before the restart, so the expected score further down is worked out from the record as
    // the start left it and not from the finished one.
    const auto started = Record(id);

    world->Restart();

    // There is no PlayUntil between the restart and this read: the result has to be in the store
    // by the time Restart returns, without a client connected or ticking.
    const auto ended = Record(id);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->State, MatchState::FORWARD_RESULT);
    ASSERT_TRUE(ended->MatchResult);
    EXPECT_EQ(ScoreOf(*ended), UndisturbedScore(*started));
    EXPECT_FALSE(world->Service().Matches().IsRunning(id));
}

}  // namespace
}  // namespace tools::local_service::rules::test
