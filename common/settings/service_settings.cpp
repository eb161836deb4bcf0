/*
 * Reads the process role from the environment afresh on each call.
 */
#include "common/settings/service_settings.h"

#include <cstdlib>
#include <mutex>

#include "platform/text/case.h"

namespace common::settings {
namespace {
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

std::string ServiceSettings::Type() {
    std::lock_guard guard(Lock());
    const char* value = std::getenv("INSTANCE_TYPE");
    return value && *value ? std::string(value) : std::string("worker");
}

// Must not take Lock itself: Type does, and the mutex isn't recursive. "Master" gives true; an
// unset variable gives "worker", so false.
bool ServiceSettings::IsMaster() {
    return platform::text::ToLowerInvariant(Type()) == "master";
}

}  // namespace common::settings
