#pragma once
// The process-wide choice of server environment. Settings that depend on it
// (addresses, protocol version) register a listener and follow every change.
//
// Lock order: the settings lock is taken first; listeners run under it and
// may take the address or version lock. The lock is re-entrant, so a listener
// may read or listen again on its own thread.

#include <cstdint>
#include <functional>
#include <mutex>

#include "common/reflection/enum_desc.h"

namespace common::settings {

enum class SettingsEnvironment : std::int32_t {
    DEVELOPMENT = 0,
    TEST = 1,
    PRODUCTION = 2,
};

namespace detail {
template <class Derived>
class EnvironmentFollower;
}

class Settings {
public:
    using Listener = std::function<void(SettingsEnvironment)>;
    // Names one registration, for Unlisten.
    using ListenerId = std::uint64_t;

    static constexpr std::int32_t N_ENVIRONMENTS = 3;

    // The current environment; PRODUCTION until something sets another one.
    static SettingsEnvironment Environment();

    // Stores a new value and calls every listener, in registration order,
    // before returning; setting the current value again calls nobody. Any
    // value is stored and passed on, members or not.
    static void SetEnvironment(SettingsEnvironment environment);

    // Appends the listener and calls it at once with the current environment.
    static ListenerId Listen(Listener listener);

    // Removes that registration; a listener removed during a change is not
    // called for it any more. Unknown ids are ignored.
    static void Unlisten(ListenerId id);

    Settings() = delete;

private:
    template <class Derived>
    friend class detail::EnvironmentFollower;
    static std::recursive_mutex& Mutex();
};

}  // namespace common::settings

template <>
struct common::reflection::EnumTraits<common::settings::SettingsEnvironment> {
    static const EnumDesc& Desc();
};
