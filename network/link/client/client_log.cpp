/*
 * Adapts the packet link's log callback to the process's logger; the returned closure owns its
 * prefix, so it stays usable after the caller's string is gone.
 */
#include "network/link/client/client_log.h"

#include "common/logging/logger.h"

namespace network::link::client {

packet::LogMessage ClientLogFunction(std::string prefix) {
    return [prefix = std::move(prefix)](packet::LogType type, std::string_view message) {
        using common::logging::LogLevel;
        const LogLevel level = type == packet::LogType::ERROR   ? LogLevel::ERROR
                               : type == packet::LogType::DEBUG ? LogLevel::DEBUG
                                                                : LogLevel::INFORMATION;
        std::string line;
        // The 3 is the length of " - ", so the appends below fit without growing the line.
        line.reserve(prefix.size() + 3 + message.size());
        line.append(prefix).append(" - ").append(message);
        common::logging::Logger::Log(level, line);
    };
}

}  // namespace network::link::client
