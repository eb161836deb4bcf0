/*
 * Cuts a log entry to the limit of its level and passes it to a list of outputs, the first of
 * which keeps recent entries in a bounded queue. An entry at or above the report threshold
 * lengthens that queue and sets the time of a report. When that time comes, or the queue reaches
 * its error length, the report empties the queue and hands the entries to the registered
 * receivers. One process-wide state holds all this, with separate locks for outputs and context.
 * Exceptions are turned into a text of chained causes and then logged like other entries.
 */
#include "common/logging/logger.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>

#include "common/containers/mod_queue_list.h"
#include "common/logging/console.h"
#include "common/logging/log_reporter.h"
#include "platform/errors/errors.h"
#include "platform/text/number_text.h"
#include "platform/text/utf.h"
#include "platform/time/date_text.h"

namespace common::logging {

namespace {

constexpr int kLevelCount = 6;

int LevelIndex(LogLevel level) { return static_cast<int>(level); }

// Values outside the six are taken as the nearest level, so a stray value
// can never index past the per-level tables.
LogLevel ClampLevel(LogLevel level) {
    return static_cast<LogLevel>(std::clamp(static_cast<int>(level), 0, kLevelCount - 1));
}

struct LoggerState {
    LoggerState() {
        maxEntryLengthByLogLevel.fill(Logger::DEFAULT_MAX_ENTRY_LENGTH);
        // The lambda captures `this`, so the state must stay at one address for as long as the
        // output list is in use.
        outputs = std::make_shared<const std::vector<Logger::Output>>(
            std::vector<Logger::Output>{[this](std::string_view text, LogLevel level) { KeepContext(text, level); }});
    }

    // The first output: remembers recent entries and drives the reports.
    void KeepContext(std::string_view text, LogLevel level) {
        // Stays 0 for an entry below the context threshold, so such an entry cannot set off the
        // report at the end.
        int count = 0;
        if (level >= contextThreshold) {
            const platform::time::DateTime now = platform::time::DateTime::UtcNow();
            std::lock_guard lock(contextLock);
            // A full context gives its oldest entry's text to the new one.
            if (std::optional<ContextEntry> oldest = contextQueue.TakeOldestIfFull()) {
                oldest->message.assign(text);
                oldest->level = level;
                oldest->timeStamp = now;
                contextQueue.Enqueue(std::move(*oldest));
            } else {
                contextQueue.Enqueue(ContextEntry{std::string(text), level});
            }
            count = contextQueue.Count();
        }
        // The entry is queued before the limit is raised, so it is part of the context itself; the
        // longer limit makes room for what follows until Report() restores the normal one.
        if (level >= reportThreshold) {
            {
                std::lock_guard lock(contextLock);
                contextQueue.SetMaxLength(Logger::CONTEXT_LENGTH_DURING_ERROR);
            }
            reporter.UpdateReportTime();
        }
        // Must run after contextLock is released: TriggerReport() can run Report() on this thread,
        // and Report() takes that same non-recursive lock.
        if (count == Logger::CONTEXT_LENGTH_DURING_ERROR) reporter.TriggerReport();
    }

    // The report: take the context, then hand it to every receiver.
    void Report() {
        auto context = std::make_shared<std::vector<ContextEntry>>();
        {
            // Copying, clearing and resetting the length are one locked step, so an entry logged
            // meanwhile by another thread falls into this report or a later one and is not lost in
            // between.
            std::lock_guard lock(contextLock);
            *context = contextQueue.ToArray();
            contextQueue.Clear();
            contextQueue.SetMaxLength(Logger::CONTEXT_LENGTH);
        }
        const ReportContext shared = std::move(context);
        // A failing receiver must not cost the others their report, nor
        // re-arm the report or escape into an unrelated Log call: it is noted
        // on standard error (never through the logger) and skipped.
        callbacks.ForEach([&](const std::shared_ptr<ILoggerCallback>& cb) {
            try {
                cb->OnReport(shared);
            } catch (...) {
                WriteConsoleLine(ConsoleStream::Error,
                                 "Logger report receiver failed and was skipped: " +
                                     Logger::FormatException(std::current_exception()));
            }
        });
    }

    // The returned pointer keeps this list alive for its caller even if AddOutput replaces it in
    // the meantime.
    std::shared_ptr<const std::vector<Logger::Output>> Outputs() {
        std::lock_guard lock(outputsLock);
        return outputs;
    }

