// The squad's rules through the client's own requests on a seeded local world.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "client_data/formation/formation_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/tactics.h"
#include "network/messages/team/team_requests.h"
#include "network/messages/team/team_response.h"
#include "network/rules/positions/player_utils.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::formation::FormationRequests;
using client_data::team::requests::TeamTacticsRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamResponse;
using FormationSlot = ::Enum::Services::Player::FormationSlot;

class SquadRules : public ::testing::Test {
protected:
    // The stored players of `owner`, by id.
    std::map<std::string, std::shared_ptr<PlayerResponse>> Players(const std::string& owner) {
        std::map<std::string, std::shared_ptr<PlayerResponse>> players;
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), owner))
        {
            auto player = std::static_pointer_cast<PlayerResponse>(record);
            players[*player->Identifier] = player;
        }
        return players;
    }
    std::shared_ptr<TeamResponse> Team() {
        return std::dynamic_pointer_cast<TeamResponse>(
            world.Service().Store().Begin(world.Account())->Find(TeamResponse::Desc(), world.Account()));
    }
    RequestStatus Swap(const std::string& a, FormationSlot slotA, const std::string& b, FormationSlot slotB) {
        auto [status] = world.Answer<RequestStatus>([=](auto callback) {
            FormationRequests::RequestSwapTeamFormationSlots(std::move(callback), a, slotA, b, slotB);
        });
        return status;
    }
    // Two players of the account on the pitch.
    std::pair<std::shared_ptr<PlayerResponse>, std::shared_ptr<PlayerResponse>> TwoOnThePitch() {
        std::vector<std::shared_ptr<PlayerResponse>> on;
        for (auto& [id, player] : Players(world.Account())) {
            if (player->FormationSlot != FormationSlot::NONE && player->FormationSlot != FormationSlot::BENCH)
                on.push_back(player);
        }
        EXPECT_GE(on.size(), 2u);
        return {on.at(0), on.at(1)};
    }

    // The status of a request sent to the service as from any client of the
    // account: the HTTP status, or the service's own code above 600.
    int Send(const std::string& method, const std::string& target, std::string body = "") {
        return test_kit::local_service::SendDirect(world, method, target, std::move(body));
    }
    template <class Request>
    static std::string Body(std::shared_ptr<Request> request) {
        return test_kit::local_service::BodyOf(std::move(request));
    }

    test_kit::local_service::LocalWorld world;
};

