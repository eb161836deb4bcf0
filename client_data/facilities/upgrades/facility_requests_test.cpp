// The facility requests end to end: on the headless loop, through the request
// frame, against the loopback club, team and reward-track services and the
// configuration double, on the fixture's manual clock with the server three
// hours ahead. Every answer is checked for its thread and its tag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/time/server_time.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/facility_fixture.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"

namespace client_data::facilities {
namespace {

using network::core::status::RequestStatus;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using R = FacilityRequests;
using Upgrades = R::Upgrades;
using ValueList = FacilityConfigValueDataContainerList;

// The my-team form answers under this tag too once a user is signed in, since it then goes through
// the team form; signed out it answers under "My" instead.
constexpr const char* FACILITY_IN_TEAM = "RequestGetFacilityInTeam";

// "<type> <value> <level>" of each value, in order.
std::vector<std::string> Lines(const ValueList& values) {
    // Two lists are compared through these lines, so a difference in the description alone goes
    // unnoticed.
    std::vector<std::string> lines;
    for (const FacilityConfigValueDataContainer& value : values) {
        // std::to_string writes a floating value with six decimals: 1.25 becomes "1.250000", and a
        // difference smaller than that does not show.
        lines.push_back(std::to_string(static_cast<int>(value.Type())) + " " + std::to_string(value.Value()) + " " +
                        std::to_string(value.Level()));
    }
    return lines;
}

// Adds the user's manager-level track to the facility fixture, both its configuration and the
// record the service answers. A locked facility needs the two together: the configuration names
// the level that unlocks it, the record tells how far the user has come.
class FacilityRequestsTest : public test_kit::player_data::FacilityTest {
public:
    void SetUp() override {
        // The base goes first because the lines below use the configuration double it provides.
        // The reward-track configuration is static, so it is cleared here and again in TearDown to
        // keep one test's document out of the next.
        FacilityTest::SetUp();
        ::Config::RewardTrackConfig::Clear();
        // Four manager levels of 10 each; level index 2 unlocks the training facility.
        std::vector<test_kit::reward_data::TrackLevel> levels(4, test_kit::reward_data::TrackLevel{.need = 10});
        // Index 2 is level number 3, the number the unlock record is expected to show. Only the
        // training facility is listed; the academy must stay off every level, as the unlock test
        // relies on finding no level for it.
        levels[2].unlocks.push_back({.facilities = {FacilityType::TRAINING}});
        // Kept in a member so that a test can build the progress it expects from the same
        // definitions the requests read.
        trackDocument = test_kit::reward_data::RewardTrackDocument(test_kit::reward_data::ManagerLevelTrack(levels));
        // The answer takes its definitions from trackDocument, so an unlock record built from the
        // answer can equal one a test builds from the member.
        auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
        answer->Definitions = trackDocument->Definitions;
        config.Answer<::Config::RewardTrackConfig>(answer);
    }
    void TearDown() override {
        // Outstanding work is run and the pool drained before the maps are emptied; work finishing
        // afterwards could put a record back into them.
        loop.RunWorkers();
        test_kit::cache::DrainDefaultPool();
        ::Config::RewardTrackConfig::Clear();
        // Both maps are reached through static functions and outlive the fixture, so records left
        // here would be found by the next test.
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::RewardTracks());
        FacilityTest::TearDown();
    }

    // The user's manager-level track record at a total of `count`, valid for `validFor`.
    std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> Track(std::uint32_t count,
                                                                                 TimeSpan validFor = TimeSpan::FromDays(1)) {
        // The identifier has to match the one in the by-id path that the failed-read test routes.
        // The expiration is counted from the server's now, three hours ahead of the device; a
        // negative `validFor` gives a record that has already expired on arrival.
        auto record = test_kit::reward_data::TrackRecord({.identifier = Id("level-track"),
                                                          .definitionId = "manager_level",
                                                          .count = count,
                                                          .expirationTime = ServerTime::UtcNow() + validFor,
                                                          .owner = me});
        record->Timestamp = ServerTime::UtcNow();
        return record;
    }
    void ServeTrack(std::uint32_t count) {
        // The lookup by owner answers a list, here with one record.
        service.Route(test_kit::reward_data::GetRewardTrackByOwnerPath(me), Answer(std::vector{Track(count)}));
    }

