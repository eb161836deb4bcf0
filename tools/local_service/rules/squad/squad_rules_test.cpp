// The squad's rules through the client's own requests on a seeded local world.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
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
#include "testing/local_service/seeded_players.h"

namespace tools::local_service::rules {
namespace {

using test_kit::local_service::SeededPlayer;

using client_data::formation::FormationRequests;
using client_data::team::requests::TeamTacticsRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamResponse;
using FormationSlot = ::Enum::Services::Player::FormationSlot;

// Gives the tests a fresh seeded world and two ways in: world.Answer goes through the client's
// requests, while Send goes to the service with a method, a path and a body. Players and Team read
// back what is stored through a new Begin at every call, so the tests can hold a result from
// before a request against one from after it.
class SquadRules : public ::testing::Test {
protected:
    // The stored players of `owner`, by id.
    std::map<std::string, std::shared_ptr<PlayerResponse>> Players(const std::string& owner) {
        std::map<std::string, std::shared_ptr<PlayerResponse>> players;
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), owner))
        {
            // The static cast holds because OwnedBy was asked for records of this type.
            auto player = std::static_pointer_cast<PlayerResponse>(record);
            players[*player->Identifier] = player;
        }
        return players;
    }
    std::shared_ptr<TeamResponse> Team() {
        // The team is filed under the account's id, the same key by which the rules look it up.
        return std::dynamic_pointer_cast<TeamResponse>(
            world.Service().Store().Begin(world.Account())->Find(TeamResponse::Desc(), world.Account()));
    }
    RequestStatus Swap(const std::string& a, FormationSlot slotA, const std::string& b, FormationSlot slotB) {
        // The ids and slots are captured by value, so the request works on its own copies.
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
        // A shortfall is recorded here, and at() then throws, so the test ends rather than reading
        // past the list.
        EXPECT_GE(on.size(), 2u);
        return {on.at(0), on.at(1)};
    }

    // The status of a request sent to the service as from any client of the
    // account: the HTTP status, or the service's own code above 600.
    int Send(const std::string& method, const std::string& target, std::string body = "") {
        // The empty default body serves requests that carry everything in their path and query,
        // such as the claim of an average.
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
    // Read after the automatic line-up, which may have moved players.
    const auto [a, b] = TwoOnThePitch();
    // Kept as plain values from before the swap; the checks at the end expect them crossed.
    const FormationSlot slotA = a->FormationSlot, slotB = b->FormationSlot;
    ASSERT_TRUE(Swap(*a->Identifier, slotA, *b->Identifier, slotB).IsSuccess());
    // The slots are read again after the restart, so the swap has to be part of what survives one.
    world.Restart();
    auto players = Players(world.Account());
    EXPECT_EQ(players.at(*a->Identifier)->FormationSlot, slotB);
    EXPECT_EQ(players.at(*b->Identifier)->FormationSlot, slotA);
}

// The client sends only players it has cached, so the request goes to the
// service as it would arrive from another client.
TEST_F(SquadRules, APlayerOfAnotherTeamIsRefused) {
    const auto [a, b] = TwoOnThePitch();
    // The first of these players serves as the outsider.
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
    // The valid move stands first and the foreign one second, so the refusal comes when the first
    // has already been applied to the handler's records. Checking both teams afterwards shows that
    // none of it was stored.
    request->FormationSlotChanges = std::make_shared<std::vector<std::shared_ptr<Change::PlayerFormationSlotChange>>>(
        std::vector{move(*a->Identifier, b->FormationSlot), move(others.begin()->first, a->FormationSlot)});
    EXPECT_EQ(Send("PATCH", "/api/player/changeformation", Body(request)), 403);
    EXPECT_EQ(Players(world.Account()).at(*a->Identifier)->FormationSlot, a->FormationSlot);
    // Both maps are sorted by id, so begin() names the same player in the old and the new read.
    EXPECT_EQ(Players("bot-team-01").begin()->second->FormationSlot, others.begin()->second->FormationSlot);
}

