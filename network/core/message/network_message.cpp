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

}  // namespace

NetworkMessageBase::NetworkMessageBase() : Version(LocalVersion().ToString()) {}

const platform::version::Version& NetworkMessageBase::LocalVersion() {
    return *State().current.load(std::memory_order_acquire);
}

const std::optional<std::string>& NetworkMessageBase::LocalSender() {
    static const std::optional<std::string> sender;
    return sender;
}

bool NetworkMessageBase::ValidVersion() const {
    if (!Version)
        return true;
    const auto parsed = platform::version::Version::TryParse(*Version);
    return parsed && *parsed == LocalVersion();
}

const ClassDesc& NetworkMessageBase::Desc() {
    static const ClassDesc desc = ClassBuilder<NetworkMessageBase>("NetworkMessageBase")
                                      .DataContract()
                                      .Member<&NetworkMessageBase::Version>("Version", "v")
                                      .Build();
    return desc;
}

}  // namespace network::core::message
