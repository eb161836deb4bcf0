// The match records against the loopback match service on the headless
// loop: the fetch of one and of many records with the user's aliases, the
// validity that follows the match state on the two clocks, and the finish
// announcement of the store that crosses into the result state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client_data/match/cache/match_data_fixture.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/core/status/request_status_code.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"

namespace client_data::match::cache::test {
namespace {

using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using test_kit::cache::FakeDataExpirationSource;
using test_kit::http::Reply;

// Renders a state the way the entry's log line does, so the finish test can build the exact text
// it expects. A null record gives "-1", which stands for "no earlier state" in that line.
std::string StateText(const std::shared_ptr<MatchResponse>& match) {
    return match ? std::to_string(static_cast<int>(match->State)) : "-1";
}

// ---------------------------------------------------------------------------
// Fetch.

TEST_F(MatchDataTest, AReadOfAnEmptyEntrySendsOneGetMatchForItsId) {
    // The answer has to be in place before the first read, because that read is what triggers the
    // request.
    Serve({Record("m1", MatchState::STARTED)});
    const auto entry = Entry("m1");
    // This count is taken before any getter runs, so it separates making the entry from reading
    // it.
    EXPECT_EQ(service.RequestCount(), 0u) << "made without fetching";

    const auto [status, state] = Wait(entry->GetMatchState());
    EXPECT_EQ(status.Code(), RequestStatusCode::OK);
    EXPECT_EQ(state, MatchState::STARTED);
    // This asserts rather than expects, because calling front() on an empty list is undefined.
    ASSERT_EQ(service.RequestCount(), 1u);
    EXPECT_EQ(service.Requests().front().method, "GET");
    EXPECT_EQ(Reads("m1"), 1u);
}

TEST_F(MatchDataTest, ABulkReadOfSeveralEntriesSendsOneCall) {
    Serve({Record("m1", MatchState::PLANNED), Record("m2", MatchState::PLANNED), Record("m3", MatchState::PLANNED)});
    const std::vector<std::shared_ptr<MatchData>> entries{Entry("m1"), Entry("m2"), Entry("m3")};

    const auto [status, records] = Wait(MatchData::GetBulkResponseAsync(entries));
    EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->size(), 3u);
    // The path names all three ids in one request. Together with the total of one below, it rules
    // out extra single fetches beside the bulk call.
    EXPECT_EQ(Calls(test_kit::match_data::GetMatchPath({Id("m1"), Id("m2"), Id("m3")})), 1u);
    EXPECT_EQ(service.RequestCount(), 1u);
    // These getters go through the single-entry path. The bulk call must have stored a record in
    // each entry, or the total checked after the loop would rise above one.
    for (const auto& entry : entries) {
        EXPECT_EQ(Wait(entry->GetHomeTeamGUID()).second, Id("home"));
    }
    EXPECT_EQ(service.RequestCount(), 1u) << "each entry holds its record";
}

TEST_F(MatchDataTest, StoredRecordsCarryTheAliasesOnTheirMatchStartTeams) {
    // Only the home team gets an alias. The away team is the control: its own name must survive,
    // so a rename applied to every team would fail the test.
    service.Route(test_kit::player_data::GetTeamAliasPath("u1"),
                  test_kit::player_data::TeamAliasAnswer(
                      "u1", {test_kit::player_data::Alias(Id("home"), "Alias FC", std::nullopt)}));
    team::data::TeamManager::SetAliases(std::make_shared<team::aliases::TeamAliasCollectionData>("u1"));
    auto record = Record("m1", MatchState::STARTED);
    record->MatchStart = test_kit::match_data::Start(test_kit::player_data::Team(Id("home"), "Home FC"),
                                                     test_kit::player_data::Team(Id("away"), "Away FC"));
    Serve({record});

    const auto [status, stored] = Wait(Entry("m1")->GetMatchResponse());
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_TRUE(stored->MatchStart && stored->MatchStart->TeamHome && stored->MatchStart->TeamAway);
    EXPECT_EQ(stored->MatchStart->TeamHome->Team->TeamName, "Alias FC");
    EXPECT_EQ(stored->MatchStart->TeamAway->Team->TeamName, "Away FC");
}

// Shows that a failure is reported through the status alone. The state getter still returns a
// value, PLANNED, which is also a legitimate state, so callers must check the status before
// trusting it.
TEST_F(MatchDataTest, AFailedCallLeavesTheEntryWithoutARecordAndPassesItsStatusOn) {
    service.Route(test_kit::match_data::GetMatchPath({Id("m1")}), Reply{.status = 503});
    const auto entry = Entry("m1");

    const auto [status, state] = Wait(entry->GetMatchState());
    EXPECT_EQ(static_cast<int>(status.Code()), 503);
    EXPECT_EQ(state, MatchState::PLANNED);
    EXPECT_EQ(entry->Response(), nullptr);
    const auto [guidStatus, guid] = Wait(entry->GetHomeTeamGUID());
    EXPECT_EQ(static_cast<int>(guidStatus.Code()), 503);
    EXPECT_EQ(guid, std::nullopt);
    // The two getters above each cost one request, because a failed answer is not remembered.
    EXPECT_EQ(Reads("m1"), 2u) << "nothing held: every read fetches";
}

// ---------------------------------------------------------------------------
// Expiry.

TEST_F(MatchDataTest, ARecordStaysValidAsItsStateAllowsOnTheTwoClocks) {
    // One scenario of the validity table. Both read times count from the moment of the store, and
    // an empty one skips that check: a record that never expires has no fetchedAt, and one that is
    // stale at once has no servedAt.
    struct Row {
        const char* name;
        MatchState state;
        TimeSpan startFromNow;  // server clock
        std::optional<FakeDataExpirationSource::Read> configured;
        std::optional<TimeSpan> servedAt;   // a read this long after the store is served from the cache
        std::optional<TimeSpan> fetchedAt;  // a read this long after the store fetches again
    };
    // A tick is the smallest TimeSpan step, so pairing "limit minus one tick" with "limit" pins
    // the boundary exactly: still served just before it, fetched again right on it.
    const TimeSpan tick = TimeSpan::FromTicks(1);
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    // Before its start, a planned or ready match is valid until that start; once the start has
    // passed, it is stale even at the moment of the store. A started match lasts five seconds, and
    // a finished one has no limit of its own. A configured "MatchData" expiry caps these: with a
    // start one hour away and 2 minutes configured, the record expires after 2 minutes. The
    // "TeamData" value of 1 in one row must have no influence.
    const std::vector<Row> rows{
        {"planned, starting in a minute", MatchState::PLANNED, minute, std::nullopt, minute - tick, minute},
        {"ready, starting in a minute", MatchState::READY_TO_START, minute, std::nullopt, minute - tick, minute},
        {"planned, started a minute ago", MatchState::PLANNED, -minute, std::nullopt, std::nullopt, TimeSpan::Zero()},
        {"ready, started a minute ago", MatchState::READY_TO_START, -minute, std::nullopt, std::nullopt,
         TimeSpan::Zero()},
        {"started", MatchState::STARTED, -minute, std::nullopt, TimeSpan::FromMilliseconds(4999),
         TimeSpan::FromSeconds(5)},
        {"with a result", MatchState::RECEIVED_RESULT, -minute, std::nullopt, TimeSpan::FromDays(400), std::nullopt},
        {"forwarded", MatchState::FORWARD_RESULT, -minute, std::nullopt, TimeSpan::FromDays(400), std::nullopt},
        {"with a result and a configured expiry of 2 minutes", MatchState::RECEIVED_RESULT, -minute,
         FakeDataExpirationSource::Success({{"TeamData", 1.0}, {"MatchData", 2.0}}), TimeSpan::FromMinutes(2) - tick, TimeSpan::FromMinutes(2)},
        {"planned far ahead, the configured expiry first", MatchState::PLANNED, TimeSpan::FromHours(1),
         FakeDataExpirationSource::Success({{"MatchData", 2.0}}), TimeSpan::FromMinutes(2) - tick, TimeSpan::FromMinutes(2)},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expirations.SetDefault(row.configured.value_or(FakeDataExpirationSource::Success({})));
        // Several rows share a state and so log the same text. Without the clear, the count of one
        // below would include lines from earlier rows.
        LogCapture::Instance().Clear();
        // A fresh id per row keeps the read counts separate, so each row starts from zero reads.
        const std::string name = "m" + std::to_string(index++);
        Serve({Record(name, row.state, row.startFromNow)});
        const auto entry = Entry(name);
        // Taken before the fetch and used as the time of the store. The one-tick checks hold only
        // if the clock stands still until the record is stored.
        const DateTime storedAt = Clock().UtcNow();
        ASSERT_TRUE(Wait(entry->GetMatchState()).first.IsSuccess());
        ASSERT_EQ(Reads(name), 1u);
        EXPECT_EQ(Lines(LogLevel::INFORMATION,
                        "MatchData condition depends on match state: " + std::to_string(static_cast<int>(row.state))),
                  1u);

        // The cached read must come before the refetch: the second fetch raises the count to two,
        // after which the expectation of one could no longer hold.
        if (row.servedAt) {
            Clock().SetUtcNow(storedAt + *row.servedAt);
            EXPECT_TRUE(Wait(entry->GetMatchState()).first.IsSuccess());
            EXPECT_EQ(Reads(name), 1u) << "served from the cache";
        }
        if (row.fetchedAt) {
            Clock().SetUtcNow(storedAt + *row.fetchedAt);
            EXPECT_TRUE(Wait(entry->GetMatchState()).first.IsSuccess());
            EXPECT_EQ(Reads(name), 2u) << "fetched again";
        }
        // Puts the clock back so every row starts from the same time; otherwise the 400-day jumps
        // would carry over into the following rows.
        Clock().SetUtcNow(storedAt);
    }
}

// ---------------------------------------------------------------------------
// Finish announcement.

TEST_F(MatchDataTest, OnlyAStoreCrossingIntoTheResultStateAnnouncesTheFinish) {
    // One store scenario. The flags default to false, so a row lists them only up to the last one
    // it needs, in the order cleared, older, constructor, announced.
    struct Row {
        const char* name;
        std::optional<MatchState> old;  // none: a first store into a fresh entry
        MatchState stored;
        bool clearedBetween = false;
        bool older = false;              // the new record is stamped before the old one
        bool byConstructor = false;      // the entry is made holding the new record
        bool announced = false;
    };
    // What counts is the crossing, not the new state alone. STARTED to RECEIVED_RESULT announces;
    // RECEIVED_RESULT to FORWARD_RESULT does not, since both already count as finished. With no
    // earlier state there is nothing to cross from, so a first store of a result stays silent.
    const std::vector<Row> rows{
        {"started to result", MatchState::STARTED, MatchState::RECEIVED_RESULT, false, false, false, true},
        {"planned to forwarded", MatchState::PLANNED, MatchState::FORWARD_RESULT, false, false, false, true},
        {"ready to started", MatchState::READY_TO_START, MatchState::STARTED},
        {"result to result", MatchState::RECEIVED_RESULT, MatchState::RECEIVED_RESULT},
        {"result to forwarded", MatchState::RECEIVED_RESULT, MatchState::FORWARD_RESULT},
        {"a first store of a result", std::nullopt, MatchState::RECEIVED_RESULT},
        {"an entry made holding a result", std::nullopt, MatchState::RECEIVED_RESULT, false, false, true},
        {"started, cleared, then a result", MatchState::STARTED, MatchState::RECEIVED_RESULT, true, false, false, true},
        {"a result older than the started record", MatchState::STARTED, MatchState::RECEIVED_RESULT, false, true},
    };
    // Both listeners are registered once and serve all rows, so they must stay registered after
    // each announcement and be called in the order they were added.
    Listen("first");
    Listen("second");
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture::Instance().Clear();
        // The finish log keeps growing across rows. Remembering its size lets the row look only at
        // what it added itself.
        const std::size_t heardBefore = finishes->Heard().size();
        const std::string name = "f" + std::to_string(index++);
        const auto old = row.old ? Record(name, *row.old) : nullptr;
        const auto stored = Record(name, row.stored);
        // Moves the new record one second after or before the stamp it was made with, which
        // decides whether the entry accepts it over the old one.
        stored->Timestamp = stored->Timestamp + TimeSpan::FromSeconds(row.older ? -1 : 1);

        std::shared_ptr<MatchData> entry;
        if (row.byConstructor) {
            entry = MakeEntry<MatchData>(stored);
        } else {
            entry = Entry(name);
            if (old) {
                EXPECT_TRUE(entry->TrySetCache(old));
            }
            // Clearing empties the entry for readers but must not lose the old state: the row with
            // a clear still expects an announcement and a log line naming STARTED as the old
            // state.
            if (row.clearedBetween) entry->ClearCache();
            // An older record is refused with false, and the entry goes on holding the old one.
            EXPECT_EQ(entry->TrySetCache(stored), !row.older);
        }

        const auto heard = finishes->Heard();
        const std::vector<FinishLog::Entry> announced(heard.begin() + static_cast<std::ptrdiff_t>(heardBefore),
                                                      heard.end());
        if (row.announced) {
            // Shared pointers compare by address, so this demands that each listener received the
            // very record that was stored, not an equal copy.
            EXPECT_EQ(announced, (std::vector<FinishLog::Entry>{{"first", stored}, {"second", stored}}));
        } else {
            EXPECT_TRUE(announced.empty());
        }
        EXPECT_EQ(entry->Response(), row.older ? old : stored);
        const std::string prefix = "Match " + Id(name) + " cached new response. Old state: ";
        if (old) {
            EXPECT_EQ(Lines(LogLevel::INFORMATION, prefix + "-1, new state: " + StateText(old)), 1u);
        }
        // A refused record logs nothing. An entry made holding its record does log, with "-1" as
        // the old state, though it announces nothing.
        EXPECT_EQ(Lines(LogLevel::INFORMATION, prefix + StateText(old) + ", new state: " + StateText(stored)),
                  row.older ? 0u : 1u);
    }
}