    std::pair<RequestStatus, FacilityDataContainer> InTeam(const std::string& teamId, FacilityType type) {
        // The request takes the team id by value, so capturing it by reference has to hold only
        // for the call itself. Ask returns the status first and the facility second.
        auto [status, facility] = Ask<FacilityDataContainer>(
            FACILITY_IN_TEAM, [&](auto callback) { R::RequestGetFacilityInTeam(teamId, type, callback); });
        return {status, facility};
    }

    // Empty until SetUp fills it; shared because the expected progress container takes shared
    // ownership of the document.
    std::shared_ptr<::Config::RewardTrackConfig> trackDocument;
};

// ---------------------------------------------------------------------------
// A facility's level state and its manager-level unlock.

TEST_F(FacilityRequestsTest, SignedOutOrForAnEmptyTeamTheFacilityIsRefusedBeforeAnyRead) {
    using test_kit::client_data::CallbackRecorder;
    // This request is made directly rather than through Ask, which returns only with the answer:
    // the count read right after the call shows that even an immediate refusal does not run the
    // callback inside the call.
    CallbackRecorder<RequestStatus, FacilityDataContainer> signedOut;
    R::RequestGetFacilityInTeam("t", FacilityType::TRAINING, signedOut.Callback());
    ASSERT_EQ(signedOut.Count(), 0u) << "answered on the main thread";
    const auto [status401, none401] = Ask<FacilityDataContainer>(
        FACILITY_IN_TEAM, [](auto callback) { R::RequestGetFacilityInTeam("t", FacilityType::TRAINING, callback); });
    EXPECT_EQ(Code(status401), 401);
    // The my-team form refuses on its own before it reaches the team form, which is why the tag
    // here is "My".
    const auto [myForm, noneMy] = Ask<FacilityDataContainer>(
        "My", [](auto callback) { R::RequestGetFacilityInMyTeam(FacilityType::TRAINING, callback); });
    EXPECT_EQ(Code(myForm), 401);

    // From here on a user is signed in, so the empty team id is the only reason left for a
    // refusal.
    SignIn();
    const auto [status400, none400] = Ask<FacilityDataContainer>(
        FACILITY_IN_TEAM, [](auto callback) { R::RequestGetFacilityInTeam("", FacilityType::TRAINING, callback); });
    EXPECT_EQ(Code(status400), 400);
    EXPECT_EQ(none400, FacilityDataContainer());
    // The service has not been reset since the start, so this covers the signed-out requests as
    // well as the one with the empty id.
    EXPECT_EQ(service.Requests().size(), 0u) << "nothing was read";
    // Lets remaining work finish while `signedOut` is still in scope, as its callback records into
    // that local.
    loop.RunWorkers();
}

TEST_F(FacilityRequestsTest, AnotherTeamsFacilityAfterItsBotCheckAndABotTeamShowsTheUsersOwn) {
    SignIn();
    const std::string other = Id("other");
    const std::string bot = Id("bot");
    // The two teams differ in the bot flag alone, and that flag decides whose club is read.
    ServeTeam(other, false);
    ServeTeam(bot, true);
    // The levels differ, so the answer tells which club was read: 1 is the user's own, 2 the other
    // team's. Both are above 0, so no track has to be served for an unlock.
    ServeClub(Club(me, {.training = 1}));
    ServeClub(Club(other, {.training = 2}));

    const auto [otherStatus, otherFacility] = InTeam(other, FacilityType::TRAINING);
    EXPECT_EQ(Code(otherStatus), 200);
    EXPECT_EQ(otherFacility.Level(), 2);
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({other})), 1u);

    const auto [botStatus, botFacility] = InTeam(bot, FacilityType::TRAINING);
    EXPECT_EQ(Code(botStatus), 200);
    EXPECT_EQ(botFacility.Level(), 1) << "the user's own training facility";
    // The bot's own club is never requested; the bot check comes first and switches the read to
    // the user's club.
    EXPECT_EQ(Calls(ClubPath(bot)), 0u);

    const auto [mine, myFacility] = Ask<FacilityDataContainer>(
        FACILITY_IN_TEAM, [](auto callback) { R::RequestGetFacilityInMyTeam(FacilityType::TRAINING, callback); });
    EXPECT_EQ(Code(mine), 200);
    EXPECT_EQ(myFacility.Level(), 1);
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({me})), 0u) << "no bot check of the user's own team";
}

