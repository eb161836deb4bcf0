#pragma once
// The one process-wide logger. Every entry is cut to its level's maximum
// length, handed to every output in registration order and kept in a short
// context of recent entries (the first output). An entry at ERROR or above
// switches to error mode: the context grows from 20 to 100 entries and a
// report is due 5 seconds after the latest such entry, or at once when the
// context reaches 100 entries. A report hands the context, oldest first, to
// every registered receiver and starts a fresh context of 20.
//
// Any thread may log. Reports due by time run on the timer queue's
// executor; the one triggered by the hundredth entry runs inside that Log
// call. No logger lock is held while outputs or receivers run.

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/containers/fixed_length_queue.h"
#include "platform/text/format.h"
#include "platform/time/date_time.h"

namespace common::logging {

enum class LogLevel : std::int32_t { TRACE = 0, DEBUG = 1, INFORMATION = 2, WARNING = 3, ERROR = 4, CRITICAL = 5 };

// One remembered entry: its text after truncation, its level and the UTC time
// it was made.
struct ContextEntry {
    ContextEntry(std::string message, LogLevel level);

    std::string message;
    LogLevel level;
    platform::time::DateTime timeStamp;

    // "[HH:mm:ss] <level name>: <message>".
    std::string ToString() const;
    // "<level name>: <message>".
    std::string ToStringWithoutTimestamp() const;
};

// The context handed to the receivers of one report, oldest first; every
// receiver of that report gets the same array and may keep it.
using ReportContext = std::shared_ptr<const std::vector<ContextEntry>>;

// A report receiver.
class ILoggerCallback {
public:
    virtual ~ILoggerCallback() = default;
    virtual void OnReport(const ReportContext& context) = 0;
};

class Logger {
public:
    using LogLevel = common::logging::LogLevel;
    using ContextEntry = common::logging::ContextEntry;
    // An output receives every entry that survives truncation, on the
    // logging thread.
    using Output = std::function<void(std::string_view text, LogLevel level)>;

    static constexpr int DEFAULT_MAX_ENTRY_LENGTH = 5000;
    static constexpr int CONTEXT_LENGTH = 20;
    static constexpr int CONTEXT_LENGTH_DURING_ERROR = 100;
    static constexpr int REPORT_DELAY_SECONDS = 5;
    static constexpr std::string_view LOG_CONTENT_DISABLED_MESSAGE = "[Log content is disabled]";

    // Logs one entry. A level outside the six is taken as the nearest one.
    // An exception of an output reaches the caller; later outputs miss the entry.
    static void Log(LogLevel level, std::string_view message);

    static void LogDebug(std::string_view message) { Log(LogLevel::DEBUG, message); }
    static void LogInfo(std::string_view message) { Log(LogLevel::INFORMATION, message); }
    static void LogWarning(std::string_view message) { Log(LogLevel::WARNING, message); }
    static void LogError(std::string_view message) { Log(LogLevel::ERROR, message); }

    // Composite formatting first ("{0}", "{1}", ...), then Log.
    template <class A0, class... A>
    static void LogDebug(std::string_view format, const A0& arg0, const A&... args) {
        LogFormatted(LogLevel::DEBUG, format, arg0, args...);
    }
    template <class A0, class... A>
    static void LogInfo(std::string_view format, const A0& arg0, const A&... args) {
        LogFormatted(LogLevel::INFORMATION, format, arg0, args...);
    }
    template <class A0, class... A>
    static void LogWarning(std::string_view format, const A0& arg0, const A&... args) {
        LogFormatted(LogLevel::WARNING, format, arg0, args...);
    }
    template <class A0, class... A>
    static void LogError(std::string_view format, const A0& arg0, const A&... args) {
        LogFormatted(LogLevel::ERROR, format, arg0, args...);
    }

    // Logs "<caller> caught exception[ (<description>)]: <FormatException(e)>";
    // an empty description is left out.
    static void LogException(const std::exception& e, std::string_view description = {},
                             LogLevel logLevel = LogLevel::ERROR, std::string_view caller = {});
    static void LogException(const std::exception_ptr& e, std::string_view description = {},
                             LogLevel logLevel = LogLevel::ERROR, std::string_view caller = {});

    // "(<type>) '<message>'" for the exception and each inner one in turn,
    // joined by " -> "; empty for no exception. Inner exceptions are those of
    // platform::errors::Error and std::nested_exception. C++ exceptions carry
    // no stack trace, so none is appended.
    static std::string FormatException(const std::exception& e);
    static std::string FormatException(const std::exception_ptr& e);

    // The content, or "[Log content is disabled]"; the producer form builds
    // the text only when enabled.
    static std::string GetLogContentIfEnabled(std::string logContent, bool enabled) {
        return enabled ? std::move(logContent) : std::string(LOG_CONTENT_DISABLED_MESSAGE);
    }
    template <class F>
        requires std::invocable<F&> && std::convertible_to<std::invoke_result_t<F&>, std::string>
    static std::string GetLogContentIfEnabled(F&& getLogContent, bool enabled) {
        return enabled ? std::string(getLogContent()) : std::string(LOG_CONTENT_DISABLED_MESSAGE);
    }

    // "Trace", "Debug", "Info", "Warning", "Error", "Critical"; empty for any other value.
    static std::string_view StringLevel(LogLevel level);

    // Appends an output; outputs are never removed.
    static void AddOutput(Output output);
    // Adds a report receiver unless it is already registered (one atomic
    // step, safe from several threads) / removes it.
    static void RegisterCallback(std::shared_ptr<ILoggerCallback> cb);
    static void DeregisterCallback(const std::shared_ptr<ILoggerCallback>& cb);

    // A snapshot of the context queue (entries oldest first, current
    // maximum), copied under the context lock: deliberately a copy, so a
    // reader never holds the lock nor sees entries change under it; later
    // log calls do not reach it.
    static containers::FixedLengthQueue<ContextEntry> ContextQueue();

    // Lowest level that enters the context (DEBUG) / that starts error mode
    // and schedules a report (ERROR).
    static LogLevel ContextThreshold();
    static LogLevel ReportThreshold();
    // Maximum entry length of a level in UTF-16 units (5000 for each); 0
    // would switch the level off. A value outside the six reads as the nearest.
    static int MaxEntryLength(LogLevel level);
private:
    // The calling thread's text for one formatted entry, kept from entry to
    // entry so that formatting allocates nothing once it has grown; an entry
    // formatted while another one is (an output or an argument that logs)
    // gets a text of its own.
    class FormatBuffer {
    public:
        FormatBuffer();
        ~FormatBuffer();
        FormatBuffer(const FormatBuffer&) = delete;
        FormatBuffer& operator=(const FormatBuffer&) = delete;
        std::string& Text() noexcept { return *text_; }

    private:
        std::string own_;
        std::string* text_;
        bool borrowed_;
    };

    template <class A0, class... A>
    static void LogFormatted(LogLevel level, std::string_view format, const A0& arg0, const A&... args) {
        FormatBuffer buffer;
        platform::text::FormatTo(buffer.Text(), format, arg0, args...);
        Log(level, buffer.Text());
    }
};

// A receiver that writes "Reporting current context (<n> entries)" to
// standard output.
class ContextLogger final : public ILoggerCallback {
public:
    static const std::shared_ptr<ContextLogger>& Instance();
    void OnReport(const ReportContext& context) override;
};

// The file log of this build: no file, no output.
struct FileLogger {
    static std::string GetTempPath() { return {}; }
    static void Log(std::string_view) {}
};

}  // namespace common::logging