TEST_F(SquadRules, TheAutomaticLineUpFillsTheFormationAndTheTacticIsKept) {
    auto [status] = world.Answer<RequestStatus>(
        [](auto callback) { FormationRequests::RequestAutoPickTeamLineup(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    const auto team = Team();
    // Index 0 is read as the formation and index 1 further down as the mentality, so the test
    // leans on the seeded order of the settings; the rule itself searches by type.
    const auto formation = static_cast<::Enum::Services::Team::TeamFormation>(team->Tactics->GenericTactics->at(0)->Current);
    // A multiset keeps repeats, so count tells an empty slot (0) and a doubled one (2) from the
    // wanted 1.
    std::multiset<FormationSlot> held;
    for (auto& [id, player] : Players(world.Account())) held.insert(player->FormationSlot);
    for (FormationSlot slot : network::rules::PlayerUtils::GetFormationSlots(formation))
        EXPECT_EQ(held.count(slot), 1u) << static_cast<int>(slot);

    auto [set] = world.Answer<RequestStatus>([](auto callback) {
        // Needs a MENTALITY setting that the team has and that is unlocked, since the rule answers
        // 403 otherwise.
        TeamTacticsRequests::RequestSetTeamTactic(::Enum::Services::Team::TacticsType::MENTALITY, 2, std::move(callback));
    });
    ASSERT_TRUE(set.IsSuccess()) << set.ToString();
    EXPECT_EQ(Team()->Tactics->GenericTactics->at(1)->Current, 2u);
}

// Formation changes as any client could send them: slot swaps and moves to
// and from the bench; a pitch slot held twice (400) or a player not of the
// squad (403) changes nobody.
TEST_F(SquadRules, AFormationChangeKeepsOnePlayerASlot) {
    using Change = ::Message::Services::Player::PlayerFormationChangeRequest;
    const auto id = [](int n) { return SeededPlayer("local-user", n); };
    // The seeded line-up: p01 to p11 on the pitch, p12 to p18 on the bench, the others out.
    const std::string a = id(1), b = id(2), benched = id(12), out = id(19);
    // This read of the seeded squad has two uses: it resets the store before each row, and it is
    // the base of the expected slots.
    const auto before = Players(world.Account());
    const FormationSlot slotA = before.at(a)->FormationSlot, slotB = before.at(b)->FormationSlot;
    // These four checks tie the row descriptions to the seed: if the seeded line-up changes, the
    // test stops here and not in some row that no longer means what it says.
    ASSERT_NE(slotA, FormationSlot::BENCH);
    ASSERT_NE(slotB, FormationSlot::BENCH);
    ASSERT_EQ(before.at(benched)->FormationSlot, FormationSlot::BENCH);
    ASSERT_EQ(before.at(out)->FormationSlot, FormationSlot::NONE);
    using Moves = std::vector<std::pair<std::string, FormationSlot>>;
    // The three accepted rows list their end slots in after; the four refused ones leave it empty,
    // so the seeded slots are expected back. The row onto a kept slot fails because b still holds
    // slotB; two onto one slot would put three players there, a, b and the bench player.
    const struct {
        const char* what;
        Moves moves;
        int status;
        Moves after;  // the slots the squad ends with, when the change is taken
    } rows[] = {
        {"two starters swap", {{a, slotB}, {b, slotA}}, 200, {{a, slotB}, {b, slotA}}},
        {"a bench player in, the starter to the bench", {{benched, slotA}, {a, FormationSlot::BENCH}}, 200,
         {{benched, slotA}, {a, FormationSlot::BENCH}}},
        {"a player from out of the squad onto the bench", {{out, FormationSlot::BENCH}}, 200, {{out, FormationSlot::BENCH}}},
        {"onto a slot another keeps", {{out, slotB}}, 400, {}},
        {"two onto one slot", {{a, slotB}, {benched, slotB}}, 400, {}},
        {"a player the squad does not have", {{"no-such-player", slotA}, {a, FormationSlot::BENCH}}, 403, {}},
        {"another team's player", {{SeededPlayer("bot-team-01", 1), slotA}, {a, FormationSlot::BENCH}}, 403, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from the seeded line-up.
        test_kit::local_service::Change(world, [&](world::Transaction& stored) {
            // Puts the whole squad back, so a row that was accepted has no effect on the next.
            for (const auto& [player, record] : before) stored.Put(*record);
        });
        auto request = std::make_shared<Change>();
        request->Identifier = world.Account();
        request->FormationSlotChanges = std::make_shared<std::vector<std::shared_ptr<Change::PlayerFormationSlotChange>>>();
        for (const auto& [player, slot] : row.moves) {
            auto change = std::make_shared<Change::PlayerFormationSlotChange>();
            change->Identifier = player;
            change->Slot = slot;
            request->FormationSlotChanges->push_back(change);
        }
        EXPECT_EQ(Send("PATCH", "/api/player/changeformation", Body(request)), row.status);
        const auto players = Players(world.Account());
        std::map<std::string, FormationSlot> expected;
        // Begins with the seeded slots, and the next line lays the row's after over them. In the
        // swap row a and b get each other's slot while everyone else must stay put, so a stray
        // change shows up too.
        for (const auto& [player, record] : before) expected[player] = record->FormationSlot;
        for (const auto& [player, slot] : row.after) expected[player] = slot;
        std::multiset<FormationSlot> held;
        for (const auto& [player, record] : players) {
            // at() throws for a player who was not in the seeded squad, which fails the test as
            // well.
            EXPECT_EQ(record->FormationSlot, expected.at(player)) << player;
            if (record->FormationSlot != FormationSlot::NONE && record->FormationSlot != FormationSlot::BENCH)
                held.insert(record->FormationSlot);
        }
        // Checks the rule itself, apart from the expected table. NONE and BENCH were kept out of
        // held because they may repeat.
        for (const FormationSlot slot : held) EXPECT_EQ(held.count(slot), 1u) << static_cast<int>(slot);
    }
}

// The automatic line-up's picks on squads changed behind the client's back,
// each row on a world of its own. The seeded line-up: p01 to p11 on the
// pitch, p12 to p18 on the bench, p19 to p23 out; p19 plays where p08 and p09
// do, p18 and p23 where p01 does.
TEST(AutomaticLineUp, PlacesTheBestAndKeepsTheBench) {
    using Transaction = world::Transaction;
    using Players = std::map<std::string, std::shared_ptr<PlayerResponse>>;
    // Reads the account's players from the store by id. The world is a parameter because every row
    // builds its own.
    const auto all = [](test_kit::local_service::LocalWorld& world) {
        Players players;
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account()))
            players[*std::static_pointer_cast<PlayerResponse>(record)->Identifier] = std::static_pointer_cast<PlayerResponse>(record);
        return players;
    };
    // Gives all of a player's skills one value, so no skill stands out, whichever of them a slot
    // weighs. Maximum follows: rated(99) sets both Value and Maximum to 99.
    const auto rated = [](double value) {
        return [value](PlayerResponse& player) {
            for (const auto& skill : *player.Skills) {
                skill->Value = value;
                skill->Maximum = static_cast<std::int32_t>(value);
            }
        };
    };
    // The lists may overlap: in the second row p01 must be on no slot of the formation and, more
    // narrowly, on NONE rather than on the bench.
    const struct {
        const char* what;
        // Each edit by the player's number.
        std::vector<std::pair<int, std::function<void(PlayerResponse&)>>> edits;
        std::vector<int> removed;
        std::vector<int> picked;    // in a slot of the formation after the pick
        std::vector<int> dropped;   // on no slot of it
        std::vector<int> out;       // off the match squad: the bench's places go to better ones
        // Replaces the checks of the other rows: with p11 to p23 removed ten players remain, p01
        // to p10, and their slots must equal those from before the pick.
        bool nobodyMoves;
    } rows[] = {
        {"a reserve better than all takes a place", {{19, rated(99)}}, {}, {19}, {}, {}, false},
        {"a starter worse than all loses his", {{1, rated(1)}}, {}, {}, {1}, {1}, false},
        {"ten players for eleven slots: nobody moves", {}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, {}, {}, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Built inside the loop, so that the edits and removals of one row don't reach the next.
        test_kit::local_service::LocalWorld world;
        const auto id = [](int n) { return SeededPlayer("local-user", n); };
        test_kit::local_service::Change(world, [&](Transaction& stored) {
            for (const auto& [n, edit] : row.edits) {
                auto player = std::dynamic_pointer_cast<PlayerResponse>(stored.Find(PlayerResponse::Desc(), id(n)));
                // A failed ASSERT returns from the lambda and not from the test, but the failure
                // is still recorded.
                ASSERT_TRUE(player);
                edit(*player);
                stored.Put(*player);
            }
            for (const int n : row.removed) stored.Remove(PlayerResponse::Desc(), id(n));
        });
        // Taken after the edits and before the pick, so it holds the slots the rule starts from.
        const Players before = all(world);
        std::size_t bench = 0;
        // Adds 1 for a bench player and 0 for any other. The first two rows give 7, p12 to p18;
        // the last has removed those players and gives 0.
        for (const auto& [player, record] : before) bench += record->FormationSlot == FormationSlot::BENCH;

        auto [status] = world.Answer<RequestStatus>(
            [](auto callback) { FormationRequests::RequestAutoPickTeamLineup(std::move(callback)); });
        // The pick has to answer success in the last row as well, although nobody moves there.
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        const Players after = all(world);
        // The pick changes slots and not the membership of the squad, so the number of players has
        // to hold.
        ASSERT_EQ(after.size(), before.size());
        if (row.nobodyMoves) {
            for (const auto& [player, record] : after) EXPECT_EQ(record->FormationSlot, before.at(player)->FormationSlot) << player;
            // The checks below ask for a full formation, which ten players can't give.
            continue;
        }
        const auto team = std::dynamic_pointer_cast<TeamResponse>(
            world.Service().Store().Begin(world.Account())->Find(TeamResponse::Desc(), world.Account()));
        const auto formation = static_cast<::Enum::Services::Team::TeamFormation>(team->Tactics->GenericTactics->at(0)->Current);
        const auto slots = network::rules::PlayerUtils::GetFormationSlots(formation);
        const auto inFormation = [&](FormationSlot slot) { return std::find(slots.begin(), slots.end(), slot) != slots.end(); };
        std::multiset<FormationSlot> held;
        std::size_t benched = 0;
        for (const auto& [player, record] : after) {
            // Takes in the bench and NONE too; that does not disturb the count below, which asks
            // just for the formation's slots.
            held.insert(record->FormationSlot);
            if (record->FormationSlot == FormationSlot::BENCH) {
                ++benched;
            } else if (!inFormation(record->FormationSlot)) {
                // After a pick a player is in a slot of the formation, on the bench or on NONE; a
                // pitch slot that belongs to some other formation fails here.
                EXPECT_EQ(record->FormationSlot, FormationSlot::NONE) << player << " is left off the match squad";
            }
            // A bench player who gets no place keeps the bench.
            if (before.at(player)->FormationSlot == FormationSlot::BENCH && !inFormation(record->FormationSlot)) {
                EXPECT_EQ(record->FormationSlot, FormationSlot::BENCH) << player;
            }
        }
        // Exactly one holder a slot: 0 would be a hole in the line-up and 2 a clash.
        for (const FormationSlot slot : slots) EXPECT_EQ(held.count(slot), 1u) << static_cast<int>(slot);
        // A place gained or lost by the bench shows here: from 7 before the pick there must be 7
        // after it, whoever moved up.
        EXPECT_EQ(benched, bench) << "the bench keeps its size";
        for (const int n : row.picked) EXPECT_TRUE(inFormation(after.at(id(n))->FormationSlot)) << id(n);
        for (const int n : row.dropped) EXPECT_FALSE(inFormation(after.at(id(n))->FormationSlot)) << id(n);
        // Stricter than the check on dropped, which a place on the bench would satisfy.
        for (const int n : row.out) EXPECT_EQ(after.at(id(n))->FormationSlot, FormationSlot::NONE) << id(n);
    }
}

// The client claims a rise only above what was claimed: the first claim
// records the team's average; the service refuses a claim above it.
TEST_F(SquadRules, AnAverageSkillIsClaimedOnceAndNeverAboveTheTeams) {
    auto [status, rewarded] = world.Answer<RequestStatus, bool>(
        [](auto callback) { client_data::team::requests::TeamRequests::RequestTryClaimTeamAverageSkillUp(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_FALSE(rewarded);  // nothing was claimed before
    const std::int32_t average = Team()->ClaimedSkillAverage;
    // A positive average shows that the first claim was recorded, and it keeps the claim of
    // average - 1 below from being negative.
    ASSERT_GT(average, 0);
    // The claim travels in the query, from which the rule reads it as the option averageskill.
    const std::string claim = "/api/team/claimaverageskillup/" + world.Account() + "?averageskill=";
    struct Case {
        std::string target;
        int status;
    };
    // With 70 recorded, claims of 70 and 69 must answer 604 and one of 71 must answer 403. The
    // last target names another account's team, so it is refused on ownership before its 99 is
    // compared with anything.
    for (const Case& c : {Case{claim + std::to_string(average), 604}, Case{claim + std::to_string(average - 1), 604},
                          Case{claim + std::to_string(average + 1), 403},
                          Case{"/api/team/claimaverageskillup/bot-team-01?averageskill=99", 403}})
        EXPECT_EQ(Send("POST", c.target), c.status) << c.target;
    // None of the four requests may have moved the recorded claim.
    EXPECT_EQ(Team()->ClaimedSkillAverage, average);
}

TEST_F(SquadRules, TheDesiredMatchCardsAreKeptUpToThree) {
    using ::Message::Services::Team::MatchCardDescription;
    using ::Message::Services::Team::MatchCardSelectionSetRequest;
    // Takes the team and the number of cards separately, so that the limit and the ownership can
    // each be broken alone.
    const auto selection = [](const std::string& team, int cards) {
        auto request = std::make_shared<MatchCardSelectionSetRequest>();
        request->Identifier = team;
        request->CardData = std::make_shared<std::vector<std::shared_ptr<MatchCardDescription>>>();
        for (int n = 0; n < cards; ++n) {
            auto card = std::make_shared<MatchCardDescription>();
            // The type differs from card to card: 100 and 101 for a selection of two.
            card->CardType = static_cast<::Enum::Services::InventoryItem::MatchCardType>(100 + n);
            request->CardData->push_back(card);
        }
        return Body(request);
    };
    // The accepted selection is sent first, so the final size of 2 also shows that the refused
    // four did not replace it.
    EXPECT_EQ(Send("POST", "/api/team/setmatchcardselection", selection(world.Account(), 2)), 200);
    EXPECT_EQ(Send("POST", "/api/team/setmatchcardselection", selection(world.Account(), 4)), 400);
    EXPECT_EQ(Send("POST", "/api/team/setmatchcardselection", selection("bot-team-01", 1)), 403);
    ASSERT_TRUE(Team()->DesiredMatchCards);
    EXPECT_EQ(Team()->DesiredMatchCards->size(), 2u);
}

TEST_F(SquadRules, AnAliasOfATeamIsAddedThenReplaced) {
    using ::Message::Services::Team::TeamAlias;
    using ::Message::Services::Team::TeamAliasCollectionResponse;
    // The aliased team is fixed, so two requests by one user concern the same entry, and TeamName
    // tells them apart.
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
    // The user named in the body is not the account that sends it, so the rule refuses before it
    // looks for a collection.
    EXPECT_EQ(Send("POST", "/api/team/setteamalias", alias("bot-team-01", "Us")), 403);
    // The collection is filed under the account's id and not under that of the aliased team.
    const auto collection = std::dynamic_pointer_cast<TeamAliasCollectionResponse>(
        world.Service().Store().Begin(world.Account())->Find(TeamAliasCollectionResponse::Desc(), world.Account()));
    // An assertion and not an expectation, because the lines below dereference both pointers.
    ASSERT_TRUE(collection && collection->Aliases);
    // One entry after two accepted requests shows that the second took the place of the first, and
    // the name shows which of them stayed.
    ASSERT_EQ(collection->Aliases->size(), 1u);
    EXPECT_EQ(collection->Aliases->front()->TeamName, "Old Rivals");
}

}  // namespace
}  // namespace tools::local_service::rules
