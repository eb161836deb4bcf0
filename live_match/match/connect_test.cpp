// The connection's finalisation: each side's selected match cards from the
// start data of the match record, read through the real match routing from
// the loopback match service; a failed read or a record without start data
// keeps the cards the teams held.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/cache/match_data_fixture.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team_test_support.h"
#include "testing/http/service_double.h"

namespace live_match::match {
namespace {

using ::client_data::callbacks::CallbackQueue;
using ::client_data::match::cache::MatchResponse;
using team::test::Journal;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using MatchState = ::Enum::Services::Match::MatchState;
namespace M = ::Message::Services::Match;

// Reduces a team's cards to their ids in order, so one comparison checks the number, the order and
// the identity of the cards.
std::vector<std::string> CardIds(const LiveTeam& team) {
    std::vector<std::string> ids;
    for (const auto& card : team.SelectedCards()) ids.push_back(card.GUID());
    return ids;
}

// The teams belong to the process and outlive a test, so the fixture puts them into a known state
// before each test and drops their listeners afterwards.
class LiveMatchConnectTest : public ::client_data::match::cache::test::MatchDataTest {
protected:
    void SetUp() override {
        MatchDataTest::SetUp();
        // Calls still queued from an earlier test would otherwise reach this test's listeners.
        CallbackQueue::ClearQueuedCallbacks();
        // Each team starts with one default-made card. That tells cards that were kept from cards
        // that were replaced, and also from a list that was emptied.
        for (LiveTeam* team : LiveMatch::AllTeams()) team->SetSelectedCards({client_data::match::live::LiveMatchCardDataContainer()});
    }
    void TearDown() override {
        // The journals are locals of the test body and gone by now, while the teams live on; their
        // listener lists must not be carried over.
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        CallbackQueue::ClearQueuedCallbacks();
        MatchDataTest::TearDown();
    }

    // A start side bringing cards `ids`.
    std::shared_ptr<M::MatchStartTeam> Side(std::string_view team, const std::vector<std::string>& ids) {
        auto side = test_kit::match_data::StartTeam(test_kit::player_data::Team(Id(team), std::string(team)));
        // Always makes a list, so a side without ids has an empty one and not a null one.
        side->SelectedMatchCards = std::make_shared<std::vector<std::shared_ptr<M::SelectedMatchCard>>>();
        for (const std::string& id : ids) {
            auto card = std::make_shared<M::SelectedMatchCard>();
            card->Identifier = id;
            side->SelectedMatchCards->push_back(std::move(card));
        }
        return side;
    }
    // Match "m" started between "home" (cards h1, h2) and "away" (card a1).
    std::shared_ptr<MatchResponse> Started() {
        // The plain record has no start data, which the test of the kept cards relies on; it is
        // added here.
        auto match = Record("m", MatchState::STARTED);
        match->MatchStart = std::make_shared<M::MatchStart>();
        match->MatchStart->TeamHome = Side("home", {"h1", "h2"});
        match->MatchStart->TeamAway = Side("away", {"a1"});
        return match;
    }
    RequestStatus Connect() { return Wait(LiveMatch::OnConnectAsync(Id("m"))); }
};

TEST_F(LiveMatchConnectTest, EachTeamTakesTheCardsOfItsSideAndTellsItsListeners) {
    // The same match is read from both points of view: at home the user gets h1 and h2, away the
    // user gets a1.
    for (const bool userAtHome : {true, false}) {
        SCOPED_TRACE(userAtHome);
        ::network::cache::registry::CacheManager::ClearAllCaches();
        // The check below accepts extra lines, so lines left from the first round could hide ones
        // missing in the second.
        LogCapture::Instance().Clear();
        Serve({Started()});
        // Has to be set before the connection, which uses it to choose the user's side of the
        // start data.
        LiveMatch::SetIsUserHomeTeam(userAtHome);
        Journal users(LiveMatch::UsersTeam());
        Journal opponents(LiveMatch::OpponentsTeam());
        Journal preview(LiveMatch::UsersTeamWithLocalChanges());

        EXPECT_EQ(Connect(), RequestStatus::SUCCESS);
        // The cards are set by now, but listeners are told through the queue, so a frame must run
        // before the journals are read.
        loop.Frame(loop.Pump().TickInterval());

        const std::vector<std::string> home = {"h1", "h2"};
        const std::vector<std::string> away = {"a1"};
        EXPECT_EQ(CardIds(LiveMatch::UsersTeam()), userAtHome ? home : away);
        EXPECT_EQ(CardIds(LiveMatch::OpponentsTeam()), userAtHome ? away : home);
        // The connection fills only the two real teams; the copy with local changes keeps the card
        // from the set-up.
        EXPECT_THAT(CardIds(LiveMatch::UsersTeamWithLocalChanges()), ElementsAre(""));
        EXPECT_THAT(users.Take(), ElementsAre(userAtHome ? "cards 2" : "cards 1"));
        EXPECT_THAT(opponents.Take(), ElementsAre(userAtHome ? "cards 1" : "cards 2"));
        EXPECT_THAT(preview.Take(), IsEmpty());
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                    ::testing::IsSupersetOf({"Live Match - Finalizing data for " + Id("m"),
                                             std::string("Live Match - User selected ") + (userAtHome ? "2" : "1") +
                                                 " match cards",
                                             std::string("Live Match - Opponent selected ") + (userAtHome ? "1" : "2") +
                                                 " match cards"}));
        // Drops this round's listeners before the next round registers its own journals on the
        // same teams.
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
    }
}

TEST_F(LiveMatchConnectTest, AFailedReadOrARecordWithoutStartDataKeepsTheCards) {
    Journal users(LiveMatch::UsersTeam());
    // The flag tells whether the read succeeds. A record without start data is still a success, so
    // the two rows end with different statuses but the same untouched cards.
    const std::vector<std::pair<const char*, bool>> cases = {{"no start data", true}, {"the read fails", false}};
    for (const auto& [name, served] : cases) {
        SCOPED_TRACE(name);
        ::network::cache::registry::CacheManager::ClearAllCaches();
        if (served) {
            Serve({Record("m", MatchState::STARTED)});
        } else {
            service.Route(test_kit::match_data::GetMatchPath({Id("m")}), test_kit::http::Reply{.status = 503});
        }
        const RequestStatus status = Connect();
        EXPECT_EQ(status.IsSuccess(), served);
        loop.Frame(loop.Pump().TickInterval());
        EXPECT_THAT(CardIds(LiveMatch::UsersTeam()), ElementsAre(""));
        EXPECT_THAT(CardIds(LiveMatch::OpponentsTeam()), ElementsAre(""));
        // Checked after a frame, so an announcement that had been queued would have shown up here.
        EXPECT_THAT(users.Take(), IsEmpty());
    }
}

TEST_F(LiveMatchConnectTest, TheConnectionLogsAndFinalisesDetached) {
    Serve({Started()});
    LiveMatch::SetIsUserHomeTeam(true);
    LiveMatch::OnMatchConnect(Id("m"));
    // A detached connection gives nothing to wait on, so the test polls the cards. The set-up left
    // one and the home side brings two, so a size of 2 proves that the read has arrived.
    EXPECT_TRUE(loop.WaitUntil([] { return LiveMatch::UsersTeam().SelectedCards().size() == 2; }));
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION), Contains("Live Match - Connected to " + Id("m")));
}

}  // namespace
}  // namespace live_match::match
