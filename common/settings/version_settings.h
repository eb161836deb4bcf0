#pragma once
// The protocol version of the current environment. Consumers register with
// Listen and are called at once and after every change of environment (even
// though every environment speaks VERSION), under the version lock.

#include "common/settings/environment_follower.h"
#include "common/settings/settings.h"
#include "platform/version/version.h"

namespace common::settings {

class VersionSettings : public detail::EnvironmentFollower<VersionSettings> {
public:
    static constexpr int MAJOR_VERSION = 1;
    static constexpr int MINOR_VERSION = 2;
    static constexpr int PATCH_VERSION = 0;

    // 1.2.0, revision undefined.
    static const platform::version::Version& VERSION();

    // The protocol version of the current environment. Read inside a Use or
    // Listen callback.
    const platform::version::Version& Version() const { return version_; }

    // Every environment, known or not, uses VERSION.
    void SetEnvironment(SettingsEnvironment environment);

private:
    friend class detail::EnvironmentFollower<VersionSettings>;
    VersionSettings();

    platform::version::Version version_;
};

}  // namespace common::settings
