// The arena requests end to end: on the headless loop, through the request
// frame, against the loopback club and team services and the configuration
// double. Every answer is checked for its thread and its tag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/facilities/arena/arena_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/player_data/facility_fixture.h"

namespace client_data::facilities {
namespace {

using network::core::status::RequestStatus;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using R = ArenaRequests;
using Type = ArenaUpgradeType;
using Category = ArenaUpgradeCategory;
using Name = std::optional<std::string>;

// ServeArena sets up the club a test reads, while Figures and Step reduce each answer to a code
// and value pair that can be compared whole. Listed gets its input from the real facility request,
// so the upgrade step is asked for with the same record a screen would hold.
class ArenaRequestsTest : public test_kit::player_data::FacilityTest {
public:
    // The user's arena at `level` with the sub-upgrades of the next level at
    // `finished` built, named "Old Park"; nothing cached.
    void ServeArena(std::uint32_t level, std::vector<std::int32_t> finished = {}) {
        // Without this the next request could be answered from the club cached by an earlier call,
        // and the level served below would go unseen.
        network::cache::registry::CacheManager::ClearAllCaches();
        ServeClub(Club(me, {.arena = level}, [&finished](ClubResponse& club) {
            club.ArenaFacility->ArenaName = "Old Park";
            // With no indices given this is an empty list, not a null one.
            club.ArenaFacility->FinishedSubUpgradeIndices = std::make_shared<std::vector<std::int32_t>>(finished);
        }));
    }

    // The four figures in the order comfort, supporter endorsements,
    // capacity, revenue, each with its code.
    std::vector<std::pair<int, std::int32_t>> Figures() {
        using Request = std::function<void(R::Callback<std::int32_t>)>;
        // Pairs each request with the tag its answer must carry. The order is fixed, as the
        // expected rows list their figures by position.
        const std::vector<std::pair<const char*, Request>> requests{
            {"RequestGetArenaComfort", &R::RequestGetArenaComfort},
            {"RequestGetSupporterEndorsements", &R::RequestGetSupporterEndorsements},
            {"RequestGetArenaCapacity", &R::RequestGetArenaCapacity},
            {"RequestGetArenaRevenue", &R::RequestGetArenaRevenue},
        };
        std::vector<std::pair<int, std::int32_t>> figures;
        for (const auto& [tag, request] : requests) {
            const auto [status, figure] = Ask<std::int32_t>(tag, request);
            figures.emplace_back(Code(status), figure);
        }
        return figures;
    }

