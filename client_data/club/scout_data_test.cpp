// The scouting caches against the loopback player service on the manual
// clock, the server clock three hours ahead: the loads by id and the club
// groups' fills (aliased where signings carry names), the groups following
// their maps, claims, the scouted player's link and validity, the club's
// reserved list lapsing at its first reservation end, and signings with the
// store guard over a logout.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/scout_data.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/player/data/player_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/region_config.h"
#include "testing/routing/routing_conformance.h"
#include "testing/time/civil_time.h"

namespace client_data::club::test {
namespace {

using network::cache::registry::CacheManager;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::cache::DrainDefaultPool;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::IdsPath;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Level = ::Enum::Services::Player::NationalityRegionLevel;
using Position = ::Enum::Services::Player::SidedPlayingPosition;
namespace Player = ::Message::Services::Player;
namespace kit = test_kit::player_data;

// Reads only what the group already holds, so looking at a list adds nothing to the call counts. A
// group with no cached response, one with a null list and one with an empty list all give no keys,
// which is why the tests fill a group before they expect it to be empty. The keys keep the order
// of the held list.
template <class Group>
std::vector<std::string> Listed(const std::shared_ptr<Group>& group) {
    typename Group::OwnerResponsePtr held;
    std::vector<std::string> keys;
    if (!group->TryGetCachedResponse(held) || !held || !held->owned) return keys;
    for (const auto& entry : *held->owned) keys.push_back(entry->Key());
    return keys;
}

// The response goes into a local that is thrown away, because only the answer whether one is held
// matters. Unlike HasResponseAsync, this is used where a load must not be started by the check
// itself.
template <class Entry>
bool IsCached(const std::shared_ptr<Entry>& entry) {
    typename Entry::ResponsePtr held;
    return entry->TryGetCachedResponse(held);
}

class ScoutTest : public kit::CachedDataTest {
protected:
    // The identifier is set through static calls and so outlives the fixture object. Clearing it
    // here keeps the user of a SigningTest from being seen by whatever test runs next in the
    // process.
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }

    // Scout `id` of club `owner` ending `left` after the device's now, in
    // region "fr" of the single level.
    std::shared_ptr<PlayerScoutResponse> Scout(const std::string& id, const std::string& owner,
                                               TimeSpan left = TimeSpan::Zero()) {
        // Every builder moves the manual clock by one millisecond first, so a record built later
        // for the same id also carries a later Timestamp. Tests that replace a record rely on this
        // order, and tests that sit close to a deadline have to count these milliseconds.
        clock.Advance(TimeSpan::FromMilliseconds(1));
        auto scout = std::make_shared<PlayerScoutResponse>();
        scout->Identifier = id;
        scout->Owner = owner;
        scout->Region = std::make_shared<Player::NationalityRegionSettings>();
        scout->Region->Identifier = "fr";
        scout->Region->Level = Level::SINGLE_NATIONALITY;
        scout->PlayingPositions = std::make_shared<std::vector<Position>>(std::vector{Position::CENTER_BACK});
        scout->ScoutedPlayers = 1;
        scout->StartTime = ServerTime::UtcNow() - TimeSpan::FromHours(1);
        // With the default `left` of zero the scout ends at the very instant it is built; a
        // negative `left` gives one that ended in the past.
        scout->Endtime = ServerTime::UtcNow() + left;  // the server's time, hours ahead of the device's
        scout->Timestamp = ServerTime::UtcNow();
        return scout;
    }
    // The scouted player `id`, reserved for `club` until `end` (server clock) unless none.
    std::shared_ptr<ScoutablePlayerResponse> Result(const std::string& id, std::optional<std::string> club,
                                                    DateTime end = DateTime()) {
        clock.Advance(TimeSpan::FromMilliseconds(1));
        auto result = std::make_shared<ScoutablePlayerResponse>();
        result->Identifier = id;
        // Without a club the Reservation pointer stays null, which is how these tests express a
        // player that nobody has reserved.
        if (club) {
            result->Reservation = std::make_shared<Player::PlayerScoutReservationData>();
            result->Reservation->UserId = std::move(club);
            // A default DateTime stands for "not given" and becomes one day from the server's now,
            // so that value cannot be asked for as a real end.
            result->Reservation->ReservationEndtime = end == DateTime() ? ServerTime::UtcNow() + TimeSpan::FromDays(1) : end;
            result->Reservation->ContractCostCoins = 10;
            result->Reservation->ContractDurationDays = 14;
        }
        result->Timestamp = ServerTime::UtcNow();
        return result;
    }
    // Signing `id` of player John Smith by club `owner`.
    std::shared_ptr<SignedScoutResultResponse> Signed(const std::string& id, const std::string& owner) {
        clock.Advance(TimeSpan::FromMilliseconds(1));
        auto signing = std::make_shared<SignedScoutResultResponse>();
        signing->Identifier = id;
        // The player's id is built from the signing's id, which has usually been through Id
        // already: signing Id("g1") gets player Id("p-" + Id("g1")). A test that looks for the
        // player has to nest the calls in the same way.
        signing->PlayerSnapshot = kit::Snapshot(Id("p-" + id), owner);
        signing->PlayerSnapshot->FirstName = "John";
        signing->PlayerSnapshot->LastName = "Smith";
        signing->SignTime = ServerTime::UtcNow();
        signing->Cost = 10;
        signing->Timestamp = ServerTime::UtcNow();
        return signing;
    }

