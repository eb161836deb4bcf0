// The academy recruit lists against the loopback player service and a
// scripted club configuration: expiry by the configured refresh interval on
// the server clock, the players filed in the player map, the owner group, the
// match of a batch by owner and list index, and the invalid key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/player/data/player_test_support.h"
#include "client_data/player/data/recruitable_academy_player_lists.h"
#include "common/extensions/copy_extensions.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/club/club_document.h"
#include "platform/errors/errors.h"
#include "testing/http/service_double.h"
#include "testing/player_data/club_config.h"

namespace client_data::player::data::test {
namespace {

using network::cache::entry::MakeEntry;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::RecruitListTiming;
using test_kit::time::Utc;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Key = RecruitableAcademyPlayerListKey;
using ListResponse = ::Message::Services::Player::RecruitableAcademyPlayerListResponse;
using Lists = std::vector<std::shared_ptr<ListResponse>>;

// Moves a manual clock and counts the requests on the recruit list path, so each test can tell a
// cached read from a fetch. Ids go through Id(), which keeps the entries of one run apart from
// those of another.
class RecruitListTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // 11:00 on the device is 14:00 on the server.
        clock.SetUtcNow(Utc(2024, 3, 1, 11, 0, 0));
    }

    // The server clock at `hour`:`minute` of `day` in March 2024.
    void AtServerTime(int day, int hour, int minute) { clock.SetUtcNow(Utc(2024, 3, day, hour, minute) - SERVER_OFFSET); }

    // Takes short names such as "r1"; the stored players carry the per-run form, Id("r1"), which
    // is what the tests compare with.
    std::shared_ptr<ListResponse> List(std::uint32_t index, std::vector<std::string> players, const char* owner = "o1") {
        Players records;
        for (const std::string& id : players) records.push_back(Player(id, std::nullopt));
        return test_kit::player_data::RecruitList(Id(owner), index, std::move(records));
    }

    // Returns the map's entry for the key without reading it. Asking twice gives the same object,
    // and the group test compares pointers on that basis.
    std::shared_ptr<RecruitableAcademyPlayerListData> Entry(std::uint32_t index, const char* owner = "o1") {
        return PlayerManager::RecruitableAcademyPlayerLists()->GetOrCreate(Key(Id(owner), index));
    }
    // Counts requests, not lists: a batch of two lists adds one.
    std::size_t ListReads() const { return Calls(test_kit::player_data::GET_RECRUIT_LIST_PATH); }
    // Reads `entry`; whether that sent a request. A second read waits for
    // the validity of what was stored, which reads the clock, before the test
    // moves it.
    bool Fetches(const std::shared_ptr<RecruitableAcademyPlayerListData>& entry) {
        // The count is compared with its value before the read, so the helper also works after
        // earlier fetches in the same test.
        const std::size_t before = ListReads();
        EXPECT_TRUE(entry->HasResponseAsync().Get().IsSuccess());
        // Taken before the second read, so that only the first one decides the result.
        const bool fetched = ListReads() > before;
        EXPECT_TRUE(entry->HasResponseAsync().Get().IsSuccess());
        return fetched;
    }
};

TEST_F(RecruitListTest, ADailyListFetchedInTheAfternoonStaysValidUntilTheNextMidnightOnTheServerClock) {
    // Intervals of 24 hours counted from 1 January 00:00 end at each midnight.
    test_kit::player_data::AnswerRecruitLists(config, {RecruitListTiming{Utc(2024, 1, 1), 24}});
    service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH, Answer(Lists{List(0, {"r1"})}));
    // 13:00 on the server is 10:00 on the device, since the server runs three hours ahead.
    AtServerTime(1, 13, 0);
    const auto list = Entry(0);

    EXPECT_TRUE(Fetches(list));
    const auto bodies = Bodies(test_kit::player_data::GET_RECRUIT_LIST_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + Id("o1") + "\""));
    AtServerTime(1, 23, 59);
    EXPECT_FALSE(Fetches(list));
    // The device clock shows 21:01 on 1 March at this moment. An expiry measured on the device's
    // time would still hold the list, so the fetch proves that the server's clock counts.
    AtServerTime(2, 0, 1);
    EXPECT_TRUE(Fetches(list)) << "the list drawn at midnight is fetched";
}

