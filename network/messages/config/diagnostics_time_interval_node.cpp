/*
 * Turns a stopwatch's timing tree into message nodes and back, by recursion over the children. The
 * way out keeps fractions and cuts the time to a limit; the way back rounds to whole milliseconds
 * and throws on a time beyond that limit. Sharing the limit is what lets a cut time be read back.
 */
#include "network/messages/config/diagnostics_time_interval_node.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/errors/errors.h"
#include "platform/time/time_span.h"

namespace Message::Services::Config {

namespace {

using common::diagnostics::StopwatchHierarchyDataNode;
using platform::time::TimeSpan;

// Whole milliseconds whose ticks fit a time span, either way.
constexpr std::int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::kTicksPerMillisecond;

// INT64_MAX ticks come to about 922337203685477.58 milliseconds, which would round up past the
// limit and make FromMilliseconds throw; hence the cut to 922337203685477.
double ToMilliseconds(TimeSpan elapsed) {
    const double ms = double(elapsed.Ticks()) * 0.0001;
    if (ms > double(kMaxMilliseconds)) return double(kMaxMilliseconds);
    if (ms < -double(kMaxMilliseconds)) return -double(kMaxMilliseconds);
    return ms;
}

TimeSpan FromMilliseconds(double ms) {
    // NaN has to be caught first: the range check below would also reject it, but as an overflow.
    if (std::isnan(ms)) {
        throw platform::errors::ArgumentError("The elapsed time is not a number.");
    }
    const double rounded = std::round(ms);  // halves away from zero
    // Infinities fail here too.
    if (!(rounded <= double(kMaxMilliseconds) && rounded >= -double(kMaxMilliseconds))) {
        throw platform::errors::OverflowError("The elapsed time is outside the range of a time span.");
    }
    // The cast comes after the range check because converting a double that does not fit the
    // integer is undefined. Within the limit the multiplication cannot overflow.
    return TimeSpan::FromTicks(std::int64_t(rounded) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

std::shared_ptr<DiagnosticsTimeIntervalNode> DiagnosticsTimeIntervalNode::FromStopwatchHierarchy(
    const StopwatchHierarchyDataNode& node) {
    auto result = std::make_shared<DiagnosticsTimeIntervalNode>();
    result->Name = node.Name();
    result->TimeElapsedMilliseconds = ToMilliseconds(node.TimeElapsed());
    const auto& children = node.Children();
    if (children && !children->empty()) {
        result->Children = std::make_shared<std::vector<std::shared_ptr<DiagnosticsTimeIntervalNode>>>();
        result->Children->reserve(children->size());
        for (const auto& child : *children) result->Children->push_back(FromStopwatchHierarchy(child));
    }
    return result;
}

StopwatchHierarchyDataNode DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(const DiagnosticsTimeIntervalNode& node) {
    auto children = std::make_shared<std::vector<StopwatchHierarchyDataNode>>();
    if (node.Children) {
        children->reserve(node.Children->size());
        // One empty slot in a client's report does not lose the whole tree.
        for (const auto& child : *node.Children) {
            if (child) children->push_back(ToStopwatchHierarchy(*child));
        }
    }
    // The children are converted before this node's own time, and a throw at any depth drops what
    // was built so far.
    return StopwatchHierarchyDataNode(node.Name, FromMilliseconds(node.TimeElapsedMilliseconds), std::move(children));
}

const ::common::reflection::ClassDesc& DiagnosticsTimeIntervalNode::Desc() {
    // Built on the first call and never deleted, so the reference stays valid while other statics
    // are destroyed.
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(
        ::common::reflection::ClassBuilder<DiagnosticsTimeIntervalNode>("DiagnosticsTimeIntervalNode")
            .DataContract()
            .Base<DiagnosticsTimeIntervalNodeBase>()
            .Build());
    return desc;
}

}  // namespace Message::Services::Config