    // Club `id`'s group `group` read once from an answer of `records`.
    template <class Group, class Record>
    std::shared_ptr<Group> Filled(const std::shared_ptr<Group>& group, const std::string& path,
                                  const std::vector<std::shared_ptr<Record>>& records) {
        // The route must be in place before the read below. It also stays in place afterwards, so
        // a group that lapses and reads again gets the same records.
        service.Route(path, Answer(records));
        EXPECT_TRUE(group->GetItemsAsync(true, false).Get().first.IsSuccess());
        // Work queued on the default pool during the read has to finish before the caller inspects
        // lists, maps or links, or the outcome would depend on thread timing.
        DrainDefaultPool();
        return group;
    }
    // Asking for a club or a player creates the entry if it is absent, so these helpers cannot
    // show that one exists; the tests use Contains on the map for that.
    std::shared_ptr<ClubData> Club(const std::string& id) { return ClubManager::Clubs()->GetOrCreate(id); }
    std::shared_ptr<player::data::PlayerData> PlayerEntry(const std::string& id) {
        return player::data::PlayerManager::Players()->GetOrCreate(id);
    }
    // Gives the reservation the player entry currently points at, or null. The tests compare it by
    // pointer with a scout result entry, so an equal id on a different object does not pass.
    std::shared_ptr<player::data::IScoutReservation> LinkOf(const std::string& playerId) {
        return PlayerEntry(playerId)->ScoutReservation();
    }

