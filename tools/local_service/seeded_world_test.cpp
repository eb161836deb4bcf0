// A fresh account on the local service, read through the client's own
// request functions: the seeded club, squad, league, market and social
// records arrive, moved to the account.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client_data/facilities/academy/academy_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/inbox/inbox_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/social/league_requests/social_league_requests.h"
#include "client_data/social/requests/social_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "client_data/shop/requests/shop_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/rewards/requests/season_pass_requests.h"
#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/tickets/requests/ticket_requests.h"
#include "network/core/enums/player.h"
#include "network/messages/club/transfer.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/player_response.h"
#include "tools/local_service/local_service.h"
#include "tools/local_service/world/records.h"
#include "tools/local_service/world/seed.h"
#include "testing/local_service/local_world.h"

namespace tools::local_service {
namespace {

using network::core::status::RequestStatus;
using FormationSlot = ::Enum::Services::Player::FormationSlot;

namespace league = client_data::league;
namespace match = client_data::match::requests;
namespace social = client_data::social;
using client_data::facilities::FacilityRequests;
using client_data::facilities::AcademyRequests;
using FacilityType = ::Enum::Services::Club::FacilityType;
using client_data::inbox::InboxRequests;
using client_data::player::requests::PlayerRequests;
using client_data::team::requests::TeamTacticsRequests;
using client_data::user::UserRequests;

// Only declared, so a Callback that is not a std::function stops the build. The partial
// specialization below matches std::function<void(A...)> and so recovers the argument types that
// LocalWorld::Answer needs spelled out.
template <class Callback>
struct CallbackArgs;
template <class... A>
struct CallbackArgs<std::function<void(A...)>> {
    // For a callback of type std::function<void(RequestStatus, bool)>, A is RequestStatus, bool
    // and the call becomes world.Answer<RequestStatus, bool>. The values come back in the
    // callback's order, which the structured bindings in the tests rely on.
    template <class Request>
    static auto Answer(test_kit::local_service::LocalWorld& world, Request request) {
        return world.Answer<A...>(std::move(request));
    }
};

// gtest builds a new fixture object for each test, so each test has a LocalWorld of its own. Tests
// compare ids with world.Account() instead of a fixed text, because the account's id is not known
// beforehand.
class SeededWorld : public ::testing::Test {
protected:
    // The arguments of `request`'s callback, of type `Callback`.
    template <class Callback, class Request>
    auto Ask(Request request) {
        // The caller names Callback, while Request is deduced from the lambda. The lambda takes
        // the callback as auto, so it need not know which callable the world hands it, only pass
        // it on to the request function.
        return CallbackArgs<Callback>::Answer(world, std::move(request));
    }