    // Sub-upgrade `index` of the next level as the facility requests list it
    // for the screens, which hand it back whole.
    FacilityUpgradeDataContainer Listed(std::int32_t index) {
        const auto [status, upgrades] = Ask<FacilityRequests::Upgrades>("RequestGetFacilityUpgrades", [](auto callback) {
            FacilityRequests::RequestGetFacilityUpgrades(FacilityType::ARENA, callback);
        });
        // Searches by index, so the order in which the upgrades are listed does not matter.
        for (const FacilityUpgradeDataContainer& upgrade : upgrades) {
            if (upgrade.SubUpgradeIndex() == index) return upgrade;
        }
        // Reports the failure and goes on, since the fatal ASSERT macros cannot be used in a
        // function that returns a value. An unsuccessful listing also ends up here if it brings no
        // upgrades.
        ADD_FAILURE() << "no sub-upgrade " << index;
        return {};
    }
    std::pair<int, ArenaUpgradeDataContainer> Step(const FacilityUpgradeDataContainer& upgrade) {
        const auto [status, step] = Ask<ArenaUpgradeDataContainer>(
            "RequestGetArenaUpgrade", [&upgrade](auto callback) { R::RequestGetArenaUpgrade(upgrade, callback); });
        return {Code(status), step};
    }
};

// Walks the arena through its levels and checks all four figures at each, then the total of one
// type, then the same requests with the club service failing.
TEST_F(ArenaRequestsTest, TheFourFiguresFromTheBuiltSubUpgrades) {
    SignIn();
    struct Row {
        const char* name;
        std::uint32_t level;
        std::vector<std::int32_t> finished;
        std::vector<std::pair<int, std::int32_t>> figures;
    };
    // With SEATS built, capacity is 100 + 50 + 5 = 155. Level 2 gives the same 155 with no
    // finished index, because reaching the level includes its steps. The revenues 10.5 and 11.5
    // become 10 and 12, which rounding halves up or down would not both produce.
    const std::vector<Row> rows{
        {"level 0, nothing built", 0, {}, {{200, 0}, {200, 0}, {200, 0}, {200, 0}}},
        // Comfort 0.2 + 0.037, revenue 10.5 (halves to even), capacity 100.
        {"level 1", 1, {}, {{200, 23}, {200, 0}, {200, 100}, {200, 10}}},
        // A built SEATS sub-upgrade adds 50 and the base value of SEATS.
        {"level 1, SEATS built", 1, {2}, {{200, 23}, {200, 0}, {200, 155}, {200, 10}}},
        // Comfort 0.681, revenue 11.5.
        {"level 2", 2, {}, {{200, 68}, {200, 0}, {200, 155}, {200, 12}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ServeArena(row.level, row.finished);
        EXPECT_EQ(Figures(), row.figures);
    }
    // Runs against the last row's arena, at level 2: 50 from the SEATS step plus the base value of
    // 5 make 55, the same amount by which capacity rose from 100 to 155.
    const auto [seats, total] = Ask<std::int32_t>(
        "RequestGetTotalValue", [](auto callback) { R::RequestGetTotalValue(Type::SEATS, callback); });
    EXPECT_EQ(Code(seats), 200);
    EXPECT_EQ(total, 55);

    // The level 2 club is cached by now and would still answer 200, so it has to go before the
    // failing route can be seen.
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Route(ClubPath(me), kUnavailable);
    EXPECT_EQ(Figures(), (std::vector<std::pair<int, std::int32_t>>(4, {503, 0}))) << "never a figure of a missing record";
    const auto [failed, none] = Ask<std::int32_t>(
        "RequestGetTotalValue", [](auto callback) { R::RequestGetTotalValue(Type::SEATS, callback); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(none, 0);
}

// No SignIn here, so the requests find no club of the user's. 800 is the code of FAIL.
TEST_F(ArenaRequestsTest, SignedOutThereIsNoClubOfTheUsersAndTheAnswerIsFail) {
    const auto [name, none] = Ask<Name>("RequestGetArenaName", &R::RequestGetArenaName);
    EXPECT_EQ(Code(name), 800);
    EXPECT_EQ(none, std::nullopt);
    const auto [comfort, zero] = Ask<std::int32_t>("RequestGetArenaComfort", &R::RequestGetArenaComfort);
    EXPECT_EQ(Code(comfort), 800);
}

TEST_F(ArenaRequestsTest, TheNextStepAtTheUpgradesIndexWithItsCategoryAndTotalValue) {
    SignIn();
    ServeArena(1);
    // Index 2 of level 2 is the SEATS step, whose value is its own 50 plus the base value of its
    // type.
    EXPECT_EQ(Step(Listed(2)), std::pair(200, ArenaUpgradeDataContainer(Type::SEATS, Category::CAPACITY,
                                                                         50 + test_kit::player_data::SEATS_BASE_VALUE)));
    // 0.444 is also the rise in comfort from level 1 to level 2 in the figures test: 0.681 -
    // 0.237.
    EXPECT_EQ(Step(Listed(0)), std::pair(200, ArenaUpgradeDataContainer(Type::SCOREBOARD, Category::COMFORT, 0.444)));

    // A step of level 1 listed while the arena was locked, handed back once
    // it stands at level 1, whose next level has three steps.
    ServeArena(0);
    // Both records must be listed while the arena is at level 0, when the next level is level 1
    // and has an index 3.
    const FacilityUpgradeDataContainer fourth = Listed(3);
    const FacilityUpgradeDataContainer first = Listed(0);
    EXPECT_EQ(Step(first).first, 800) << "a locked arena has no next step";
    ServeArena(1);
    // Level 2 has the indices 0 to 2, so index 3 finds nothing even though the record was valid
    // when listed.
    EXPECT_EQ(Step(fourth), std::pair(800, ArenaUpgradeDataContainer())) << "past the next level's steps";
    ServeArena(3);
    EXPECT_EQ(Step(first), std::pair(800, ArenaUpgradeDataContainer())) << "at the last level";

    network::cache::registry::CacheManager::ClearAllCaches();
    service.Route(ClubPath(me), kUnavailable);
    // The read's own 503 comes through, not the 800 of a missing step, because the read is checked
    // before the step is looked up.
    EXPECT_EQ(Step(first), std::pair(503, ArenaUpgradeDataContainer()));
}

// The steps build on each other: the price is asked before any club is served, the name read then
// caches the old club, and the rename has to replace it.
TEST_F(ArenaRequestsTest, TheNameItsPriceAndTheRename) {
    SignIn();
    const auto [costStatus, cost] = Ask<std::int64_t>("RequestGetArenaRenameCost", &R::RequestGetArenaRenameCost);
    EXPECT_EQ(Code(costStatus), 200);
    EXPECT_EQ(cost, test_kit::player_data::ARENA_RENAME_COST);
    EXPECT_EQ(Calls(ClubPath(me)), 0u) << "the price reads no club record";

    ServeArena(1);
    const auto [nameStatus, name] = Ask<Name>("RequestGetArenaName", &R::RequestGetArenaName);
    EXPECT_EQ(Code(nameStatus), 200);
    EXPECT_EQ(name, "Old Park");

    ClubPtr renamed = Club(me, {.arena = 1}, [](ClubResponse& club) { club.ArenaFacility->ArenaName = "New Park"; });
    // Dated a second ahead of the server clock, so the answered club is later than anything
    // stamped up to this moment.
    renamed->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromSeconds(1);
    service.Route(test_kit::player_data::RENAME_ARENA_PATH, test_kit::player_data::Answer(std::vector{renamed}));
    const auto [renameStatus] =
        Ask<>("RequestSetArenaName", [](R::Callback<> callback) { R::RequestSetArenaName("New Park", callback); });
    EXPECT_EQ(Code(renameStatus), 200);
    const std::vector<std::string> bodies = Bodies(test_kit::player_data::RENAME_ARENA_PATH);
    // Exactly one body shows that the rename was sent once; the fatal check also protects the
    // access to bodies[0].
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], ::testing::HasSubstr("\"newarenaname\":\"New Park\""));
    // The caches are not cleared and the club route still serves "Old Park", so the new name can
    // only come from the club that the rename answered with.
    const auto [afterStatus, after] = Ask<Name>("RequestGetArenaName", &R::RequestGetArenaName);
    EXPECT_EQ(after, "New Park") << "the answered club was stored";

    // The service's refusal must reach the callback as it is, not turned into a general FAIL.
    service.Route(test_kit::player_data::RENAME_ARENA_PATH, Reply{.status = 702});
    const auto [refused] =
        Ask<>("RequestSetArenaName", [](R::Callback<> callback) { R::RequestSetArenaName("Other Park", callback); });
    EXPECT_EQ(Code(refused), 702);
}

// Each row may replace the team or the club route for its own request, and the expected number of
// club reads shows whether the arena was asked for at all.
TEST_F(ArenaRequestsTest, AnyTeamsArenaNameAfterItsBotCheck) {
    SignIn();
    const std::string other = Id("other");
    const std::string bot = Id("bot");
    ServeTeam(other, false);
    ServeTeam(bot, true);
    ServeClub(Club(other, {}, [](ClubResponse& club) { club.ArenaFacility->ArenaName = "Away Ground"; }));
    struct Row {
        const char* name;
        std::string team;
        std::optional<Reply> teamRead;  // none: as served above
        std::optional<Reply> clubRead;
        int code;
        Name arena;
        std::size_t clubReads;
    };
    // The third row expects a failure code together with a name: the failed bot check decides the
    // status, yet the arena is still read. The bot row expects no club read.
    const std::vector<Row> rows{
        {"another team", other, std::nullopt, std::nullopt, 200, "Away Ground", 1},
        {"a bot team", bot, std::nullopt, std::nullopt, 200, std::nullopt, 0},
        {"a failed bot check, then the arena read", other, Reply{.status = 502}, std::nullopt, 502, "Away Ground", 1},
        {"a failed arena read", other, std::nullopt, kUnavailable, 503, std::nullopt, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Three rows ask for the same team, so without this a later row could be answered from the
        // cache and count 0 club reads instead of 1.
        network::cache::registry::CacheManager::ClearAllCaches();
        // The service counts calls over the whole test, so only the difference belongs to this
        // row.
        const std::size_t clubReadsBefore = Calls(ClubPath(row.team));
        if (row.teamRead) service.Route(test_kit::player_data::GetTeamPath({row.team}), *row.teamRead);
        if (row.clubRead) service.Route(ClubPath(row.team), *row.clubRead);
        const auto [status, name] = Ask<Name>("RequestGetArenaNameInTeam", [&row](auto callback) {
            R::RequestGetArenaNameInTeam(row.team, callback);
        });
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(name, row.arena);
        EXPECT_EQ(Calls(ClubPath(row.team)) - clubReadsBefore, row.clubReads);
        // Routes outlast the row. If the 502 stayed in place, the next row would report 502
        // instead of the 503 it expects from the arena read.
        if (row.teamRead) ServeTeam(row.team, false);
        // Puts the served club back as well, so that rows can be added or reordered without
        // inheriting this failure. It names the one team whose club read is made to fail.
        if (row.clubRead) {
            ServeClub(Club(other, {}, [](ClubResponse& club) { club.ArenaFacility->ArenaName = "Away Ground"; }));
        }
    }
}

}  // namespace
}  // namespace client_data::facilities
