// The scouting requests end to end: on the headless loop, through the
// request frame and the real player and club routings, against the loopback
// services and the configuration double, on the manual clock (the server
// clock three hours ahead). Every answer is checked for its thread and tag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/requests/transfer_requests_fixture.h"
#include "common/json/serializer.h"
#include "network/core/status/request_status_code.h"
#include "network/rules/positions/player_utils.h"
#include "testing/client_data/request_answers.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::transfer::test {
namespace {

using network::core::status::RequestStatus;
using platform::time::DateTime;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Level = NationalityRegionLevel;
using Position = SidedPlayingPosition;
using Role = R::PlayerRole;
namespace Player = ::Message::Services::Player;

const std::string SEND_PATH = "/api/player/sendscout";
// Ends in a slash because the scout's id is appended to it.
const std::string FINISH_PATH = "/api/player/finishscout/";

// Written by the event handler and by the signing test's callback, so one sequence shows the order
// of both. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> theEvents;
// Records the number of ids, or -1 for a null list, so "event 0" proves a list that is present and
// empty.
void OnAuctions(const events::AuctionIdList& ids) {
    theEvents.push_back("event " + std::to_string(ids ? static_cast<int>(ids->size()) : -1));
}

// Extends the transfer fixture with builders for scouts, reserved players and signings, and
// listens to the auction event for the length of each test.
class ScoutingRequestsTest : public TransferRequestsTest {
protected:
    void SetUp() override {
        TransferRequestsTest::SetUp();
        auto times = std::make_shared<std::vector<std::shared_ptr<::Config::RegionScoutingTime>>>();
        // One time per region level, all different, so a record that took the time of a wrong
        // level is caught: 60, 120 and 180 minutes for the levels 0, 1 and 2.
        for (const std::uint32_t minutes : {60u, 120u, 180u}) {
            auto time = std::make_shared<::Config::RegionScoutingTime>();
            time->ScoutingTimeMinutes = minutes;
            times->push_back(std::move(time));
        }
        clubConfig->TransferFacility->Scout->ScoutingTime = times;
        // Comes after the change above, so that the served settings include the scouting times.
        ServeClubConfig();
        theEvents.clear();
        events::SubscribableEventManager::OnPlayerTransferAuctionChange().Subscribe(&OnAuctions);
    }
    void TearDown() override {
        // The event manager is shared by the whole process. A handler left in place would go on
        // recording the events of later tests.
        events::SubscribableEventManager::OnPlayerTransferAuctionChange().Desubscribe(&OnAuctions);
        TransferRequestsTest::TearDown();
    }

