// One headless run of the client in this process against the local service
// double, as the command's local form makes it.

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "client_data/session/manager/session_manager.h"
#include "client_data/session/manager/session_steps.h"
#include "common/settings/address_settings.h"
#include "game/app/client_app.h"
#include "game/app/refusing_port.h"
#include "game/app/exit_codes.h"
#include "testing/fs/temporary_folder.h"
#include "tools/local_service/local_service.h"

namespace game::app {
namespace {

using common::settings::AddressSettings;

// Bound for the whole process: the addresses are fixed once per process.
const RefusingPort& PushPort() {
    static const RefusingPort port;
    return port;
}

TEST(LocalFormRunTest, EveryEnvironmentKeepsToLoopbackAfterStartUp) {
    // The addresses are fixed once per process, so the double is too. It
    // names every request it answers with a failure of its own making.
    static std::mutex linesLock;
    static std::vector<std::string> serviceLines;
    static tools::local_service::LocalService service([] {
        tools::local_service::Options options;
        options.log = [](const std::string& line) {
            std::lock_guard lock(linesLock);
            serviceLines.push_back(line);
        };
        return options;
    }());
    const test_kit::fs::TemporaryFolder folder;
    Options options;
    options.headless = true;
    options.dataDir = folder.Path();
    // A first run: a new device account, signed in, its data preloaded.
    options.newAccount = true;
    ClientSettings settings = MakeClientSettings(
        options, LocalAddresses{.serviceUrl = service.Url(), .pushUri = PushPort().Uri()}, nullptr, nullptr);
    settings.clientVersion = "0.1.0";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunClient(settings, out, err), EXIT_READY) << err.str();
    EXPECT_NE(out.str().find("Start-up finished: ready"), std::string::npos);
    EXPECT_NE(out.str().find("Signed in: game account"), std::string::npos) << out.str();
    // The first run of a new account finds a rule for every call of its start-up and preload.
    {
        std::lock_guard lock(linesLock);
        for (const std::string& line : serviceLines) {
            EXPECT_EQ(line.find("no rule"), std::string::npos) << line;
            EXPECT_EQ(line.find("no call at"), std::string::npos) << line;  // a 404
        }
    }
    // The sign-in ran the session's reload steps, bound at start-up.
    const auto bound = client_data::session::SessionSteps::Bind({});
    EXPECT_TRUE(bound.reloadSettings && bound.setupDiagnostics && bound.replaceAliases && bound.reloadUserData &&
                bound.reloadLeagueAndUpcomingMatch && bound.resetTutorialObjects &&
                bound.clearLatestPerformedTraining && bound.clearRewardTracksCache);

    for (const auto* addresses :
         {&AddressSettings::DEV_ADDRESSES(), &AddressSettings::TEST_ADDRESSES(), &AddressSettings::PROD_ADDRESSES()}) {
        EXPECT_EQ(addresses->ClusterUri, service.Url());
        EXPECT_EQ(addresses->SimulatorUri, service.Url());
        EXPECT_EQ(addresses->PushUri, PushPort().Uri());
    }
    AddressSettings::Use([&](const AddressSettings& current) {
        ASSERT_TRUE(current.CurrentAddresses().has_value());
        EXPECT_EQ(current.CurrentAddresses()->ClusterUri, service.Url());
    });
    client_data::session::SessionManager::Logout();
}

}  // namespace
}  // namespace game::app