TEST_F(RecruitListTest, ListsOfOneOwnerExpireByTheirOwnIntervals) {
    // List 0 is drawn daily and list 1 every six hours, at 00:00, 06:00, 12:00 and 18:00. At 13:00
    // their current intervals end at midnight and at 18:00.
    test_kit::player_data::AnswerRecruitLists(
        config, {RecruitListTiming{Utc(2024, 1, 1), 24}, RecruitListTiming{Utc(2024, 1, 1), 6}});
    AtServerTime(1, 13, 0);
    service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH, Answer(Lists{List(0, {"r1"})}));
    const auto daily = Entry(0);
    EXPECT_TRUE(Fetches(daily));
    // The route is replaced before the second entry is read, so each fetch is answered with just
    // the list it asks for.
    service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH, Answer(Lists{List(1, {"r2"})}));
    const auto sixHourly = Entry(1);
    EXPECT_TRUE(Fetches(sixHourly));

    // One minute past the end of the six hour interval and almost six hours before the end of the
    // daily one.
    AtServerTime(1, 18, 1);
    EXPECT_TRUE(Fetches(sixHourly)) << "drawn anew at 18:00";
    EXPECT_FALSE(Fetches(daily));
}

TEST_F(RecruitListTest, AStoredListFilesItsPlayersAndAListWithoutPlayersFilesNone) {
    test_kit::player_data::AnswerRecruitLists(config, {RecruitListTiming{Utc(2024, 1, 1), 24}});
    service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH, Answer(Lists{List(0, {"r1", "r2"})}));
    const auto withPlayers = Entry(0);
    ASSERT_TRUE(Fetches(withPlayers));
    EXPECT_THAT(withPlayers->Response()->PlayerGUIDs(), ElementsAre(Id("r1"), Id("r2")));
    std::shared_ptr<PlayerData> recruit;
    // TryGet only looks into the map, so finding the recruit shows that storing the list put it
    // there.
    ASSERT_TRUE(PlayerManager::Players()->TryGet(Id("r2"), recruit));
    EXPECT_EQ(recruit->Response()->Identifier, Id("r2"));
    // Remembered so that the list without players can be shown to leave the map's size unchanged.
    const std::size_t players = PlayerManager::Players()->GetAll().size();

    // Players is absent here, not an empty array, which exercises the null checks in PlayerGUIDs()
    // and OnCacheResponse().
    service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH,
                  Answer(Lists{test_kit::player_data::RecruitList(Id("o2"), 0, std::nullopt)}));
    const auto withoutPlayers = Entry(0, "o2");
    ASSERT_TRUE(Fetches(withoutPlayers));
    EXPECT_THAT(withoutPlayers->Response()->PlayerGUIDs(), IsEmpty());
    EXPECT_EQ(PlayerManager::Players()->GetAll().size(), players);
}

TEST_F(RecruitListTest, TheGroupCountsOnlyItsOwnersLists) {
    test_kit::player_data::AnswerRecruitLists(
        config, {RecruitListTiming{Utc(2024, 1, 1), 24}, RecruitListTiming{Utc(2024, 1, 1), 24}});
    // Only the by-owner path is routed: the group fetches its lists with the owner's id and needs
    // no list index.
    service.Route(test_kit::player_data::GetRecruitListsByOwnerPath({Id("o1")}), Answer(Lists{List(0, {"r1"})}));
    const auto group = MakeEntry<OwnedRecruitableAcademyPlayerListData>(Id("o1"));
    const auto [status, owned] = group->GetItemsAsync(false, false).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_NE(owned, nullptr);
    ASSERT_EQ(owned->size(), 1u);
    EXPECT_EQ(owned->front(), Entry(0)) << "the group's lists are the map's entries";
    EXPECT_TRUE(PlayerManager::Players()->Contains(Id("r1")));

    clock.Advance(TimeSpan::FromSeconds(1));
    // Puts two lists straight into the map, without a service call. The group has to notice them
    // through its filter: list 1 of o1 joins, list 0 of o2 does not, so it grows from one to two.
    PlayerManager::RecruitableAcademyPlayerLists()->AddOrRefreshData(
        {common::extensions::ReflectInto<RecruitableAcademyPlayerListStringResponse>(List(0, {"r9"}, "o2")),
         common::extensions::ReflectInto<RecruitableAcademyPlayerListStringResponse>(List(1, {"r2"}))});
    const auto held = group->Response()->owned;
    ASSERT_EQ(held->size(), 2u) << "another owner's list is not counted";
    EXPECT_EQ(held->at(1), Entry(1));
    // The filed lists' validity, computed in the background, is waited for.
    for (const auto& list : PlayerManager::RecruitableAcademyPlayerLists()->GetAll()) {
        EXPECT_TRUE(list->HasResponseAsync().Get().IsSuccess());
    }
}

