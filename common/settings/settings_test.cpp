/*
 * Drives the process-wide settings through their static functions and records who hears of an
 * environment change, in which order and with which values. Listen runs its callback at once and
 * again when SetEnvironment changes the value, before that call returns, so recorded calls can be
 * compared straight away. Callbacks capture test locals by reference and mostly stay registered
 * when a test body ends, so the tests depend on having a process each.
 */
#include "common/settings/settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/address_settings.h"
#include "common/settings/service_settings.h"
#include "common/settings/version_settings.h"

namespace common::settings {
namespace {

using Env = SettingsEnvironment;

// Each test runs in its own process, so the process-wide settings start fresh.

TEST(Settings, StartsInProductionAndListenCallsAtOnce) {
    EXPECT_EQ(Settings::Environment(), Env::PRODUCTION);
    std::vector<Env> seen;
    Settings::Listen([&](Env e) { seen.push_back(e); });
    EXPECT_EQ(seen, std::vector<Env>{Env::PRODUCTION});
}

TEST(Settings, ChangePropagatesInOrderAndListenersMayReadAgain) {
    std::vector<std::string> log;
    AddressSettings::Listen([&](const AddressSettings& a) {
        // Re-entrant: read the environment and the addresses again on this thread.
        const Env env = Settings::Environment();
        // Use inside a Listen callback enters the address settings a second time on this thread,
        // which would deadlock under a lock that is not re-entrant.
        AddressSettings::Use([&](const AddressSettings& again) {
            EXPECT_EQ(&again, &a);
            log.push_back("address " + std::to_string(static_cast<int>(env)) + " " +
                          a.CurrentAddresses()->ClusterUri);
        });
    });
    VersionSettings::Listen([&](const VersionSettings& v) {
        log.push_back("version " + std::to_string(static_cast<int>(Settings::Environment())) + " " +
                      v.Version().ToString());
    });
    Settings::Listen([&](Env e) { log.push_back("env " + std::to_string(static_cast<int>(e))); });

    const std::string prod = AddressSettings::PROD_ADDRESSES().ClusterUri;
    const std::string test = AddressSettings::TEST_ADDRESSES().ClusterUri;
    // The digits are the underlying enum values, 2 for PRODUCTION and 1 for TEST. These three
    // entries come from the calls made on registering, before any change.
    EXPECT_EQ(log, (std::vector<std::string>{"address 2 " + prod, "version 2 1.2.0", "env 2"}));

    log.clear();
    Settings::SetEnvironment(Env::TEST);
    // The address callback already reads 1, so the new environment is stored before the listeners
    // are called.
    EXPECT_EQ(log, (std::vector<std::string>{"address 1 " + test, "version 1 1.2.0", "env 1"}));

    log.clear();
    Settings::SetEnvironment(Env::TEST);  // unchanged: nobody is called
    EXPECT_TRUE(log.empty());
}

TEST(Settings, AllThreeAddressesSwitchTogether) {
    std::vector<AddressSettings::Addresses> seen;
    AddressSettings::Listen([&](const AddressSettings& a) { seen.push_back(*a.CurrentAddresses()); });
    Settings::SetEnvironment(Env::DEVELOPMENT);
    Settings::SetEnvironment(Env::TEST);
    // One call on registering plus two changes. ASSERT ends the test here, before the indexing
    // below could run past a shorter vector.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], AddressSettings::PROD_ADDRESSES());
    EXPECT_EQ(seen[1], AddressSettings::DEV_ADDRESSES());
    EXPECT_EQ(seen[2], AddressSettings::TEST_ADDRESSES());
}

TEST(Settings, UnknownEnvironmentIsPassedOnAndKeepsTheAddresses) {
    // Leaving PRODUCTION first makes the result telling: kept TEST addresses cannot be mistaken
    // for a fall-back to the start-up ones.
    Settings::SetEnvironment(Env::TEST);
    std::vector<Env> envs;
    std::vector<AddressSettings::Addresses> addresses;
    Settings::Listen([&](Env e) { envs.push_back(e); });
    AddressSettings::Listen([&](const AddressSettings& a) { addresses.push_back(*a.CurrentAddresses()); });

    const auto unknown = static_cast<Env>(7);
    Settings::SetEnvironment(unknown);
    EXPECT_EQ(Settings::Environment(), unknown);
    EXPECT_EQ(envs, (std::vector<Env>{Env::TEST, unknown}));
    ASSERT_EQ(addresses.size(), 2u);
    EXPECT_EQ(addresses[1], AddressSettings::TEST_ADDRESSES());
}

TEST(Settings, UnknownEnvironmentBeforeFirstUseLeavesNoAddresses) {
    // Set before the address settings are first used, so they hold no earlier addresses to keep
    // and the optional stays empty.
    Settings::SetEnvironment(static_cast<Env>(-1));
    // Without this flag, a skipped callback would let the test pass with nothing checked.
    bool called = false;
    AddressSettings::Use([&](const AddressSettings& a) {
        called = true;
        EXPECT_FALSE(a.CurrentAddresses().has_value());
    });
    EXPECT_TRUE(called);
}

TEST(Settings, VersionIsTheSameInEveryEnvironmentAndListenersHearEveryChange) {
    std::vector<std::string> seen;
    VersionSettings::Listen([&](const VersionSettings& v) { seen.push_back(v.Version().ToString()); });
    for (Env e : {Env::DEVELOPMENT, Env::TEST, static_cast<Env>(9), Env::PRODUCTION}) {
        Settings::SetEnvironment(e);
    }
    // Start-up is PRODUCTION and each of the four loop values differs from the one before it, so 1
    // call on registering + 4 changes = 5.
    EXPECT_EQ(seen, std::vector<std::string>(5, "1.2.0"));
    EXPECT_EQ(VersionSettings::VERSION(), platform::version::Version(1, 2, 0));
    EXPECT_EQ(VersionSettings::VERSION().Revision(), -1);
}

TEST(Settings, UnlistenDuringAChangeSkipsTheRemovedListener) {
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference. The initial call
    // passes PRODUCTION, so Unlisten is not reached until the real id is assigned.
    Settings::ListenerId second = 0;
    Settings::Listen([&](Env e) {
        calls.push_back(1);
        if (e == Env::TEST) Settings::Unlisten(second);
    });
    second = Settings::Listen([&](Env) { calls.push_back(2); });
    calls.clear();

    Settings::SetEnvironment(Env::TEST);
    Settings::SetEnvironment(Env::DEVELOPMENT);
    // The first listener runs once per change; the second is missing from the TEST round, where it
    // was removed before its turn, and from the next one.
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(Settings, AddressDefaultsAreFormedWithTheGameName) {
    EXPECT_EQ(AddressSettings::GameName(), "zbm");
    struct Case {
        const AddressSettings::Addresses& a;
        std::string host_part;
    };
    for (const Case& c : {Case{AddressSettings::DEV_ADDRESSES(), "dev.zbm."},
                          Case{AddressSettings::TEST_ADDRESSES(), "test.zbm."},
                          Case{AddressSettings::PROD_ADDRESSES(), ".zbm."}}) {
        SCOPED_TRACE(c.host_part);
        EXPECT_EQ(c.a.ClusterUri.rfind("https://", 0), 0u);
        EXPECT_EQ(c.a.SimulatorUri.rfind("https://", 0), 0u);
        EXPECT_EQ(c.a.PushUri.rfind("tcp://", 0), 0u);
        EXPECT_TRUE(c.a.PushUri.ends_with(":11060"));
        for (const std::string* uri : {&c.a.ClusterUri, &c.a.PushUri, &c.a.SimulatorUri}) {
            EXPECT_NE(uri->find(c.host_part), std::string::npos) << *uri;
        }
    }
    // The production part ".zbm." also occurs inside "dev.zbm." and "test.zbm.", so the substring
    // check cannot tell the sets apart; these comparisons add to it.
    EXPECT_NE(AddressSettings::DEV_ADDRESSES(), AddressSettings::TEST_ADDRESSES());
    EXPECT_NE(AddressSettings::TEST_ADDRESSES(), AddressSettings::PROD_ADDRESSES());
}

TEST(Settings, EnvironmentVariablesOverrideAddresses) {
    ::setenv("KLD_PROD_CLUSTER_URI", "https://127.0.0.1:5443/", 1);
    ::setenv("KLD_PROD_PUSH_URI", "tcp://127.0.0.1:11060", 1);
    ::setenv("KLD_TEST_SIMULATOR_URI", "", 1);  // empty counts as unset
    const std::string default_dev = "https://cluster.dev.zbm.kld.games/";

    EXPECT_EQ(AddressSettings::PROD_ADDRESSES().ClusterUri, "https://127.0.0.1:5443/");
    EXPECT_EQ(AddressSettings::PROD_ADDRESSES().PushUri, "tcp://127.0.0.1:11060");
    // Overrides work per field: the test sets no variable for this one, and it keeps its default
    // beside two replaced neighbours.
    EXPECT_EQ(AddressSettings::PROD_ADDRESSES().SimulatorUri, "https://simulator.zbm.kld.games/");
    EXPECT_EQ(AddressSettings::TEST_ADDRESSES().SimulatorUri, "https://simulator.test.zbm.kld.games/");
    EXPECT_EQ(AddressSettings::DEV_ADDRESSES().ClusterUri, default_dev);
    AddressSettings::Use([](const AddressSettings& a) {
        EXPECT_EQ(a.CurrentAddresses()->ClusterUri, "https://127.0.0.1:5443/");
    });
}

// Start-up and changes from several threads: the lock order holds even while
// the two settings classes are first used.
TEST(Settings, ConcurrentFirstUseAndChanges) {
    std::atomic<int> address_calls{0}, version_calls{0};
    // This also keeps PRODUCTION out of the run, since the writers set just TEST and DEVELOPMENT;
    // the condition in the readers then holds on every pass.
    Settings::SetEnvironment(Env::TEST);  // the address settings are not used yet
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                if (t % 2 == 0) {
                    // Reading the environment inside the callback must not
                    // invert the lock order of the changes on the other threads.
                    AddressSettings::Use([&](const AddressSettings& a) {
                        if (a.CurrentAddresses() && Settings::Environment() != Env::PRODUCTION) {
                            ++address_calls;
                        }
                    });
                    VersionSettings::Use([&](const VersionSettings&) { ++version_calls; });
                } else {
                    Settings::SetEnvironment(i % 2 ? Env::TEST : Env::DEVELOPMENT);
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    // Threads 0 and 2 read, 50 passes each. A lock inversion would show as a hang in join, not as
    // a wrong count.
    EXPECT_EQ(address_calls.load(), 100);
    EXPECT_EQ(version_calls.load(), 100);
}

TEST(ServiceSettings, TypeAndMaster) {
    ::unsetenv("INSTANCE_TYPE");
    EXPECT_EQ(ServiceSettings::Type(), "worker");
    EXPECT_FALSE(ServiceSettings::IsMaster());
    ::setenv("INSTANCE_TYPE", "", 1);
    EXPECT_EQ(ServiceSettings::Type(), "worker");
    ::setenv("INSTANCE_TYPE", "Master", 1);
    // The new value is seen within the same process, so a result from an earlier call is not
    // cached.
    EXPECT_EQ(ServiceSettings::Type(), "Master");
    EXPECT_TRUE(ServiceSettings::IsMaster());
}

}  // namespace
}  // namespace common::settings
