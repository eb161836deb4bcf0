// The team edits against the loopback team and player services: the update
// family's requests and stores, the tactic change, the line-up pick, the
// release, the skill-up claim and the player search by slot.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/data/team_record_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/team/team.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/team/tactics_data.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/squad.h"

namespace client_data::team::data::test {
namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::Member;
using ::testing::HasSubstr;
using Slot = ::Enum::Services::Player::FormationSlot;
using Role = ::Enum::Services::Player::SpecialFormationSlot;
using TacticsType = ::Enum::Services::Team::TacticsType;
namespace Team = ::Message::Services::Team;

// The two team paths without a trailing slash carry the team's id in the request body. The three
// that end in a slash have an id appended, so a route or a lookup for one team or player is the
// constant plus that id.
const std::string UPDATE_TEAM_PATH = "/api/team/updateteam";
const std::string SET_TACTICS_PATH = "/api/team/setcurrenttactics";
const std::string CLAIM_PATH = "/api/team/claimaverageskillup/";
const std::string AUTO_PICK_PATH = "/api/team/autopickteamformation/";
const std::string RELEASE_PATH = "/api/player/releaseplayercontract/";

using test_kit::client_data::Code;

// Adds to the record fixture a view of the cached team record, a way to date an answer, and a
// lookup of sent requests. Most tests follow one pattern: put a record in the cache, route the
// service's answer, run the edit, then look at both the cache and the requests.
class TeamEditsTest : public TeamRecordTest {
protected:
    // Returns the pointer the cache itself holds, not a copy. Tests that compare two calls with
    // EXPECT_EQ therefore check identity: an equal record stored in its place would fail them too.
    static std::shared_ptr<TeamResponse> Held(const std::shared_ptr<TeamData>& team) {
        std::shared_ptr<TeamResponse> held;
        team->TryGetCachedResponse(held);
        return held;
    }
    // A copy of `team` stamped `age` from now on the server clock.
    static std::shared_ptr<TeamResponse> Stamped(const std::shared_ptr<TeamResponse>& team, TimeSpan age) {
        // Nested parts such as Jersey and Tactics are held by pointer, so the copy shares them
        // with the cached record. A test that wants a different one must assign a new object, as
        // writing through the pointer would change the cached record as well.
        auto copy = std::make_shared<TeamResponse>(*team);
        // The age is added to the current time, so a positive span gives a stamp newer than now
        // and a negative one an older stamp.
        copy->Timestamp = ServerTime::UtcNow() + age;
        return copy;
    }
    // The targets (with their queries) of the requests sent to `path`.
    std::vector<std::string> Targets(const std::string& path) const {
        std::vector<std::string> targets;
        for (const auto& request : service.Requests()) {
            // Matches by prefix, so the query stays in the returned text and a path constant
            // without an id finds the requests for any id.
            if (request.target.starts_with(path)) targets.push_back(request.target);
        }
        return targets;
    }
};

// ---------------------------------------------------------------------------
// The update family.

// The patch operations as the request writes them: one SET per name, in order.
std::string SetOperations(const std::vector<std::string>& names) {
    std::string text = "\"patchops\":[";
    for (const std::string& name : names) {
        // The text ends in '[' only before the first entry, and in '}' after each entry, so this
        // puts commas between entries and none in front. For "jersey" and "emblem" the result
        // holds two objects with one comma between them.
        if (text.back() != '[') text += ",";
        text += "{\"o\":1,\"s\":{\"n\":\"" + name + "\",\"i\":null,\"s\":null}}";
    }
    return text + "]";
}

// Each row runs one setter and checks three things: the body holds the new values and the matching
// patch operations, the answer replaces the cached record, and a later read is served from that
// record without a request.
TEST_F(TeamEditsTest, TheUpdateFamilySendsItsMembersAndStoresTheAnswer) {
    using Edit = std::function<Task<RequestStatus>(TeamData&)>;
    struct Row {
        const char* name;
        Edit edit;
        std::vector<std::string> members;  // texts of the body
        std::vector<std::string> operations;
        // Tells from the cached record whether the answer was stored. It looks at the field this
        // row edits, as the answer carries the edits of the other rows too.
        std::function<bool(const TeamResponse&)> stored;
    };
    const std::vector<Row> rows{
        {"team name", [](TeamData& t) { return t.SetTeamNameAsync("Reds"); }, {"\"teamname\":\"Reds\""},
         {"teamname"}, [](const TeamResponse& t) { return t.TeamName == "Reds"; }},
        {"unique name", [](TeamData& t) { return t.SetUniqueNameAsync("reds_1"); }, {"\"uniquename\":\"reds_1\""},
         {"uniquename"}, [](const TeamResponse& t) { return t.UniqueName == "reds_1"; }},
        {"jersey and emblem",
         [](TeamData& t) {
             // The first two colours go to both parts: "#111111" is the jersey's c1 and the
             // emblem's maincolor, "#222222" is c2 and bordercolor. The third appears in the
             // jersey alone, which is why the stored check below looks at TertiaryColor.
             return t.SetJerseyColorsAndEmblemAsync("#111111", "#222222", "#333333",
                                                    ::Enum::Services::Team::JerseyPattern::PATTERN_2,
                                                    ::Enum::Services::Team::EmblemShape::SHAPE_3,
                                                    ::Enum::Services::Team::EmblemSymbol::SYMBOL_1);
         },
         {"\"jersey\":{\"p\":2,\"c1\":\"#111111\",\"c2\":\"#222222\",\"c3\":\"#333333\"}",
          "\"emblem\":{\"shape\":3,\"symbol\":1,\"maincolor\":\"#111111\",\"bordercolor\":\"#222222\"}"},
         {"jersey", "emblem"}, [](const TeamResponse& t) { return t.Jersey && t.Jersey->TertiaryColor == "#333333"; }},
        {"nationality", [](TeamData& t) { return t.SetNationalityAsync(::Enum::Services::Player::Nationality::SCOTLAND); },
         {"\"nationality\":3"}, {"nationality"},
         [](const TeamResponse& t) { return t.Nationality == ::Enum::Services::Player::Nationality::SCOTLAND; }},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the requests of the row before, without which the count of one body below would
        // fail from the second row on.
        service.Reset();
        // A new name for each row gives a new id, so a record cached by an earlier row cannot
        // serve this one.
        const std::string name = "t" + std::to_string(index++);
        const auto team = Store(TeamRecord(name));
        // What the service answers: the record as the edit leaves it, newer.
        auto answer = Stamped(Held(team), TimeSpan::FromSeconds(1));
        // One answer serves all four rows: it holds the name, the unique name, the nationality and
        // the jersey at once.
        answer->TeamName = "Reds";
        answer->UniqueName = "reds_1";
        answer->Nationality = ::Enum::Services::Player::Nationality::SCOTLAND;
        answer->Jersey = std::make_shared<Team::JerseyData>();
        answer->Jersey->TertiaryColor = "#333333";
        service.Route(UPDATE_TEAM_PATH, Answer(std::vector{answer}));

        EXPECT_TRUE(row.edit(*team).Get().IsSuccess());

        const auto bodies = Bodies(UPDATE_TEAM_PATH);
        // An ASSERT, because the lines below index bodies[0].
        ASSERT_EQ(bodies.size(), 1u) << "one request";
        EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + Id(name) + "\""));
        EXPECT_THAT(bodies[0], HasSubstr(SetOperations(row.operations)));
        for (const std::string& member : row.members) EXPECT_THAT(bodies[0], HasSubstr(member));
        EXPECT_TRUE(row.stored(*Held(team)));
        // The read must succeed and leave the count of team fetches at zero. An edit that merely
        // dropped the cached record would pass neither the check above nor the next one.
        EXPECT_TRUE(team->GetName().Get().first.IsSuccess());
        EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({Id(name)})), 0u) << "the stored answer serves the read";
    }
}

