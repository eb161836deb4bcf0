#include "platform/async/flow_local.h"

namespace platform::async::detail {

namespace {

// Frees what a thread's flow still holds when the thread ends. Only a write
// can leave values on a thread (every other change is undone in scope), so
// writes arm it.
struct ThreadExitRelease {
    ~ThreadExitRelease() { ReleaseFlowValues(ExchangeFlowValues(nullptr)); }
};

}  // namespace

std::uint64_t NewFlowSlot() noexcept {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void WriteFlowValue(std::uint64_t slot, const std::shared_ptr<const void>& alive,
                    std::shared_ptr<const void> value) {
    thread_local ThreadExitRelease release_at_exit;
    (void)release_at_exit;

    const FlowValues* current = tl_flow_values;
    auto next = std::make_unique<FlowValues>();
    if (current != nullptr) {
        next->entries.reserve(current->entries.size() + 1);
        for (const FlowValues::Entry& e : current->entries) {
            if (e.slot != slot && !e.alive.expired()) next->entries.push_back(e);
        }
    }
    if (value != nullptr) next->entries.push_back({slot, alive, std::move(value)});
    if (next->entries.empty()) next.reset();
    // Released last: dropping old values may run destructors that read slots.
    ReleaseFlowValues(ExchangeFlowValues(next.release()));
}

}  // namespace platform::async::detail
