// The player records against the loopback player service: the shared fetch
// with its aliases, the owner group, the getters with and without a response,
// the records selection, the special-slot change with its store guard, and
// the developer restore through the bound steps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/debug/debug_requests.h"
#include "client_data/player/data/debug_restore_steps.h"
#include "client_data/player/data/player_test_support.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/player_contract.h"
#include "testing/cache/recording_map_listener.h"
#include "testing/client_data/headless_loop.h"
#include "testing/http/service_double.h"

namespace client_data::player::data::test {
namespace {

using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using team::aliases::TeamAliasCollectionData;
using test_kit::http::Reply;
using test_kit::player_data::Alias;
using test_kit::player_data::Answer;
using test_kit::player_data::NameAliasAnswer;
using test_kit::player_data::TeamAliasAnswer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Nationality = test_kit::player_data::Nationality;
using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
using MapListener = test_kit::cache::RecordingMapListener<PlayerManager::PlayerMap::Listener>;

// Keeps the order of the entries, so callers can compare order as well as members. An absent entry
// becomes the text "null" and shows up in the failed match instead of crashing it.
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<PlayerData>>& entries) {
    std::vector<std::string> ids;
    for (const auto& entry : entries) ids.push_back(entry ? entry->Key() : "null");
    return ids;
}

class PlayerFetchTest : public PlayerDataTest {
protected:
    // The signed-in user "u1" gives team t1 the nationality FRANCE; its
    // players then take the names the name service hands out.
    void AliasTeamOneAsFrench() { AliasTeamAsFrench(service, Id("t1")); }

    // Gives {"none"} when the group holds no response or its response has no list, which keeps
    // that case apart from an empty group, {}. The response is taken once, so the checks and the
    // read see the same one.
    std::vector<std::string> OwnedIds(const std::shared_ptr<OwnedPlayerData>& group) const {
        const auto held = group->Response();
        return held && held->owned ? IdsOf(*held->owned) : std::vector<std::string>{"none"};
    }
};

// ---------------------------------------------------------------------------
// Fetch and owner group.

TEST_F(PlayerFetchTest, OneBulkReadOfUnknownPlayersSendsOneCallAndStoresAliasedAnswers) {
    // The aliases are set up before the read, because they are applied to the answer as it comes
    // in. Only p1 belongs to t1, so p2 and p3 show that other teams' names are left alone.
    AliasTeamOneAsFrench();
    const std::vector<std::string> ids{Id("p1"), Id("p2"), Id("p3")};
    ServePlayers({Player("p1", Id("t1")), Player("p2", Id("t2")), Player("p3", Id("t2"))});
    // What each record holds at the moment the map is told it was stored.
    std::vector<std::string> namesAtStore;
    std::mutex namesLock;
    const auto listener = MapListener::Make();
    listener->SetAction([&](bool) {
        std::lock_guard lock(namesLock);
        // The newest report is the one that triggered this action, which relies on the listener
        // recording a report before it runs the action.
        const auto reports = listener->Reports();
        for (const auto& [entry, response] : reports.back().addedData) {
            namesAtStore.push_back(*response->FirstName + " " + *response->LastName);
        }
    });
    PlayerManager::Players()->AddListener(listener, false);

    const auto [status, entries, responses] = PlayerManager::Players()->GetOrCreateManyImmediatelyAsync(ids).Get();
    // Detached before the list is read without the lock, and before the locals that the action
    // captured by reference go away.
    PlayerManager::Players()->RemoveListener(listener);

    EXPECT_TRUE(status.IsSuccess());
    EXPECT_THAT(IdsOf(entries), ElementsAre(ids[0], ids[1], ids[2]));
    const auto reads = service.Requests();
    std::vector<std::string> targets;
    for (const auto& request : reads) {
        // The alias lookups go to the same service, so only targets under the player path are
        // counted. One target holding all three ids proves a single call.
        if (request.target.starts_with(test_kit::player_data::GET_PLAYER_PATH)) targets.push_back(request.target);
    }
    EXPECT_THAT(targets, ElementsAre(test_kit::player_data::GetPlayerPath(ids) + "?includeseasonrecords=true"));
    EXPECT_EQ(entries[0]->Response()->Nationality, Nationality::FRANCE);
    // The names come from the moment of the store, not from a later read of the entries. John
    // Smith for p1 would mean the record was published before its alias was applied.
    EXPECT_THAT(namesAtStore, ElementsAre("Jean Dupont", "John Smith", "John Smith"));
}

TEST_F(PlayerFetchTest, TheOwnerGroupKeepsTheServiceOrderAndFollowsOwnerChanges) {
    const std::string team = Id("t1");
    // The answer lists pB before pA, so a group that sorted its members would give pA first and
    // fail below.
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(team),
                  Answer(Players{Player("pB", team), Player("pA", team)}));
    const auto group = MakeEntry<OwnedPlayerData>(team);