TEST_F(RecruitListTest, AFailedClubConfigurationReadKeepsAListOnlyBriefly) {
    // Only the configuration read fails; the list itself arrives normally, so the entry still
    // reads as a success.
    config.Reply<::Config::ClubConfig>(Reply{.status = 503});
    service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH, Answer(Lists{List(0, {"r1"})}));
    const auto list = Entry(0);
    EXPECT_TRUE(Fetches(list));
    // No fetch after 9 seconds and a fetch after 9 + 2 = 11 places the end of the short validity
    // between the two.
    clock.Advance(TimeSpan::FromSeconds(9));
    EXPECT_FALSE(Fetches(list));
    clock.Advance(TimeSpan::FromSeconds(2));
    EXPECT_TRUE(Fetches(list));
}

TEST_F(RecruitListTest, AnIndexTheConfigurationLacksKeepsTheListOnlyBriefly) {
    // One configured list means that 0 is the only index it can serve. Index 3 therefore takes the
    // ArgumentError path in ListExpiry.
    test_kit::player_data::AnswerRecruitLists(config, {RecruitListTiming{Utc(2024, 1, 1), 24}});
    service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH, Answer(Lists{List(3, {"r1"})}));
    const auto list = Entry(3);
    EXPECT_TRUE(Fetches(list));
    clock.Advance(TimeSpan::FromSeconds(11));
    EXPECT_TRUE(Fetches(list)) << "read again, not failing every read";
}

TEST_F(RecruitListTest, TwoListsOfOneOwnerReadInOneCallLandInTheirOwnEntries) {
    test_kit::player_data::AnswerRecruitLists(
        config, {RecruitListTiming{Utc(2024, 1, 1), 24}, RecruitListTiming{Utc(2024, 1, 1), 24}});
    // The answer holds list 1 before list 0, the reverse of the keys below, so matching by
    // position would swap the two entries.
    service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH, Answer(Lists{List(1, {"r2"}), List(0, {"r1"})}));

    const auto [status, entries, responses] =
        PlayerManager::RecruitableAcademyPlayerLists()
            ->GetOrCreateManyImmediatelyAsync(std::vector<Key>{Key(Id("o1"), 0), Key(Id("o1"), 1)})
            .Get();

    ASSERT_TRUE(status.IsSuccess());
    const auto bodies = Bodies(test_kit::player_data::GET_RECRUIT_LIST_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("\"listindex\":1")) << "both lists in one call";
    ASSERT_EQ(entries.size(), 2u);
    // The entries come back in the order of the keys, whatever the order of the answer.
    EXPECT_EQ(entries[0]->Response()->ListIndex, 0u);
    EXPECT_THAT(entries[0]->Response()->PlayerGUIDs(), ElementsAre(Id("r1")));
    EXPECT_EQ(entries[1]->Response()->ListIndex, 1u);
    EXPECT_THAT(entries[1]->Response()->PlayerGUIDs(), ElementsAre(Id("r2")));
    // Waits for each entry's validity; the count after it shows that these reads were served from
    // the cache.
    for (const auto& entry : entries) EXPECT_TRUE(entry->HasResponseAsync().Get().IsSuccess());
    EXPECT_EQ(ListReads(), 1u);
}

TEST_F(RecruitListTest, AKeyWithoutOwnerIsRefusedAndSendsNothing) {
    EXPECT_FALSE(Key("", 0).Valid());
    try {
        (void)PlayerManager::RecruitableAcademyPlayerLists()->GetOrCreate(Key("", 0));
        // Reached only if GetOrCreate returned, because the refusal is expected as an exception.
        ADD_FAILURE() << "an entry was made";
    } catch (const platform::errors::ArgumentError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("Can't create DynamicData with invalid key "));
    }
    // The refusal must leave nothing behind: no request sent and no entry in the map.
    EXPECT_EQ(service.RequestCount(), 0u);
    EXPECT_THAT(PlayerManager::RecruitableAcademyPlayerLists()->GetAll(), IsEmpty());
}

}  // namespace
}  // namespace client_data::player::data::test
