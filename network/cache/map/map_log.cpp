/*
 * Turns two map failures, a null key and an entry that could not be created, into log text and
 * hands it to the shared logger.
 */
#include <string>

#include "common/logging/logger.h"
#include "network/cache/map/dynamic_data_map.h"
#include "platform/text/format.h"

namespace network::cache::map::detail {

void LogNullKey() {
    // No call-stack text is available in C++; the line keeps its place.
    common::logging::Logger::LogError("DynamicDataMap got null key, stacktrace:\n{0}", std::string());
}

void LogCreationFailure(const std::exception_ptr& error, std::string_view entryType,
                        const std::vector<std::string>& argumentTexts) {
    std::string joined;
    for (std::size_t i = 0; i < argumentTexts.size(); ++i) {
        // The separator goes before each text but the first: "a" and "b" give two lines with no
        // trailing break, and an empty list adds nothing after the colon.
        if (i > 0) joined += '\n';
        joined += argumentTexts[i];
    }
    common::logging::Logger::LogException(
        error,
        platform::text::Format("Creating DynamicData of type {0} with {1} arguments: {2}", entryType,
                               argumentTexts.size(), joined),
        common::logging::LogLevel::ERROR, "DynamicDataMapInternal::DynamicDataMapInternal");
}

}  // namespace network::cache::map::detail
