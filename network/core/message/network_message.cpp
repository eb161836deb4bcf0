#include "network/core/message/network_message.h"

#include <atomic>

#include "common/settings/version_settings.h"

namespace network::core::message {

using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
namespace {

using platform::version::Version;
using SharedVersion = std::shared_ptr<const Version>;

// Made on first use and kept to the end of the process, since the settings
// keep the listener for as long.
std::atomic<SharedVersion>& LocalVersionSlot() {
    static std::atomic<SharedVersion>* const slot = [] {
        auto* s = new std::atomic<SharedVersion>(
            std::make_shared<const Version>(common::settings::VersionSettings::VERSION()));
        // Called at once and after every change of environment, under the version lock.
        common::settings::VersionSettings::Listen([s](const common::settings::VersionSettings& settings) {
            s->store(std::make_shared<const Version>(settings.Version()));
        });
        return s;
    }();
    return *slot;
}

}  // namespace

NetworkMessageBase::NetworkMessageBase() : Version(LocalVersion()->ToString()) {}

SharedVersion NetworkMessageBase::LocalVersion() { return LocalVersionSlot().load(); }

const std::optional<std::string>& NetworkMessageBase::LocalSender() {
    static const std::optional<std::string> sender;
    return sender;
}

bool NetworkMessageBase::ValidVersion() const {
    if (!Version) return true;
    const auto parsed = platform::version::Version::TryParse(*Version);
    return parsed && *parsed == *LocalVersion();
}

const ClassDesc& NetworkMessageBase::Desc() {
    static const ClassDesc desc = ClassBuilder<NetworkMessageBase>("NetworkMessageBase")
                                      .DataContract()
                                      .Member<&NetworkMessageBase::Version>("Version", "v")
                                      .Build();
    return desc;
}

}  // namespace network::core::message
