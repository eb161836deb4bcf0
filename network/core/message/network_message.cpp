#include "network/core/message/network_message.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include "common/settings/version_settings.h"

namespace network::core::message {

using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
namespace {

using platform::version::Version;

// Every version the settings have given, each kept to the end of the process,
// and the current one. Readers take the current one with one atomic load and
// may keep the reference. (Not std::atomic<std::shared_ptr>: this standard
// library's load releases its internal lock with relaxed order, so a later
// store is not ordered after the read, and ThreadSanitizer reports the race.)
struct LocalVersionState {
    std::atomic<const Version*> current{nullptr};
    std::mutex mutex;
    std::deque<Version> known;  // guarded by mutex; elements never move

    void Store(const Version& version) {
        std::lock_guard lock(mutex);
        auto it = std::find(known.begin(), known.end(), version);
        const Version* kept = it != known.end() ? &*it : &known.emplace_back(version);
        current.store(kept, std::memory_order_release);
    }
};

LocalVersionState& State() {
    static LocalVersionState* const state = [] {
        auto* s =
            new LocalVersionState();  // the settings keep the listener to the end of the process
        // Called at once and after every change of environment, under the version lock.
        common::settings::VersionSettings::Listen(
            [s](const common::settings::VersionSettings& settings) {
                s->Store(settings.Version());
            });
        return s;
    }();
    return *state;
}

// What a service process sets about itself.
struct LocalSenderState {
    std::mutex mutex;
    std::optional<std::string> sender;  // guarded by mutex
    std::atomic<bool> isService{false};
};

LocalSenderState& Sender() {
    static LocalSenderState* const state = new LocalSenderState();
    return *state;
}

}  // namespace

NetworkMessageBase::NetworkMessageBase() : Version(LocalVersion().ToString()) {}

const platform::version::Version& NetworkMessageBase::LocalVersion() {
    return *State().current.load(std::memory_order_acquire);
}

std::optional<std::string> NetworkMessageBase::LocalSender() {
    LocalSenderState& state = Sender();
    std::lock_guard lock(state.mutex);
    return state.sender;
}

bool NetworkMessageBase::LocalIsService() {
    return Sender().isService.load(std::memory_order_relaxed);
}

void NetworkMessageBase::SetLocalSender(std::optional<std::string> sender) {
    LocalSenderState& state = Sender();
    std::lock_guard lock(state.mutex);
    state.sender = std::move(sender);
}

void NetworkMessageBase::SetLocalIsService(bool isService) {
    Sender().isService.store(isService, std::memory_order_relaxed);
}

bool NetworkMessageBase::ValidVersion() const {
    if (!Version)
        return true;
    const auto parsed = platform::version::Version::TryParse(*Version);
    return parsed && *parsed == LocalVersion();
}

const ClassDesc& NetworkMessageBase::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<NetworkMessageBase>("NetworkMessageBase")
                                      .DataContract()
                                      .Member<&NetworkMessageBase::Version>("Version", "v")
                                      .Build());
    return desc;
}

}  // namespace network::core::message
