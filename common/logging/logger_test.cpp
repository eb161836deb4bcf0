/*
 * Checks the logger through its static interface, whose state is process-wide and carries over
 * from one call to the next. Most tests use a fixture that swaps in a manual clock, a virtual
 * timer queue and a console sink, so a report due by time comes only when the test advances that
 * queue. Entries pass from a log call into the context and a captured list; reports end in a
 * recorder that keeps the context handed over and its arrival time. The storm test uses the real
 * timer queue and pool instead, and the last test drives the reporter directly with a counting
 * callback.
 */
#include "common/logging/logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/logging/console.h"
#include "common/logging/log_reporter.h"
#include "platform/async/executor.h"
#include "platform/async/timer_queue.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace common::logging {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::ManualClock;
using platform::time::TimeSpan;

// Fixed start of virtual time; expected report and entry times are written as offsets from it, so
// no test that uses it depends on the real date.
const DateTime kStart = DateTime::FromCivil(2024, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);

// Records every report with the clock's time when it arrived.
class Recorder final : public ILoggerCallback {
public:
    // Takes the lock because a report can arrive on the timer queue's executor or on whichever
    // thread logged the hundredth entry. Storing the shared pointer, not a copy of the entries,
    // lets a test check that two receivers got the same array.
    void OnReport(const ReportContext& context) override {
        std::lock_guard lock(mutex);
        reports.push_back(context);
        times.push_back(DateTime::UtcNow());
    }
    // Locks the non-recursive mutex itself, so it must not be called by a thread that already
    // holds it; the storm test, which holds the lock, reads the list directly instead.
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return reports.size();
    }

    std::mutex mutex;
    std::vector<ReportContext> reports;
    std::vector<DateTime> times;
};

// Stands for a broken receiver. The message text is searched for later in the line written to
// standard error.
class Thrower final : public ILoggerCallback {
public:
    void OnReport(const ReportContext&) override { throw platform::errors::InvalidOperationError("receiver down"); }
};

std::vector<std::string> Messages(const std::vector<ContextEntry>& entries) {
    std::vector<std::string> texts;
    for (const auto& e : entries) texts.push_back(e.message);
    return texts;
}

// Works on a snapshot, so the result reflects the moment of the call and has to be fetched again
// after further logging.
std::vector<std::string> ContextMessages() { return Messages(Logger::ContextQueue().ToArray()); }

// Virtual time and clock in step, captured outputs and console lines, one
// registered receiver. Every test runs in a fresh process, so the logger
// starts fresh too.
class LoggerTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the list that the shared output is pointed at
    // already exists, as does the recorder. The initializer of the function-local static runs once
    // per process, which keeps a second fixture from adding a second output and doubling the
    // captured entries.
    LoggerTest() {
        // Outputs are never removed: one for the whole program, writing to
        // the running test's list.
        static const bool added = [] {
            Logger::AddOutput([](std::string_view text, LogLevel level) {
                // The pointer is tested and used under one lock, so a fixture being torn down on
                // another thread cannot take the list away between the two steps. Entries logged
                // while no fixture is alive are dropped here.
                const std::lock_guard lock(sinkMutex);
                if (sink != nullptr) sink->emplace_back(std::string(text), level);
            });
            return true;
        }();
        (void)added;
        {
            const std::lock_guard lock(sinkMutex);
            sink = &outputs;
        }
        Logger::RegisterCallback(recorder);
    }
    // Detaches before the members are destroyed: the output stays registered for good and would
    // otherwise write to a list that no longer exists.
    ~LoggerTest() override {
        Logger::DeregisterCallback(recorder);
        const std::lock_guard lock(sinkMutex);
        sink = nullptr;
    }

    // Static because the output that uses them outlives each fixture object.
    static inline std::mutex sinkMutex;
    static inline std::vector<std::pair<std::string, LogLevel>>* sink = nullptr;

    // Declaration order matters from here on. Members are destroyed in reverse, so each override
    // is undone before the clock or queue it refers to goes away, and the timer queue goes before
    // the clock it advances.
    ManualClock clock{kStart};
    platform::time::ScopedClockOverride clockOverride{clock};
    platform::async::VirtualTimerQueue timers{clock};
    platform::async::ScopedDefaultTimerQueue timersOverride{timers};
    // Declared before the sink that appends to it, so the list is still there for as long as the
    // sink is installed.
    std::vector<std::pair<ConsoleStream, std::string>> console;
    ScopedConsoleSink consoleSink{[this](ConsoleStream s, std::string_view line) { console.emplace_back(s, line); }};
    std::vector<std::pair<std::string, LogLevel>> outputs;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// The limit counts UTF-16 units, not bytes: 5000 accented letters take 10000 bytes and still pass
