#pragma once
// Timing trees: how long the nested sections of one logical operation took.
//
// Every asynchronous flow has its own current tree (Current) and, within it,
// its own current node, both flow-local values: a section opened in a flow
// becomes a child of that flow's current node and, until it is stopped, the
// current node of that flow and of the flows it starts. Concurrent branches
// therefore hang their sections under the node that was current when they
// began. A flow records only when it has an enabled tree of its own (Setup);
// the process-wide default tree is disabled, and every operation on it, or
// inside an ignored section, returns an empty handle or does nothing without
// allocating or reading the clock.
//
// Sections time with CurrentClock().Monotonic(). One mutex per tree guards its
// node lists and node fields; it is held only for that list work.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/diagnostics/stopwatch_hierarchy_data_node.h"
#include "platform/async/cancellation.h"
#include "platform/async/run.h"
#include "platform/async/task.h"
#include "platform/time/time_span.h"

namespace common::diagnostics {

class StopwatchHierarchy;

namespace detail {

struct Node;

enum class NodeKind : std::uint8_t {
    Root,       // a plain node without a stopwatch
    Stopwatch,  // a named section
    Parallel,   // an open parallel section; its children are the branches
    Ignore,     // an ignored section; never listed among its parent's children
};

// A tree and one of its nodes; empty when either is absent, and then every
// operation does nothing.
class HandleBase {
public:
    HandleBase() noexcept = default;
    bool IsEmpty() const noexcept { return stopwatch_hierarchy_ == nullptr || handle_ == nullptr; }

protected:
    friend class common::diagnostics::StopwatchHierarchy;
    HandleBase(std::shared_ptr<StopwatchHierarchy> tree, std::shared_ptr<Node> node) noexcept
        : stopwatch_hierarchy_(std::move(tree)), handle_(std::move(node)) {}

    std::shared_ptr<StopwatchHierarchy> stopwatch_hierarchy_;
    std::shared_ptr<Node> handle_;
};

// Holds a section for a scope and closes it (Close) on every path out of it.
// Dispose closes it early (again on a second call, where a stopwatch section
// reports that it is not running); the destructor then does nothing, and it
// never throws. Move-only, so only one guard closes a section.
template <class H, void (H::*Close)() const>
class [[nodiscard]] SectionGuard {
public:
    SectionGuard() noexcept = default;
    explicit SectionGuard(H handle) noexcept : handle_(std::move(handle)) {}
    SectionGuard(SectionGuard&& other) noexcept
        : handle_(std::exchange(other.handle_, H())), disposed_(std::exchange(other.disposed_, true)) {}
    SectionGuard(const SectionGuard&) = delete;
    SectionGuard& operator=(const SectionGuard&) = delete;
    SectionGuard& operator=(SectionGuard&&) = delete;
    ~SectionGuard() {
        if (disposed_) return;
        try {
            (handle_.*Close)();
        } catch (...) {
            // A section closed twice is misuse, reported by an explicit
            // Dispose; a destructor must not throw.
        }
    }

    // Closes the section now; errors of the close (see H) reach the caller.
    void Dispose() {
        disposed_ = true;
        (handle_.*Close)();
    }
    const H& Handle() const noexcept { return handle_; }

protected:
    H handle_;
    bool disposed_ = false;
};

}  // namespace detail

// A stopwatch section opened by New: Start before the work, Stop after it.
class StopwatchHierarchyHandle : public detail::HandleBase {
public:
    using HandleBase::HandleBase;
    // InvalidOperationError "Cannot start a StopwatchHierarchyHandle again once
    // it has been started or stopped" unless the section is new.
    void Start() const;
    // InvalidOperationError "Cannot stop a StopwatchHierarchyHandle that is not
    // running" unless the section is running.
    void Stop() const;
};

// A parallel section: End it after all of its branches have completed.
class StopwatchHierarchyHandleParallel : public detail::HandleBase {
public:
    using HandleBase::HandleBase;
    void End() const;
};

// An ignored section: End it after its work has completed.
class StopwatchHierarchyHandleIgnore : public detail::HandleBase {
public:
    using HandleBase::HandleBase;
    void End() const;
};

// A running stopwatch section for a scope: constructing it starts the
// section, the end of the scope (or Dispose) stops it.
class [[nodiscard]] StopwatchHierarchyHandleDisposable
    : public detail::SectionGuard<StopwatchHierarchyHandle, &StopwatchHierarchyHandle::Stop> {
public:
    StopwatchHierarchyHandleDisposable() noexcept = default;
    explicit StopwatchHierarchyHandleDisposable(StopwatchHierarchyHandle handle) : SectionGuard(std::move(handle)) {
        disposed_ = true;  // a section this guard could not start is not its own to stop
        handle_.Start();
        disposed_ = false;
    }
};

// A parallel or ignored section for a scope.
using StopwatchHierarchyHandleParallelDisposable =
    detail::SectionGuard<StopwatchHierarchyHandleParallel, &StopwatchHierarchyHandleParallel::End>;
using StopwatchHierarchyHandleIgnoreDisposable =
    detail::SectionGuard<StopwatchHierarchyHandleIgnore, &StopwatchHierarchyHandleIgnore::End>;

// A tree of named stopwatch sections. Trees are made only by Setup (and once,
// disabled, as the default tree) and held by shared reference: by the flows
// that use them, by handles and by callers.
class StopwatchHierarchy : public std::enable_shared_from_this<StopwatchHierarchy> {
    struct PrivateTag {};

public:
    static constexpr std::string_view DEFAULT_NODE_NAME = "Unnamed";
    static constexpr std::string_view MULTI_NODE_NAME_SUFFIX = "+";
    static constexpr std::string_view MULTI_NODE_NAME_SUFFIX_FINAL = "~";
    static constexpr std::int32_t MULTI_NODE_NAME_SUFFIX_MAX_LEN = 6;

