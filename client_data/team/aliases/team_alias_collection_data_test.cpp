// The alias collection against the loopback team and player services: its
// fetch, refresh and change, the team rules, and the player rules one player
// and one list at a time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client_data/team/aliases/alias_test_support.h"
#include "network/core/status/request_status_code.h"
#include "testing/cache/bounded_wait.h"
#include "testing/logging/log_capture.h"

namespace client_data::team::aliases::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using TeamInput = TeamAliasCollectionData::TeamInput;
using PlayerInput = TeamAliasCollectionData::PlayerInput;

RequestStatusCode CodeOf(const RequestStatus& status) { return status.Code(); }

// ---------------------------------------------------------------------------
// The collection.

TEST_F(AliasTest, TheMapFollowsTheAnswerOrderAndARepeatedTeamKeepsItsLastEntry) {
    auto collection = Collection({Alias("t1", "First", std::nullopt), Alias("t2", "Two", std::nullopt),
                                  Alias(std::nullopt, "Nobody", std::nullopt), Alias("t1", "Last", std::nullopt)});
    EXPECT_EQ(service.RequestCount(), 0u) << "made without fetching";

    const auto [status, held] = collection->Cache().GetCached().Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Identifier, "u1");
    ASSERT_NE(held->Aliases, nullptr);
    EXPECT_EQ(held->Aliases->size(), 2u) << "an entry without a team id finds no team";
    EXPECT_EQ(held->Aliases->at("t1")->TeamName, "Last");

    const auto [teamStatus, team] = collection->TeamData("t1", "Own", Nationality::ENGLAND).Get();
    EXPECT_TRUE(teamStatus.IsSuccess());
    EXPECT_EQ(team.name, "Last");
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method + " " + requests[0].target, "GET " + ALIAS_PATH);
    EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre("Bearer token"));
}

TEST_F(AliasTest, AFailedFetchHoldsNothingAndReportsItsFailureAndTheNextReadFetchesAgain) {
    auto collection = Collection({});
    service.Route(ALIAS_PATH, std::vector<Reply>{Reply{.status = 503}, TeamAliasAnswer("u1", {Alias("t1", "Alias", Nationality::FRANCE)})});

    const auto [status, team] = collection->TeamData("t1", "Own", Nationality::SCOTLAND).Get();
    EXPECT_EQ(CodeOf(status), static_cast<RequestStatusCode>(503));
    EXPECT_EQ(team.name, std::nullopt);
    EXPECT_EQ(team.nationality, Nationality::ENGLAND);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                Contains(HasSubstr("Failed to get config cache for TeamAliasCollectionData: ")));

    // Nothing is held: the next read fetches again.
    const auto [again, held] = collection->Cache().GetCached().Get();
    EXPECT_TRUE(again.IsSuccess());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Calls(ALIAS_PATH), 2u);
    const auto [later, aliased] = collection->TeamData("t1", "Own", Nationality::SCOTLAND).Get();
    EXPECT_TRUE(later.IsSuccess());
    EXPECT_EQ(aliased.name, "Alias");
    EXPECT_EQ(aliased.nationality, Nationality::FRANCE);
    EXPECT_EQ(Calls(ALIAS_PATH), 2u);
}