// uncut. The number in the suffix is the excess over 5000, so 7345 characters give 2345. With 4999
// letters and an emoji the length is 5001 and the suffix says 1, although both units of the pair
// are left out.
TEST_F(LoggerTest, CutsEntriesLongerThanTheLimitInUtf16Units) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    std::string accented;
    for (int i = 0; i < 5000; ++i) accented += "\xC3\xA9";  // 5000 units, 10000 bytes
    struct Case {
        std::string message;
        std::string expected;
    } cases[] = {
        {std::string(5000, 'a'), std::string(5000, 'a')},
        {std::string(5001, 'a'), std::string(5000, 'a') + "... (truncated 1 chars)"},
        {std::string(7345, 'b'), std::string(5000, 'b') + "... (truncated 2345 chars)"},
        {accented, accented},
        // The pair straddling the limit is left out whole, never split.
        {std::string(4999, 'c') + emoji, std::string(4999, 'c') + "... (truncated 1 chars)"},
    };
    for (const auto& c : cases) {
        outputs.clear();
        Logger::LogInfo(c.message);
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_EQ(outputs[0].first, c.expected) << c.message.size();
        // The context has to hold the cut text with its suffix, the same as the outputs got, not
        // the full message.
        EXPECT_EQ(Logger::ContextQueue().ToArray().back().message, c.expected);
    }
}

TEST_F(LoggerTest, TraceReachesOutputsButNeverTheContext) {
    Logger::Log(LogLevel::TRACE, "t");
    Logger::LogDebug("d");
    EXPECT_THAT(outputs, ElementsAre(std::pair{std::string("t"), LogLevel::TRACE},
                                     std::pair{std::string("d"), LogLevel::DEBUG}));
    EXPECT_THAT(ContextMessages(), ElementsAre("d"));
}

// Thirty entries into a maximum of 20 push out e0 to e9, so the oldest left is e10. Advancing ten
// minutes shows that no report comes late, and the empty queue that no timer was armed at all.
TEST_F(LoggerTest, WithoutErrorsTheContextHoldsTheTwentyNewestAndNothingIsReported) {
    for (int i = 0; i < 30; ++i) Logger::LogInfo("e{0}", i);
    const auto context = Logger::ContextQueue();
    EXPECT_EQ(context.MaxLength(), 20);
    ASSERT_EQ(context.Count(), 20);
    EXPECT_EQ(context.Peek().message, "e10");
    timers.Advance(TimeSpan::FromMinutes(10));
    EXPECT_EQ(recorder->Count(), 0u);
    EXPECT_EQ(timers.PendingCount(), 0u);
}

// The error is the 26th entry and is appended before the maximum grows, so six old ones are
// already gone and "before 6" is the oldest. After the growth nothing is pushed out: 20 kept plus
// 50 warnings make 70. Warnings neither trigger a report nor bring one closer.
TEST_F(LoggerTest, AnErrorGrowsTheContextToOneHundredAfterItself) {
    for (int i = 0; i < 25; ++i) Logger::LogInfo("before {0}", i);
    Logger::LogError("boom");
    // Appended while the maximum was still 20.
    auto context = Logger::ContextQueue();
    EXPECT_EQ(context.MaxLength(), 100);
    EXPECT_EQ(context.Count(), 20);
    EXPECT_EQ(context.Peek().message, "before 6");
    for (int i = 0; i < 50; ++i) Logger::LogWarning("after {0}", i);
    EXPECT_EQ(Logger::ContextQueue().Count(), 70);
    EXPECT_EQ(recorder->Count(), 0u);
}