TEST_F(FacilityRequestsTest, TheUnlockOfAFacilityComesFromTheUsersManagerLevelTrack) {
    SignIn();
    // A total of 5 lies inside the first manager level of 10, well short of level number 3, where
    // training unlocks.
    ServeTrack(5);
    // Training locked (level 0), the arena unlocked, the academy locked and listed by no level.
    ServeClub(Club(me, {.arena = 2, .training = 0, .academy = 0}));

    const auto [unlockedStatus, unlocked] = InTeam(me, FacilityType::ARENA);
    EXPECT_EQ(Code(unlockedStatus), 200);
    EXPECT_EQ(unlocked.ManagerLevelUnlock(), ManagerLevelUnlockRecord::DefaultUnlocked());
    // The track is read only for a facility at level 0. Reading it for every facility would cost a
    // request and let a failing track service break facilities that are already open.
    EXPECT_EQ(Calls(test_kit::reward_data::GetRewardTrackByOwnerPath(me)), 0u) << "no track read when unlocked";

    const auto [lockedStatus, locked] = InTeam(me, FacilityType::TRAINING);
    EXPECT_EQ(Code(lockedStatus), 200);
    // The club record holds 0, so the shown level alone does not tell a locked facility from one
    // at level 1; the unlock record does. The next level follows from the shown one: 1 + 1 = 2,
    // not 0 + 1.
    EXPECT_EQ(locked.Level(), 1) << "a locked facility shows level 1";
    EXPECT_EQ(locked.NextLevel(), 2);
    EXPECT_EQ(locked.MaxLevel(), 3);
    // Level number 3 comes from index 2 of the definitions, and the progress carries the total of
    // 5 served above.
    EXPECT_EQ(locked.ManagerLevelUnlock(),
              ManagerLevelUnlockRecord(3, rewards::progress::ManagerLevelProgressDataContainer(
                                              std::shared_ptr<const ::Config::RewardTrackConfig>(trackDocument), 5u),
                                       false));

    // Cleared so that the message found below can only come from the academy's request.
    test_kit::logging::LogCapture::Instance().Clear();
    // The academy is at level 0 and no manager level lists it. That is answered as a locked
    // facility with 200 and a log message, not as a failed request.
    const auto [unlistedStatus, unlisted] = InTeam(me, FacilityType::ACADEMY);
    EXPECT_EQ(Code(unlistedStatus), 200);
    EXPECT_EQ(unlisted.ManagerLevelUnlock(), ManagerLevelUnlockRecord::DefaultLocked());
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Couldn't get unlock level of facility type ACADEMY"));
}

TEST_F(FacilityRequestsTest, AFailedReadEndsTheFacilityRequestWithItsCode) {
    struct Row {
        const char* name;
        Reply team;
        Reply club;
        Reply tracks;
        // Replies to reads of the track by its id, given in turn; only the progress row routes
        // that path.
        std::vector<Reply> trackReads;
        int code;
    };
    const std::string other = Id("other");
    auto team = test_kit::player_data::Team(other, "Other");
    const Reply teamAnswer = Answer(std::vector{team});
    // Training is at level 0 on purpose: an unlocked facility would be answered without touching
    // the track, and the track and progress rows could not fail.
    const Reply clubAnswer = Answer(std::vector{Club(other, {.training = 0})});
    const Reply trackAnswer = Answer(std::vector{Track(5)});
    // Expired as it arrives: found, then refused when its progress is read.
    const Reply expired = Answer(std::vector{Track(5, -TimeSpan::FromDays(1))});
    // The rows follow the order of the reads: bot check, club, track, progress. Each row breaks
    // one step with a code of its own, 502 to 505, so the code answered names the step that
    // stopped the request. In the progress row the reread first brings another expired record and
    // then 505.
    const std::vector<Row> rows{
        {"the bot check", Reply{.status = 502}, clubAnswer, trackAnswer, {}, 502},
        {"the club", teamAnswer, kUnavailable, trackAnswer, {}, 503},
        {"the track", teamAnswer, clubAnswer, Reply{.status = 504}, {}, 504},
        {"the progress", teamAnswer, clubAnswer, expired, {expired, Reply{.status = 505}}, 505},
        {"all read", teamAnswer, clubAnswer, trackAnswer, {}, 200},
    };
    SignIn();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without a fresh service and empty caches, a document stored by an earlier row would be
        // answered from the cache and the failing route would never be called.
        service.Reset();
        network::cache::registry::CacheManager::ClearAllCaches();
        service.Route(test_kit::player_data::GetTeamPath({other}), row.team);
        service.Route(ClubPath(other), row.club);
        service.Route(test_kit::reward_data::GetRewardTrackByOwnerPath(me), row.tracks);
        if (!row.trackReads.empty()) {
            service.Route(test_kit::reward_data::GetRewardTrackPath({Id("level-track")}), row.trackReads);
        }
        const auto [status, facility] = InTeam(other, FacilityType::TRAINING);
        EXPECT_EQ(Code(status), row.code);
        // The default facility is expected even in the rows where the club had already been read:
        // nothing partial is handed out with a failure.
        if (row.code != 200) {
            EXPECT_EQ(facility, FacilityDataContainer());
        }
    }
}