TEST_F(AliasTest, AfterAFailedFetchRecordsPassUnaliasedUntilAFetchSucceeds) {
    auto collection = Collection({});
    Reply held = TeamAliasAnswer("u1", {Alias("t1", "Alias", Nationality::FRANCE)});
    held.hold = true;
    service.Route(ALIAS_PATH, std::vector<Reply>{Reply{.status = 503}, held});
    service.Route(GET_PLAYER_NAME_ALIAS_PATH, std::vector<Reply>{NameAliasAnswer({"Jean"}), NameAliasAnswer({"Dupont"})});
    EXPECT_TRUE(collection->TeamData("t1", "Own", Nationality::ENGLAND).Get().first.IsFail());

    // The record request meets the held fetch and completes at once, unaliased.
    auto player = test_kit::player_data::Player("p1", "t1", "John", "Smith");
    auto request = TeamAliasCollectionData::One<TeamAliasCollectionData::PlayerResponse>::ToResult(
        RequestStatus::SUCCESS, player);
    TeamAliasCollectionData::PlayerDataPlayerResponseThen(collection, request);
    EXPECT_TRUE(request->SendUnwrapAsync().Get().first.IsSuccess());
    EXPECT_EQ(PlayerText(*player), "John Smith ENGLAND");
    ASSERT_TRUE(service.WaitForInFlight(1));
    EXPECT_EQ(Calls(ALIAS_PATH), 2u);

    // Later reads join that one fetch rather than start another.
    EXPECT_TRUE(collection->Nationality("t1", Nationality::ENGLAND).Get() == Nationality::ENGLAND);
    service.Release();
    EXPECT_TRUE(collection->Cache().GetCached().Get().first.IsSuccess());
    EXPECT_EQ(Calls(ALIAS_PATH), 2u);

    auto later = test_kit::player_data::Player("p2", "t1", "John", "Smith");
    auto laterRequest = TeamAliasCollectionData::One<TeamAliasCollectionData::PlayerResponse>::ToResult(
        RequestStatus::SUCCESS, later);
    TeamAliasCollectionData::PlayerDataPlayerResponseThen(collection, laterRequest);
    laterRequest->SendUnwrapAsync().Get();
    EXPECT_EQ(PlayerText(*later), "Jean Dupont FRANCE");
}

TEST_F(AliasTest, RefreshCacheShowsTheNewOverridesAndConcurrentReadersShareOneFetch) {
    auto collection = Collection({});
    Reply renamed = TeamAliasAnswer("u1", {Alias("t1", "New", std::nullopt)});
    renamed.hold = true;
    service.Route(ALIAS_PATH, std::vector<Reply>{TeamAliasAnswer("u1", {Alias("t1", "Old", std::nullopt)}), renamed});
    EXPECT_EQ(collection->TeamData("t1", "Own", Nationality::ENGLAND).Get().second.name, "Old");

    collection->RefreshCache();
    ASSERT_TRUE(service.WaitForInFlight(1));
    std::vector<Task<std::pair<RequestStatus, TeamAliasCollectionData::TeamValues>>> readers;
    for (int i = 0; i < 4; ++i) readers.push_back(collection->TeamData("t1", "Own", Nationality::ENGLAND));
    for (const auto& reader : readers) EXPECT_FALSE(reader.IsCompleted()) << "readers wait for the fetch in progress";
    service.Release();
    for (const auto& reader : readers) EXPECT_EQ(reader.Get().second.name, "New");
    EXPECT_EQ(Calls(ALIAS_PATH), 2u);
}