    test_kit::local_service::LocalWorld world;
};

// Sorts every player of the team into bench, reserves or a place on the pitch by the formation
// slot, then checks the three groups.
TEST_F(SeededWorld, TheSquadStandsInTheFormationWithABenchAndReserves) {
    const auto [status, players] = Ask<PlayerRequests::Callback<std::vector<client_data::player::containers::PlayerDataContainer>>>(
        [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // A set, so that two players in one slot count once: eleven fielded players of whom two share
    // a slot give a size of 10 and fail the check for 11.
    std::set<FormationSlot> slots;
    int bench = 0, reserves = 0;
    for (const auto& player : players) {
        // The seed's players belong to the seed's account, so this fails if the copy leaves the
        // owner as it was.
        EXPECT_EQ(player.OwnerGUID(), world.Account());
        const FormationSlot slot = player.TeamFormationSlot();
        if (slot == FormationSlot::BENCH) {
            ++bench;
        } else if (slot == FormationSlot::NONE) {
            ++reserves;
        } else {
            slots.insert(slot);
        }
    }
    // The seeded squad has 23 players, as the last test of this file counts. With eleven in slots
    // of their own, twelve are left for the bench and the reserves, whose split is left open here.
    EXPECT_EQ(slots.size(), 11u);
    EXPECT_GT(bench, 0);
    EXPECT_GT(reserves, 0);
}

// Reads the parts of the club that have starting values in the seed. A change to one of those
// values in the seed has to be made here too.
TEST_F(SeededWorld, TheClubsTacticsFacilitiesRecruitsAndBalancesAreTheSeeds) {
    const auto [tacticsStatus, tactics] = Ask<TeamTacticsRequests::TacticsCallback>(
        [](auto callback) { TeamTacticsRequests::RequestGetTeamTactics(std::move(callback)); });
    ASSERT_TRUE(tacticsStatus.IsSuccess()) << tacticsStatus.ToString();
    // Collects the selected formations instead of stopping at the first, so ElementsAre fails both
    // when none is selected and when a second one is selected beside 4-4-2.
    std::vector<::Enum::Services::Team::TeamFormation> selected;
    for (const auto& value : *tactics.TeamFormation().Values) {
        if (value.Selected) selected.push_back(value.TacticEnum);
    }
    EXPECT_THAT(selected, ::testing::ElementsAre(::Enum::Services::Team::TeamFormation::FORMATION_442));
    for (const auto type : {FacilityType::ARENA, FacilityType::TRAINING, FacilityType::ACADEMY, FacilityType::BOARDROOM,
                            FacilityType::TRANSFER}) {
        const auto [status, facility] = Ask<FacilityRequests::Callback<client_data::facilities::FacilityDataContainer>>(
            [type](auto callback) { FacilityRequests::RequestGetFacilityInMyTeam(type, std::move(callback)); });
        // EXPECT rather than ASSERT, so one failing facility does not keep the others from being
        // asked.
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(facility.Level(), 1);
    }
    const auto [recruitsStatus, recruits] =
        Ask<AcademyRequests::Callback<std::vector<client_data::facilities::AcademyRecruitDataContainer>>>(
            [](auto callback) { AcademyRequests::RequestGetRecruitableAvademyPlayersListByIndex(0, std::move(callback)); });
    EXPECT_TRUE(recruitsStatus.IsSuccess()) << recruitsStatus.ToString();
    EXPECT_EQ(recruits.size(), 3u);
    // The argument types are written out here, so world.Answer is called directly instead of
    // through Ask. The two balances have the same type, and only the request function tells them
    // apart.
    const auto [cashStatus, cash] = world.Answer<RequestStatus, std::int64_t>(
        [](auto callback) { UserRequests::RequestGetMyCash(std::move(callback)); });
    const auto [coinsStatus, coins] = world.Answer<RequestStatus, std::int64_t>(
        [](auto callback) { UserRequests::RequestGetMyCoins(std::move(callback)); });
    EXPECT_TRUE(cashStatus.IsSuccess() && coinsStatus.IsSuccess());
    EXPECT_EQ(cash, 25000);
    EXPECT_EQ(coins, 150);
}

// Checks the league from two sides: the table as the leaderboard request gives it, and the first
// fixture as the upcoming match request gives it.
TEST_F(SeededWorld, TheLeagueTableHasTheWholeGroupWithoutPointsAndTheFirstRoundsBotIsNext) {
    const auto [status, board] = Ask<league::LeagueRequests::LeaderboardCallback>(
        [](auto callback) { league::LeagueRequests::RequestGetMyLeagueLeaderboard(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_TRUE(board.Entries());
    EXPECT_EQ(board.Entries()->size(), 8u);
    // Becomes true once one entry carries the account's id and stays true after that. The table's
    // eight entries are therefore the account and seven others.
    bool mine = false;
    for (const auto& entry : *board.Entries()) {
        EXPECT_EQ(entry.Points(), 0);
        EXPECT_EQ(entry.PlayedGames(), 0);
        mine = mine || entry.UserGUID() == world.Account();
    }
    EXPECT_TRUE(mine);

    const auto [upcomingStatus, upcoming] = Ask<match::MatchRequests::UpcomingCallback>(
        [](auto callback) { match::MatchRequests::RequestGetUpcomingMatch(true, std::move(callback)); });
    ASSERT_TRUE(upcomingStatus.IsSuccess()) << upcomingStatus.ToString();
    // The match id is built from the account's id: for an account "ab12" it is "ab12-league-r01".
    // The seed's own account id left in it would fail here.
    EXPECT_EQ(upcoming.GUID(), world.Account() + "-league-r01");
    // The opponent's id is optional. With none, the empty text takes its place and fails the
    // prefix check with a readable message instead of throwing.
    EXPECT_THAT(upcoming.OpponentTeamGUID().value_or(""), ::testing::StartsWith("bot-team-"));
    EXPECT_TRUE(upcoming.ClientControlledStart());
}

// Four independent requests in one test. The lists come as pointers, so each is asserted to be
// non-null before its size is read; an ASSERT that fails ends the test and leaves the later
// requests unasked.
TEST_F(SeededWorld, FriendsTheGroupItsChatAndTheInboxArrive) {
    const auto [friendsStatus, friends] = Ask<social::requests::SocialRequests::FriendListCallback>(
        [](auto callback) { social::requests::SocialRequests::RequestGetFriendList(std::move(callback)); });
    ASSERT_TRUE(friendsStatus.IsSuccess()) << friendsStatus.ToString();
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->size(), 5u);
    const auto [groupStatus, group] = Ask<social::league_requests::SocialLeagueRequests::GroupCallback>(
        [](auto callback) { social::league_requests::SocialLeagueRequests::RequestGetCurrentGroup(std::move(callback)); });
    EXPECT_TRUE(groupStatus.IsSuccess()) << groupStatus.ToString();
    const auto [chatStatus, chat] = Ask<social::requests::SocialRequests::ChatCallback>(
        [](auto callback) { social::requests::SocialRequests::RequestGetSocialLeagueChat(std::move(callback)); });
    ASSERT_TRUE(chatStatus.IsSuccess()) << chatStatus.ToString();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->size(), 5u);
    const auto [inboxStatus, inbox] = Ask<InboxRequests::InboxMessagesCallback>(
        [](auto callback) { InboxRequests::RequestGetInboxMessages(std::move(callback)); });
    ASSERT_TRUE(inboxStatus.IsSuccess()) << inboxStatus.ToString();
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->size(), 2u);
}

// The order of the tickets is what counts here, so the test looks at the front one only. The size
// is asserted before that, because front() on an empty list is undefined.
TEST_F(SeededWorld, TheHomeTicketsShowTheFinishedScoutFirst) {
    using client_data::tickets::requests::TicketRequests;
    using TicketType = ::Enum::Services::Inbox::TicketType;
    const auto [status, tickets, snoozes, changed] = Ask<TicketRequests::TicketsCallback>(
        [](auto callback) { TicketRequests::RequestGetTickets(nullptr, std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_TRUE(tickets);
    // The seeded scout has finished: the heaviest ticket; the culling keeps more than one.
    ASSERT_GT(tickets->size(), 1u);
    EXPECT_EQ(tickets->front().Type(), TicketType::FINISHED_SCOUT);
}

// Sets a position filter, searches the market and checks that what comes back matches the filter.
TEST_F(SeededWorld, TheMarketSearchedForAPositionListsOnlyThatPositionInTheFiltersOrder) {
    using client_data::transfer::TransferFilterRequests;
    using client_data::transfer::TransferRequests;
    using Sided = ::Enum::Services::Player::SidedPlayingPosition;
    // The filter is set through functions that take no world, apart from the search itself.
    // Clearing first keeps a filter set earlier from narrowing this search.
    TransferFilterRequests::RequestClearFilters();
    TransferFilterRequests::RequestSetPlayingPosition(Sided::CENTER_BACK);
    const std::string me = world.Account();
    const auto [status, market] = Ask<TransferRequests::Callback<TransferRequests::MarketResult>>(
        [me](auto callback) { TransferRequests::RequestSearchTransferMarket(me, std::move(callback)); });
    // Cleared before the first ASSERT: a failing ASSERT returns from the test at once, and a clear
    // placed after it would be skipped, leaving the centre back filter set for later searches.
    TransferFilterRequests::RequestClearFilters();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_TRUE(market);
    ASSERT_TRUE(market->FilterResults());
    // The seed offers two centre backs.
    ASSERT_EQ(market->FilterResults()->size(), 2u);
    for (const auto& player : *market->FilterResults()) {
        ASSERT_TRUE(player.PlayerDetails().PlayingPositions());
        // Contains, not equality: a player may have several positions, and one that plays both
        // centre back and another position still belongs in the result.
        EXPECT_THAT(*player.PlayerDetails().PlayingPositions(), ::testing::Contains(Sided::CENTER_BACK));
    }
}

// Checks counts only: the shop's lists run through one table, while the inventory's lists are
// asked one by one because their callbacks carry different container types.
TEST_F(SeededWorld, TheShopAndTheInventoryHoldTheSeededItems) {
    using client_data::inventory::InventoryRequests;
    using client_data::shop::ShopRequests;
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the three shop requests take nothing but the
        // same callback type. A shop list with that signature can be added as one more row.
        void (*request)(ShopRequests::ItemsCallback);
        std::size_t items;
    };
    const Case cases[] = {
        {"packs", &ShopRequests::RequestGetPacks, 2},
        {"deals", &ShopRequests::RequestGetDeals, 1},
        {"offers", &ShopRequests::RequestGetOffers, 1},
    };
    for (const Case& c : cases) {
        // Adds the row's name to each failure inside the loop, which would otherwise show the same
        // line for packs, deals and offers.
        SCOPED_TRACE(c.what);
        const auto [status, items] = Ask<ShopRequests::ItemsCallback>([&c](auto callback) { c.request(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(items.size(), c.items);
    }
    const auto [packsStatus, packs] = Ask<InventoryRequests::ListCallback<client_data::inventory::CardPackDataContainer>>(
        [](auto callback) { InventoryRequests::RequestGetCardPacks(std::move(callback)); });
    EXPECT_TRUE(packsStatus.IsSuccess()) << packsStatus.ToString();
    EXPECT_EQ(packs.size(), 2u);
    const auto [cardsStatus, cards] = Ask<InventoryRequests::ListCallback<client_data::inventory::MatchCardDataContainer>>(
        [](auto callback) { InventoryRequests::RequestGetMatchCards(std::move(callback)); });
    EXPECT_TRUE(cardsStatus.IsSuccess()) << cardsStatus.ToString();
    EXPECT_EQ(cards.size(), 3u);
}

// A team whose display name differs from its unique name must be renamed,
// and the rename popup opens over every screen until it is: a new account's
// team is named once, so it is not asked.
TEST_F(SeededWorld, ANewAccountsClubNeedsNoRename) {
    using client_data::team::requests::TeamRequests;
    const auto [status, required] = world.Answer<RequestStatus, bool>(
        [](auto callback) { TeamRequests::RequestIsRenameRequiredAsync(std::move(callback)); });
    // Asserted before the flag is looked at: after a failed request, a false flag would say
    // nothing about the account.
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_FALSE(required);
}

TEST_F(SeededWorld, TodaysMissionsArrive) {
    using client_data::rewards::requests::RewardRequests;
    const auto [status, sets] = Ask<RewardRequests::MissionsCallback>(
        [](auto callback) { RewardRequests::RequestGetCurrentMissions(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(sets.size(), 1u);
}

// The home screen reads it at each refresh: a missing one is a failure there.
TEST_F(SeededWorld, TheSeasonPassRunsWithNothingEarnedOrBought) {
    using client_data::rewards::requests::SeasonPassRequests;
    const auto [status, pass] = Ask<SeasonPassRequests::SeasonPassCallback>(
        [](auto callback) { SeasonPassRequests::RequestGetSeasonPass(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // The two ids differ in kind: the track is the account's own, "ab12-season-pass" for an
    // account "ab12", while the definition keeps a fixed id that does not depend on the account.
    EXPECT_EQ(pass.Track().TrackIdentifier(), world.Account() + "-season-pass");
    EXPECT_EQ(pass.Track().DefinitionIdentifier(), "season-pass-1");
    EXPECT_FALSE(pass.Track().BoughtPass());
    // A lower bound and not an exact time, because the end is moved with the account's creation
    // and the clock goes on until this line.
    EXPECT_GT(pass.Track().ExpirationTime(), platform::time::DateTime::UtcNow() + platform::time::TimeSpan::FromDays(20));
}

TEST_F(SeededWorld, TheCupAndTheBlitzAreAmongTheChallenges) {
    using client_data::challenge::requests::ChallengeRequests;
    const auto [status, challenges] = Ask<ChallengeRequests::InfoArrayCallback>(
        [](auto callback) { ChallengeRequests::RequestGetChallenges(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_TRUE(challenges);
    // At least two, so further challenges can be added to the seed without changing this test.
    EXPECT_GE(challenges->size(), 2u);
}

// A second device account, created as the client creates one.
std::string CreateAccount(LocalService& service) {
    // Goes straight to the service's dispatcher and not through the client's request functions.
    // Only the method and target are set; the request names no account, since the id is made by
    // the service.
    http_serving::Request creation;
    creation.method = "POST";
    creation.target = "/api/gameaccount/creategameaccount";
    const calls::Answer answer = service.Dispatcher().Dispatch(creation);
    // EXPECT, because ASSERT returns without a value and so does not compile in a function that
    // returns a string. Failure is reported by an empty id instead, which the caller asserts
    // against.
    EXPECT_EQ(answer.status, 200);
    const auto envelope = world::kMessageClass<::Message::Services::GameAccount::GameAccountTokensResponse>.read(answer.body);
    // A creation answers with exactly one record. An unreadable body or another count gives the
    // empty id, as does a record without an id below.
    if (!envelope || envelope->content.size() != 1) return {};
    return world::IdOf(*envelope->content[0]).value_or("");
}

// Runs the same checks on the fixture's account and on a second one, reading the store directly
// instead of asking through the client.
TEST_F(SeededWorld, TwoAccountsGetWorldsOfTheSameShapeMovedToTheirCreation) {
    const std::string other = CreateAccount(world.Service());
    ASSERT_FALSE(other.empty());
    ASSERT_NE(other, world.Account());
    using Auction = ::Message::Services::Club::PlayerTransferAuctionResponse;
    using Player = ::Message::Services::Player::PlayerResponse;
    for (const std::string& account : {world.Account(), other}) {
        SCOPED_TRACE(account);
        // The transaction holds the account's world as a lock and is let go at the end of each
        // pass. It must be gone before the first account's world is begun again after the loop.
        auto records = world.Service().Store().Begin(account);
        ASSERT_TRUE(records);
        // The seed's auction that ends two days after its base time.
        const auto auction = std::dynamic_pointer_cast<Auction>(records->Find(Auction::Desc(), "auction-06"));
        ASSERT_TRUE(auction);
        // Measured from each account's own creation: a world created on the 10th at 12:00 has the
        // auction end on the 12th at 12:00. Seed times copied unmoved would fail.
        EXPECT_EQ(auction->EndTime, records->Created() + platform::time::TimeSpan::FromDays(2));
        EXPECT_EQ(records->OwnedBy(Player::Desc(), account).size(), 23u);
        // Together with the count above, this shows that the players were given to the new
        // account, with none left under the seed's id.
        EXPECT_TRUE(records->OwnedBy(Player::Desc(), world::SEED_ACCOUNT).empty());
    }
    // Nothing of one is in the other.
    auto mine = world.Service().Store().Begin(world.Account());
    EXPECT_TRUE(mine->OwnedBy(Player::Desc(), other).empty());
}

}  // namespace
}  // namespace tools::local_service
