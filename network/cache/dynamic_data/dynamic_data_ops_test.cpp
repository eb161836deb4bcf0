// Keyed entries: the reads, refresh and ensure, field reads and value lists.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "network/cache/dynamic_data/dynamic_data_test_support.h"
#include "network/core/requests/request_group.h"
#include "platform/errors/errors.h"

namespace network::cache::dynamic_data::test {
namespace {

using conditions::CachedConditionStatic;
using entry::ResponseState;
using network::core::status::RequestStatusCode;
using platform::async::TaskCompletionSource;
using platform::time::TimeSpan;

// Takes the code as a number because the tests also use codes such as 604 through a cast, not an
// enumerator. The text stored under "detail" lets a test tell which status reached it, where the
// code alone could match by chance.
RequestStatus StatusWith(std::int32_t code, std::string value) {
    RequestStatus status = RequestStatus::FromCode(static_cast<RequestStatusCode>(code));
    status.SetValue("detail", std::move(value));
    return status;
}
// The local stays an empty string unless the lookup fills it; the empty list case below expects ""
// from a status that was given no detail.
std::string Detail(const RequestStatus& status) {
    std::string value;
    status.TryGetValue("detail", value);
    return value;
}

// One kind of key: how its entries are made and fetched.
struct IdKind {
    using Entry = PlayerData;
    using Fetch = IdFetch;
    // The entry is handed the address of the fetch, not a copy, so the fetch has to outlive it.
    static std::shared_ptr<Entry> Make(Fetch& fetch, std::shared_ptr<Hooks> hooks) {
        return entry::MakeEntry<Entry>("p1", Entry::GetResponseByRequestData(), false, &fetch, std::move(hooks));
    }
};
struct ValueKind {
    using Entry = CardData;
    using Fetch = KeyFetch<CardKey, CardRequest>;
    static std::shared_ptr<Entry> Make(Fetch& fetch, std::shared_ptr<Hooks> hooks) {
        return entry::MakeEntry<Entry>(CardKey{7}, Entry::GetResponseByRequestData(), false, &fetch, std::move(hooks));
    }
};

// An entry of either kind whose validity a test switches (no configured expiry).
template <class Kind>
class KeyedOpsTest : public DynamicDataTest {
public:
    using Entry = typename Kind::Entry;
    using Answer = typename Kind::Fetch::Answer;

    void SetUp() override {
        DynamicDataTest::SetUp();
        // Reads valid_ each time the hook is called, so a test has to set valid_ before it starts
        // the read whose answer is to be judged.
        hooks_->conditionData = [this](ResponsePtr) {
            return ConditionData::Create(std::make_shared<CachedConditionStatic<TestResponse>>(valid_), true).AsTask();
        };
        fetch.SetDefault(Answer::One(At(TimeSpan::Zero(), "r")));
        entry = Kind::Make(fetch, hooks_);
    }
    // Held fetches are released before the pool is drained; work left over would otherwise run
    // against fixture members that are gone, since the hook captures this.
    void TearDown() override {
        fetch.StopHolding();
        pool_.RunAll();
    }

    enum class Start { NoResponse, Waiting, CachedHolding, CachedExpired };
    // Puts the entry in `start`; gives the builds so far.
    std::size_t Enter(Start start) {
        if (start != Start::NoResponse) {
            // Set before the read because the condition is made from it. With CachedExpired the
            // read is still a success: the reader that caused the fetch gets its answer although
            // the condition says it does not hold.
            valid_ = start != Start::CachedExpired;
            EXPECT_TRUE(Finish(entry->GetResponseAsync()).first.IsSuccess());
        }
        if (start == Start::Waiting) {
            // Without the clear, the valid answer just stored could serve the next read and
            // nothing would be held.
            entry->ClearCache();
            fetch.Hold();
            pending_ = entry->GetResponseAsync();
            // Blocks until the fetch is really held, so the count returned below already contains
            // it and later comparisons do not race with its start.
            EXPECT_TRUE(fetch.WaitForHeld(1));
        }
        return fetch.BuildCount();
    }
    static std::vector<std::pair<const char*, Start>> Starts() {
        return {{"NO_RESPONSE", Start::NoResponse},
                {"WAITING", Start::Waiting},
                {"CACHED holding", Start::CachedHolding},
                {"CACHED expired", Start::CachedExpired}};
    }
    // The pending fetch is finished before the clear, so its late answer cannot land in the next
    // case's entry. The build count and valid_ are not reset, which is why tests compare against
    // the count that Enter returned.
    void Reset() {
        fetch.StopHolding();
        pool_.RunAll();
        entry->ClearCache();
        pool_.RunAll();
    }