TEST_F(AliasTest, SetSendsTheUserAndTheAliasAndReloadsOnlyOnSuccess) {
    const struct {
        const char* name;
        Reply answer;
        RequestStatusCode status;
        std::size_t fetches;
        const char* teamName;
    } cases[] = {
        {"accepted", TeamAliasAnswer("u1", {}), RequestStatusCode::HttpOK, 2, "New"},
        {"refused", Reply{.status = 503}, static_cast<RequestStatusCode>(503), 1, "Old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.Reset();
        auto collection = Collection({});
        service.Route(ALIAS_PATH, std::vector<Reply>{TeamAliasAnswer("u1", {Alias("t1", "Old", std::nullopt)}),
                                                     TeamAliasAnswer("u1", {Alias("t1", "New", std::nullopt)})});
        service.Route(test_kit::player_data::SET_TEAM_ALIAS_PATH, c.answer);
        EXPECT_EQ(collection->TeamData("t1", "Own", Nationality::ENGLAND).Get().second.name, "Old");

        const RequestStatus status = collection->Set(Alias("t1", "New", std::nullopt)).Get();
        EXPECT_EQ(CodeOf(status), c.status);
        const auto bodies = Bodies(test_kit::player_data::SET_TEAM_ALIAS_PATH);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_THAT(bodies[0], HasSubstr(R"("userid":"u1")"));
        EXPECT_THAT(bodies[0], HasSubstr(R"("alias":{"teamid":"t1","teamnamealias":true,"teamname":"New")"));
        EXPECT_EQ(Calls(ALIAS_PATH), c.fetches);
        EXPECT_EQ(collection->TeamData("t1", "Own", Nationality::ENGLAND).Get().second.name, c.teamName);
    }
}

TEST_F(AliasTest, CurrentHoldsTheLastCollectionSet) {
    EXPECT_EQ(TeamAliasCollectionData::Current(), nullptr);
    auto first = std::make_shared<TeamAliasCollectionData>("u1");
    auto second = std::make_shared<TeamAliasCollectionData>("u2");
    TeamAliasCollectionData::SetCurrent(first);
    EXPECT_EQ(TeamAliasCollectionData::Current(), first);
    TeamAliasCollectionData::SetCurrent(second);
    EXPECT_EQ(TeamAliasCollectionData::Current(), second);
    EXPECT_EQ(TeamAliasCollectionData::Current()->Id(), "u2");
}

// ---------------------------------------------------------------------------
// Team rules.

TEST_F(AliasTest, TeamRules) {
    // Each row is one team of the collection; the team's own values are "Own" and SCOTLAND.
    const struct {
        const char* name;
        std::optional<std::string> teamId;
        bool present;
        bool teamNameAlias;
        std::optional<std::string> teamName;
        bool nationalityAlias;
        std::string expectedName;
        Nationality expectedNationality;
    } rows[] = {
        {"no alias", "a", false, false, std::nullopt, false, "Own", Nationality::SCOTLAND},
        {"name", "b", true, true, "Alias", false, "Alias", Nationality::SCOTLAND},
        {"name alias with an empty name", "c", true, true, "", false, "Own", Nationality::SCOTLAND},
        {"name alias without a name", "d", true, true, std::nullopt, false, "Own", Nationality::SCOTLAND},
        {"a name without its flag", "e", true, false, "Alias", false, "Own", Nationality::SCOTLAND},
        {"nationality only", "f", true, false, std::nullopt, true, "Own", Nationality::FRANCE},
        {"empty name and nationality", "g", true, true, "", true, "Own", Nationality::FRANCE},
        {"both", "h", true, true, "Alias", true, "Alias", Nationality::FRANCE},
        {"no team id", std::nullopt, false, false, std::nullopt, false, "Own", Nationality::SCOTLAND},
    };
    Aliases aliases;
    std::vector<TeamInput> teams;
    for (const auto& row : rows) {
        // Every alias carries FRANCE; only its flag makes it count.
        if (row.present) aliases.push_back(Alias(row.teamId, row.teamNameAlias, row.teamName, row.nationalityAlias, Nationality::FRANCE));
        teams.push_back(TeamInput{row.teamId, "Own", Nationality::SCOTLAND});
    }
    auto collection = Collection(aliases);
    const auto [status, values] = collection->TeamData(teams).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_EQ(values.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        const std::string& expectedName = row.expectedName;
        EXPECT_EQ(values[i].name, expectedName);
        EXPECT_EQ(values[i].nationality, row.expectedNationality);
        const auto [oneStatus, one] = collection->TeamData(row.teamId, "Own", Nationality::SCOTLAND).Get();
        EXPECT_TRUE(oneStatus.IsSuccess());
        EXPECT_EQ(one.name, expectedName);
        EXPECT_EQ(one.nationality, row.expectedNationality);
        EXPECT_EQ(collection->Nationality(row.teamId, Nationality::SCOTLAND).Get(), row.expectedNationality);
    }
    std::vector<TeamAliasCollectionData::TeamNationalityInput> nationalities;
    for (const auto& row : rows) nationalities.push_back({row.teamId, Nationality::SCOTLAND});
    const auto answered = collection->Nationality(nationalities).Get();
    ASSERT_EQ(answered.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(answered[i], rows[i].expectedNationality) << rows[i].name;
    EXPECT_EQ(Calls(ALIAS_PATH), 1u);
}

TEST_F(AliasTest, AFailedReadKeepsTheGivenNationalitiesAndGivesNoTeamValues) {
    auto collection = Collection({});
    service.Route(ALIAS_PATH, Reply{.status = 503});
    const auto [status, values] = collection->TeamData({TeamInput{"t1", "Own", Nationality::SCOTLAND}}).Get();
    EXPECT_TRUE(status.IsFail());
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(collection->Nationality("t1", Nationality::SCOTLAND).Get(), Nationality::SCOTLAND);
    EXPECT_EQ(Text(collection->PlayerData("t1", "John", "Smith", Nationality::SCOTLAND).Get()), "John Smith SCOTLAND");
}

// ---------------------------------------------------------------------------
// Player rules.

class PlayerRulesTest : public AliasTest {
protected:
    // t1 plays as FRANCE, t2 as GERMANY (with its own name), t3 has a name alias only.
    void SetUp() override {
        AliasTest::SetUp();
        collection = Collection({Alias("t1", std::nullopt, Nationality::FRANCE),
                                 Alias("t2", "Zwei", Nationality::GERMANY), Alias("t3", "Drei", std::nullopt)});
    }
    std::shared_ptr<TeamAliasCollectionData> collection;

    // The name lists of the name-alias requests sent so far, e.g. "FRANCE first John,Jack".
    std::vector<std::string> Asked() const {
        std::vector<std::string> asked;
        for (const std::string& body : Bodies(GET_PLAYER_NAME_ALIAS_PATH)) {
            const auto field = [&](const std::string& key) {
                const std::size_t at = body.find("\"" + key + "\":");
                if (at == std::string::npos) return std::string("?");
                const std::size_t start = at + key.size() + 3;
                const std::size_t end = key == "names" ? body.find(']', start) + 1 : body.find_first_of(",}", start);
                return body.substr(start, end - start);
            };
            const std::string nationality = body.find("\"nationality\":") == std::string::npos
                                                ? Text(Nationality::ENGLAND)
                                                : Text(static_cast<Nationality>(std::stoi(field("nationality"))));
            // FIRST_NAME (0) is the default, which is not written.
            const std::string type = field("nametype") == "1" ? "last" : "first";
            std::string names = field("names");
            std::erase(names, '"');
            asked.push_back(nationality + " " + type + " " + names.substr(1, names.size() - 2));
        }
        return asked;
    }
};

TEST_F(PlayerRulesTest, OnlyAChangedNationalityChangesThePlayer) {
    const struct {
        const char* name;
        const char* teamId;
        Nationality own;
        std::string expected;
    } rows[] = {
        {"already of the overriding nationality", "t1", Nationality::FRANCE, "John Smith FRANCE"},
        {"a team with a name alias only", "t3", Nationality::SCOTLAND, "John Smith SCOTLAND"},
        {"a team without alias", "t9", Nationality::SCOTLAND, "John Smith SCOTLAND"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Text(collection->PlayerData(row.teamId, "John", "Smith", row.own).Get()), row.expected);
    }
    EXPECT_EQ(Calls(GET_PLAYER_NAME_ALIAS_PATH), 0u);
}

TEST_F(PlayerRulesTest, AnUnknownNameIsAskedOnceAndServedFromTheMapUnderAnyNationality) {
    service.Route(GET_PLAYER_NAME_ALIAS_PATH, std::vector<Reply>{NameAliasAnswer({"Jean"}), NameAliasAnswer({"Dupont"})});
    EXPECT_EQ(Text(collection->PlayerData("t1", "John", "Smith", Nationality::ENGLAND).Get()), "Jean Dupont FRANCE");
    EXPECT_THAT(Asked(), ElementsAre("FRANCE first John", "FRANCE last Smith"));
    // The alias fetched for FRANCE serves GERMANY too.
    EXPECT_EQ(Text(collection->PlayerData("t2", "John", "Smith", Nationality::ENGLAND).Get()), "Jean Dupont GERMANY");
    EXPECT_EQ(Calls(GET_PLAYER_NAME_ALIAS_PATH), 2u);
}

TEST_F(PlayerRulesTest, AFailedNameRequestKeepsTheNameAndTheNextCallAsksAgain) {
    service.Route(GET_PLAYER_NAME_ALIAS_PATH, std::vector<Reply>{Reply{.status = 503}, Reply{.status = 503},
                                                                 NameAliasAnswer({"Jean"}), NameAliasAnswer({"Dupont"})});
    EXPECT_EQ(Text(collection->PlayerData("t1", "John", "Smith", Nationality::ENGLAND).Get()), "John Smith FRANCE");
    EXPECT_EQ(Text(collection->PlayerData("t1", "John", "Smith", Nationality::ENGLAND).Get()), "Jean Dupont FRANCE");
    EXPECT_THAT(Asked(),
                ElementsAre("FRANCE first John", "FRANCE last Smith", "FRANCE first John", "FRANCE last Smith"));
}

TEST_F(PlayerRulesTest, ANameWithoutAnAliasAtItsPositionKeepsItsTextAndIsAskedAgain) {
    const struct {
        const char* name;
        std::vector<std::optional<std::string>> answer;
        std::vector<std::string> aliased;
        std::vector<std::string> askedNext;
    } rows[] = {
        {"fewer aliases than names", {"A1"}, {"A1 - FRANCE", "F2 - FRANCE", "F3 - FRANCE"},
         {"FRANCE first F1,F2,F3", "FRANCE first F2,F3"}},
        {"an absent alias", {"A1", std::nullopt, "A3"}, {"A1 - FRANCE", "F2 - FRANCE", "A3 - FRANCE"},
         {"FRANCE first F1,F2,F3", "FRANCE first F2"}},
        {"more aliases than names", {"A1", "A2", "A3", "A4"}, {"A1 - FRANCE", "A2 - FRANCE", "A3 - FRANCE"},
         {"FRANCE first F1,F2,F3"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        auto fresh = Collection({Alias("t1", std::nullopt, Nationality::FRANCE)});
        service.Route(GET_PLAYER_NAME_ALIAS_PATH, NameAliasAnswer(row.answer));
        const std::vector<Names> players{{"F1", std::nullopt, Nationality::ENGLAND},
                                         {"F2", std::nullopt, Nationality::ENGLAND},
                                         {"F3", std::nullopt, Nationality::ENGLAND}};
        EXPECT_THAT(Texts(fresh->PlayerData("t1", players).Get()), ::testing::ElementsAreArray(row.aliased));
        (void)fresh->PlayerData("t1", players).Get();
        EXPECT_THAT(Asked(), ::testing::ElementsAreArray(row.askedNext));
    }
}

// ---------------------------------------------------------------------------
// Lists of players.

TEST_F(PlayerRulesTest, KnownFirstNamesSendOnlyTheLastNameRequestAndEachAliasReachesItsPlayer) {
    service.Route(GET_PLAYER_NAME_ALIAS_PATH, std::vector<Reply>{NameAliasAnswer({"Jean", "Jacques"}),
                                                                 NameAliasAnswer({"Dupont", "Martin", "Petit"})});
    (void)collection->PlayerData("t1", {{"John", std::nullopt, Nationality::ENGLAND},
                                        {"Jack", std::nullopt, Nationality::ENGLAND}})
        .Get();
    const auto players = collection->PlayerData("t1", {{"John", "Smith", Nationality::ENGLAND},
                                                        {"Jack", "Brown", Nationality::ENGLAND},
                                                        {"John", "Baker", Nationality::FRANCE},
                                                        {"Jack", "White", Nationality::SCOTLAND}})
                             .Get();
    EXPECT_THAT(Texts(players), ElementsAre("Jean Dupont FRANCE", "Jacques Martin FRANCE", "John Baker FRANCE",
                                            "Jacques Petit FRANCE"));
    EXPECT_THAT(Asked(), ElementsAre("FRANCE first John,Jack", "FRANCE last Smith,Brown,White"));
}

TEST_F(PlayerRulesTest, ANameMissingTwiceInOneListIsAskedTwice) {
    service.Route(GET_PLAYER_NAME_ALIAS_PATH,
                  std::vector<Reply>{NameAliasAnswer({"Jean", "Jean"}), NameAliasAnswer({"Dupont", "Dupont"})});
    const auto players = collection->PlayerData("t1", {{"John", "Smith", Nationality::ENGLAND},
                                                        {"John", "Smith", Nationality::ENGLAND}})
                             .Get();
    EXPECT_THAT(Texts(players), ElementsAre("Jean Dupont FRANCE", "Jean Dupont FRANCE"));
    EXPECT_THAT(Asked(), ElementsAre("FRANCE first John,John", "FRANCE last Smith,Smith"));
}

TEST_F(PlayerRulesTest, EachPlayerOfAMixedListIsAliasedByHisOwnTeam) {
    service.Route(GET_PLAYER_NAME_ALIAS_PATH,
                  std::vector<Reply>{NameAliasAnswer({"Jean", "Luc"}), NameAliasAnswer({"Hans", "Uwe"}),
                                     NameAliasAnswer({"Dupont", "Petit"}), NameAliasAnswer({"Muller", "Weber"})});
    const auto players = collection->PlayerData(std::vector<PlayerInput>{
                                                    {"t2", {"John", "Smith", Nationality::ENGLAND}},
                                                    {"t1", {"Jack", "Brown", Nationality::ENGLAND}},
                                                    {"t3", {"Ted", "Jones", Nationality::SCOTLAND}},
                                                    {"t1", {"Luke", "Baker", Nationality::ENGLAND}},
                                                    {"t2", {"Ian", "White", Nationality::ENGLAND}},
                                                })
                             .Get();
    // One request per nationality and name type: first names, then last names, in order of first appearance.
    EXPECT_THAT(Asked(), ElementsAre("GERMANY first John,Ian", "FRANCE first Jack,Luke", "GERMANY last Smith,White",
                                     "FRANCE last Brown,Baker"));
    // The replies come in request order: first names of GERMANY got {Jean, Luc}, and so on.
    EXPECT_THAT(Texts(players), ElementsAre("Jean Dupont GERMANY", "Hans Muller FRANCE", "Ted Jones SCOTLAND",
                                            "Uwe Weber FRANCE", "Luc Petit GERMANY"));

    // A list of one team's players costs at most two requests.
    service.Reset();
    service.Route(GET_PLAYER_NAME_ALIAS_PATH, NameAliasAnswer({"X", "Y", "Z"}));
    (void)collection->PlayerData("t1", {{"Ann", "Ash", Nationality::ENGLAND},
                                        {"Bea", "Birch", Nationality::SCOTLAND},
                                        {"Cid", "Cedar", Nationality::GERMANY}})
        .Get();
    EXPECT_THAT(Asked(), ElementsAre("FRANCE first Ann,Bea,Cid", "FRANCE last Ash,Birch,Cedar"));
}

TEST_F(PlayerRulesTest, TheFirstAliasStoredForANameStays) {
    // The first request is held; a second one for the same name is answered first and stored.
    Reply held = NameAliasAnswer({"Early"});
    held.hold = true;
    service.Route(GET_PLAYER_NAME_ALIAS_PATH, std::vector<Reply>{held, NameAliasAnswer({"Late"})});
    const std::vector<Names> player{{"John", std::nullopt, Nationality::ENGLAND}};
    Task<std::vector<Names>> first = collection->PlayerData("t1", player);
    // Waits for this request itself: another one in flight must not let the
    // second request go out first and take the held reply.
    const auto deadline = std::chrono::steady_clock::now() + test_kit::cache::kWaitLimit;
    while (Calls(GET_PLAYER_NAME_ALIAS_PATH) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(Calls(GET_PLAYER_NAME_ALIAS_PATH), 1u);
    EXPECT_THAT(Texts(collection->PlayerData("t1", player).Get()), ElementsAre("Late - FRANCE"));
    service.Release();
    EXPECT_THAT(Texts(first.Get()), ElementsAre("Early - FRANCE")) << "a request's own answer";
    EXPECT_THAT(Texts(collection->PlayerData("t2", player).Get()), ElementsAre("Late - GERMANY"));
    EXPECT_EQ(Calls(GET_PLAYER_NAME_ALIAS_PATH), 2u);
}

}  // namespace
}  // namespace client_data::team::aliases::test