TEST_F(TeamEditsTest, AFailedUpdateChangesNoCache) {
    const auto team = Store(TeamRecord("t"));
    const auto before = Held(team);
    service.Route(UPDATE_TEAM_PATH, Reply{.status = 503});
    EXPECT_TRUE(team->SetTeamNameAsync("Reds").Get().IsFail());
    // Pointer equality: the failed edit has neither replaced the record nor dropped it from the
    // cache.
    EXPECT_EQ(Held(team), before);
}

// ---------------------------------------------------------------------------
// The skill-up claim.

// The configurations of an average over the best player alone.
TeamData::SkillConfigs BestPlayerSkill() {
    // With BestPlayers at 1 and a squad of one member, the team average is that member's skill, so
    // a row can set the average directly: skill 52 gives average 52.
    auto teamConfig = std::make_shared<::Config::TeamConfig>();
    teamConfig->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    teamConfig->AverageSkill->BestPlayers = 1;
    return TeamData::SkillConfigs{test_kit::player_data::SquadPlayerConfig(), teamConfig};
}

// The claim compares the team's current average with the one already claimed. Only a higher
// average is sent, and the result is true only when an earlier claim was beaten and the service
// answered with 200.
TEST_F(TeamEditsTest, TheSkillUpIsClaimedOnceForEachRise) {
    struct Row {
        const char* name;
        std::int32_t claimed;
        double average;
        std::optional<int> answerCode;  // none: nothing is to be sent
        // The result and the stored state are separate. The first claim, from 0 to 55, is sent and
        // stored but returns false, while the rise from 50 to 52 is stored and returns true.
        bool result;
        bool stored;
    };
    const std::vector<Row> rows{
        {"the first claim records the average", 0, 55, 200, false, true},
        {"a rise is rewarded", 50, 52, 200, true, true},
        {"no rise", 52, 52, std::nullopt, false, false},
        {"a fall", 53, 52, std::nullopt, false, false},
        {"another success code", 50, 52, 604, false, false},
        {"a failed claim", 50, 52, 503, false, false},
    };
    const TeamData::SkillConfigs skillConfig = BestPlayerSkill();
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        const std::string id = Id("t" + std::to_string(index++));
        // Serves the squad with the row's skill and sets the already claimed average on the team
        // record before it is served.
        test_kit::player_data::ServeSquad(service, id, {Member{.skill = row.average}}, false, {},
                                          [&row](TeamResponse& team) { team.ClaimedSkillAverage = row.claimed; });
        const auto team = TeamManager::Teams()->GetOrCreate(id);
        // Loads the team into the cache first. Held would otherwise have no record for Stamped to
        // copy.
        ASSERT_TRUE(team->GetName().Get().first.IsSuccess());
        auto answer = Stamped(Held(team), TimeSpan::FromSeconds(1));
        answer->ClaimedSkillAverage = static_cast<std::int32_t>(row.average);
        Reply reply = Answer(std::vector{answer});
        // The body stays the same newer record, and just the status header differs. The row thus
        // shows that the code alone keeps the record from being stored.
        if (row.answerCode == 604) reply.headers = {{"KLD-Status", "604"}};
        // Replaces the whole reply, so the failure carries no record.
        if (row.answerCode == 503) reply = Reply{.status = 503};
        service.Route(CLAIM_PATH + id, reply);

        EXPECT_EQ(team->TryClaimTeamSkillUp(skillConfig).Get(), row.result);

        // The average is sent as a whole number in the query, for example "?averageskill=52". For
        // rows without an answer code the expected list is empty, so the comparison also proves
        // that nothing was sent.
        const std::vector<std::string> expected =
            row.answerCode ? std::vector<std::string>{CLAIM_PATH + id + "?averageskill=" +
                                                      std::to_string(static_cast<int>(row.average))}
                           : std::vector<std::string>{};
        EXPECT_EQ(Targets(CLAIM_PATH), expected);
        // Where nothing is to be stored, the cached record must keep the row's claimed value, such
        // as 50 after the 604 answer although that answer said 52.
        EXPECT_EQ(Held(team)->ClaimedSkillAverage, row.stored ? answer->ClaimedSkillAverage : row.claimed);
    }
}