TEST_F(SquadRules, TwoSlotsSwapAndStaySwappedAfterARestart) {
    // The squad's players are in the client's cache once the squad was read.
    auto [status] = world.Answer<RequestStatus>(
        [](auto callback) { FormationRequests::RequestAutoPickTeamLineup(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    const auto [a, b] = TwoOnThePitch();
    const FormationSlot slotA = a->FormationSlot, slotB = b->FormationSlot;
    ASSERT_TRUE(Swap(*a->Identifier, slotA, *b->Identifier, slotB).IsSuccess());
    world.Restart();
    auto players = Players(world.Account());
    EXPECT_EQ(players.at(*a->Identifier)->FormationSlot, slotB);
    EXPECT_EQ(players.at(*b->Identifier)->FormationSlot, slotA);
}

// The client sends only players it has cached, so the request goes to the
// service as it would arrive from another client.
TEST_F(SquadRules, APlayerOfAnotherTeamIsRefused) {
    const auto [a, b] = TwoOnThePitch();
    const auto others = Players("bot-team-01");
    ASSERT_FALSE(others.empty());
    using Change = ::Message::Services::Player::PlayerFormationChangeRequest;
    const auto move = [](const std::string& id, FormationSlot slot) {
        auto change = std::make_shared<Change::PlayerFormationSlotChange>();
        change->Identifier = id;
        change->Slot = slot;
        return change;
    };
    auto request = std::make_shared<Change>();
    request->Identifier = world.Account();
    request->FormationSlotChanges = std::make_shared<std::vector<std::shared_ptr<Change::PlayerFormationSlotChange>>>(
        std::vector{move(*a->Identifier, b->FormationSlot), move(others.begin()->first, a->FormationSlot)});
    EXPECT_EQ(Send("PATCH", "/api/player/changeformation", Body(request)), 403);
    EXPECT_EQ(Players(world.Account()).at(*a->Identifier)->FormationSlot, a->FormationSlot);
    EXPECT_EQ(Players("bot-team-01").begin()->second->FormationSlot, others.begin()->second->FormationSlot);
}

TEST_F(SquadRules, TheAutomaticLineUpFillsTheFormationAndTheTacticIsKept) {
    auto [status] = world.Answer<RequestStatus>(
        [](auto callback) { FormationRequests::RequestAutoPickTeamLineup(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    const auto team = Team();
    const auto formation = static_cast<::Enum::Services::Team::TeamFormation>(team->Tactics->GenericTactics->at(0)->Current);
    std::multiset<FormationSlot> held;
    for (auto& [id, player] : Players(world.Account())) held.insert(player->FormationSlot);
    for (FormationSlot slot : network::rules::PlayerUtils::GetFormationSlots(formation))
        EXPECT_EQ(held.count(slot), 1u) << static_cast<int>(slot);

    auto [set] = world.Answer<RequestStatus>([](auto callback) {
        TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::TacticsType::MENTALITY, 2, std::move(callback));
    });
    ASSERT_TRUE(set.IsSuccess()) << set.ToString();
    EXPECT_EQ(Team()->Tactics->GenericTactics->at(1)->Current, 2u);
}

// The client claims a rise only above what was claimed: the first claim
// records the team's average; the service refuses a claim above it.
TEST_F(SquadRules, AnAverageSkillIsClaimedOnceAndNeverAboveTheTeams) {
    auto [status, rewarded] = world.Answer<RequestStatus, bool>(
        [](auto callback) { client_data::team::requests::TeamRequests::RequestTryClaimTeamAverageSkillUp(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_FALSE(rewarded);  // nothing was claimed before
    const std::int32_t average = Team()->ClaimedSkillAverage;
    ASSERT_GT(average, 0);
    const std::string claim = "/api/team/claimaverageskillup/" + world.Account() + "?averageskill=";
    struct Case {
        std::string target;
        int status;
    };
    for (const Case& c : {Case{claim + std::to_string(average), 604}, Case{claim + std::to_string(average - 1), 604},
                          Case{claim + std::to_string(average + 1), 403},
                          Case{"/api/team/claimaverageskillup/bot-team-01?averageskill=99", 403}})
        EXPECT_EQ(Send("POST", c.target), c.status) << c.target;
    EXPECT_EQ(Team()->ClaimedSkillAverage, average);
}

TEST_F(SquadRules, TheDesiredMatchCardsAreKeptUpToThree) {
    using ::Message::Services::Team::MatchCardDescription;
    using ::Message::Services::Team::MatchCardSelectionSetRequest;
    const auto selection = [](const std::string& team, int cards) {
        auto request = std::make_shared<MatchCardSelectionSetRequest>();
        request->Identifier = team;
        request->CardData = std::make_shared<std::vector<std::shared_ptr<MatchCardDescription>>>();
        for (int n = 0; n < cards; ++n) {
            auto card = std::make_shared<MatchCardDescription>();
            card->CardType = static_cast<::Enum::Services::InventoryItem::MatchCardType>(100 + n);
            request->CardData->push_back(card);
        }
        return Body(request);
    };
    EXPECT_EQ(Send("POST", "/api/team/setmatchcardselection", selection(world.Account(), 2)), 200);
    EXPECT_EQ(Send("POST", "/api/team/setmatchcardselection", selection(world.Account(), 4)), 400);
    EXPECT_EQ(Send("POST", "/api/team/setmatchcardselection", selection("bot-team-01", 1)), 403);
    ASSERT_TRUE(Team()->DesiredMatchCards);
    EXPECT_EQ(Team()->DesiredMatchCards->size(), 2u);
}

TEST_F(SquadRules, AnAliasOfATeamIsAddedThenReplaced) {
    using ::Message::Services::Team::TeamAlias;
    using ::Message::Services::Team::TeamAliasCollectionResponse;
    const auto alias = [](const std::string& user, const std::string& name) {
        auto request = std::make_shared<::Message::Services::Team::TeamAliasSetRequest>();
        request->UserId = user;
        request->Alias = std::make_shared<TeamAlias>();
        request->Alias->TeamId = "bot-team-01";
        request->Alias->TeamNameAlias = true;
        request->Alias->TeamName = name;
        return Body(request);
    };
    EXPECT_EQ(Send("POST", "/api/team/setteamalias", alias(world.Account(), "Rivals")), 200);
    EXPECT_EQ(Send("POST", "/api/team/setteamalias", alias(world.Account(), "Old Rivals")), 200);
    EXPECT_EQ(Send("POST", "/api/team/setteamalias", alias("bot-team-01", "Us")), 403);
    const auto collection = std::dynamic_pointer_cast<TeamAliasCollectionResponse>(
        world.Service().Store().Begin(world.Account())->Find(TeamAliasCollectionResponse::Desc(), world.Account()));
    ASSERT_TRUE(collection && collection->Aliases);
    ASSERT_EQ(collection->Aliases->size(), 1u);
    EXPECT_EQ(collection->Aliases->front()->TeamName, "Old Rivals");
}

}  // namespace
}  // namespace tools::local_service::rules