    player::containers::PlayerContainerConfigs PlayerConfigs() const {
        return {kit::TranslationMap({}), kit::ContainerPlayerConfig(), kit::FortnightLeague()};
    }
};

// ---------------------------------------------------------------------------
// Loading.

TEST_F(ScoutTest, EachEntryLoadsByIdAndEachGroupFillsByItsOwner) {
    // The aliases replace the John Smith that Signed writes with Jean Dupont. The club below is
    // the plain "t1", not passed through Id, and it is also the owner used in the signing test
    // that expects the alias.
    UseAliases(Id("me"));
    const std::string club = "t1";
    service.Route(IdsPath(kit::GET_SCOUTS_PATH, {Id("s1")}), Answer(std::vector{Scout(Id("s1"), club)}));
    service.Route(IdsPath(kit::GET_SCOUT_RESULTS_PATH, {Id("p1")}), Answer(std::vector{Result(Id("p1"), club)}));
    service.Route(IdsPath(kit::GET_SIGNED_SCOUT_RESULTS_PATH, {Id("g1")}), Answer(std::vector{Signed(Id("g1"), club)}));

    const auto scout = TransferManager::Scouts()->GetOrCreate(Id("s1"));
    const auto result = TransferManager::ScoutResults()->GetOrCreate(Id("p1"));
    const auto signing = TransferManager::SignedScoutResults()->GetOrCreate(Id("g1"));
    const std::vector<std::string> paths = {IdsPath(kit::GET_SCOUTS_PATH, {Id("s1")}),
                                            IdsPath(kit::GET_SCOUT_RESULTS_PATH, {Id("p1")}),
                                            IdsPath(kit::GET_SIGNED_SCOUT_RESULTS_PATH, {Id("g1")})};
    // Creating an entry must not fetch by itself. The count is taken before the first load, so the
    // later count of one belongs to that load alone.
    for (const std::string& path : paths) EXPECT_EQ(Calls(path), 0u) << path << ": made without fetching";
    EXPECT_TRUE(scout->HasResponseAsync().Get().IsSuccess());
    EXPECT_TRUE(result->HasResponseAsync().Get().IsSuccess());
    SignedScoutResultData::ResponsePtr held;
    // The selector keeps the whole response in `held` as a side effect and also returns it as the
    // requested field, so a single call both loads the record and hands it over for inspection.
    ASSERT_TRUE(signing->GetResponseFieldAsync([&held](const auto& r) { return held = r; }).Get().first.IsSuccess());
    EXPECT_EQ(held->PlayerSnapshot->FirstName, "Jean") << "the alias step ran";
    for (const std::string& path : paths) EXPECT_EQ(Calls(path), 1u) << path;

    const auto owner = Club(club);
    // The fills use new ids (s2, p2, g2) although s1, p1 and g1 belong to the same club and are
    // already loaded. The lists are then expected to hold just what the owner's answer contained.
    Filled(owner->Scouts(), kit::GET_SCOUTS_BY_OWNER_PATH + club, std::vector{Scout(Id("s2"), club)});
    Filled(owner->ScoutResults(), kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + club, std::vector{Result(Id("p2"), club)});
    Filled(owner->SignedScoutResults(), kit::GET_SIGNED_SCOUT_RESULTS_BY_OWNER_PATH + club,
           std::vector{Signed(Id("g2"), club)});
    EXPECT_THAT(Listed(owner->Scouts()), ElementsAre(Id("s2")));
    EXPECT_THAT(Listed(owner->ScoutResults()), ElementsAre(Id("p2")));
    EXPECT_THAT(Listed(owner->SignedScoutResults()), ElementsAre(Id("g2")));
    // Contains has to come before GetOrCreate, which would create a missing g2 and hide that the
    // fill had not put it into the map.
    ASSERT_TRUE(TransferManager::SignedScoutResults()->Contains(Id("g2")));
    const auto filled = TransferManager::SignedScoutResults()->GetOrCreate(Id("g2"));
    ASSERT_TRUE(filled->TryGetCachedResponse(held));
    EXPECT_EQ(held->PlayerSnapshot->LastName, "Dupont") << "the group's fill is aliased too";
    EXPECT_EQ(LinkOf(Id("p2")), TransferManager::ScoutResults()->GetOrCreate(Id("p2"))) << "a filled result links its player";
}

TEST_F(ScoutTest, AStoredRecordJoinsLeavesOrStaysOutOfACachedListByItsOwner) {
    const std::string club = Id("c1");
    const auto owner = Club(club);
    // The three lists are cached as empty first, so there is a held list for the stored records to
    // join. Anything found in them later came through the maps and not from an answer.
    Filled(owner->Scouts(), kit::GET_SCOUTS_BY_OWNER_PATH + club, std::vector<std::shared_ptr<PlayerScoutResponse>>{});
    Filled(owner->ScoutResults(), kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + club,
           std::vector<std::shared_ptr<ScoutablePlayerResponse>>{});
    Filled(owner->SignedScoutResults(), kit::GET_SIGNED_SCOUT_RESULTS_BY_OWNER_PATH + club,
           std::vector<std::shared_ptr<SignedScoutResultResponse>>{});

    // Each map gets one record of this club and one of c2, so the check covers both joining and
    // staying out. The results add a third with no reservation and therefore no owner at all.
    TransferManager::Scouts()->AddOrRefreshData(std::vector{Scout(Id("s1"), club), Scout(Id("s2"), Id("c2"))});
    TransferManager::ScoutResults()->AddOrRefreshData(
        std::vector{Result(Id("p1"), club), Result(Id("p2"), Id("c2")), Result(Id("p3"), std::nullopt)});
    TransferManager::SignedScoutResults()->AddOrRefreshData(std::vector{Signed(Id("g1"), club), Signed(Id("g2"), Id("c2"))});
    EXPECT_THAT(Listed(owner->Scouts()), ElementsAre(Id("s1")));
    EXPECT_THAT(Listed(owner->ScoutResults()), ElementsAre(Id("p1"))) << "another club's and an unreserved one stay out";
    EXPECT_THAT(Listed(owner->SignedScoutResults()), ElementsAre(Id("g1")));

    // The same records now owned elsewhere leave.
    TransferManager::Scouts()->AddOrRefreshData(Scout(Id("s1"), Id("c2")));
    TransferManager::ScoutResults()->AddOrRefreshData(Result(Id("p1"), Id("c2")));
    TransferManager::SignedScoutResults()->AddOrRefreshData(Signed(Id("g1"), Id("c2")));
    EXPECT_THAT(Listed(owner->Scouts()), IsEmpty());
    EXPECT_THAT(Listed(owner->ScoutResults()), IsEmpty());
    EXPECT_THAT(Listed(owner->SignedScoutResults()), IsEmpty());
    // Still the one read made by the fill: joining and leaving changed the held list in place,
    // without asking the service again.
    EXPECT_EQ(Calls(kit::GET_SCOUTS_BY_OWNER_PATH + club), 1u);
}

// ---------------------------------------------------------------------------
// Claims.

TEST_F(ScoutTest, AClaimRemovesTheScoutUnlessItFailsOrIsEarly) {
    // One claim attempt and its expected outcome. All rows run against the same club and the same
    // maps, so entries that stay remain there while later rows run.
    struct Row {
        const char* name;
        // Distance from the server's now at the moment the scout is built to its end; the claim
        // happens slightly later on the manual clock.
        TimeSpan left;
        // none: the claim answers a result reserved for the club.
        std::optional<Reply> reply;
        // Not always the HTTP status: 400 is given without any request, 707 comes from the
        // envelope and 705 is the outcome of an envelope holding an empty list.
        int code;
        std::size_t calls;
        // Whether the scout is still in the map, and equally in the club's cached list, once the
        // claim is over.
        bool stays;
    };
    // A scout is used up by a success or by 707, where the search ended with nobody found. Other
    // failures keep it so that it can be claimed again. In the early row the Result built for the
    // route moves the clock by a millisecond, far less than the second that is left, so the claim
    // is refused locally and makes no call.
    const std::vector<Row> rows = {
        {"ending now", TimeSpan::Zero(), std::nullopt, 200, 1, false},
        {"ending one second later", TimeSpan::FromSeconds(1), std::nullopt, 400, 0, true},
        {"nobody found", -TimeSpan::FromMinutes(1), test_kit::routing::StatusEnvelope(707), 707, 1, false},
        {"a server error", TimeSpan::Zero(), Reply{.status = 500}, 500, 1, true},
        {"no usable answer", TimeSpan::Zero(), test_kit::routing::Envelope("[]"), 705, 1, true},
    };
    const std::string club = Id("c1");
    const auto owner = Club(club);
    Filled(owner->Scouts(), kit::GET_SCOUTS_BY_OWNER_PATH + club, std::vector<std::shared_ptr<PlayerScoutResponse>>{});
    const transfer::ScoutConfigs configs{kit::ScoutTranslations(), kit::ClubDocument(), kit::ScoutRegions()};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Ids carry the row index, so row 2 uses s2 and p2 and no row sees the scout, player or
        // route of another.
        const std::string id = Id("s" + std::to_string(i));
        const std::string playerId = Id("p" + std::to_string(i));
        // Storing through the map also puts the scout into the club's cached list, which gives the
        // later list check something to lose.
        const auto scout = TransferManager::Scouts()->AddOrRefreshData(Scout(id, club, row.left));
        // The player is cached in advance so that the claim has something to drop. After a success
        // the entry must have no response, and after any other outcome it must still have this
        // one.
        PlayerEntry(playerId)->TrySetCache(kit::Player(playerId, club, "John", "Smith"));
        service.Route(kit::CLAIM_FINISHED_SCOUT_PATH + id, row.reply ? *row.reply : Answer(std::vector{Result(playerId, club)}));

        const auto [status, result] = scout->ClaimAsync().Get();
        EXPECT_EQ(Code(status), row.code) << row.name;
        EXPECT_EQ(Calls(kit::CLAIM_FINISHED_SCOUT_PATH + id), row.calls) << row.name;
        EXPECT_EQ(TransferManager::Scouts()->Contains(id), row.stays) << row.name;
        const auto listed = Listed(owner->Scouts());
        // Counts this id rather than comparing the whole list, since scouts from earlier rows that
        // stayed are still in it: by the last row that is s1 and s3 besides s4.
        EXPECT_EQ(std::ranges::count(listed, id), row.stays ? 1 : 0) << row.name << ": the club's list follows";
        EXPECT_EQ(result != nullptr, row.code == 200) << row.name;
        EXPECT_EQ(TransferManager::ScoutResults()->Contains(playerId), row.code == 200) << row.name;
        EXPECT_EQ(IsCached(PlayerEntry(playerId)), row.code != 200) << row.name << ": only a found player reloads";
        if (row.code == 200) {
            // The returned object must be the map's own entry and not a second copy, since the
            // player's link is compared with it by pointer too.
            EXPECT_EQ(result, TransferManager::ScoutResults()->GetOrCreate(playerId)) << row.name;
            EXPECT_EQ(LinkOf(playerId), result) << row.name;
        }
        if (row.code == 707) {
            // The scout has already left the map here, but the test's shared pointer keeps it
            // alive. It must still be able to build its container, because that container carries
            // the "nobody found" result.
            const auto [built, container] = scout->GetDataContainerAsync(configs, false).Get();
            EXPECT_TRUE(built.IsSuccess()) << row.name << ": the scout keeps its record";
            EXPECT_EQ(container.GUID(), id) << row.name;
            EXPECT_EQ(container.NotFoundResult().ExpandSearchRegionName(), "North") << row.name;
        }
    }
}