    // The compact text form: "Load!12:Read!3;,Save!7".
    static constexpr char SERIALIZE_CHAR_TIME_SEPARATOR = '!';
    static constexpr char SERIALIZE_CHAR_CHILDREN_START = ':';
    static constexpr char SERIALIZE_CHAR_CHILDREN_SEPARATOR = ',';
    static constexpr char SERIALIZE_CHAR_CHILDREN_END = ';';
    static constexpr char SERIALIZE_CHAR_NULL = '\0';
    // How deep Deserialize nests sections; deeper input ends the reading, as
    // any malformed input does.
    static constexpr int DESERIALIZE_MAX_DEPTH = 64;

    StopwatchHierarchy(PrivateTag, bool enabled);
    ~StopwatchHierarchy();
    StopwatchHierarchy(const StopwatchHierarchy&) = delete;
    StopwatchHierarchy& operator=(const StopwatchHierarchy&) = delete;

    // The calling flow's current tree; the default tree when it has none.
    static std::shared_ptr<StopwatchHierarchy> Current();
    // false: the default tree, and nothing changes (a flow keeps its tree).
    // true: a new enabled tree, made the calling flow's current tree.
    static std::shared_ptr<StopwatchHierarchy> Setup(bool enabled);

    bool Enabled() const noexcept { return state_ != nullptr; }
    // Enabled, and the root has a child of any kind, finished or not.
    bool HasContent() const;
    // The sum over the finished top-level sections; zero when disabled.
    platform::time::TimeSpan TotalTimeElapsed() const;
    // The first finished top-level section with a non-empty name.
    std::optional<std::string> Name() const;

    // Opens a section under the calling flow's current node and makes it
    // current; the stopwatch is not running yet. An absent, empty or blank
    // name becomes "Unnamed"; other names are trimmed.
    StopwatchHierarchyHandle New(std::string_view name) {
        return Open<StopwatchHierarchyHandle>(detail::NodeKind::Stopwatch, name);
    }
    // New, with the stopwatch started at once.
    StopwatchHierarchyHandleDisposable NewDisposable(std::string_view name) {
        return StopwatchHierarchyHandleDisposable(New(name));
    }
    // Opens a parallel section: the flows started while it is current are
    // its branches. Ending it puts the longest finished branch in its place,
    // named with a "+" per further finished branch (at most six, then "~").
    // A section without finished branches is removed.
    StopwatchHierarchyHandleParallel Parallel() { return Open<StopwatchHierarchyHandleParallel>(detail::NodeKind::Parallel); }
    StopwatchHierarchyHandleParallelDisposable ParallelDisposable() {
        return StopwatchHierarchyHandleParallelDisposable(Parallel());
    }
    // Opens an ignored section: nothing opened in it, in this flow or in the
    // flows it starts, reaches the tree.
    StopwatchHierarchyHandleIgnore Ignore() { return Open<StopwatchHierarchyHandleIgnore>(detail::NodeKind::Ignore); }
    StopwatchHierarchyHandleIgnoreDisposable IgnoreDisposable() {
        return StopwatchHierarchyHandleIgnoreDisposable(Ignore());
    }

    // What the handles call; nodes of another kind, and absent ones, are left alone.
    void StartStopwatch(const std::shared_ptr<detail::Node>& node);
    void StopStopwatch(const std::shared_ptr<detail::Node>& node);
    void EndParallel(const std::shared_ptr<detail::Node>& node);
    void EndIgnore(const std::shared_ptr<detail::Node>& node);

