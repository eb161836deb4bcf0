// The line-up requests end to end: on the headless loop, through the request
// frame, against the loopback team and player services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/formation/formation_fixture.h"
#include "client_data/formation/formation_requests.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/translation_document.h"
#include "network/config/player/player_document.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/config_routing.h"
#include "testing/client_data/headless_loop.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/translation_map.h"

namespace client_data::formation::test {
namespace {

using test_kit::client_data::AnswerOf;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::CHANGE_FORMATION_PATH;
using ::testing::HasSubstr;
using R = FormationRequests;
using Slot = ::Enum::Services::Player::FormationSlot;
using Role = ::Enum::Services::Player::SpecialFormationSlot;
using Nationality = ::Enum::Services::Player::Nationality;

// Sends line-up requests on the headless loop and checks the status each callback receives, the
// bodies that reached the loopback service and the players left in the cache. The helpers turn a
// callback request into a plain return value through AnswerOf, so most tests read as straight
// calls; the logout test calls the request directly because it must act before the answer. Routes
// and cached players are set up before the request that needs them. SpecialPlayerTest builds on
// the same fixture and adds the configuration documents that the role search waits for.
class FormationRequestsTest : public FormationTest {
protected:
    int Swap(R::PlayerId player1, Slot slot1, R::PlayerId player2, Slot slot2) {
        const auto [status] = AnswerOf<RequestStatus>(loop, [&](R::StatusCallback callback) {
            R::RequestSwapTeamFormationSlots(callback, player1, slot1, player2, slot2);
        });
        return static_cast<int>(status.Code());
    }
    int SetRole(std::string player, Role role) {
        const auto [status] = AnswerOf<RequestStatus>(
            loop, [&](R::StatusCallback callback) { R::RequestSetSpecialTeamFormationSlot(callback, player, role); });
        return static_cast<int>(status.Code());
    }
    // The start of a change as the request writes it.
    static std::string Change(const std::string& id, Slot slot) {
        // Stops right after the slot number, so whatever the request writes next in the object
        // does not matter: id "u" and slot 110 give {"id":"u","slot":110 without a closing brace.
        return "{\"id\":\"" + id + "\",\"slot\":" + std::to_string(static_cast<int>(slot));
    }
    // How often `text` stands in `body`.
    static std::size_t Count(const std::string& body, const std::string& text) {
        std::size_t count = 0;
        // Moves on by one character after a hit, not by the length of the text, so overlapping
        // hits count too: "aa" stands twice in "aaa".
        for (auto at = body.find(text); at != std::string::npos; at = body.find(text, at + 1)) ++count;
        return count;
    }