// The second error moves the deadline instead of adding one. The first was due at 5 s, the second
// at 3 + 5 = 8 s; the check at 7.999 s finds no report, so the old deadline has passed without
// effect.
TEST_F(LoggerTest, TwoErrorsThreeSecondsApartGiveOneReportFiveSecondsAfterTheSecond) {
    Logger::LogError("first");
    timers.Advance(TimeSpan::FromSeconds(3));
    Logger::LogError("second");
    timers.Advance(TimeSpan::FromMilliseconds(4999));
    EXPECT_EQ(recorder->Count(), 0u);
    timers.Advance(TimeSpan::FromMilliseconds(1));
    ASSERT_EQ(recorder->Count(), 1u);
    EXPECT_EQ(recorder->times[0], kStart + TimeSpan::FromSeconds(8));
    EXPECT_THAT(Messages(*recorder->reports[0]), ElementsAre("first", "second"));

    // A long wait after the report would expose a leftover timer from the first error, which would
    // show up as a second report.
    timers.Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(recorder->Count(), 1u);
    const auto context = Logger::ContextQueue();
    EXPECT_EQ(context.Count(), 0);
    EXPECT_EQ(context.MaxLength(), 20);
}

// Entries from before the error count towards the hundred: 5 old, the trigger and 93 more make 99,
// which must not report yet. The next one does, before its log call returns, so the recorded time
// is still the start time.
TEST_F(LoggerTest, TheHundredthEntryReportsAtOnceInsideItsLogCall) {
    for (int i = 0; i < 5; ++i) Logger::LogInfo("old {0}", i);
    Logger::LogError("trigger");
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) expected.push_back("old " + std::to_string(i));
    expected.push_back("trigger");
    for (int i = 0; i < 93; ++i) {
        Logger::LogInfo("next {0}", i);
        expected.push_back("next " + std::to_string(i));
    }
    EXPECT_EQ(recorder->Count(), 0u);
    Logger::LogInfo("hundredth");
    expected.push_back("hundredth");
    ASSERT_EQ(recorder->Count(), 1u);  // no time has passed
    EXPECT_EQ(recorder->times[0], kStart);
    EXPECT_EQ(Messages(*recorder->reports[0]), expected);

    const auto context = Logger::ContextQueue();
    EXPECT_EQ(context.Count(), 0);
    EXPECT_EQ(context.MaxLength(), 20);
    // The timed report was cancelled with it.
    EXPECT_EQ(timers.PendingCount(), 0u);
    timers.Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(recorder->Count(), 1u);
}

TEST_F(LoggerTest, AFailingReceiverIsNotedOnStandardErrorAndSkipped) {
    auto after = std::make_shared<Recorder>();
    // Registered between the two recorders, so the one after it shows that delivery goes on past
    // the exception.
    Logger::RegisterCallback(std::make_shared<Thrower>());
    Logger::RegisterCallback(after);

    // Timed report: both working receivers get it, and nothing re-arms it.
    Logger::LogError("timed");
    timers.Advance(TimeSpan::FromSeconds(5));
    EXPECT_EQ(recorder->Count(), 1u);
    ASSERT_EQ(after->Count(), 1u);
    // Compares the shared pointers, not the entries, so equal copies would not pass.
    EXPECT_EQ(recorder->reports[0], after->reports[0]);  // the same array
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].first, ConsoleStream::Error);
    EXPECT_THAT(console[0].second, ::testing::HasSubstr("(InvalidOperationException) 'receiver down'"));
    // The failure note must bypass the logger. Logged as an error it would enter the fresh
    // context, start error mode again and arm a new timer, and a receiver that keeps failing would
    // cause reports without end.
    EXPECT_EQ(timers.PendingCount(), 0u);
    EXPECT_EQ(Logger::ContextQueue().Count(), 0);
    EXPECT_EQ(Logger::ContextQueue().MaxLength(), 20);

    // Report of the hundredth entry: nothing escapes from that Log call.
    Logger::LogError("storm");
    // The error and 98 entries make 99, so the call in the next statement is the one that delivers
    // the report and meets the throwing receiver on the caller's own stack.
    for (int i = 0; i < 98; ++i) Logger::LogInfo("x");
    EXPECT_NO_THROW(Logger::LogInfo("hundredth"));
    EXPECT_EQ(recorder->Count(), 2u);
    EXPECT_EQ(after->Count(), 2u);
    EXPECT_EQ(after->reports[1]->size(), 100u);
    EXPECT_EQ(timers.PendingCount(), 0u);
}

