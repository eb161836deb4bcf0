// Dynamic data maps: making entries by key and from responses, the reports
// of map listeners, removal, lookups, the null key, failing creators, the
// immediate and bulk forms, and both fronts' keys.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/cache/map/map_test_support.h"
#include "testing/logging/log_capture.h"

namespace network::cache::map::test {
namespace {

using entry::ResponseState;
using network::core::status::RequestStatus;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Answer = IdFetch::Answer;
using Ids = std::vector<std::string>;

constexpr std::string_view kNullKeyLine = "DynamicDataMap got null key, stacktrace:\n";
constexpr std::string_view kCreatorLine = "Creating DynamicData of type ";

class MapTest : public dynamic_data::test::DynamicDataTest {
public:
    void SetUp() override {
        DynamicDataTest::SetUp();
        playerSource = &fetch_;
    }
    void TearDown() override { playerSource = nullptr; }

    ResponsePtr Response(const std::string& id, int ms = 1) const { return At(TimeSpan::FromMilliseconds(ms), id); }
    std::shared_ptr<PlayerMapListener> Listen(PlayerMap& map, bool initial = false) {
        auto listener = PlayerMapListener::Make();
        map.AddListener(listener, initial);
        return listener;
    }
    static Ids IdsOf(const std::vector<std::shared_ptr<MapPlayer>>& entries) {
        Ids ids;
        for (const auto& e : entries) ids.push_back(e ? e->Key() : "-");
        return ids;
    }
    static Ids IdsOf(const PlayerMapListener::AddedData& pairs) {
        Ids ids;
        for (const auto& [e, r] : pairs) ids.push_back(e->Key() + "@" + (r && r->Identifier ? *r->Identifier : "-"));
        return ids;
    }
    static std::size_t Lines(LogLevel level, std::string_view part) {
        std::size_t n = 0;
        for (const std::string& line : LogCapture::Instance().At(level)) n += line.find(part) != std::string::npos;
        return n;
    }