TEST_F(ScoutTest, AClaimAnsweredAfterALogoutRemovesAndStoresNothing) {
    const std::string club = Id("c1");
    const auto scout = TransferManager::Scouts()->AddOrRefreshData(Scout(Id("s1"), club));
    Reply held = Answer(std::vector{Result(Id("p1"), club)});
    // The service keeps this answer back until Release, which lets the caches be cleared while the
    // claim is under way.
    held.hold = true;
    service.Route(kit::CLAIM_FINISHED_SCOUT_PATH + Id("s1"), held);
    const std::size_t before = service.RequestCount();
    auto claiming = scout->ClaimAsync();
    // The order matters: the request must have reached the service before the caches are cleared,
    // and the answer may go out only afterwards. Clearing earlier would test a claim started after
    // the logout, and releasing earlier would let the claim finish before it.
    ASSERT_TRUE(service.WaitForRequests(before + 1));
    CacheManager::ClearAllCaches();
    service.Release();
    const auto [status, result] = claiming.Get();
    EXPECT_TRUE(status.IsSuccess()) << "the call's own status";
    EXPECT_EQ(result, nullptr);
    // Clearing the caches leaves the entry itself in the map, so its presence shows that the late
    // answer did not remove it as a normal successful claim would.
    EXPECT_TRUE(TransferManager::Scouts()->Contains(Id("s1")));
    EXPECT_FALSE(TransferManager::ScoutResults()->Contains(Id("p1")));
    EXPECT_EQ(LinkOf(Id("p1")), nullptr);
}