TEST_F(TeamEditsTest, AClaimWhoseReadsOutliveALogoutStoresNothing) {
    // The logout comes while the claim still reads the team; that read ends
    // with its answer, and the claim is sent and accepted.
    const std::string id = Id("t");
    // Serves a squad whose average is 52. The team's own route is replaced below by a held reply
    // with a claimed average of 50, so the claim sees a rise and goes out.
    test_kit::player_data::ServeSquad(service, id, {Member{.skill = 52}});
    auto record = TeamRecord("t");
    record->ClaimedSkillAverage = 50;
    Reply read = Answer(std::vector{record});
    // A held reply stays open until service.Release(), which lets the test place the logout in the
    // middle of the read.
    read.hold = true;
    service.Route(test_kit::player_data::GetTeamPath({id}), read);
    auto answer = Stamped(record, TimeSpan::FromSeconds(1));
    answer->ClaimedSkillAverage = 52;
    service.Route(CLAIM_PATH + id, Answer(std::vector{answer}));
    const auto team = TeamManager::Teams()->GetOrCreate(id);

    Task<bool> claiming = team->TryClaimTeamSkillUp(BestPlayerSkill());
    // Without this wait the caches could be cleared before the claim has started its read, and the
    // test would no longer cover a logout during the claim.
    ASSERT_TRUE(service.WaitForInFlight(1));
    // Clearing the caches is what stands for the logout in these tests.
    CacheManager::ClearAllCaches();
    service.Release();
    // The claim itself went through, so the caller still gets true. What the logout must prevent
    // is the store, which the last check covers.
    EXPECT_TRUE(claiming.Get());
    EXPECT_EQ(Targets(CLAIM_PATH).size(), 1u);
    EXPECT_FALSE(Cached(team)) << "the old user's team came back";
}

