/*
 * Logs a body's exception out of line, so the runner header needs no logger include.
 */
#include "client_data/runner/tracked_task.h"

#include "common/logging/logger.h"

namespace client_data::runner::detail {

void LogFailure(const std::exception_ptr& error) {
    common::logging::Logger::LogException(error, {}, common::logging::LogLevel::ERROR, "Run");
}

}  // namespace client_data::runner::detail