// ---------------------------------------------------------------------------
// Scouted players.

TEST_F(ScoutTest, ARecordWithoutReservationTakesItsEntryOutOfTheMapAndClearsTheLink) {
    const std::string club = Id("c1");
    const auto owner = Club(club);
    Filled(owner->ScoutResults(), kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + club, std::vector{Result(Id("p1"), club)});
    const auto entry = TransferManager::ScoutResults()->GetOrCreate(Id("p1"));
    // Confirms the link exists before the removal; otherwise the null link expected below would
    // prove nothing.
    ASSERT_EQ(LinkOf(Id("p1")), entry);

    // Stored through the map: the hook removes the entry under the map's own lock.
    TransferManager::ScoutResults()->AddOrRefreshData(Result(Id("p1"), std::nullopt));
    EXPECT_FALSE(TransferManager::ScoutResults()->Contains(Id("p1")));
    EXPECT_EQ(LinkOf(Id("p1")), nullptr);
    EXPECT_THAT(Listed(owner->ScoutResults()), IsEmpty());
    EXPECT_TRUE(IsCached(entry)) << "the record is stored all the same";

    // A result the map has replaced leaves the newer entry and its link alone.
    const auto newer = TransferManager::ScoutResults()->AddOrRefreshData(Result(Id("p1"), club));
    // The old entry was taken out of the map, so the same id now yields a new object while the
    // test still holds the old one.
    ASSERT_NE(newer, entry);
    // Stored on the detached entry directly and not through the map. Both objects have the id p1,
    // so a removal that went by id alone would throw out the newer entry and clear its link.
    entry->TrySetCache(Result(Id("p1"), std::nullopt));
    EXPECT_TRUE(TransferManager::ScoutResults()->Contains(Id("p1")));
    EXPECT_EQ(LinkOf(Id("p1")), newer);
}