// ---------------------------------------------------------------------------
// The tactic change.

TEST_F(TeamEditsTest, ATacticChangeSucceedsEvenWhenItsAnswerIsOlder) {
    // The answer is a minute older than the server clock, so the record already held must win. The
    // call still reports success, because the service accepted the change.
    const auto team = Store(TeamRecord("t"));
    const auto before = Held(team);
    // Answered with another success code, which the change does not pass on.
    Reply older = Answer(std::vector{Stamped(before, -TimeSpan::FromMinutes(1))});
    // The code differs from plain success on purpose: the comparison with RequestStatus::SUCCESS
    // below would fail if the 604 were handed to the caller.
    older.headers = {{"KLD-Status", "604"}};
    service.Route(SET_TACTICS_PATH, older);
    auto change = std::make_shared<Team::GenericTacticsData>();
    change->Type = TacticsType::MENTALITY;
    change->Current = 2;

    EXPECT_EQ(team->SetTactic(std::make_shared<std::vector<std::shared_ptr<Team::GenericTacticsData>>>(1, change)).Get(),
              RequestStatus::SUCCESS);
    // Pointer equality again, so even an older record with the same content would be noticed.
    EXPECT_EQ(Held(team), before) << "the newer record stays";
    const auto bodies = Bodies(SET_TACTICS_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + Id("t") + "\""));
    EXPECT_THAT(bodies[0], HasSubstr("\"current\":2"));

    // Routing the same path again puts this reply in place of the earlier one. The tactics
    // argument may be null: the request is still sent, as its 503 coming back shows.
    service.Route(SET_TACTICS_PATH, Reply{.status = 503});
    EXPECT_EQ(Code(team->SetTactic(nullptr).Get()), 503) << "a failure is the call's status";
}

TEST_F(TeamEditsTest, ANewFormationRefreshesThePlayerGroup) {
    // The cached record starts with 3 and the answer's tactics are built with 5. That difference
    // between the held record and the answer is what sets off the refresh, not the argument of
    // SetTactic, which is null here.
    const auto team = Store(TeamRecord("t", 3u));
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id("t")), Answer(test_kit::player_data::PlayerList{}));
    // Held before the change, so only a refresh fetches the group again.
    ASSERT_TRUE(team->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());
    // The newer stamp lets the answer replace the held record. The tactics are swapped by
    // assigning a new pointer, which leaves the cached record's own tactics untouched.
    auto answer = Stamped(Held(team), TimeSpan::FromSeconds(1));
    answer->Tactics = TeamRecord("t", 5u)->Tactics;
    service.Route(SET_TACTICS_PATH, Answer(std::vector{answer}));

    EXPECT_TRUE(team->SetTactic(nullptr).Get().IsSuccess());
    EXPECT_EQ(Held(team)->Timestamp, answer->Timestamp);
    // Joins the refresh's fetch.
    EXPECT_TRUE(team->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());
    // One fetch from the read before the change and one from the refresh. The read after the
    // change adds none of its own, whether the refresh is still running or done.
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerByOwnerPath(Id("t"))), 2u);
}

