// kld_client: the client command. Reads the options, fixes the addresses and
// the data folder, and runs the client; see game/app/client_app.h. Without
// --service it first fixes the data folder and starts the local service on
// loopback with its worlds kept there: this is the only place that links it.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/client_app.h"
#include "game/app/options.h"
#include "game/app/exit_codes.h"
#include "game/app/session/session_script.h"
#include "platform/errors/errors.h"
#include "platform/time/virtual_clock.h"
#include "tools/local_service/local_service.h"

namespace {

extern "C" void OnStopSignal(int signal) { game::app::RequestStopBySignal(signal); }

int Run(int argc, char** argv) {
    using namespace game::app;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Options options;
    try {
        options = ParseOptions(arguments);
    } catch (const UsageError& e) {
        std::cerr << "kld_client: " << e.what() << "\n" << UsageText();
        return EXIT_USAGE;
    }
    if (options.help) {
        std::cout << UsageText();
        return EXIT_READY;
    }

    std::vector<session::SessionStep> sessionSteps;
    if (options.session) {
        std::ifstream file(*options.session);
        if (!file) {
            std::cerr << "kld_client: cannot read the session script " << options.session->string() << "\n";
            return EXIT_USAGE;
        }
        try {
            sessionSteps = session::ParseSessionScript(std::string(std::istreambuf_iterator<char>(file), {}));
        } catch (const session::SessionScriptError& e) {
            std::cerr << "kld_client: " << options.session->string() << ": " << e.what() << "\n";
            return EXIT_USAGE;
        }
    }
    // Before the local service starts: it keeps the same time as the client.
    // Never destroyed, like the system clock: pool threads may read "now"
    // while the process exits.
    if (options.virtualSpeed != 1) {
        try {
            platform::time::VirtualClock::InstallForProcess(options.virtualSpeed, options.virtualOrigin);
        } catch (const platform::errors::ArgumentOutOfRangeError&) {
            // The speed was checked with the options: only an origin still to come is left.
            std::cerr << "kld_client: --virtual-origin is later than now\n" << UsageText();
            return EXIT_USAGE;
        }
    }

    std::unique_ptr<tools::local_service::LocalService> localService;
    std::optional<LocalAddresses> local;
    if (!options.service) {
        // The data folder first: the local service keeps its worlds there.
        std::filesystem::path dataFolder;
        try {
            dataFolder = DataFolder(options.dataDir, std::nullopt, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        } catch (const UsageError& e) {
            std::cerr << "kld_client: " << e.what() << "\n" << UsageText();
            return EXIT_USAGE;
        }
        if (options.resetWorld) ResetLocalData(dataFolder);
        tools::local_service::Options serviceOptions;
        serviceOptions.dataDir = dataFolder;
        serviceOptions.pushPort = 0;
        // One simulator tick stays a tenth of a second of the faster clock.
        serviceOptions.simulatorTickPeriod = tools::local_service::SimulatorTickPeriod(options.virtualSpeed);
        if (options.verbose) serviceOptions.log = [](const std::string& line) { std::cerr << line << std::endl; };
        try {
            localService = std::make_unique<tools::local_service::LocalService>(std::move(serviceOptions));
        } catch (const tools::local_service::world::WorldError& e) {
            std::cerr << e.what() << std::endl;
            return EXIT_WORLD_UNREADABLE;
        }
        local = LocalAddresses{.serviceUrl = localService->Url(), .pushUri = localService->Push()->Uri()};
    }
    ClientSettings settings;
    try {
        settings = MakeClientSettings(options, local, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    } catch (const UsageError& e) {
        std::cerr << "kld_client: " << e.what() << "\n" << UsageText();
        return EXIT_USAGE;
    }
    settings.clientVersion = KLD_CLIENT_VERSION;
    settings.sessionSteps = std::move(sessionSteps);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    return RunClient(settings, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << game::app::InternalErrorLine(e) << std::endl;
    } catch (...) {
        std::cerr << "Internal error: unknown: an error that is no exception" << std::endl;
    }
    return game::app::EXIT_INTERNAL_ERROR;
}