    // Declared before entry so that it is destroyed after it; the entry was made with this
    // object's address.
    typename Kind::Fetch fetch;
    std::shared_ptr<Entry> entry;
    bool valid_ = true;
    // The read left open by Start::Waiting, kept so a test can finish it and look at its outcome.
    Task<typename Entry::Result> pending_;
};

using Kinds = ::testing::Types<IdKind, ValueKind>;
// Runs each test below once for each kind. The fixture is a dependent base there, so its members
// need this-> and its types need TestFixture::.
TYPED_TEST_SUITE(KeyedOpsTest, Kinds);

TYPED_TEST(KeyedOpsTest, ThePlainFormsStartAtMostOneFetchInEveryState) {
    using Start = typename TestFixture::Start;
    struct Case {
        bool refresh;
        Start start;
        // Builds beyond those Enter made, so a refresh while Waiting counts 1 for the new fetch
        // and leaves out the one already held.
        std::size_t fetches;
    };
    // A refresh fetches in all four states. Ensure fetches only from NoResponse: an expired answer
    // still counts as present, so CachedExpired gives 0 just as CachedHolding does.
    const std::vector<Case> cases = {
        {true, Start::NoResponse, 1},     {true, Start::Waiting, 1},       {true, Start::CachedHolding, 1},
        {true, Start::CachedExpired, 1},  {false, Start::NoResponse, 1},   {false, Start::Waiting, 0},
        {false, Start::CachedHolding, 0}, {false, Start::CachedExpired, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.refresh ? "RefreshCache " : "EnsureCache ") + std::to_string(int(c.start)));
        const std::size_t before = this->Enter(c.start);
        if (c.refresh) {
            this->entry->RefreshCache();
            // Checked before the pool runs: the refresh drops the entry's state at the call
            // itself, not when the new answer arrives.
            EXPECT_EQ(this->entry->State(), ResponseState::NO_RESPONSE);
        } else {
            this->entry->EnsureCache();
        }
        this->pool_.RunAll();
        // The count is read before Reset releases anything, so a fetch that is built but still
        // held is included.
        EXPECT_EQ(this->fetch.BuildCount() - before, c.fetches);
        this->Reset();
    }
}

TYPED_TEST(KeyedOpsTest, EnsureRequestOnABusyEntryIsAlreadySent) {
    using Start = typename TestFixture::Start;
    for (const Start start : {Start::Waiting, Start::CachedHolding, Start::CachedExpired}) {
        SCOPED_TRACE(int(start));
        const std::size_t before = this->Enter(start);
        // With a fetch under way or an answer stored there is nothing to send, so the request
        // comes back already completed with HttpOK, even for an expired answer.
        const auto request = this->entry->EnsureCacheRequest();
        ASSERT_TRUE(request->HasSent());
        EXPECT_EQ(request->Code().Code(), RequestStatusCode::HttpOK);
        // A group accepts the already sent request and ends in success, whereas sending that same
        // request directly, as below, is an error.
        const auto group = std::make_shared<network::core::requests::RequestGroup>();
        group->Add(request);
        EXPECT_NE(this->Finish(group->SendAsync()), nullptr);
        EXPECT_TRUE(group->Code().IsSuccess());
        // The error travels in the task: SendAsync itself returns, and the exception appears only
        // at Get. Completion is asserted first so that Get has a result to report.
        const auto again = request->SendAsync();
        this->pool_.RunAll();
        ASSERT_TRUE(again.IsCompleted());
        try {
            (void)again.Get();
            ADD_FAILURE() << "sent twice";
        } catch (const platform::errors::InvalidOperationError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot send request multiple times");
        }
        // In the Waiting case the first fetch is still held here. Letting it finish before
        // counting shows that neither the request nor the group added a build of its own.
        this->fetch.StopHolding();
        this->pool_.RunAll();
        EXPECT_EQ(this->fetch.BuildCount(), before);
        this->Reset();
    }
    // A WAITING entry's ensure request stays a success when the fetch fails.
    this->Enter(Start::Waiting);
    const auto request = this->entry->EnsureCacheRequest();
    // Pushed after the fetch was held, and the pending read still gets it, so a held fetch picks
    // its answer on release.
    this->fetch.Push(TestFixture::Answer::NoList(RequestStatus::FAIL));
    this->fetch.StopHolding();
    EXPECT_TRUE(this->Finish(this->pending_).first.IsFail());
    EXPECT_TRUE(request->Code().IsSuccess());
}

TYPED_TEST(KeyedOpsTest, DeferredRequestsReadWhenSent) {
    // An unsent refresh request: the entry is unserved and the old object forgotten.
    this->Enter(TestFixture::Start::CachedHolding);
    ASSERT_NE(this->entry->Response(), nullptr);
    // Creating the request is enough to drop the cached answer; sending is not needed. The count
    // of 1 after draining the pool is the fetch made by Enter, so creation starts no fetch.
    const auto refresh = this->entry->RefreshCacheRequest();
    EXPECT_FALSE(refresh->HasSent());
    ResponsePtr held;
    EXPECT_FALSE(this->entry->TryGetCachedResponse(held));
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(this->entry->Response(), nullptr);
    EXPECT_EQ(this->entry->State(), ResponseState::NO_RESPONSE);
    this->pool_.RunAll();
    EXPECT_EQ(this->fetch.BuildCount(), 1u);

    // An ensure request sent after another reader stored a valid answer.
    const auto ensure = this->entry->EnsureCacheRequest();
    // The entry is in NO_RESPONSE after the unsent refresh, so this ensure request is still open,
    // unlike those made on a busy entry.
    ASSERT_FALSE(ensure->HasSent());
    // The code 604 differs from the HttpOK of an already sent ensure request, so finding it on the
    // request proves that the status was taken from the stored answer at the time of sending.
    this->fetch.Push(TestFixture::Answer::With(StatusWith(604, "stored"), {this->At(TimeSpan::Zero(), "r")}));
    EXPECT_TRUE(this->Finish(this->entry->GetResponseAsync()).first.IsSuccess());
    const std::size_t builds = this->fetch.BuildCount();
    EXPECT_TRUE(this->Finish(ensure->SendUnwrapAsync()).IsSuccess());
    EXPECT_EQ(this->fetch.BuildCount(), builds);
    EXPECT_EQ(ensure->Code().Code(), static_cast<RequestStatusCode>(604));

    // A failing refresh request carries the failing status with its values.
    const auto failing = this->entry->RefreshCacheRequest();
    this->fetch.Push(TestFixture::Answer::NoList(StatusWith(503, "down")));
    const RequestStatus code = this->Finish(failing->SendUnwrapAsync());
    EXPECT_EQ(code.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_EQ(Detail(code), "down");
    EXPECT_EQ(Detail(failing->Code()), "down");
    // builds was taken before the refresh, so exactly one fetch was made and the failure was not
    // tried again.
    EXPECT_EQ(this->fetch.BuildCount(), builds + 1);
}

// --- reads -------------------------------------------------------------------

class ReadsTest : public DynamicDataTest {
public:
    std::shared_ptr<PlayerData> entry_ = Player();
};

TEST_F(ReadsTest, SafeReadAfterAFailureGivesAnEmptyResponseNotStored) {
    fetch_.Push(IdFetch::Answer::NoList(StatusWith(704, "missing")));
    const auto [status, response] = Finish(entry_->GetSafeResponseAsync());
    EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(Detail(status), "missing");
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->Identifier.has_value());
    // The empty response exists only for the caller. Storing it would make later reads treat the
    // failure as a cached answer.
    EXPECT_EQ(entry_->Response(), nullptr);
}

TEST_F(ReadsTest, TryUseCallsTheActionOnlyForSuccessCodes) {
    // Covers both success ranges, 200 to 299 and 600 to 699, including the upper ends. Failing
    // codes are sent with a response too, so it is the code, not a lack of data, that keeps the
    // action from running.
    for (const std::int32_t code : {200, 299, 600, 604, 699, 400, 704, 800, 900}) {
        SCOPED_TRACE(code);
        // Needed because the previous code may have left a stored answer, which would serve this
        // read in place of the pushed one.
        entry_->ClearCache();
        const ResponsePtr answer = At(TimeSpan::Zero(), "p1");
        fetch_.Push(IdFetch::Answer::With(StatusWith(code, "c"), {answer}));
        std::vector<ResponsePtr> used;
        const RequestStatus status =
            Finish(entry_->TryUseResponseAsync([&](const ResponsePtr& response) { used.push_back(response); }));
        EXPECT_EQ(int(status.Code()), code);
        const bool success = (code >= 200 && code < 300) || (code >= 600 && code < 700);
        // Compares pointers, so the action must receive the very object that was fetched, and once
        // only.
        EXPECT_EQ(used, success ? std::vector<ResponsePtr>{answer} : std::vector<ResponsePtr>{});
    }
    // An empty action is refused by the call itself, before there is a task to wait for.
    EXPECT_THROW((void)entry_->TryUseResponseAsync({}), platform::errors::ArgumentNullError);
}

TEST_F(ReadsTest, HasResponsePassesTheStatusOn) {
    fetch_.Push(IdFetch::Answer::NoList(StatusWith(705, "bad")));
    RequestStatus status = Finish(entry_->HasResponseAsync());
    EXPECT_EQ(status.Code(), RequestStatusCode::BadResponse);
    EXPECT_EQ(Detail(status), "bad");
    // No ClearCache is needed in between: the failed read stored nothing, so this answer is
    // fetched. Its 604 has to come back as 604, not flattened to 200.
    fetch_.Push(IdFetch::Answer::With(StatusWith(604, "same"), {At(TimeSpan::Zero(), "p1")}));
    status = Finish(entry_->HasResponseAsync());
    EXPECT_EQ(status.Code(), static_cast<RequestStatusCode>(604));
    EXPECT_EQ(Detail(status), "same");
}

// --- field reads ---------------------------------------------------------------

struct Record {
    std::int32_t count;
    double amount;
    const void* ref;
    // Lets the test compare a whole record with a zeroed one, covering an integer, a
    // floating-point and a pointer member at once.
    bool operator==(const Record&) const = default;
};

TEST_F(ReadsTest, AFieldReadSelectsOnlyOnSuccess) {
    struct Case {
        std::int32_t code;
        bool selects;
    };
    for (const Case c : {Case{200, true}, Case{604, true}, Case{704, false}, Case{800, false}}) {
        SCOPED_TRACE(c.code);
        entry_->ClearCache();
        // A default instead of a single pushed answer, because three reads follow and those after
        // a failed one may fetch again.
        fetch_.SetDefault(IdFetch::Answer::With(StatusWith(c.code, "f"), {At(TimeSpan::Zero(), "p1")}));
        int calls = 0;
        const auto [numberStatus, number] = Finish(entry_->GetResponseFieldAsync([&](const ResponsePtr&) {
            ++calls;
            return std::int64_t{42};
        }));
        EXPECT_EQ(int(numberStatus.Code()), c.code);
        EXPECT_EQ(Detail(numberStatus), "f");
        EXPECT_EQ(number, c.selects ? 42 : 0);
        const auto [recordStatus, record] = Finish(entry_->GetResponseFieldAsync([&](const ResponsePtr& response) {
            ++calls;
            return Record{3, 1.5, response.get()};
        }));
        EXPECT_EQ(int(recordStatus.Code()), c.code);
        // On success the record is {3, 1.5, pointer}, so the comparison is false and matches
        // !true. On failure the selector is skipped and the result is the zeroed record.
        EXPECT_EQ(record == (Record{0, 0.0, nullptr}), !c.selects);
        const auto [textStatus, text] = Finish(entry_->GetResponseFieldAsync([&](const ResponsePtr& response) {
            ++calls;
            return std::make_tuple(response->Identifier, true);
        }));
        EXPECT_EQ(text, c.selects ? std::make_tuple(std::optional<std::string>("p1"), true)
                                  : std::make_tuple(std::optional<std::string>(), false));
        // One counter is shared by the three selectors, so 0 shows that none of them ran on a
        // failure.
        EXPECT_EQ(calls, c.selects ? 3 : 0);
    }
}

TEST_F(ReadsTest, ASafeFieldReadAlwaysSelectsOnAResponse) {
    for (const std::int32_t code : {200, 704}) {
        SCOPED_TRACE(code);
        entry_->ClearCache();
        fetch_.SetDefault(IdFetch::Answer::With(StatusWith(code, "f"), {At(TimeSpan::Zero(), "p1")}));
        // "absent" would reveal a null response. For 704 the answer does carry "p1", yet the
        // result is nullopt: the selector ran, but on the empty response and not on the fetched
        // one.
        const auto [status, identifier] = Finish(entry_->GetSafeResponseFieldAsync(
            [](const ResponsePtr& response) { return response ? response->Identifier : std::string("absent"); }));
        EXPECT_EQ(int(status.Code()), code);
        EXPECT_EQ(Detail(status), "f") << "the read's status as it is";
        // A failed read selects on a new empty response.
        EXPECT_EQ(identifier, code == 200 ? std::optional<std::string>("p1") : std::nullopt);
    }
}

// --- value lists -------------------------------------------------------------

using Values = PlayerData;  // the operations are class-level
using Conversion = Task<std::pair<RequestStatus, std::string>>;

// Conversions whose completion a test drives.
class Conversions {
public:
    // Needs one source per item, since an item is used as the index of its source.
    explicit Conversions(std::size_t count) : sources_(count) {}
    // Records the start and returns a task that stays open until Complete is called for the same
    // item, which separates start order from completion order.
    Conversion operator()(std::size_t item) {
        started_.push_back(item);
        return sources_[item].GetTask();
    }
    void Complete(std::size_t item, RequestStatus status) {
        sources_[item].SetResult({std::move(status), "v" + std::to_string(item)});
    }
    std::vector<std::size_t> started_;

private:
    std::vector<TaskCompletionSource<std::pair<RequestStatus, std::string>>> sources_;
};

TEST_F(DynamicDataTest, SequentialValuesStopAtTheFirstFailure) {
    // Items are indexes into codes, and each conversion puts its index in the detail, so detail
    // names the conversion whose status was returned. In "second fails" item 1 gives 704, item 2
    // is not started, and the "v0" already obtained is dropped. When all succeed the last status
    // wins, here 604 from item 2.
    struct Case {
        const char* name;
        std::vector<std::int32_t> codes;
        std::vector<std::size_t> started;
        std::int32_t code;
        std::string detail;
        std::vector<std::string> values;
    };
    const std::vector<Case> cases = {
        {"all succeed", {200, 201, 604}, {0, 1, 2}, 604, "2", {"v0", "v1", "v2"}},
        {"second fails", {200, 704, 200}, {0, 1}, 704, "1", {}},
        {"first fails", {800, 200}, {0}, 800, "0", {}},
        {"empty", {}, {}, 200, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> started;
        std::vector<std::size_t> items;
        for (std::size_t i = 0; i < c.codes.size(); ++i) items.push_back(i);
        const auto result = Finish(Values::GetValuesSequentialAsync(items, [&](std::size_t item) {
            started.push_back(item);
            return Conversion::FromResult({StatusWith(c.codes[item], std::to_string(item)), "v" + std::to_string(item)});
        }));
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(int(result.first.Code()), c.code);
        EXPECT_EQ(Detail(result.first), c.detail);
        EXPECT_EQ(result.second, c.values);
    }
}

// Values follow item order whatever the completion order. In the second case item 2 fails with 800
// before item 0 fails with 704, yet the result is 704, the first failure by position. The detail
// is still "2", so code and values can come from different items.
TEST_F(DynamicDataTest, ParallelValuesKeepStartOrderAndCombineStatuses) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> codes;
        std::vector<std::size_t> completionOrder;
        std::int32_t code;
        std::string detail;  // the last item's value replaces earlier ones
        std::vector<std::string> values;
    };
    const std::vector<Case> cases = {
        {"reverse completion", {200, 604, 201}, {2, 1, 0}, 200, "2", {"v0", "v1", "v2"}},
        {"first and third fail, third first", {704, 200, 800}, {2, 1, 0}, 704, "2", {}},
        {"first fails early", {800, 200, 200}, {0, 2, 1}, 800, "2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conversions conversions(c.codes.size());
        const std::vector<std::size_t> items = {0, 1, 2};
        const auto result = Values::GetValuesParallelAsync(items, [&](std::size_t item) { return conversions(item); });
        // Checked before anything completes: all conversions are started up front, in item order,
        // without waiting for one another.
        EXPECT_EQ(conversions.started_, items);
        // Stops one short of the end. The result must stay open until the last conversion is done,
        // even in "first fails early", where item 0 has failed on the first pass.
        for (std::size_t i = 0; i + 1 < c.completionOrder.size(); ++i) {
            conversions.Complete(c.completionOrder[i], StatusWith(c.codes[c.completionOrder[i]], std::to_string(c.completionOrder[i])));
            // Gives continuations a chance to run, so a result that completes too early would be
            // seen by the next check.
            pool_.RunAll();
            EXPECT_FALSE(result.IsCompleted());
        }
        const std::size_t last = c.completionOrder.back();
        conversions.Complete(last, StatusWith(c.codes[last], std::to_string(last)));
        const auto [status, values] = Finish(result);
        EXPECT_EQ(int(status.Code()), c.code);
        EXPECT_EQ(Detail(status), c.detail);
        EXPECT_EQ(values, c.values);
    }
    // With no items the converter must not be called, and the result is a plain success with an
    // empty list.
    const auto empty = Finish(Values::GetValuesParallelAsync(std::vector<std::size_t>{}, [](std::size_t) {
        ADD_FAILURE() << "converted";
        return Conversion::FromResult({RequestStatus::SUCCESS, ""});
    }));
    EXPECT_TRUE(empty.first == RequestStatus::SUCCESS);
    EXPECT_TRUE(empty.second.empty());
}

TEST_F(DynamicDataTest, ValueListsTakeReferenceResults) {
    // The converter returns each pointer unchanged, so comparing with items checks that both forms
    // return the same objects in the same order.
    const std::vector<ResponsePtr> items = {At(TimeSpan::Zero(), "a"), At(TimeSpan::Zero(), "b")};
    const auto convert = [](const ResponsePtr& item) {
        return Task<std::pair<RequestStatus, ResponsePtr>>::FromResult({RequestStatus::SUCCESS, item});
    };
    EXPECT_EQ(Finish(Values::GetValuesParallelAsync(items, convert)).second, items);
    EXPECT_EQ(Finish(Values::GetValuesSequentialAsync(items, convert)).second, items);
}

}  // namespace
}  // namespace network::cache::dynamic_data::test
