#include "common/settings/settings.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace common::settings {
namespace {

struct Registration {
    Settings::ListenerId id;
    Settings::Listener listener;
    bool active = true;  // cleared by Unlisten, so a change in progress skips it
};

struct State {
    std::recursive_mutex mutex;
    SettingsEnvironment environment = SettingsEnvironment::PRODUCTION;
    std::vector<std::shared_ptr<Registration>> listeners;
    Settings::ListenerId next_id = 1;
};

// Never destroyed: listeners may be reached from other objects' destructors at exit.
State& TheState() {
    static State* const state = new State();
    return *state;
}

}  // namespace

std::recursive_mutex& Settings::Mutex() { return TheState().mutex; }

SettingsEnvironment Settings::Environment() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.environment;
}

void Settings::SetEnvironment(SettingsEnvironment environment) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (environment == s.environment) return;
    s.environment = environment;
    // A listener may listen or unlisten on this thread while we walk: walk a
    // snapshot and skip what was removed meanwhile.
    const auto snapshot = s.listeners;
    for (const auto& r : snapshot) {
        if (r->active) r->listener(environment);
    }
}

Settings::ListenerId Settings::Listen(Listener listener) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    auto r = std::make_shared<Registration>(Registration{s.next_id++, std::move(listener)});
    s.listeners.push_back(r);
    r->listener(s.environment);
    return r->id;
}

void Settings::Unlisten(ListenerId id) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->active = false;
            s.listeners.erase(it);
            return;
        }
    }
}

}  // namespace common::settings

namespace common::reflection {

const EnumDesc& EnumTraits<settings::SettingsEnvironment>::Desc() {
    static constexpr std::array<EnumMember, 3> members{{
        {"DEVELOPMENT", 0},
        {"TEST", 1},
        {"PRODUCTION", 2},
    }};
    static constexpr EnumDesc desc{"SettingsEnvironment", members};
    return desc;
}

}  // namespace common::reflection
