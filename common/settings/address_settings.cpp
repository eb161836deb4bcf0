/*
 * Builds one set of three addresses for each environment, each address taken from a process
 * environment variable or else formed from the game name. The table is filled on the first read
 * and never changes afterwards. An override shares a mutex and a read flag with that step, so it
 * takes effect only if it arrives first. SetEnvironment then copies the matching row into the
 * instance, where callbacks read it.
 */
#include "common/settings/address_settings.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>

#include "common/settings/sil_constants.h"
#include "platform/text/case.h"

namespace common::settings {
namespace {

constexpr std::string_view kPushPort = "11060";

std::string Setting(const char* variable, std::string fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : std::move(fallback);
}

// env_host is "" for production, "dev." or "test." otherwise.
AddressSettings::Addresses Make(const char* prefix, std::string_view env_host) {
    const std::string domain = std::string(env_host) + AddressSettings::GameName() + ".kld.games";
    const std::string p = prefix;
    return {
        Setting((p + "_CLUSTER_URI").c_str(), "https://cluster." + domain + "/"),
        Setting((p + "_PUSH_URI").c_str(), "tcp://push." + domain + ":" + std::string(kPushPort)),
        Setting((p + "_SIMULATOR_URI").c_str(), "https://simulator." + domain + "/"),
    };
}

struct Override {
    std::mutex mutex;
    std::optional<AddressSettings::Addresses> addresses;
    // Set by MakeTable and never cleared; from then on the stored override, present or not, is
    // final.
    bool read = false;
};

// The statics here are never destroyed: pool threads may still read the
// addresses while the process exits.
Override& TheOverride() {
    static Override& instance = *new Override();
    return instance;
}

std::array<AddressSettings::Addresses, 3> MakeTable() {
    Override& override = TheOverride();
    std::lock_guard lock(override.mutex);
    // Set under the same lock that guards the look at the override. An override thus lands before
    // the table is built or is turned down; it can't be accepted and then missed.
    override.read = true;
    if (override.addresses) return {*override.addresses, *override.addresses, *override.addresses};
    return {Make("KLD_DEV", "dev."), Make("KLD_TEST", "test."), Make("KLD_PROD", "")};
}

// Indexed by environment value.
const std::array<AddressSettings::Addresses, 3>& Table() {
    // Initialisation of a local static runs MakeTable once, even when several threads arrive
    // together; later calls skip the override mutex.
    static const auto& table = *new std::array<AddressSettings::Addresses, 3>(MakeTable());
    return table;
}

}  // namespace

// If the table was read with no override stored, the optional is empty and equals no addresses, so
// every later call answers false.
bool AddressSettings::OverrideAllEnvironments(Addresses addresses) {
    Override& override = TheOverride();
    std::lock_guard lock(override.mutex);
    // Once read, only the addresses already in force can be asked for again.
    if (override.read) return override.addresses == addresses;
    override.addresses = std::move(addresses);
    return true;
}

const AddressSettings::Addresses& AddressSettings::DEV_ADDRESSES() { return Table()[0]; }
const AddressSettings::Addresses& AddressSettings::TEST_ADDRESSES() { return Table()[1]; }
const AddressSettings::Addresses& AddressSettings::PROD_ADDRESSES() { return Table()[2]; }

const std::string& AddressSettings::GameName() {
    static const std::string& name = *new std::string(platform::text::ToLowerInvariant(SilConstants::GAME_NAME));
    return name;
}

// Fills the table even if the current environment is unknown, so overrides are closed once the
// instance exists.
AddressSettings::AddressSettings() { Table(); }

// OnEnvironment calls this before the listeners, which therefore already find the new copy in
// current_.
void AddressSettings::SetEnvironment(SettingsEnvironment environment) {
    switch (environment) {
        case SettingsEnvironment::PRODUCTION: current_ = PROD_ADDRESSES(); break;
        case SettingsEnvironment::TEST: current_ = TEST_ADDRESSES(); break;
        case SettingsEnvironment::DEVELOPMENT: current_ = DEV_ADDRESSES(); break;
    }
}

}  // namespace common::settings
