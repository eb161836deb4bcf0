#pragma once
// The developer log: every entry of the common logger as a one-line text
// with its level in front, optionally with colour tags, raised as one of four
// data-layer events by level. The events queue their deliveries, which reach
// the subscribers on the main thread with the data layer's queued events.
//
// It forwards what the logger writes and adds nothing of its own.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/events/subscribable_event.h"
#include "common/logging/logger.h"

namespace client_data::debug {

using common::logging::LogLevel;

class DebugLog {
public:
    using LogEvent = events::SubscribableEvent<std::string>;
    using SubCategories = std::vector<std::optional<std::string>>;

    DebugLog() = delete;

    // The four events, made on first use (queued, triggered automatically);
    // any thread may read them, and a replacement receives the later lines.
    static std::shared_ptr<LogEvent> LogInfoEvent();
    static std::shared_ptr<LogEvent> LogDebugEvent();
    static std::shared_ptr<LogEvent> LogWarningEvent();
    static std::shared_ptr<LogEvent> LogErrorEvent();
    static void SetLogInfoEvent(std::shared_ptr<LogEvent> event);
    static void SetLogDebugEvent(std::shared_ptr<LogEvent> event);
    static void SetLogWarningEvent(std::shared_ptr<LogEvent> event);
    static void SetLogErrorEvent(std::shared_ptr<LogEvent> event);

    // Adds Log as an output of the common logger. Called once.
    static void Setup();

    // Raises the line on the level's event: TRACE and INFORMATION on the
    // information event, DEBUG, WARNING, ERROR and CRITICAL on their own (the
    // last two on the error event). Any other level is dropped.
    static void Log(std::string_view value, LogLevel logLevel);
    static void Log(std::string_view value, LogLevel logLevel, const SubCategories& subCategories);

    // "[Level]", then "[sub-category]" for each one neither absent nor empty,
    // then one space and the value; with rich text the level and each
    // sub-category are wrapped in their colour tags.
    static std::string FormatLogString(std::string_view value, LogLevel logType, const SubCategories& subCategories);
    static std::string_view RichTextColor(LogLevel logType);
    static void RichTextEnabled(bool enabled);
};

}  // namespace client_data::debug
