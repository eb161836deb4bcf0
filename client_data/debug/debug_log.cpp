/*
 * Turns a log entry into one line of text and raises it on the event chosen by its level. Entries
 * arrive through Log, either from the common logger once Setup has run or from a direct call,
 * which needs no Setup. The shared state is four event pointers behind one mutex and an atomic
 * switch for colour tags. An event is looked up under the lock but triggered after it is released.
 */
#include "client_data/debug/debug_log.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace client_data::debug {

namespace {

// The mutex guards the four pointers only, not the events they refer to or their delivery.
struct Events {
    std::mutex mutex;
    std::shared_ptr<DebugLog::LogEvent> info = DebugLog::LogEvent::Create(true, true);
    std::shared_ptr<DebugLog::LogEvent> debug = DebugLog::LogEvent::Create(true, true);
    std::shared_ptr<DebugLog::LogEvent> warning = DebugLog::LogEvent::Create(true, true);
    std::shared_ptr<DebugLog::LogEvent> error = DebugLog::LogEvent::Create(true, true);
};

// Never destroyed: threads may still log at exit.
Events& TheEvents() {
    static Events* const events = new Events;
    return *events;
}

// Relaxed order is enough because no other data is published along with the flag.
std::atomic<bool> richTextEnabled{false};

// Returns a copy of the pointer, so the event outlives the lock even if Replace swaps it a moment
// later. The member pointer lets one function serve all four events.
std::shared_ptr<DebugLog::LogEvent> Read(std::shared_ptr<DebugLog::LogEvent> Events::*member) {
    Events& events = TheEvents();
    std::lock_guard lock(events.mutex);
    return events.*member;
}
// A null event is stored as given; Log then finds nothing to trigger and drops the lines of that
// level.
void Replace(std::shared_ptr<DebugLog::LogEvent> Events::*member, std::shared_ptr<DebugLog::LogEvent> event) {
    Events& events = TheEvents();
    std::lock_guard lock(events.mutex);
    events.*member = std::move(event);
}

// The event member of a level; null for a level outside the six.
std::shared_ptr<DebugLog::LogEvent> Events::*EventOf(LogLevel level) {
    // There is no default branch: a number cast to LogLevel that matches no case falls through to
    // the null below.
    switch (level) {
        case LogLevel::TRACE:
        case LogLevel::INFORMATION:
            return &Events::info;
        case LogLevel::DEBUG:
            return &Events::debug;
        case LogLevel::WARNING:
            return &Events::warning;
        case LogLevel::ERROR:
        case LogLevel::CRITICAL:
            return &Events::error;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<DebugLog::LogEvent> DebugLog::LogInfoEvent() { return Read(&Events::info); }
std::shared_ptr<DebugLog::LogEvent> DebugLog::LogDebugEvent() { return Read(&Events::debug); }
std::shared_ptr<DebugLog::LogEvent> DebugLog::LogWarningEvent() { return Read(&Events::warning); }
std::shared_ptr<DebugLog::LogEvent> DebugLog::LogErrorEvent() { return Read(&Events::error); }
void DebugLog::SetLogInfoEvent(std::shared_ptr<LogEvent> event) { Replace(&Events::info, std::move(event)); }
void DebugLog::SetLogDebugEvent(std::shared_ptr<LogEvent> event) { Replace(&Events::debug, std::move(event)); }
void DebugLog::SetLogWarningEvent(std::shared_ptr<LogEvent> event) { Replace(&Events::warning, std::move(event)); }
void DebugLog::SetLogErrorEvent(std::shared_ptr<LogEvent> event) { Replace(&Events::error, std::move(event)); }

// Each call registers a further output, so a second call would raise every logger line twice.
void DebugLog::Setup() {
    common::logging::Logger::AddOutput([](std::string_view text, LogLevel level) { Log(text, level); });
}

void DebugLog::Log(std::string_view value, LogLevel logLevel) { Log(value, logLevel, {}); }

void DebugLog::Log(std::string_view value, LogLevel logLevel, const SubCategories& subCategories) {
    const auto member = EventOf(logLevel);
    if (member == nullptr) return;
    // Triggering works on this copy with the mutex free, so code run by the trigger can log or
    // replace an event without locking against itself. Formatting waits until an event is found,
    // so a dropped line costs no string.
    const std::shared_ptr<LogEvent> event = Read(member);
    if (event != nullptr) event->TriggerEvent(FormatLogString(value, logLevel, subCategories));
}

// For WARNING with the sub-categories "Net" and "" the result is "[Warning][Net] text": the empty
// one leaves no brackets behind.
std::string DebugLog::FormatLogString(std::string_view value, LogLevel logType, const SubCategories& subCategories) {
    // Read once for the whole line, so a switch made meanwhile on another thread cannot leave an
    // opening tag without its closing one.
    const bool rich = richTextEnabled.load(std::memory_order_relaxed);
    std::string line = "[";
    if (rich) line += RichTextColor(logType);
    line += common::logging::Logger::StringLevel(logType);
    if (rich) line += "</color>";
    line += "]";
    for (const std::optional<std::string>& subCategory : subCategories) {
        if (!subCategory || subCategory->empty()) continue;
        line += "[";
        if (rich) line += "<color=grey>";
        line += *subCategory;
        if (rich) line += "</color>";
        line += "]";
    }
    line += " ";
    line += value;
    return line;
}

// The views refer to string literals and stay valid for the whole process. Grey serves levels
// outside the six, which FormatLogString accepts although Log drops them.
std::string_view DebugLog::RichTextColor(LogLevel logType) {
    switch (logType) {
        case LogLevel::TRACE:
        case LogLevel::INFORMATION:
            return "<color=green>";
        case LogLevel::DEBUG:
            return "<color=#008b8b>";
        case LogLevel::WARNING:
            return "<color=yellow>";
        case LogLevel::ERROR:
        case LogLevel::CRITICAL:
            return "<color=red>";
    }
    return "<color=grey>";
}

void DebugLog::RichTextEnabled(bool enabled) { richTextEnabled.store(enabled, std::memory_order_relaxed); }

}  // namespace client_data::debug