    const auto [status, owned] = group->GetItemsAsync(false, false).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_NE(owned, nullptr);
    EXPECT_THAT(IdsOf(*owned), ElementsAre(Id("pB"), Id("pA")));
    std::shared_ptr<PlayerData> filed;
    ASSERT_TRUE(PlayerManager::Players()->TryGet(Id("pA"), filed));
    EXPECT_EQ(filed, owned->at(1)) << "the group's members are the map's entries";
    // One request in all: the group's read also fills the map, so looking up pA sent nothing more.
    const auto reads = service.Requests();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].target, test_kit::player_data::GetPlayerByOwnerPath(team) + "?includeseasonrecords=true");

    clock.Advance(TimeSpan::FromSeconds(1));
    // The service's answer still lists only pB and pA, so pC can reach the group only through the
    // map's store. It is added at the end.
    PlayerManager::Players()->AddOrRefreshData(Players{Player("pC", team)});
    EXPECT_THAT(OwnedIds(group), ElementsAre(Id("pB"), Id("pA"), Id("pC"))) << "a record naming this team joins";

    clock.Advance(TimeSpan::FromSeconds(1));
    // From pB, pA, pC the group drops pA, whose new record names t2, and keeps the order of the
    // rest. pD also names t2 and never joins.
    PlayerManager::Players()->AddOrRefreshData(Players{Player("pA", Id("t2")), Player("pD", Id("t2"))});
    EXPECT_THAT(OwnedIds(group), ElementsAre(Id("pB"), Id("pC"))) << "a record naming another owner leaves";
}

// ---------------------------------------------------------------------------
// Getters.

TEST_F(PlayerFetchTest, AFailedReadGivesEveryGettersDefaultWithTheFailingStatus) {
    service.Route(test_kit::player_data::GetPlayerPath({Id("p1")}), Reply{.status = 503});
    // The entry is new and holds no response, so a getter has to ask the service and meets the
    // 503.
    const auto player = PlayerManager::Players()->GetOrCreate(Id("p1"));
    const auto config = PlayerConfigWithRegen(0.5);
    const auto failing = static_cast<RequestStatusCode>(503);

    const auto energy = player->GetEnergy(config).Get();
    EXPECT_EQ(energy.first.Code(), failing);
    EXPECT_EQ(energy.second, 0.0f);
    const auto toFull = player->GetTimeToMaxEnergy(config).Get();
    EXPECT_EQ(toFull.first.Code(), failing);
    EXPECT_EQ(toFull.second, TimeSpan::Zero());
    const auto effects = player->GetStatusEffects().Get();
    EXPECT_EQ(effects.first.Code(), failing);
    // The defaults differ in kind: a failed read gives status effects as an empty list that can be
    // walked, but special slots below as null, which a caller must check for.
    ASSERT_NE(effects.second, nullptr);
    EXPECT_THAT(*effects.second, IsEmpty());
    const auto injured = player->IsInjured().Get();
    EXPECT_EQ(injured.first.Code(), failing);
    EXPECT_FALSE(injured.second);
    const auto slot = player->GetTeamFormationSlot().Get();
    EXPECT_EQ(slot.first.Code(), failing);
    EXPECT_EQ(slot.second, FormationSlot::NONE);
    const auto specials = player->GetSpecialFormationSlots().Get();
    EXPECT_EQ(specials.first.Code(), failing);
    EXPECT_EQ(specials.second, nullptr);
    const auto academy = player->IsAcademyPlayer().Get();
    EXPECT_EQ(academy.first.Code(), failing);
    EXPECT_FALSE(academy.second);
}

