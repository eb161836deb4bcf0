/*
 * Supplies the identity that requests carry from one process-wide state: a version that a settings
 * listener keeps current, and an optional source that takes precedence over it.
 */
#include "network/core/transport/local_identity.h"

#include <memory>
#include <mutex>

#include "common/settings/version_settings.h"

namespace network::core::transport {
namespace {

struct State {
    std::mutex mutex;
    std::function<LocalIdentity()> source;                     // guarded by mutex
    platform::version::Version version{common::settings::VersionSettings::VERSION()};  // guarded by mutex
};

State& Shared() {
    static State* const state = [] {
        // Not deleted, because the listener keeps the raw pointer and can still run late in the
        // process.
        auto* s = new State();
        // Called at once and after every change of environment, under the version lock.
        common::settings::VersionSettings::Listen([s](const common::settings::VersionSettings& settings) {
            std::lock_guard lock(s->mutex);
            s->version = settings.Version();
        });
        return s;
    }();
    return *state;
}

}  // namespace

LocalIdentity CurrentLocalIdentity() {
    State& state = Shared();
    std::function<LocalIdentity()> source;
    {
        std::lock_guard lock(state.mutex);
        if (!state.source) return LocalIdentity{.version = state.version};
        // Copied so that the source runs after the lock is released; a source that calls
        // SetLocalIdentitySource would otherwise deadlock on the mutex.
        source = state.source;
    }
    return source();
}

void SetLocalIdentitySource(std::function<LocalIdentity()> source) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.source = std::move(source);
}

}  // namespace network::core::transport
