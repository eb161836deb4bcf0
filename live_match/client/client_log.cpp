/*
 * Turns a prefix into a callback that picks a level for each message, joins the two texts into one
 * line and hands it to the logger.
 */
#include "live_match/client/client_log.h"

#include "common/logging/logger.h"

namespace live_match::client {

packet::LogMessage ClientLogFunction(std::string prefix) {
    // The callback owns the prefix, so it may outlive the caller.
    return [prefix = std::move(prefix)](packet::LogType type, std::string_view message) {
        using common::logging::LogLevel;
        const LogLevel level = type == packet::LogType::ERROR   ? LogLevel::ERROR
                               : type == packet::LogType::DEBUG ? LogLevel::DEBUG
                                                                : LogLevel::INFORMATION;
        std::string line;
        // The 3 is the length of " - ".
        line.reserve(prefix.size() + 3 + message.size());
        line.append(prefix).append(" - ").append(message);
        common::logging::Logger::Log(level, line);
    };
}

}  // namespace live_match::client