    // A member of this class, so it is destroyed before the FormationTest base is.
    HeadlessLoop loop;
};

TEST_F(FormationRequestsTest, ASwapSendsAChangePerCachedPlayerTheDraggedOneFirst) {
    // Cast from a plain number, which then shows up unchanged in the body as "slot":110. It must
    // differ from GOALKEEPER, or the rows that pair the two would be refused for equal slots.
    const Slot field = static_cast<Slot>(110);
    const Slot keeper = Slot::GOALKEEPER;
    struct Row {
        const char* name;
        R::PlayerId player1;
        Slot slot1;
        R::PlayerId player2;
        Slot slot2;
        int code;
        std::vector<std::string> changes;  // none: nothing is sent
    };
    Cache("bench", Slot::BENCH);
    Cache("a", field);
    Cache("b", keeper);
    const std::string bench = Id("bench"), a = Id("a"), b = Id("b");
    // The 400 rows each break one precondition. The bench row passes an empty second id, which
    // stands for an empty slot, so a single change is expected. In the exchange, a is dragged from
    // 110 onto the keeper's slot where b stands: a's change to GOALKEEPER comes first, then b's
    // change to 110.
    const std::vector<Row> rows{
        {"equal slots", a, field, b, field, 400, {}},
        {"equal ids", a, field, a, keeper, 400, {}},
        {"no id at all", std::nullopt, field, std::nullopt, keeper, 400, {}},
        {"two uncached ids", Id("x"), field, Id("y"), keeper, 400, {}},
        {"a bench player onto an empty slot", bench, Slot::BENCH, "", field, 200, {Change(bench, field)}},
        {"an exchange", a, field, b, keeper, 200, {Change(a, keeper), Change(b, field)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what earlier rows sent, so the bodies read below belong to this row alone. The
        // route is set again after it for the same reason.
        service.Reset();
        // An empty player list is still a success, and with nobody in the answer the cached
        // players stay as set up for the rows that follow.
        service.Route(CHANGE_FORMATION_PATH, Answer(test_kit::player_data::PlayerList{}));
        EXPECT_EQ(Swap(row.player1, row.slot1, row.player2, row.slot2), row.code);
        const auto bodies = Bodies(CHANGE_FORMATION_PATH);
        if (row.changes.empty()) {
            EXPECT_TRUE(bodies.empty());
            continue;
        }
        // Fatal, unlike the checks around it, because bodies[0] is read next.
        ASSERT_EQ(bodies.size(), 1u);
        // The changes in order, and no others.
        std::size_t at = bodies[0].find("\"formationslotchanges\":[");
        for (const std::string& change : row.changes) {
            // Stops once the array or the previous change was missed, since there is no position
            // left to search from.
            ASSERT_NE(at, std::string::npos);
            // Searches from the previous hit onwards. In the exchange row b's change must stand
            // after a's, so the same two changes in reverse order would fail here.
            at = bodies[0].find(change, at);
            EXPECT_NE(at, std::string::npos) << change << " in order in " << bodies[0];
        }
        // The search above would pass with extra changes in the body; the count rules them out, as
        // the exchange row allows exactly 2 slots.
        EXPECT_EQ(Count(bodies[0], "\"slot\":"), row.changes.size());
        EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + Id("me") + "\""));
    }
}

// The rejected swap runs first, while the cached slots are still the original ones, so the same
// drag can then be repeated with an accepting service.
TEST_F(FormationRequestsTest, AnAcceptedSwapStoresTheAnsweredPlayersAndARejectedOneKeepsTheSlots) {
    const Slot field = static_cast<Slot>(110);
    auto a = Cache("a", field);
    auto b = Cache("b", Slot::BENCH);

    service.Route(CHANGE_FORMATION_PATH, Reply{.status = 503});
    // The service's own status reaches the callback unchanged.
    EXPECT_EQ(Swap(Id("a"), field, Id("b"), Slot::BENCH), 503);
    EXPECT_EQ(CachedSlot("a"), field);
    EXPECT_EQ(CachedSlot("b"), Slot::BENCH);

    // The user's team shows under another nationality: the answered players
    // are stored under it, with the names it gives them.
    service.Route(test_kit::player_data::GetTeamAliasPath(Id("me")),
                  test_kit::player_data::TeamAliasAnswer(
                      Id("me"), {test_kit::player_data::Alias(Id("me"), std::nullopt, Nationality::FRANCE)}));
    // Two replies for one path, used in turn: the first supplies the first name and the second the
    // last name, as the checks at the end expect.
    service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH,
                  std::vector<Reply>{test_kit::player_data::NameAliasAnswer({"Jean", "Jean"}),
                                     test_kit::player_data::NameAliasAnswer({"Dupont", "Dupont"})});
    // Set after its path is routed, so that a fetch of the aliases finds its answer.
    team::data::TeamManager::SetAliases(std::make_shared<team::aliases::TeamAliasCollectionData>(Id("me")));
    // Moves the clock between caching the players and building the answered ones, so the two
    // versions do not share one moment.
    clock.Advance(platform::time::TimeSpan::FromSeconds(1));
    auto movedA = Player("a", Id("me"));
    movedA->FormationSlot = Slot::BENCH;
    auto movedB = Player("b", Id("me"));
    movedB->FormationSlot = field;
    // The slots that end up in the cache come from these answered players, not from the request's
    // arguments, so the answer has to carry the exchange itself.
    service.Route(CHANGE_FORMATION_PATH, Answer(std::vector{movedA, movedB}));
    EXPECT_EQ(Swap(Id("a"), field, Id("b"), Slot::BENCH), 200);
    EXPECT_EQ(CachedSlot("a"), Slot::BENCH);
    EXPECT_EQ(CachedSlot("b"), field);
    for (const char* name : {"a", "b"}) {
        const auto held = Held(name);
        EXPECT_EQ(held->FirstName, "Jean") << name;
        EXPECT_EQ(held->LastName, "Dupont") << name;
        EXPECT_EQ(held->Nationality, Nationality::FRANCE) << name;
    }
}

// The order is the point here: the request is in flight, the caches are cleared, and only then
// does the answer arrive. The status still reports the service's success, but the player it
// carries must not be stored.
TEST_F(FormationRequestsTest, ASwapAnsweredAfterALogoutStoresNothing) {
    const Slot field = static_cast<Slot>(110);
    Cache("a", field);
    clock.Advance(platform::time::TimeSpan::FromSeconds(1));
    auto moved = Player("a", Id("me"));
    moved->FormationSlot = Slot::BENCH;
    Reply answer = Answer(std::vector{moved});
    // Keeps the reply back until Release, which leaves room for the logout between sending and
    // answering.
    answer.hold = true;
    service.Route(CHANGE_FORMATION_PATH, answer);

    test_kit::client_data::CallbackRecorder<RequestStatus> answers;
    // Called without AnswerOf, which would wait for the callback while the reply is still being
    // held.
    R::RequestSwapTeamFormationSlots(answers.Callback(), Id("a"), field, "", Slot::BENCH);
    // Without this wait the caches could be cleared before the request had left, and the test
    // would no longer cover a late answer.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return answers.Count() > 0; }));
    EXPECT_EQ(static_cast<int>(std::get<0>(answers.Calls().front().arguments).Code()), 200);
    std::shared_ptr<player::data::PlayerData> player;
    std::shared_ptr<PlayerResponse> stored;
    // Either outcome is accepted: the entry is gone from the map, or it is still there but holds
    // no response.
    if (player::data::PlayerManager::Players()->TryGet(Id("a"), player)) {
        EXPECT_FALSE(player->TryGetCachedResponse(stored)) << "the old user's player came back";
    }
}

TEST_F(FormationRequestsTest, SignedOutTheSwapAndTheRoleAnswer401) {
    // The player is cached so that the 401 can only come from the missing sign-in; for an uncached
    // player the answers would be 400 and 704.
    Cache("a", Slot::BENCH);
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(Swap(Id("a"), Slot::BENCH, std::nullopt, Slot::GOALKEEPER), 401);
    EXPECT_EQ(SetRole(Id("a"), Role::TEAM_CAPTAIN), 401);
    // Counts requests on all paths, so neither call may reach any service while signed out.
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(FormationRequestsTest, ARoleIsSentOnlyForACachedPlayerInTheSquad) {
    Cache("in", Slot::BENCH);
    Cache("out", Slot::NONE);
    // Routed before the refused calls, so a role sent by mistake would be answered and counted
    // instead of failing for want of a route.
    service.Route(CHANGE_FORMATION_PATH, Answer(test_kit::player_data::PlayerList{}));

    EXPECT_EQ(SetRole(Id("x"), Role::TEAM_CAPTAIN), 704) << "not cached";
    EXPECT_EQ(SetRole(Id("out"), Role::TEAM_CAPTAIN), 400) << "outside the squad";
    EXPECT_EQ(Calls(CHANGE_FORMATION_PATH), 0u);

    EXPECT_EQ(SetRole(Id("in"), Role::PENALTY_TAKER), 200);
    const auto bodies = Bodies(CHANGE_FORMATION_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    // A role change has the same shape as a slot change, with the role's number under "slot".
    // Change takes a Slot, so the number expected for PENALTY_TAKER, 2, is cast to one to reuse
    // the helper.
    EXPECT_THAT(bodies[0], HasSubstr("\"specialformationslotchanges\":[" + Change(Id("in"), static_cast<Slot>(2))));
    // One slot in the whole body: giving a role must not send a position change along with it.
    EXPECT_EQ(Count(bodies[0], "\"slot\":"), 1u);
}

TEST_F(FormationRequestsTest, TheAutomaticLineupAsksTheTeamServiceAndFailsSignedOut) {
    const auto AutoPick = [this] {
        const auto [status] = AnswerOf<RequestStatus>(loop, [](R::StatusCallback c) { R::RequestAutoPickTeamLineup(c); });
        return static_cast<int>(status.Code());
    };
    // This player is not cached beforehand, so the slot read after the request can only come from
    // the answer being stored.
    auto picked = Player("a", Id("me"));
    picked->FormationSlot = Slot::GOALKEEPER;
    service.Route("/api/team/autopickteamformation/" + Id("me"), Answer(std::vector{picked}));
    EXPECT_EQ(AutoPick(), 200);
    EXPECT_EQ(CachedSlot("a"), Slot::GOALKEEPER);

    callbacks::MyIdentifier::Clear();
    // Signed out, this request ends with the general FAIL code, not with the 401 of the swap and
    // the role.
    EXPECT_EQ(AutoPick(), static_cast<int>(RequestStatus(RequestStatus::FAIL).Code()));
}

// ---------------------------------------------------------------------------
// The holder of a role, after the translation map and the player and league
// documents.

class SpecialPlayerTest : public FormationRequestsTest {
protected:
    // The base goes first because service and config are used here. The documents are static state
    // that outlives a test, so they are cleared before new answers are set and again in TearDown,
    // before the base is torn down.
    void SetUp() override {
        FormationRequestsTest::SetUp();
        ClearDocuments();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        config.Answer<::Config::PlayerConfig>(
            ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::ContainerPlayerConfig()));
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
    }
    void TearDown() override {
        ClearDocuments();
        FormationRequestsTest::TearDown();
    }
    static void ClearDocuments() {
        test_kit::player_data::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
    }
    // The user's squad "p0", "p1", ... on the bench, player i with roles[i].
    void ServeSquad(const std::vector<std::vector<Role>>& roles) {
        test_kit::player_data::PlayerList players;
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < roles.size(); ++i) {
            auto player = Player("p" + std::to_string(i), Id("me"));
            test_kit::player_data::GiveSkills(*player, 61.5);
            player->FormationSlot = Slot::BENCH;
            player->SpecialFormationSlots = std::make_shared<std::vector<Role>>(roles[i]);
            // Read before the player is moved into the list below, which leaves the pointer empty.
            // The ids keep the squad's order, because the path routed at the end is built from
            // them.
            ids.push_back(*player->Identifier);
            players.push_back(std::move(player));
        }
        // The same players answer two reads: the team's list by owner, and the players by their
        // ids.
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id("me")), Answer(players));
        service.Route(test_kit::player_data::GetPlayerPath(ids), Answer(players));
    }
    // "<code> <the record's player id>"
    std::string GetSpecial(Role role) {
        const auto [status, player] = AnswerOf<RequestStatus, R::PlayerDataContainer>(
            loop, [role](R::PlayerCallback callback) { R::RequestGetSpecialPlayer(callback, role); });
        // An empty record has an empty id, so a failure reads as "704 " with the space at the end.
        return std::to_string(static_cast<int>(status.Code())) + " " + player.GUID();
    }
};

