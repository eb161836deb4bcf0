// Bulk reads: classifying, grouping by comm, slicing, matching answers, and
// releasing every owned fetch when an error ends the read.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/cache/dynamic_data/dynamic_data_test_support.h"
#include "testing/cache/bounded_wait.h"

namespace network::cache::dynamic_data::test {
namespace {

using entry::ResponseState;
using network::core::status::RequestStatusCode;
using Comm = PlayerData::GetResponseByRequestData;
using Answer = IdFetch::Answer;
using Entries = std::vector<std::shared_ptr<PlayerData>>;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

// Gives the tests two independent sources, each behind its own comm, so one bulk read can be made
// to form two groups. built_ records the order in which the comms were called across both sources,
// which neither source could tell alone.
class BulkReadTest : public DynamicDataTest {
public:
    // A comm over `source` that also records which source built, in order.
    Comm CommOver(IdFetch& source, std::string name) {
        // The name is copied into the callable, while the source is held by reference and must
        // outlive every call of the comm. Recording comes before Build, so a build that throws is
        // still listed.
        return Comm::Own([this, &source, name](const std::vector<std::string>& data) {
            built_.push_back(name);
            return source.Build(data);
        });
    }
    std::shared_ptr<PlayerData> Entry(std::string id, const Comm& comm) {
        return entry::MakeEntry<PlayerData>(std::move(id), comm, false, &fetch_, hooks_);
    }
    std::shared_ptr<PlayerData> Cached(std::string id, const Comm& comm, RequestStatus status = RequestStatus::SUCCESS) {
        auto e = Entry(id, comm);
        e->SetCache(At(TimeSpanMs(1), id), std::move(status));
        // Runs the work queued by the store, so that the entry is settled before a read classifies
        // it.
        pool_.RunAll();
        return e;
    }
    static platform::time::TimeSpan TimeSpanMs(int ms) { return platform::time::TimeSpan::FromMilliseconds(ms); }
    // Responses follow the order of the ids given, which lets a test answer in another order than
    // it asked.
    std::vector<ResponsePtr> Answers(const std::vector<std::string>& ids) {
        std::vector<ResponsePtr> list;
        for (const std::string& id : ids) list.push_back(At(TimeSpanMs(5), id));
        return list;
    }
    // A null response, or one without an identifier, shows as "-" and keeps its position. A null
    // list and an empty one both give no ids, so tests that care about the difference check the
    // pointer itself.
    static std::vector<std::string> Ids(const PlayerData::ResponseList& list) {
        std::vector<std::string> ids;
        if (!list) return ids;
        for (const ResponsePtr& r : *list) ids.push_back(r && r->Identifier ? *r->Identifier : "-");
        return ids;
    }
    // Counts the lines that contain the text, at any log level; several hits in one line count
    // once.
    static std::size_t Lines(std::string_view part) {
        std::size_t n = 0;
        for (const std::string& line : LogCapture::Instance().All()) n += line.find(part) != std::string::npos;
        return n;
    }
    PlayerData::BulkResult Read(const Entries& entries) { return Finish(PlayerData::GetBulkResponseAsync(entries)); }