    // Scout `name` of the user ending `left` after the device's now, in region "fr".
    std::shared_ptr<Player::PlayerScoutResponse> Scout(const std::string& name, TimeSpan left = -TimeSpan::FromMinutes(1)) {
        // Moves the manual clock on, so scouts built one after another have strictly rising
        // timestamps.
        clock.Advance(TimeSpan::FromMilliseconds(1));
        auto scout = std::make_shared<Player::PlayerScoutResponse>();
        scout->Identifier = Id(name);
        scout->Owner = me;
        scout->Region = std::make_shared<NationalityRegionSettings>();
        scout->Region->Identifier = "fr";
        scout->Region->Level = Level::SINGLE_NATIONALITY;
        scout->PlayingPositions = std::make_shared<std::vector<Position>>(std::vector{Position::CENTER_BACK});
        // With the default of minus one minute the scout started an hour ago and ended a minute
        // ago, so it has finished. With a left of one hour it ends an hour from now and is still
        // running.
        scout->StartTime = ServerTime::UtcNow() - TimeSpan::FromHours(1);
        scout->Endtime = ServerTime::UtcNow() + left;  // the server's times
        scout->Timestamp = ServerTime::UtcNow();
        return scout;
    }
    void ServeMyScouts(const std::vector<std::shared_ptr<Player::PlayerScoutResponse>>& scouts) {
        // The owner's list and each single scout have separate routes, so a scout can also be read
        // by its id after the list is known.
        service.Route(kit::GET_SCOUTS_BY_OWNER_PATH + me, kit::Answer(scouts));
        for (const auto& scout : scouts) {
            service.Route(kit::IdsPath(kit::GET_SCOUTS_PATH, {*scout->Identifier}), kit::Answer(std::vector{scout}));
        }
    }
    // Player `name` reserved for the user.
    std::shared_ptr<Player::ScoutablePlayerResponse> Reserved(const std::string& name) {
        // As with scouts, each reserved player gets a later timestamp than the one built before.
        clock.Advance(TimeSpan::FromMilliseconds(1));
        auto result = std::make_shared<Player::ScoutablePlayerResponse>();
        result->Identifier = Id(name);
        result->Reservation = std::make_shared<Player::PlayerScoutReservationData>();
        result->Reservation->UserId = me;
        // A day ahead on the server clock, so the reservation is still open when the results are
        // read.
        result->Reservation->ReservationEndtime = ServerTime::UtcNow() + TimeSpan::FromDays(1);
        result->Reservation->ContractCostCoins = 40;
        result->Reservation->ContractDurationDays = 14;
        result->Timestamp = ServerTime::UtcNow();
        return result;
    }
    // The user's signing `name` of player `playerName`, signed `ago` before now.
    std::shared_ptr<Player::SignedScoutResultResponse> Signing(const std::string& name, const std::string& playerName,
                                                               TimeSpan ago) {
        // The clock is not moved here, so signings built together share one now and differ in time
        // only by ago. That lets the test work out the expected end time exactly.
        auto signing = std::make_shared<Player::SignedScoutResultResponse>();
        signing->Identifier = Id(name);
        signing->PlayerSnapshot = kit::Snapshot(Id(playerName), me);
        // The built record gives this time back as its EndTime, which decides between several
        // signings of one player.
        signing->SignTime = ServerTime::UtcNow() - ago;
        signing->Cost = 10;
        signing->Timestamp = ServerTime::UtcNow();
        return signing;
    }