// A clear (a logout's too) lets go of a finished match's record, events and
// all; an unfinished one's stays for the next store's finish check (above).
TEST_F(MatchDataTest, AClearLetsGoOfAFinishedMatchsRecordOnly) {
    // The kept flag is about the record object outliving the clear, not about reading it:
    // Response() is null after the clear in every row.
    struct Row {
        const char* name;
        MatchState state;
        bool kept;
    };
    const Row rows[] = {
        {"started", MatchState::STARTED, true},
        {"with its result", MatchState::RECEIVED_RESULT, false},
        {"forwarded", MatchState::FORWARD_RESULT, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = "c" + std::to_string(index++);
        const auto entry = Entry(name);
        // A weak pointer watches the record without owning it. The inner scope then drops the
        // test's own reference, so whatever keeps the record alive afterwards is not the test.
        std::weak_ptr<MatchResponse> record;
        {
            const auto stored = Record(name, row.state);
            ASSERT_TRUE(entry->TrySetCache(stored));
            record = stored;
        }
        entry->ClearCache();
        EXPECT_EQ(entry->Response(), nullptr);
        if (row.kept) {
            EXPECT_FALSE(record.expired());
        } else {
            // The validity computed on a worker from the stored record may still be under way.
            EXPECT_TRUE(loop.WaitUntil([&] { return record.expired(); }));
        }
    }
}

// The first listener answers true and is dropped after m1 finishes; the second stays and hears m2
// as well. Registration is shared between entries, since the two finishes come from different
// ones.
TEST_F(MatchDataTest, AListenerAnsweringTrueIsNotCalledAtTheNextFinish) {
    Listen("once", true);
    Listen("always");
    for (const char* name : {"m1", "m2"}) {
        const auto entry = Entry(name);
        ASSERT_TRUE(entry->TrySetCache(Record(name, MatchState::STARTED)));
        auto finished = Record(name, MatchState::RECEIVED_RESULT);
        // The later stamp makes the result newer than the started record, so the store is
        // accepted.
        finished->Timestamp = finished->Timestamp + TimeSpan::FromSeconds(1);
        ASSERT_TRUE(entry->TrySetCache(finished));
    }
    std::vector<std::string> heard;
    const auto log = finishes->Heard();
    for (const auto& [listener, record] : log) heard.push_back(listener + " " + *record->Identifier);
    EXPECT_THAT(heard, ::testing::ElementsAre("once " + Id("m1"), "always " + Id("m1"), "always " + Id("m2")));
}

TEST_F(MatchDataTest, AListenerThatRaisesIsLoggedAndTheFetchedResultIsStillStoredAndRead) {
    Listen("before");
    // The failing listener sits between two others, so the test can tell who is still reached once
    // it throws.
    Listen("failing", false, [](const auto&) { throw std::runtime_error("listener broke"); });
    Listen("after");
    Serve({Record("m1", MatchState::STARTED)});
    const auto entry = Entry("m1");
    ASSERT_TRUE(Wait(entry->GetMatchState()).first.IsSuccess());

    // Five seconds on, the next read fetches the result.
    auto finished = Record("m1", MatchState::RECEIVED_RESULT);
    // Replaces the served answer before the clock moves, so the refetch caused by the expired
    // started record brings the result.
    Serve({finished});
    Clock().Advance(TimeSpan::FromSeconds(5));
    const auto [status, state] = Wait(entry->GetMatchState());
    // The exception must not reach the reader: the read that caused the announcement still
    // succeeds with the new state.
    EXPECT_EQ(status.Code(), RequestStatusCode::OK);
    EXPECT_EQ(state, MatchState::RECEIVED_RESULT);
    EXPECT_EQ(Reads("m1"), 2u);

    std::vector<std::string> heard;
    const auto log = finishes->Heard();
    for (const auto& entryHeard : log) heard.push_back(entryHeard.first);
    EXPECT_THAT(heard, ::testing::ElementsAre("before", "failing")) << "the broadcast ends at the failing listener";
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    // Exactly one error is logged, and it names both the match and the exception's text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), ::testing::HasSubstr(Id("m1")));
    EXPECT_THAT(errors.front(), ::testing::HasSubstr("listener broke"));

    // Kept: later reads neither fetch nor announce again.
    Clock().Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(Wait(entry->GetMatchState()).second, MatchState::RECEIVED_RESULT);
    EXPECT_EQ(Reads("m1"), 2u);
    // The two entries are "before" and "failing" from the single announcement; a repeat would add
    // more.
    EXPECT_EQ(finishes->Heard().size(), 2u);
}

}  // namespace
}  // namespace client_data::match::cache::test