// For both edits the service accepts the change after the caches were cleared. The caller gets
// success, but the answer belongs to the previous user and must not bring the team back.
TEST_F(TeamEditsTest, AnswersArrivingAfterALogoutAreNotStored) {
    using Edit = std::function<Task<RequestStatus>(TeamData&)>;
    struct Row {
        const char* name;
        std::string path;
        Edit edit;
    };
    const std::vector<Row> rows{
        {"tactic", SET_TACTICS_PATH, [](TeamData& t) { return t.SetTactic(nullptr); }},
        {"team name", UPDATE_TEAM_PATH, [](TeamData& t) { return t.SetTeamNameAsync("Reds"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        const auto team = Store(TeamRecord("t"));
        // The answer is newer than the record held before, so its age cannot be the reason it is
        // not stored.
        Reply held = Answer(std::vector{Stamped(Held(team), TimeSpan::FromSeconds(1))});
        held.hold = true;
        service.Route(row.path, held);
        Task<RequestStatus> editing = row.edit(*team);
        ASSERT_TRUE(service.WaitForInFlight(1));
        // The order matters: the request must be in flight before the clear, and the reply may be
        // released only after it.
        CacheManager::ClearAllCaches();
        service.Release();
        EXPECT_TRUE(editing.Get().IsSuccess());
        EXPECT_FALSE(Cached(team));
    }
}

// ---------------------------------------------------------------------------
// The line-up pick and the release.

TEST_F(TeamEditsTest, TheAutomaticLineupRefreshesTheAnsweredPlayersOnly) {
    // The pick answers with players, not with a team. Those players must land in the player cache
    // while the team's record stays the same object.
    const auto team = Store(TeamRecord("t"));
    const auto before = Held(team);
    auto picked = Player("p1", Id("t"));
    picked->FormationSlot = Slot::BENCH;
    service.Route(AUTO_PICK_PATH + Id("t"), Answer(std::vector{picked}));

    EXPECT_TRUE(team->AutoPickLineup().Get().IsSuccess());
    std::shared_ptr<player::data::PlayerData> player;
    // The player was not stored by the test beforehand, so finding it proves that the pick's
    // answer was put into the player cache.
    ASSERT_TRUE(player::data::PlayerManager::Players()->TryGet(Id("p1"), player));
    EXPECT_EQ(player->GetTeamFormationSlot().Get().second, Slot::BENCH);
    EXPECT_EQ(Held(team), before);

    service.Route(AUTO_PICK_PATH + Id("t"), Reply{.status = 503});
    EXPECT_EQ(Code(team->AutoPickLineup().Get()), 503);
}

TEST_F(TeamEditsTest, ALineupPickedAfterALogoutStoresNothing) {
    const auto team = Store(TeamRecord("t"));
    // The same answer as in a normal pick, held back so that the logout falls between the request
    // and its answer.
    Reply picked = Answer(std::vector{Player("p1", Id("t"))});
    picked.hold = true;
    service.Route(AUTO_PICK_PATH + Id("t"), picked);

    Task<RequestStatus> picking = team->AutoPickLineup();
    ASSERT_TRUE(service.WaitForInFlight(1));
    CacheManager::ClearAllCaches();
    service.Release();
    EXPECT_TRUE(picking.Get().IsSuccess());
    std::shared_ptr<player::data::PlayerData> player;
    // The pick reports success, yet the player cache must stay without the player, as the answer
    // belongs to the session that ended.
    EXPECT_FALSE(player::data::PlayerManager::Players()->TryGet(Id("p1"), player)) << "the old user's player came back";
}

TEST_F(TeamEditsTest, AReleaseRefetchesThePlayerGroupOnlyOnSuccess) {
    // The count of owner requests tells whether the group was kept or fetched again: 1 after the
    // first read, still 1 after the failed release, 2 after the successful one.
    const auto team = Store(TeamRecord("t"));
    const std::string owners = test_kit::player_data::GetPlayerByOwnerPath(Id("t"));
    service.Route(owners, Answer(test_kit::player_data::PlayerList{}));
    // Fills the group first. Without it the later reads would fetch anyway and the counts would
    // say nothing about the release.
    ASSERT_TRUE(team->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());

    service.Route(RELEASE_PATH + Id("p1"), Reply{.status = 503});
    EXPECT_EQ(Code(team->ReleasePlayer(Id("p1")).Get()), 503);
    ASSERT_TRUE(team->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());
    EXPECT_EQ(Calls(owners), 1u) << "a failed release keeps the group";

    // Takes the place of the 503 route, so the same player can now be released.
    service.Route(RELEASE_PATH + Id("p1"), Answer(test_kit::player_data::PlayerList{}));
    EXPECT_TRUE(team->ReleasePlayer(Id("p1")).Get().IsSuccess());
    ASSERT_TRUE(team->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());
    EXPECT_EQ(Calls(owners), 2u);
}

TEST_F(TeamEditsTest, AReleaseAnsweredAfterALogoutRefetchesNothing) {
    // The group is routed but not read here, so a refetch would find a working answer and would
    // not be hidden by a failing route.
    const auto team = Store(TeamRecord("t"));
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id("t")), Answer(test_kit::player_data::PlayerList{}));
    Reply released = Answer(test_kit::player_data::PlayerList{});
    released.hold = true;
    service.Route(RELEASE_PATH + Id("p1"), released);

    // A refetch starts with the clear of the group, logged at once.
    const auto groupClears = [line = "ClearCache of type 'OwnedPlayerData' with id '" + Id("t") + "'"] {
        // Counts captured debug lines equal to the whole message. The text is built once, when the
        // lambda is made, and has to match the log's wording exactly.
        const auto lines = test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::DEBUG);
        return std::count(lines.begin(), lines.end(), line);
    };

    Task<RequestStatus> releasing = team->ReleasePlayer(Id("p1"));
    ASSERT_TRUE(service.WaitForInFlight(1));
    CacheManager::ClearAllCaches();
    // Taken after the logout's own clear and before the reply is released. Clears logged by
    // ClearAllCaches are thus part of the baseline, and a further one can come only from the
    // release's answer.
    const auto cleared = groupClears();
    service.Release();
    EXPECT_TRUE(releasing.Get().IsSuccess());
    EXPECT_EQ(groupClears(), cleared) << "the old user's players are fetched again";
}