TEST_F(ScoutTest, AReservedResultLapsesAtItsReservationEndOnTheServerClock) {
    const std::string club = Id("c1");
    // Taken before any record is built, so the two Result calls below each bring the clock one
    // millisecond closer to it.
    const DateTime end = ServerTime::UtcNow() + TimeSpan::FromHours(1);
    const auto entry = TransferManager::ScoutResults()->AddOrRefreshData(Result(Id("p1"), club, end));
    DrainDefaultPool();
    const std::string path = IdsPath(kit::GET_SCOUT_RESULTS_PATH, {Id("p1")});
    // The reload answers with an end one day later, which makes the new record distinguishable
    // from the old one in the last check.
    service.Route(path, Answer(std::vector{Result(Id("p1"), club, end + TimeSpan::FromDays(1))}));
    // With the two milliseconds from the builders this lands 998 ms before the end, and the next
    // step of one second lands 2 ms past it.
    clock.Advance(TimeSpan::FromHours(1) - TimeSpan::FromSeconds(1));
    EXPECT_TRUE(entry->HasResponseAsync().Get().IsSuccess());
    EXPECT_EQ(Calls(path), 0u) << "one second before the end on the server clock";
    clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(entry->HasResponseAsync().Get().IsSuccess());
    EXPECT_EQ(Calls(path), 1u) << "at the end; the device clock is still hours before it";
    // Reads the end from the reloaded record, so it must be the later one and not the one that has
    // just lapsed.
    const auto [status, when] = entry->TryGetReservationEndTime().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(when, end + TimeSpan::FromDays(1));
}

TEST_F(ScoutTest, TheClubsReservedListLapsesAtItsEarliestEndAndAnEmptyOneNever) {
    clock.SetUtcNow(test_kit::time::Utc(2024, 3, 1, 6, 0, 0));  // 09:00 on the server clock
    const std::string club = Id("c1");
    const auto owner = Club(club);
    const std::string path = kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + club;
    // The earlier end, 10:00, is deliberately the second record: a list that took its validity
    // from the first one would last until 12:00.
    Filled(owner->ScoutResults(), path,
           std::vector{Result(Id("p1"), club, test_kit::time::Utc(2024, 3, 1, 12, 0, 0)),
                       Result(Id("p2"), club, test_kit::time::Utc(2024, 3, 1, 10, 0, 0))});
    const std::string empty = Id("c2");
    Filled(Club(empty)->ScoutResults(), kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + empty,
           std::vector<std::shared_ptr<ScoutablePlayerResponse>>{});

    // This is 09:59:59 on the server clock, so the cached list still serves the read.
    clock.SetUtcNow(test_kit::time::Utc(2024, 3, 1, 6, 59, 59));
    EXPECT_TRUE(owner->ScoutResults()->GetItemsAsync(true, false).Get().first.IsSuccess());
    EXPECT_EQ(Calls(path), 1u);
    // Exactly the end of p2's reservation. The list must already count as lapsed at that instant,
    // not only after it.
    clock.SetUtcNow(test_kit::time::Utc(2024, 3, 1, 7, 0, 0));
    EXPECT_TRUE(owner->ScoutResults()->GetItemsAsync(true, false).Get().first.IsSuccess());
    EXPECT_EQ(Calls(path), 2u) << "10:00 on the server clock";

    // An empty list has no reservation end to lapse at, so even ten years later the read is served
    // from the cache and the count stays at the one call of the fill.
    clock.Advance(TimeSpan::FromDays(3650));
    EXPECT_TRUE(Club(empty)->ScoutResults()->GetItemsAsync(true, false).Get().first.IsSuccess());
    EXPECT_EQ(Calls(kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + empty), 1u);
}

