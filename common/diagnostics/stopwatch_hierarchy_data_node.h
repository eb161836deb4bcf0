#pragma once
// The immutable summary of a timing tree: what the client's diagnostics keep
// per request, compare, sort and print.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/time_span.h"

namespace common::diagnostics {

// One finished section and its finished subsections. A value: copies share
// their children array, which never changes, so records may be read from any
// thread.
class StopwatchHierarchyDataNode {
public:
    using ChildArray = std::shared_ptr<const std::vector<StopwatchHierarchyDataNode>>;
    // Makes the text of one line (name and time); the indentation and the
    // "(+...)" part stay.
    using CustomStringConversion = std::function<std::string(const StopwatchHierarchyDataNode&)>;

    static constexpr std::string_view TO_STRING_INDENT = "  ";
    static constexpr std::string_view TO_STRING_ROOT = "root";
    static constexpr std::string_view TO_STRING_NEWLINE = "\n";

    // ToString and ChildrenSorted read an absent `children` array as empty.
    StopwatchHierarchyDataNode(std::optional<std::string> name, platform::time::TimeSpan timeElapsed,
                               ChildArray children);

    const std::optional<std::string>& Name() const noexcept { return name_; }
    platform::time::TimeSpan TimeElapsed() const noexcept { return time_elapsed_; }
    const ChildArray& Children() const noexcept { return children_; }

    // A new array of the children, longest first (equal times keep their order).
    ChildArray ChildrenSorted() const;

    // Indented text, one line per section: "name  ms", and for a section with
    // subsections "  (+ms)" for the time spent outside them (written "(-ms)"
    // when the subsections add up to more). A record whose only child carries
    // its name and time prints that child instead. Milliseconds are rounded
    // halves to even; an absent or empty name prints as "root".
    std::string ToString() const { return ToString(false, nullptr); }
    std::string ToString(bool sorted, const CustomStringConversion& customStringConversion) const;

    // Equal names (absent equals absent), equal times and the same children
    // array: identity, not contents.
    friend bool operator==(const StopwatchHierarchyDataNode& a, const StopwatchHierarchyDataNode& b) noexcept {
        return a.name_ == b.name_ && a.time_elapsed_ == b.time_elapsed_ && a.children_ == b.children_;
    }
    std::size_t GetHashCode() const noexcept;

private:
    void AppendTo(std::string& out, bool sorted, std::string& offset, const CustomStringConversion& custom) const;

    std::optional<std::string> name_;
    platform::time::TimeSpan time_elapsed_;
    ChildArray children_;
};

}  // namespace common::diagnostics

template <>
struct std::hash<common::diagnostics::StopwatchHierarchyDataNode> {
    std::size_t operator()(const common::diagnostics::StopwatchHierarchyDataNode& node) const noexcept {
        return node.GetHashCode();
    }
};