    std::shared_ptr<PlayerMap> map_ = std::make_shared<PlayerMap>();
};

TEST_F(MapTest, GetOrCreateMakesOneEntryPerKeyWithTheCreatorsArguments) {
    struct Made {
        std::optional<std::string> key;
        int shirt = -1;
        std::string note;
    };
    std::vector<Made> made;
    auto shirts = std::make_shared<ShirtMap>(
        [&](const std::optional<std::string>& key) {
            made.push_back({key, -1, {}});
            return entry::MakeEntry<MapPlayer>(key);
        },
        [&](const std::optional<std::string>& key, int shirt, const std::string& note) {
            made.push_back({key, shirt, note});
            return entry::MakeEntry<MapPlayer>(key, shirt, note);
        });
    const auto first = shirts->GetOrCreate("p1", 7, "captain");
    EXPECT_EQ(first, shirts->GetOrCreate("p1", 9, "ignored"));
    shirts->TryAddData(Response("p2"));
    shirts->AddOrRefreshData(Response("p3"));

    ASSERT_EQ(3u, made.size());
    EXPECT_EQ("p1", made[0].key);
    EXPECT_EQ(7, made[0].shirt);
    EXPECT_EQ("captain", made[0].note);
    EXPECT_EQ("p2", made[1].key);
    EXPECT_EQ(-1, made[1].shirt);
    EXPECT_EQ("p3", made[2].key);
    EXPECT_EQ(7, first->shirt);

    // The default creators pass the same arguments to the entry's constructors.
    auto defaults = std::make_shared<ShirtMap>();
    EXPECT_EQ(11, defaults->GetOrCreate("p1", 11, "n")->shirt);
    EXPECT_EQ("n", defaults->GetOrCreate("p1", 12, "m")->note);
    EXPECT_TRUE(defaults->TryAddData(Response("p2")));
    EXPECT_EQ(Ids({"p1", "p2"}), IdsOf(defaults->GetAll()));
}

TEST_F(MapTest, WatchedEntryIsReportedOnceAtItsFirstNonNullResponse) {
    const auto listener = Listen(*map_);
    const auto entry = map_->GetOrCreate("p1");
    EXPECT_EQ(0u, listener->ReportCount());

    entry->SetCache(Response("p1", 2));
    entry->SetCache(Response("p1", 3));
    const auto added = listener->Added();
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(Ids({"p1@p1"}), IdsOf(added[0]));
    EXPECT_EQ(entry, added[0][0].first);
}

TEST_F(MapTest, EntryCachedWhenMadeIsReportedDuringGetOrCreateAndNotWatched) {
    auto cachedAtOnce = std::make_shared<PlayerMap>([&](const std::optional<std::string>& key) {
        auto made = entry::MakeEntry<MapPlayer>(key);
        made->SetCache(Response(*key));
        return made;
    });
    const auto listener = PlayerMapListener::Make();
    cachedAtOnce->AddListener(listener, false);
    const auto entry = cachedAtOnce->GetOrCreate("p1");
    ASSERT_EQ(1u, listener->ReportCount());
    entry->SetCache(Response("p1", 5));
    EXPECT_EQ(1u, listener->ReportCount());
}

TEST_F(MapTest, RemovedEntryStillWatchedIsReportedWhenItCaches) {
    const auto listener = Listen(*map_);
    const auto entry = map_->GetOrCreate("p1");
    ASSERT_TRUE(map_->TryRemove(entry));
    entry->SetCache(Response("p1"));
    const auto added = listener->Added();
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(entry, added[0][0].first);
    EXPECT_FALSE(map_->Contains("p1"));
}

TEST_F(MapTest, TryAddDataMakesAndReportsOnlyNewEntries) {
    const auto listener = Listen(*map_);
    std::shared_ptr<MapPlayer> current;
    const auto first = Response("p1", 5);
    ASSERT_TRUE(map_->TryAddData(first, current));
    EXPECT_EQ(first, current->Response());
    EXPECT_EQ(ResponseState::CACHED, current->State());
    ASSERT_EQ(1u, listener->ReportCount());

    std::shared_ptr<MapPlayer> existing;
    EXPECT_FALSE(map_->TryAddData(Response("p1", 9), existing));
    EXPECT_EQ(current, existing);
    EXPECT_EQ(first, existing->Response());
    EXPECT_EQ(1u, listener->ReportCount());
}

TEST_F(MapTest, AddOrRefreshDataCases) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> held;       // (id, ms) already in the map
        std::vector<std::pair<std::string, int>> responses;  // (id, ms) passed in
        std::vector<std::pair<std::string, int>> stored;     // (id, ms) each result entry then holds
    };
    const std::vector<Case> cases = {
        {"new and existing", {{"a", 1}}, {{"a", 3}, {"b", 3}}, {{"a", 3}, {"b", 3}}},
        {"older response is refused", {{"a", 5}}, {{"a", 2}}, {{"a", 5}}},
        {"equal timestamp stores", {{"a", 5}}, {{"a", 5}}, {{"a", 5}}},
        {"one key twice", {}, {{"a", 1}, {"a", 4}}, {{"a", 4}, {"a", 4}}},
        {"empty list", {{"a", 1}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = std::make_shared<PlayerMap>();
        for (const auto& [id, ms] : c.held) map->TryAddData(Response(id, ms));
        const auto heard = Listen(*map);
        const auto excluded = Listen(*map);
        std::vector<ResponsePtr> responses;
        for (const auto& [id, ms] : c.responses) responses.push_back(Response(id, ms));

        const auto result = map->AddOrRefreshData(excluded.get(), responses);

        ASSERT_EQ(c.stored.size(), result.size());
        for (std::size_t i = 0; i < result.size(); ++i) {
            EXPECT_EQ(c.stored[i].first, result[i]->Key());
            EXPECT_EQ(start_ + TimeSpan::FromMilliseconds(c.stored[i].second), result[i]->Response()->Timestamp);
        }
        if (c.responses.size() == 2 && c.responses[0].first == c.responses[1].first) {
            EXPECT_EQ(result[0], result[1]);
        }
        // The pairs carry the responses passed in, refused ones too; the
        // excluded listener hears nothing.
        const auto added = heard->Added();
        ASSERT_EQ(1u, added.size());
        ASSERT_EQ(responses.size(), added[0].size());
        for (std::size_t i = 0; i < responses.size(); ++i) {
            EXPECT_EQ(result[i], added[0][i].first);
            EXPECT_EQ(responses[i], added[0][i].second);
        }
        EXPECT_EQ(0u, excluded->ReportCount());
    }
}

TEST_F(MapTest, TryRemoveByKeysReportsTheRemovedOnceInKeyOrder) {
    struct Case {
        const char* name;
        Ids keys;
        bool all;
        Ids removed;  // the one report, none when empty
    };
    const std::vector<Case> cases = {
        {"some found", {"c", "x", "a"}, false, {"c", "a"}},
        {"none found", {"x", "y"}, false, {}},
        {"all found", {"b", "a", "c"}, true, {"b", "a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = std::make_shared<PlayerMap>();
        for (const char* id : {"a", "b", "c"}) map->TryAddData(Response(id));
        const auto listener = Listen(*map);
        std::vector<std::shared_ptr<MapPlayer>> removedData;
        EXPECT_EQ(c.all, map->TryRemove(removedData, c.keys));
        EXPECT_EQ(c.removed, IdsOf(removedData));
        const auto removed = listener->Removed();
        if (c.removed.empty()) {
            EXPECT_TRUE(removed.empty());
        } else {
            ASSERT_EQ(1u, removed.size());
            EXPECT_EQ(c.removed, IdsOf(removed[0]));
        }
        for (const std::string& id : c.removed) EXPECT_FALSE(map->Contains(id));
    }
}

TEST_F(MapTest, TryRemoveOfAnEntryRemovesWhatIsStoredUnderItsKey) {
    const auto listener = Listen(*map_);
    const auto stored = map_->GetOrCreate("p1");
    ASSERT_TRUE(map_->TryRemove(stored));
    const auto newer = map_->GetOrCreate("p1");
    ASSERT_NE(stored, newer);
    // The old entry removes the newer one under the same key, and is what the report names.
    EXPECT_TRUE(map_->TryRemove(stored));
    EXPECT_FALSE(map_->TryRemove(stored));
    const auto removed = listener->Removed();
    ASSERT_EQ(2u, removed.size());
    EXPECT_EQ(stored, removed[1][0]);
    EXPECT_TRUE(map_->GetAll().empty());
}

TEST_F(MapTest, LookupsAndGetAllInInsertionOrder) {
    for (const char* id : {"c", "a", "b"}) map_->GetOrCreate(id);
    map_->TryRemove(Ids{"a"});
    map_->GetOrCreate("a");
    EXPECT_EQ(Ids({"c", "b", "a"}), IdsOf(map_->GetAll()));

    std::vector<std::shared_ptr<MapPlayer>> found;
    EXPECT_FALSE(map_->TryGetMany(found, Ids{"c", "x", "a"}));
    EXPECT_EQ(Ids({"c"}), IdsOf(found));
    EXPECT_TRUE(map_->TryGetMany(found, Ids{"a", "b"}));
    EXPECT_EQ(Ids({"a", "b"}), IdsOf(found));
    EXPECT_TRUE(map_->TryGetMany(found, Ids{}));
    EXPECT_TRUE(found.empty());
    std::shared_ptr<MapPlayer> one;
    EXPECT_TRUE(map_->TryGet("b", one));
    EXPECT_FALSE(map_->TryGet("x", one));
    EXPECT_EQ(nullptr, one);
    EXPECT_TRUE(LogCapture::Instance().AtLeast(LogLevel::WARNING).empty());
}

TEST_F(MapTest, NullKeyIsLoggedAndLeavesTheMapUnchanged) {
    const auto listener = Listen(*map_);
    map_->GetOrCreate("p1");
    const std::optional<std::string> none;
    std::shared_ptr<MapPlayer> data;
    EXPECT_FALSE(map_->TryGet(none, data));
    EXPECT_FALSE(map_->Contains(none));
    EXPECT_EQ(2u, Lines(LogLevel::ERROR, kNullKeyLine));

    // A creation for it fails in the entry's key check, which the creator's line logs.
    LogCapture::Instance().Clear();
    EXPECT_THROW(map_->GetOrCreate(none), platform::errors::ArgumentError);
    EXPECT_THROW(map_->TryAddData(TestResponse::Make(start_)), platform::errors::ArgumentError);
    EXPECT_THROW(map_->AddOrRefreshData(TestResponse::Make(start_)), platform::errors::ArgumentError);
    EXPECT_EQ(3u, Lines(LogLevel::ERROR, kNullKeyLine));
    EXPECT_EQ(3u, Lines(LogLevel::ERROR, kCreatorLine));
    EXPECT_EQ(Ids({"p1"}), IdsOf(map_->GetAll()));
    EXPECT_EQ(0u, listener->ReportCount());

    // Null keys count as missing where keys are listed.
    std::vector<std::optional<std::string>> keys{"p1", none};
    std::vector<std::shared_ptr<MapPlayer>> removed;
    EXPECT_FALSE(map_->TryRemove(removed, keys));
    EXPECT_EQ(Ids({"p1"}), IdsOf(removed));
}

TEST_F(MapTest, FailingCreatorIsLoggedAndStopsTheBatchWithEarlierEntriesKept) {
    const auto listener = Listen(*map_);
    try {
        map_->GetOrCreateMany(Ids{"a", "", "c"});
        FAIL() << "expected the invalid key to fail";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ("Can't create DynamicData with invalid key ", e.what());
    }
    EXPECT_EQ(Ids({"a"}), IdsOf(map_->GetAll()));
    const auto lines = LogCapture::Instance().At(LogLevel::ERROR);
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos,
              lines[0].find("Creating DynamicData of type network::cache::map::test::MapPlayer with 1 arguments: "));
    EXPECT_NE(std::string::npos, lines[0].find("ArgumentException"));

    EXPECT_THROW(map_->AddOrRefreshData({Response("b"), TestResponse::Make(start_, ""), Response("d")}),
                 platform::errors::ArgumentError);
    EXPECT_EQ(Ids({"a", "b"}), IdsOf(map_->GetAll()));
    EXPECT_EQ(0u, listener->ReportCount());

    // A creator of its own that throws: each argument's text, "null" for an absent one.
    LogCapture::Instance().Clear();
    using Shirts = DynamicDataMap<MapPlayer, TestResponse, int, std::optional<std::string>>;
    auto shirts = std::make_shared<Shirts>(Shirts::KeyCreator(),
                                           [](const std::optional<std::string>&, int, const std::optional<std::string>&)
                                               -> std::shared_ptr<MapPlayer> { throw std::runtime_error("refused"); });
    EXPECT_THROW(shirts->GetOrCreate("p9", 4, std::nullopt), std::runtime_error);
    const auto own = LogCapture::Instance().At(LogLevel::ERROR);
    ASSERT_EQ(1u, own.size());
    EXPECT_NE(std::string::npos, own[0].find("with 3 arguments: p9\n4\nnull"));
    EXPECT_NE(std::string::npos, own[0].find("refused"));
    EXPECT_TRUE(shirts->GetAll().empty());
}

TEST_F(MapTest, EntryWithoutAFittingConstructorFailsInTheDefaultCreator) {
    // MapPlayer takes (id) and (id, int, text), not (id, int).
    auto map = std::make_shared<DynamicDataMap<MapPlayer, TestResponse, int>>();
    EXPECT_THROW(map->GetOrCreate("p1", 3), platform::errors::InvalidOperationError);
    EXPECT_EQ(1u, Lines(LogLevel::ERROR, "with 2 arguments: p1\n3"));
    EXPECT_TRUE(map->GetAll().empty());
}

TEST_F(MapTest, GetOrCreateManyImmediatelyAsyncDoesOneBulkRead) {
    const auto none = map_->GetOrCreateManyImmediatelyAsync(Ids{});
    ASSERT_TRUE(none.IsCompleted());
    const auto [emptyStatus, noEntries, noResponses] = none.Get();
    EXPECT_EQ(RequestStatus::SUCCESS, emptyStatus);
    EXPECT_TRUE(noEntries.empty());
    ASSERT_NE(nullptr, noResponses);
    EXPECT_TRUE(noResponses->empty());
    EXPECT_EQ(0u, fetch_.BuildCount());

    fetch_.Hold();
    fetch_.Push(Answer::With(RequestStatus::SUCCESS, {Response("b", 3), Response("a", 3)}));
    const auto read = map_->GetOrCreateManyImmediatelyAsync(Ids{"a", "b", "a"});
    // The entries exist before the read ends.
    EXPECT_EQ(Ids({"a", "b"}), IdsOf(map_->GetAll()));
    ASSERT_TRUE(fetch_.WaitForHeld(1));
    fetch_.StopHolding();
    const auto [status, entries, responses] = Finish(read);
    EXPECT_EQ(RequestStatus::SUCCESS, status);
    EXPECT_EQ(Ids({"a", "b", "a"}), IdsOf(entries));
    ASSERT_EQ(1u, fetch_.Calls().size());
    EXPECT_EQ(Ids({"a", "b"}), fetch_.Calls()[0]);
    ASSERT_NE(nullptr, responses);
    EXPECT_EQ(3u, responses->size());
    EXPECT_EQ(ResponseState::CACHED, entries[0]->State());

    // A failing creator fails the task, not the call.
    const auto failed = map_->GetOrCreateManyImmediatelyAsync(Ids{"c", ""});
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.Get(), platform::errors::ArgumentError);
    EXPECT_TRUE(map_->Contains("c"));
    EXPECT_EQ(1u, fetch_.Calls().size());
}

TEST_F(MapTest, ImmediateFormsStartTheirFetchesWithoutWaiting) {
    fetch_.Hold();
    const auto one = map_->GetOrCreateImmediately("p1");
    const auto many = map_->GetOrCreateManyImmediatelyDetached(Ids{"p2", "p3"});
    EXPECT_EQ(Ids({"p2", "p3"}), IdsOf(many));
    pool_.RunAll();
    ASSERT_TRUE(fetch_.WaitForHeld(2));
    EXPECT_EQ(ResponseState::WAITING, one->State());
    EXPECT_EQ(ResponseState::WAITING, many[1]->State());
    fetch_.Push(Answer::One(Response("p1")));
    fetch_.Push(Answer::With(RequestStatus::SUCCESS, {Response("p2"), Response("p3")}));
    fetch_.StopHolding();
    pool_.RunAll();
    EXPECT_EQ(ResponseState::CACHED, one->State());
    EXPECT_EQ(ResponseState::CACHED, many[0]->State());
    EXPECT_EQ(2u, fetch_.BuildCount());
    // Nothing is started for an entry that holds a response.
    map_->GetOrCreateImmediately("p1");
    pool_.RunAll();
    EXPECT_EQ(2u, fetch_.BuildCount());
}

TEST_F(MapTest, AddListenerRegistersOnceAndReportsTheCachedEntriesInitially) {
    const auto early = Listen(*map_, true);
    EXPECT_EQ(0u, early->ReportCount());
    map_->TryAddData(Response("b"));
    map_->GetOrCreate("x");  // not cached
    map_->TryAddData(Response("a"));

    const auto late = PlayerMapListener::Make();
    map_->AddListener(late, true);
    map_->AddListener(late, true);
    ASSERT_EQ(1u, late->ReportCount());
    EXPECT_EQ(Ids({"b@b", "a@a"}), IdsOf(late->Added()[0]));

    map_->TryAddData(Response("c"));
    EXPECT_EQ(2u, late->ReportCount());
    map_->RemoveListener(late);
    map_->TryAddData(Response("d"));
    EXPECT_EQ(2u, late->ReportCount());
    EXPECT_EQ(4u, early->ReportCount());
}

TEST_F(MapTest, ListenerErrorEndsThePassAndReachesTheCaller) {
    const auto failing = PlayerMapListener::Make([](bool) { throw std::runtime_error("listener failed"); });
    map_->AddListener(failing, false);
    const auto after = Listen(*map_);
    EXPECT_THROW(map_->TryAddData(Response("p1")), std::runtime_error);
    EXPECT_TRUE(map_->Contains("p1"));
    EXPECT_EQ(0u, after->ReportCount());
}

// Keys made from responses find the entries made for equal keys.
TEST_F(MapTest, KeyFrontFindsEntriesForEqualKeys) {
    auto leagues = std::make_shared<LeagueMap>();
    const auto league = leagues->GetOrCreate(LeagueKey{"premier", 2, 2026});
    std::shared_ptr<LeagueEntry> current;
    EXPECT_FALSE(leagues->TryAddData(KeyedResponse::Make("premier", 2, 2026), current));
    EXPECT_EQ(league, current);
    // A field that differs makes another entry.
    EXPECT_TRUE(leagues->TryAddData(KeyedResponse::Make("premier", 3, 2026), current));
    EXPECT_NE(league, current);

    auto summaries = std::make_shared<SummaryMap>();
    const auto summary = summaries->GetOrCreate(SummaryKey{2025, "u1"});
    const auto refreshed = summaries->AddOrRefreshData(KeyedResponse::Make("u1", 0, 2025));
    EXPECT_EQ(summary, refreshed);
    std::shared_ptr<KeyedResponse> held;
    EXPECT_TRUE(summary->TryGetCachedResponse(held));
    EXPECT_TRUE(summaries->Contains(SummaryKey{2025, "u1"}));
    EXPECT_FALSE(summaries->Contains(SummaryKey{2024, "u1"}));
}

}  // namespace
}  // namespace network::cache::map::test