TEST_F(ScoutTest, TheOffersOfAReservedPlayerAndOfASigningReadTheirRecords) {
    const std::string club = Id("c1");
    auto playerConfig = kit::ContainerPlayerConfig();
    kit::GiveRenewalLengths(*playerConfig, {{1, 0}});
    const transfer::TransferAuctionConfigs configs{kit::TranslationMap({}), kit::ClubDocument(), kit::FortnightLeague(),
                                                   playerConfig};
    const DateTime end = ServerTime::UtcNow() + TimeSpan::FromHours(5);
    // The result record is stored directly, so the only thing left to load for the offer is the
    // player record served below.
    const auto reserved = TransferManager::ScoutResults()->AddOrRefreshData(Result(Id("p1"), club, end));
    auto player = Player("p1", club);
    kit::GiveSkills(*player, 61.5);
    ServePlayers({player});
    const auto [status, offer] = reserved->GetPlayerTransferDataContainerAsync(configs).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(offer.Type(), transfer::TransferPlayerDataContainer::TransferPlayerType::SCOUT_RESULT);
    EXPECT_EQ(offer.PlayerDetails().GUID(), Id("p1"));
    // The price is the reservation's ContractCostCoins and the end time its ReservationEndtime;
    // the player details come from the separately loaded player.
    EXPECT_EQ(offer.Price(), 10);
    EXPECT_EQ(offer.EndTime(), end);
    EXPECT_EQ(PlayerReads({Id("p1")}), 1u) << "the player record, loaded once";

    const auto unread = TransferManager::ScoutResults()->AddOrRefreshData(Result(Id("p2"), club));
    // When the player record cannot be read, its status is passed on and the offer comes back in
    // its default state, with a price of zero instead of the reservation's 10.
    service.Route(kit::GetPlayerPath({Id("p2")}), Reply{.status = 503});
    const auto [failed, none] = unread->GetPlayerTransferDataContainerAsync(configs).Get();
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(none.Price(), 0);
    // Replaces the record on the entry the test still holds. The player p1 has loaded before, so
    // the 800 comes from the absent reservation and not from a failed read.
    reserved->TrySetCache(Result(Id("p1"), std::nullopt));
    EXPECT_EQ(Code(reserved->GetPlayerTransferDataContainerAsync(configs).Get().first), 800) << "no reservation to offer";

    const auto signing = TransferManager::SignedScoutResults()->AddOrRefreshData(Signed(Id("g1"), club));
    const auto [read, signedOffer] = signing->GetPlayerTransferAuctionDataContainerAsync(configs).Get();
    ASSERT_TRUE(read.IsSuccess());
    // A signing brings its player along as a snapshot, so the details carry the snapshot's id and
    // the price is the signing's own Cost.
    EXPECT_EQ(signedOffer.PlayerDetails().GUID(), Id("p-" + Id("g1")));
    EXPECT_EQ(signedOffer.Price(), 10);
    // The stored record was enough; building the offer did not load the signing by its id.
    EXPECT_EQ(Calls(IdsPath(kit::GET_SIGNED_SCOUT_RESULTS_PATH, {Id("g1")})), 0u);
}

// ---------------------------------------------------------------------------
// Signing.

class SigningTest : public ScoutTest {
protected:
    // Leaves a signed-in user whose club has an empty, cached list of signings and one scouted
    // player reserved for it. Each signing test measures its changes against that state.
    void SetUp() override {
        ScoutTest::SetUp();
        me = Id("me");
        // The identifier has to be set before MyClub is used, so that the club filled below is the
        // one whose list is served under the path ending in `me`.
        callbacks::MyIdentifier::Set(me);
        UseAliases(me);
        Filled(ClubManager::MyClub()->SignedScoutResults(), kit::GET_SIGNED_SCOUT_RESULTS_BY_OWNER_PATH + me,
               std::vector<std::shared_ptr<SignedScoutResultResponse>>{});
        entry = TransferManager::ScoutResults()->AddOrRefreshData(Result(Id("p1"), me));
    }
    // Reads the list and then returns the total number of requests for it, including the one made
    // in SetUp. A list still valid gives 1; one that was invalidated is fetched by this very read
    // and gives 2.
    std::size_t SignedListReads() {
        EXPECT_TRUE(ClubManager::MyClub()->SignedScoutResults()->GetItemsAsync(true, false).Get().first.IsSuccess());
        return Calls(kit::GET_SIGNED_SCOUT_RESULTS_BY_OWNER_PATH + me);
    }