    // The compact text of the finished sections (empty when disabled): names
    // unchanged, times in whole milliseconds rounded halves to even.
    std::string Serialize() const;
    // Reads a compact text and appends its sections, finished, under the
    // calling flow's current node; nothing when disabled or ignored. Never
    // fails: malformed text ends the reading, keeping what was read.
    void Deserialize(std::string_view s);
    // The summary of the finished sections, under a root record with `name`
    // and TotalTimeElapsed.
    StopwatchHierarchyDataNode Summarize(std::optional<std::string> name) const;

    // Runs work on the default pool inside an ignored section of the caller's
    // current tree, so that nothing it opens reaches that tree. `fn` is an
    // action or returns a Task, whose outcome the returned task takes, errors
    // included. A token cancelled before the work begins cancels the returned
    // task without running `fn`; later it has no effect.
    template <class F>
        requires std::invocable<F&>
    static auto RunTaskIgnore(F fn, platform::async::CancellationToken token = {});
    // Waits for a task the caller already started (in the caller's flow, so
    // its own sections are recorded) inside an ignored section.
    template <class T>
    static platform::async::Task<T> RunTaskIgnore(platform::async::Task<T> task);

private:
    struct State;
    class Reader;

    template <class R>
    struct WorkResult;
    template <class U>
    struct WorkResult<platform::async::Task<U>> {
        using type = U;
        static constexpr bool kIsTask = true;
    };
    template <class R>
        requires std::is_void_v<R>
    struct WorkResult<R> {
        using type = void;
        static constexpr bool kIsTask = false;
    };

    template <class R, class F>
    static platform::async::Task<R> RunIgnored(F fn);

    static const std::shared_ptr<StopwatchHierarchy>& DefaultInstance();
    // Disabled trees answer inline, so that recording off costs next to nothing.
    template <class H>
    H Open(detail::NodeKind kind, std::string_view name = {}) {
        if (!state_) return H();
        std::shared_ptr<detail::Node> node = OpenNode(kind, name);
        if (!node) return H();
        return H(shared_from_this(), std::move(node));
    }
    // Adds a node of `kind` under the calling flow's current node and makes it
    // current; null when the flow may not record.
    std::shared_ptr<detail::Node> OpenNode(detail::NodeKind kind, std::string_view name);
    // The calling flow's current node of this tree, when it may record there.
    std::shared_ptr<detail::Node> RecordingNode() const;
    void SetCurrent(std::shared_ptr<detail::Node> node);
    void Append(const std::shared_ptr<detail::Node>& parent, const std::shared_ptr<detail::Node>& child);
    static std::string ProcessStopwatchName(std::string_view name);

    std::unique_ptr<State> state_;  // absent in a disabled tree
};

inline void StopwatchHierarchyHandle::Start() const {
    if (!IsEmpty()) stopwatch_hierarchy_->StartStopwatch(handle_);
}
inline void StopwatchHierarchyHandle::Stop() const {
    if (!IsEmpty()) stopwatch_hierarchy_->StopStopwatch(handle_);
}
inline void StopwatchHierarchyHandleParallel::End() const {
    if (!IsEmpty()) stopwatch_hierarchy_->EndParallel(handle_);
}
inline void StopwatchHierarchyHandleIgnore::End() const {
    if (!IsEmpty()) stopwatch_hierarchy_->EndIgnore(handle_);
}

template <class R, class F>
platform::async::Task<R> StopwatchHierarchy::RunIgnored(F fn) {
    StopwatchHierarchyHandleIgnoreDisposable ignore = Current()->IgnoreDisposable();
    if constexpr (!WorkResult<std::invoke_result_t<F&>>::kIsTask) {
        fn();
        co_return;
    } else if constexpr (std::is_void_v<R>) {
        co_await fn();
        co_return;
    } else {
        co_return co_await fn();
    }
}

template <class F>
    requires std::invocable<F&>
auto StopwatchHierarchy::RunTaskIgnore(F fn, platform::async::CancellationToken token) {
    using R = typename WorkResult<std::invoke_result_t<F&>>::type;
    return platform::async::Run([fn = std::move(fn)]() mutable { return RunIgnored<R>(std::move(fn)); },
                                std::move(token));
}

template <class T>
platform::async::Task<T> StopwatchHierarchy::RunTaskIgnore(platform::async::Task<T> task) {
    return RunTaskIgnore([task = std::move(task)] { return task; });
}

}  // namespace common::diagnostics