// ---------------------------------------------------------------------------
// The player search.

class PlayerSearchTest : public TeamEditsTest {
protected:
    // Team `name` with players "<name>-p<i>" in these slots and roles (none:
    // no role list at all).
    std::shared_ptr<TeamData> Squad(std::string_view name, const std::vector<Slot>& slots,
                                    const std::vector<std::optional<std::vector<Role>>>& roles) {
        const std::string id = Id(name);
        test_kit::player_data::PlayerList players;
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            ids.push_back(id + "-p" + std::to_string(i));
            auto player = test_kit::player_data::MemberRecord(ids.back(), id, Member{.slot = slots[i]});
            // Roles may be shorter than slots: players past its end get no role list, as do those
            // with nullopt. An empty vector is a different case, a list that is present but holds
            // no role.
            if (i < roles.size() && roles[i]) player->SpecialFormationSlots = std::make_shared<std::vector<Role>>(*roles[i]);
            players.push_back(player);
        }
        // The search needs both routes: the list of the owner's players and the bulk read of their
        // records. Both answer with the same players in the order of the slots.
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(id), Answer(players));
        service.Route(test_kit::player_data::GetPlayerPath(ids), Answer(players));
        return TeamManager::Teams()->GetOrCreate(id);
    }
    // Gives one comparable text for both outcomes: "200 " and the key when a player was found, or
    // the code alone, such as "704", when the pointer is null.
    static std::string Found(const std::pair<RequestStatus, TeamData::PlayerPtr>& result) {
        return std::to_string(Code(result.first)) + (result.second ? " " + result.second->Key() : std::string());
    }
};