    std::string me;
    // The result reserved for the user, which each test signs. Holding it here keeps the object
    // alive after a signing has removed it from the map.
    std::shared_ptr<ScoutResultData> entry;
};

TEST_F(SigningTest, ASigningStoresTheAliasedPlayerAndDeregistersTheResult) {
    // The answer names the owner "t1" so that the alias step applies, and the names are then
    // checked both in the returned container and in the cached player.
    auto signedPlayer = Player("p1", "t1");
    kit::GiveSkills(*signedPlayer, 61.5);
    service.Route(kit::SIGN_SCOUTED_PLAYER_PATH + Id("p1"), Answer(std::vector{signedPlayer}));
    const auto [status, player] = entry->SignPlayerAsync(PlayerConfigs()).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(player.LastName(), "Dupont");
    EXPECT_FALSE(player.HasScoutReservation());
    player::data::PlayerData::ResponsePtr held;
    // The player's record must come from the signing answer. The count is checked before and after
    // looking into the cache, to show that neither the signing nor the look caused a load.
    EXPECT_EQ(PlayerReads({Id("p1")}), 0u);
    ASSERT_TRUE(PlayerEntry(Id("p1"))->TryGetCachedResponse(held));
    EXPECT_EQ(held->FirstName, "Jean") << "the aliased answer";
    EXPECT_EQ(PlayerReads({Id("p1")}), 0u);
    EXPECT_EQ(LinkOf(Id("p1")), nullptr);
    EXPECT_FALSE(TransferManager::ScoutResults()->Contains(Id("p1")));
    EXPECT_EQ(SignedListReads(), 2u) << "the user's signed list reads anew";
    EXPECT_EQ(Calls(IdsPath(kit::GET_SCOUT_RESULTS_PATH, {Id("p1")})), 0u) << "no read of its own record";
}

TEST_F(SigningTest, AFailedSigningLeavesEveryCacheAsItWas) {
    service.Route(kit::SIGN_SCOUTED_PLAYER_PATH + Id("p1"), Reply{.status = 500});
    // A failed signing must not touch anything: the result stays in the map, the player keeps its
    // link to it, and no player record is stored.
    const auto [status, player] = entry->SignPlayerAsync(PlayerConfigs()).Get();
    EXPECT_EQ(Code(status), 500);
    EXPECT_EQ(player.GUID(), "");
    EXPECT_FALSE(IsCached(PlayerEntry(Id("p1"))));
    EXPECT_EQ(LinkOf(Id("p1")), entry);
    EXPECT_TRUE(TransferManager::ScoutResults()->Contains(Id("p1")));
    // The list is still valid, so this read adds nothing to the single request from SetUp.
    EXPECT_EQ(SignedListReads(), 1u);
}

TEST_F(SigningTest, ASigningAnsweredAfterALogoutStoresNothing) {
    Reply held = Answer(std::vector{Player("p1", me)});
    held.hold = true;
    service.Route(kit::SIGN_SCOUTED_PLAYER_PATH + Id("p1"), held);
    const std::size_t before = service.RequestCount();
    auto signing = entry->SignPlayerAsync(PlayerConfigs());
    // As with a claim, the request must be on its way before the caches are cleared, and the
    // answer is released only after that, so that it arrives in a cleared store.
    ASSERT_TRUE(service.WaitForRequests(before + 1));
    CacheManager::ClearAllCaches();
    service.Release();
    const auto [status, player] = signing.Get();
    EXPECT_TRUE(status.IsSuccess()) << "the call's own status";
    // The call succeeded but nothing was stored, so the caller gets an empty container instead of
    // the signed player.
    EXPECT_EQ(player.GUID(), "");
    EXPECT_FALSE(IsCached(PlayerEntry(Id("p1"))));
    EXPECT_TRUE(TransferManager::ScoutResults()->Contains(Id("p1"))) << "not deregistered";
    // The entry and its link survive the clearing, so finding both shows that the late answer
    // skipped the deregistration along with the store.
    EXPECT_EQ(LinkOf(Id("p1")), entry);
}

}  // namespace
}  // namespace client_data::club::test
