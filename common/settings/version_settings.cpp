/*
 * Supplies one fixed protocol version, built on the first call, and stores it at construction and
 * again whatever environment is set.
 */
#include "common/settings/version_settings.h"

namespace common::settings {

const platform::version::Version& VersionSettings::VERSION() {
    static const platform::version::Version version(MAJOR_VERSION, MINOR_VERSION, PATCH_VERSION);
    return version;
}

VersionSettings::VersionSettings() : version_(VERSION()) {}

void VersionSettings::SetEnvironment(SettingsEnvironment) { version_ = VERSION(); }

}  // namespace common::settings
