#pragma once
// One run of the client: the addresses fixed for the run, the stores in the
// data folder, the engine on the window or the headless backend, the status
// scene, the client on the shell (client_shell.h), then the frame
// loop until the run ends. Returns the command's exit code.

#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/options.h"
#include "game/app/session/session_script.h"

namespace game::app {

struct ClientSettings {
    Options options;
    // The addresses of every environment for this run.
    std::string clusterAddress;
    std::string pushAddress;
    std::string simulatorAddress;
    std::filesystem::path dataFolder;
    // The application's version, sent to the services.
    std::string clientVersion;
    // Status lines shown before the others (the local service's).
    std::vector<std::string> firstLines;
    // The session script's steps, with --session (read by the command).
    std::vector<session::SessionStep> sessionSteps;
};

// The local service double's addresses: its own for the services and the
// simulator, and its push server's.
struct LocalAddresses {
    std::string serviceUrl;
    std::string pushUri;
};

// The run's settings from the options: the given service's addresses, or
// without --service those of the local double. UsageError as DataFolder.
ClientSettings MakeClientSettings(const Options& options, const std::optional<LocalAddresses>& local,
                                  const char* xdgDataHome, const char* home);

// Removes what the client and the local service keep in the data folder
// `folder`: the preference and secure stores and local-service/, nothing
// else. std::filesystem::filesystem_error when one cannot be removed.
void ResetLocalData(const std::filesystem::path& folder);

// Ends the frame loop after the current frame with 128 plus the signal's
// number. Set from a signal handler.
void RequestStopBySignal(int signal) noexcept;

// "Internal error: <type>: <message>" for an error nothing else caught: the
// project's own error kinds by their name, any other by its C++ type name.
std::string InternalErrorLine(const std::exception& error);

// Once per process: the addresses cannot change after the first run.
int RunClient(const ClientSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace game::app