TEST_F(FacilityRequestsTest, TheLastSubUpgradeLeavesAtMostOneOfTheNextLevelToBuild) {
    // The arena's next level from level 1 has the sub-upgrades 0, 1 and 2.
    struct Row {
        // No value leaves the pointer in the club record null, which is a different input from an
        // empty list.
        std::optional<std::vector<std::int32_t>> finished;
        bool last;
    };
    // Of three sub-upgrades, two finished leave one, so the flag is set; one finished leaves two,
    // so it is not. A null list counts as nothing finished, which leaves all three.
    for (const Row& row : {Row{std::vector<std::int32_t>{0, 1}, true}, Row{std::vector<std::int32_t>{0}, false},
                           Row{std::nullopt, false}}) {
        SCOPED_TRACE(row.finished ? std::to_string(row.finished->size()) + " finished" : "no list");
        auto arena = std::make_shared<::Message::Services::Club::ArenaFacilityData>();
        arena->FacilityLevel = 1;
        if (row.finished) arena->FinishedSubUpgradeIndices = std::make_shared<std::vector<std::int32_t>>(*row.finished);
        // Built directly from the configuration and the facility's data, with no request involved;
        // the last argument is a default unlock record.
        const FacilityDataContainer facility(Document(), FacilityType::ARENA, arena, {});
        EXPECT_EQ(facility.Level(), 1);
        EXPECT_EQ(facility.NextLevel(), 2);
        EXPECT_EQ(facility.IsLastSubUpgrade(), row.last);
    }
    // Null facility data raises, unlike the null list of finished indices above, which is
    // accepted.
    EXPECT_THROW(FacilityDataContainer(Document(), FacilityType::ARENA, nullptr, {}), platform::errors::ArgumentNullError);
}

TEST_F(FacilityRequestsTest, LevelsBeyondTheSignedRangeCountAsTheMaximum) {
    auto training = std::make_shared<::Message::Services::Club::TrainingFacilityData>();
    // The largest unsigned 32-bit number. A plain cast to the signed type would give -1, which
    // would pass for a level below the first.
    training->FacilityLevel = 4294967295u;
    const FacilityDataContainer facility(Document(), FacilityType::TRAINING, training, {});
    EXPECT_EQ(facility.Level(), 2147483647);
    EXPECT_EQ(facility.MaxLevel(), 3);
    // The next level is held to the configured maximum of 3; adding one to 2147483647 would
    // overflow the signed type.
    EXPECT_EQ(facility.NextLevel(), 3);
}

// ---------------------------------------------------------------------------
// Sub-upgrades of the next level.

TEST_F(FacilityRequestsTest, TheSubUpgradesOfTheNextLevelWithTheirCostsAndTimes) {
    SignIn();
    // Both facilities stand at level 1, so the costs and times below are those for reaching level
    // 2.
    ServeClub(Club(me, {.arena = 1, .training = 1}));
    const auto [arenaStatus, arena] =
        Ask<Upgrades>("RequestGetFacilityUpgrades",
                      [](auto callback) { R::RequestGetFacilityUpgrades(FacilityType::ARENA, callback); });
    EXPECT_EQ(Code(arenaStatus), 200);
    ASSERT_EQ(arena.size(), 3u);
    // Cost and time rise with the index: index 0 costs 100 and takes 30 minutes, index 2 costs 300
    // and takes 90. The finish cost is 0 throughout because nothing is running.
    for (std::int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arena[i].SubUpgradeIndex(), i);
        EXPECT_EQ(arena[i].Type(), FacilityType::ARENA);
        EXPECT_EQ(arena[i].UpgradeCost(), 100 * (i + 1));
        EXPECT_EQ(arena[i].TotalUpgradeTime(), TimeSpan::FromMinutes(30 * (i + 1)));
        EXPECT_FALSE(arena[i].IsUpgrading());
        EXPECT_EQ(arena[i].FinishCost(), 0);
    }
    const auto [firstStatus, first] =
        Ask<FacilityUpgradeDataContainer>("RequestGetFacilityUpgrade", [](auto callback) {
            R::RequestGetFacilityUpgrade(FacilityType::ARENA, callback);
        });
    EXPECT_EQ(Code(firstStatus), 200);
    // The single form answers the same record as the first entry of the list, so a screen may use
    // either for sub-upgrade 0.
    EXPECT_EQ(first, arena[0]);

    const auto [trainingStatus, training] =
        Ask<Upgrades>("RequestGetFacilityUpgrades",
                      [](auto callback) { R::RequestGetFacilityUpgrades(FacilityType::TRAINING, callback); });
    EXPECT_EQ(Code(trainingStatus), 200);
    ASSERT_EQ(training.size(), 1u) << "a plain facility has one step per level";
    EXPECT_EQ(training[0].UpgradeCost(), 2000);
    EXPECT_EQ(training[0].TotalUpgradeTime(), TimeSpan::FromMinutes(120));
}