// A report does its housekeeping even with nobody listening: the entries are dropped and the
// maximum returns to 20. Otherwise error mode would last until some receiver was registered.
TEST_F(LoggerTest, WithoutReceiversAReportOnlyEmptiesTheContext) {
    Logger::DeregisterCallback(recorder);
    Logger::LogError("e");
    timers.Advance(TimeSpan::FromSeconds(5));
    EXPECT_EQ(recorder->Count(), 0u);
    EXPECT_EQ(Logger::ContextQueue().Count(), 0);
    EXPECT_EQ(Logger::ContextQueue().MaxLength(), 20);
}

// The fixture has already registered this receiver, so the call here is the duplicate; a second
// registration would show as two reports for one error. A null receiver is refused with an
// exception rather than stored.
TEST_F(LoggerTest, RegisteringTwiceKeepsOneRegistration) {
    Logger::RegisterCallback(recorder);
    Logger::LogError("e");
    timers.Advance(TimeSpan::FromSeconds(5));
    EXPECT_EQ(recorder->Count(), 1u);
    EXPECT_THROW(Logger::RegisterCallback(nullptr), platform::errors::ArgumentNullError);
}

// Registering is one step: receivers registered from many threads at once
// are each registered once, so one deregistration ends their reports.
TEST_F(LoggerTest, ConcurrentRegistrationsOfTheSameReceiversRegisterEachOnce) {
    Logger::DeregisterCallback(recorder);
    std::vector<std::shared_ptr<Recorder>> receivers;
    for (int i = 0; i < 4; ++i) receivers.push_back(std::make_shared<Recorder>());
    for (int round = 0; round < 50; ++round) {
        // Start gate: each thread counts itself in and spins until all eight have arrived, so the
        // registrations overlap as closely as possible. A fresh gate per round gives the race
        // fifty chances to show.
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                ready.fetch_add(1);
                while (ready.load() < 8) std::this_thread::yield();
                for (const auto& receiver : receivers) Logger::RegisterCallback(receiver);
            });
        }
        for (auto& thread : threads) thread.join();
        // One removal per receiver has to undo the eight registration attempts of the round. Had a
        // duplicate slipped in, one registration would remain and the final error would reach that
        // receiver, making its count nonzero.
        for (const auto& receiver : receivers) Logger::DeregisterCallback(receiver);
    }
    Logger::LogError("after");
    timers.Advance(TimeSpan::FromSeconds(5));
    for (const auto& receiver : receivers) EXPECT_EQ(receiver->Count(), 0u);
}

// Clamping comes before the thresholds are applied: 42 becomes CRITICAL and so enters the context
// and starts error mode, while -7 becomes TRACE and reaches the outputs only.
TEST_F(LoggerTest, LevelsOutsideTheSixAreClampedToTheNearest) {
    Logger::Log(static_cast<LogLevel>(42), "high");
    Logger::Log(static_cast<LogLevel>(-7), "low");
    EXPECT_THAT(outputs, ElementsAre(std::pair{std::string("high"), LogLevel::CRITICAL},
                                     std::pair{std::string("low"), LogLevel::TRACE}));
    EXPECT_THAT(ContextMessages(), ElementsAre("high"));  // the clamped TRACE stays out
    timers.Advance(TimeSpan::FromSeconds(5));              // CRITICAL started error mode
    EXPECT_EQ(recorder->Count(), 1u);
    EXPECT_EQ(Logger::MaxEntryLength(static_cast<LogLevel>(9)), 5000);
}

