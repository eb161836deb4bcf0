/*
 * Holds one record of a timing summary, a name, an elapsed time and a shared array of child
 * records, and renders the tree as indented text. ToString starts a depth-first walk in AppendTo,
 * which passes one output string and one indentation string down through the recursion. Sorting
 * works on a copy, so printing leaves the records unchanged.
 */
#include "common/diagnostics/stopwatch_hierarchy_data_node.h"

#include <algorithm>

#include "platform/text/number_text.h"

namespace common::diagnostics {

using platform::time::TimeSpan;

StopwatchHierarchyDataNode::StopwatchHierarchyDataNode(std::optional<std::string> name, TimeSpan timeElapsed,
                                                       ChildArray children)
    : name_(std::move(name)), time_elapsed_(timeElapsed), children_(std::move(children)) {}

StopwatchHierarchyDataNode::ChildArray StopwatchHierarchyDataNode::ChildrenSorted() const {
    // An absent child array yields an empty one, so the result is never null.
    auto sorted = children_ ? std::make_shared<std::vector<StopwatchHierarchyDataNode>>(*children_)
                            : std::make_shared<std::vector<StopwatchHierarchyDataNode>>();
    // Longest first; the stable sort keeps children with equal times in their stored order.
    std::stable_sort(sorted->begin(), sorted->end(),
                     [](const auto& a, const auto& b) { return a.time_elapsed_ > b.time_elapsed_; });
    return sorted;
}

std::string StopwatchHierarchyDataNode::ToString(bool sorted, const CustomStringConversion& customStringConversion) const {
    std::string out;
    std::string offset;
    AppendTo(out, sorted, offset, customStringConversion);
    return out;
}

void StopwatchHierarchyDataNode::AppendTo(std::string& out, bool sorted, std::string& offset,
                                          const CustomStringConversion& custom) const {
    // A chain of single children that repeat their parent's name and time
    // prints as the innermost of them.
    const StopwatchHierarchyDataNode* node = this;
    while (node->children_ && node->children_->size() == 1) {
        const StopwatchHierarchyDataNode& only = node->children_->front();
        if (only.name_ != node->name_ || only.time_elapsed_ != node->time_elapsed_) break;
        node = &only;
    }

    out += offset;
    // The custom text replaces only name and time; the figure for time outside the children still
    // follows it.
    if (custom) {
        out += custom(*node);
    } else {
        out += node->name_ && !node->name_->empty() ? std::string_view(*node->name_) : TO_STRING_ROOT;
        out += TO_STRING_INDENT;
        platform::text::AppendInteger(out, node->time_elapsed_.RoundedMilliseconds());
    }
    if (!node->children_ || node->children_->empty()) return;

    // Subtracts before rounding, so printed figures may not add up: 2.6 ms with a 1.4 ms child
    // prints 3, (+1) and 1. Overlapping children can make it negative.
    TimeSpan outside = node->time_elapsed_;
    for (const StopwatchHierarchyDataNode& child : *node->children_) outside -= child.time_elapsed_;
    const std::int64_t outside_ms = outside.RoundedMilliseconds();
    out += TO_STRING_INDENT;
    out += outside_ms < 0 ? "(" : "(+";
    platform::text::AppendInteger(out, outside_ms);
    out += ')';

    const ChildArray order = sorted ? node->ChildrenSorted() : node->children_;
    offset += TO_STRING_INDENT;
    for (const StopwatchHierarchyDataNode& child : *order) {
        out += TO_STRING_NEWLINE;
        child.AppendTo(out, sorted, offset, custom);
    }
    // Siblings share this string, so each level must remove exactly what it added.
    offset.resize(offset.size() - TO_STRING_INDENT.size());
}

std::size_t StopwatchHierarchyDataNode::GetHashCode() const noexcept {
    std::size_t h = name_ ? std::hash<std::string>{}(*name_) : 0;
    h = h * 31 + std::hash<std::int64_t>{}(time_elapsed_.Ticks());
    // Hashes the array's address, so equal children in separate arrays generally give different
    // hashes.
    return h * 31 + std::hash<const void*>{}(children_.get());
}

}  // namespace common::diagnostics
