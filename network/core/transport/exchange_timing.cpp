/*
 * Holds the process-wide ExchangeTiming behind a mutex and hands out shared ownership of it, with
 * a do-nothing object standing in when none is installed.
 */
#include "network/core/transport/exchange_timing.h"

#include <mutex>

namespace network::core::transport {
namespace {

class NoTiming final : public ExchangeTiming {
public:
    bool Enabled() override { return false; }
    void OpenSection(std::string_view) override {}
    void CloseSection() override {}
    void Attach(std::string_view) override {}
};

struct Installed {
    std::mutex mutex;
    std::shared_ptr<ExchangeTiming> timing;  // guarded by mutex; null: the default
};

Installed& State() {
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static Installed* const installed = new Installed();
    return *installed;
}

}  // namespace

std::shared_ptr<ExchangeTiming> CurrentExchangeTiming() {
    static const std::shared_ptr<ExchangeTiming> none = std::make_shared<NoTiming>();
    Installed& state = State();
    std::lock_guard lock(state.mutex);
    // The pointer is copied under the lock, so a caller's timing stays alive if another is
    // installed meanwhile.
    return state.timing ? state.timing : none;
}

void SetExchangeTiming(std::shared_ptr<ExchangeTiming> timing) {
    Installed& state = State();
    std::lock_guard lock(state.mutex);
    state.timing = std::move(timing);
}

}  // namespace network::core::transport
