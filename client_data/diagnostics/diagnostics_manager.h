#pragma once
// Request stopwatches: every request body runs inside a stopwatch named after
// the request, and the registry keeps, per name, the slowest finished run with
// its timing tree (a placeholder until one has finished). Listeners hear of
// every newly recorded slowest run.
//
// Any thread may call every operation. The registry's lock is held only for
// its map work; listeners run after it is released, on the thread that ended
// the run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/diagnostics/stopwatch_hierarchy_data_node.h"

namespace client_data::diagnostics {

using common::diagnostics::StopwatchHierarchy;
using common::diagnostics::StopwatchHierarchyDataNode;
using common::diagnostics::StopwatchHierarchyHandle;

enum class DiagnosticsState : std::int32_t { DISABLED = 0, ENABLED_PASSIVE = 1, ENABLED_ACTIVE = 2 };

// What the diagnostics screen shows.
struct DiagnosticsStateDataContainer {
    DiagnosticsState State = DiagnosticsState::DISABLED;
    bool Capturing = false;

    friend bool operator==(const DiagnosticsStateDataContainer&, const DiagnosticsStateDataContainer&) = default;
};

// One running request stopwatch. Move-only, so one handle ends the run.
class [[nodiscard]] DiagnosticsHandle {
public:
    // Nothing to end.
    DiagnosticsHandle() noexcept = default;
    DiagnosticsHandle(std::shared_ptr<StopwatchHierarchy> stopwatchHierarchy, StopwatchHierarchyHandle handle) noexcept
        : stopwatchHierarchy_(std::move(stopwatchHierarchy)), handle_(std::move(handle)), open_(true) {}
    DiagnosticsHandle(DiagnosticsHandle&& other) noexcept
        : stopwatchHierarchy_(std::move(other.stopwatchHierarchy_)),
          handle_(std::move(other.handle_)),
          open_(std::exchange(other.open_, false)) {}
    DiagnosticsHandle& operator=(DiagnosticsHandle&&) = delete;
    DiagnosticsHandle(const DiagnosticsHandle&) = delete;
    DiagnosticsHandle& operator=(const DiagnosticsHandle&) = delete;
    // Disposes a handle still open; an error of that is logged, never thrown.
    ~DiagnosticsHandle();

    // Stops the request's stopwatch and, when its tree is enabled, records the
    // run (DiagnosticsManager::EndStopwatch). A listener's error reaches the
    // caller. Only the first call does anything.
    void Dispose();

    const std::shared_ptr<StopwatchHierarchy>& Hierarchy() const noexcept { return stopwatchHierarchy_; }

private:
    std::shared_ptr<StopwatchHierarchy> stopwatchHierarchy_;
    StopwatchHierarchyHandle handle_;
    bool open_ = false;
};

class DiagnosticsManager {
public:
    using Listener = std::function<void(const StopwatchHierarchyDataNode&)>;

    DiagnosticsManager() = delete;

    static constexpr std::string_view UNFINISHED_SUFFIX = " (unfinished)";

    // Adds a placeholder for a name without an entry (capturing or not), then
    // opens and starts a section named `name` in a fresh enabled tree that
    // becomes the calling flow's tree, or in the disabled default tree while
    // capture is off.
    static DiagnosticsHandle StartStopwatch(std::string_view name);
    // Records the tree's run under its name when it is at least as long as the
    // entry there, and then tells the listeners; true when recorded. False for
    // a missing tree, capture off, a zero time or an unnamed tree.
    static bool EndStopwatch(const std::shared_ptr<StopwatchHierarchy>& stopwatchHierarchy);
    // A copy of every entry, placeholders included, longest first; equal times
    // by name (ordinal).
    static std::vector<StopwatchHierarchyDataNode> GetStopwatches();

    // Setting the value it has does nothing; switching on empties the
    // registry first; switching off keeps the entries.
    static bool Capturing() noexcept;
    static void SetCapturing(bool capturing);

    // ENABLED_ACTIVE when either requests it, else ENABLED_PASSIVE when
    // either does, else DISABLED.
    static DiagnosticsState State() noexcept;
    static DiagnosticsState StateUser() noexcept;
    static void SetStateUser(DiagnosticsState state) noexcept;
    static DiagnosticsState StateGlobal() noexcept;
    static void SetStateGlobal(DiagnosticsState state) noexcept;
    static bool Enabled() noexcept { return State() != DiagnosticsState::DISABLED; }
    static bool Disabled() noexcept { return !Enabled(); }

    // One action per owner: adding under an owner replaces its action in its
    // place. Listeners are called in the order their owners were first added.
    static void AddListener(const void* owner, Listener listener);
    static void RemoveListener(const void* owner);
    // Calls every listener with the node; a listener's error ends the round
    // and reaches the caller.
    static void NotifyListeners(const StopwatchHierarchyDataNode& stopwatch);
};

}  // namespace client_data::diagnostics