TEST_F(LoggerTest, AnEntryLoggedFromAnOutputLeavesTheTextBeingHandedOutWhole) {
    // Long enough that the text does not fit the string object's internal storage, so an inner
    // entry formatted into the same buffer would visibly overwrite the outer one.
    const std::string long_part(200, 'x');
    std::vector<std::string> seen;
    Logger::AddOutput([&](std::string_view text, LogLevel) {
        // The prefix test ends the recursion after one level, since the inner entry comes back
        // through this same output but starts differently.
        if (text.starts_with("outer")) Logger::LogWarning("inner {0} {1}", 7, long_part);
        seen.emplace_back(text);  // read after the inner entry was formatted and handed out
    });
    Logger::LogInfo("outer {0} {1}", 1, long_part);
    const std::string outer = "outer 1 " + long_part;
    const std::string inner = "inner 7 " + long_part;
    // The two orders differ on purpose. This output records its text only after the nested call
    // returns, so the inner entry comes first; the context is the first output and had stored the
    // outer entry before the inner one was logged.
    EXPECT_THAT(seen, ElementsAre(inner, outer));
    EXPECT_THAT(ContextMessages(), ElementsAre(outer, inner));
}

// Twenty long entries fill the context, then twenty short ones of another level, three seconds
// later, replace each of them. Leftover text, level or time from a replaced entry would show in
// the comparison.
TEST_F(LoggerTest, AFullContextsReusedEntriesHoldOnlyTheirOwnTextLevelAndTime) {
    for (int i = 0; i < 20; ++i) Logger::LogInfo("a long entry, number {0}, {1}", i, std::string(100, 'y'));
    clock.Advance(TimeSpan::FromSeconds(3));
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        Logger::LogWarning("s{0}", i);
        expected.push_back("s" + std::to_string(i));
    }
    const std::vector<ContextEntry> context = Logger::ContextQueue().ToArray();
    EXPECT_EQ(Messages(context), expected);
    for (const ContextEntry& entry : context) {
        EXPECT_EQ(entry.level, LogLevel::WARNING);
        EXPECT_EQ(entry.timeStamp, kStart + TimeSpan::FromSeconds(3));
    }
}

// Outputs run in registration order: the context, the fixture's list, the throwing one, then the
// last. So "bad" is already in the context when the exception leaves the log call, and only the
// last output misses it. The following entry shows that the logger still works afterwards.
TEST_F(LoggerTest, AnOutputThatThrowsReachesTheCallerAndLaterOutputsMissTheEntry) {
    Logger::AddOutput([](std::string_view text, LogLevel) {
        if (text == "bad") throw std::runtime_error("output down");
    });
    std::vector<std::string> last;
    Logger::AddOutput([&](std::string_view text, LogLevel) { last.emplace_back(text); });
    EXPECT_THROW(Logger::LogInfo("bad"), std::runtime_error);
    Logger::LogInfo("good");
    EXPECT_THAT(last, ElementsAre("good"));
    EXPECT_THAT(ContextMessages(), ElementsAre("bad", "good"));  // the keeper runs first
}

TEST_F(LoggerTest, FormattedOverloadsAndLevelHelpers) {
    Logger::LogDebug("{0}+{1}", 1, "two");
    Logger::LogInfo("{0}", true);
    Logger::LogWarning("{1}{0}", 'a', 'b');
    Logger::LogError("{0} braces {{}}", 3.5);
    // With no argument after the text the plain overload is chosen, so braces are not parsed and
    // need no doubling, unlike in the error line before it.
    Logger::LogInfo("{unformatted}");
    EXPECT_THAT(outputs, ElementsAre(std::pair{std::string("1+two"), LogLevel::DEBUG},
                                     std::pair{std::string("True"), LogLevel::INFORMATION},
                                     std::pair{std::string("ba"), LogLevel::WARNING},
                                     std::pair{std::string("3.5 braces {}"), LogLevel::ERROR},
                                     std::pair{std::string("{unformatted}"), LogLevel::INFORMATION}));
}