TEST_F(FacilityRequestsTest, AtTheMaximumOrAfterAFailedReadThereIsNothingToBuild) {
    struct Row {
        const char* name;
        std::optional<std::uint32_t> level;  // none: the read fails
        int code;
    };
    SignIn();
    for (const Row& row : {Row{"at the maximum level", 3u, 200}, Row{"a failed read", std::nullopt, 503}}) {
        SCOPED_TRACE(row.name);
        // The first row's club would otherwise be answered from the cache in the second, and its
        // failing read would never happen.
        service.Reset();
        network::cache::registry::CacheManager::ClearAllCaches();
        if (row.level) {
            ServeClub(Club(me, {.arena = *row.level}));
        } else {
            service.Route(ClubPath(me), kUnavailable);
        }
        const auto [oneStatus, one] = Ask<FacilityUpgradeDataContainer>(
            "RequestGetFacilityUpgrade", [](auto callback) { R::RequestGetFacilityUpgrade(FacilityType::ARENA, callback); });
        EXPECT_EQ(Code(oneStatus), row.code);
        // Both rows give the same empty record, so a caller can tell "nothing left to build" from
        // a failed read only by the status, 200 against 503.
        EXPECT_EQ(one, FacilityUpgradeDataContainer());
        EXPECT_EQ(one.UpgradeTimeLeft(), TimeSpan());
        const auto [manyStatus, many] = Ask<Upgrades>(
            "RequestGetFacilityUpgrades", [](auto callback) { R::RequestGetFacilityUpgrades(FacilityType::ARENA, callback); });
        EXPECT_EQ(Code(manyStatus), row.code);
        EXPECT_TRUE(many.empty());
    }
}

