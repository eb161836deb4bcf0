#pragma once
// The client command's options, the rules for the services' addresses and
// the data folder. Pure functions, so the command's rules are tested without
// starting anything.

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace game::app {

// A bad option or address; the command prints "kld_client: <what>" and the
// usage, and ends with exit code 1.
class UsageError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    static constexpr int DEFAULT_STARTUP_TIMEOUT_SECONDS = 120;

    bool headless = false;
    // The services' cluster address; none: the local service double.
    std::optional<std::string> service;
    std::optional<std::string> push;
    std::optional<std::string> simulator;
    std::optional<std::filesystem::path> dataDir;
    int startupTimeoutSeconds = DEFAULT_STARTUP_TIMEOUT_SECONDS;
    std::optional<std::filesystem::path> screenshot;
    bool keepRunning = false;
    bool verbose = false;
    // Local form only: begin a new world, removing what the client and the
    // local service keep in the data folder first.
    bool resetWorld = false;
    // Without a saved sign-in, make a device account instead of ending on
    // the login screen.
    bool newAccount = false;
    // Headless: a session script to play after start-up (game/app/session),
    // for `sessionLength` of session time (none: one pass of the script).
    std::optional<std::filesystem::path> session;
    std::optional<platform::time::TimeSpan> sessionLength;
    // How many times as fast as the wall clock the process's clock runs.
    double virtualSpeed = 1;
    // From when it runs faster (none: the start).
    std::optional<platform::time::DateTime> virtualOrigin;
    bool help = false;
};

// The arguments after the program's name; UsageError for an unknown option,
// a missing or bad value, --push or --simulator without --service,
// --reset-world with --service, a screenshot of a headless run, --session
// without --headless, --session-length without --session, --virtual-origin
// without --virtual-speed, or an address
// the rules below refuse.
Options ParseOptions(std::span<const std::string_view> arguments);

// The usage text, ending in a newline.
std::string UsageText();

// The parts of an absolute http or https address.
struct ServiceAddress {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // without the brackets of an IPv6 address
    std::optional<int> port;
    // The address as given, with a "/" at the end of its path.
    std::string text;
};

// UsageError for an address that is not an absolute http or https address
// with a host, and "refusing plain http to <host>; use https or a loopback
// address" for plain http to any host but loopback.
ServiceAddress CheckServiceAddress(std::string_view text);

// The folder of the stores: `dataDir` when given, else
// <data home>/kld-client/<profile>, the data home being $XDG_DATA_HOME, or
// $HOME/.local/share without it; the profile is "local" without a service,
// else the service's host, and its port when it has one ("host_port"; an
// IPv6 host in brackets, "local" always with its port).
// UsageError when neither variable gives a data home.
std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& dataDir,
                                 const std::optional<ServiceAddress>& service, const char* xdgDataHome,
                                 const char* home);

}  // namespace game::app
