#pragma once
// One node of a timing tree in the form the diagnostics reports carry, with
// the conversions from and to the stopwatch's own tree.

#include <memory>

#include "common/diagnostics/stopwatch_hierarchy_data_node.h"
#include "network/messages/config/config_service.h"

namespace Message::Services::Config {

class DiagnosticsTimeIntervalNode : public DiagnosticsTimeIntervalNodeBase {
public:
    // The node and its whole subtree; times in milliseconds with their
    // fractions, limited to what a time span holds in whole milliseconds. A
    // childless node gets no Children.
    static std::shared_ptr<DiagnosticsTimeIntervalNode> FromStopwatchHierarchy(
        const common::diagnostics::StopwatchHierarchyDataNode& node);

    // The node and its whole subtree; each time rounded half away from zero
    // to whole milliseconds. Absent children are skipped; a childless node
    // gets an empty children array. A time that is not a number raises
    // ArgumentError, one outside the range OverflowError, and no tree is
    // returned.
    static common::diagnostics::StopwatchHierarchyDataNode ToStopwatchHierarchy(
        const DiagnosticsTimeIntervalNode& node);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Config
