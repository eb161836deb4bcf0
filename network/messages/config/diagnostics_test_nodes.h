/*
 * Builds a message node in one call, so that tests can nest whole timing trees as a single
 * expression.
 */
#pragma once
// Diagnostics nodes built the way the config tests write them.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/messages/config/diagnostics_time_interval_node.h"

namespace Message::Services::Config::test_support {

// Leaving out children gives a null array, not an empty one; null entries in a given array are
// kept.
inline std::shared_ptr<DiagnosticsTimeIntervalNode> Node(
    std::optional<std::string> name, double ms,
    common::reflection::Array<std::shared_ptr<DiagnosticsTimeIntervalNode>> children = nullptr) {
    auto node = std::make_shared<DiagnosticsTimeIntervalNode>();
    node->Name = std::move(name);
    node->TimeElapsedMilliseconds = ms;
    node->Children = std::move(children);
    return node;
}

}  // namespace Message::Services::Config::test_support
