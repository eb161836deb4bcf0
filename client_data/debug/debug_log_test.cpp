// The developer log: its line format, and which event each level raises.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client_data/debug/debug_log.h"
#include "client_data/events/subscribable_event_manager.h"

namespace client_data::debug {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Receives one event's lines with the thread they arrived on.
struct Console {
    // Text and thread id are recorded under one lock, so the two lists stay in step, entry for
    // entry, whichever thread delivers.
    void OnLine(const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy, so the matchers work on a snapshot and not on the list a delivery may
    // extend.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::thread::id> threads;
};

// Calls the formatter directly, so no event or delivery takes part. The rows cover the six levels,
// a sub-category that is empty, one that is absent, and a level number without a name, which
// yields empty brackets and the grey tag.
TEST(DebugLogTest, LinesNameTheLevelAndTheSubCategories) {
    const struct {
        LogLevel level;
        DebugLog::SubCategories subCategories;
        const char* plain;
        const char* rich;
    } cases[] = {
        {LogLevel::ERROR, {}, "[Error] text", "[<color=red>Error</color>] text"},
        {LogLevel::TRACE, {}, "[Trace] text", "[<color=green>Trace</color>] text"},
        {LogLevel::DEBUG, {}, "[Debug] text", "[<color=#008b8b>Debug</color>] text"},
        {LogLevel::INFORMATION, {}, "[Info] text", "[<color=green>Info</color>] text"},
        {LogLevel::WARNING, {"Net", ""}, "[Warning][Net] text",
         "[<color=yellow>Warning</color>][<color=grey>Net</color>] text"},
        {LogLevel::CRITICAL, {std::nullopt, "A", "B"}, "[Critical][A][B] text",
         "[<color=red>Critical</color>][<color=grey>A</color>][<color=grey>B</color>] text"},
        {static_cast<LogLevel>(6), {}, "[] text", "[<color=grey></color>] text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        // Every row is formatted in both modes, and the flag is set explicitly each time because
        // the previous row left it on.
        DebugLog::RichTextEnabled(false);
        EXPECT_EQ(DebugLog::FormatLogString("text", c.level, c.subCategories), c.plain);
        DebugLog::RichTextEnabled(true);
        EXPECT_EQ(DebugLog::FormatLogString("text", c.level, c.subCategories), c.rich);
    }
    // The flag is process-wide; left on, it would put colour tags into the lines that the other
    // tests compare as plain text.
    DebugLog::RichTextEnabled(false);
}

// Follows lines from a worker thread to the subscribers: log, check that nothing has arrived,
// deliver the queue, then check text, order and thread.
TEST(DebugLogTest, EachLevelRaisesItsEventAtTheQueuedDelivery) {
    auto info = std::make_shared<Console>(), debug = std::make_shared<Console>(),
         warning = std::make_shared<Console>(), error = std::make_shared<Console>();
    DebugLog::LogInfoEvent()->Subscribe(info, &Console::OnLine);
    DebugLog::LogDebugEvent()->Subscribe(debug, &Console::OnLine);
    DebugLog::LogWarningEvent()->Subscribe(warning, &Console::OnLine);
    DebugLog::LogErrorEvent()->Subscribe(error, &Console::OnLine);
    // A global event queued first is delivered first.
    std::vector<std::string> order;
    struct Global {
        std::vector<std::string>* order;
        void OnUser() { order->push_back("global"); }
    };
    auto global = std::make_shared<Global>(Global{&order});
    events::SubscribableEventManager::OnUserUpdated().Subscribe(global, &Global::OnUser);
    // Recorder and Global write to the same vector, which makes the order between two different
    // events visible.
    struct Recorder {
        std::vector<std::string>* order;
        void OnLine(const std::string&) { order->push_back("log"); }
    };
    auto recorder = std::make_shared<Recorder>(Recorder{&order});
    DebugLog::LogErrorEvent()->Subscribe(recorder, &Recorder::OnLine);

    // Called once, as the program does: a second call would add a second output.
    static const bool setUp = (DebugLog::Setup(), true);
    (void)setUp;
    // The first four lines go through the logger and so depend on Setup; the others call Log
    // directly. A separate thread is used so that the later thread check can tell the logging
    // thread from the delivering one.
    std::thread worker([] {
        common::logging::Logger::LogDebug("d");
        common::logging::Logger::LogInfo("i");
        common::logging::Logger::LogWarning("w");
        common::logging::Logger::LogError("e");
        DebugLog::Log("t", LogLevel::TRACE);
        DebugLog::Log("c", LogLevel::CRITICAL, {"Net"});
        // Neither 6 nor -1 is a named level, so EventOf gives null and the text must not show up
        // in any of the lists below.
        DebugLog::Log("dropped", static_cast<LogLevel>(6));
        DebugLog::Log("dropped", static_cast<LogLevel>(-1));
    });
    worker.join();
    // Triggered after the join, hence later than all the log lines, yet the final check expects it
    // to be delivered ahead of them.
    events::SubscribableEventManager::OnUserUpdated().TriggerEvent();
    EXPECT_THAT(info->Lines(), IsEmpty()) << "nothing before the delivery";

    events::SubscribableEventManager::TriggerQueuedEvents();
    // Two levels share this event, and their lines keep the order in which the worker logged them.
    EXPECT_THAT(info->Lines(), ElementsAre("[Info] i", "[Trace] t"));
    EXPECT_THAT(debug->Lines(), ElementsAre("[Debug] d"));
    EXPECT_THAT(warning->Lines(), ElementsAre("[Warning] w"));
    EXPECT_THAT(error->Lines(), ElementsAre("[Error] e", "[Critical][Net] c"));
    // Delivery has to happen on the thread that calls TriggerQueuedEvents, which is this one, and
    // not on the worker.
    for (const auto& console : {info, debug, warning, error}) {
        for (const auto& thread : console->threads) EXPECT_EQ(thread, std::this_thread::get_id());
    }
    // An assertion rather than an expectation, because front() on an empty vector is undefined.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "global");
}

// DEBUG and WARNING lines go to events that these two consoles do not subscribe to; the test would
// fail if either level were routed to the information or error event.
TEST(DebugLogTest, WithOnlyErrorAndInformationSubscribersOtherLevelsReachNoOne) {
    auto info = std::make_shared<Console>(), error = std::make_shared<Console>();
    DebugLog::LogInfoEvent()->Subscribe(info, &Console::OnLine);
    DebugLog::LogErrorEvent()->Subscribe(error, &Console::OnLine);
    DebugLog::Log("d", LogLevel::DEBUG);
    DebugLog::Log("w", LogLevel::WARNING);
    events::SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_THAT(info->Lines(), IsEmpty());
    EXPECT_THAT(error->Lines(), IsEmpty());
}

// A line belongs to the event that was current when it was logged. Both lines are delivered by the
// same call after the swap, yet "first" still reaches the old event's subscriber and "second" only
// the new one's.
TEST(DebugLogTest, AReplacedEventReceivesTheLaterLines) {
    auto before = std::make_shared<Console>(), after = std::make_shared<Console>();
    // Holding the old event keeps it alive after SetLogInfoEvent drops the process-wide reference,
    // while its line is still queued.
    const auto old = DebugLog::LogInfoEvent();
    old->Subscribe(before, &Console::OnLine);
    DebugLog::Log("first", LogLevel::INFORMATION);
    // Made with the same two arguments as the built-in events, so it queues its lines as they do.
    auto replacement = DebugLog::LogEvent::Create(true, true);
    replacement->Subscribe(after, &Console::OnLine);
    DebugLog::SetLogInfoEvent(replacement);
    EXPECT_EQ(DebugLog::LogInfoEvent(), replacement);
    DebugLog::Log("second", LogLevel::INFORMATION);
    events::SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_THAT(before->Lines(), ElementsAre("[Info] first"));
    EXPECT_THAT(after->Lines(), ElementsAre("[Info] second"));
}

}  // namespace
}  // namespace client_data::debug