TEST_F(PlayerFetchTest, TheGettersReadTheHeldRecord) {
    using Contract = ::Message::Services::Player::PlayerContract;
    auto plain = Player("p1", Id("t1"));
    auto injuredJunior = Player("p2", Id("t1"));
    injuredJunior->FormationSlot = FormationSlot::BENCH;
    injuredJunior->SpecialFormationSlots =
        std::make_shared<std::vector<SpecialFormationSlot>>(1, SpecialFormationSlot::TEAM_CAPTAIN);
    // The injury stands second in the list, behind HOT, so looking at the first effect alone would
    // miss it.
    auto hot = std::make_shared<StatusEffectData>();
    hot->Type = PlayerStatusEffect::HOT;
    auto injury = std::make_shared<StatusEffectData>();
    injury->Type = PlayerStatusEffect::INJURED;
    injury->EndTime = ServerTime::UtcNow() - TimeSpan::FromDays(3);  // ended long ago: still counted
    injuredJunior->StatusEffects = std::make_shared<std::vector<std::shared_ptr<StatusEffectData>>>(
        std::vector<std::shared_ptr<StatusEffectData>>{hot, injury});
    injuredJunior->Contract = std::make_shared<Contract>();
    injuredJunior->Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
    const auto entries = PlayerManager::Players()->AddOrRefreshData(Players{plain, injuredJunior});

    const auto effects = entries[0]->GetStatusEffects().Get();
    EXPECT_TRUE(effects.first.IsSuccess());
    ASSERT_NE(effects.second, nullptr);
    EXPECT_THAT(*effects.second, IsEmpty()) << "no status effects read as an empty list";
    EXPECT_FALSE(entries[0]->IsInjured().Get().second);
    EXPECT_FALSE(entries[0]->IsAcademyPlayer().Get().second);
    EXPECT_EQ(entries[0]->GetSpecialFormationSlots().Get().second, nullptr);

    EXPECT_EQ(entries[1]->GetStatusEffects().Get().second->size(), 2u);
    EXPECT_TRUE(entries[1]->IsInjured().Get().second);
    EXPECT_TRUE(entries[1]->IsAcademyPlayer().Get().second);
    EXPECT_EQ(entries[1]->GetTeamFormationSlot().Get().second, FormationSlot::BENCH);
    EXPECT_THAT(*entries[1]->GetSpecialFormationSlots().Get().second, ElementsAre(SpecialFormationSlot::TEAM_CAPTAIN));
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST(PlayerRecordsTest, EachStatTypeSelectsItsRecordsAndNoSeasonGroupGivesNone) {
    // GamesActiveIn works as a label: 10 for lifetime, 3 for league, 2 for challenge, so the
    // number found tells which records were chosen.
    const auto records = [](std::uint32_t games) {
        auto made = PlayerRecords::Create();
        made->GamesActiveIn = games;
        return made;
    };
    PlayerResponse withGroup;
    withGroup.Records = records(10);
    auto group = std::make_shared<::Message::Services::Player::PlayerRecordsGroup>();
    group->RecordsLeague = records(3);
    group->RecordsChallenge = records(2);
    withGroup.SeasonRecords =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecordsGroup>>>(1, group);
    PlayerResponse withoutGroups;
    withoutGroups.Records = records(10);
    // A copy that differs from withoutGroups only in holding an empty list where the other holds
    // no list. Both must read as having no season group, and that hides even the lifetime records
    // of 10 games.
    PlayerResponse emptyGroups = withoutGroups;
    emptyGroups.SeasonRecords =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecordsGroup>>>();

    // One case of the table. The season total has no stored records to point to, as its 3 + 2 = 5
    // games are added up from league and challenge, so its same field is null and only the count
    // is checked.
    struct Row {
        const char* name;
        const PlayerResponse* response;
        PlayerStatType type;
        std::shared_ptr<PlayerRecords> same;  // the very records expected, when one is held
        int games;                            // -1: none
    };
    const std::vector<Row> rows{
        {"lifetime", &withGroup, PlayerStatType::LIFETIME, withGroup.Records, 10},
        {"all of the season", &withGroup, PlayerStatType::SEASONAL_ALL, nullptr, 5},
        {"league", &withGroup, PlayerStatType::SEASONAL_LEAGUE, group->RecordsLeague, 3},
        {"challenge", &withGroup, PlayerStatType::SEASONAL_CHALLENGE, group->RecordsChallenge, 2},
        {"unknown type", &withGroup, static_cast<PlayerStatType>(7), nullptr, -1},
        {"lifetime without season records", &withoutGroups, PlayerStatType::LIFETIME, nullptr, -1},
        {"league without season records", &withoutGroups, PlayerStatType::SEASONAL_LEAGUE, nullptr, -1},
        {"lifetime with an empty season list", &emptyGroups, PlayerStatType::LIFETIME, nullptr, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The two calls differ only when nothing is found: the first gives null, the second gives
        // records with zero games. When records are found, both give the same games.
        const auto unsafe = PlayerData::GetRecordsUnsafe(*row.response, row.type);
        const auto safe = PlayerData::GetRecords(*row.response, row.type);
        ASSERT_NE(safe, nullptr);
        if (row.games < 0) {
            EXPECT_EQ(unsafe, nullptr);
            EXPECT_EQ(safe->GamesActiveIn, 0u);
            continue;
        }
        ASSERT_NE(unsafe, nullptr);
        EXPECT_EQ(unsafe->GamesActiveIn, static_cast<std::uint32_t>(row.games));
        EXPECT_EQ(safe->GamesActiveIn, unsafe->GamesActiveIn);
        if (row.same) {
            EXPECT_EQ(unsafe, row.same);
            EXPECT_EQ(safe, row.same);
        }
    }
}

// ---------------------------------------------------------------------------
// The special-slot change.

class SpecialSlotTest : public PlayerFetchTest {
protected:
    // p1 starts with energy 0.4 and no special slots, while the answers built by Changed carry
    // 0.9, so a stored answer can be told from the first record.
    void SetUp() override {
        PlayerFetchTest::SetUp();
        player = PlayerManager::Players()->AddOrRefreshData(Player("p1", Id("t1"), 0.4));
    }

    // Moves the clock on by one second per call, so an answer is made later than the record stored
    // in SetUp. In a list of two, the first is made at one second and the second at two.
    std::shared_ptr<PlayerResponse> Changed(std::string_view id, SpecialFormationSlot slot) {
        clock.Advance(TimeSpan::FromSeconds(1));
        auto changed = Player(id, Id("t1"), 0.9);
        changed->SpecialFormationSlots = std::make_shared<std::vector<SpecialFormationSlot>>(1, slot);
        return changed;
    }
    bool InMap(std::string_view id) const { return PlayerManager::Players()->Contains(Id(id)); }

    // The entry of p1, held here so a test can still inspect it after the caches are cleared.
    std::shared_ptr<PlayerData> player;
};

TEST_F(SpecialSlotTest, TheChangeCarriesTheOwnerAndOneSpecialChangeAndStoresEveryReturnedPlayer) {
    service.Route(test_kit::player_data::CHANGE_FORMATION_PATH,
                  Answer(Players{Changed("p1", SpecialFormationSlot::TEAM_CAPTAIN), Changed("p2", SpecialFormationSlot::NONE)}));

    const RequestStatus status = player->SetSpecialFormationSlot(SpecialFormationSlot::TEAM_CAPTAIN).Get();

    EXPECT_TRUE(status.IsSuccess());
    const auto bodies = Bodies(test_kit::player_data::CHANGE_FORMATION_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("{\"c\":[{\"id\":\"" + Id("t1") + "\""));
    const std::string specialKey = "\"specialformationslotchanges\":[";
    const std::size_t from = bodies[0].find(specialKey);
    ASSERT_NE(from, std::string::npos);
    // Cuts out the text between the key's opening bracket and the next closing one. With the
    // 31-character key found at 40 and the closing bracket at 100, it starts at 71 and takes 100 -
    // 40 - 31 = 29 characters. This works only while no change contains a list of its own.
    const std::string specials = bodies[0].substr(from + specialKey.size(), bodies[0].find(']', from) - from - specialKey.size());
    EXPECT_EQ(std::count(specials.begin(), specials.end(), '{'), 1) << "exactly one special change: " << specials;
    // Slot 1 is the number TEAM_CAPTAIN is sent as.
    EXPECT_THAT(specials, HasSubstr("\"id\":\"" + Id("p1") + "\",\"slot\":1"));
    EXPECT_THAT(*player->GetSpecialFormationSlots().Get().second, ElementsAre(SpecialFormationSlot::TEAM_CAPTAIN));
    ASSERT_TRUE(InMap("p2")) << "every returned player is stored, not only the changed one";
    EXPECT_EQ(PlayerManager::Players()->GetOrCreate(Id("p2"))->Response()->Energy, 0.9);
}

TEST_F(SpecialSlotTest, AFailedChangeChangesNothing) {
    service.Route(test_kit::player_data::CHANGE_FORMATION_PATH, Reply{.status = 503});
    EXPECT_EQ(player->SetSpecialFormationSlot(SpecialFormationSlot::PENALTY_TAKER).Get().Code(),
              static_cast<RequestStatusCode>(503));
    // p1 was stored without special slots, so null here means its record was left as it was.
    EXPECT_EQ(player->GetSpecialFormationSlots().Get().second, nullptr);
    EXPECT_FALSE(InMap("p2"));
}

TEST_F(SpecialSlotTest, AnAnswerArrivingAfterALogoutsClearIsNotStored) {
    Reply held = Answer(Players{Changed("p1", SpecialFormationSlot::CORNER_TAKER), Changed("p2", SpecialFormationSlot::NONE)});
    // The service keeps this answer back until Release, which fixes the order: call sent, caches
    // cleared, answer delivered.
    held.hold = true;
    service.Route(test_kit::player_data::CHANGE_FORMATION_PATH, held);

    const Task<RequestStatus> changing = player->SetSpecialFormationSlot(SpecialFormationSlot::CORNER_TAKER);
    // Without this wait the clear could run before the request reached the service, and the test
    // would no longer cover an answer that was under way.
    ASSERT_TRUE(service.WaitForInFlight(1));
    CacheManager::ClearAllCaches();
    service.Release();

    EXPECT_TRUE(changing.Get().IsSuccess()) << "the caller still gets the call's status";
    EXPECT_FALSE(InMap("p2")) << "no entry is made for the old user's players";
    // p1 was in the map before the change, unlike p2, so the clear has to empty it and the late
    // answer must not fill it again.
    EXPECT_EQ(player->Response(), nullptr) << "forgotten by the clear, the answer not stored";
    std::shared_ptr<PlayerResponse> kept;
    EXPECT_FALSE(player->TryGetCachedResponse(kept)) << "cleared by the logout";
}

#ifdef KLD_DEVELOPER_REQUESTS

// ---------------------------------------------------------------------------
// The developer restore.

TEST_F(PlayerFetchTest, TheRestoreRequestAliasesAndStoresThePlayersThroughTheBoundSteps) {
    AliasTeamOneAsFrench();
    const std::string team = Id("t1");
    service.Route(test_kit::player_data::DEBUG_RESTORE_PLAYERS_PATH + team,
                  Answer(Players{Player("p1", team), Player("p2", Id("t2"))}));
    // The request below takes no team; the id set here is what makes its path match the route.
    callbacks::MyIdentifier::Set(team);
    BindDebugRestoreSteps();
    BindDebugRestoreSteps();  // binding again changes nothing

    test_kit::client_data::HeadlessLoop loop;
    std::vector<RequestStatus> answers;
    debug::DebugRequests::RequestRestoreAllPlayers([&answers](RequestStatus status) { answers.push_back(status); });
    // Expected, not asserted: a failed assertion would leave the test at once and skip the two
    // resets below, so the identifier and the bound steps would stay set for later tests.
    EXPECT_TRUE(loop.WaitUntil([&] { return !answers.empty(); }));
    callbacks::MyIdentifier::Clear();
    debug::BindPlayerRestoreSteps(nullptr);

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess());
    std::shared_ptr<PlayerData> restored;
    ASSERT_TRUE(PlayerManager::Players()->TryGet(Id("p1"), restored));
    // p1 is in the French team and takes the served name; p2 below belongs to t2 and keeps John.
    EXPECT_EQ(*restored->Response()->FirstName, "Jean");
    EXPECT_EQ(restored->Response()->Nationality, Nationality::FRANCE);
    ASSERT_TRUE(PlayerManager::Players()->TryGet(Id("p2"), restored));
    EXPECT_EQ(*restored->Response()->FirstName, "John");
}

#endif  // KLD_DEVELOPER_REQUESTS

}  // namespace
}  // namespace client_data::player::data::test