    IdFetch fetchB_;
    std::vector<std::string> built_;
    // Comms made with Own equal only their own copies, so x_ and y_ never fall into one group.
    Comm x_ = CommOver(fetch_, "X");
    Comm y_ = CommOver(fetchB_, "Y");
};

TEST_F(BulkReadTest, CachedEntriesSendNothingAndKeepOrderAndStatuses) {
    // A success code other than SUCCESS, carrying a value: the combined status must stay a success
    // and still hold the value that came from the middle entry alone.
    RequestStatus withValue = RequestStatus::FromCode(RequestStatusCode::NoChange);
    withValue.SetValue("detail", "b");
    const Entries entries{Cached("a", x_), Cached("b", x_, withValue), Cached("c", y_)};
    const auto [status, responses] = Read(entries);
    EXPECT_EQ(Ids(responses), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(status.IsSuccess());
    std::string detail;
    EXPECT_TRUE(status.TryGetValue("detail", detail));
    EXPECT_EQ(detail, "b");
    // No comm was called, for either source.
    EXPECT_TRUE(built_.empty());
}

TEST_F(BulkReadTest, EmptyAndAbsentInput) {
    // With no entries there is nothing to combine, so the status keeps its starting SUCCESS, and
    // the list is empty but not null.
    const auto [status, responses] = Read({});
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(responses, nullptr);
    EXPECT_TRUE(responses->empty());
    EXPECT_TRUE(LogCapture::Instance().All().empty());

    // The cast selects the pointer overload; a bare nullptr would give the template no entry type
    // to deduce.
    const auto absent = Finish(PlayerData::GetBulkResponseAsync(static_cast<const Entries*>(nullptr)));
    EXPECT_EQ(absent.first.Code(), RequestStatusCode::BadRequest);
    EXPECT_EQ(absent.second, nullptr);
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR),
              std::vector<std::string>{"Can't GetBulkResponseAsync: inData is null"});
}

// Cached first, then fetched, then the one a single read is fetching; the
// single read's fetch is joined, not repeated.
TEST_F(BulkReadTest, CachedThenFetchedThenWaited) {
    const auto waited = Entry("w", x_);
    // Holding the source keeps the single read unanswered, so "w" is still being fetched when the
    // bulk read reaches it.
    fetch_.Hold();
    fetch_.Push(Answer::One(At(TimeSpanMs(5), "w")));
    const auto single = waited->GetResponseAsync();
    // The bulk read may start only after this. Started sooner, it could find "w" unfetched and
    // take over the fetch itself.
    ASSERT_TRUE(fetch_.WaitForHeld(1));
    fetchB_.Push(Answer::One(At(TimeSpanMs(5), "f")));
    const Entries entries{waited, Entry("f", y_), Cached("c", x_)};
    const auto bulk = PlayerData::GetBulkResponseAsync(entries);
    pool_.RunAll();
    fetch_.ReleaseOne();
    const auto [status, responses] = Finish(bulk);
    EXPECT_TRUE(status.IsSuccess());
    // The input was w, f, c: the result is ordered by how each response was obtained, not by
    // position.
    EXPECT_EQ(Ids(responses), (std::vector<std::string>{"c", "f", "w"}));
    EXPECT_EQ(built_, (std::vector<std::string>{"X", "Y"}));  // the single read's and the bulk's
    EXPECT_EQ(Lines("1 waitResponses!"), 1u);
    EXPECT_EQ(Finish(single).second->Identifier, "w");
}

TEST_F(BulkReadTest, MoreThanOneSliceIsSentInTurns) {
    Entries entries;
    std::vector<std::string> ids;
    // 301 is one more than a slice holds: the first slice starts at 0 and takes 300 entries, the
    // second starts at 300 and takes min(301 - 300, 300) = 1.
    for (int i = 0; i < 301; ++i) {
        ids.push_back("p" + std::to_string(i));
        entries.push_back(Entry(ids.back(), x_));
    }
    // One answer per slice, pushed in sending order. Each must have exactly its slice's length, or
    // the read reports a length mismatch.
    fetch_.Push(Answer::With(RequestStatus::SUCCESS, Answers({ids.begin(), ids.begin() + 300})));
    fetch_.Push(Answer::With(RequestStatus::SUCCESS, Answers({ids.back()})));
    const auto [status, responses] = Read(entries);
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(Ids(responses), ids);
    const auto calls = fetch_.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].size(), 300u);
    EXPECT_EQ(calls[1], std::vector<std::string>{"p300"});
    // The line names the size of the whole group, not of the slice, so both slices log the same
    // text.
    EXPECT_EQ(Lines("Getting bulk response for 301 objects where first has type"), 2u);
}