// Unlike logging itself, the name lookup does not clamp: 6 and -1 give an empty name rather than
// the nearest level's.
TEST(LoggerTextTest, StringLevel) {
    const char* names[] = {"Trace", "Debug", "Info", "Warning", "Error", "Critical"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Logger::StringLevel(static_cast<LogLevel>(i)), names[i]);
    EXPECT_EQ(Logger::StringLevel(static_cast<LogLevel>(6)), "");
    EXPECT_EQ(Logger::StringLevel(static_cast<LogLevel>(-1)), "");
}

TEST(LoggerTextTest, FormatException) {
    EXPECT_EQ(Logger::FormatException(std::exception_ptr()), "");
    EXPECT_EQ(Logger::FormatException(platform::errors::ArgumentError("bad value")), "(ArgumentException) 'bad value'");

    const platform::errors::InvalidOperationError outer(
        "outer", std::make_exception_ptr(platform::errors::FormatError(
                     "middle", std::make_exception_ptr(std::runtime_error("inner")))));
    // Platform errors and standard exceptions are named differently: a runtime_error appears as
    // plain "Exception". The chain must read the same whether it starts from a reference or from
    // an exception pointer.
    const std::string chain = "(InvalidOperationException) 'outer' -> (FormatException) 'middle' -> (Exception) 'inner'";
    EXPECT_EQ(Logger::FormatException(outer), chain);
    EXPECT_EQ(Logger::FormatException(std::make_exception_ptr(outer)), chain);

    try {
        try {
            throw std::out_of_range("low");
        } catch (...) {
            // Must be called inside the handler, because it attaches the exception being handled
            // as the inner one. The out_of_range error gets a name of its own, while the
            // logic_error around it falls back to "Exception".
            std::throw_with_nested(std::logic_error("high"));
        }
    } catch (...) {
        EXPECT_EQ(Logger::FormatException(std::current_exception()),
                  "(Exception) 'high' -> (ArgumentOutOfRangeException) 'low'");
    }
    // A thrown value that is not a std::exception has no message to read, so a fixed text takes
    // its place.
    EXPECT_EQ(Logger::FormatException(std::make_exception_ptr(42)), "(Exception) 'Unknown exception'");
}

// Covers both overloads. With an empty description the parentheses disappear together with their
// leading space, leaving "caught exception:" directly.
TEST_F(LoggerTest, LogExceptionText) {
    const platform::errors::FormatError error("bad text");
    Logger::LogException(error, "while reading", LogLevel::WARNING, "Read");
    Logger::LogException(std::make_exception_ptr(error), {}, LogLevel::ERROR, "Run");
    EXPECT_THAT(outputs,
                ElementsAre(std::pair{std::string("Read caught exception (while reading): (FormatException) 'bad text'"),
                                      LogLevel::WARNING},
                            std::pair{std::string("Run caught exception: (FormatException) 'bad text'"),
                                      LogLevel::ERROR}));
}

TEST(LoggerTextTest, LogContentIfEnabled) {
    // Counts producer runs: it must stay at 0 while content is disabled, so costly or private text
    // is not even built, and reach exactly 1 when enabled.
    int calls = 0;
    auto producer = [&] {
        ++calls;
        return std::string("body");
    };
    EXPECT_EQ(Logger::GetLogContentIfEnabled(producer, false), "[Log content is disabled]");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Logger::GetLogContentIfEnabled(producer, true), "body");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Logger::GetLogContentIfEnabled(std::string("text"), true), "text");
    EXPECT_EQ(Logger::GetLogContentIfEnabled(std::string("text"), false), "[Log content is disabled]");
}

