// Reads any text as the compact timing text a service sends back; reading
// never fails. What reads is written, and that text reads again to the same
// tree (times above the largest writable one, 2147483647 ms, read back as
// that one) and writes back unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "platform/async/flow_local.h"

namespace {

using common::diagnostics::StopwatchHierarchy;
using common::diagnostics::StopwatchHierarchyDataNode;

using platform::time::TimeSpan;

// What the text form keeps of a time.
TimeSpan Written(TimeSpan time) {
    return std::min(time, TimeSpan(std::int64_t{std::numeric_limits<std::int32_t>::max()} * TimeSpan::kTicksPerMillisecond));
}

// `b` is `a` as written and read again.
bool SameTree(const StopwatchHierarchyDataNode& a, const StopwatchHierarchyDataNode& b, bool root) {
    if (a.Name() != b.Name()) return false;
    // The root's time is the sum over the sections; a section's own time is written.
    if (!root && Written(a.TimeElapsed()) != b.TimeElapsed()) return false;
    const std::size_t count = a.Children() ? a.Children()->size() : 0;
    if (count != (b.Children() ? b.Children()->size() : 0)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!SameTree((*a.Children())[i], (*b.Children())[i], false)) return false;
    }
    return true;
}

// A fresh enabled tree in a flow of its own, with `text` read into it.
std::shared_ptr<StopwatchHierarchy> Read(std::string_view text) {
    const platform::async::FlowContextScope flow{platform::async::FlowContext()};
    std::shared_ptr<StopwatchHierarchy> tree = StopwatchHierarchy::Setup(true);
    tree->Deserialize(text);
    return tree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<StopwatchHierarchy> first = Read(text);
    const std::string written = first->Serialize();
    const std::shared_ptr<StopwatchHierarchy> again = Read(written);
    if (again->Serialize() != written) std::abort();
    if (!SameTree(first->Summarize("root"), again->Summarize("root"), true)) std::abort();
    (void)first->Summarize(std::nullopt).ToString();
    return 0;
}
