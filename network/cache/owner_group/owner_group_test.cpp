/*
 * Exercises a group entry that caches the list of items belonging to one owner, using a map of
 * items and scripted fetches in place of a network. A test queues answers on the group's source or
 * the items' source, runs a read to its end, then checks the group's response, the map, each
 * item's listener registration and the journal written by the group's hooks. An answer has to be
 * queued before the read that consumes it. The parameterized suites share one set of starting
 * states and compare status, list and number of item requests per row. The last tests hold a fetch
 * open or retire the group to check what outlives it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/containers/type_name.h"
#include "network/cache/dynamic_data/dynamic_data_test_support.h"
#include "network/cache/owner_group/owner_group_test_support.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/cache/recording_map_listener.h"
#include "testing/logging/log_capture.h"

namespace network::cache::owner_group::test {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::logging::LogCapture;
using GroupFetch = test_kit::cache::ScriptedFetchSource<ItemResponse, std::vector<std::string>>;
using Answer = GroupFetch::Answer;
using MapRecorder = test_kit::cache::RecordingMapListener<ItemMap::Listener>;

// Whether a DEBUG line contains `text`.
bool DebugLine(const std::string& text) {
    // The scan covers all DEBUG lines captured so far, so a check that a line is absent needs a
    // Clear() before the step it judges.
    for (const std::string& line : LogCapture::Instance().At(test_kit::logging::LogLevel::DEBUG)) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// The list's status when a test needs it told apart from a bulk read's (200).
const RequestStatus kListStatus = RequestStatus::FromCode(RequestStatusCode::Created);

// Fixture with one map, one journal and two scripted sources, shared by the groups a test makes.
// Groups differ by owner id, and since they see the same map, an item filed by one group is
// reported to the others too.
class OwnerGroupTest : public dynamic_data::test::DynamicDataTest {
public:
    void SetUp() override {
        DynamicDataTest::SetUp();
        // FetchItems is a plain function and reaches its source through this global, so the global
        // has to point at the current fixture's member before an item fetches.
        itemSource = &items_;
        // An item fetch that a test did not script ends as a failure, so it cannot quietly supply
        // data.
        items_.SetDefault(Answer::NoList(RequestStatus::FAIL));
    }
    // items_ dies with the fixture; resetting the global keeps it from pointing at a destroyed
    // source. FetchItems dereferences it unchecked, so no item may fetch after this.
    void TearDown() override { itemSource = nullptr; }

    // Groups made with the defaults draw from the same answer queue, so whichever reads next takes
    // the next answer. The source is captured as a raw pointer and must outlive the group's
    // fetches.
    TeamGroupPtr Group(std::string owner = "t1", std::shared_ptr<Journal> journal = nullptr,
                       GroupFetch* source = nullptr) {
        GroupFetch* fetch = source ? source : &groups_;
        return entry::MakeEntry<TeamGroup>(
            std::optional<std::string>(std::move(owner)),
            TeamGroup::GroupComm::Own([fetch](const std::vector<std::string>& ids) { return fetch->Build(ids); }),
            map_, journal ? journal : journal_);
    }
    // The owner is what the group's filter compares with its own id: Of("b") belongs to group
    // "t1", while Of("x", "t2") is refused by it.
    static ItemResponsePtr Of(std::string id, std::string owner = "t1") { return ItemResponse::Make(id, owner); }
    // The group's next fetch answers these items.
    void Answers(std::vector<ItemResponsePtr> responses, RequestStatus status = RequestStatus::SUCCESS) {
        groups_.Push(Answer::With(status, std::move(responses)));
    }
    // A read of the group's list, run to its end.
    TeamGroup::ItemsResult Read(const TeamGroupPtr& group, bool safe = false, bool getBulk = false) {
        // `safe` turns a null list into an empty one. `getBulk` also re-reads items whose
        // responses were cleared; if that read fails, its status replaces the list's and the list
        // is null.
        return Finish(group->GetItemsAsync(safe, getBulk));
    }
    ItemPtr InMap(const std::string& id) const {
        // Stays null when the id is not in the map, so callers that dereference the result rely on
        // the item having been filed.
        ItemPtr found;
        map_->TryGet(id, found);
        return found;
    }
    std::vector<ItemPtr> Items(std::initializer_list<std::string> ids) const {
        std::vector<ItemPtr> list;
        // An unknown id puts a null into the list instead of shortening it. Comparisons against
        // this list are by pointer, so they check for the very entries of the map, in order.
        for (const std::string& id : ids) list.push_back(InMap(id));
        return list;
    }
    static std::vector<ItemPtr> Owned(const TeamGroupPtr& group) {
        // No response, a null list and an empty list all come out as an empty vector; tests that
        // must tell them apart look at Response(). The result is a copy, so later stores do not
        // alter it.
        const auto response = group->Response();
        return response && response->owned ? *response->owned : std::vector<ItemPtr>();
    }

    ItemFetch items_;
    GroupFetch groups_;
    std::shared_ptr<ItemMap> map_ = std::make_shared<ItemMap>();
    std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
};

TEST_F(OwnerGroupTest, FetchFilesItemsAndCachesTheirListOtherListenersHearOfThem) {
    const auto other = MapRecorder::Make();
    map_->AddListener(other, false);
    const TeamGroupPtr group = Group();
    Answers({Of("a"), Of("b")});

    const auto [status, list] = Read(group);

    ASSERT_TRUE(status.IsSuccess());
    const std::vector<ItemPtr> expected = Items({"a", "b"});
    // Without these checks the list comparison would also pass if both sides held nulls.
    ASSERT_NE(expected[0], nullptr);
    ASSERT_NE(expected[1], nullptr);
    EXPECT_EQ(*list, expected);
    EXPECT_EQ(group->Response()->Identifier, "t1");
    // The group asks for its list by its own id, and one read costs one request.
    EXPECT_EQ(groups_.Calls(), (std::vector<std::vector<std::string>>{{"t1"}}));
    EXPECT_EQ(group->State(), entry::ResponseState::CACHED);
    EXPECT_TRUE(expected[0]->HasListenerList());
    // Both items arrive in a single report of two entries, not in one report per item.
    ASSERT_EQ(other->Added().size(), 1u);
    EXPECT_EQ(other->Added()[0].size(), 2u);
    // The journal names the change first and the whole new list second; on a first fetch they are
    // equal.
    EXPECT_EQ(journal_->Lines(), std::vector<std::string>{"added [a,b] of [a,b]"});
    EXPECT_TRUE(DebugLine(
        "Added 2 data elements to owner " + common::containers::TypeFullName(typeid(TeamGroup))));
}

TEST_F(OwnerGroupTest, RefetchInAnotherOrderStoresTheListButRegistersAndReportsNothing) {
    const TeamGroupPtr group = Group();
    Answers({Of("a"), Of("b")});
    Read(group);
    const auto first = group->Response();
    // Drops the traces of the first read, so that the empty journal and the absent DEBUG line
    // speak for the refetch alone.
    journal_->lines.clear();
    LogCapture::Instance().Clear();

    // A cached response is served without a fetch, so it must be cleared first. The group still
    // compares the new answer with its last list: [a,b] against [b,a] has no joiner and no leaver,
    // hence no hook call.
    group->ClearCache();
    Answers({Of("b"), Of("a")});
    Read(group);

    // The set of items is the same, but a new response is stored, because the order changed and
    // the list must follow the latest answer.
    EXPECT_NE(group->Response(), first);
    EXPECT_EQ(Owned(group), Items({"b", "a"}));
    EXPECT_TRUE(journal_->Lines().empty());
    EXPECT_FALSE(DebugLine("data elements to owner"));
}

TEST_F(OwnerGroupTest, DroppedItemIsUnregisteredAndReportedAndStaysInTheMap) {
    const TeamGroupPtr group = Group();
    Answers({Of("a"), Of("b")});
    Read(group);
    const ItemPtr b = InMap("b");
    const auto bResponse = b->Response();

    // The clear does not make the group forget whom it listened to: going from [a,b] to [a] still
    // finds b as the leaver and unregisters from it.
    group->ClearCache();
    Answers({Of("a")});
    Read(group);

    EXPECT_EQ(Owned(group), Items({"a"}));
    EXPECT_EQ(InMap("b"), b);
    // Leaving a group ends only the group's interest; the item keeps its place in the map and its
    // own cached response.
    EXPECT_EQ(b->Response(), bResponse);
    EXPECT_EQ(b->State(), entry::ResponseState::CACHED);
    EXPECT_FALSE(b->HasListenerList());
    EXPECT_EQ(journal_->Lines().back(), "removed [b] of [a]");
    EXPECT_TRUE(DebugLine(
        "Removed 1 data elements to owner " + common::containers::TypeFullName(typeid(TeamGroup))));
}

// Duplicates in an answer survive into the list, the hook's change and the logged count, but the
// group adds itself to the entry's listeners just once.
TEST_F(OwnerGroupTest, OneKeyTwiceGivesTheEntryTwiceRegisteredOnceCountedTwice) {
    const TeamGroupPtr group = Group();
    Answers({Of("a"), Of("a")});
    Read(group);
    const ItemPtr a = InMap("a");

    EXPECT_EQ(Owned(group), (std::vector<ItemPtr>{a, a}));
    EXPECT_EQ(journal_->Lines(), std::vector<std::string>{"added [a,a] of [a,a]"});
    EXPECT_TRUE(DebugLine("Added 2 data elements to owner"));

    // One unregistration leaves no listener: it was registered once.
    group->ClearCache();
    Answers({Of("b")});
    Read(group);
    EXPECT_FALSE(a->HasListenerList());
}

TEST_F(OwnerGroupTest, MapReportOfAnOwnedEntryJoinsTheEndOnce) {
    const TeamGroupPtr group = Group();
    Answers({Of("a")});
    Read(group);

    // b passes the filter and is appended, turning [a] into [a,b]; x has another owner and leaves
    // the list as it is.
    ASSERT_TRUE(map_->TryAddData(Of("b")));
    ASSERT_TRUE(map_->TryAddData(Of("x", "t2")));
    EXPECT_EQ(Owned(group), Items({"a", "b"}));
    EXPECT_TRUE(InMap("b")->HasListenerList());

    // Reports both entries again, in reverse. Neither is appended a second time, the order stays
    // [a,b], and no hook runs, so the journal keeps its two lines.
    map_->AddOrRefreshData(std::vector<ItemResponsePtr>{Of("b"), Of("a")});
    EXPECT_EQ(Owned(group), Items({"a", "b"}));
    EXPECT_EQ(journal_->Lines(), (std::vector<std::string>{"added [a] of [a]", "added [b] of [a,b]"}));
}

TEST_F(OwnerGroupTest, PairWithNullResponseIsSkippedWithoutAskingTheFilter) {
    const TeamGroupPtr group = Group();
    Answers({Of("a")});
    Read(group);
    ASSERT_TRUE(map_->TryAddData(Of("b", "t2")));
    const auto held = group->Response();
    // Taken after the setup, because the map reports made there ask the filter as well.
    const int calls = journal_->filterCalls;

    // Calls the listener method directly to hand it a pair whose response is null, although the
    // entry itself has one.
    group->OnCachedAddedToMap({{InMap("b"), nullptr}});

    EXPECT_EQ(journal_->filterCalls, calls);
    EXPECT_EQ(group->Response(), held);
}

TEST_F(OwnerGroupTest, ReportsBeforeTheFirstFetchChangeNothing) {
    ASSERT_TRUE(map_->TryAddData(Of("early")));
    const TeamGroupPtr group = Group();  // its initial report finds no list
    ASSERT_TRUE(map_->TryAddData(Of("b")));
    // Reports extend an existing list but do not start one, so b is neither listed nor listened to
    // even though its owner matches.
    EXPECT_EQ(group->Response(), nullptr);
    EXPECT_FALSE(InMap("b")->HasListenerList());

    Answers({Of("a")});
    Read(group);
    // The first list is exactly what the fetch answered: "early" and "b" sit in the map under the
    // same owner and are still not pulled in.
    EXPECT_EQ(Owned(group), Items({"a"}));
}

TEST_F(OwnerGroupTest, EntriesRemovedFromTheMapLeaveTheListInOneStore) {
    const TeamGroupPtr group = Group();
    Answers({Of("a"), Of("b"), Of("c")});
    Read(group);
    // Fetched before the removal, since the map no longer finds it afterwards.
    const ItemPtr a = InMap("a");

    EXPECT_TRUE(map_->TryRemove(std::vector<std::string>{"a", "c"}));

    ASSERT_EQ(Owned(group).size(), 1u);
    EXPECT_EQ(Owned(group)[0]->Key(), "b");
    EXPECT_EQ(journal_->Lines().back(), "removed [a,c] of [b]");
    // One line from the fetch and one from the removal: a and c leave together, not in two stores.
    EXPECT_EQ(journal_->Lines().size(), 2u);
    EXPECT_FALSE(a->HasListenerList());
}

TEST_F(OwnerGroupTest, EntryMovedToAnotherOwnerLeavesAndJoinsTheOtherOnlyThroughTheMap) {
    const auto journal2 = std::make_shared<Journal>();
    const TeamGroupPtr group = Group();
    const TeamGroupPtr other = Group("t2", journal2);
    Answers({Of("a"), Of("b")});
    Read(group);
    Answers({Of("c", "t2")});
    Read(other);
    const ItemPtr a = InMap("a");

    // Changes the entry itself, not through the map. The first group listens to a, sees an owner
    // that is no longer its own and drops it; the second does not listen to a, so it learns
    // nothing yet.
    ASSERT_TRUE(a->TrySetCache(Of("a", "t2")));

    EXPECT_EQ(Owned(group), Items({"b"}));
    EXPECT_FALSE(a->HasListenerList());
    EXPECT_EQ(Owned(other), Items({"c"}));

    // Now the map reports a to its listeners; the second group's filter accepts it and [c] becomes
    // [c,a].
    map_->AddOrRefreshData(std::vector<ItemResponsePtr>{Of("a", "t2")});
    EXPECT_EQ(Owned(other), Items({"c", "a"}));
    EXPECT_EQ(Owned(group), Items({"b"}));
}

TEST_F(OwnerGroupTest, OneStoreRegistersThenUnregistersThenReportsAddedThenRemoved) {
    const TeamGroupPtr group = Group();
    Answers({Of("a"), Of("b")});
    Read(group);
    // c must already be in the map to be watched, since the journal dereferences each watched
    // entry. Owner "t2" keeps it out of the group until the refetch, which then turns [a,b] into
    // [b,c].
    ASSERT_TRUE(map_->TryAddData(Of("c", "t2")));
    journal_->watched = Items({"a", "c"});
    journal_->lines.clear();

    group->ClearCache();
    Answers({Of("b"), Of("c")});
    Read(group);

    // The added hook already sees the joiner registered and the leaver unregistered.
    EXPECT_EQ(journal_->Lines(),
              (std::vector<std::string>{"added [c] of [b,c] -a +c", "removed [a] of [b,c] -a +c"}));
}

// States a group can be in when it is read. The first two leave no response and differ in status
// only; NoList caches a response whose list is null, EmptyList one with zero items; FailingBulk
// has listed items that are cleared and whose re-read fails.
enum class Scenario { FailedNoResponse, NoResponse, NoList, EmptyList, Items, FailingBulk };

struct ItemsCase {
    const char* name;
    Scenario scenario;
    bool safe;
    bool getBulk;
    RequestStatusCode status;
    int list;  // -1 null, otherwise the expected length
    // Number of item requests built during the case; 0 proves that no bulk read was sent.
    std::size_t itemBuilds;
};

class GetItemsTest : public OwnerGroupTest, public ::testing::WithParamInterface<ItemsCase> {
public:
    // Brings the group to the scenario's state before the read under test.
    void Prepare(const TeamGroupPtr& group, Scenario scenario) {
        // Some cases only queue an answer, so the group's fetch happens inside the read under
        // test; NoList and FailingBulk leave a response cached beforehand. The function has to
        // return void because ASSERT macros return from it.
        switch (scenario) {
            case Scenario::FailedNoResponse:
                groups_.Push(Answer::NoList(RequestStatus::FAIL));
                break;
            case Scenario::NoResponse:
                groups_.Push(Answer::NoList(kListStatus));
                break;
            case Scenario::NoList:
                ASSERT_TRUE(group->TrySetCache(TeamGroup::OwnerResponse::CreateFromList(nullptr, "t1"), kListStatus));
                break;
            case Scenario::EmptyList:
                Answers({}, kListStatus);
                break;
            case Scenario::Items:
                Answers({Of("a"), Of("b")}, kListStatus);
                break;
            case Scenario::FailingBulk:
                Answers({Of("a"), Of("b")}, kListStatus);
                Read(group);
                // Bulk reads ask only for items without a response. Without this clear nothing
                // would be sent and the failing answer would never be met.
                group->ClearCacheItems();
                items_.Push(Answer::NoList(RequestStatus::FAIL));
                break;
        }
    }
};

TEST_P(GetItemsTest, YieldsTheStatusAndListAndLeavesTheCachedResponse) {
    const ItemsCase& c = GetParam();
    const TeamGroupPtr group = Group();
    Prepare(group, c.scenario);
    // Null for the cases that only queued an answer, as no fetch has run yet.
    const auto held = group->Response();
    const auto heldList = held ? held->owned : nullptr;

    const auto [status, list] = Read(group, c.safe, c.getBulk);

    EXPECT_EQ(status.Code(), c.status);
    if (c.list < 0) {
        EXPECT_EQ(list, nullptr);
    } else {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->size(), static_cast<std::size_t>(c.list));
    }
    EXPECT_EQ(items_.BuildCount(), c.itemBuilds);
    // The result handed to the caller must not leak into the cache: with NoList and `safe` the
    // caller gets an empty list while the cached one stays null, and a failed bulk read yields
    // null while the cached list remains.
    if (c.scenario == Scenario::NoList || c.scenario == Scenario::FailingBulk) {
        EXPECT_EQ(group->Response(), held);
        EXPECT_EQ(group->Response()->owned, heldList);
    }
    if (c.scenario == Scenario::FailedNoResponse || c.scenario == Scenario::NoResponse) {
        EXPECT_EQ(group->Response(), nullptr);
    }
}

constexpr RequestStatusCode kFail = RequestStatusCode::Fail;
// The code of kListStatus. A row expecting it says the status came from the list, not from an item
// read.
constexpr RequestStatusCode kList = RequestStatusCode::Created;
// The last two rows start from the same cleared items: with getBulk one request is built, giving
// Fail and a null list; without it nothing is sent, and both entries come back with the list's
// status. ItemsBulkFresh builds nothing either, because the group's fetch has just filled the
// items.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetItemsTest,
    ::testing::Values(ItemsCase{"FailedReadSafe", Scenario::FailedNoResponse, true, false, kFail, 0, 0},
                      ItemsCase{"FailedRead", Scenario::FailedNoResponse, false, false, kFail, -1, 0},
                      ItemsCase{"FailedReadBulkSafe", Scenario::FailedNoResponse, true, true, kFail, 0, 0},
                      ItemsCase{"NoResponse", Scenario::NoResponse, false, true, kList, -1, 0},
                      ItemsCase{"NoResponseSafe", Scenario::NoResponse, true, true, kList, 0, 0},
                      ItemsCase{"NoList", Scenario::NoList, false, true, kList, -1, 0},
                      ItemsCase{"NoListSafe", Scenario::NoList, true, true, kList, 0, 0},
                      ItemsCase{"EmptyListBulk", Scenario::EmptyList, false, true, kList, 0, 0},
                      ItemsCase{"ItemsBulkFresh", Scenario::Items, false, true, kList, 2, 0},
                      ItemsCase{"ItemsNoBulk", Scenario::Items, true, false, kList, 2, 0},
                      ItemsCase{"FailingBulk", Scenario::FailingBulk, false, true, kFail, -1, 1},
                      ItemsCase{"FailingBulkNotRead", Scenario::FailingBulk, true, false, kList, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// List and responses are expected separately because they can differ: an empty list comes back
// with length 0 while its responses are null, as there was nothing to read.
struct ItemsAndResponsesCase {
    const char* name;
    Scenario scenario;
    RequestStatusCode status;
    int list;        // -1 null, otherwise the expected length
    int responses;   // -1 null, otherwise the expected length
    std::size_t itemBuilds;
};

class GetItemsAndResponses : public OwnerGroupTest, public ::testing::WithParamInterface<ItemsAndResponsesCase> {};

TEST_P(GetItemsAndResponses, YieldsTheBulkStatusAfterABulkRead) {
    const ItemsAndResponsesCase& c = GetParam();
    const TeamGroupPtr group = Group();
    // A bulk read that sends re-reads cleared items.
    switch (c.scenario) {
        case Scenario::FailedNoResponse:
            groups_.Push(Answer::NoList(RequestStatus::FAIL));
            break;
        case Scenario::NoList:
            ASSERT_TRUE(group->TrySetCache(TeamGroup::OwnerResponse::CreateFromList(nullptr, "t1"), kListStatus));
            break;
        case Scenario::EmptyList:
            Answers({}, kListStatus);
            break;
        case Scenario::Items:
            Answers({Of("a"), Of("b")}, kListStatus);
            Read(group);
            group->ClearCacheItems();
            // Answered in the opposite order to the list and with OK where the list had Created,
            // so the expected OK shows that the bulk read's status is the one reported.
            items_.Push(Answer::With(RequestStatus::SUCCESS, {Of("b"), Of("a")}));
            break;
        case Scenario::FailingBulk:
            Answers({Of("a"), Of("b")}, kListStatus);
            Read(group);
            group->ClearCacheItems();
            items_.Push(Answer::NoList(RequestStatus::FAIL));
            break;
        default:
            // Stops the test if a row names a scenario with no setup here, such as NoResponse,
            // instead of reading an unprepared group.
            FAIL() << "no such case";
    }

    const auto [status, list, responses] = Finish(group->GetItemsAndResponsesAsync());

    EXPECT_EQ(status.Code(), c.status);
    if (c.list < 0) {
        EXPECT_EQ(list, nullptr);
    } else {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->size(), static_cast<std::size_t>(c.list));
    }
    if (c.responses < 0) {
        EXPECT_EQ(responses, nullptr);
    } else {
        ASSERT_NE(responses, nullptr);
        EXPECT_EQ(responses->size(), static_cast<std::size_t>(c.responses));
    }
    EXPECT_EQ(items_.BuildCount(), c.itemBuilds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetItemsAndResponses,
    ::testing::Values(ItemsAndResponsesCase{"FailedRead", Scenario::FailedNoResponse, kFail, -1, -1, 0},
                      ItemsAndResponsesCase{"NoList", Scenario::NoList, kList, -1, -1, 0},
                      ItemsAndResponsesCase{"EmptyList", Scenario::EmptyList, kList, 0, -1, 0},
                      ItemsAndResponsesCase{"FailingBulk", Scenario::FailingBulk, kFail, -1, -1, 1},
                      ItemsAndResponsesCase{"Bulk", Scenario::Items, RequestStatusCode::OK, 2, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnerGroupTest, BulkReadRightAfterAGroupFetchSendsNothing) {
    const TeamGroupPtr group = Group();
    Answers({Of("a"), Of("b")});

    const auto [status, list, responses] = Finish(group->GetItemsAndResponsesAsync());

    ASSERT_TRUE(status.IsSuccess());
    ASSERT_NE(responses, nullptr);
    // The responses are the very objects the entries hold, in the order of the list.
    EXPECT_EQ(*responses, (std::vector<ItemResponsePtr>{InMap("a")->Response(), InMap("b")->Response()}));
    EXPECT_TRUE(Read(group, false, true).first.IsSuccess());
    // Covers both reads above: the items were filled by the group's fetch, so neither read had
    // anything to ask for.
    EXPECT_EQ(items_.BuildCount(), 0u);
}

TEST_F(OwnerGroupTest, ClearCacheItemsKeepsEntriesInMapAndListAndListened) {
    struct Row {
        const char* name;
        std::function<void(TeamGroup&)> clear;
        bool groupCleared;
    };
    const Row rows[] = {
        {"items", [](TeamGroup& g) { g.ClearCacheItems(); }, false},
        {"items and group", [](TeamGroup& g) { g.ClearCacheItemsAndGroup(); }, true},
        // The group's clear forgets its list; its items are still the last list's.
        {"the group first, then its items", [](TeamGroup& g) { g.ClearCache(); g.ClearCacheItems(); }, true},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives each row its own owner and item ids (t1a, t1b, then t2a, t2b), because the rows
        // share one map and must not touch each other's items.
        const std::string owner = "t" + std::to_string(++index);
        const TeamGroupPtr group = Group(owner);
        Answers({Of(owner + "a", owner), Of(owner + "b", owner)});
        Read(group);
        // Keeps the response alive: after a clear that includes the group, its list can be reached
        // only through this pointer.
        const auto held = group->Response();

        row.clear(*group);

        EXPECT_EQ(group->Response(), row.groupCleared ? nullptr : held);
        EXPECT_EQ(group->State(), row.groupCleared ? entry::ResponseState::NO_RESPONSE : entry::ResponseState::CACHED);
        for (const ItemPtr& item : *held->owned) {
            EXPECT_EQ(InMap(item->Key()), item);
            EXPECT_EQ(item->State(), entry::ResponseState::NO_RESPONSE);
            // The entry lost its response but is still listened to, so the group can follow its
            // next change.
            EXPECT_TRUE(item->HasListenerList());
        }
    }
}

TEST_F(OwnerGroupTest, ClearOfAGroupWithoutResponseLeavesItUntouched) {
    const TeamGroupPtr group = Group();
    // The item has the group's owner, but the group has no list naming it, so the clears below
    // must not reach it.
    ASSERT_TRUE(map_->TryAddData(Of("a")));
    group->ClearCacheItems();
    group->ClearCacheItemsAndGroup();
    EXPECT_EQ(group->Response(), nullptr);
    EXPECT_EQ(group->State(), entry::ResponseState::NO_RESPONSE);
    EXPECT_EQ(InMap("a")->State(), entry::ResponseState::CACHED);
}

TEST_F(OwnerGroupTest, FetchRunningAtClearAllCachesFilesAndCachesNothing) {
    const TeamGroupPtr group = Group();
    Answers({Of("a"), Of("b")});
    groups_.Hold();
    const auto read = group->GetItemsAsync(false, false);
    // Waits until the fetch is really in progress; otherwise the clear could run before it and the
    // test would not cover the overlap.
    ASSERT_TRUE(groups_.WaitForHeld(1));

    registry::CacheManager::ClearAllCaches();
    groups_.StopHolding();
    const auto [status, list] = Finish(read);

    // The caller still gets the fetch's own status, but the items that arrived after the clear are
    // filed nowhere, so the list is empty, not null.
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
    EXPECT_TRUE(map_->GetAll().empty());
    EXPECT_EQ(group->Response(), nullptr);
    EXPECT_EQ(group->State(), entry::ResponseState::NO_RESPONSE);
}

// A retired group (one a reload replaced) is held by nothing any more: not
// by the registry, the map's listener list or its entries' lists, whether a
// logout cleared it first or not; while a caller still holds it, the map's
// reports leave its list alone.
TEST_F(OwnerGroupTest, ARetiredGroupIsHeldByNothingAndHearsNoMoreReports) {
    struct Row {
        const char* name;
        bool clearedFirst;
    };
    const Row rows[] = {{"holding its list", false}, {"cleared by a logout first", true}};
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string owner = "t" + std::to_string(++index);
        TeamGroupPtr group = Group(owner);
        Answers({Of(owner + "a", owner), Of(owner + "b", owner)});
        Read(group);
        if (row.clearedFirst) registry::CacheManager::ClearAllCaches();
        // Either both items or, after the logout, nothing; retirement and the later report must
        // leave that unchanged.
        const std::vector<ItemPtr> before = Owned(group);

        group->Retire();
        // The new item has the group's owner, so a group that still heard the map would append it.
        ASSERT_TRUE(map_->TryAddData(Of(owner + "c", owner)));
        EXPECT_EQ(Owned(group), before);

        const std::weak_ptr<TeamGroup> retired = group;
        group.reset();
        // Expiring right after the local pointer is dropped proves that it was the last owner; a
        // listener list or registry still holding the group would keep it alive.
        EXPECT_TRUE(retired.expired());
    }
}

TEST_F(OwnerGroupTest, AFetchThatEndsAfterTheRetirementLeavesTheGroupHeldByNothing) {
    TeamGroupPtr group = Group();
    Answers({Of("a"), Of("b")});
    groups_.Hold();
    const auto read = group->GetItemsAsync(false, false);
    ASSERT_TRUE(groups_.WaitForHeld(1));

    // Retires the group while its fetch is still held, so the answer arrives at a group already
    // detached; the caller nevertheless receives both items.
    group->Retire();
    groups_.StopHolding();
    EXPECT_EQ(Finish(read).second->size(), 2u);

    const std::weak_ptr<TeamGroup> retired = group;
    group.reset();
    // `read` is still in scope here, so this also shows that a finished read does not keep the
    // group alive.
    EXPECT_TRUE(retired.expired());
}

}  // namespace
}  // namespace network::cache::owner_group::test