TEST(LoggerTextTest, ContextEntryTextsAndStamp) {
    // The 678 milliseconds are kept in the stamp but do not show in the text, which reads
    // 03:04:05.
    ManualClock clock(DateTime::FromCivil(2024, 1, 2, 3, 4, 5, 678, DateTimeKind::Utc));
    platform::time::ScopedClockOverride over(clock);
    const ContextEntry entry("hello", LogLevel::WARNING);
    EXPECT_EQ(entry.timeStamp, clock.UtcNow());
    EXPECT_EQ(entry.timeStamp.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(entry.ToString(), "[03:04:05] Warning: hello");
    EXPECT_EQ(entry.ToStringWithoutTimestamp(), "Warning: hello");
}

TEST(LoggerTextTest, ContextLoggerWritesTheCountToStandardOutput) {
    std::vector<std::pair<ConsoleStream, std::string>> lines;
    ScopedConsoleSink sink([&](ConsoleStream s, std::string_view line) { lines.emplace_back(s, line); });
    auto context = std::make_shared<const std::vector<ContextEntry>>(3, ContextEntry("x", LogLevel::ERROR));
    ContextLogger::Instance()->OnReport(context);
    EXPECT_THAT(lines, ElementsAre(std::pair{ConsoleStream::Output, std::string("Reporting current context (3 entries)")}));
    EXPECT_EQ(ContextLogger::Instance(), ContextLogger::Instance());
}

// Linux lists one directory per live thread of the process here, so the number of entries is the
// number of threads.
std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// The real timer queue and pool: rescheduling the report thousands of times
// goes through the one timer thread and starts no thread of its own.
TEST(LoggerStormTest, TenThousandErrorsFromEightThreadsStartNoThreads) {
    auto recorder = std::make_shared<Recorder>();
    Logger::RegisterCallback(recorder);
    // The pool and the timer queue are touched, and one error logged, before the first count, so
    // threads they start on first use are part of the baseline and not blamed on the storm.
    platform::async::DefaultThreadPool();
    platform::async::DefaultTimerQueue();
    Logger::LogError("warm up");
    const std::size_t before = ThreadCount();

    std::atomic<int> go{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            go.fetch_add(1);
            while (go.load() < 8) std::this_thread::yield();
            for (int i = 0; i < 1250; ++i) Logger::LogError("storm {0}/{1}", t, i);
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(ThreadCount(), before);
    // A timed report may still arrive on another thread after the joins, so the list is read under
    // the recorder's lock.
    std::lock_guard lock(recorder->mutex);
    EXPECT_GE(recorder->reports.size(), 1u);
    std::size_t reported = 0;
    for (const auto& report : recorder->reports) {
        EXPECT_LE(report->size(), 100u);
        reported += report->size();
    }
    // The warm-up error plus 8 times 1250 gives 10001 entries. The sum may be lower, as entries
    // after the last report are still in the context, but a higher one would mean that an entry
    // was reported twice.
    EXPECT_LE(reported, 10001u);
    EXPECT_LE(Logger::ContextQueue().Count(), 100);
}

}  // namespace
}  // namespace common::logging

namespace common::logging {
namespace {

// A test's timer queue is dropped with its pending report; the next test's
// report must not reach into it.
TEST(LogReporterTest, APendingRunOnADroppedQueueIsLeftAlone) {
    int runs = 0;
    // Declared ahead of both timer queues, so it outlives them and carries its memory of the first
    // pending run over to the second queue.
    LogReporter reporter{[&runs] { ++runs; }};
    ManualClock clock{kStart};
    platform::time::ScopedClockOverride clockOverride{clock};
    {
        platform::async::VirtualTimerQueue gone{clock};
        platform::async::ScopedDefaultTimerQueue installed{gone};
        // Arms a run that never becomes due: time stands still until the block ends and the queue
        // is destroyed.
        reporter.UpdateReportTime();
    }
    platform::async::VirtualTimerQueue timers{clock};
    platform::async::ScopedDefaultTimerQueue installed{timers};
    reporter.UpdateReportTime();
    timers.Advance(TimeSpan::FromSeconds(Logger::REPORT_DELAY_SECONDS));
    // Exactly one run, from the second queue. Rescheduling must not try to cancel the earlier run
    // on the destroyed queue, and that run must not be counted either.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(timers.PendingCount(), 0u);
}

}  // namespace
}  // namespace common::logging