TEST_F(BulkReadTest, GroupsFollowTheFirstMeetingOfEachComm) {
    // Separately made comms over one function are one group only when equal;
    // a copy of x_ is equal.
    const Comm xCopy = x_;
    fetch_.Push(Answer::With(RequestStatus::SUCCESS, Answers({"a1", "a2"})));
    fetchB_.Push(Answer::With(RequestStatus::SUCCESS, Answers({"b1", "b2"})));
    const Entries entries{Entry("b1", y_), Entry("a1", x_), Entry("b2", y_), Entry("a2", xCopy)};
    const auto [status, responses] = Read(entries);
    EXPECT_TRUE(status.IsSuccess());
    // "b1" is met first, so the Y group is sent first. The result then lists group after group,
    // and "b2" moves ahead of "a1" although the input had it later.
    EXPECT_EQ(built_, (std::vector<std::string>{"Y", "X"}));
    EXPECT_EQ(Ids(responses), (std::vector<std::string>{"b1", "b2", "a1", "a2"}));
    EXPECT_EQ(fetch_.Calls(), (std::vector<std::vector<std::string>>{{"a1", "a2"}}));
}

TEST_F(BulkReadTest, AnEntryListedTwiceIsFetchedOnce) {
    const auto e = Entry("a", x_);
    fetch_.Push(Answer::One(At(TimeSpanMs(5), "a")));
    // The first mention takes the fetch. The second finds the entry being fetched and joins the
    // waiters, so one request fills two places in the result.
    const auto [status, responses] = Read({e, e});
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(Ids(responses), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(fetch_.BuildCount(), 1u);
    EXPECT_EQ(Lines("1 waitResponses!"), 1u);
}

TEST_F(BulkReadTest, AnswersInAnotherOrderAreMatchedByRequestData) {
    const Entries entries{Entry("a", x_), Entry("b", x_), Entry("c", x_)};
    // The count is right and only the order differs, so the answers are rearranged to request
    // order before being handed out. Paired by position, "a" would have stored the response of
    // "c".
    fetch_.Push(Answer::With(RequestStatus::SUCCESS, Answers({"c", "a", "b"})));
    const auto [status, responses] = Read(entries);
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(Ids(responses), (std::vector<std::string>{"a", "b", "c"}));
    for (const auto& e : entries) {
        EXPECT_EQ(e->State(), ResponseState::CACHED);
        EXPECT_EQ(e->Response()->Identifier, e->Key());
    }
}

// A slice's failure: its status, its log line, its part of the result, and
// every entry of the slice finished with no response; the later group is sent.
TEST_F(BulkReadTest, FailedSlicesFinishTheirEntries) {
    struct Case {
        const char* name;
        Answer answer;
        RequestStatusCode code;
        std::vector<std::string> xPart;  // the failing group's part of the result
        const char* line;                // ERROR line, or none
    };
    // A short answer keeps the list it received, so its part has one element for two entries; a
    // missing list is filled with one null per entry. The length is compared only when the request
    // succeeded, which is why the maintenance failure logs no ERROR line.
    const std::vector<Case> cases{
        {"one too few", Answer::With(RequestStatus::SUCCESS, Answers({"a1"})), RequestStatusCode::BadResponse,
         {"a1"}, "Unexpected data length mismatch (1 != 2)"},
        {"failed, no list", Answer::NoList(RequestStatusCode::UnderMaintenance), RequestStatusCode::UnderMaintenance,
         {"-", "-"}, nullptr},
        {"success, no list", Answer::NoList(RequestStatus::SUCCESS), RequestStatusCode::BadResponse, {"-", "-"},
         "Unexpected data length mismatch (0 != 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and built_ collect across the cases, so both are emptied for each one.
        LogCapture::Instance().Clear();
        built_.clear();
        fetch_.Push(c.answer);
        fetchB_.Push(Answer::One(At(TimeSpanMs(5), "b1")));
        const Entries entries{Entry("a1", x_), Entry("a2", x_), Entry("b1", y_)};
        const auto [status, responses] = Read(entries);
        EXPECT_EQ(status.Code(), c.code);
        std::vector<std::string> expected = c.xPart;
        // The group after the failed one is still sent, and its response follows the failed part.
        expected.push_back("b1");
        EXPECT_EQ(Ids(responses), expected);
        EXPECT_EQ(built_, (std::vector<std::string>{"X", "Y"}));
        const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
        EXPECT_EQ(errors, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(entries[i]->State(), ResponseState::NO_RESPONSE);
            // Holds even for "a1" in the first case, whose response did arrive: once the slice's
            // status is a failure, its entries are all finished without a response.
            EXPECT_EQ(entries[i]->Response(), nullptr);
        }
        EXPECT_EQ(entries[2]->State(), ResponseState::CACHED);
    }
}

// An unmatched answer or a throwing comm ends the read with the error; no
// entry stays WAITING and the readers that joined its fetches are released.
TEST_F(BulkReadTest, ErrorsReleaseEveryOwnedFetch) {
    // In the first round the slice of "a" fails while its answers are matched, before the group of
    // "b" is sent. In the second "a" completes and the comm of "b" throws.
    for (const bool throwingComm : {false, true}) {
        SCOPED_TRACE(throwingComm ? "second comm throws" : "unmatched answer");
        const auto a = Entry("a", x_);
        const auto b = Entry("b", y_);
        fetch_.Hold();
        if (throwingComm) {
            fetch_.Push(Answer::One(At(TimeSpanMs(5), "a")));
            fetchB_.FailNextBuild(std::make_exception_ptr(std::runtime_error("comm broke")));
        } else {
            // One answer for one request passes the length check, so the error comes from the
            // matching: "zz" fits no request data.
            fetch_.Push(Answer::With(RequestStatus::SUCCESS, Answers({"zz"})));
        }
        // Listing "a" twice also gives the bulk read a waiter of its own on a fetch it owns when
        // the error strikes.
        const auto bulk = PlayerData::GetBulkResponseAsync(Entries{a, b, a});
        pool_.RunAll();
        // At this point the read has classified its whole input and owns the fetches of both
        // entries, so the two single reads below join them instead of starting others.
        ASSERT_TRUE(fetch_.WaitForHeld(1));
        const auto joinedA = a->GetResponseAsync();
        const auto joinedB = b->GetResponseAsync();
        fetch_.StopHolding();
        pool_.RunAll();
        ASSERT_TRUE(test_kit::cache::WaitFor(bulk));
        EXPECT_ANY_THROW(bulk.Get());
        ASSERT_TRUE(test_kit::cache::WaitFor(joinedA));
        ASSERT_TRUE(test_kit::cache::WaitFor(joinedB));
        // "b" was never answered in either round; its reader is released with FAIL because the
        // fetch is settled before the error leaves the bulk read.
        EXPECT_EQ(joinedB.Get().first.Code(), RequestStatus::FAIL.Code());
        EXPECT_EQ(b->State(), ResponseState::NO_RESPONSE);
        if (throwingComm) {
            // The fetch of "a" had finished before the comm threw, and settling leaves a finished
            // fetch as it is.
            EXPECT_EQ(joinedA.Get().second->Identifier, "a");
            EXPECT_EQ(a->State(), ResponseState::CACHED);
        } else {
            EXPECT_EQ(joinedA.Get().first.Code(), RequestStatus::FAIL.Code());
            EXPECT_EQ(a->State(), ResponseState::NO_RESPONSE);
        }
    }
}

TEST_F(BulkReadTest, DetachedFormLogsOneErrorLineAndNothingForAFailingStatus) {
    const auto a = Entry("a", x_);
    fetch_.Push(Answer::NoList(RequestStatusCode::UnderMaintenance));
    const Entries first{a};
    PlayerData::GetBulkResponseDetached(&first);
    EXPECT_EQ(fetch_.BuildCount(), 0u);  // nothing ran yet: it returned at once
    pool_.RunAll();
    EXPECT_EQ(fetch_.BuildCount(), 1u);
    // A failing status is an ordinary result, not an exception, so the detached form drops it
    // without an ERROR line.
    EXPECT_TRUE(LogCapture::Instance().At(LogLevel::ERROR).empty());

    // The failed read left "a" without a response, so the next read fetches again and reaches the
    // comm that throws.
    fetch_.FailNextBuild(std::make_exception_ptr(std::runtime_error("comm broke")));
    PlayerData::GetBulkResponseDetached(&first);
    pool_.RunAll();
    // AtLeast also takes in levels above ERROR, so a second report of the same exception at a
    // higher level would break the count.
    const auto errors = LogCapture::Instance().AtLeast(LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("GetBulkResponseDetached caught exception: ", 0), 0u) << errors[0];
    EXPECT_EQ(a->State(), ResponseState::NO_RESPONSE);
}

}  // namespace
}  // namespace network::cache::dynamic_data::test
