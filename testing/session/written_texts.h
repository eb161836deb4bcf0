#pragma once
// Everything the process has written where a secret must never go: the
// captured log lines, the logger's context entries, the messages of the
// context reports a capture received, and every name in the request
// diagnostics. Users link client_data_diagnostics, common_logging and
// testing_logging.

#include <string>
#include <vector>

#include "client_data/diagnostics/diagnostics_manager.h"
#include "common/logging/logger.h"
#include "testing/logging/log_capture.h"

namespace test_kit::session {

namespace detail {
inline void AddStopwatchNames(const common::diagnostics::StopwatchHierarchyDataNode& node,
                              std::vector<std::string>& names) {
    names.push_back(node.Name().value_or(""));
    if (node.Children()) {
        for (const auto& child : *node.Children()) AddStopwatchNames(child, names);
    }
}
}  // namespace detail

inline std::vector<std::string> WrittenTexts(const logging::ReportCapture& reports) {
    std::vector<std::string> seen = logging::LogCapture::Instance().All();
    for (const auto& entry : common::logging::Logger::ContextQueue().ToArray()) seen.push_back(entry.message);
    for (std::string& message : reports.Messages()) seen.push_back(std::move(message));
    for (const auto& node : ::client_data::diagnostics::DiagnosticsManager::GetStopwatches()) {
        detail::AddStopwatchNames(node, seen);
    }
    return seen;
}

}  // namespace test_kit::session
