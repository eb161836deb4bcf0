#pragma once
// The nodes of a timing tree. Internal to common/diagnostics: callers hold
// nodes only as opaque references inside handles.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "platform/time/time_span.h"

namespace common::diagnostics::detail {

enum class StopwatchState : std::int32_t { IDLE = 0, STARTED = 1, STOPPED = 2 };

// Every field but `kind` is guarded by the owning tree's mutex: concurrent
// branches append to the same lists while others read them.
struct Node {
    explicit Node(NodeKind k) noexcept : kind(k) {}
    Node(NodeKind k, std::string section_name, StopwatchState s, platform::time::TimeSpan time)
        : kind(k), name(std::move(section_name)), state(s), elapsed(time) {}

    bool IsFinished() const noexcept { return kind == NodeKind::Stopwatch && state == StopwatchState::STOPPED; }

    const NodeKind kind;
    // Weak: nodes own their children, so the upward link must not own.
    std::weak_ptr<Node> parent;
    std::vector<std::shared_ptr<Node>> children;

    // Stopwatch nodes only.
    std::string name;
    StopwatchState state = StopwatchState::IDLE;
    platform::time::TimeSpan elapsed;
    platform::time::TimeSpan started;  // the monotonic clock when started
};

}  // namespace common::diagnostics::detail