    std::array<int, kLevelCount> maxEntryLengthByLogLevel{};
    const LogLevel contextThreshold = LogLevel::DEBUG;
    const LogLevel reportThreshold = LogLevel::ERROR;

    // Copy-on-write, so a Log call walks its outputs without a lock.
    std::mutex outputsLock;
    std::shared_ptr<const std::vector<Logger::Output>> outputs;

    containers::ModQueueList<std::shared_ptr<ILoggerCallback>> callbacks;

    std::mutex contextLock;
    containers::FixedLengthQueue<ContextEntry> contextQueue{Logger::CONTEXT_LENGTH};

    LogReporter reporter{[this] { Report(); }};
};

// Made on first use and never destroyed: timers and other threads may still
// log or report while the process exits.
LoggerState& State() {
    static LoggerState* const state = new LoggerState();
    return *state;
}

// An Error is asked first, so its Inner() decides even when that is null. A null result ends the
// chain.
std::exception_ptr InnerOf(const std::exception& e) {
    if (auto* own = dynamic_cast<const platform::errors::Error*>(&e)) return own->Inner();
    if (auto* nested = dynamic_cast<const std::nested_exception*>(&e)) return nested->nested_ptr();
    return nullptr;
}

void AppendOne(std::string& out, const std::exception& e) {
    out += '(';
    out += platform::errors::TypeNameOf(e);
    out += ") '";
    out += e.what();
    out += '\'';
}

// Appends the chain that starts at `e`, each one after the first behind " -> ".
void AppendChain(std::string& out, std::exception_ptr e) {
    for (bool first = true; e; first = false) {
        if (!first) out += " -> ";
        try {
            // Rethrowing is how an exception_ptr is opened to reach its type and text. Replacing
            // `e` inside the handler is fine, since the exception being handled stays alive until
            // the handler ends. A null `e` at the start appends nothing.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            AppendOne(out, ex);
            e = InnerOf(ex);
        } catch (...) {
            out += "(Exception) 'Unknown exception'";
            e = nullptr;
        }
    }
}

// With caller "Load" and description "map" the entry reads: Load caught exception (map): followed
// by the formatted chain. An empty description leaves out the parentheses.
void LogCaught(std::string_view caller, std::string_view description, LogLevel level, std::string_view formatted) {
    std::string text(caller);
    text += " caught exception";
    if (!description.empty()) {
        text += " (";
        text += description;
        text += ')';
    }
    text += ": ";
    text += formatted;
    Logger::Log(level, text);
}

}  // namespace

namespace {

struct ThreadFormatText {
    std::string text;
    bool inUse = false;
};
thread_local ThreadFormatText t_formatText;

// What a thread's formatting text may keep between entries.
constexpr std::size_t kKeptFormatCapacity = 16 * 1024;

}  // namespace

// The first buffer on a thread borrows the thread's text; one made while that is in use falls back
// to its own string, so nested formatting cannot overwrite the outer entry.
Logger::FormatBuffer::FormatBuffer() : text_(&own_), borrowed_(!t_formatText.inUse) {
    if (borrowed_) {
        t_formatText.inUse = true;
        text_ = &t_formatText.text;
    }
}

Logger::FormatBuffer::~FormatBuffer() {
    // A buffer that did not borrow must leave the flag alone, or it would release the text its
    // outer buffer is still using.
    if (!borrowed_) return;
    std::string& text = t_formatText.text;
    // clear() usually keeps the capacity, so one huge entry would hold its memory for the life of
    // the thread; swapping with an empty string gives it back.
    if (text.capacity() > kKeptFormatCapacity) {
        std::string().swap(text);
    } else {
        text.clear();
    }
    t_formatText.inUse = false;
}

ContextEntry::ContextEntry(std::string message, LogLevel level)
    : message(std::move(message)), level(level), timeStamp(platform::time::DateTime::UtcNow()) {}

std::string ContextEntry::ToString() const {
    std::string text = "[";
    platform::time::AppendLongTime(text, timeStamp);
    text += "] ";
    text += ToStringWithoutTimestamp();
    return text;
}

std::string ContextEntry::ToStringWithoutTimestamp() const {
    std::string text(Logger::StringLevel(level));
    text += ": ";
    text += message;
    return text;
}

void Logger::Log(LogLevel level, std::string_view message) {
    LoggerState& state = State();
    level = ClampLevel(level);
    const int max = state.maxEntryLengthByLogLevel[LevelIndex(level)];
    // A limit of zero or less silences the level before any output sees the entry.
    if (max <= 0) return;

    std::string truncated;
    // A UTF-8 text never has more UTF-16 units than bytes.
    if (message.size() > static_cast<std::size_t>(max)) {
        const std::size_t length = platform::text::Utf16Length(message);
        if (length > static_cast<std::size_t>(max)) {
            // With a limit of 10, a 13-letter ASCII message keeps its first 10 letters and gains
            // "... (truncated 3 chars)". The suffix comes on top of the limit.
            truncated = platform::text::Utf16Prefix(message, static_cast<std::size_t>(max));
            truncated += "... (truncated ";
            platform::text::AppendInteger(truncated, length - static_cast<std::size_t>(max));
            truncated += " chars)";
            // `message` now points into `truncated`, which is therefore declared outside this
            // block and lives until the outputs have run.
            message = truncated;
        }
    }

    const auto outputs = state.Outputs();
    // Outputs run on the calling thread in the order they were added, without outputsLock, so one
    // of them may call AddOutput; the new output sees later entries only. An exception from an
    // output skips the rest and reaches the caller.
    for (const Output& output : *outputs) output(message, level);
}

void Logger::LogException(const std::exception& e, std::string_view description, LogLevel logLevel,
                          std::string_view caller) {
    LogCaught(caller, description, logLevel, FormatException(e));
}

void Logger::LogException(const std::exception_ptr& e, std::string_view description, LogLevel logLevel,
                          std::string_view caller) {
    LogCaught(caller, description, logLevel, FormatException(e));
}

std::string Logger::FormatException(const std::exception& e) {
    std::string out;
    AppendOne(out, e);
    if (auto inner = InnerOf(e)) {
        // AppendChain puts no arrow before its first exception, so the one after the outer
        // exception is added here.
        out += " -> ";
        AppendChain(out, inner);
    }
    return out;
}

std::string Logger::FormatException(const std::exception_ptr& e) {
    std::string out;
    AppendChain(out, e);
    return out;
}

std::string_view Logger::StringLevel(LogLevel level) {
    switch (level) {
        case LogLevel::TRACE: return "Trace";
        case LogLevel::DEBUG: return "Debug";
        case LogLevel::INFORMATION: return "Info";
        case LogLevel::WARNING: return "Warning";
        case LogLevel::ERROR: return "Error";
        case LogLevel::CRITICAL: return "Critical";
    }
    // Reached for a value outside the named levels, which gives an empty name.
    return {};
}

void Logger::AddOutput(Output output) {
    LoggerState& state = State();
    std::lock_guard lock(state.outputsLock);
    // Copy and replacement happen under one lock, so two threads adding outputs cannot lose
    // either; Log calls already running finish on the old list.
    auto next = std::make_shared<std::vector<Output>>(*state.outputs);
    next->push_back(std::move(output));
    state.outputs = std::move(next);
}

void Logger::RegisterCallback(std::shared_ptr<ILoggerCallback> cb) {
    // Rejected here because Report() calls through each registered pointer without a null check.
    if (!cb) throw platform::errors::MakeArgumentNullError("cb");
    // One locked step: two threads registering one receiver leave it registered once.
    State().callbacks.AddIfAbsent(std::move(cb));
}

void Logger::DeregisterCallback(const std::shared_ptr<ILoggerCallback>& cb) { State().callbacks.Remove(cb); }

containers::FixedLengthQueue<ContextEntry> Logger::ContextQueue() {
    LoggerState& state = State();
    std::lock_guard lock(state.contextLock);
    // The copy is made while the lock is held, so the caller can walk it while other threads go on
    // logging.
    return state.contextQueue;
}

LogLevel Logger::ContextThreshold() { return State().contextThreshold; }
LogLevel Logger::ReportThreshold() { return State().reportThreshold; }

int Logger::MaxEntryLength(LogLevel level) {
    return State().maxEntryLengthByLogLevel[LevelIndex(ClampLevel(level))];
}

const std::shared_ptr<ContextLogger>& ContextLogger::Instance() {
    // Never destroyed: work still on a pool thread at exit may log.
    static const auto& instance = *new std::shared_ptr<ContextLogger>(std::make_shared<ContextLogger>());
    return instance;
}

void ContextLogger::OnReport(const ReportContext& context) {
    // Goes straight to the console, so a report adds no entry to the context that was just
    // emptied.
    WriteConsoleLine(ConsoleStream::Output,
                     platform::text::Format("Reporting current context ({0} entries)", context->size()));
}

}  // namespace common::logging
