#pragma once
// Values local to an asynchronous flow.
//
// A flow is the code that runs synchronously from a starting point plus the
// continuations of everything it awaits. Its values live in an immutable,
// shared snapshot that the thread running the flow points at; a write makes a
// new snapshot (copy on write), so a read is a thread-local load and a short
// scan. The facility moves snapshots along with the flow:
//   - a Task coroutine starts with its caller's values, reinstalls its own on
//     every resume and puts the outer ones back when it suspends or ends, so
//     its writes are never seen by its caller;
//   - Run, Delay and timers capture the values at scheduling time;
//   - plain (not asynchronous) functions share their caller's flow, so their
//     writes are seen by the caller's later code, across awaits and threads.

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform::async {

namespace detail {

// One immutable snapshot of flow-local values, reference counted.
class FlowValues {
public:
    struct Entry {
        std::uint64_t slot;
        std::weak_ptr<const void> alive;  // expires with the FlowLocal, so dead slots are dropped on copy
        std::shared_ptr<const void> value;
    };

    void AddRef() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

    const void* Find(std::uint64_t slot) const noexcept {
        for (const Entry& e : entries) {
            if (e.slot == slot) return e.value.get();
        }
        return nullptr;
    }

    std::vector<Entry> entries;

private:
    mutable std::atomic<std::size_t> refs_{1};
};

// The calling thread's current snapshot; owns one reference; null when the
// flow has no values.
inline thread_local FlowValues* tl_flow_values = nullptr;

// Installs `values` (taking its reference) and returns the previous snapshot
// (handing over its reference).
inline FlowValues* ExchangeFlowValues(FlowValues* values) noexcept {
    return std::exchange(tl_flow_values, values);
}

inline FlowValues* RetainFlowValues(FlowValues* values) noexcept {
    if (values != nullptr) values->AddRef();
    return values;
}

inline void ReleaseFlowValues(FlowValues* values) noexcept {
    if (values != nullptr) values->Release();
}

std::uint64_t NewFlowSlot() noexcept;
// Writes (or, with a null value, removes) one slot in the calling flow.
void WriteFlowValue(std::uint64_t slot, const std::shared_ptr<const void>& alive,
                    std::shared_ptr<const void> value);

}  // namespace detail

// A captured snapshot of the calling flow's values (possibly none).
class FlowContext {
public:
    FlowContext() noexcept = default;  // no values
    static FlowContext Capture() noexcept {
        return FlowContext(detail::RetainFlowValues(detail::tl_flow_values));
    }

    FlowContext(const FlowContext& other) noexcept : values_(detail::RetainFlowValues(other.values_)) {}
    FlowContext(FlowContext&& other) noexcept : values_(std::exchange(other.values_, nullptr)) {}
    FlowContext& operator=(FlowContext other) noexcept {
        std::swap(values_, other.values_);
        return *this;
    }
    ~FlowContext() { detail::ReleaseFlowValues(values_); }

    bool IsEmpty() const noexcept { return values_ == nullptr; }

private:
    friend class FlowContextScope;
    explicit FlowContext(detail::FlowValues* values) noexcept : values_(values) {}
    detail::FlowValues* values_ = nullptr;
};

// Runs the enclosed code as a flow that began with `context`'s values; the
// thread's previous values come back at the end of the scope, and writes made
// inside are dropped with it.
class FlowContextScope {
public:
    explicit FlowContextScope(const FlowContext& context) noexcept
        : previous_(detail::ExchangeFlowValues(detail::RetainFlowValues(context.values_))) {}
    ~FlowContextScope() { detail::ReleaseFlowValues(detail::ExchangeFlowValues(previous_)); }
    FlowContextScope(const FlowContextScope&) = delete;
    FlowContextScope& operator=(const FlowContextScope&) = delete;

private:
    detail::FlowValues* previous_;
};

// One flow-local slot holding a T. A flow that neither wrote the slot nor
// inherited a value sees it empty, and Get returns T{}. Any thread may use
// the slot; each sees the values of the flow it runs.
template <class T>
class FlowLocal {
public:
    FlowLocal() : alive_(std::make_shared<char>()), slot_(detail::NewFlowSlot()) {}
    FlowLocal(const FlowLocal&) = delete;
    FlowLocal& operator=(const FlowLocal&) = delete;

    // The calling flow's value, or T{} when it has none.
    T Get() const {
        const FlowValues* values = detail::tl_flow_values;
        if (values != nullptr) {
            if (const void* v = values->Find(slot_)) return *static_cast<const T*>(v);
        }
        return T{};
    }

    bool HasValue() const noexcept {
        const FlowValues* values = detail::tl_flow_values;
        return values != nullptr && values->Find(slot_) != nullptr;
    }

    void Set(T value) { detail::WriteFlowValue(slot_, alive_, std::make_shared<const T>(std::move(value))); }

    // Empties the slot in the calling flow.
    void Reset() { detail::WriteFlowValue(slot_, alive_, nullptr); }

private:
    using FlowValues = detail::FlowValues;
    std::shared_ptr<const void> alive_;
    std::uint64_t slot_;
};

}  // namespace platform::async