// Covers the search by slot and by role. The list's order decides between several matches, a
// player without a role list is skipped rather than failing the search, and no match gives code
// 704 without a player.
TEST_F(PlayerSearchTest, TheFirstMatchInListOrderWins) {
    using Roles = std::optional<std::vector<Role>>;
    const Roles none = std::nullopt;
    struct Row {
        const char* name;
        std::vector<Slot> slots;
        std::vector<Roles> roles;
        std::function<Task<std::pair<RequestStatus, TeamData::PlayerPtr>>(TeamData&)> search;
        std::string found;  // code, then the player's suffix
    };
    // The inner lambda captures its argument by value because it is kept in the row and run long
    // after the outer call has returned.
    const auto atSlot = [](Slot slot) { return [slot](TeamData& t) { return t.GetPlayerAtFormationSlot(slot); }; };
    const auto withRole = [](Role role) { return [role](TeamData& t) { return t.GetPlayerAtSpecialFormationSlot(role); }; };
    const std::vector<Row> rows{
        {"a slot", {Slot::BENCH, Slot::GOALKEEPER, Slot::BENCH}, {}, atSlot(Slot::GOALKEEPER), "200 p1"},
        {"the first bench player", {Slot::NONE, Slot::BENCH, Slot::BENCH}, {}, atSlot(Slot::BENCH), "200 p1"},
        {"nobody in the slot", {Slot::BENCH}, {}, atSlot(Slot::GOALKEEPER), "704"},
        {"a role", {Slot::BENCH, Slot::BENCH}, {std::vector<Role>{}, std::vector{Role::CORNER_TAKER, Role::TEAM_CAPTAIN}},
         withRole(Role::TEAM_CAPTAIN), "200 p1"},
        {"no role list is passed over", {Slot::BENCH, Slot::BENCH}, {none, std::vector{Role::TEAM_CAPTAIN}},
         withRole(Role::TEAM_CAPTAIN), "200 p1"},
        {"a role nobody holds", {Slot::BENCH, Slot::BENCH}, {none, std::vector{Role::CORNER_TAKER}},
         withRole(Role::TEAM_CAPTAIN), "704"},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // New names keep the players of earlier rows, which are still cached, out of this row's
        // squad.
        const std::string name = "t" + std::to_string(index++);
        const auto team = Squad(name, row.slots, row.roles);
        std::string found = Found(row.search(*team).Get());
        const std::string prefix = Id(name) + "-";
        // Cuts the team part from the key, so "200 " followed by the team's id and "-p1" becomes
        // "200 p1". For a result without a player the prefix is not found and the text stays as it
        // is.
        if (const auto at = found.find(prefix); at != std::string::npos) found.erase(at, prefix.size());
        EXPECT_EQ(found, row.found);
    }
}

TEST_F(PlayerSearchTest, AFailingReadEndsTheSearchBeforeALaterMatch) {
    // The goalkeeper is the third player, so the search would succeed if it went on after the
    // failing second read.
    const auto team = Squad("t", {Slot::BENCH, Slot::BENCH, Slot::GOALKEEPER}, {});
    std::vector<std::string> read;
    const auto result = team->GetMatchingPlayer<Slot>(
                                [&read](TeamData::PlayerPtr player) -> TeamData::Read<Slot> {
                                    read.push_back(player->Key());
                                    // The key is recorded before this test, so a size of 2 means
                                    // the second player is being read. The first is read normally
                                    // and does not match, being on the bench.
                                    if (read.size() == 2) {
                                        return Task<std::pair<RequestStatus, Slot>>::FromResult(
                                            {RequestStatus(static_cast<RequestStatusCode>(503)), Slot::NONE});
                                    }
                                    return player->GetTeamFormationSlot();
                                },
                                [](const Slot& slot) { return slot == Slot::GOALKEEPER; })
                            .Get();
    // The failing read's own code comes back, not the 704 of a search without a match, and no
    // player comes with it.
    EXPECT_EQ(Found(result), "503");
    // The third player is missing from the list: players are read one at a time, and none is read
    // after the failure.
    EXPECT_EQ(read, (std::vector<std::string>{Id("t") + "-p0", Id("t") + "-p1"}));
}

}  // namespace
}  // namespace client_data::team::data::test