TEST_F(FacilityRequestsTest, TheRunningSubUpgradeCarriesItsFinishCostAndTimesOnTheDevicesClock) {
    SignIn();
    // Start and end are given in the server's time, as the club record carries them; the records
    // handed out convert them to the device's clock.
    const DateTime start = ServerTime::UtcNow() - TimeSpan::FromHours(1);
    const DateTime end = ServerTime::UtcNow() + TimeSpan::FromHours(2);
    ServeClub(Club(me, {.arena = 1}, [&](ClubResponse& club) {
        club.ArenaFacility->ActiveUpgrade = true;
        club.ArenaFacility->ActiveSubUpgradeIndex = 1;
        club.ArenaFacility->ActiveUpgradeStart = start;
        club.ArenaFacility->ActiveUpgradeEnd = end;
        // One element of value 0, that is, sub-upgrade 0 is finished. The arguments are a count
        // and a value, not two indices.
        club.ArenaFacility->FinishedSubUpgradeIndices = std::make_shared<std::vector<std::int32_t>>(1, 0);
    }));
    const auto [status, upgrades] = Ask<Upgrades>(
        "RequestGetFacilityUpgrades", [](auto callback) { R::RequestGetFacilityUpgrades(FacilityType::ARENA, callback); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(upgrades.size(), 3u);
    EXPECT_TRUE(upgrades[0].UpgradeFinished());
    EXPECT_FALSE(upgrades[1].UpgradeFinished());
    EXPECT_TRUE(upgrades[1].IsUpgrading());
    // The price follows the time left, not the full length: the upgrade lasts three hours, one has
    // passed, and two are charged.
    EXPECT_EQ(upgrades[1].FinishCost(), 2 * test_kit::player_data::FINISH_HOUR_COST) << "two hours left";
    for (const FacilityUpgradeDataContainer& upgrade : {upgrades[0], upgrades[2]}) {
        EXPECT_FALSE(upgrade.IsUpgrading());
        EXPECT_EQ(upgrade.FinishCost(), 0);
        // Since every record carries these times, an end time does not mean that a record is
        // running; IsUpgrading has to be asked.
        EXPECT_EQ(upgrade.EndTime(), upgrades[1].EndTime()) << "the running upgrade's times on every record";
    }
    // With the server three hours ahead, an end at the server's now plus two hours becomes the
    // device's now plus two hours.
    EXPECT_EQ(upgrades[1].StartTime(), start - SERVER_OFFSET);
    EXPECT_EQ(upgrades[1].EndTime(), end - SERVER_OFFSET);
    EXPECT_EQ(upgrades[1].UpgradeTimeLeft(), TimeSpan::FromHours(2));
    // The same record is asked again after the clock moves, so the time left is worked out at each
    // call. One second past the end would give minus one second; it is held at zero.
    loop.Clock().Advance(TimeSpan::FromHours(2) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(upgrades[1].UpgradeTimeLeft(), TimeSpan()) << "zero once the device's now passes the end";

    // The clock is past the end by now, yet the sub-upgrade still counts as running: the club
    // record's flag decides, not the time.
    const auto [activeStatus, active] = Ask<FacilityUpgradeDataContainer>(
        "RequestGetActiveFacilityUpgrade", [](auto callback) { R::RequestGetActiveFacilityUpgrade(callback); });
    EXPECT_EQ(Code(activeStatus), 200);
    EXPECT_EQ(active.Type(), FacilityType::ARENA);
    EXPECT_EQ(active.SubUpgradeIndex(), 1);
    EXPECT_TRUE(active.IsUpgrading());
}

TEST_F(FacilityRequestsTest, WithoutARunningUpgradeTheActiveOneIsTheEmptyRecord) {
    SignIn();
    ServeClub(Club(me));
    const auto [status, active] = Ask<FacilityUpgradeDataContainer>(
        "RequestGetActiveFacilityUpgrade", [](auto callback) { R::RequestGetActiveFacilityUpgrade(callback); });
    EXPECT_EQ(Code(status), 200);
    // The DEFAULT type marks the empty record; the status is 200 here, so it cannot be used to
    // detect that nothing runs.
    EXPECT_EQ(active.Type(), FacilityType::DEFAULT);
    EXPECT_FALSE(active.IsUpgrading());

    // The club read above is cached, so both resets are needed for the failing route to be
    // reached.
    service.Reset();
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Route(ClubPath(me), kUnavailable);
    const auto [failed, none] = Ask<FacilityUpgradeDataContainer>(
        "RequestGetActiveFacilityUpgrade", [](auto callback) { R::RequestGetActiveFacilityUpgrade(callback); });
    EXPECT_EQ(Code(failed), 503);
}

// ---------------------------------------------------------------------------
// Starting and finishing.

TEST_F(FacilityRequestsTest, StartAndFinishSendTheUpgradeAndStoreTheAnsweredClubBeforeTheCallback) {
    SignIn();
    ServeClub(Club(me, {.arena = 1}));
    const auto [readStatus, upgrades] = Ask<Upgrades>(
        "RequestGetFacilityUpgrades", [](auto callback) { R::RequestGetFacilityUpgrades(FacilityType::ARENA, callback); });
    ASSERT_EQ(upgrades.size(), 3u);

    struct Row {
        const char* name;
        const char* tag;
        std::string path;
        std::function<void(R::StatusCallback)> request;
    };
    // Index 2 is used because a 0 in the request body could not be told from an index that was
    // never filled in. The lambda below holds its own copy of the record.
    const FacilityUpgradeDataContainer third = upgrades[2];
    const std::vector<Row> rows{
        {"start", "RequestStartFacilityUpgrade", test_kit::player_data::START_FACILITY_UPGRADE_PATH,
         [third](R::StatusCallback callback) { R::RequestStartFacilityUpgrade(third, callback); }},
        {"finish", "RequestFinishActiveFacilityUpgrade", test_kit::player_data::FINISH_FACILITY_UPGRADE_PATH + me,
         [](R::StatusCallback callback) { R::RequestFinishActiveFacilityUpgrade(callback); }},
    };
    // Raised before each answer is built: the start answers the arena at level 2, the finish at
    // level 3. A club left over from the step before therefore cannot satisfy the check.
    std::uint32_t level = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The service's answer: the arena one level up, stamped later.
        ClubPtr answered = Club(me, {.arena = ++level});
        // Two seconds ahead for the start and three for the finish, so each answer is newer than
        // the club it replaces.
        answered->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(level);
        service.Route(row.path, Answer(std::vector{answered}));
        // Stays empty when the callback finds no cached club, and the comparison with the level
        // then fails.
        std::optional<std::uint32_t> storedAtCallback;
        test_kit::client_data::CallbackRecorder<RequestStatus> recorder;
        // The cache is looked at inside the callback, because a look after the wait could not show
        // that the club was stored first. The callback writes to locals of this loop pass, so the
        // pass has to wait for it before it ends.
        row.request([&](RequestStatus status) {
            ClubPtr cached;
            if (club::ClubManager::MyClub()->TryGetCachedResponse(cached)) storedAtCallback = cached->ArenaFacility->FacilityLevel;
            recorder.Callback()(status);
        });
        ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200);
        EXPECT_EQ(storedAtCallback, level);
    }
    const std::vector<std::string> bodies = Bodies(test_kit::player_data::START_FACILITY_UPGRADE_PATH);
    // Exactly one body: the upgrade is sent once, with no repeat. The arena goes out as the number
    // 1.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], ::testing::HasSubstr("\"subupgradeindex\":2"));
    EXPECT_THAT(bodies[0], ::testing::HasSubstr("\"facility\":1"));
}

TEST_F(FacilityRequestsTest, TheServicesRefusalIsAnsweredAsItComes) {
    SignIn();
    ServeClub(Club(me, {.arena = 1}));
    for (const int code : {701, 702, 703}) {
        SCOPED_TRACE(code);
        // Routed anew on each pass, so start and finish meet the same refusal code.
        service.Route(test_kit::player_data::START_FACILITY_UPGRADE_PATH, Reply{.status = code});
        service.Route(test_kit::player_data::FINISH_FACILITY_UPGRADE_PATH + me, Reply{.status = code});
        // Even an empty record is sent on, as the client does not test it; the refusal comes from
        // the service. The answer is the status alone, hence the single name in the binding.
        const auto [started] = Ask<>("RequestStartFacilityUpgrade", [](R::StatusCallback callback) {
            R::RequestStartFacilityUpgrade(FacilityUpgradeDataContainer(), callback);
        });
        EXPECT_EQ(Code(started), code);
        const auto [finished] = Ask<>("RequestFinishActiveFacilityUpgrade",
                                      [](R::StatusCallback callback) { R::RequestFinishActiveFacilityUpgrade(callback); });
        EXPECT_EQ(Code(finished), code);
    }
    // The step a screen takes after a 701. The refusals before it do not get in its way.
    const auto [difference, allowed] = Ask<std::int64_t>(
        "RequestGetMaxFacilityLevelDifference", [](auto callback) { R::RequestGetMaxFacilityLevelDifference(callback); });
    EXPECT_EQ(Code(difference), 200);
    EXPECT_EQ(allowed, test_kit::player_data::LEVEL_DIFFERENCE_MAX);
}

// ---------------------------------------------------------------------------
// Configured values of a level.

TEST_F(FacilityRequestsTest, TheLevelListsAreWhatTheValueFunctionsComputeForThatLevel) {
    SignIn();
    // Training at level 1 fixes what the relative requests mean: the next level is 2 and the
    // current one is 1.
    ServeClub(Club(me, {.training = 1, .academy = 0}));
    const auto translations = std::make_shared<const ::Config::TranslationMapDataResult>();
    // The expected lists are computed from the same club configuration the requests read. The
    // translations are an empty document, which does not matter here because Lines leaves the
    // descriptions out.
    const TranslationsAndClubConfigs values(translations, Document().Value1());
    struct Row {
        const char* tag;
        std::function<void(R::Callback<ValueList>)> request;
        // The level number each request should arrive at. The third request is given 3 directly,
        // so its result does not depend on training being at 1.
        std::uint32_t levelNumber;
    };
    const std::vector<Row> rows{
        {"RequestGetNextLevelUpgradedConfigValues",
         [](auto callback) { R::RequestGetNextLevelUpgradedConfigValues(FacilityType::TRAINING, callback); }, 2},
        {"RequestGetCurrentLevelUpgradedConfigValues",
         [](auto callback) { R::RequestGetCurrentLevelUpgradedConfigValues(FacilityType::TRAINING, callback); }, 1},
        {"RequestGetUpgradedConfigValues",
         [](auto callback) { R::RequestGetUpgradedConfigValues(FacilityType::TRAINING, 3, callback); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const auto [status, list] = Ask<ValueList>(row.tag, row.request);
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(Lines(list), Lines(GetUpgradedFacilityConfigValues(values, FacilityType::TRAINING, row.levelNumber).second));
    }
    const auto [nextAtTwo, atTwo] = Ask<ValueList>("RequestGetUpgradedConfigValues", [](auto callback) {
        R::RequestGetUpgradedConfigValues(FacilityType::TRAINING, 2, callback);
    });
    // Guards the comparison above, which would also hold if both sides were empty lists.
    EXPECT_FALSE(atTwo.empty()) << "level 2 of training changes values";
    const auto [arenaStatus, arena] = Ask<ValueList>(
        "RequestGetUpgradedConfigValues", [](auto callback) { R::RequestGetUpgradedConfigValues(FacilityType::ARENA, 2, callback); });
    EXPECT_EQ(Code(arenaStatus), 200);
    // A level that changes no configured value is a normal answer, 200 with an empty list.
    EXPECT_TRUE(arena.empty());
    const auto [noFacility, none] = Ask<ValueList>("RequestGetNextLevelUpgradedConfigValues", [](auto callback) {
        R::RequestGetNextLevelUpgradedConfigValues(FacilityType::DEFAULT, callback);
    });
    EXPECT_EQ(Code(noFacility), 800) << "a type without a facility fails";
}

TEST_F(FacilityRequestsTest, AValueAtTheCurrentLevelAndItsRiseOverTheLevelBefore) {
    SignIn();
    // Level 2 has a level on either side, so a value taken from the wrong one would show as 1.0 or
    // 1.5 instead of 1.25.
    ServeClub(Club(me, {.training = 2, .academy = 0}));
    using Value = FacilityConfigValue;
    // Fixes the answer type for the calls below. The std::function parameter gives the generic
    // lambdas passed in a concrete callback type.
    const auto value = [this](const char* tag, std::function<void(R::Callback<FacilityConfigValueDataContainer>)> request) {
        return Ask<FacilityConfigValueDataContainer>(tag, std::move(request));
    };
    // Training efficiency: 1.0, 1.25, 1.5 at level numbers 1 to 3.
    const auto [current, atTwo] = value("RequestGetConfigValue", [](auto callback) {
        R::RequestGetConfigValue(Value::TRAINING_EFFICIENCY, callback);
    });
    EXPECT_EQ(Code(current), 200);
    EXPECT_DOUBLE_EQ(atTwo.Value(), 1.25);
    struct Row {
        std::int32_t levelNumber;
        double value;
    };
    // Level 1 has no level before it, so its full value of 1.0 is answered; level 3 gives 1.5 -
    // 1.25 = 0.25. Training stands at 2 in the club, which plays no part in either.
    for (const Row& row : {Row{1, 1.0}, Row{3, 0.25}}) {
        SCOPED_TRACE(row.levelNumber);
        const auto [status, difference] = value("RequestGetConfigValueDifference", [&row](auto callback) {
            R::RequestGetConfigValueDifference(Value::TRAINING_EFFICIENCY, row.levelNumber, callback);
        });
        EXPECT_EQ(Code(status), 200);
        EXPECT_DOUBLE_EQ(difference.Value(), row.value);
    }
    const auto [locked, empty] = value("RequestGetConfigValue", [](auto callback) {
        R::RequestGetConfigValue(Value::ACADEMY_MAX_SLOTS, callback);
    });
    // A locked facility is shown at level 1 elsewhere, but its values are refused rather than
    // answered for that level.
    EXPECT_EQ(Code(locked), 400) << "the academy is locked";
    EXPECT_EQ(empty, FacilityConfigValueDataContainer());
    // 99 stands for a value the configuration functions do not know. It ends as a zero with an
    // empty description under status 200, so the status does not reveal an unknown value.
    const auto [unknown, nothing] = value("RequestGetConfigValueDifference", [](auto callback) {
        R::RequestGetConfigValueDifference(static_cast<Value>(99), 2, callback);
    });
    EXPECT_EQ(Code(unknown), 200) << "the difference needs no facility";
    EXPECT_EQ(nothing.Value(), 0);
    EXPECT_TRUE(nothing.Description().empty());
}

}  // namespace
}  // namespace client_data::facilities
