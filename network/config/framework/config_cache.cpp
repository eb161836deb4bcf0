/*
 * Supplies the helpers that ConfigCache needs but that do not depend on its request, response or
 * value type. A fetch opens its timing scope here and afterwards logs a failed status or a caught
 * exception, while a read of a held value asks RefreshDue whether to start a refresh. The
 * functions keep no state of their own and take no lock of the cache.
 */
#include "network/config/framework/config_cache.h"

#include <limits>
#include <string>

#include "common/logging/logger.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace network::config::framework::detail {

using common::diagnostics::StopwatchHierarchy;
using common::logging::Logger;
using common::logging::LogLevel;

common::diagnostics::StopwatchHierarchyHandleDisposable OpenFetchScope(std::string_view cacheName) {
    const std::shared_ptr<StopwatchHierarchy> tree = StopwatchHierarchy::Current();
    if (!tree->Enabled()) return tree->NewDisposable({});
    std::string name = "ConfigCacheGetGlobalCached";
    name += cacheName;
    return tree->NewDisposable(name);
}

void LogFetchFailure(std::string_view cacheName, const RequestStatus& status) {
    Logger::LogError("Failed to get config cache for {0}: {1}", cacheName, status.ToString());
}

void LogCaught(const std::exception_ptr& error, std::string_view cacheName, std::string_view where) {
    Logger::LogException(error, platform::text::Format("{0} of config cache {1}", where, cacheName), LogLevel::ERROR,
                         "ConfigCache");
}

void ThrowNoUpdateMethod() {
    throw platform::errors::InvalidOperationError("Cannot apply update: no update method has been set");
}

bool RefreshDue(platform::time::TimeSpan fetchedAt, std::int32_t intervalMinutes) {
    if (intervalMinutes == std::numeric_limits<std::int32_t>::max()) return false;
    // The division drops the started minute: with an interval of 5, a value held for 4 min 59 s
    // counts as 4 and is not due, and at 5 min it is. An interval of 0 is due on every read.
    const std::int64_t minutes = (Now() - fetchedAt).Ticks() / platform::time::TimeSpan::kTicksPerMinute;
    return minutes >= intervalMinutes;
}

}  // namespace network::config::framework::detail