    template <class T>
    std::pair<RequestStatus, T> AskOne(const std::string& tag, std::function<void(R::Callback<T>)> request) {
        // The tag is the one the answer has to arrive under. It is not always named after the
        // method called: the forwarding requests answer under the tag of their target, or under
        // "My" when nobody is signed in.
        const auto [status, value] = Ask<T>(tag, request);
        return {status, value};
    }
    static std::vector<std::string> Guids(const R::ScoutList& scouts) {
        std::vector<std::string> ids;
        // A null list gives no ids, just like an empty one, so a test that cares about the
        // difference checks the pointer itself.
        if (scouts) {
            for (const auto& scout : *scouts) ids.push_back(scout.GUID());
        }
        return ids;
    }
};

// ---------------------------------------------------------------------------
// Regions and the maximum

TEST_F(ScoutingRequestsTest, RegionsGiveOneRecordPerLevelInOrder) {
    // Nationality 3 has a region at every level of the test settings. One level without it would
    // fail the whole request.
    ServeTeamOf(me, 3);
    const auto [status, regions] = AskOne<R::ScoutRegionList>(
        "RequestGetScoutingRegions", [](R::Callback<R::ScoutRegionList> callback) { R::RequestGetScoutingRegions(callback); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_NE(regions, nullptr);
    ASSERT_EQ(regions->size(), 3u);
    // The index stands for the level twice: as the record's RegionLevel and in the time, where 60
    // * (i + 1) gives the 60, 120 and 180 minutes from SetUp.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<std::size_t>((*regions)[i].RegionLevel()), i);
        EXPECT_EQ((*regions)[i].TimeRequired(), TimeSpan::FromMinutes(60.0 * static_cast<double>(i + 1)));
    }

    const auto [max, count] = AskOne<std::int32_t>(
        "RequestGetMaxActiveScouts", [](R::Callback<std::int32_t> callback) { R::RequestGetMaxActiveScouts(callback); });
    EXPECT_EQ(Code(max), 200);
    // Compared with the fixture's own setting, not a literal, so a change of the fixture's value
    // does not break the test.
    EXPECT_EQ(count, static_cast<std::int32_t>(clubConfig->TransferFacility->Scout->MaxActiveScouts));
}

TEST_F(ScoutingRequestsTest, ALevelWithoutRegionFailsAndAFailedNationalityReadPassesItsStatusOn) {
    // Nationality 9 lacks a region on at least one level, so the body throws and the request
    // answers 800.
    ServeTeamOf(me, 9);
    const auto [missing, none] = AskOne<R::ScoutRegionList>(
        "RequestGetScoutingRegions", [](R::Callback<R::ScoutRegionList> callback) { R::RequestGetScoutingRegions(callback); });
    EXPECT_EQ(Code(missing), 800);

    // Every level holds the nationality of an unread team.
    auto regions = std::make_shared<::Config::RegionConfigResponse>();
    regions->RegionLevels = kit::ScoutRegions()->RegionLevels;
    // Adds a region for nationality 0, the one an unread team gives, to every level. The region
    // lookup then succeeds, and the failed team read is left as the only cause of a failing
    // status.
    for (const auto& level : *regions->RegionLevels) level->NationalityRegions->push_back(kit::ScoutRegion("any", {0}));
    ::Config::RegionConfig::Clear();
    // The settings read by the first request were cleared just before, so the next request picks
    // up these regions.
    config.Answer<::Config::RegionConfig>(regions);
    service.Route(kit::GetTeamPath({me}), Reply{.status = 500});
    // Without this the nationality read by the first request could come from the cache, and the
    // 500 would never be seen.
    team::data::TeamManager::MyTeam()->ClearCache();
    const auto [failed, built] = AskOne<R::ScoutRegionList>(
        "RequestGetScoutingRegions", [](R::Callback<R::ScoutRegionList> callback) { R::RequestGetScoutingRegions(callback); });
    // The status is that of the failed read, yet the list is complete: the request passes both on.
    EXPECT_EQ(Code(failed), 500);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->size(), 3u);
}

// ---------------------------------------------------------------------------
// Sending

TEST_F(ScoutingRequestsTest, TheRoleFormSendsTheRolesOrTheOnePositionOverTheLevelsRegion) {
    // Nationality 3 belongs to "north" at the level asked for below, which is the region the
    // expected order names.
    ServeTeamOf(me, 3);
    service.Route(kit::GET_SCOUTS_BY_OWNER_PATH + me, kit::Answer(std::vector<std::shared_ptr<Player::PlayerScoutResponse>>{}));
    // Loads the user's list, still empty, before anything is sent. The check at the end of each
    // row looks for the scout in the held list, and there has to be one for it to join.
    ASSERT_TRUE(Await(club::ClubManager::MyClub()->Scouts()->GetItemsAsync(true, false)).first.IsSuccess());
    struct Row {
        const char* name;
        Role role;
        Position position;
        std::vector<Position> sent;
    };
    // DEFAULT takes the positions from the role. The second row pairs ATTACKER with CENTER_BACK,
    // so an order built from the role would not match the single position expected.
    const std::vector<Row> rows{
        {"the defender role", Role::DEFENDER, Position::DEFAULT,
         network::rules::PlayerUtils::ToSidedPlayingPositions(Role::DEFENDER)},
        {"one position whatever the role", Role::ATTACKER, Position::CENTER_BACK, {Position::CENTER_BACK}},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own id, sent0 and then sent1, so the scout of the first row can't
        // satisfy the list check of the second.
        auto answered = Scout("sent" + std::to_string(index++), TimeSpan::FromHours(1));
        service.Route(SEND_PATH, kit::Answer(std::vector{answered}));
        const auto [status, scout] = AskOne<ScoutDataContainer>(
            "RequestSendScout", [&row](R::Callback<ScoutDataContainer> callback) {
                R::RequestSendScout(row.role, row.position, Level::MULTIPLE_NATIONALITIES, callback);
            });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(scout.GUID(), *answered->Identifier);
        EXPECT_TRUE(scout.InProgress());
        Player::PlayerScoutCreateRequest expected;
        expected.Owner = me;
        expected.Region = std::make_shared<NationalityRegionSettings>();
        expected.Region->Identifier = "north";
        expected.Region->Level = Level::MULTIPLE_NATIONALITIES;
        expected.PlayingPositions = std::make_shared<std::vector<Position>>(row.sent);
        // The recorded bodies pile up over the rows, so the last one belongs to this row.
        // HasSubstr allows the order to sit inside a larger body.
        EXPECT_THAT(Bodies(SEND_PATH).back(), HasSubstr(common::json::Serializer::Serialize(expected)));
        // The sent scout joins the user's cached list.
        auto held = club::ClubManager::MyClub()->Scouts()->Response();
        ASSERT_NE(held, nullptr);
        bool listed = false;
        // Looks for the key rather than counting entries, since the list is not emptied between
        // rows.
        for (const auto& entry : *held->owned) listed = listed || entry->Key() == *answered->Identifier;
        EXPECT_TRUE(listed);
    }

}

TEST_F(ScoutingRequestsTest, NoRegionOfTheLevelForTheNationalityFailsWithoutSending) {
    // Nationality 1 has no region at SINGLE_NATIONALITY, so the lookup gives null and the request
    // ends with Fail (800) ahead of the send.
    ServeTeamOf(me, 1);
    const auto [noRegion, zeroed] = AskOne<ScoutDataContainer>("RequestSendScout", [](R::Callback<ScoutDataContainer> callback) {
        R::RequestSendScout(Role::DEFENDER, Position::DEFAULT, Level::SINGLE_NATIONALITY, callback);
    });
    EXPECT_EQ(Code(noRegion), 800);
    // An empty id is how a default-built record shows itself.
    EXPECT_EQ(zeroed.GUID(), "");
    EXPECT_EQ(Calls(SEND_PATH), 0u);
}

TEST_F(ScoutingRequestsTest, ThePositionsFormSendsWhatItGetsAndBothFormsNeedASignIn) {
    // No team is set up in this test, because the positions form does not read the nationality.
    auto answered = Scout("sent", TimeSpan::FromHours(1));
    service.Route(SEND_PATH, kit::Answer(std::vector{answered}));
    auto region = std::make_shared<NationalityRegionSettings>();
    region->Identifier = "west";
    region->Level = Level::MULTIPLE_NATIONALITIES;
    // The comparison of the serialized order below checks that both positions are sent, and in
    // this order.
    const std::vector<Position> positions{Position::LEFT_WING_BACK, Position::GOALKEEPER};
    const auto [status, scout] = AskOne<ScoutDataContainer>("RequestSendScout", [&](R::Callback<ScoutDataContainer> callback) {
        R::RequestSendScout(positions, region, callback);
    });
    EXPECT_EQ(Code(status), 200);
    Player::PlayerScoutCreateRequest expected;
    expected.Owner = me;
    expected.Region = region;
    expected.PlayingPositions = std::make_shared<std::vector<Position>>(positions);
    ASSERT_EQ(Bodies(SEND_PATH).size(), 1u);
    EXPECT_THAT(Bodies(SEND_PATH)[0], HasSubstr(common::json::Serializer::Serialize(expected)));

    // Signs the user out, so both forms must stop at the sign-in check with 401.
    callbacks::MyIdentifier::Clear();
    const auto [roleForm, a] = AskOne<ScoutDataContainer>("RequestSendScout", [](R::Callback<ScoutDataContainer> callback) {
        R::RequestSendScout(Role::DEFENDER, Position::DEFAULT, Level::ALL_NATIONALITIES, callback);
    });
    const auto [listForm, b] = AskOne<ScoutDataContainer>("RequestSendScout", [&](R::Callback<ScoutDataContainer> callback) {
        R::RequestSendScout(positions, region, callback);
    });
    EXPECT_EQ(Code(roleForm), 401);
    EXPECT_EQ(Code(listForm), 401);
    // Still the one call made while signed in.
    EXPECT_EQ(Calls(SEND_PATH), 1u);
}

// ---------------------------------------------------------------------------
// Active scouts and finishing

TEST_F(ScoutingRequestsTest, ActiveScoutsAreListedAndOneIsFoundByItsId) {
    // A braced list is evaluated from left to right, so s1 is built before s2 and has the earlier
    // timestamp.
    ServeMyScouts({Scout("s1", TimeSpan::FromHours(1)), Scout("s2", TimeSpan::FromHours(2))});
    const auto [status, scouts] = AskOne<R::ScoutList>(
        "RequestGetActiveScouts", [](R::Callback<R::ScoutList> callback) { R::RequestGetActiveScouts(callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_THAT(Guids(scouts), ElementsAre(Id("s1"), Id("s2")));
    const auto one = [this](const std::string& id) {
        return AskOne<ScoutDataContainer>("RequestGetActiveScout", [id](R::Callback<ScoutDataContainer> callback) {
            R::RequestGetActiveScout(id, callback);
        });
    };
    const auto [found, scout] = one(Id("s2"));
    EXPECT_EQ(Code(found), 200);
    EXPECT_EQ(scout.GUID(), Id("s2"));
    // The id is not in the served list, so the search runs to its end and gives NotFound (704)
    // with an empty record.
    const auto [missing, none] = one(Id("zz"));
    EXPECT_EQ(Code(missing), 704);
    EXPECT_EQ(none.GUID(), "");
}

TEST_F(ScoutingRequestsTest, FinishingStoresTheAnsweredScoutOrGivesTheFailureWithAZeroedRecord) {
    // Its end lies a minute back, yet the answered record must still say in progress, because the
    // request builds it with that flag set.
    auto finished = Scout("s1");
    service.Route(FINISH_PATH + Id("s1"), kit::Answer(std::vector{finished}));
    service.Route(FINISH_PATH + Id("s2"), Reply{.status = 500});
    const auto finish = [this](const std::string& id) {
        return AskOne<ScoutDataContainer>("RequestFinishScout", [id](R::Callback<ScoutDataContainer> callback) {
            R::RequestFinishScout(id, callback);
        });
    };
    const auto [status, scout] = finish(Id("s1"));
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(scout.GUID(), Id("s1"));
    EXPECT_TRUE(scout.InProgress());
    EXPECT_EQ(Calls(FINISH_PATH + Id("s1")), 1u);
    // Nothing else in this test stores the scout, so its presence shows that the request cached
    // the answer.
    EXPECT_TRUE(club::TransferManager::Scouts()->Contains(Id("s1")));
    const auto [failed, zeroed] = finish(Id("s2"));
    EXPECT_EQ(Code(failed), 500);
    // Nothing was stored after the failure, so the record is the default one.
    EXPECT_EQ(zeroed.GUID(), "");
}

// ---------------------------------------------------------------------------
// Claiming

TEST_F(ScoutingRequestsTest, ClaimingOneAnswersByWhatTheClaimFound) {
    struct Row {
        const char* name;
        TimeSpan left;
        // No value means that the service answers the claim with a reserved player.
        std::optional<Reply> reply;
        int status;
        // True only for the scout that found nobody: its record comes back with the answer, while
        // the other rows get an empty one.
        bool notFoundRecord;
    };
    const std::vector<Row> rows{
        {"running", TimeSpan::FromHours(1), std::nullopt, 400, false},
        {"found a player", -TimeSpan::FromMinutes(1), std::nullopt, 200, false},
        {"found nobody", -TimeSpan::FromMinutes(1), test_kit::routing::StatusEnvelope(707), 707, true},
        {"a service failure", -TimeSpan::FromMinutes(1), Reply{.status = 500}, 500, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own scout, c0 to c3, so neither a cached entry nor a call count from an
        // earlier row can affect it.
        const auto scout = Scout("c" + std::to_string(index++), row.left);
        ServeMyScouts({scout});
        const std::string path = kit::CLAIM_FINISHED_SCOUT_PATH + *scout->Identifier;
        // The index has already gone up by one, so scout c0 is paired with player found1. The
        // running scout gets a working route too, so its zero calls show that the claim was held
        // back, not that it went unanswered.
        service.Route(path, row.reply ? *row.reply : kit::Answer(std::vector{Reserved("found" + std::to_string(index))}));
        const auto [status, record] = AskOne<ScoutDataContainer>(
            "RequestClaimFinishedScout", [id = *scout->Identifier](R::Callback<ScoutDataContainer> callback) {
                R::RequestClaimFinishedScout(id, callback);
            });
        EXPECT_EQ(Code(status), row.status);
        // Among these rows 400 belongs to the running scout alone, the one turned down before a
        // claim is sent.
        EXPECT_EQ(Calls(path), row.status == 400 ? 0u : 1u);
        EXPECT_EQ(record.GUID(), row.notFoundRecord ? *scout->Identifier : "");
        // Holds for the empty records and for that of the scout that found nobody, which is built
        // as not in progress.
        EXPECT_FALSE(record.InProgress());
    }
}

TEST_F(ScoutingRequestsTest, ClaimingAllClaimsOneAfterAnotherAndKeepsTheClaimsBeforeAFailure) {
    // One scout for each way through the loop: not yet claimable, claimed with a player, and
    // claimed without one.
    const auto running = Scout("running", TimeSpan::FromHours(1));
    const auto finding = Scout("finding");
    const auto nobody = Scout("nobody");
    ServeMyScouts({running, finding, nobody});
    service.Route(kit::CLAIM_FINISHED_SCOUT_PATH + *finding->Identifier, kit::Answer(std::vector{Reserved("found")}));
    service.Route(kit::CLAIM_FINISHED_SCOUT_PATH + *nobody->Identifier, test_kit::routing::StatusEnvelope(707));
    const auto claimAll = [this] {
        return AskOne<R::ScoutList>("RequestClaimAllFinishedScouts",
                                    [](R::Callback<R::ScoutList> callback) { R::RequestClaimAllFinishedScouts(callback); });
    };
    const auto [status, notFound] = claimAll();
    EXPECT_EQ(Code(status), 200);
    // The scout that found a player is left out, and so is the running one, which was not claimed
    // at all.
    EXPECT_THAT(Guids(notFound), ElementsAre(*nobody->Identifier));
    EXPECT_EQ(Calls(kit::CLAIM_FINISHED_SCOUT_PATH + *running->Identifier), 0u);

    const auto first = Scout("first");
    const auto second = Scout("second");
    ServeMyScouts({first, second});
    // Drops the list held from the first round, so that the second round reads the one with the
    // two new scouts.
    club::ClubManager::MyClub()->Scouts()->ClearCache();
    service.Route(kit::CLAIM_FINISHED_SCOUT_PATH + *first->Identifier, kit::Answer(std::vector{Reserved("claimed")}));
    // The failure comes on the second scout, when one claim has already gone through.
    service.Route(kit::CLAIM_FINISHED_SCOUT_PATH + *second->Identifier, Reply{.status = 500});
    const auto [failed, none] = claimAll();
    EXPECT_EQ(Code(failed), 500);
    // A failure answers no list at all, not a partial one.
    EXPECT_EQ(none, nullptr);
    // The first scout has left the cache and the player it found is held, so that claim stands
    // even though the request as a whole failed.
    EXPECT_FALSE(club::TransferManager::Scouts()->Contains(*first->Identifier)) << "the first claim stays";
    EXPECT_TRUE(club::TransferManager::ScoutResults()->Contains(Id("claimed")));
}

// ---------------------------------------------------------------------------
// Reserved players, signing and signings

TEST_F(ScoutingRequestsTest, ReservedResultsComeInListOrder) {
    const auto [empty, unread] = AskOne<TransferPlayerList>(
        "RequestGetScoutResults", [](R::Callback<TransferPlayerList> callback) { R::RequestGetScoutResults("", callback); });
    EXPECT_EQ(Code(empty), 400);
    // The empty id is refused before the request starts, so the service sees no call, not even for
    // the list.
    EXPECT_THAT(service.Requests(), IsEmpty());

    ServeMyClub();
    // A reserved result carries just an id and the reservation. Players with the same ids
    // therefore go into the player map first, to supply the details the records are built from.
    auto first = Player("r2", "old");
    auto second = Player("r1", "old");
    kit::GiveSkills(*first, 50);
    kit::GiveSkills(*second, 50);
    player::data::PlayerManager::Players()->AddOrRefreshData(std::vector{first, second});
    // Served as r2 before r1, against the order of their names, so an answer sorted by name would
    // fail the checks below.
    service.Route(kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + me, kit::Answer(std::vector{Reserved("r2"), Reserved("r1")}));
    // The call goes to the My form, but the answer has the tag of the request it forwards to.
    const auto [status, results] = AskOne<TransferPlayerList>(
        "RequestGetScoutResults", [](R::Callback<TransferPlayerList> callback) { R::RequestGetMyScoutResults(callback); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->size(), 2u);
    EXPECT_EQ((*results)[0].PlayerDetails().GUID(), Id("r2"));
    EXPECT_EQ((*results)[1].PlayerDetails().GUID(), Id("r1"));

    callbacks::MyIdentifier::Clear();
    // With nobody signed in the target is not reached, so the answer has the tag "My".
    const auto [signedOut, none] = AskOne<TransferPlayerList>(
        "My", [](R::Callback<TransferPlayerList> callback) { R::RequestGetMyScoutResults(callback); });
    EXPECT_EQ(Code(signedOut), 401);
}

TEST_F(ScoutingRequestsTest, ASigningAnswersThePlayerThenRaisesTheEventOnce) {
    using PlayerRecord = player::containers::PlayerDataContainer;
    auto signedPlayer = Player("p1", me);
    kit::GiveSkills(*signedPlayer, 50);
    service.Route(kit::SIGN_SCOUTED_PLAYER_PATH + Id("p1"), kit::Answer(std::vector{signedPlayer}));
    service.Route(kit::SIGN_SCOUTED_PLAYER_PATH + Id("p2"), Reply{.status = 500});

    bool answered = false;
    R::Callback<PlayerRecord> callback = [&](RequestStatus status, PlayerRecord player) {
        theEvents.push_back("callback " + std::to_string(Code(status)) + " " + player.GUID());
        answered = true;
    };
    // Called directly and not through AskOne, so that the callback and the event write into the
    // same list and their order can be checked.
    R::RequestSignScoutedPlayer(Id("p1"), callback);
    EXPECT_TRUE(loop.WaitUntil([&] { return theEvents.size() >= 2; })) << ::testing::PrintToString(theEvents);
    // One more round of workers and one more frame give a second event the chance to arrive. It
    // would be an extra entry, and ElementsAre would fail on it.
    loop.RunWorkers();
    loop.Frame();
    EXPECT_THAT(theEvents, ElementsAre("callback 200 " + Id("p1"), "event 0"));

    // Drops the entries of the successful signing, so anything found below comes from the failed
    // one.
    theEvents.clear();
    const auto [failed, none] = AskOne<PlayerRecord>(
        "RequestSignScoutedPlayer", [this](R::Callback<PlayerRecord> cb) { R::RequestSignScoutedPlayer(Id("p2"), cb); });
    EXPECT_EQ(Code(failed), 500);
    // Lets an event raised by mistake be delivered before the check that there is none.
    loop.Frame();
    EXPECT_THAT(theEvents, IsEmpty()) << "a failed signing raises nothing";
}

TEST_F(ScoutingRequestsTest, TheLaterOfTwoSigningsAnswersAndNoneGivesNotFound) {
    ServeMyClub();
    // g1 and g2 are signings of the same player, with the later one second in the list. g3 is the
    // latest of the three but belongs to another player, so choosing by time alone would give the
    // wrong record.
    service.Route(kit::GET_SIGNED_SCOUT_RESULTS_BY_OWNER_PATH + me,
                  kit::Answer(std::vector{Signing("g1", "p1", TimeSpan::FromDays(2)), Signing("g2", "p1", TimeSpan::FromDays(1)),
                                          Signing("g3", "other", TimeSpan::Zero())}));
    const auto signing = [this](const std::string& player) {
        return AskOne<TransferPlayerDataContainer>(
            "RequestGetSignedScoutResultData", [player](R::Callback<TransferPlayerDataContainer> callback) {
                R::RequestGetMySignedScoutResultData(player, callback);
            });
    };
    const auto [status, later] = signing(Id("p1"));
    EXPECT_EQ(Code(status), 200);
    // g2 was signed one day ago and g1 two, so g2 has the greater end time. The exact comparison
    // works because the manual clock has not moved since the signings were built.
    EXPECT_EQ(later.EndTime(), ServerTime::UtcNow() - TimeSpan::FromDays(1));
    // Each of the three signings is built and passed over before the request answers NotFound
    // (704) with an empty record.
    const auto [missing, zeroed] = signing(Id("nobody"));
    EXPECT_EQ(Code(missing), 704);
    EXPECT_EQ(zeroed.PlayerDetails().GUID(), "");
}

}  // namespace
}  // namespace client_data::transfer::test