TEST_F(SpecialPlayerTest, TheFirstHolderOfTheRoleIsBuiltAndNobodyGives704AndAnEmptyRecord) {
    // p1 and p2 are both captain, and p1 wins as the earlier one in the list. p1 has the role
    // second among its own, so a search that looked only at a player's first role would pick p2.
    ServeSquad({{Role::CORNER_TAKER}, {Role::PENALTY_TAKER, Role::TEAM_CAPTAIN}, {Role::TEAM_CAPTAIN}});
    EXPECT_EQ(GetSpecial(Role::TEAM_CAPTAIN), "200 " + Id("p1"));
    EXPECT_EQ(GetSpecial(Role::CORNER_TAKER), "200 " + Id("p0"));
    EXPECT_EQ(GetSpecial(Role::FREE_KICK_TAKER), "704 ");
}

TEST_F(SpecialPlayerTest, AFailingSearchGives704AndAFailingDocumentItsStatusWithNothingRead) {
    // A failed search is reported as 704, not as the service's 503, whereas the failing document
    // further down passes its 503 on.
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id("me")), Reply{.status = 503});
    EXPECT_EQ(GetSpecial(Role::TEAM_CAPTAIN), "704 ");

    // Replaces the failing route with a squad that does have a captain, so the 503 that follows
    // can only come from the document.
    ServeSquad({{Role::TEAM_CAPTAIN}});
    ::Config::PlayerConfig::Clear();
    config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
    EXPECT_EQ(GetSpecial(Role::TEAM_CAPTAIN), "503 ");
    // The documents come before the player's record, so a failing one must end the request before
    // that read.
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({Id("p0")})), 0u);
}

TEST_F(SpecialPlayerTest, SignedOutTheRequestFails) {
    // A captain is served on purpose: the failure must come from the missing sign-in, not from an
    // empty search.
    ServeSquad({{Role::TEAM_CAPTAIN}});
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(GetSpecial(Role::TEAM_CAPTAIN), std::to_string(static_cast<int>(RequestStatus(RequestStatus::FAIL).Code())) + " ");
}

}  // namespace
}  // namespace client_data::formation::test
