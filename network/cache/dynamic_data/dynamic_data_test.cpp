// Keyed entries: construction and the validity rule.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/cache/dynamic_data/dynamic_data_test_support.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/errors/errors.h"

namespace network::cache::dynamic_data::test {
namespace {

using conditions::CachedConditionAnd;
using conditions::CachedConditionDateTime;
using conditions::CachedConditionStatic;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::cache::FakeDataExpirationSource;
using Answer = IdFetch::Answer;
using Expirations = FakeDataExpirationSource::Expirations;

// --- construction ------------------------------------------------------------

class RejectedPlayer final : public PlayerDataBase {
public:
    using PlayerDataBase::PlayerDataBase;
};
// RejectedPlayer and RejectedCard are built by the invalid-key test alone, so a registry lookup by
// their typeid cannot find entries that another test created.
class RejectedCard final : public KeyedData<CardKey, CardRequest> {
public:
    using KeyedData::KeyedData;
};

class ConstructionTest : public DynamicDataTest {};

// Covers both constructors and both key forms. Beyond the error text, it checks that a refused key
// leaves no registry entry, no queued work and no fetch, so the validity test has to come before
// those steps.
TEST_F(ConstructionTest, AnInvalidKeyFailsWithTheKeyTextAndLeavesNothingBehind) {
    struct Case {
        std::optional<std::string> id;
        std::string message;
    };
    // An absent id has no text to add, so the message ends right after the blank.
    const std::vector<Case> cases = {
        {"", "Can't create DynamicData with invalid key "},
        {std::nullopt, "Can't create DynamicData with invalid key "},
    };
    for (const Case& c : cases) {
        for (const bool withResponse : {false, true}) {
            SCOPED_TRACE(c.id.value_or("(absent)") + (withResponse ? " with response" : ""));
            try {
                if (withResponse) {
                    // This form carries an initial response, so a wrong order would store it
                    // before the key is refused.
                    entry::MakeEntry<RejectedPlayer>(c.id, At(TimeSpan::Zero()), PlayerData::GetResponseByRequestData(),
                                                     &fetch_, hooks_);
                } else {
                    // The true asks for an immediate first read; the empty pool checked further
                    // down shows that a refused key does not start one.
                    entry::MakeEntry<RejectedPlayer>(c.id, PlayerData::GetResponseByRequestData(), true, &fetch_,
                                                     hooks_);
                }
                // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
                ADD_FAILURE() << "no error";
            } catch (const platform::errors::ArgumentError& error) {
                EXPECT_EQ(std::string(error.what()), c.message);
            }
        }
    }
    KeyFetch<CardKey, CardRequest> cardFetch;
    try {
        // CardKey::Valid() needs a type other than 0, so CardKey{0} is refused. The key has no
        // ToString, which is why the message shows its type name.
        entry::MakeEntry<RejectedCard>(CardKey{0}, CardData::GetResponseByRequestData(), true, &cardFetch, hooks_);
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::ArgumentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Can't create DynamicData with invalid key network::cache::dynamic_data::test::CardKey");
    }
    // The hooks that build the request data and the default fetch must not run for a refused key.
    EXPECT_EQ(hooks_->keyToRequestData, 0);
    EXPECT_EQ(hooks_->defaultComm, 0);
    // ClearCaches throws KeyNotFoundError for a type the registry does not hold, which is how the
    // test sees that the failed construction registered nothing.
    EXPECT_THROW(registry::CacheManager::ClearCaches(typeid(RejectedPlayer)), platform::errors::KeyNotFoundError);
    EXPECT_THROW(registry::CacheManager::ClearCaches(typeid(RejectedCard)), platform::errors::KeyNotFoundError);
    // The pool runs tasks only on RunAll, so a detached first read would still be pending here.
    // RunAll returning 0 confirms it before the fetch counts are read.
    EXPECT_EQ(pool_.PendingCount(), 0u);
    EXPECT_EQ(pool_.RunAll(), 0u);
    EXPECT_EQ(fetch_.BuildCount() + cardFetch.BuildCount(), 0u);
    EXPECT_EQ(expirations_.CallCount(), 0u);
}

// A key with a text form of its own.
struct NamedKey {
    int type = 0;
    // The default type 0 is invalid, like CardKey's, but KeyText has to print such a key too
    // because its text goes into the error.
    bool Valid() const { return type != 0; }
    std::shared_ptr<CardRequest> ToRequest() const { return std::make_shared<CardRequest>(); }
    void FromResponse(const ResponsePtr&) {}
    std::string ToString() const { return "named " + std::to_string(type); }
    bool operator==(const NamedKey&) const = default;
};

// KeyText has three forms: a key's own ToString, a text id unchanged with its blanks, and the type
// name for a key with neither.
TEST_F(ConstructionTest, AKeyWithATextFormOfItsOwnShowsIt) {
    EXPECT_EQ(detail::KeyText(std::optional<NamedKey>(NamedKey{0})), "named 0");
    EXPECT_EQ(detail::KeyText(std::optional<std::string>(" id ")), " id ");
    EXPECT_EQ(detail::KeyText(std::optional<CardKey>(CardKey{0})), "network::cache::dynamic_data::test::CardKey");
}

// An entry made without a comm takes DefaultComm during construction and keeps it, so the count is
// 1 before any read and stays 1 across later fetches.
TEST_F(ConstructionTest, DefaultCommIsReadOnceWithoutACommAndNeverWithOne) {
    fetch_.SetDefault(Answer::One(At(TimeSpan::Zero(), "p1")));
    const auto entry = Player();
    EXPECT_EQ(hooks_->defaultComm, 1);
    EXPECT_EQ(hooks_->keyToRequestData, 1);
    for (int i = 0; i < 2; ++i) {
        // Dropping the cached response forces a new fetch in each round, giving two calls of one
        // id each.
        entry->ClearCache();
        EXPECT_TRUE(Finish(entry->GetResponseAsync()).first.IsSuccess());
    }
    EXPECT_EQ(hooks_->defaultComm, 1);
    EXPECT_EQ(fetch_.Calls(), (std::vector<std::vector<std::string>>{{"p1"}, {"p1"}}));

    // The entry gets this source through its comm and fetch_ through its source argument; the
    // recorded call for p2 shows that the comm is the one used.
    IdFetch own;
    own.SetDefault(Answer::One(At(TimeSpan::Zero(), "p2")));
    // Separate hooks keep this entry's DefaultComm count apart from the first entry's, which is
    // already 1.
    auto hooks = std::make_shared<Hooks>();
    const auto withComm = entry::MakeEntry<PlayerData>(
        "p2", PlayerData::GetResponseByRequestData::Own([&own](const std::vector<std::string>& ids) { return own.Build(ids); }),
        false, &fetch_, hooks);
    EXPECT_TRUE(Finish(withComm->GetResponseAsync()).first.IsSuccess());
    EXPECT_EQ(hooks->defaultComm, 0);
    EXPECT_EQ(own.Calls(), (std::vector<std::vector<std::string>>{{"p2"}}));
}

// The response is stored while KeySet() is still false. Code reached from OnCacheResponse
// therefore cannot rely on the key; GetIdentifier falls back to the held response's Identifier in
// that window.
TEST_F(ConstructionTest, TheInitialStoreRunsTheConcreteHooksBeforeTheKeyIsSet) {
    const auto entry = entry::MakeEntry<PlayerData>("p1", At(TimeSpan::Zero(), "other"),
                                                    PlayerData::GetResponseByRequestData(), &fetch_, hooks_);
    // The record lands in hooks_, which the PlayerDataBase constructor body assigns, so the store
    // runs after that body and reaches the overrides.
    EXPECT_EQ(hooks_->keySetWhenStoring, std::vector<bool>{false});
    // The key comes from the argument, not from the response, whose Identifier is "other".
    EXPECT_EQ(entry->Key(), "p1");
    EXPECT_EQ(entry->RequestData(), "p1");
    EXPECT_EQ(entry->State(), entry::ResponseState::CACHED);
}

TEST_F(ConstructionTest, AValueKeyIsCopiedIntoTheEntry) {
    KeyFetch<CardKey, CardRequest> cardFetch;
    CardKey key{3};
    const auto entry = entry::MakeEntry<CardData>(key, CardData::GetResponseByRequestData(), false, &cardFetch, hooks_);
    // Changing the caller's key afterwards must affect neither the entry's key nor the request
    // message built from it.
    key.type = 4;
    EXPECT_EQ(entry->Key(), CardKey{3});
    EXPECT_EQ(entry->RequestData()->type, 3);
}

// --- validity ----------------------------------------------------------------

// The condition's shape: "none", "derived", "+<seconds>s" for an expiry
// counted from the start, "max" for the latest time, "a & b".
std::string Describe(const ConditionPtr& condition, DateTime start) {
    if (!condition) return "none";
    if (dynamic_cast<const CachedConditionStatic<TestResponse>*>(condition.get())) return "derived";
    if (const auto* at = dynamic_cast<const CachedConditionDateTime<TestResponse>*>(condition.get())) {
        // The latest time is told apart before the subtraction; otherwise it would print as a huge
        // number of seconds.
        if (at->first == DateTime::MaxValue()) return "max";
        const double seconds = (at->first - start).TotalSeconds();
        // Rounds to whole seconds, so differences below half a second do not show.
        return "+" + std::to_string(static_cast<long long>(std::llround(seconds))) + "s";
    }
    if (const auto* all = dynamic_cast<const CachedConditionAnd<TestResponse>*>(condition.get())) {
        std::string text;
        // Parts are described in stored order, so an expected text such as "derived & +302s" also
        // fixes the order of the joined conditions.
        for (const ConditionPtr& part : *all->conditions) text += (text.empty() ? "" : " & ") + Describe(part, start);
        return text;
    }
    return "unknown";
}

class ValidityTest : public DynamicDataTest {
public:
    // The condition the entry computes for a response, the derived data
    // completing `derivedDelay` after the computation starts.
    std::string Compute(ConditionData data, TimeSpan derivedDelay = TimeSpan::Zero()) {
        // Left unset until after the clock moves, so the computation has to wait for the derived
        // data.
        platform::async::TaskCompletionSource<ConditionData> derived;
        hooks_->conditionData = [&](ResponsePtr) { return derived.GetTask(); };
        const auto entry = Player();
        const Task<ConditionPtr> condition = entry->CreateUpdatedCondition(At(TimeSpan::Zero()));
        // The clock must move before SetResult: an expiry taken once the data arrives then
        // includes the delay, while start_ stays put and shows it.
        clock_.Advance(derivedDelay);
        derived.SetResult(std::move(data));
        return Describe(Finish(condition), start_);
    }
    // A failed status can still carry a condition, which lets a row check that the condition of
    // failed data is not used.
    static ConditionData Data(bool derivedFails, bool ignoreExpiry, bool withCondition = true) {
        return ConditionData::Create(derivedFails ? RequestStatus::FromCode(network::core::status::RequestStatusCode::NotFound)
                                                  : RequestStatus::SUCCESS,
                                     withCondition ? std::make_shared<CachedConditionStatic<TestResponse>>(true)
                                                   : ConditionPtr(),
                                     ignoreExpiry);
    }
};

struct OutcomeRow {
    const char* name;
    bool derivedFails;
    bool ignoreExpiry;
    bool configFails;
    // Without a value, the list holds only the entry for another name.
    std::optional<double> minutes;  // a matching entry
    bool withCondition;
    std::string expected;
    // 0 when the derived data says to ignore the expiry, because the configuration is then not
    // asked at all.
    std::size_t configReads;
};

class ValidityOutcomeTest : public ValidityTest, public ::testing::WithParamInterface<OutcomeRow> {};

TEST_P(ValidityOutcomeTest, JoinsTheDerivedConditionWithTheConfiguredExpiry) {
    const OutcomeRow& row = GetParam();
    // An entry under another name is present in each successful list, so the rows without a match
    // test the name comparison and not just an empty list.
    Expirations list = {{"OtherData", 1.0}};
    if (row.minutes) list.push_back({"PlayerData", *row.minutes});
    expirations_.SetDefault(row.configFails ? FakeDataExpirationSource::Failure() : FakeDataExpirationSource::Success(list));
    // The derived data arrives 2 s late: the ten-second expiries count from then.
    EXPECT_EQ(Compute(Data(row.derivedFails, row.ignoreExpiry, row.withCondition), TimeSpan::FromSeconds(2)),
              row.expected);
    EXPECT_EQ(expirations_.CallCount(), row.configReads);
}

// Five minutes give 2 + 300 = 302 s and a failure gives 2 + 10 = 12 s. Failed derived data puts
// the ten-second expiry in place of its own condition. When both sides fail, the two equal
// expiries stay separate parts. Ignoring the expiry skips the configuration but not the ten
// seconds for failed derived data.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ValidityOutcomeTest,
    ::testing::Values(
        OutcomeRow{"MatchJoinsDerived", false, false, false, 5.0, true, "derived & +302s", 1},
        OutcomeRow{"MatchAloneWithoutDerived", false, false, false, 5.0, false, "+302s", 1},
        OutcomeRow{"NoMatchKeepsDerived", false, false, false, std::nullopt, true, "derived", 1},
        OutcomeRow{"NoMatchNoDerivedIsNone", false, false, false, std::nullopt, false, "none", 1},
        OutcomeRow{"ConfigFailJoinsTenSeconds", false, false, true, 5.0, true, "derived & +12s", 1},
        OutcomeRow{"ConfigFailAloneWithoutDerived", false, false, true, std::nullopt, false, "+12s", 1},
        OutcomeRow{"DerivedFailWithMatch", true, false, false, 5.0, true, "+12s & +302s", 1},
        OutcomeRow{"DerivedFailNoMatch", true, false, false, std::nullopt, true, "+12s", 1},
        OutcomeRow{"BothFail", true, false, true, std::nullopt, true, "+12s & +12s", 1},
        OutcomeRow{"IgnoreKeepsDerived", false, true, false, 5.0, true, "derived", 0},
        OutcomeRow{"IgnoreWithoutDerived", false, true, false, 5.0, false, "none", 0},
        OutcomeRow{"IgnoreDerivedFail", true, true, true, 5.0, true, "+12s", 0}),
    [](const ::testing::TestParamInfo<OutcomeRow>& info) { return std::string(info.param.name); });

// The first exact match decides even when its value is unusable: with -1 followed by 5 the result
// is "none", so the search does not go on to the 5. Not-a-number also gives no expiry, and values
// too large for the time range become the latest time.
TEST_F(ValidityTest, OnlyTheFirstEntryWithTheExactNameApplies) {
    struct Case {
        const char* name;
        Expirations list;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"letter case", {{"playerdata", 1.0}, {"PLAYERDATA", 1.0}}, "none"},
        {"namespace", {{"test::PlayerData", 1.0}, {"network::cache::dynamic_data::test::PlayerData", 1.0}}, "none"},
        {"first wins although negative", {{"PlayerData", -1.0}, {"PlayerData", 5.0}}, "none"},
        {"first wins", {{"PlayerData", 0.5}, {"PlayerData", 5.0}}, "+30s"},
        {"not a number", {{"PlayerData", std::numeric_limits<double>::quiet_NaN()}}, "none"},
        {"beyond the time range", {{"PlayerData", 1e300}}, "max"},
        {"infinite", {{"PlayerData", std::numeric_limits<double>::infinity()}}, "max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expirations_.SetDefault(FakeDataExpirationSource::Success(c.list));
        EXPECT_EQ(Compute(Data(false, false, false)), c.expected);
    }
}

TEST_F(ValidityTest, AFailedOrMissingConfigurationGivesTenSeconds) {
    expirations_.SetDefault(FakeDataExpirationSource::Failure());
    EXPECT_EQ(Compute(Data(false, false, false)), "+10s");
    // Bind returns the source that was bound before. It is kept so that it can be put back for the
    // last part of the test.
    const auto bound = DataExpirationSource::Bind(nullptr);
    EXPECT_EQ(Compute(Data(false, false, false)), "+10s");
    DataExpirationSource::Bind(bound);
    // A document without the list has no match.
    expirations_.SetDefault(FakeDataExpirationSource::Success({}));
    // A successful read without a list counts as no match, unlike a failed read, which gives ten
    // seconds.
    expirations_.Push(FakeDataExpirationSource::Read{RequestStatus::SUCCESS, std::nullopt});
    EXPECT_EQ(Compute(Data(false, false, false)), "none");
}

// The first store at 0 s gets one minute, so the read at 61 s fetches again. That store gets two
// minutes and holds until 181 s, so the read at 122 s is served from the cache. Reusing the first
// answer would end it at 121 s and cause a third fetch.
TEST_F(ValidityTest, TheConfigurationIsAskedAtEveryStore) {
    expirations_.Push(FakeDataExpirationSource::Success({{"PlayerData", 1.0}}));
    expirations_.Push(FakeDataExpirationSource::Success({{"PlayerData", 2.0}}));
    fetch_.SetDefault(Answer::One(At(TimeSpan::Zero(), "p1")));
    const auto entry = Player();
    EXPECT_TRUE(Finish(entry->GetResponseAsync()).first.IsSuccess());
    clock_.Advance(TimeSpan::FromSeconds(61));
    EXPECT_TRUE(Finish(entry->GetResponseAsync()).first.IsSuccess());
    EXPECT_EQ(fetch_.BuildCount(), 2u);
    clock_.Advance(TimeSpan::FromSeconds(61));
    EXPECT_TRUE(Finish(entry->GetResponseAsync()).first.IsSuccess());
    EXPECT_EQ(fetch_.BuildCount(), 2u);
    EXPECT_EQ(expirations_.CallCount(), 2u);
}

// The clock stands still here, so an expiry equal to the current time must already count as over.
// Each finished read is followed by a new fetch, while reads that overlap share one.
TEST_F(ValidityTest, ZeroMinutesMakeEveryReadFetchOrJoin) {
    expirations_.SetDefault(FakeDataExpirationSource::Success({{"PlayerData", 0.0}}));
    fetch_.SetDefault(Answer::One(At(TimeSpan::Zero(), "p1")));
    const auto entry = Player();
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Finish(entry->GetResponseAsync()).first.IsSuccess());
        EXPECT_EQ(fetch_.BuildCount(), i);
    }
    // Holding the source keeps the fetch in flight while the second read starts, so that read has
    // something to join.
    fetch_.Hold();
    const Task<PlayerData::Result> first = entry->GetResponseAsync();
    const Task<PlayerData::Result> second = entry->GetResponseAsync();
    // Waits until the fetch has reached the source before releasing it; an assertion, since the
    // checks below depend on it.
    ASSERT_TRUE(fetch_.WaitForHeld(1));
    fetch_.StopHolding();
    EXPECT_TRUE(Finish(first).first.IsSuccess());
    EXPECT_EQ(Finish(second).second, Finish(first).second);
    // Three fetches from the loop plus one shared by the two overlapping reads.
    EXPECT_EQ(fetch_.BuildCount(), 4u);
}

}  // namespace
}  // namespace network::cache::dynamic_data::test
